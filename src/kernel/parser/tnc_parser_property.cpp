/*
 * Builds, answers questions about and frees the descriptors that tie a key and section to a target
 * double, a converter, bounds and the model versions or road types it applies to. Tyre and road
 * rows enter through separate functions, but both end in property_fill, which sets the whole
 * descriptor. The line grammar then looks a descriptor up, fetches its target and converter
 * through the getters and stores the converted value. A descriptor borrows its strings and target
 * and owns its data array, which is freed with it.
 */
#include "kernel/parser/tnc_parser_property.h"

#include "generic/tnc_checks.h"
#include "generic/tnc_double_vector.h"
#include "generic/tnc_memory.h"

namespace {

// descriptor, descriptor fields => every field set
void property_fill(tnc_parser_property *property, const char *key_name, const char *section_name, int typarr_index,
                   double *property_struct_entry, tnc_parser_data_type entry_data_type,
                   tnc_parser_read_function read_func, unsigned int fittyp_mask, unsigned int road_type_mask,
                   int required, double default_value, tnc_parser_optional minimum, tnc_parser_optional maximum,
                   tnc_double_vector *data_array, const char *key_description)
{
    TNC_REQUIRE(entry_data_type == DATA_TYPE_VALUE || entry_data_type == DATA_TYPE_DOUBLE);
    // The three texts are kept as pointers, not copied, so they must outlive the descriptor;
    // string literals in a table do.
    property->key_name = key_name;
    property->section_name = section_name;
    property->key_description = key_description;
    property->typarr_index = typarr_index;
    // Points at a double owned by the caller, which must still exist when lines are read. With
    // NULL here the line reader accepts the key and ignores its value, without calling the
    // converter.
    property->property_struct_entry = property_struct_entry;
    property->entry_data_type = entry_data_type;
    // NULL together with a non-NULL target makes the line reader refuse a key = value line for
    // this property, as one that can only be given as data rows.
    property->read_func = read_func;
    property->fittyp_mask = fittyp_mask;
    property->road_type_mask = road_type_mask;
    property->required = required;
    // Only recorded here: filling a descriptor does not write the default to the target double.
    property->default_value = default_value;
    property->minimum = minimum;
    property->maximum = maximum;
    // Overwrites the pointer without freeing an earlier array, so refilling a descriptor that owns
    // one would leak it.
    property->data_array = data_array;
}

// descriptor fields => a new descriptor, or NULL when out of memory
tnc_parser_property *property_create(const char *key_name, const char *section_name, int typarr_index,
                                     double *property_struct_entry, tnc_parser_data_type entry_data_type,
                                     tnc_parser_read_function read_func, unsigned int fittyp_mask,
                                     unsigned int road_type_mask, int required, double default_value,
                                     tnc_parser_optional minimum, tnc_parser_optional maximum,
                                     tnc_double_vector *data_array, const char *key_description)
{
    tnc_parser_property *property =
        static_cast<tnc_parser_property *>(tnc_malloc(sizeof(tnc_parser_property)));
    // Leaves before anything is taken over, so a failed allocation does not change who owns
    // data_array.
    if (property == nullptr) {
        return nullptr;
    }
    property_fill(property, key_name, section_name, typarr_index, property_struct_entry, entry_data_type, read_func,
                  fittyp_mask, road_type_mask, required, default_value, minimum, maximum, data_array,
                  key_description);
    return property;
}

} // namespace

// descriptor in place, tyre table row => descriptor set without road types and data array
void tnc_parser_tire_property_fill(tnc_parser_property *property, const char *key_name, const char *section_name,
                                   int typarr_index, double *property_struct_entry,
                                   tnc_parser_data_type entry_data_type, tnc_parser_read_function read_func,
                                   double default_value, unsigned int fittyp_mask, int required,
                                   tnc_parser_optional minimum, tnc_parser_optional maximum,
                                   const char *key_description)
{
    TNC_REQUIRE(property != nullptr);
    // The argument order differs from this function's own: the masks and required come before
    // default_value. Numbers convert implicitly, so a mix-up can compile; a default of 0.5 passed
    // as a mask would become 0. The road mask of 0u makes the road type query answer 0, and the
    // null array makes the data-section reader reject such a descriptor.
    property_fill(property, key_name, section_name, typarr_index, property_struct_entry, entry_data_type, read_func,
                  fittyp_mask, 0u, required, default_value, minimum, maximum, nullptr, key_description);
}

// tyre table row => new descriptor without road types and data array, or NULL
tnc_parser_property *tnc_parser_tire_property_create(const char *key_name, const char *section_name,
                                                     int typarr_index, double *property_struct_entry,
                                                     tnc_parser_data_type entry_data_type,
                                                     tnc_parser_read_function read_func,
                                                     double default_value, unsigned int fittyp_mask,
                                                     int required, tnc_parser_optional minimum,
                                                     tnc_parser_optional maximum,
                                                     const char *key_description)
{
    return property_create(key_name, section_name, typarr_index, property_struct_entry, entry_data_type,
                           read_func, fittyp_mask, 0u, required, default_value, minimum, maximum, nullptr,
                           key_description);
}

// road data table row => new descriptor owning data_array, or NULL (data_array stays with the caller)
tnc_parser_property *tnc_parser_rdf_property_create(const char *key_name, const char *section_name,
                                                    double *property_struct_entry,
                                                    tnc_parser_data_type entry_data_type,
                                                    tnc_parser_read_function read_func,
                                                    unsigned int road_type_mask, double default_value,
                                                    int required, tnc_parser_optional minimum,
                                                    tnc_parser_optional maximum,
                                                    tnc_double_vector *data_array,
                                                    const char *key_description)
{
    // Road rows carry no typarr index, marked by -1, and a version mask of 0u, so the fittyp query
    // answers 0 for them. Here too required and default_value change places: swapping a default of
    // 2.5 with a flag of 1 would give required 2 and default 1.0.
    return property_create(key_name, section_name, -1, property_struct_entry, entry_data_type, read_func, 0u,
                           road_type_mask, required, default_value, minimum, maximum, data_array,
                           key_description);
}

// descriptor => its data array and itself freed
void tnc_parser_property_delete(tnc_parser_property *property)
{
    if (property == nullptr) {
        return;
    }
    // Tyre descriptors have no array. The array has to go first, because the only pointer to it
    // held here lies inside the block freed next.
    if (property->data_array != nullptr) {
        tnc_double_vector_delete(&property->data_array);
    }
    // Fits only descriptors from the create functions, not one filled in place in storage the
    // caller provides. The strings and the target double are left alone because they are borrowed.
    tnc_free(property);
}

// descriptor => its key name
const char *tnc_parser_property_get_key_name(const tnc_parser_property *property)
{
    TNC_REQUIRE(property != nullptr);
    return property->key_name;
}

// descriptor => its section name
const char *tnc_parser_property_get_section_name(const tnc_parser_property *property)
{
    TNC_REQUIRE(property != nullptr);
    return property->section_name;
}

// descriptor => its key description
const char *tnc_parser_property_get_key_description(const tnc_parser_property *property)
{
    TNC_REQUIRE(property != nullptr);
    return property->key_description;
}

// descriptor => its typarr index
int tnc_parser_property_get_typarr_index(const tnc_parser_property *property)
{
    TNC_REQUIRE(property != nullptr);
    return property->typarr_index;
}

// descriptor => its property struct entry
double *tnc_parser_property_get_property_struct_entry(const tnc_parser_property *property)
{
    TNC_REQUIRE(property != nullptr);
    // The const covers the descriptor, not the double it points at: the line reader stores the
    // converted value through this pointer.
    return property->property_struct_entry;
}

// descriptor => its entry data type
tnc_parser_data_type tnc_parser_property_get_entry_data_type(const tnc_parser_property *property)
{
    TNC_REQUIRE(property != nullptr);
    return property->entry_data_type;
}

// descriptor => its read function
tnc_parser_read_function tnc_parser_property_get_read_function(const tnc_parser_property *property)
{
    TNC_REQUIRE(property != nullptr);
    return property->read_func;
}

// descriptor => its required flag (0 or 1)
int tnc_parser_property_get_required(const tnc_parser_property *property)
{
    TNC_REQUIRE(property != nullptr);
    return property->required;
}

// descriptor => its default value
double tnc_parser_property_get_default_value(const tnc_parser_property *property)
{
    TNC_REQUIRE(property != nullptr);
    return property->default_value;
}

// descriptor => 1 when it has a minimum, else 0
int tnc_parser_property_has_minimum_value(const tnc_parser_property *property)
{
    TNC_REQUIRE(property != nullptr);
    return tnc_parser_optional_has_value(&property->minimum);
}

// descriptor => its minimum value
double tnc_parser_property_get_minimum_value(const tnc_parser_property *property)
{
    TNC_REQUIRE(property != nullptr);
    // Ask for has_minimum_value first. An unset bound made by tnc_parser_optional_create_unset
    // reads as 0.0, which looks just like a real minimum of 0.
    return tnc_parser_optional_get_value(&property->minimum);
}

// descriptor => 1 when it has a maximum, else 0
int tnc_parser_property_has_maximum_value(const tnc_parser_property *property)
{
    TNC_REQUIRE(property != nullptr);
    return tnc_parser_optional_has_value(&property->maximum);
}

// descriptor => its maximum value
double tnc_parser_property_get_maximum_value(const tnc_parser_property *property)
{
    TNC_REQUIRE(property != nullptr);
    // Set independently of the minimum, so a property may be bounded on one side only; the same
    // question has to come first.
    return tnc_parser_optional_get_value(&property->maximum);
}

// descriptor => its data array
tnc_double_vector *tnc_parser_property_get_data_array(const tnc_parser_property *property)
{
    TNC_REQUIRE(property != nullptr);
    // Still owned by the descriptor, so callers must not delete it. The data-section reader
    // appends three numbers per row through this pointer: two rows add six doubles.
    return property->data_array;
}

// descriptor, model version => 1 when its bit is set in the mask; 0 for unknown versions
int tnc_parser_property_supports_fittyp(const tnc_parser_property *property, int fittyp)
{
    TNC_REQUIRE(property != nullptr);
    unsigned int bit = 0u;
    // Version numbers are not bit positions, so each is mapped to its mask constant; 6 and 60 are
    // separate versions. A new version needs a case here as well as a mask bit, or the answer
    // stays 0 even when the bit is set in the descriptor.
    switch (fittyp) {
    case 62: bit = TNC_FITTYP_MASK_62; break;
    case 61: bit = TNC_FITTYP_MASK_61; break;
    case 60: bit = TNC_FITTYP_MASK_60; break;
    case 6: bit = TNC_FITTYP_MASK_6; break;
    case 70: bit = TNC_FITTYP_MASK_70; break;
    default: return 0;
    }
    // Reduces the masked bit to 1 or 0, so callers can compare the answer with 1 whichever bit
    // matched.
    return (property->fittyp_mask & bit) != 0u ? 1 : 0;
}

// descriptor, road type => 1 when its bit is set in the mask; 0 for unknown road types
int tnc_parser_property_supports_road_type(const tnc_parser_property *property, int road_type)
{
    TNC_REQUIRE(property != nullptr);
    unsigned int bit = 0u;
    // The numbers are those tnc_convert_rdf_road_type yields: 'plank' gives 1 and 'polyline' gives
    // 2. That converter writes a double, so the value has to be turned into an int before it is
    // passed here.
    switch (road_type) {
    case 1: bit = TNC_ROAD_TYPE_MASK_PLANK; break;
    case 2: bit = TNC_ROAD_TYPE_MASK_POLYLINE; break;
    default: return 0;
    }
    return (property->road_type_mask & bit) != 0u ? 1 : 0;
}
