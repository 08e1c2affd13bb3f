/* Base64 (standard alphabet, '=' padding) on raw buffers and on tnc_string / tnc_bytes_array.
 * Decoding also accepts unpadded input. Every coding call returns one of the result codes. */
#pragma once

#include "generic/tnc_string.h"

#ifdef __cplusplus
extern "C" {
#endif

#define TNC_BASE64_OK 0
#define TNC_BASE64_INSUFFICIENT_MEMORY (-1)
#define TNC_BASE64_INVALID_CHARACTER (-2)
#define TNC_BASE64_UNEXPECTED_ENDING (-3)
#define TNC_BASE64_EXPECTED_ENDING (-4)
#define TNC_BASE64_INVALID_LAST_CHARACTER (-5)
#define TNC_BASE64_OUT_OF_MEMORY (-6)

extern const char TNC_BASE64_ENCODING_CHARS[65];
/* Decoding table for the characters 0..127: the 6-bit value, TNC_BASE64_PADDING_MARK for '=',
 * TNC_BASE64_INVALID_MARK for anything else. Characters from 128 up are invalid. */
extern const signed char TNC_BASE64_ENCODED_CHAR_TO_INDEX[128];
#define TNC_BASE64_PADDING_MARK (-2)
#define TNC_BASE64_INVALID_MARK (-1)

/* n => 4 ceil(n / 3) */
unsigned tnc_base64_predict_encoded_size(unsigned n);
/* n => 3 floor(n / 4) + (n mod 4) - 1 when n mod 4 is not 0 */
unsigned tnc_base64_predict_decoded_size_max(unsigned n);

/* bytes, n, out, out_size (room in, characters written out) => encoded and terminated */
int tnc_base64_encode_raw(const unsigned char *bytes, unsigned n, char *out, unsigned *out_size);
/* bytes, s => s replaced by the encoding */
int tnc_base64_encode(const tnc_bytes_array *bytes, tnc_string *s);
/* bytes, s => encoding appended to s */
int tnc_base64_encode_append(const tnc_bytes_array *bytes, tnc_string *s);

/* four characters, out (3 bytes), count => 1 to 3 bytes decoded */
int tnc_base64_decode_unit(const char *unit, unsigned char *out, unsigned *count);
/* text, n, out, out_size (room in, bytes written out) => decoded */
int tnc_base64_decode_raw(const char *text, unsigned n, unsigned char *out, unsigned *out_size);
/* s, bytes => bytes' content replaced by the decoded bytes */
int tnc_base64_decode(const tnc_string *s, tnc_bytes_array *bytes);
/* s, bytes => decoded bytes appended behind bytes' content */
int tnc_base64_decode_append(const tnc_string *s, tnc_bytes_array *bytes);

/* code => its text ("Unknown error" for any other value) */
const char *tnc_base64_error_to_string(int code);

#ifdef __cplusplus
}
#endif
