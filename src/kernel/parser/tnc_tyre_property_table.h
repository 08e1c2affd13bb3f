#pragma once
/* The tyre property table: the descriptors that bind the keys of a tyre property file and the
 * slots of the 400-value tyre property array to the fields of a tyre property record. */

#include "kernel/parser/tnc_parser_property.h"
#include "kernel/parser/tnc_tyre_properties.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Number of descriptors in the tyre property table. */
#define TNC_TYRE_PROPERTY_TABLE_SIZE 373

/* map, tyre property record => the table pushed into the map in table order, each descriptor
 * bound to its field of the record; 0, or -1 when an allocation fails (the caller deletes the map) */
int tnc_parser_property_map_fill_tire(tnc_parser_property_map *map, tnc_tyre_properties *tyre_properties);

#ifdef __cplusplus
}
#endif
