// Bounded C-string helpers and thin wrappers of the standard string and character functions.
#include "generic/tnc_string_utils.h"

#include <ctype.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "generic/tnc_log.h"
#include "generic/tnc_memory.h"
#include "generic/tnc_types.h"

namespace {

// text, limit => its length, reading at most limit characters
size_t bounded_length(const char *text, size_t limit)
{
    const void *terminator = memchr(text, '\0', limit);
    return terminator != NULL ? static_cast<size_t>(static_cast<const char *>(terminator) - text) : limit;
}

// character => the value that <ctype.h> may take (0..255), or -1 when it is none of those
int ctype_argument(int character)
{
    if (character == EOF || character < -128 || character > 255) {
        return -1;
    }
    // Plain chars above 127 arrive negative where char is signed.
    return character < 0 ? character + 256 : character;
}

// character => its upper-case form mapped to lower case
int folded(char character)
{
    return tolower(toupper(static_cast<unsigned char>(character)));
}

} // namespace

// target, size, source => at most size - 1 characters copied, the rest zero-filled; target
char *tnc_c_string_copy_safe(char *target, size_t size, const char *source)
{
    if (target == NULL || size == 0) {
        return target;
    }
    const size_t length = source != NULL ? bounded_length(source, size - 1) : 0;
    if (length > 0) {
        memmove(target, source, length);
    }
    memset(target + length, 0, size - length);
    return target;
}

// buffer, size, text => text appended as far as it fits; TNC_TRUE when all of it was appended
int tnc_strcat_safe(char *buffer, size_t size, const char *text)
{
    const size_t text_length = text != NULL ? strlen(text) : 0;
    if (buffer == NULL || size == 0) {
        return text_length == 0 ? TNC_TRUE : TNC_FALSE;
    }
    const size_t used = bounded_length(buffer, size);
    if (used >= size - 1) {
        return text_length == 0 ? TNC_TRUE : TNC_FALSE;
    }
    const size_t room = size - 1 - used;
    const size_t taken = text_length < room ? text_length : room;
    memcpy(buffer + used, text, taken);
    buffer[used + taken] = '\0';
    return taken == text_length ? TNC_TRUE : TNC_FALSE;
}

// text => TNC_TRUE when not empty
int tnc_string_nonzero(const char *text)
{
    return text != NULL && text[0] != '\0' ? TNC_TRUE : TNC_FALSE;
}

// text => TNC_TRUE when empty
int tnc_string_length_equals_zero(const char *text)
{
    return text == NULL || text[0] == '\0' ? TNC_TRUE : TNC_FALSE;
}

// two texts => TNC_TRUE when byte-wise equal
int tnc_strings_identical(const char *a, const char *b)
{
    if (a == NULL || b == NULL) {
        return a == b ? TNC_TRUE : TNC_FALSE;
    }
    return strcmp(a, b) == 0 ? TNC_TRUE : TNC_FALSE;
}

// text, length => 0 when the text has that length, else -1 with the ERROR
int tnc_parse_check_string_length(const char *text, size_t length)
{
    if (text == NULL || strlen(text) != length) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "String error : string lengths do not match");
        return -1;
    }
    return TNC_SUCCESS;
}

// text, length, separator => TNC_TRUE when one of the first length characters is not the separator
int tnc_parse_string_has_separable_chars(const char *text, size_t length, char separator)
{
    if (text == NULL) {
        return TNC_FALSE;
    }
    for (size_t i = 0; i < length; ++i) {
        if (text[i] != separator) {
            return TNC_TRUE;
        }
        if (text[i] == '\0') {
            break;
        }
    }
    return TNC_FALSE;
}

// path, extension => TNC_TRUE when the extension starts with '.' and ends the path exactly
int tnc_string_check_file_extension(const char *path, const char *extension)
{
    if (path == NULL || extension == NULL || extension[0] != '.') {
        return TNC_FALSE;
    }
    const size_t path_length = strlen(path);
    const size_t extension_length = strlen(extension);
    if (extension_length > path_length) {
        return TNC_FALSE;
    }
    return strcmp(path + path_length - extension_length, extension) == 0 ? TNC_TRUE : TNC_FALSE;
}

// text, separators, count, buffer size, names, found => non-empty fields copied; 0 or -1
int tnc_parse_decompose_string_with_separators(const char *text, const char *separators, size_t count,
                                               size_t buffer_size, char *names[], size_t *found)
{
    size_t n = 0;
    if (found != NULL) {
        *found = 0;
    }
    if (count == 0) {
        return TNC_SUCCESS;
    }
    if (text == NULL || names == NULL || found == NULL) {
        return -1;
    }
    const char *set = separators != NULL ? separators : "";
    const char *field = text;
    while (n < count) {
        const size_t field_length = strcspn(field, set);
        if (field_length >= buffer_size) {
            TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program Error. buffer not large enough to hold sub string.");
            *found = n;
            return -1;
        }
        if (field_length > 0) {
            if (names[n] == NULL) {
                *found = n;
                return -1;
            }
            memcpy(names[n], field, field_length);
            names[n][field_length] = '\0';
            ++n;
        }
        if (field[field_length] == '\0') {
            break;
        }
        field += field_length + 1;
    }
    *found = n;
    return TNC_SUCCESS;
}

// text, length, separators, count, buffer size, names, found => the text split; 0 or -1
int tnc_parse_decompose_string(const char *text, size_t length, const char *separators, size_t count,
                               size_t buffer_size, char *names[], size_t *found)
{
    if (found != NULL) {
        *found = 0;
    }
    if (tnc_parse_check_string_length(text, length) != TNC_SUCCESS) {
        return -1;
    }
    const char first_separator = separators != NULL ? separators[0] : '\0';
    if (length == 0 || !tnc_parse_string_has_separable_chars(text, length, first_separator)) {
        return -1;
    }
    if (tnc_parse_decompose_string_with_separators(text, separators, count, buffer_size, names, found) !=
        TNC_SUCCESS) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program Error. An error occurred during substring extraction.");
        return -1;
    }
    return TNC_SUCCESS;
}

// search, replacement, buffer, size => every occurrence replaced in place; 0, or -1 (buffer unchanged)
int tnc_string_find_and_replace(const char *search, const char *replacement, char *buffer, int size)
{
    const char *with = replacement != NULL ? replacement : "";
    const size_t search_length = search != NULL ? strlen(search) : 0;
    const size_t with_length = strlen(with);
    size_t length = 0;
    bool fits = search_length > 0 && buffer != NULL && size > 0;
    if (fits) {
        length = bounded_length(buffer, static_cast<size_t>(size));
        fits = length < static_cast<size_t>(size);
    }
    size_t result_length = length;
    if (fits) {
        for (const char *at = strstr(buffer, search); at != NULL; at = strstr(at + search_length, search)) {
            result_length = result_length - search_length + with_length;
            if (result_length > static_cast<size_t>(size) - 1) {
                fits = false;
                break;
            }
        }
    }
    if (!fits) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Provided text size is not enough for string replacement");
        return -1;
    }
    // The length changes monotonically towards result_length, so every step fits as well;
    // scanning resumes behind each replacement, so the occurrences are those counted above.
    char *at = strstr(buffer, search);
    while (at != NULL) {
        const size_t tail = strlen(at + search_length) + 1;
        memmove(at + with_length, at + search_length, tail);
        memcpy(at, with, with_length);
        at = strstr(at + with_length, search);
    }
    return TNC_SUCCESS;
}

// text => newly allocated copy, or NULL
char *tnc_strdup(const char *text)
{
    if (text == NULL) {
        return NULL;
    }
    const size_t size = strlen(text) + 1;
    char *copy = static_cast<char *>(tnc_malloc(size));
    if (copy != NULL) {
        memcpy(copy, text, size);
    }
    return copy;
}

// text, characters => length of the initial run of characters not in the set
size_t tnc_strcspn(const char *text, const char *characters)
{
    if (text == NULL) {
        return 0;
    }
    return strcspn(text, characters != NULL ? characters : "");
}

int tnc_isdigit(int character)
{
    const int c = ctype_argument(character);
    return c >= 0 ? isdigit(c) : 0;
}

int tnc_isprint(int character)
{
    const int c = ctype_argument(character);
    return c >= 0 ? isprint(c) : 0;
}

// character => lower-case form; values outside -128..255 (and EOF) unchanged
int tnc_tolower(int character)
{
    const int c = ctype_argument(character);
    if (c < 0) {
        return character;
    }
    const int lower = tolower(c);
    return lower == c ? character : lower;
}

// a, b, n => difference of the last two case-folded characters compared (0 when equal)
int tnc_strnicmp(const char *a, const char *b, size_t n)
{
    if (a == NULL || b == NULL || n == 0) {
        return 0;
    }
    int ca = 0;
    int cb = 0;
    do {
        ca = folded(*a++);
        cb = folded(*b++);
    } while (--n > 0 && ca == cb && ca != '\0');
    return ca - cb;
}

// buffer, size, format, ... => formatted and cut at size - 1; full length or negative
int tnc_sprintf(char *buffer, size_t size, const char *format, ...)
{
    if (format == NULL || (buffer == NULL && size != 0)) {
        return -1;
    }
    va_list arguments;
    va_start(arguments, format);
    const int result = vsnprintf(buffer, size, format, arguments);
    va_end(arguments);
    return result;
}
