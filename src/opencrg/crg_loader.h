/* What the loader gathers from the header blocks of a road file and its included files, and the
 * reading of the data section into a data set. */
#pragma once

#include <stddef.h>

#include "opencrg/crg_data_set.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Data formats of the data section. */
typedef enum crg_data_format {
    CRG_FORMAT_LRFI = 0, /* text, 10-character fields, 8 per line */
    CRG_FORMAT_LDFI,     /* text, 20-character fields, 4 per line */
    CRG_FORMAT_KRBI,     /* binary big-endian float32 */
    CRG_FORMAT_KDBI      /* binary big-endian float64 */
} crg_data_format;

/* Meaning of one data column of $KD_DEFINITION. */
typedef enum crg_column_kind {
    CRG_COLUMN_IGNORED = 0,
    CRG_COLUMN_CUT_NUMBERED, /* "long section N" */
    CRG_COLUMN_CUT_AT_V,     /* "long section at v = X" */
    CRG_COLUMN_PHI,
    CRG_COLUMN_SLOPE,
    CRG_COLUMN_BANK
} crg_column_kind;

typedef struct crg_column {
    int kind;
    double position; /* the cut number, or its v */
} crg_column;

/* The header as gathered so far, across included files. */
typedef struct crg_header {
    crg_road_values road;
    crg_options options;
    crg_modifiers modifiers;
    int has_modifier_block;
    int format;
    crg_column *columns; /* growable */
    int n_columns;
    int column_capacity;
} crg_header;

/* header, data set with nu = 0, data bytes after the end-of-header line => the data set's v axis,
 * grid and channels filled; 0, or -1 with a FATAL message (what was allocated stays in the data
 * set for its owner to free) */
int crg_loader_read_data(const crg_header *header, crg_data_set *data_set, const char *data, size_t size);

#ifdef __cplusplus
}
#endif
