// Growable strings and byte arrays with copy-on-write views, hexadecimal dump and literal writer.
#include "generic/tnc_string.h"

#include <ctype.h>
#include <limits.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "generic/tnc_memory.h"
#include "generic/tnc_types.h"

namespace {

// Characters written as a backslash and the character at the same place of k_backslashed_literals.
constexpr char k_backslashed_chars[] = "'\"?\\\a\b\f\n\r\t\v";
constexpr char k_backslashed_literals[] = "'\"?\\abfnrtv";
static_assert(sizeof(k_backslashed_chars) == sizeof(k_backslashed_literals), "one literal per escaped character");

// Largest length a string or array may reach (the terminator must still be countable).
constexpr size_t k_max_length = UINT_MAX - 1u;

// p, base, size => TNC_TRUE when p points into the size bytes at base
bool points_into(const void *p, const void *base, size_t size)
{
    if (p == NULL || base == NULL) {
        return false;
    }
    const uintptr_t address = reinterpret_cast<uintptr_t>(p);
    const uintptr_t first = reinterpret_cast<uintptr_t>(base);
    return address >= first && address - first < size;
}

// text, n, length => characters of text up to n (negative: all) stopping at its terminator; false when too long
bool text_length(const char *text, int n, unsigned *length)
{
    if (text == NULL) {
        *length = 0;
        return true;
    }
    const size_t found = n < 0 ? strlen(text) : strnlen(text, static_cast<size_t>(n));
    if (found > k_max_length) {
        return false;
    }
    *length = static_cast<unsigned>(found);
    return true;
}

bool string_owns_storage(const tnc_string *s)
{
    return s->capacity > 0 && s->data != NULL;
}

bool string_is_view(const tnc_string *s)
{
    return s->capacity == 0 && s->data != NULL;
}

// s, needed, retired => owned storage for at least needed characters, content kept. A replaced
// owned block is handed back in *retired, to be freed once the caller has read its source
// (which may lie in it). 0, or -1 with s unchanged.
int string_prepare(tnc_string *s, unsigned needed, char **retired)
{
    *retired = NULL;
    if (string_is_view(s)) {
        const unsigned capacity = needed > s->length ? needed : s->length;
        if (capacity == 0) {
            s->data = NULL; // a view of nothing: becomes the empty string without storage
            s->length = 0;
            return TNC_SUCCESS;
        }
        char *block = static_cast<char *>(tnc_malloc(static_cast<size_t>(capacity) + 1));
        if (block == NULL) {
            return -1;
        }
        memcpy(block, s->data, s->length);
        block[s->length] = '\0';
        s->data = block;
        s->capacity = capacity;
        return TNC_SUCCESS;
    }
    if (needed <= s->capacity) {
        return TNC_SUCCESS;
    }
    char *block = static_cast<char *>(tnc_malloc(static_cast<size_t>(needed) + 1));
    if (block == NULL) {
        return -1;
    }
    if (s->data != NULL) {
        memcpy(block, s->data, s->length);
    }
    block[s->length] = '\0';
    *retired = s->data;
    s->data = block;
    s->capacity = needed;
    return TNC_SUCCESS;
}

// s, p, n => s holds the n characters at p (which may lie in s's own or viewed memory)
int string_set_raw(tnc_string *s, const char *p, unsigned n)
{
    char *retired = NULL;
    if (string_prepare(s, n, &retired) != TNC_SUCCESS) {
        return -1;
    }
    if (n > 0) {
        memmove(s->data, p, n);
    }
    s->length = n;
    if (s->data != NULL) {
        s->data[n] = '\0';
    }
    tnc_free(retired);
    return TNC_SUCCESS;
}

// s, p, n => the n characters at p appended (p may lie in s's own or viewed memory)
int string_append_raw(tnc_string *s, const char *p, unsigned n)
{
    if (n == 0) {
        return TNC_SUCCESS;
    }
    if (p == NULL || n > k_max_length - s->length) {
        return -1;
    }
    char *retired = NULL;
    if (string_prepare(s, s->length + n, &retired) != TNC_SUCCESS) {
        return -1;
    }
    memmove(s->data + s->length, p, n);
    s->length += n;
    s->data[s->length] = '\0';
    tnc_free(retired);
    return TNC_SUCCESS;
}

// p, n => an owned string holding those characters, or the empty string
tnc_string string_from_raw(const char *p, unsigned n)
{
    tnc_string s = {NULL, 0, 0};
    string_set_raw(&s, p, n);
    return s;
}

// Collects generated text: counts it, and writes what fits when given storage.
struct text_sink {
    char *out;
    size_t room; // characters that may be written to out
    size_t used;

    void put(const char *chunk, size_t n)
    {
        if (out != NULL && used < room) {
            const size_t k = n < room - used ? n : room - used;
            memcpy(out + used, chunk, k);
        }
        used += n;
    }
};

// source, width, indent, sink => the quoted, escaped literal of source
void write_literal(const char *source, unsigned width, unsigned indent, text_sink *sink)
{
    sink->put("\"", 1);
    size_t line = 1;
    for (size_t i = 0; source[i] != '\0'; ++i) {
        const unsigned char c = static_cast<unsigned char>(source[i]);
        char chunk[8];
        size_t n = 0;
        const char *escape = strchr(k_backslashed_chars, c);
        if (escape != NULL) {
            chunk[0] = '\\';
            chunk[1] = k_backslashed_literals[escape - k_backslashed_chars];
            n = 2;
        } else if (isprint(c)) {
            chunk[0] = static_cast<char>(c);
            n = 1;
        } else {
            // A following digit would be read as part of a short escape: use all three digits.
            const unsigned char next = static_cast<unsigned char>(source[i + 1]);
            const bool full = next == '\0' || isdigit(next);
            const int written = snprintf(chunk, sizeof(chunk), full ? "\\%03o" : "\\%o", static_cast<unsigned>(c));
            n = written > 0 ? static_cast<size_t>(written) : 0;
        }
        if (width > 0 && line + n > width) {
            sink->put("\"\n", 2);
            for (unsigned b = 0; b < indent; ++b) {
                sink->put(" ", 1);
            }
            sink->put("\"", 1);
            line = static_cast<size_t>(indent) + 1;
        }
        sink->put(chunk, n);
        line += n;
    }
    sink->put("\"", 1);
}

// bytes, width, sink => "XX XX ..." with a newline before each part that would reach width
void write_hex_dump(const tnc_bytes_array *bytes, unsigned width, text_sink *sink)
{
    size_t line = 0;
    for (unsigned i = 0; i < bytes->size; ++i) {
        char chunk[8];
        const int written = snprintf(chunk, sizeof(chunk), i == 0 ? "%02X" : " %02X", bytes->data[i]);
        const size_t n = written > 0 ? static_cast<size_t>(written) : 0;
        if (width > 0 && line + n >= width) {
            sink->put("\n", 1);
            line = 0;
        }
        sink->put(chunk, n);
        line += n;
    }
}

// s, generate => s replaced by the generated text, built in storage reserved for its counted
// length (never shrinking owned storage); 0, or -1 with s unchanged
template <typename Generator> int string_replace_generated(tnc_string *s, Generator generate)
{
    text_sink counter = {NULL, 0, 0};
    generate(&counter);
    if (counter.used > k_max_length) {
        return -1;
    }
    const unsigned length = static_cast<unsigned>(counter.used);
    if (length == 0) {
        tnc_string_clear(s);
        return TNC_SUCCESS;
    }
    const unsigned capacity = string_owns_storage(s) && s->capacity > length ? s->capacity : length;
    char *block = static_cast<char *>(tnc_malloc(static_cast<size_t>(capacity) + 1));
    if (block == NULL) {
        return -1;
    }
    text_sink writer = {block, length, 0};
    generate(&writer);
    block[length] = '\0';
    if (string_owns_storage(s)) {
        tnc_free(s->data);
    }
    s->data = block;
    s->length = length;
    s->capacity = capacity;
    return TNC_SUCCESS;
}

bool bytes_owns_storage(const tnc_bytes_array *a)
{
    return a->capacity > 0 && a->data != NULL;
}

bool bytes_is_view(const tnc_bytes_array *a)
{
    return a->capacity == 0 && a->data != NULL;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Strings

// s => fields zeroed, nothing freed
void tnc_string_empty(tnc_string *s)
{
    if (s != NULL) {
        s->data = NULL;
        s->length = 0;
        s->capacity = 0;
    }
}

// s, capacity => owned empty string; 0, or -1 (s then empty)
int tnc_string_init(tnc_string *s, unsigned capacity)
{
    if (s == NULL) {
        return -1;
    }
    tnc_string_empty(s);
    if (capacity == 0) {
        return TNC_SUCCESS;
    }
    if (capacity > k_max_length) {
        return -1;
    }
    s->data = static_cast<char *>(tnc_malloc(static_cast<size_t>(capacity) + 1));
    if (s->data == NULL) {
        return -1;
    }
    s->data[0] = '\0';
    s->capacity = capacity;
    return TNC_SUCCESS;
}

// capacity => owned empty string of that capacity
tnc_string tnc_string_create(unsigned capacity)
{
    tnc_string s;
    tnc_string_init(&s, capacity);
    return s;
}

// text => a view of the whole text
tnc_string tnc_string_create_view(const char *text)
{
    tnc_string s = {NULL, 0, 0};
    tnc_string_view_char_array_n(&s, text, -1);
    return s;
}

// s, text, n => s a view of the first n characters of text
int tnc_string_view_char_array_n(tnc_string *s, const char *text, int n)
{
    unsigned length = 0;
    if (s == NULL || !text_length(text, n, &length)) {
        return -1;
    }
    if (text == NULL) {
        tnc_string_free(s);
        return TNC_SUCCESS;
    }
    if (tnc_string_storage_contains(s, text)) {
        // Viewing its own storage would leave it without owner: keep it and hold the text instead.
        memmove(s->data, text, length);
        s->length = length;
        s->data[length] = '\0';
        return TNC_SUCCESS;
    }
    if (string_owns_storage(s)) {
        tnc_free(s->data);
    }
    s->data = const_cast<char *>(text); // never written: capacity 0 marks it as not ours
    s->length = length;
    s->capacity = 0;
    return TNC_SUCCESS;
}

// text => owned copy
tnc_string tnc_string_create_and_set(const char *text)
{
    return tnc_string_create_and_set_n(text, -1);
}

// text, n => owned copy of the first n characters
tnc_string tnc_string_create_and_set_n(const char *text, int n)
{
    unsigned length = 0;
    if (!text_length(text, n, &length)) {
        return string_from_raw(NULL, 0);
    }
    return string_from_raw(text, length);
}

// text1, text2 => owned text1 followed by text2
tnc_string tnc_string_create_and_concat(const char *text1, const char *text2)
{
    tnc_string s = {NULL, 0, 0};
    unsigned length1 = 0;
    unsigned length2 = 0;
    if (!text_length(text1, -1, &length1) || !text_length(text2, -1, &length2) || length2 > k_max_length - length1) {
        return s;
    }
    char *retired = NULL;
    if (length1 + length2 == 0 || string_prepare(&s, length1 + length2, &retired) != TNC_SUCCESS) {
        return s;
    }
    string_append_raw(&s, text1, length1);
    string_append_raw(&s, text2, length2);
    return s;
}

// n, character => owned string of n copies of the character
tnc_string tnc_string_create_value(unsigned n, char character)
{
    tnc_string s = {NULL, 0, 0};
    if (n == 0 || tnc_string_init(&s, n) != TNC_SUCCESS) {
        return s;
    }
    memset(s.data, character, n);
    s.data[n] = '\0';
    s.length = n;
    return s;
}

// s, capacity => capacity at least the given one
int tnc_string_reserve(tnc_string *s, unsigned capacity)
{
    if (s == NULL || capacity > k_max_length) {
        return -1;
    }
    char *retired = NULL;
    if (string_prepare(s, capacity, &retired) != TNC_SUCCESS) {
        return -1;
    }
    tnc_free(retired);
    return TNC_SUCCESS;
}

// s => length 0; a view is dropped without touching its memory
void tnc_string_clear(tnc_string *s)
{
    if (s == NULL) {
        return;
    }
    if (string_is_view(s)) {
        tnc_string_empty(s);
        return;
    }
    s->length = 0;
    if (s->data != NULL) {
        s->data[0] = '\0';
    }
}

// s => owned storage freed, fields zeroed
void tnc_string_free(tnc_string *s)
{
    if (s == NULL) {
        return;
    }
    if (string_owns_storage(s)) {
        tnc_free(s->data);
    }
    tnc_string_empty(s);
}

int tnc_string_set_char_array(tnc_string *s, const char *text)
{
    return tnc_string_set_char_array_n(s, text, -1);
}

// s, text, n => s holds the first n characters of text
int tnc_string_set_char_array_n(tnc_string *s, const char *text, int n)
{
    unsigned length = 0;
    if (s == NULL || !text_length(text, n, &length)) {
        return -1;
    }
    return string_set_raw(s, text, length);
}

int tnc_string_set_char(tnc_string *s, char character)
{
    if (s == NULL) {
        return -1;
    }
    return string_set_raw(s, &character, 1);
}

// s, other => other's characters appended (other may be s itself)
int tnc_string_append(tnc_string *s, const tnc_string *other)
{
    if (s == NULL || other == NULL) {
        return -1;
    }
    return string_append_raw(s, other->data, other->length);
}

int tnc_string_append_char_array(tnc_string *s, const char *text)
{
    return tnc_string_append_char_array_n(s, text, -1);
}

int tnc_string_append_char_array_n(tnc_string *s, const char *text, int n)
{
    unsigned length = 0;
    if (s == NULL || !text_length(text, n, &length)) {
        return -1;
    }
    return string_append_raw(s, text, length);
}

int tnc_string_append_char(tnc_string *s, char character)
{
    if (s == NULL) {
        return -1;
    }
    return string_append_raw(s, &character, 1);
}

namespace {

// source, offset, n, part, length => the part of source that the substring calls take
void string_part(const tnc_string *source, unsigned offset, int n, const char **part, unsigned *length)
{
    *part = NULL;
    *length = 0;
    if (source->data == NULL || offset >= source->length) {
        return;
    }
    unsigned available = source->length - offset;
    if (n >= 0 && static_cast<unsigned>(n) < available) {
        available = static_cast<unsigned>(n);
    }
    *part = source->data + offset;
    const void *terminator = memchr(*part, '\0', available);
    *length = terminator != NULL ? static_cast<unsigned>(static_cast<const char *>(terminator) - *part) : available;
}

} // namespace

// s, source, offset, n => that part of source appended
int tnc_string_append_substring(tnc_string *s, const tnc_string *source, unsigned offset, int n)
{
    if (s == NULL || source == NULL) {
        return -1;
    }
    const char *part = NULL;
    unsigned length = 0;
    string_part(source, offset, n, &part, &length);
    return string_append_raw(s, part, length);
}

// s, source, offset, n => s replaced by that part of source
int tnc_string_substring(tnc_string *s, const tnc_string *source, unsigned offset, int n)
{
    if (s == NULL || source == NULL) {
        return -1;
    }
    const char *part = NULL;
    unsigned length = 0;
    string_part(source, offset, n, &part, &length);
    if (length == 0) {
        tnc_string_clear(s);
        return TNC_SUCCESS;
    }
    return string_set_raw(s, part, length);
}

// s, source => s replaced by a copy of source
int tnc_string_copy(tnc_string *s, const tnc_string *source)
{
    if (s == NULL || source == NULL) {
        return -1;
    }
    if (s == source) {
        return TNC_SUCCESS;
    }
    if (source->length == 0) {
        tnc_string_clear(s);
        return TNC_SUCCESS;
    }
    return string_set_raw(s, source->data, source->length);
}

// s, format, arguments => formatted text appended; characters appended or -1. The arguments must
// not point into s's own storage unless that storage has to grow.
int tnc_string_append_format_varg(tnc_string *s, const char *format, va_list arguments)
{
    if (s == NULL || format == NULL) {
        return -1;
    }
    va_list counting;
    va_copy(counting, arguments);
    const int needed = vsnprintf(NULL, 0, format, counting);
    va_end(counting);
    if (needed < 0 || static_cast<unsigned>(needed) > k_max_length - s->length) {
        return -1;
    }
    if (needed == 0) {
        return 0;
    }
    char *retired = NULL;
    if (string_prepare(s, s->length + static_cast<unsigned>(needed), &retired) != TNC_SUCCESS) {
        return -1;
    }
    const int written = vsnprintf(s->data + s->length, static_cast<size_t>(needed) + 1, format, arguments);
    tnc_free(retired);
    if (written != needed) {
        s->data[s->length] = '\0';
        return -1;
    }
    s->length += static_cast<unsigned>(needed);
    return needed;
}

int tnc_string_append_format(tnc_string *s, const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int result = tnc_string_append_format_varg(s, format, arguments);
    va_end(arguments);
    return result;
}

int tnc_string_set_format(tnc_string *s, const char *format, ...)
{
    tnc_string_clear(s);
    va_list arguments;
    va_start(arguments, format);
    const int result = tnc_string_append_format_varg(s, format, arguments);
    va_end(arguments);
    return result;
}

// s => terminated text; NULL when an unterminated view cannot be copied
const char *tnc_string_c_str(tnc_string *s)
{
    if (s == NULL || s->data == NULL) {
        return "";
    }
    if (string_owns_storage(s) || s->data[s->length] == '\0') {
        return s->data;
    }
    const void *terminator = memchr(s->data, '\0', s->length);
    const unsigned length =
        terminator != NULL ? static_cast<unsigned>(static_cast<const char *>(terminator) - s->data) : s->length;
    if (length == 0) {
        tnc_string_empty(s);
        return "";
    }
    tnc_string copy = string_from_raw(s->data, length);
    if (copy.data == NULL) {
        return NULL;
    }
    *s = copy;
    return s->data;
}

// a, b => TNC_TRUE when of equal length and content
int tnc_string_is_equal(const tnc_string *a, const tnc_string *b)
{
    if (a == NULL || b == NULL) {
        return a == b ? TNC_TRUE : TNC_FALSE;
    }
    if (a->length != b->length) {
        return TNC_FALSE;
    }
    if (a->data == b->data || a->length == 0) {
        return TNC_TRUE;
    }
    if (a->data == NULL || b->data == NULL) {
        return TNC_FALSE;
    }
    return memcmp(a->data, b->data, a->length) == 0 ? TNC_TRUE : TNC_FALSE;
}

// s, memory => TNC_TRUE when memory lies in s's owned storage, terminator place included
int tnc_string_storage_contains(const tnc_string *s, const void *memory)
{
    if (s == NULL || !string_owns_storage(s)) {
        return TNC_FALSE;
    }
    return points_into(memory, s->data, static_cast<size_t>(s->capacity) + 1) ? TNC_TRUE : TNC_FALSE;
}

// target, source, n => at most n characters copied, zero-filled and terminated at position n
void tnc_safe_strncpy(char *target, const char *source, size_t n)
{
    if (target == NULL) {
        return;
    }
    if (source == NULL || n == 0) {
        target[0] = '\0';
        return;
    }
    const size_t length = strnlen(source, n);
    memmove(target, source, length);
    memset(target + length, 0, n - length + 1);
}

// source, width, indent => length of the literal
size_t tnc_string_to_literal_length(const char *source, unsigned width, unsigned indent)
{
    text_sink counter = {NULL, 0, 0};
    write_literal(source != NULL ? source : "", width, indent, &counter);
    return counter.used;
}

// s, source, width, indent => s replaced by the literal; TNC_TRUE, or TNC_FALSE out of memory
int tnc_string_to_literal(tnc_string *s, const char *source, unsigned width, unsigned indent)
{
    if (s == NULL) {
        return TNC_FALSE;
    }
    const char *text = source != NULL ? source : "";
    const int result =
        string_replace_generated(s, [&](text_sink *sink) { write_literal(text, width, indent, sink); });
    return result == TNC_SUCCESS ? TNC_TRUE : TNC_FALSE;
}

// ---------------------------------------------------------------------------------------------
// Byte arrays

void tnc_bytes_array_empty(tnc_bytes_array *a)
{
    if (a != NULL) {
        a->data = NULL;
        a->size = 0;
        a->capacity = 0;
    }
}

void tnc_bytes_array_clear(tnc_bytes_array *a)
{
    if (a != NULL) {
        a->size = 0;
    }
}

// a, capacity => owned empty array; 0, or -1 (a then empty)
int tnc_bytes_array_init(tnc_bytes_array *a, unsigned capacity)
{
    if (a == NULL) {
        return -1;
    }
    tnc_bytes_array_empty(a);
    if (capacity == 0) {
        return TNC_SUCCESS;
    }
    a->data = static_cast<unsigned char *>(tnc_malloc(capacity));
    if (a->data == NULL) {
        return -1;
    }
    a->capacity = capacity;
    return TNC_SUCCESS;
}

tnc_bytes_array tnc_bytes_array_create(unsigned capacity, int *status)
{
    tnc_bytes_array a;
    const int result = tnc_bytes_array_init(&a, capacity);
    if (status != NULL) {
        *status = result;
    }
    return a;
}

tnc_bytes_array tnc_bytes_array_create_and_set(const void *bytes, unsigned n)
{
    tnc_bytes_array a = {NULL, 0, 0};
    if (bytes != NULL && n > 0) {
        tnc_bytes_array_append_mem(&a, bytes, n);
    }
    return a;
}

// a, capacity => capacity at least the given one; 0, or -1 (a view is then dropped)
int tnc_bytes_array_reserve(tnc_bytes_array *a, unsigned capacity)
{
    if (a == NULL) {
        return -1;
    }
    if (bytes_is_view(a)) {
        const unsigned owned = capacity > a->size ? capacity : a->size;
        if (owned == 0) {
            tnc_bytes_array_empty(a);
            return TNC_SUCCESS;
        }
        unsigned char *block = static_cast<unsigned char *>(tnc_malloc(owned));
        if (block == NULL) {
            tnc_bytes_array_empty(a);
            return -1;
        }
        memcpy(block, a->data, a->size);
        a->data = block;
        a->capacity = owned;
        return TNC_SUCCESS;
    }
    if (capacity <= a->capacity) {
        return TNC_SUCCESS;
    }
    unsigned char *block = static_cast<unsigned char *>(tnc_malloc(capacity));
    if (block == NULL) {
        return -1;
    }
    if (a->data != NULL) {
        memcpy(block, a->data, a->size);
    }
    tnc_free(a->data);
    a->data = block;
    a->capacity = capacity;
    return TNC_SUCCESS;
}

// a, bytes, n => n bytes appended (bytes may lie in a's own or viewed memory)
int tnc_bytes_array_append_mem(tnc_bytes_array *a, const void *bytes, unsigned n)
{
    if (a == NULL) {
        return -1;
    }
    if (n == 0) {
        return TNC_SUCCESS;
    }
    if (bytes == NULL || n > UINT_MAX - a->size) {
        return -1;
    }
    const unsigned needed = a->size + n;
    if (needed > a->capacity) {
        unsigned char *block = static_cast<unsigned char *>(tnc_malloc(needed));
        if (block == NULL) {
            if (bytes_is_view(a)) {
                tnc_bytes_array_empty(a);
            }
            return -1;
        }
        if (a->data != NULL) {
            memcpy(block, a->data, a->size);
        }
        memcpy(block + a->size, bytes, n);
        if (bytes_owns_storage(a)) {
            tnc_free(a->data);
        }
        a->data = block;
        a->capacity = needed;
    } else {
        memmove(a->data + a->size, bytes, n);
    }
    a->size = needed;
    return TNC_SUCCESS;
}

// a, memory, n => a owns memory (n bytes)
void tnc_bytes_array_move_mem(tnc_bytes_array *a, void *memory, unsigned n)
{
    if (a == NULL) {
        return;
    }
    if (bytes_owns_storage(a) && memory != a->data) {
        tnc_free(a->data);
    }
    if (memory == NULL || n == 0) {
        // A zero capacity with data would read as a view: nothing to keep.
        tnc_free(memory);
        tnc_bytes_array_empty(a);
        return;
    }
    a->data = static_cast<unsigned char *>(memory);
    a->size = n;
    a->capacity = n;
}

// a, memory, n => a a view of n bytes
void tnc_bytes_array_set_view(tnc_bytes_array *a, const void *memory, unsigned n)
{
    if (a == NULL) {
        return;
    }
    if (tnc_bytes_array_storage_contains(a, memory)) {
        // Viewing its own storage would leave it without owner: keep it and hold the bytes instead.
        const unsigned offset = static_cast<unsigned>(static_cast<const unsigned char *>(memory) - a->data);
        const unsigned kept = n < a->capacity - offset ? n : a->capacity - offset;
        memmove(a->data, memory, kept);
        a->size = kept;
        return;
    }
    if (bytes_owns_storage(a)) {
        tnc_free(a->data);
    }
    if (memory == NULL) {
        tnc_bytes_array_empty(a);
        return;
    }
    a->data = static_cast<unsigned char *>(const_cast<void *>(memory)); // never written: capacity 0
    a->size = n;
    a->capacity = 0;
}

void tnc_bytes_array_set_view_mem(tnc_bytes_array *a, const void *memory, unsigned n)
{
    tnc_bytes_array_set_view(a, memory, n);
}

void tnc_bytes_array_set_view_bytes(tnc_bytes_array *a, const unsigned char *memory, unsigned n)
{
    tnc_bytes_array_set_view(a, memory, n);
}

// a, source, offset, n => a a view of part of source
void tnc_bytes_array_subview(tnc_bytes_array *a, const tnc_bytes_array *source, unsigned offset, int n)
{
    if (a == NULL || source == NULL) {
        return;
    }
    if (offset >= source->size || source->data == NULL) {
        a->size = 0;
        return;
    }
    unsigned available = source->size - offset;
    if (n >= 0 && static_cast<unsigned>(n) < available) {
        available = static_cast<unsigned>(n);
    }
    tnc_bytes_array_set_view(a, source->data + offset, available);
}

int tnc_bytes_array_is_equal(const tnc_bytes_array *a, const tnc_bytes_array *b)
{
    if (a == NULL || b == NULL) {
        return a == b ? TNC_TRUE : TNC_FALSE;
    }
    if (a->size != b->size) {
        return TNC_FALSE;
    }
    if (a->data == b->data || a->size == 0) {
        return TNC_TRUE;
    }
    if (a->data == NULL || b->data == NULL) {
        return TNC_FALSE;
    }
    return memcmp(a->data, b->data, a->size) == 0 ? TNC_TRUE : TNC_FALSE;
}

// a, memory => TNC_TRUE when memory lies in a's owned storage or just behind its last byte
int tnc_bytes_array_storage_contains(const tnc_bytes_array *a, const void *memory)
{
    if (a == NULL || !bytes_owns_storage(a)) {
        return TNC_FALSE;
    }
    // The place behind the last byte counts too, so that a view starting there never outlives
    // the storage it points behind.
    return points_into(memory, a->data, static_cast<size_t>(a->capacity) + 1) ? TNC_TRUE : TNC_FALSE;
}

void tnc_bytes_array_free(tnc_bytes_array *a)
{
    if (a == NULL) {
        return;
    }
    if (bytes_owns_storage(a)) {
        tnc_free(a->data);
    }
    tnc_bytes_array_empty(a);
}

// s, bytes, width => s replaced by the hexadecimal dump; 0 or -1
int tnc_bytes_array_to_string(tnc_string *s, const tnc_bytes_array *bytes, unsigned width)
{
    if (s == NULL) {
        return -1;
    }
    if (bytes == NULL || bytes->size == 0 || bytes->data == NULL) {
        tnc_string_clear(s);
        return TNC_SUCCESS;
    }
    return string_replace_generated(s, [&](text_sink *sink) { write_hex_dump(bytes, width, sink); });
}
