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

#ifdef __cplusplus
}
#endif
