#include "kernel/parser/tnc_parser_typarr.h"

#include <cmath>

#include "generic/tnc_checks.h"
#include "kernel/parser/tnc_parser_bounds.h"
#include "kernel/parser/tnc_parser_log.h"
#include "kernel/parser/tnc_parser_number.h"
#include "kernel/parser/tnc_tyre_properties.h"

namespace {

constexpr int fittyp_slot = 1;
constexpr size_t slot_map_initial_capacity = 512;

// tyre property record => a map bound to it (NULL when out of memory) and, for every array slot,
// the first descriptor in table order that names it (NULL for none)
tnc_parser_property_map *create_slot_map(tnc_tyre_properties *tyre_properties,
                                         const tnc_parser_property *slots[TNC_TYPARR_SIZE])
{
    // Only walked, never searched by key: the map is filled without its key index.
    tnc_parser_property_map *map = tnc_parser_property_map_create(slot_map_initial_capacity);
    if (map == nullptr) {
        return nullptr;
    }
    if (tnc_parser_property_map_fill_tire(map, tyre_properties) != 0) {
        tnc_parser_property_map_delete(map);
        return nullptr;
    }
    for (int i = 0; i < TNC_TYPARR_SIZE; ++i) {
        slots[i] = nullptr;
    }
    const tnc_parser_property_vector *vector = map->property_vector;
    for (size_t k = 0; k < tnc_parser_property_vector_size(vector); ++k) {
        const tnc_parser_property *property = tnc_parser_property_vector_get(vector, k);
        const int index = tnc_parser_property_get_typarr_index(property);
        if (index >= 0 && index < TNC_TYPARR_SIZE && slots[index] == nullptr) {
            slots[index] = property;
        }
    }
    return map;
}

// value of FITTYP => its model version, 0 when it is not a number in int range
int version_of(double fittyp)
{
    int version = 0;
    if (tnc_parser_truncate_to_int(fittyp, &version) != 0) {
        return 0;
    }
    return version;
}

// text => the text, or the empty text for NULL (for messages)
const char *text_or_empty(const char *text)
{
    return text != nullptr ? text : "";
}

} // namespace

// tyre property record, array => all 400 slots written in index order; 0 or -1
int tnc_parser_write_to_typarr(tnc_tyre_properties *tyre_properties, double *typarr)
{
    TNC_REQUIRE(tyre_properties != nullptr);
    TNC_REQUIRE(typarr != nullptr);
    if (tyre_properties == nullptr || typarr == nullptr) {
        return -1;
    }
    const tnc_parser_property *slots[TNC_TYPARR_SIZE];
    tnc_parser_property_map *map = create_slot_map(tyre_properties, slots);
    if (map == nullptr) {
        return -1;
    }
    for (int i = 0; i < TNC_TYPARR_SIZE; ++i) {
        const tnc_parser_property *property = slots[i];
        if (property == nullptr) {
            typarr[i] = 0.0;
        } else if (tnc_parser_property_get_property_struct_entry(property) != nullptr) {
            typarr[i] = *tnc_parser_property_get_property_struct_entry(property);
        } else {
            typarr[i] = tnc_parser_property_get_default_value(property);
        }
    }
    tnc_parser_property_map_delete(map);
    return 0;
}

// array, tyre property record => record filled slot by slot in index order; 0, or -1 at the first
// slot that is not supported by the array's model version, not a finite number to store, or out
// of bounds
int tnc_parser_read_from_typarr(const double *typarr, tnc_tyre_properties *tyre_properties)
{
    TNC_REQUIRE(typarr != nullptr);
    TNC_REQUIRE(tyre_properties != nullptr);
    if (typarr == nullptr || tyre_properties == nullptr) {
        return -1;
    }
    const tnc_parser_property *slots[TNC_TYPARR_SIZE];
    tnc_parser_property_map *map = create_slot_map(tyre_properties, slots);
    if (map == nullptr) {
        return -1;
    }
    const int version = version_of(typarr[fittyp_slot]);
    int result = 0;
    for (int i = 0; i < TNC_TYPARR_SIZE && result == 0; ++i) {
        const tnc_parser_property *property = slots[i];
        if (property == nullptr) {
            continue;
        }
        const char *key = tnc_parser_property_get_key_name(property);
        const double x = typarr[i];
        // a NaN is neither 0 nor the default
        if (x != 0.0 && x != tnc_parser_property_get_default_value(property) &&
            !tnc_parser_property_supports_fittyp(property, version)) {
            TNC_PARSER_LOGF(TNC_LOG_LEVEL_ERROR, "The property %s is not supported for fittype %d", key, version);
            result = -1;
            break;
        }
        double *target = tnc_parser_property_get_property_struct_entry(property);
        if (target == nullptr) {
            continue; // array-only: the value is not kept
        }
        if (!std::isfinite(x)) {
            TNC_PARSER_LOGF(TNC_LOG_LEVEL_ERROR, "The property %s is not a finite number in the tyre property array",
                            key);
            result = -1;
        } else if (x == 0.0) {
            *target = 0.0;
        } else if (tnc_parser_check_bounds(property, x, TNC_LOG_LEVEL_WARNING, __func__, __LINE__) != 0) {
            result = -1; // the level is WARNING, the read still fails
        } else {
            *target = x;
        }
    }
    tnc_parser_property_map_delete(map);
    return result;
}

// record, key, section => current value of that property; 0 or -1
int tnc_parser_get_tire_properties_value(tnc_tyre_properties *tyre_properties, const char *key_name,
                                         const char *section_name, double *value)
{
    TNC_REQUIRE(tyre_properties != nullptr);
    TNC_REQUIRE(value != nullptr);
    if (tyre_properties == nullptr || value == nullptr) {
        return -1;
    }
    tnc_parser_property_map *map = tnc_parser_tire_property_map_create(tyre_properties);
    if (map == nullptr) {
        return -1;
    }
    const tnc_parser_property *property = tnc_parser_property_map_get_with_key(map, key_name, section_name);
    int result = 0;
    if (property == nullptr) {
        TNC_PARSER_LOGF(TNC_LOG_LEVEL_ERROR, "Invalid section or name. Section: %s, Name: %s",
                        text_or_empty(section_name), text_or_empty(key_name));
        result = -1;
    } else if (tnc_parser_property_get_property_struct_entry(property) == nullptr) {
        TNC_PARSER_LOGF(TNC_LOG_LEVEL_ERROR, "The property %s in section %s holds no value", key_name, section_name);
        result = -1;
    } else {
        *value = *tnc_parser_property_get_property_struct_entry(property);
    }
    tnc_parser_property_map_delete(map);
    return result;
}

// record, key, section, skip flag, value => stored after the version and bound checks; 0 or -1
int tnc_parser_override_property(tnc_tyre_properties *tyre_properties, const char *key_name,
                                 const char *section_name, int skip_unsupported, double value)
{
    TNC_REQUIRE(tyre_properties != nullptr);
    if (tyre_properties == nullptr) {
        return -1;
    }
    tnc_parser_property_map *map = tnc_parser_tire_property_map_create(tyre_properties);
    if (map == nullptr) {
        return -1;
    }
    const int version = version_of(tyre_properties->model.FITTYP);
    const tnc_parser_property *property = tnc_parser_property_map_get_with_key(map, key_name, section_name);
    double *target = (property != nullptr) ? tnc_parser_property_get_property_struct_entry(property) : nullptr;
    int result = -1;
    if (property == nullptr) {
        TNC_PARSER_LOGF(TNC_LOG_LEVEL_ERROR, "Invalid section or name to override. Section: %s, Name: %s",
                        text_or_empty(section_name), text_or_empty(key_name));
    } else if (target == nullptr) {
        TNC_PARSER_LOGF(TNC_LOG_LEVEL_WARNING, "The property %s in section %s holds no value to override", key_name,
                        section_name);
    } else if (!tnc_parser_property_supports_fittyp(property, version)) {
        if (skip_unsupported != 0) {
            result = 0;
        } else {
            TNC_PARSER_LOGF(TNC_LOG_LEVEL_WARNING, "Overwritten value %f for %s is not supported at fittype %d", value,
                            key_name, version);
        }
    } else if (!std::isfinite(value)) {
        TNC_PARSER_LOGF(TNC_LOG_LEVEL_ERROR, "Overwritten value for %s is not a finite number", key_name);
    } else if (tnc_parser_property_has_minimum_value(property) &&
               tnc_parser_property_get_minimum_value(property) > value) {
        TNC_PARSER_LOGF(TNC_LOG_LEVEL_WARNING, "Minimum value for %s can be %f", key_name,
                        tnc_parser_property_get_minimum_value(property));
    } else if (tnc_parser_property_has_maximum_value(property) &&
               tnc_parser_property_get_maximum_value(property) < value) {
        TNC_PARSER_LOGF(TNC_LOG_LEVEL_WARNING, "Maximum value for %s can be %f", key_name,
                        tnc_parser_property_get_maximum_value(property));
    } else {
        *target = value;
        result = 0;
    }
    tnc_parser_property_map_delete(map);
    return result;
}
