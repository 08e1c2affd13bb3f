/* In-memory file table: files compiled into the library and served by name. The real-time
 * builds route tnc_fopen, tnc_stat, tnc_fread and tnc_fclose here; the lookups are available
 * in every build. */
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* One embedded file. `cursor` is kept for the table's layout; reading positions live in the
 * handle of each open, so the table itself is never written. */
typedef struct tnc_data_entry {
    const char *name;   /* terminated file name */
    const char *start;  /* first byte of the content */
    const char *cursor; /* unused by the lookups */
    const char *end;    /* one past the last byte */
} tnc_data_entry;

/* The table and its number of entries: exported data symbols of the real-time libraries. The
 * library's default is empty; an application (or a test) that defines both symbols itself
 * replaces it. */
#if defined(__GNUC__)
#define TNC_DATA_TABLE_VISIBLE __attribute__((visibility("default")))
#else
#define TNC_DATA_TABLE_VISIBLE
#endif
extern TNC_DATA_TABLE_VISIBLE const tnc_data_entry data_entries[];
extern TNC_DATA_TABLE_VISIBLE const int n_data_entries;

/* Number of files of the table that can be open at once. */
#define TNC_DATA_TABLE_MAX_OPEN 64

/* name => handle of the last entry named exactly so, with its own read position; NULL when
 * none or when TNC_DATA_TABLE_MAX_OPEN handles are open */
void *tnc_data_table_fopen(const char *name);
/* name, size => 0 with the size of the last entry named exactly so; -1 (size untouched) when none */
int tnc_data_table_stat(const char *name, size_t *file_size);
/* buffer, item size, count, handle => bytes copied from the handle's position (at most item size x count) */
size_t tnc_data_table_fread(void *buffer, size_t item_size, size_t count, void *handle);
/* handle => 0, or -1 for a handle that is not open */
int tnc_data_table_fclose(void *handle);

#ifdef __cplusplus
}
#endif
