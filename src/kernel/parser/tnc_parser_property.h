#pragma once

/* Property descriptors, the growable descriptor vector and the property map.
 * A descriptor names one key of a sectioned property file, where its value goes
 * in a bound record, how its text is converted, for which model versions or road
 * types it is valid, whether it is required, its default and its optional bounds.
 * A map owns a list of descriptors bound to one record; lookups return the first
 * descriptor in table order. */

#include <stddef.h>

#include "kernel/parser/tnc_parser_converters.h"
#include "kernel/parser/tnc_parser_optional.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_double_vector tnc_double_vector;
typedef struct tnc_tyre_properties tnc_tyre_properties;
typedef struct tnc_rdf_properties tnc_rdf_properties;

/* Entry data type of a descriptor; both are read and written as one double. */
typedef enum tnc_parser_data_type {
    DATA_TYPE_VALUE = 1,  /* a value field of the record (TNC_VALUE) */
    DATA_TYPE_DOUBLE = 2  /* a plain double (temperature-model properties) */
} tnc_parser_data_type;

/* Model-version bits of fittyp_mask. */
#define TNC_FITTYP_MASK_62 1u
#define TNC_FITTYP_MASK_61 2u
#define TNC_FITTYP_MASK_60 4u
#define TNC_FITTYP_MASK_6 8u
#define TNC_FITTYP_MASK_70 16u
#define TNC_FITTYP_MASK_ALL 255u
#define TNC_FITTYP_MASK_NONE 0u

/* Road-type bits of road_type_mask. */
#define TNC_ROAD_TYPE_MASK_PLANK 1u
#define TNC_ROAD_TYPE_MASK_POLYLINE 2u
#define TNC_ROAD_TYPE_MASK_ALL 255u

typedef struct tnc_parser_property {
    const char *key_name;         /* key left of '=', e.g. "FITTYP"; not owned */
    const char *section_name;     /* section without brackets, e.g. "MODEL"; not owned */
    const char *key_description;  /* one-line description; not owned */
    int typarr_index;             /* slot in the 400-value array, -1 for none */
    double *property_struct_entry; /* target field; NULL: key accepted and ignored */
    tnc_parser_data_type entry_data_type;
    tnc_parser_read_function read_func;
    unsigned int fittyp_mask;     /* TNC_FITTYP_MASK_* bits */
    unsigned int road_type_mask;  /* TNC_ROAD_TYPE_MASK_* bits */
    int required;                 /* 0 or 1 */
    double default_value;
    tnc_parser_optional minimum;
    tnc_parser_optional maximum;
    tnc_double_vector *data_array; /* rows of a data section, owned; else NULL */
} tnc_parser_property;

typedef struct tnc_parser_property_vector {
    size_t capacity;             /* slots in items */
    size_t size;                 /* descriptors listed */
    tnc_parser_property **items; /* not owned */
} tnc_parser_property_vector;

typedef struct tnc_parser_property_map {
    tnc_parser_property_vector *property_vector; /* owns the listed descriptors */
    tnc_parser_property **key_index; /* open-addressing table of the first descriptor per (key, section),
                                        built at the first lookup, NULL until then; owned */
    size_t key_index_capacity;       /* slots in key_index, a power of two; 0 without index */
    tnc_parser_property *descriptor_block; /* descriptors allocated together by the map, owned; or NULL */
    size_t descriptor_block_size;          /* descriptors in descriptor_block */
} tnc_parser_property_map;

/* ---- descriptors ---- */

/* tyre table row => new descriptor (no road types, no data array), NULL when out of memory */
tnc_parser_property *tnc_parser_tire_property_create(const char *key_name, const char *section_name,
                                                     int typarr_index, double *property_struct_entry,
                                                     tnc_parser_data_type entry_data_type,
                                                     tnc_parser_read_function read_func,
                                                     double default_value, unsigned int fittyp_mask,
                                                     int required, tnc_parser_optional minimum,
                                                     tnc_parser_optional maximum,
                                                     const char *key_description);

/* descriptor in place, tyre table row => the descriptor set as tnc_parser_tire_property_create sets
 * a new one (for descriptors held in one block by their map) */
void tnc_parser_tire_property_fill(tnc_parser_property *property, const char *key_name, const char *section_name,
                                   int typarr_index, double *property_struct_entry,
                                   tnc_parser_data_type entry_data_type, tnc_parser_read_function read_func,
                                   double default_value, unsigned int fittyp_mask, int required,
                                   tnc_parser_optional minimum, tnc_parser_optional maximum,
                                   const char *key_description);
/* road data table row => new descriptor owning data_array (may be NULL), NULL when out of memory.
 * On failure data_array stays with the caller. */
tnc_parser_property *tnc_parser_rdf_property_create(const char *key_name, const char *section_name,
                                                    double *property_struct_entry,
                                                    tnc_parser_data_type entry_data_type,
                                                    tnc_parser_read_function read_func,
                                                    unsigned int road_type_mask, double default_value,
                                                    int required, tnc_parser_optional minimum,
                                                    tnc_parser_optional maximum,
                                                    tnc_double_vector *data_array,
                                                    const char *key_description);

/* descriptor => frees its data array and itself (NULL does nothing) */
void tnc_parser_property_delete(tnc_parser_property *property);

const char *tnc_parser_property_get_key_name(const tnc_parser_property *property);
const char *tnc_parser_property_get_section_name(const tnc_parser_property *property);
const char *tnc_parser_property_get_key_description(const tnc_parser_property *property);
int tnc_parser_property_get_typarr_index(const tnc_parser_property *property);
double *tnc_parser_property_get_property_struct_entry(const tnc_parser_property *property);
tnc_parser_data_type tnc_parser_property_get_entry_data_type(const tnc_parser_property *property);
tnc_parser_read_function tnc_parser_property_get_read_function(const tnc_parser_property *property);
int tnc_parser_property_get_required(const tnc_parser_property *property);
double tnc_parser_property_get_default_value(const tnc_parser_property *property);
int tnc_parser_property_has_minimum_value(const tnc_parser_property *property);
double tnc_parser_property_get_minimum_value(const tnc_parser_property *property);
int tnc_parser_property_has_maximum_value(const tnc_parser_property *property);
double tnc_parser_property_get_maximum_value(const tnc_parser_property *property);
tnc_double_vector *tnc_parser_property_get_data_array(const tnc_parser_property *property);

/* descriptor, model version (6, 60, 61, 62, 70) => 1 when valid for it, else 0 */
int tnc_parser_property_supports_fittyp(const tnc_parser_property *property, int fittyp);

/* descriptor, road type (1 plank, 2 polyline) => 1 when valid for it, else 0 */
int tnc_parser_property_supports_road_type(const tnc_parser_property *property, int road_type);

/* ---- descriptor vector (lists, never owns) ---- */

/* initial capacity (> 0) => empty vector, NULL when out of memory */
tnc_parser_property_vector *tnc_parser_property_vector_create(size_t initial_capacity);

/* vector, descriptor => appended (capacity doubles when full); 0, or -1 and unchanged */
int tnc_parser_property_vector_push_back(tnc_parser_property_vector *vector,
                                         tnc_parser_property *property);

/* vector, idx < size => descriptor in that slot */
tnc_parser_property *tnc_parser_property_vector_get(const tnc_parser_property_vector *vector, size_t idx);

size_t tnc_parser_property_vector_size(const tnc_parser_property_vector *vector);
size_t tnc_parser_property_vector_capacity(const tnc_parser_property_vector *vector);

/* vector, descriptor => 1 when that very descriptor (same pointer) is listed, else 0 */
int tnc_parser_property_vector_has_node(const tnc_parser_property_vector *vector,
                                        const tnc_parser_property *property);

/* vector => frees the item array and the vector, not the descriptors (NULL does nothing) */
void tnc_parser_property_vector_delete(tnc_parser_property_vector *vector);

/* ---- property map (owns its descriptors) ---- */

/* initial capacity => empty map, NULL when out of memory */
tnc_parser_property_map *tnc_parser_property_map_create(size_t initial_capacity);

/* map => its key lookup index built for the descriptors it lists (adding a descriptor drops it; a
 * lookup without index builds one, or searches the list when out of memory); 0, or -1 when out of memory */
int tnc_parser_property_map_index_keys(tnc_parser_property_map *map);
/* tyre property record => map with the 373 tyre descriptors bound to it, NULL on failure */
tnc_parser_property_map *tnc_parser_tire_property_map_create(tnc_tyre_properties *tyre_properties);

/* road data record => map with the 17 road data descriptors bound to it, NULL on failure */
tnc_parser_property_map *tnc_parser_rdf_property_map_create(tnc_rdf_properties *rdf_properties);

/* map, tyre property record => the tyre table pushed into the map in table order, each descriptor
 * bound to its field of the record; 0, or -1 when an allocation fails (the caller deletes the map) */
int tnc_parser_property_map_fill_tire(tnc_parser_property_map *map, tnc_tyre_properties *tyre_properties);

/* map, road data record => the road data table pushed in table order; 0 or -1 */
int tnc_parser_property_map_fill_rdf(tnc_parser_property_map *map, tnc_rdf_properties *rdf_properties);

/* map, descriptor => the map owns it; 0, or -1 (the descriptor stays with the caller) */
int tnc_parser_property_map_add_property(tnc_parser_property_map *map, tnc_parser_property *property);

/* map => every descriptor (with its data array), the vector and the holder freed (NULL does nothing) */
void tnc_parser_property_map_delete(tnc_parser_property_map *map);

/* map, key, section => first descriptor with exactly that key and section, or NULL */
tnc_parser_property *tnc_parser_property_map_get_with_key(const tnc_parser_property_map *map,
                                                          const char *key_name, const char *section_name);

/* map, array index => first descriptor with that index, or NULL */
tnc_parser_property *tnc_parser_property_map_get_with_typarr_idx(const tnc_parser_property_map *map, int idx);

/* map, model version => new vector of the descriptors valid for it, in map order; NULL when out of memory */
tnc_parser_property_vector *tnc_parser_property_map_get_with_fittyp(const tnc_parser_property_map *map,
                                                                    int fittyp);

/* map => new vector of the descriptors that have a target, in map order; NULL when out of memory */
tnc_parser_property_vector *tnc_parser_property_map_get_struct_entries(const tnc_parser_property_map *map);

/* map => number of descriptors it holds */
size_t tnc_parser_property_map_size(const tnc_parser_property_map *map);

#ifdef __cplusplus
}
#endif
