#pragma once

/* The tyre property array (typarr, 400 doubles indexed by each property's array index), and the
 * single-property query and override on a tyre property record. */

#include "kernel/parser/tnc_parser_property.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Number of values of a tyre property array. */
#define TNC_TYPARR_SIZE 400

/* tyre property record, array of TNC_TYPARR_SIZE doubles => every slot written (field value, the
 * default of an array-only key, 0 for a slot without property); 0, or -1 (nothing written) */
int tnc_parser_write_to_typarr(tnc_tyre_properties *tyre_properties, double *typarr);

/* array of TNC_TYPARR_SIZE doubles, tyre property record => the record filled from the array, checked
 * against the model version of slot 1; 0, or -1 with a message (the record keeps what was stored) */
int tnc_parser_read_from_typarr(const double *typarr, tnc_tyre_properties *tyre_properties);

/* record, key, section => the property's current value in *value; 0, or -1 with an ERROR */
int tnc_parser_get_tire_properties_value(tnc_tyre_properties *tyre_properties, const char *key_name,
                                         const char *section_name, double *value);

/* record, key, section, skip flag, value => the property set after its checks; 0 when stored (or
 * skipped as unsupported with skip_unsupported not 0), -1 with a message when refused */
int tnc_parser_override_property(tnc_tyre_properties *tyre_properties, const char *key_name,
                                 const char *section_name, int skip_unsupported, double value);

#ifdef __cplusplus
}
#endif
