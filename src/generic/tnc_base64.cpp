// Base64 codec (standard alphabet with '=' padding); decoding accepts unpadded input.
#include "generic/tnc_base64.h"

#include <limits.h>
#include <stdint.h>
#include <string.h>

#include "generic/tnc_types.h"

extern "C" const char TNC_BASE64_ENCODING_CHARS[65] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

#define X TNC_BASE64_INVALID_MARK
#define P TNC_BASE64_PADDING_MARK
extern "C" const signed char TNC_BASE64_ENCODED_CHAR_TO_INDEX[128] = {
    X, X, X, X, X, X, X, X, X, X, X, X, X, X, X, X,
    X, X, X, X, X, X, X, X, X, X, X, X, X, X, X, X,
    X, X, X, X, X, X, X, X, X, X, X, 62, X, X, X, 63,
    52, 53, 54, 55, 56, 57, 58, 59, 60, 61, X, X, X, P, X, X,
    X, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14,
    15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, X, X, X, X, X,
    X, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40,
    41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, X, X, X, X, X,
};
#undef X
#undef P

namespace {

constexpr char k_padding = '=';

// n => encoded characters of n bytes, without terminator (64 bits: never wraps)
uint64_t encoded_size(uint64_t n)
{
    return 4 * ((n + 2) / 3);
}

// n => most bytes that n characters can decode to
uint64_t decoded_size_max(uint64_t n)
{
    return 3 * (n / 4) + (n % 4 != 0 ? n % 4 - 1 : 0);
}

// character => its 6-bit value, TNC_BASE64_PADDING_MARK, or TNC_BASE64_INVALID_MARK
int decode_char(char character)
{
    const unsigned char c = static_cast<unsigned char>(character);
    return c < 128 ? TNC_BASE64_ENCODED_CHAR_TO_INDEX[c] : TNC_BASE64_INVALID_MARK;
}

// bytes, s, offset => encoding of bytes written into s from character offset on (room reserved
// here); the result code
int encode_into(const tnc_bytes_array *bytes, tnc_string *s, unsigned offset)
{
    const uint64_t needed = offset + encoded_size(bytes->size);
    if (needed > UINT_MAX - 1u) {
        return TNC_BASE64_OUT_OF_MEMORY;
    }
    if (tnc_string_reserve(s, static_cast<unsigned>(needed)) != TNC_SUCCESS) {
        return TNC_BASE64_OUT_OF_MEMORY;
    }
    unsigned room = s->capacity - offset + 1;
    const int result = tnc_base64_encode_raw(bytes->data, bytes->size, s->data + offset, &room);
    if (result == TNC_BASE64_OK) {
        s->length = offset + room;
    } else {
        s->data[s->length] = '\0';
    }
    return result;
}

// bytes, s, offset => the encoding placed from offset on; bytes that lie in s's own storage
// are encoded into a separate string first, since reserving or writing would destroy them
int encode_at(const tnc_bytes_array *bytes, tnc_string *s, unsigned offset)
{
    if (tnc_string_storage_contains(s, bytes->data) != TNC_TRUE) {
        return encode_into(bytes, s, offset);
    }
    tnc_string encoded = {NULL, 0, 0};
    int result = encode_into(bytes, &encoded, 0);
    if (result == TNC_BASE64_OK) {
        s->length = offset;
        s->data[offset] = '\0';
        if (tnc_string_append(s, &encoded) != TNC_SUCCESS) {
            result = TNC_BASE64_OUT_OF_MEMORY;
        }
    }
    tnc_string_free(&encoded);
    return result;
}

// s, bytes, offset => decoding of s written into bytes from byte offset on (room reserved here)
int decode_into(const tnc_string *s, tnc_bytes_array *bytes, unsigned offset)
{
    const uint64_t predicted = decoded_size_max(s->length);
    if (offset + predicted > UINT_MAX) {
        return TNC_BASE64_OUT_OF_MEMORY;
    }
    if (tnc_bytes_array_reserve(bytes, static_cast<unsigned>(offset + predicted)) != TNC_SUCCESS) {
        return TNC_BASE64_OUT_OF_MEMORY;
    }
    unsigned room = bytes->capacity - offset;
    const int result = tnc_base64_decode_raw(s->data, s->length, bytes->data + offset, &room);
    // After an error the bytes decoded before it are kept.
    bytes->size = offset + room;
    return result;
}

// s, bytes, offset => the decoding placed from offset on; text that lies in the array's own
// storage is copied first, since reserving room may free that storage before it has been read
int decode_at(const tnc_string *s, tnc_bytes_array *bytes, unsigned offset)
{
    if (tnc_bytes_array_storage_contains(bytes, s->data) != TNC_TRUE) {
        return decode_into(s, bytes, offset);
    }
    tnc_string text = {NULL, 0, 0};
    if (tnc_string_copy(&text, s) != TNC_SUCCESS) {
        return TNC_BASE64_OUT_OF_MEMORY;
    }
    const int result = decode_into(&text, bytes, offset);
    tnc_string_free(&text);
    return result;
}

} // namespace

unsigned tnc_base64_predict_encoded_size(unsigned n)
{
    return static_cast<unsigned>(encoded_size(n));
}

unsigned tnc_base64_predict_decoded_size_max(unsigned n)
{
    return static_cast<unsigned>(decoded_size_max(n));
}

// bytes, n, out, out_size => out holds the terminated encoding; *out_size its length
int tnc_base64_encode_raw(const unsigned char *bytes, unsigned n, char *out, unsigned *out_size)
{
    if (out_size == NULL) {
        return TNC_BASE64_INSUFFICIENT_MEMORY;
    }
    const uint64_t room = *out_size;
    *out_size = 0;
    if (out == NULL || room < encoded_size(n) + 1 || (bytes == NULL && n > 0)) {
        return TNC_BASE64_INSUFFICIENT_MEMORY;
    }
    unsigned written = 0;
    unsigned i = 0;
    for (; n - i >= 3; i += 3) {
        const unsigned group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out[written++] = TNC_BASE64_ENCODING_CHARS[(group >> 18) & 0x3F];
        out[written++] = TNC_BASE64_ENCODING_CHARS[(group >> 12) & 0x3F];
        out[written++] = TNC_BASE64_ENCODING_CHARS[(group >> 6) & 0x3F];
        out[written++] = TNC_BASE64_ENCODING_CHARS[group & 0x3F];
    }
    const unsigned left = n - i;
    if (left > 0) {
        const unsigned group = (bytes[i] << 16) | (left == 2 ? bytes[i + 1] << 8 : 0u);
        out[written++] = TNC_BASE64_ENCODING_CHARS[(group >> 18) & 0x3F];
        out[written++] = TNC_BASE64_ENCODING_CHARS[(group >> 12) & 0x3F];
        out[written++] = left == 2 ? TNC_BASE64_ENCODING_CHARS[(group >> 6) & 0x3F] : k_padding;
        out[written++] = k_padding;
    }
    out[written] = '\0';
    *out_size = written;
    return TNC_BASE64_OK;
}

// bytes, s => s replaced by the encoding
int tnc_base64_encode(const tnc_bytes_array *bytes, tnc_string *s)
{
    if (bytes == NULL || s == NULL) {
        return TNC_BASE64_INSUFFICIENT_MEMORY;
    }
    if (bytes->size == 0) {
        tnc_string_clear(s);
        return TNC_BASE64_OK;
    }
    return encode_at(bytes, s, 0);
}

// bytes, s => the encoding appended to s
int tnc_base64_encode_append(const tnc_bytes_array *bytes, tnc_string *s)
{
    if (bytes == NULL || s == NULL) {
        return TNC_BASE64_INSUFFICIENT_MEMORY;
    }
    if (bytes->size == 0) {
        return TNC_BASE64_OK;
    }
    return encode_at(bytes, s, s->length);
}

// unit, out, count => the 1 to 3 bytes of one group of four characters; the result code
int tnc_base64_decode_unit(const char *unit, unsigned char *out, unsigned *count)
{
    if (count != NULL) {
        *count = 0;
    }
    if (unit == NULL || out == NULL) {
        return TNC_BASE64_INVALID_CHARACTER;
    }
    int v[4];
    for (int i = 0; i < 4; ++i) {
        v[i] = decode_char(unit[i]);
        if (v[i] == TNC_BASE64_INVALID_MARK) {
            return TNC_BASE64_INVALID_CHARACTER;
        }
    }
    if (v[0] == TNC_BASE64_PADDING_MARK || v[1] == TNC_BASE64_PADDING_MARK) {
        return TNC_BASE64_UNEXPECTED_ENDING;
    }
    unsigned n = 3;
    if (v[2] == TNC_BASE64_PADDING_MARK) {
        if ((v[1] & 0x0F) != 0) {
            return TNC_BASE64_INVALID_LAST_CHARACTER;
        }
        if (v[3] != TNC_BASE64_PADDING_MARK) {
            return TNC_BASE64_EXPECTED_ENDING;
        }
        n = 1;
    } else if (v[3] == TNC_BASE64_PADDING_MARK) {
        if ((v[2] & 0x03) != 0) {
            return TNC_BASE64_INVALID_LAST_CHARACTER;
        }
        n = 2;
    }
    out[0] = static_cast<unsigned char>((v[0] << 2) | (v[1] >> 4));
    if (n >= 2) {
        out[1] = static_cast<unsigned char>(((v[1] & 0x0F) << 4) | (v[2] >> 2));
    }
    if (n == 3) {
        out[2] = static_cast<unsigned char>(((v[2] & 0x03) << 6) | v[3]);
    }
    if (count != NULL) {
        *count = n;
    }
    return TNC_BASE64_OK;
}

// text, n, out, out_size => decoded bytes in out, their number in *out_size; the result code
int tnc_base64_decode_raw(const char *text, unsigned n, unsigned char *out, unsigned *out_size)
{
    if (out_size == NULL) {
        return TNC_BASE64_INSUFFICIENT_MEMORY;
    }
    const unsigned room = *out_size;
    *out_size = 0;
    if (n == 0) {
        return TNC_BASE64_OK;
    }
    const uint64_t predicted = decoded_size_max(n);
    if (room < predicted || (out == NULL && predicted > 0)) {
        return TNC_BASE64_INSUFFICIENT_MEMORY;
    }
    if (text == NULL) {
        return TNC_BASE64_INVALID_CHARACTER;
    }
    const unsigned groups = n / 4;
    const unsigned tail = n % 4;
    unsigned written = 0;
    unsigned char bytes[3];
    unsigned count = 0;
    for (unsigned g = 0; g < groups; ++g) {
        const int result = tnc_base64_decode_unit(text + 4 * g, bytes, &count);
        if (result != TNC_BASE64_OK) {
            *out_size = written;
            return result;
        }
        // Padding ends the text: nothing may follow a short group.
        if (count < 3 && (g + 1 < groups || tail != 0)) {
            *out_size = written;
            return TNC_BASE64_UNEXPECTED_ENDING;
        }
        memcpy(out + written, bytes, count);
        written += count;
    }
    if (tail != 0) {
        char unit[4] = {k_padding, k_padding, k_padding, k_padding};
        memcpy(unit, text + 4 * groups, tail);
        const int result = tnc_base64_decode_unit(unit, bytes, &count);
        if (result != TNC_BASE64_OK) {
            *out_size = written;
            return result;
        }
        memcpy(out + written, bytes, count);
        written += count;
    }
    *out_size = written;
    return TNC_BASE64_OK;
}

// s, bytes => bytes' content replaced by the decoding of s
int tnc_base64_decode(const tnc_string *s, tnc_bytes_array *bytes)
{
    if (s == NULL || bytes == NULL) {
        return TNC_BASE64_INSUFFICIENT_MEMORY;
    }
    if (s->length == 0 || s->data == NULL) {
        bytes->size = 0;
        return TNC_BASE64_OK;
    }
    return decode_at(s, bytes, 0);
}

// s, bytes => the decoding of s appended behind bytes' content
int tnc_base64_decode_append(const tnc_string *s, tnc_bytes_array *bytes)
{
    if (s == NULL || bytes == NULL) {
        return TNC_BASE64_INSUFFICIENT_MEMORY;
    }
    if (s->length == 0 || s->data == NULL) {
        return TNC_BASE64_OK;
    }
    return decode_at(s, bytes, bytes->size);
}

// code => its text
const char *tnc_base64_error_to_string(int code)
{
    switch (code) {
    case TNC_BASE64_OK:
        return "OK";
    case TNC_BASE64_INSUFFICIENT_MEMORY:
        return "Insufficient memory reserved to hold output";
    case TNC_BASE64_INVALID_CHARACTER:
        return "Invalid encoded character";
    case TNC_BASE64_UNEXPECTED_ENDING:
        return "Unexpected encoded ending character ('=')";
    case TNC_BASE64_EXPECTED_ENDING:
        return "Expected encoded ending character ('=')";
    case TNC_BASE64_INVALID_LAST_CHARACTER:
        return "Invalid last encoding character (unused bits left over)";
    case TNC_BASE64_OUT_OF_MEMORY:
        return "Out of memory";
    default:
        return "Unknown error";
    }
}
