#pragma once

/* An optional double: the lower and upper bounds of a property descriptor. */

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_parser_optional {
    int has_value; /* 1 when value is set, 0 when not */
    double value;  /* meaningful only when has_value is 1 */
} tnc_parser_optional;

/* none => {0, 0.0} */
tnc_parser_optional tnc_parser_optional_create_unset(void);

/* value => {1, value} */
tnc_parser_optional tnc_parser_optional_create_set(double value);

/* optional, value => optional holds value */
void tnc_parser_optional_set(tnc_parser_optional *optional, double value);

/* optional => 1 when set, else 0 */
int tnc_parser_optional_has_value(const tnc_parser_optional *optional);

/* optional => its value (meaningful only when set) */
double tnc_parser_optional_get_value(const tnc_parser_optional *optional);

#ifdef __cplusplus
}
#endif
