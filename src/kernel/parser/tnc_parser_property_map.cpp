#include "generic/tnc_checks.h"
#include "generic/tnc_memory.h"
#include "kernel/parser/tnc_parser_property.h"

#include <cstring>

namespace {

constexpr size_t derived_vector_capacity = 256;

// map, predicate on a descriptor => new vector of the descriptors it keeps, in map order, or NULL
template <typename Keep>
tnc_parser_property_vector *select_descriptors(const tnc_parser_property_map *map, Keep keep)
{
    tnc_parser_property_vector *selected = tnc_parser_property_vector_create(derived_vector_capacity);
    if (selected == nullptr) {
        return nullptr;
    }
    const tnc_parser_property_vector *vector = map->property_vector;
    for (size_t i = 0; i < vector->size; ++i) {
        if (keep(vector->items[i]) && tnc_parser_property_vector_push_back(selected, vector->items[i]) != 0) {
            tnc_parser_property_vector_delete(selected);
            return nullptr;
        }
    }
    return selected;
}

} // namespace

// initial capacity => empty map, or NULL (nothing left allocated)
tnc_parser_property_map *tnc_parser_property_map_create(size_t initial_capacity)
{
    tnc_parser_property_map *map =
        static_cast<tnc_parser_property_map *>(tnc_malloc(sizeof(tnc_parser_property_map)));
    if (map == nullptr) {
        return nullptr;
    }
    map->property_vector = tnc_parser_property_vector_create(initial_capacity);
    if (map->property_vector == nullptr) {
        tnc_free(map);
        return nullptr;
    }
    return map;
}

// map, descriptor => the map owns it; 0, or -1 (the descriptor stays with the caller)
int tnc_parser_property_map_add_property(tnc_parser_property_map *map, tnc_parser_property *property)
{
    TNC_REQUIRE(map != nullptr);
    if (map == nullptr) {
        return -1;
    }
    return tnc_parser_property_vector_push_back(map->property_vector, property);
}

// map => every descriptor with its data array, the vector and the holder freed
void tnc_parser_property_map_delete(tnc_parser_property_map *map)
{
    if (map == nullptr) {
        return;
    }
    tnc_parser_property_vector *vector = map->property_vector;
    if (vector != nullptr) {
        for (size_t i = 0; i < vector->size; ++i) {
            tnc_parser_property_delete(vector->items[i]);
        }
        tnc_parser_property_vector_delete(vector);
    }
    tnc_free(map);
}

// map => number of descriptors
size_t tnc_parser_property_map_size(const tnc_parser_property_map *map)
{
    TNC_REQUIRE(map != nullptr);
    return map->property_vector->size;
}

// map, key, section => first descriptor whose key and section equal the texts exactly, or NULL
tnc_parser_property *tnc_parser_property_map_get_with_key(const tnc_parser_property_map *map,
                                                          const char *key_name, const char *section_name)
{
    TNC_REQUIRE(map != nullptr);
    if (map == nullptr || key_name == nullptr || section_name == nullptr) {
        return nullptr;
    }
    const tnc_parser_property_vector *vector = map->property_vector;
    for (size_t i = 0; i < vector->size; ++i) {
        tnc_parser_property *property = vector->items[i];
        if (std::strcmp(property->key_name, key_name) == 0 &&
            std::strcmp(property->section_name, section_name) == 0) {
            return property;
        }
    }
    return nullptr;
}

// map, array index => first descriptor with that index, or NULL
tnc_parser_property *tnc_parser_property_map_get_with_typarr_idx(const tnc_parser_property_map *map, int idx)
{
    TNC_REQUIRE(map != nullptr);
    if (map == nullptr) {
        return nullptr;
    }
    const tnc_parser_property_vector *vector = map->property_vector;
    for (size_t i = 0; i < vector->size; ++i) {
        if (vector->items[i]->typarr_index == idx) {
            return vector->items[i];
        }
    }
    return nullptr;
}

// map, model version => new vector of the descriptors valid for it in map order, or NULL
tnc_parser_property_vector *tnc_parser_property_map_get_with_fittyp(const tnc_parser_property_map *map,
                                                                    int fittyp)
{
    TNC_REQUIRE(map != nullptr);
    return select_descriptors(map, [fittyp](const tnc_parser_property *property) {
        return tnc_parser_property_supports_fittyp(property, fittyp) != 0;
    });
}

// map => new vector of the descriptors that have a target, in map order, or NULL
tnc_parser_property_vector *tnc_parser_property_map_get_struct_entries(const tnc_parser_property_map *map)
{
    TNC_REQUIRE(map != nullptr);
    return select_descriptors(map, [](const tnc_parser_property *property) {
        return property->property_struct_entry != nullptr;
    });
}
