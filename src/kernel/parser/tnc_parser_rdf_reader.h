#pragma once

/* Road data file (.rdf) reader: a plank or polyline road read into a tnc_rdf_properties record
 * under the line grammar, checked against the road type that the file names. */

#include <stdio.h>

#include "kernel/parser/tnc_parser_property.h"
#include "kernel/parser/tnc_rdf_properties.h"

#ifdef __cplusplus
extern "C" {
#endif

/* file name, zero-filled record => the file read and checked (polyline rows dealt out into the
 * record's column vectors, which the caller deletes); 0, or -1 with an ERROR and no columns left */
int tnc_parser_read_from_rdf_file(const char *p_file_name, tnc_rdf_properties *p_rdf_properties);

/* open file, record => the file parsed and checked; 0 or -1 */
int tnc_parse_rdf_data(FILE *file, tnc_rdf_properties *rdf_properties);

/* record, road data map, read vector => the property-set check; 0, or -1 with an ERROR */
int tnc_parser_check_rdf_property_set(tnc_rdf_properties *rdf_properties, tnc_parser_property_map *map,
                                      const tnc_parser_property_vector *read_vector);

#ifdef __cplusplus
}
#endif
