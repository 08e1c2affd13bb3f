/*
 * Holds the constant table of road data keys and turns it into a property map bound to one
 * caller-supplied record. Each row is converted into a heap descriptor whose target points into
 * that record, then handed to the map, which owns it from then on. The record must therefore stay
 * at the same address for as long as values are written through the map. The key index is built
 * after the last row, because adding a descriptor drops it. The column vectors in the record are
 * released separately from the map.
 */
#include "generic/tnc_double_vector.h"
#include "kernel/parser/tnc_parser_property.h"
#include "kernel/parser/tnc_rdf_properties.h"

namespace {

// Well above the 17 table rows, so filling a new map never has to grow its item array.
constexpr size_t rdf_map_initial_capacity = 256;

// One constant row, independent of any record; add_rdf_row binds it to a record at run time.
struct rdf_row {
    // A key is unique only together with its section: LENGTH occurs under UNITS and under
    // PARAMETERS, with different converters and target fields.
    const char *key;
    const char *section;
    tnc_parser_read_function read_func;
    double default_value;
    unsigned int road_types;
    int required;
    // The flag decides whether the bound next to it counts. OFFSET has 1 and 0.0, a real lower
    // bound of zero, while START has 0 and 0.0, which means no bound.
    int has_minimum;
    double minimum;
    int has_maximum;
    double maximum;
    // A member pointer rather than an address, so the same table can serve several records.
    double tnc_rdf_properties::*field; // nullptr: accepted and ignored
    bool data_section;
    const char *description;
};

// Sets all eight low bits (255), not just plank and polyline (1 | 2 = 3).
constexpr unsigned int both = TNC_ROAD_TYPE_MASK_ALL;
constexpr unsigned int plank = TNC_ROAD_TYPE_MASK_PLANK;
constexpr unsigned int polyline = TNC_ROAD_TYPE_MASK_POLYLINE;

// The road data table in its order; the order decides which message a faulty file gets.
const rdf_row rdf_table[] = {
    {"LENGTH", "UNITS", tnc_convert_unit_length, 1.0, both, 1, 0, 0.0, 0, 0.0, &tnc_rdf_properties::length,
     false, "Length unit"},
    {"FORCE", "UNITS", tnc_convert_unit_force, 1.0, both, 1, 0, 0.0, 0, 0.0, &tnc_rdf_properties::force, false,
     "Force unit"},
    {"ANGLE", "UNITS", tnc_convert_unit_angle, 1.0, both, 1, 0, 0.0, 0, 0.0, &tnc_rdf_properties::angle, false,
     "Angle unit"},
    {"MASS", "UNITS", tnc_convert_unit_mass, 1.0, both, 1, 0, 0.0, 0, 0.0, &tnc_rdf_properties::mass, false,
     "Mass unit"},
    {"TIME", "UNITS", tnc_convert_unit_time, 1.0, both, 1, 0, 0.0, 0, 0.0, &tnc_rdf_properties::time, false,
     "Time unit"},
    {"METHOD", "MODEL", tnc_convert_atof, 0.0, polyline, 0, 0, 0.0, 0, 0.0, nullptr, false, " "},
    {"ROAD_TYPE", "MODEL", tnc_convert_rdf_road_type, 0.0, both, 1, 1, 1.0, 1, 2.0,
     &tnc_rdf_properties::ROAD_TYPE, false, "Road type: 'plank' or 'polyline'"},
    {"OFFSET", "PARAMETERS", tnc_convert_atof, 0.0, both, 1, 1, 0.0, 0, 0.0, &tnc_rdf_properties::OFFSET, false,
     "Height of the road plane"},
    {"ROTATION_ANGLE_XY_PLANE", "PARAMETERS", tnc_convert_atof, 0.0, both, 1, 0, 0.0, 0, 0.0,
     &tnc_rdf_properties::ROTATION_ANGLE_XY_PLANE, false, "Direction of the road axis in the x-y plane"},
    {"MU", "PARAMETERS", tnc_convert_atof, 1.0, both, 0, 1, 1e-5, 0, 0.0, &tnc_rdf_properties::MU, false,
     "Road friction"},
    {"DRUM_RADIUS", "PARAMETERS", tnc_convert_atof, 0.0, both, 0, 1, 0.0, 0, 0.0,
     &tnc_rdf_properties::DRUM_RADIUS, false, "Drum radius, 0 for a flat road"},
    {"START", "PARAMETERS", tnc_convert_atof, 0.0, plank, 1, 0, 0.0, 0, 0.0, &tnc_rdf_properties::START, false,
     "Distance of the plank along the road axis"},
    {"HEIGHT", "PARAMETERS", tnc_convert_atof, 0.0, plank, 1, 1, 0.0, 0, 0.0, &tnc_rdf_properties::HEIGHT,
     false, "Plank height"},
    {"LENGTH", "PARAMETERS", tnc_convert_atof, 0.0, plank, 1, 1, 0.0, 0, 0.0, &tnc_rdf_properties::LENGTH,
     false, "Plank length"},
    {"DIRECTION", "PARAMETERS", tnc_convert_atof, 0.0, plank, 1, 0, 0.0, 0, 0.0,
     &tnc_rdf_properties::DIRECTION, false, "Skew of the plank edges"},
    {"BEVEL_EDGE_LENGTH", "PARAMETERS", tnc_convert_atof, 0.0, plank, 1, 1, 0.0, 0, 0.0,
     &tnc_rdf_properties::BEVEL_EDGE_LENGTH, false, "Bevel length of the plank edges"},
    {"DUMMY", "XZ_DATA", nullptr, 0.0, polyline, 1, 0, 0.0, 0, 0.0, &tnc_rdf_properties::DUMMY, true,
     "Rows of x, left height and right height"},
};

// one table row bound to the record => pushed into the map; 0, or -1 with nothing leaked
int add_rdf_row(tnc_parser_property_map *map, tnc_rdf_properties *rdf_properties, const rdf_row &row)
{
    // Stays null for rows outside a data section, and the descriptor then carries no array.
    tnc_double_vector *data_array = nullptr;
    if (row.data_section) {
        data_array = tnc_double_vector_create();
        if (data_array == nullptr) {
            return -1;
        }
    }
    const tnc_parser_optional minimum = row.has_minimum ? tnc_parser_optional_create_set(row.minimum)
                                                        : tnc_parser_optional_create_unset();
    const tnc_parser_optional maximum = row.has_maximum ? tnc_parser_optional_create_set(row.maximum)
                                                        : tnc_parser_optional_create_unset();
    // A null target makes tnc_parser_property_map_get_struct_entries leave the descriptor out, as
    // happens for METHOD.
    double *target = row.field != nullptr ? &(rdf_properties->*row.field) : nullptr;
    tnc_parser_property *property =
        tnc_parser_rdf_property_create(row.key, row.section, target, DATA_TYPE_VALUE, row.read_func,
                                       row.road_types, row.default_value, row.required, minimum, maximum,
                                       data_array, row.description);
    // The descriptor takes over the array only when creation succeeds, so after a failure it must
    // be released here.
    if (property == nullptr) {
        tnc_double_vector_delete(&data_array);
        return -1;
    }
    if (tnc_parser_property_map_add_property(map, property) != 0) {
        // Frees the array as well, since the descriptor owns it by now; deleting data_array
        // separately would free it twice.
        tnc_parser_property_delete(property);
        return -1;
    }
    return 0;
}

} // namespace

// map, road data record => the 17 road data descriptors pushed in table order; 0 or -1
int tnc_parser_property_map_fill_rdf(tnc_parser_property_map *map, tnc_rdf_properties *rdf_properties)
{
    for (const rdf_row &row : rdf_table) {
        // Rows pushed before a failure stay in the map, and the caller disposes of them by
        // deleting it.
        if (add_rdf_row(map, rdf_properties, row) != 0) {
            return -1;
        }
    }
    return 0;
}

// road data record => map holding the road data table bound to it, or NULL (nothing left allocated)
tnc_parser_property_map *tnc_parser_rdf_property_map_create(tnc_rdf_properties *rdf_properties)
{
    tnc_parser_property_map *map = tnc_parser_property_map_create(rdf_map_initial_capacity);
    if (map == nullptr) {
        return nullptr;
    }
    // With 17 descriptors the index doubles from 16 to 64 slots, the first power of two not below
    // 34. Lookups could manage without an index, but failing to build it still fails the whole
    // creation.
    if (tnc_parser_property_map_fill_rdf(map, rdf_properties) != 0 || tnc_parser_property_map_index_keys(map) != 0) {
        tnc_parser_property_map_delete(map);
        return nullptr;
    }
    return map;
}

// road data record => its column vectors deleted and set to NULL
void tnc_rdf_properties_delete_columns(tnc_rdf_properties *rdf_properties)
{
    if (rdf_properties == nullptr) {
        return;
    }
    // Deleting the map frees the descriptors' own arrays but not these record fields, so they need
    // this call. The record itself stays with the caller.
    tnc_double_vector_delete(&rdf_properties->x_column);
    tnc_double_vector_delete(&rdf_properties->height_left_column);
    tnc_double_vector_delete(&rdf_properties->height_right_column);
}
