#include "kernel/parser/tnc_parser_tir_reader.h"

#include "generic/tnc_checks.h"
#include "generic/tnc_file.h"
#include "kernel/parser/tnc_parser_file_open.h"
#include "kernel/parser/tnc_parser_line_grammar.h"
#include "kernel/parser/tnc_parser_log.h"
#include "kernel/parser/tnc_parser_number.h"

namespace {

constexpr size_t read_vector_capacity = 300;

// model version => 1 when properties not valid for it are zeroed rather than defaulted
bool version_zeroes_invalid_properties(int version)
{
    return version == 62 || version == 70;
}

} // namespace

// file name, tyre property record => file opened, parsed, checked and closed; 0 or -1
int tnc_parser_read_from_tir_file(const char *p_file_name, tnc_tyre_properties *p_tyre_properties)
{
    TNC_REQUIRE(p_file_name != nullptr);
    TNC_REQUIRE(p_tyre_properties != nullptr);
    if (p_file_name == nullptr) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "NULL pointer accounted for p_file_name argument");
        return -1;
    }
    if (p_tyre_properties == nullptr) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "NULL pointer accounted for p_tyre_properties argument");
        return -1;
    }
    FILE *file = tnc_platform_fopen(p_file_name, "r");
    if (file == nullptr) {
        char message[TNC_PARSER_OPEN_MESSAGE_SIZE];
        tnc_parser_compose_open_message(p_file_name, message, sizeof message);
        TNC_LOG(TNC_LOG_LEVEL_ERROR, message);
        return -1;
    }
    const int result = tnc_parse_tyre_data(file, p_tyre_properties);
    (void)tnc_platform_fclose(file);
    return result;
}

// open file, tyre property record => read under the line grammar, then checked; 0 or -1
int tnc_parse_tyre_data(FILE *file, tnc_tyre_properties *tyre_properties)
{
    tnc_parser_property_map *map = tnc_parser_tire_property_map_create(tyre_properties);
    if (map == nullptr) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Out of memory while reading the tyre property file");
        return -1;
    }
    tnc_parser_property_vector *read_vector = tnc_parser_property_vector_create(read_vector_capacity);
    if (read_vector == nullptr) {
        tnc_parser_property_map_delete(map);
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Out of memory while reading the tyre property file");
        return -1;
    }
    int result = tnc_parser_read_lines(file, map, read_vector);
    if (result == 0) {
        result = tnc_parser_check_tire_property_set(map, read_vector);
    }
    tnc_parser_property_vector_delete(read_vector);
    tnc_parser_property_map_delete(map);
    return result;
}

// tyre map, read vector => required, version and bound checks; defaults for what was not read
int tnc_parser_check_tire_property_set(tnc_parser_property_map *map, const tnc_parser_property_vector *read_vector)
{
    const tnc_parser_property *fittyp = tnc_parser_property_map_get_with_key(map, "FITTYP", "MODEL");
    if (fittyp == nullptr || !tnc_parser_property_vector_has_node(read_vector, fittyp)) {
        TNC_PARSER_LOGF(TNC_LOG_LEVEL_ERROR, "The FITTYP paramter is not in the tire parameter file, but is required");
        return -1;
    }
    int version = 0;
    if (tnc_parser_truncate_to_int(*tnc_parser_property_get_property_struct_entry(fittyp), &version) != 0 ||
        !tnc_parser_property_supports_fittyp(fittyp, version)) {
        TNC_PARSER_LOGF(TNC_LOG_LEVEL_ERROR, "The FITTYP specified in the tire property file is not supported");
        return -1;
    }
    tnc_parser_property_vector *entries = tnc_parser_property_map_get_struct_entries(map);
    if (entries == nullptr) {
        TNC_PARSER_LOGF(TNC_LOG_LEVEL_ERROR, "Out of memory while checking the tyre property file");
        return -1;
    }
    int result = 0;
    const size_t count = tnc_parser_property_vector_size(entries);
    for (size_t i = 0; i < count && result == 0; ++i) {
        const tnc_parser_property *property = tnc_parser_property_vector_get(entries, i);
        const char *key = tnc_parser_property_get_key_name(property);
        double *target = tnc_parser_property_get_property_struct_entry(property);
        const bool read = tnc_parser_property_vector_has_node(read_vector, property) != 0;
        const bool valid = tnc_parser_property_supports_fittyp(property, version) != 0;
        if (valid && !read) {
            if (tnc_parser_property_get_required(property)) {
                TNC_PARSER_LOGF(TNC_LOG_LEVEL_ERROR,
                                "The property %s is required, but was not read from the tire property file", key);
                result = -1;
            } else {
                *target = tnc_parser_property_get_default_value(property);
            }
        } else if (!valid && read) {
            TNC_PARSER_LOGF(TNC_LOG_LEVEL_ERROR,
                            "The property %s was read from the tire property file, but is not supported by fittyp %d",
                            key, version);
            result = -1;
        } else if (!valid) {
            *target = version_zeroes_invalid_properties(version) ? 0.0
                                                                 : tnc_parser_property_get_default_value(property);
        } else if (tnc_parser_property_has_minimum_value(property) &&
                   tnc_parser_property_get_minimum_value(property) > *target) {
            TNC_PARSER_LOGF(TNC_LOG_LEVEL_ERROR, "The property %s should have a minimum value of %f, but is %f", key,
                            tnc_parser_property_get_minimum_value(property), *target);
            result = -1;
        } else if (tnc_parser_property_has_maximum_value(property) &&
                   tnc_parser_property_get_maximum_value(property) < *target) {
            TNC_PARSER_LOGF(TNC_LOG_LEVEL_ERROR, "The property %s should have a maximum value of %f, but is %f", key,
                            tnc_parser_property_get_maximum_value(property), *target);
            result = -1;
        }
    }
    tnc_parser_property_vector_delete(entries);
    return result;
}
