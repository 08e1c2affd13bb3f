#pragma once

/* Number reading for the property-file readers, independent of the process locale, and the
 * checked conversion of property values to int. */

#ifdef __cplusplus
extern "C" {
#endif

/* Results of tnc_parser_parse_number. */
#define TNC_PARSE_NUMBER_OK 0
#define TNC_PARSE_NUMBER_NONE (-1)       /* no number at the start of the text */
#define TNC_PARSE_NUMBER_NOT_FINITE (-2) /* NaN, an infinity, or too large for a double */

/* text => the number at its start (blanks skipped, optional sign, decimal or "0x" hexadecimal)
 * written to *value and the first character after it to *end (when end is not NULL);
 * a number too small for a double reads as 0 (with its sign); TNC_PARSE_NUMBER_OK, _NONE (nothing
 * written) or _NOT_FINITE (nothing written) */
int tnc_parser_parse_number(const char *text, double *value, const char **end);

/* value => truncated towards zero into *result; 0, or -1 (result untouched) when the value is
 * not a number or outside the range of int */
int tnc_parser_truncate_to_int(double value, int *result);

#ifdef __cplusplus
}
#endif
