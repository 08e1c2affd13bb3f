/* Growable text strings and byte arrays with non-owning views, a hexadecimal dump and a
 * converter of a text into a double-quoted string literal.
 *
 * capacity 0 with non-NULL data marks a view: the memory belongs to someone else, is never
 * written or freed, and a string view need not be terminated at its length. Every modifying
 * operation on a view first copies the viewed content into owned storage. Owned storage grows
 * to exactly what an operation needs and never shrinks; owned strings are always terminated.
 * Mutators returning int give 0 on success and -1 when memory runs out (the object is then
 * unchanged, except where stated). Counts n of type int: a negative n means "up to the
 * terminator"; any other n also stops early at a terminator inside the first n characters. */
#pragma once

#include "generic/tnc_printf_format.h"

#include <stdarg.h>
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_string {
    char *data;        /* NULL for the empty string without storage */
    unsigned length;   /* characters in use */
    unsigned capacity; /* characters the owned storage holds, terminator not counted; 0 for a view */
} tnc_string;

typedef struct tnc_bytes_array {
    unsigned char *data;
    unsigned size;     /* bytes in use */
    unsigned capacity; /* bytes owned; 0 for a view */
} tnc_bytes_array;

/* ---- strings ---- */

/* s => fields zeroed without freeing */
void tnc_string_empty(tnc_string *s);
/* s, capacity => owned empty string of that capacity (NULL data for 0) */
int tnc_string_init(tnc_string *s, unsigned capacity);
/* capacity => owned empty string (the empty string without storage when memory runs out) */
tnc_string tnc_string_create(unsigned capacity);
/* text => view of the text */
tnc_string tnc_string_create_view(const char *text);
/* s, text, n => owned storage released, s a view of the first n characters of text. When text
 * lies in s's own storage, s keeps that storage and holds those characters instead. */
int tnc_string_view_char_array_n(tnc_string *s, const char *text, int n);
/* text(s) => owned copy (capacity = length); the empty string for an empty text or out of memory */
tnc_string tnc_string_create_and_set(const char *text);
tnc_string tnc_string_create_and_set_n(const char *text, int n);
tnc_string tnc_string_create_and_concat(const char *text1, const char *text2);
tnc_string tnc_string_create_value(unsigned n, char character);
/* s, capacity => capacity at least the given one (a view is copied first) */
int tnc_string_reserve(tnc_string *s, unsigned capacity);
/* s => length 0 (a view is dropped, its memory untouched) */
void tnc_string_clear(tnc_string *s);
/* s => owned storage freed, fields zeroed */
void tnc_string_free(tnc_string *s);

int tnc_string_set_char_array(tnc_string *s, const char *text);
int tnc_string_set_char_array_n(tnc_string *s, const char *text, int n);
int tnc_string_set_char(tnc_string *s, char character);
int tnc_string_append(tnc_string *s, const tnc_string *other);
int tnc_string_append_char_array(tnc_string *s, const char *text);
int tnc_string_append_char_array_n(tnc_string *s, const char *text, int n);
int tnc_string_append_char(tnc_string *s, char character);
/* s, source, offset, n => at most n characters of source from offset appended (n negative or
 * beyond the end: to the end; stops at a terminator); nothing for an offset at or beyond the end */
int tnc_string_append_substring(tnc_string *s, const tnc_string *source, unsigned offset, int n);
/* s, source, offset, n => s replaced by that part of source (empty for an offset beyond the end) */
int tnc_string_substring(tnc_string *s, const tnc_string *source, unsigned offset, int n);
/* s, source => s replaced by a copy of source (also when both share storage) */
int tnc_string_copy(tnc_string *s, const tnc_string *source);
/* s, format, ... => formatted text appended; characters appended, or -1. The arguments must not
 * point into s's own storage. */
int tnc_string_append_format(tnc_string *s, const char *format, ...)
    TNC_PRINTF_FORMAT(2, 3)
    ;
int tnc_string_append_format_varg(tnc_string *s, const char *format, va_list arguments);
/* s, format, ... => s replaced by the formatted text; characters written, or -1 */
int tnc_string_set_format(tnc_string *s, const char *format, ...)
    TNC_PRINTF_FORMAT(2, 3)
    ;
/* s => terminated text of the string ("" for no data); a view that is not terminated at its
 * length first becomes an owned copy; NULL when that copy cannot be made */
const char *tnc_string_c_str(tnc_string *s);
/* a, b => TNC_TRUE when the lengths are equal and the contents equal */
int tnc_string_is_equal(const tnc_string *a, const tnc_string *b);
/* s, memory => TNC_TRUE when memory lies in the storage that s owns (its terminator's place
 * included): such memory is freed or overwritten when s changes */
int tnc_string_storage_contains(const tnc_string *s, const void *memory);
/* target (n + 1 characters), source, n => at most n characters copied, terminated at n */
void tnc_safe_strncpy(char *target, const char *source, size_t n);
/* source, width, indent => length of the literal that tnc_string_to_literal writes */
size_t tnc_string_to_literal_length(const char *source, unsigned width, unsigned indent);
/* s, source, width, indent => s replaced by the quoted, escaped literal of source; with a width
 * (0: one line) a line is closed and a new one begun before a character or escape that would make
 * it longer than width (its closing quote not counted); TNC_TRUE, or TNC_FALSE out of memory */
int tnc_string_to_literal(tnc_string *s, const char *source, unsigned width, unsigned indent);

/* ---- byte arrays ---- */

void tnc_bytes_array_empty(tnc_bytes_array *a);
/* a => size 0 */
void tnc_bytes_array_clear(tnc_bytes_array *a);
int tnc_bytes_array_init(tnc_bytes_array *a, unsigned capacity);
/* capacity, status => owned empty array; *status 0, or -1 out of memory */
tnc_bytes_array tnc_bytes_array_create(unsigned capacity, int *status);
/* bytes, n => owned copy (the empty array out of memory) */
tnc_bytes_array tnc_bytes_array_create_and_set(const void *bytes, unsigned n);
/* a, capacity => capacity at least the given one; out of memory drops a view (array left empty) */
int tnc_bytes_array_reserve(tnc_bytes_array *a, unsigned capacity);
/* a, bytes, n => n bytes appended; a view that cannot be copied leaves the array empty */
int tnc_bytes_array_append_mem(tnc_bytes_array *a, const void *bytes, unsigned n);
/* a, memory (from tnc_malloc), n => a owns memory with size = capacity = n */
void tnc_bytes_array_move_mem(tnc_bytes_array *a, void *memory, unsigned n);
/* a, memory, n => owned storage released, a a view of n bytes (memory inside a's own storage:
 * a keeps its storage and holds those bytes instead) */
void tnc_bytes_array_set_view(tnc_bytes_array *a, const void *memory, unsigned n);
void tnc_bytes_array_set_view_mem(tnc_bytes_array *a, const void *memory, unsigned n);
void tnc_bytes_array_set_view_bytes(tnc_bytes_array *a, const unsigned char *memory, unsigned n);
/* a, source, offset, n => a a view of source from offset, n bytes (negative or beyond: to the end);
 * an offset at or beyond the source's size only sets a's size to 0 */
void tnc_bytes_array_subview(tnc_bytes_array *a, const tnc_bytes_array *source, unsigned offset, int n);
int tnc_bytes_array_is_equal(const tnc_bytes_array *a, const tnc_bytes_array *b);
/* a, memory => TNC_TRUE when memory lies in the storage that a owns (or just behind it): such
 * memory is freed or overwritten when a changes */
int tnc_bytes_array_storage_contains(const tnc_bytes_array *a, const void *memory);
void tnc_bytes_array_free(tnc_bytes_array *a);
/* s, bytes, width => s replaced by "XX XX ..." broken before width is reached (0: one line) */
int tnc_bytes_array_to_string(tnc_string *s, const tnc_bytes_array *bytes, unsigned width);

#ifdef __cplusplus
}
#endif
