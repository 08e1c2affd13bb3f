#include "kernel/parser/tnc_parser_property.h"

namespace {

constexpr size_t tire_map_initial_capacity = 512; // room for the whole table: no regrowth

} // namespace

// tyre property record => map holding the tyre table bound to it, or NULL (nothing left allocated)
tnc_parser_property_map *tnc_parser_tire_property_map_create(tnc_tyre_properties *tyre_properties)
{
    tnc_parser_property_map *map = tnc_parser_property_map_create(tire_map_initial_capacity);
    if (map == nullptr) {
        return nullptr;
    }
    if (tnc_parser_property_map_fill_tire(map, tyre_properties) != 0 || tnc_parser_property_map_index_keys(map) != 0) {
        tnc_parser_property_map_delete(map);
        return nullptr;
    }
    return map;
}
