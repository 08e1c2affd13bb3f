#include "kernel/parser/tnc_parser_rdf_reader.h"

#include <cstring>

#include "generic/tnc_double_vector.h"
#include "kernel/parser/tnc_parser_bounds.h"
#include "kernel/parser/tnc_parser_file_open.h"
#include "kernel/parser/tnc_parser_line_grammar.h"
#include "kernel/parser/tnc_parser_log.h"
#include "kernel/parser/tnc_parser_number.h"

namespace {

// data array of rows, record => the rows dealt out into three new column vectors; false when out
// of memory (then no column is left behind)
bool deal_out_rows(const tnc_double_vector *rows, tnc_rdf_properties *rdf_properties)
{
    const size_t n_rows = tnc_double_vector_size(rows) / 3;
    tnc_double_vector *columns[3] = {nullptr, nullptr, nullptr};
    bool ok = true;
    for (tnc_double_vector *&column : columns) {
        column = tnc_double_vector_create();
        ok = ok && column != nullptr && (n_rows == 0 || tnc_double_vector_reserve(column, n_rows));
    }
    for (size_t row = 0; ok && row < n_rows; ++row) {
        for (size_t c = 0; c < 3; ++c) {
            ok = ok && tnc_double_vector_push_back(columns[c], *tnc_double_vector_get(rows, 3 * row + c));
        }
    }
    if (!ok) {
        for (tnc_double_vector *&column : columns) {
            tnc_double_vector_delete(&column);
        }
        return false;
    }
    rdf_properties->x_column = columns[0];
    rdf_properties->height_left_column = columns[1];
    rdf_properties->height_right_column = columns[2];
    return true;
}

// open file, record => tnc_parse_rdf_data, as a parse step
int parse_rdf_file(FILE *file, void *rdf_properties)
{
    return tnc_parse_rdf_data(file, static_cast<tnc_rdf_properties *>(rdf_properties));
}

// record, map, read vector => the property-set check of road data files
int check_rdf_file(void *rdf_properties, tnc_parser_property_map *map, const tnc_parser_property_vector *read_vector)
{
    return tnc_parser_check_rdf_property_set(static_cast<tnc_rdf_properties *>(rdf_properties), map, read_vector);
}

} // namespace

// file name, record => file opened, parsed, checked and closed; 0 or -1
int tnc_parser_read_from_rdf_file(const char *p_file_name, tnc_rdf_properties *p_rdf_properties)
{
    return tnc_parser_parse_file(p_file_name, parse_rdf_file, p_rdf_properties, "p_rdf_properties", __func__,
                                 __LINE__);
}

// open file, record => read under the line grammar, then checked; 0 or -1
int tnc_parse_rdf_data(FILE *file, tnc_rdf_properties *rdf_properties)
{
    return tnc_parser_read_and_check(file, tnc_parser_rdf_property_map_create(rdf_properties), check_rdf_file,
                                     rdf_properties);
}

// record, road data map, read vector => road type stored, required and bound checks, defaults,
// polyline rows dealt out into columns; 0 or -1
int tnc_parser_check_rdf_property_set(tnc_rdf_properties *rdf_properties, tnc_parser_property_map *map,
                                      const tnc_parser_property_vector *read_vector)
{
    const tnc_parser_property *road_type = tnc_parser_property_map_get_with_key(map, "ROAD_TYPE", "MODEL");
    if (road_type == nullptr || !tnc_parser_property_vector_has_node(read_vector, road_type)) {
        TNC_PARSER_LOGF(TNC_LOG_LEVEL_ERROR, "The ROAD_TYPE parameter is not in the rdf road file, but is required");
        return -1;
    }
    int type = 0;
    if (tnc_parser_truncate_to_int(*tnc_parser_property_get_property_struct_entry(road_type), &type) != 0) {
        type = 0; // a road type that is not a number in int range makes nothing valid
    }
    rdf_properties->road_type = type;

    tnc_parser_property_vector *entries = tnc_parser_property_map_get_struct_entries(map);
    if (entries == nullptr) {
        TNC_PARSER_LOGF(TNC_LOG_LEVEL_ERROR, "Out of memory while checking the rdf file");
        return -1;
    }
    int result = 0;
    bool columns_created = false;
    const size_t count = tnc_parser_property_vector_size(entries);
    for (size_t i = 0; i < count && result == 0; ++i) {
        const tnc_parser_property *property = tnc_parser_property_vector_get(entries, i);
        const char *key = tnc_parser_property_get_key_name(property);
        double *target = tnc_parser_property_get_property_struct_entry(property);
        const bool read = tnc_parser_property_vector_has_node(read_vector, property) != 0;
        const bool valid = tnc_parser_property_supports_road_type(property, type) != 0;
        if (valid && read) {
            const tnc_double_vector *rows = tnc_parser_property_get_data_array(property);
            if (rows != nullptr) {
                if (deal_out_rows(rows, rdf_properties)) {
                    columns_created = true;
                } else {
                    TNC_PARSER_LOGF(TNC_LOG_LEVEL_ERROR, "Out of memory while storing the %s rows",
                                    tnc_parser_property_get_section_name(property));
                    result = -1;
                }
            } else if (tnc_parser_check_bounds(property, *target, TNC_LOG_LEVEL_ERROR, __func__, __LINE__) != 0) {
                result = -1;
            }
        } else if (valid) {
            if (tnc_parser_property_get_required(property)) {
                TNC_PARSER_LOGF(TNC_LOG_LEVEL_ERROR, "The property %s is required, but was not read from the rdf file",
                                key);
                result = -1;
            } else {
                *target = tnc_parser_property_get_default_value(property);
            }
        } else if (read) {
            TNC_PARSER_LOGF(TNC_LOG_LEVEL_ERROR,
                            "The property %s was read from the rdf file, but is not supported by the current road type",
                            key);
            result = -1;
        } else {
            *target = 0.0;
        }
    }
    tnc_parser_property_vector_delete(entries);
    if (result != 0 && columns_created) {
        // a failing check leaves no columns behind
        tnc_rdf_properties_delete_columns(rdf_properties);
    }
    return result;
}
