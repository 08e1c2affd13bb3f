/* File access layer (with the resource-directory fallback or the in-memory file table), the
 * platform's own open call for the property-file readers, line readers, the tyre property array
 * file and small file helpers. */
#pragma once

#include <stddef.h>
#include <stdio.h>

#include "generic/tnc_data_table.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Environment variable naming the directory under which tnc_fopen and tnc_stat try a path again. */
#define TNC_RESOURCE_DIR_VARIABLE "TNC_RESOURCE_DIR"

/* path => newly allocated "$TNC_RESOURCE_DIR/path" (caller frees with tnc_free), or NULL when
 * the variable is not set or memory runs out */
char *get_alternative_path(const char *path);

/* path, mode => handle or NULL. Desktop: the path, then its alternative. File-table builds:
 * the table entry named exactly so (mode ignored). */
void *tnc_fopen(const char *path, const char *mode);
/* path, size => 0 with the size in bytes written, else non-zero (size untouched) */
int tnc_stat(const char *path, size_t *file_size);
/* buffer, item size, count, handle => items read (desktop) / bytes copied (file-table builds) */
size_t tnc_fread(void *buffer, size_t item_size, size_t count, void *handle);
/* handle => 0, or non-zero on failure (-1 for a handle that is not open) */
int tnc_fclose(void *handle);

/* path, mode => the platform's own buffered file (fopen, or ipgrt_fopen in builds with the
 * real-time library), without fallback or table; NULL on failure */
FILE *tnc_platform_fopen(const char *path, const char *mode);
/* file => closed through the same platform; 0, or EOF on failure */
int tnc_platform_fclose(FILE *file);

/* file, size, buffer => one line into buffer (at most size - 1 characters, carriage returns
 * dropped, newline consumed, always terminated when size >= 1). Returns the last character
 * value obtained from the file: '\n', EOF, or the character that did not fit (which is
 * consumed and dropped) when the line is longer than the buffer. */
int tnc_read_line(FILE *file, int size, char *buffer);
/* file, size, line => the same reading; 0 when the text read is not empty, -1 when it is
 * (an empty line and the end of the file look alike) */
int tnc_read_line_with_checks(FILE *file, int size, char *p_line);

/* file, buffer, size => up to size bytes of the file, as the line readers would obtain them one by
 * one, copied into buffer (no terminator added); the count copied, 0 at the end of the file or on a
 * read error. For readers that split lines out of a block themselves. */
size_t tnc_read_block(FILE *file, char *buffer, size_t size);

/* path, values, n => tyre property array file ("-1, n" then "i, value" lines); 0, or -1 with
 * an ERROR when the file cannot be opened, written or closed */
int tnc_write_double_array_to_file(const char *path, const double *values, size_t n);
/* path, text => text appended (file created when missing); 0 or -1 */
int tnc_write_to_file(const char *path, const char *text);
/* path => an existing file truncated to length 0; 0 (also when it cannot be read), -1 when it
 * cannot be reopened for writing or closed */
int tnc_clear_file(const char *path);
/* from, to => the platform's rename; 0 on success */
int tnc_rename_file_name(const char *from, const char *to);

#ifdef __cplusplus
}
#endif
