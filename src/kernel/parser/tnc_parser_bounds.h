#pragma once

/* The bound check that the readers apply to a value set by a file or an array. */

#include "kernel/parser/tnc_parser_property.h"

#ifdef __cplusplus
extern "C" {
#endif

/* descriptor, value, log level, reporting function and line => 0 when the value lies within the
 * bounds the descriptor has; else -1 after "The property %s should have a minimum value of %f, but
 * is %f" (or the same with "maximum") at the given level, reported under the given function and
 * line */
int tnc_parser_check_bounds(const tnc_parser_property *property, double value, int level, const char *function,
                            int line);

#ifdef __cplusplus
}
#endif
