#pragma once

/* Converters from the value text of a property line to a double. Each takes the
 * text after the '=' (blanks kept) and a pointer to the target double, writes the
 * converted value and returns 0; -2 when the text is NULL; other negative values
 * for texts it refuses. They never log: the line reader reports the failure. */

#ifdef __cplusplus
extern "C" {
#endif

/* The conversion callback of a property descriptor. */
typedef int (*tnc_parser_read_function)(const char *value_text, double *value);

/* Converter results besides 0 and -1. */
#define TNC_CONVERT_NULL_TEXT (-2)
#define TNC_CONVERT_NO_QUOTE (-3)
/* A number that is not finite or too large for a double. */
#define TNC_CONVERT_NOT_FINITE (-4)

/* number text => its value, read independently of the process locale */
int tnc_convert_atof(const char *value_text, double *value);

/* quoted 'left'/'right'/'symmetric' => 1, 2, 3 */
int tnc_convert_tireside(const char *value_text, double *value);

/* quoted 'plank'/'polyline' => 1, 2 */
int tnc_convert_rdf_road_type(const char *value_text, double *value);

/* quoted unit name (or its beginning) => factor to SI */
int tnc_convert_unit_length(const char *value_text, double *value);
int tnc_convert_unit_force(const char *value_text, double *value);
int tnc_convert_unit_angle(const char *value_text, double *value);
int tnc_convert_unit_mass(const char *value_text, double *value);
int tnc_convert_unit_time(const char *value_text, double *value);

/* exactly 'kelvin' or 'K' (single or double quotes) => 1 */
int tnc_convert_unit_temperature(const char *value_text, double *value);

#ifdef __cplusplus
}
#endif
