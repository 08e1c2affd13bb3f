// Base64 codec: known encodings, the decoding checks in their order, size predictions, bounded
// raw forms, the string / byte-array forms and random round trips.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "generic/tnc_base64.h"
#include "generic/tnc_memory.h"
#include "generic/tnc_string.h"

namespace {

// Exercises the codec at two levels: raw calls that work on a caller's buffer and a size, and
// calls on tnc_string and tnc_bytes_array that manage their own storage. The encode and decode
// helpers wrap the second kind in std::string, so most cases are plain pairs of literals. Inputs
// are passed as views and are not freed, while results are copied out before their owner is
// released. One test makes allocations fail through a process-wide switch, which the fixture turns
// off again after each test.
std::string text_of(const tnc_string &s)
{
    return s.data == nullptr ? std::string() : std::string(s.data, s.length);
}

// Uses the stored size rather than a terminator, so zero bytes in decoded data survive the copy.
// An array without storage counts as empty.
std::string bytes_of(const tnc_bytes_array &a)
{
    return a.data == nullptr ? std::string() : std::string(reinterpret_cast<const char *>(a.data), a.size);
}

// text => encoding through the string / byte-array form
std::string encode(const std::string &bytes)
{
    tnc_bytes_array a = {nullptr, 0, 0};
    // The array only refers to the storage of bytes, which outlives the call, so a is not freed
    // here.
    tnc_bytes_array_set_view(&a, bytes.data(), static_cast<unsigned>(bytes.size()));
    tnc_string s = {nullptr, 0, 0};
    EXPECT_EQ(tnc_base64_encode(&a, &s), TNC_BASE64_OK);
    // The copy has to come before tnc_string_free, which gives up the characters that s.data
    // points to.
    std::string result = text_of(s);
    tnc_string_free(&s);
    return result;
}

// text, result => decoded bytes and the result code
std::string decode(const std::string &text, int *result)
{
    tnc_string s = {nullptr, 0, 0};
    // The length is passed explicitly, so the codec sees the whole text and need not look for a
    // terminator.
    tnc_string_view_char_array_n(&s, text.c_str(), static_cast<int>(text.size()));
    tnc_bytes_array a = {nullptr, 0, 0};
    *result = tnc_base64_decode(&s, &a);
    // The bytes are copied out after a failed decode too; callers compare them only where success
    // is expected.
    std::string bytes = bytes_of(a);
    tnc_bytes_array_free(&a);
    return bytes;
}

class Base64 : public ::testing::Test {
protected:
    // TearDown runs even when an ASSERT ends a test early, so a failure setting cannot leak into
    // the next test.
    void TearDown() override { tnc_memory_fail_after(-1); }
};

TEST_F(Base64, DecodingTableMatchesTheAlphabet)
{
    // Expected indexes are offsets into this string, so it must hold exactly one character for
    // each 6-bit value, 0 to 63.
    ASSERT_EQ(strlen(TNC_BASE64_ENCODING_CHARS), 64u);
    for (int c = 0; c < 128; ++c) {
        // Zero is kept away from strchr, which would find the string's own terminator and give
        // index 64 instead of the invalid mark.
        const char *at = c != 0 ? strchr(TNC_BASE64_ENCODING_CHARS, c) : nullptr;
        const int expected = at != nullptr ? static_cast<int>(at - TNC_BASE64_ENCODING_CHARS)
                             : c == '='    ? TNC_BASE64_PADDING_MARK
                                           : TNC_BASE64_INVALID_MARK;
        EXPECT_EQ(TNC_BASE64_ENCODED_CHAR_TO_INDEX[c], expected) << c;
    }
}

TEST_F(Base64, KnownEncodings)
{
    // The lengths cover all three remainders of a division by 3. One byte left over gives two
    // padding characters: "f" is 0x66, its bits split into 011001 and 100000, that is 25 and 32,
    // hence "Zg==".
    const struct {
        const char *bytes;
        const char *text;
    } cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"abc", "YWJj"},
                 {"ab", "YWI="}};
    for (const auto &c : cases) {
        EXPECT_EQ(encode(c.bytes), c.text);
        int result = 1;
        EXPECT_EQ(decode(c.text, &result), c.bytes);
        EXPECT_EQ(result, TNC_BASE64_OK);
    }
    // The explicit length keeps the trailing zero byte. The 24 bits of FF FE 00 split into 63, 63,
    // 56 and 0, which encode as "//4A".
    EXPECT_EQ(encode(std::string("\xff\xfe\x00", 3)), "//4A");
}

TEST_F(Base64, DecodingChecks)
{
    // Missing padding is accepted, but one left-over character carries only 6 bits and cannot form
    // a byte. Unused bits are tested before the rest of the padding: in "YW=j" the W is 22
    // (010110) and leaves 0110 over, so the last character is reported, whereas the Q in "YQ=j" is
    // 16 (010000), leaves zeros, and the missing second '=' is reported. An '=' in the first two
    // places of a group, or in a group that is not the last, is an unexpected ending.
    const struct {
        std::string text;
        int result;
        const char *bytes; // nullptr: not checked
    } cases[] = {
        {"YWI=", TNC_BASE64_OK, "ab"},
        {"YWI", TNC_BASE64_OK, "ab"},
        {"YQ", TNC_BASE64_OK, "a"},
        {"YWJjYQ", TNC_BASE64_OK, "abca"},
        {"Y", TNC_BASE64_UNEXPECTED_ENDING, nullptr},
        {"YWJjY", TNC_BASE64_UNEXPECTED_ENDING, nullptr},
        {"YQ=j", TNC_BASE64_EXPECTED_ENDING, nullptr},
        {"YW=j", TNC_BASE64_INVALID_LAST_CHARACTER, nullptr},
        {"YWJ=", TNC_BASE64_INVALID_LAST_CHARACTER, nullptr},
        {"YW==", TNC_BASE64_INVALID_LAST_CHARACTER, nullptr},
        {"YW!j", TNC_BASE64_INVALID_CHARACTER, nullptr},
        {"YW=!", TNC_BASE64_INVALID_CHARACTER, nullptr}, // characters are checked before padding
        {"=WJj", TNC_BASE64_UNEXPECTED_ENDING, nullptr},
        {"Y=Jj", TNC_BASE64_UNEXPECTED_ENDING, nullptr},
        {"YWI=YWJj", TNC_BASE64_UNEXPECTED_ENDING, nullptr},
        {"YQ==YQ", TNC_BASE64_UNEXPECTED_ENDING, nullptr},
        // Characters outside 0..127 must never index the table (negative as plain chars).
        {"\xc3\xa9" "AA", TNC_BASE64_INVALID_CHARACTER, nullptr},
        {"YWJj\xff", TNC_BASE64_INVALID_CHARACTER, nullptr},
        {"YW\x80j", TNC_BASE64_INVALID_CHARACTER, nullptr},
        {"YW\x7fj", TNC_BASE64_INVALID_CHARACTER, nullptr},
        {"YW j", TNC_BASE64_INVALID_CHARACTER, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        int result = 1;
        const std::string bytes = decode(c.text, &result);
        EXPECT_EQ(result, c.result);
        // Rows for failing input leave bytes null, because the output after an error is not part
        // of what is checked.
        if (c.bytes != nullptr) {
            EXPECT_EQ(bytes, c.bytes);
        }
    }
}

TEST_F(Base64, DecodeUnit)
{
    // A unit is four characters without a length, so the caller must provide four readable ones.
    // The count starts at 9, a value no unit can produce, which shows that it is written.
    unsigned char out[3] = {0, 0, 0};
    unsigned count = 9;
    EXPECT_EQ(tnc_base64_decode_unit("YWJj", out, &count), TNC_BASE64_OK);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(out), 3), "abc");
    EXPECT_EQ(tnc_base64_decode_unit("YQ==", out, &count), TNC_BASE64_OK);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(tnc_base64_decode_unit("YWI=", out, &count), TNC_BASE64_OK);
    EXPECT_EQ(count, 2u);
    // Where plain char is signed these values are negative, so they must be rejected before they
    // serve as a table index.
    EXPECT_EQ(tnc_base64_decode_unit("\x80\x80\x80\x80", out, &count), TNC_BASE64_INVALID_CHARACTER);
    // A terminator inside the counted text is an invalid character like any other.
    unsigned char decoded[3];
    // Four characters predict at most 3 bytes, so this room passes the size check and the zero
    // character is what gets reported.
    unsigned size = sizeof(decoded);
    EXPECT_EQ(tnc_base64_decode_raw("YW\0j", 4, decoded, &size), TNC_BASE64_INVALID_CHARACTER);
}

TEST_F(Base64, SizePredictions)
{
    // The encoded size is 4 for each started group of 3 bytes, without the terminator: 7 bytes
    // give 3 groups, so 12. The decoded maximum is 3 for each full group of 4 characters, plus one
    // less than the remainder if there is one: 7 characters give 3 + 2 = 5. It ignores padding, so
    // it can exceed the real result.
    const struct {
        unsigned n, encoded, decoded_max;
    } cases[] = {{0, 0, 0}, {1, 4, 0}, {2, 4, 1}, {3, 4, 2}, {4, 8, 3}, {5, 8, 3}, {6, 8, 4}, {7, 12, 5}, {8, 12, 6}};
    for (const auto &c : cases) {
        EXPECT_EQ(tnc_base64_predict_encoded_size(c.n), c.encoded) << c.n;
        EXPECT_EQ(tnc_base64_predict_decoded_size_max(c.n), c.decoded_max) << c.n;
    }
}

TEST_F(Base64, RawFormsStayInsideTheirRoom)
{
    const unsigned char bytes[] = {'a', 'b', 'c', 'd'};
    char out[16];
    memset(out, '#', sizeof(out));
    unsigned size = 8; // "YWJjZA==" needs 9 with the terminator
    EXPECT_EQ(tnc_base64_encode_raw(bytes, 4, out, &size), TNC_BASE64_INSUFFICIENT_MEMORY);
    // The room is checked before anything is written, so a refused call leaves the buffer as it
    // was.
    EXPECT_EQ(out[0], '#');
    // The size is the room on entry and the length written on return, so it must be set again
    // before each call.
    size = 9;
    EXPECT_EQ(tnc_base64_encode_raw(bytes, 4, out, &size), TNC_BASE64_OK);
    EXPECT_EQ(size, 8u);
    EXPECT_STREQ(out, "YWJjZA==");
    // The eight characters and the terminator fill out[0] to out[8]; this is the first byte
    // outside the given room.
    EXPECT_EQ(out[9], '#');
    // Even an empty result needs one byte, for the terminator.
    size = 1;
    EXPECT_EQ(tnc_base64_encode_raw(bytes, 0, out, &size), TNC_BASE64_OK);
    EXPECT_EQ(size, 0u);
    EXPECT_STREQ(out, "");

    unsigned char decoded[8];
    memset(decoded, 0xEE, sizeof(decoded));
    size = 5; // "YWJjZA" predicts 3 + 1 = 4 bytes at most; "YWJjZA==" 6
    EXPECT_EQ(tnc_base64_decode_raw("YWJjZA==", 8, decoded, &size), TNC_BASE64_INSUFFICIENT_MEMORY);
    EXPECT_EQ(decoded[0], 0xEE);
    // The room must cover the prediction, 6 for eight characters, although the padding reduces the
    // result to 4 bytes.
    size = 6;
    EXPECT_EQ(tnc_base64_decode_raw("YWJjZA==", 8, decoded, &size), TNC_BASE64_OK);
    EXPECT_EQ(size, 4u);
    // The bytes between the real result and the predicted maximum stay untouched.
    EXPECT_EQ(decoded[4], 0xEE);
    // Without padding the prediction is 3 + 1 = 4 and thus exact, so a buffer of just the result's
    // size is enough.
    size = 4;
    EXPECT_EQ(tnc_base64_decode_raw("YWJjZA", 6, decoded, &size), TNC_BASE64_OK);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(decoded), 4), "abcd");
    // With no text there is nothing to store, so a null destination and zero room are valid.
    size = 0;
    EXPECT_EQ(tnc_base64_decode_raw("", 0, nullptr, &size), TNC_BASE64_OK);
}

TEST_F(Base64, DecodeReplacesWithinTheCapacity)
{
    tnc_bytes_array a = tnc_bytes_array_create_and_set("0123456789", 10);
    ASSERT_EQ(a.capacity, 10u);
    tnc_string s = tnc_string_create_view("YWJj");
    EXPECT_EQ(tnc_base64_decode(&s, &a), TNC_BASE64_OK);
    // The 3 decoded bytes fit into the existing 10, so the old content is replaced without a
    // change of capacity.
    EXPECT_EQ(a.capacity, 10u);
    EXPECT_EQ(bytes_of(a), "abc");

    EXPECT_EQ(tnc_base64_decode_append(&s, &a), TNC_BASE64_OK);
    EXPECT_EQ(bytes_of(a), "abcabc");
    tnc_string t = tnc_string_create_view("");
    EXPECT_EQ(tnc_base64_decode(&t, &a), TNC_BASE64_OK);
    // Decoding empty text still counts as a replacement and therefore empties the array.
    EXPECT_EQ(a.size, 0u);
    tnc_bytes_array_free(&a);
}

// Decoding text that lies in the array's own storage: growing the array must not free the text
// before it has been read (the sanitizer build reports a use after free otherwise).
TEST_F(Base64, DecodingTextHeldByTheArrayItself)
{
    // The text runs from offset to the end of the content. Rows that append keep the content and
    // add the decoded bytes, the others replace it.
    const struct {
        const char *content;
        unsigned offset;
        bool append;
        const char *expected;
    } cases[] = {
        {"YWJj", 0, true, "YWJjabc"},            // grows: the text's block is replaced
        {"YWJjZGVm", 0, true, "YWJjZGVmabcdef"}, //
        {"--YWJj", 2, true, "--YWJjabc"},        // text in the middle of the content
        {"YWJjZGVm", 0, false, "abcdef"},        // replacing in place, no growth
        {"--YWJj", 2, false, "abc"},             //
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.content);
        tnc_bytes_array a = tnc_bytes_array_create_and_set(c.content, static_cast<unsigned>(strlen(c.content)));
        // A capacity equal to the content leaves no spare room, so the appending rows have to
        // grow: "YWJj" needs 4 + 3 = 7 bytes.
        ASSERT_EQ(a.capacity, strlen(c.content));
        tnc_string s = {nullptr, 0, 0};
        tnc_string_view_char_array_n(&s, reinterpret_cast<const char *>(a.data) + c.offset,
                                     static_cast<int>(a.size - c.offset));
        // Replacing in place works only if all four characters of a unit are read before its three
        // bytes are stored. After that the write position stays behind the read position. The view
        // s may dangle once the array has grown, so it is not used after this call.
        EXPECT_EQ(c.append ? tnc_base64_decode_append(&s, &a) : tnc_base64_decode(&s, &a), TNC_BASE64_OK);
        EXPECT_EQ(bytes_of(a), c.expected);
        tnc_bytes_array_free(&a);
    }
}

TEST_F(Base64, EncodeAppendAndViews)
{
    tnc_string s = tnc_string_create_view("prefix:");
    tnc_bytes_array a = {nullptr, 0, 0};
    tnc_bytes_array_set_view(&a, "abc", 3);
    // The string starts as a view of a literal, which cannot be written to, so appending has to
    // move the text into storage of its own.
    EXPECT_EQ(tnc_base64_encode_append(&a, &s), TNC_BASE64_OK);
    EXPECT_EQ(text_of(s), "prefix:YWJj");
    // text_of goes by the length; this comparison also needs the terminator after the appended
    // part.
    EXPECT_STREQ(s.data, "prefix:YWJj");
    EXPECT_EQ(tnc_base64_encode(&a, &s), TNC_BASE64_OK);
    EXPECT_EQ(text_of(s), "YWJj");
    tnc_bytes_array empty = {nullptr, 0, 0};
    // Appending nothing keeps the text, while encoding nothing, two lines further on, replaces it
    // with an empty one.
    EXPECT_EQ(tnc_base64_encode_append(&empty, &s), TNC_BASE64_OK);
    EXPECT_EQ(text_of(s), "YWJj");
    EXPECT_EQ(tnc_base64_encode(&empty, &s), TNC_BASE64_OK);
    EXPECT_EQ(text_of(s), "");

    // Encoding bytes that live in the string itself.
    ASSERT_EQ(tnc_string_set_char_array(&s, "xyz"), 0);
    tnc_bytes_array own = {nullptr, 0, 0};
    // The source bytes lie in the string that is about to grow, so they must be read before their
    // block is given up. The view is not used again afterwards.
    tnc_bytes_array_set_view(&own, s.data, 3);
    EXPECT_EQ(tnc_base64_encode_append(&own, &s), TNC_BASE64_OK);
    // The bytes 78 79 7A split into 30, 7, 37 and 58, which encode as "eHl6".
    EXPECT_EQ(text_of(s), "xyzeHl6");
    tnc_string_free(&s);
}

TEST_F(Base64, OutOfMemoryIsReported)
{
    tnc_bytes_array a = {nullptr, 0, 0};
    tnc_bytes_array_set_view(&a, "abc", 3);
    tnc_string s = {nullptr, 0, 0};
    tnc_string text = tnc_string_create_view("YWJj");
    tnc_bytes_array out = {nullptr, 0, 0};
    // The inputs are set up before this line, so that the failures hit the codec's own
    // allocations. The setting stays in force for all three calls below.
    tnc_memory_fail_after(0);
    EXPECT_EQ(tnc_base64_encode(&a, &s), TNC_BASE64_OUT_OF_MEMORY);
    // A failed call leaves its target without storage, so nothing has to be freed at the end.
    EXPECT_EQ(s.data, nullptr);
    EXPECT_EQ(tnc_base64_decode(&text, &out), TNC_BASE64_OUT_OF_MEMORY);
    EXPECT_EQ(tnc_base64_decode_append(&text, &out), TNC_BASE64_OUT_OF_MEMORY);
    EXPECT_EQ(out.size, 0u);
}

TEST_F(Base64, RandomRoundTrips)
{
    // The fixed seed makes a failing round repeatable with the same standard library.
    std::mt19937 random(64);
    std::uniform_int_distribution<int> byte(0, 255);
    // Length 0 is included, so the empty input goes through the round trip as well.
    std::uniform_int_distribution<int> length(0, 300);
    for (int round = 0; round < 300; ++round) {
        std::string bytes(static_cast<size_t>(length(random)), '\0');
        for (char &c : bytes) {
            c = static_cast<char>(byte(random));
        }
        const std::string text = encode(bytes);
        ASSERT_EQ(text.size(), tnc_base64_predict_encoded_size(static_cast<unsigned>(bytes.size())));
        int result = 1;
        EXPECT_EQ(decode(text, &result), bytes);
        EXPECT_EQ(result, TNC_BASE64_OK);
        // Without its padding the text decodes to the same bytes.
        const std::string unpadded = text.substr(0, text.find('='));
        // If the length is a multiple of 3 there is no '=' to find; find then gives npos and
        // substr keeps the whole text.
        EXPECT_EQ(decode(unpadded, &result), bytes);
        EXPECT_EQ(result, TNC_BASE64_OK);
    }
}

TEST_F(Base64, ErrorTexts)
{
    // The codes are written as numbers, so renumbering the constants would show up here. The
    // values -7 and 1 lie just outside the known range on either side.
    const struct {
        int code;
        const char *text;
    } cases[] = {
        {0, "OK"},
        {-1, "Insufficient memory reserved to hold output"},
        {-2, "Invalid encoded character"},
        {-3, "Unexpected encoded ending character ('=')"},
        {-4, "Expected encoded ending character ('=')"},
        {-5, "Invalid last encoding character (unused bits left over)"},
        {-6, "Out of memory"},
        {-7, "Unknown error"},
        {1, "Unknown error"},
    };
    for (const auto &c : cases) {
        EXPECT_STREQ(tnc_base64_error_to_string(c.code), c.text);
    }
}

} // namespace
