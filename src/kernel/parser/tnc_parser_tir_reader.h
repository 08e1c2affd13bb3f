#pragma once

/* Tyre property file (.tir) reader: reads the file into a tyre property record under the line
 * grammar and checks the set of properties read against the model version that FITTYP names,
 * filling defaults. */

#include <stdio.h>

#include "kernel/parser/tnc_parser_property.h"

#ifdef __cplusplus
extern "C" {
#endif

/* file name, tyre property record => the file read and checked; 0, or -1 with an ERROR */
int tnc_parser_read_from_tir_file(const char *p_file_name, tnc_tyre_properties *p_tyre_properties);

/* open file, tyre property record => the file parsed and checked; 0 or -1 */
int tnc_parse_tyre_data(FILE *file, tnc_tyre_properties *tyre_properties);

/* tyre map, read vector => the property-set check (defaults filled in the bound record); 0, or -1
 * with an ERROR at the first failure */
int tnc_parser_check_tire_property_set(tnc_parser_property_map *map, const tnc_parser_property_vector *read_vector);

#ifdef __cplusplus
}
#endif
