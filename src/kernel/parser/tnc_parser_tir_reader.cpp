#include "kernel/parser/tnc_parser_tir_reader.h"

#include <algorithm>
#include <functional>

#include "generic/tnc_checks.h"
#include "generic/tnc_memory.h"
#include "kernel/parser/tnc_parser_bounds.h"
#include "kernel/parser/tnc_parser_file_open.h"
#include "kernel/parser/tnc_parser_line_grammar.h"
#include "kernel/parser/tnc_parser_log.h"
#include "kernel/parser/tnc_parser_number.h"

namespace {

// model version => 1 when properties not valid for it are zeroed rather than defaulted
bool version_zeroes_invalid_properties(int version)
{
    return version == 62 || version == 70;
}

// open file, tyre property record => tnc_parse_tyre_data, as a parse step
int parse_tyre_file(FILE *file, void *tyre_properties)
{
    return tnc_parse_tyre_data(file, static_cast<tnc_tyre_properties *>(tyre_properties));
}

// tyre property record (unused: the map is bound to it), map, read vector => the property-set check
int check_tyre_file(void *, tnc_parser_property_map *map, const tnc_parser_property_vector *read_vector)
{
    return tnc_parser_check_tire_property_set(map, read_vector);
}

// read vector => new array of its descriptors sorted by address (for binary search), or NULL
const tnc_parser_property **sorted_descriptors(const tnc_parser_property_vector *read_vector)
{
    const size_t n = tnc_parser_property_vector_size(read_vector);
    const tnc_parser_property **sorted =
        static_cast<const tnc_parser_property **>(tnc_malloc((n + 1) * sizeof(tnc_parser_property *)));
    if (sorted == nullptr) {
        return nullptr;
    }
    for (size_t i = 0; i < n; ++i) {
        sorted[i] = tnc_parser_property_vector_get(read_vector, i);
    }
    std::sort(sorted, sorted + n, std::less<const tnc_parser_property *>());
    return sorted;
}

// sorted descriptors, count, descriptor => true when that very descriptor is among them
bool was_read(const tnc_parser_property *const *sorted, size_t n, const tnc_parser_property *property)
{
    return std::binary_search(sorted, sorted + n, property, std::less<const tnc_parser_property *>());
}

} // namespace

// file name, tyre property record => file opened, parsed, checked and closed; 0 or -1
int tnc_parser_read_from_tir_file(const char *p_file_name, tnc_tyre_properties *p_tyre_properties)
{
    TNC_REQUIRE(p_file_name != nullptr);
    TNC_REQUIRE(p_tyre_properties != nullptr);
    return tnc_parser_parse_file(p_file_name, parse_tyre_file, p_tyre_properties, "p_tyre_properties", __func__,
                                 __LINE__);
}

// open file, tyre property record => read under the line grammar, then checked; 0 or -1
int tnc_parse_tyre_data(FILE *file, tnc_tyre_properties *tyre_properties)
{
    return tnc_parser_read_and_check(file, tnc_parser_tire_property_map_create(tyre_properties), check_tyre_file,
                                     tyre_properties);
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
    const tnc_parser_property **read_sorted = (entries != nullptr) ? sorted_descriptors(read_vector) : nullptr;
    if (read_sorted == nullptr) {
        tnc_parser_property_vector_delete(entries);
        TNC_PARSER_LOGF(TNC_LOG_LEVEL_ERROR, "Out of memory while checking the tyre property file");
        return -1;
    }
    const size_t read_count = tnc_parser_property_vector_size(read_vector);
    int result = 0;
    const size_t count = tnc_parser_property_vector_size(entries);
    for (size_t i = 0; i < count && result == 0; ++i) {
        const tnc_parser_property *property = tnc_parser_property_vector_get(entries, i);
        const char *key = tnc_parser_property_get_key_name(property);
        double *target = tnc_parser_property_get_property_struct_entry(property);
        const bool read = was_read(read_sorted, read_count, property);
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
        } else if (tnc_parser_check_bounds(property, *target, TNC_LOG_LEVEL_ERROR, __func__, __LINE__) != 0) {
            result = -1;
        }
    }
    tnc_free(read_sorted);
    tnc_parser_property_vector_delete(entries);
    return result;
}
