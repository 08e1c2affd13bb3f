/* Bounded helpers on terminated C strings and thin wrappers of the standard string and
 * character functions. Predicates return TNC_TRUE (1) / TNC_FALSE (0). No function writes past
 * the size it is given. */
#pragma once

#include "generic/tnc_printf_format.h"

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* target, size, source => at most size - 1 characters copied, the rest of the size characters
 * zero-filled (always terminated when size >= 1); returns target */
char *tnc_c_string_copy_safe(char *target, size_t size, const char *source);
/* buffer, size, text => as much of text appended as fits in size - 1 characters in total;
 * TNC_TRUE when all of it was appended */
int tnc_strcat_safe(char *buffer, size_t size, const char *text);

/* text => TNC_TRUE when not empty */
int tnc_string_nonzero(const char *text);
/* text => TNC_TRUE when empty */
int tnc_string_length_equals_zero(const char *text);
/* two texts => TNC_TRUE when byte-wise equal */
int tnc_strings_identical(const char *a, const char *b);

/* text, length => 0 when strlen(text) == length, else -1 with an ERROR */
int tnc_parse_check_string_length(const char *text, size_t length);
/* text, length, separator => TNC_FALSE when length is 0 or the first length characters are all
 * the separator */
int tnc_parse_string_has_separable_chars(const char *text, size_t length, char separator);
/* path, extension => TNC_TRUE when extension begins with '.' and the path ends with it exactly */
int tnc_string_check_file_extension(const char *path, const char *extension);

/* text, length, separators, count, buffer size, names, found => at most count non-empty fields
 * copied into names (each a buffer of buffer_size characters), their number in found; 0 or -1 */
int tnc_parse_decompose_string(const char *text, size_t length, const char *separators, size_t count,
                               size_t buffer_size, char *names[], size_t *found);
/* the splitting step of tnc_parse_decompose_string alone; 0 or -1 */
int tnc_parse_decompose_string_with_separators(const char *text, const char *separators, size_t count,
                                               size_t buffer_size, char *names[], size_t *found);

/* search, replacement, buffer, size => every occurrence replaced in place; 0, or -1 with an
 * ERROR when the result would not fit in size - 1 characters (buffer then unchanged) */
int tnc_string_find_and_replace(const char *search, const char *replacement, char *buffer, int size);

/* text => newly allocated copy (free with tnc_free), NULL when memory runs out */
char *tnc_strdup(const char *text);
size_t tnc_strcspn(const char *text, const char *characters);
int tnc_isdigit(int character);
int tnc_isprint(int character);
/* character => lower-case form; values outside -128..255 unchanged */
int tnc_tolower(int character);
/* a, b, n => case-insensitive comparison of at most n characters; 0 when equal */
int tnc_strnicmp(const char *a, const char *b, size_t n);
/* buffer, size, format, ... => formatted, cut at size - 1 characters and terminated; the full
 * formatted length, or a negative value when formatting fails */
int tnc_sprintf(char *buffer, size_t size, const char *format, ...)
    TNC_PRINTF_FORMAT(3, 4)
    ;

#ifdef __cplusplus
}
#endif
