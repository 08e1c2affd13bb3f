// Bounded C-string helpers: copying, concatenation, splitting, extension test, replacement and
// the character wrappers. Buffers carry a fence to catch writes beyond the given size.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "generic/tnc_memory.h"
#include "generic/tnc_string_utils.h"
#include "generic/tnc_types.h"
#include "support/log_capture.h"

namespace {

// size usable characters followed by a fence of '#'
struct fenced {
    // The whole buffer starts as '#', the usable part too, so without initial text there is no
    // terminator anywhere in it.
    std::vector<char> bytes;
    size_t size;
    fenced(size_t usable, const char *initial) : bytes(usable + 8, '#'), size(usable)
    {
        // The text is copied with its terminator and must fit in the usable size; a longer one
        // would damage the fence before the tested call runs.
        if (initial != nullptr) {
            memcpy(bytes.data(), initial, strlen(initial) + 1);
        }
    }
    char *data() { return bytes.data(); }
    // Looks only at the eight bytes from size onward. The tested function may write anything
    // before them.
    bool fence_intact() const
    {
        for (size_t i = size; i < bytes.size(); ++i) {
            if (bytes[i] != '#') {
                return false;
            }
        }
        return true;
    }
};

TEST(StringUtils, CopySafeTruncatesAndZeroFills)
{
    struct copy_case {
        size_t size;
        const char *source;
        const char *expected;
    } cases[] = {{8, "abc", "abc"}, {4, "abcdef", "abc"}, {4, "abc", "abc"}, {1, "abc", ""}, {5, "", ""}, {5, nullptr, ""}};
    // The size includes the terminator: size 4 keeps three characters of "abcdef", and size 1
    // leaves room for the terminator alone. A null source gives empty text.
    for (const copy_case &c : cases) {
        SCOPED_TRACE(c.size);
        fenced target(c.size, nullptr);
        // Filling with 'z' means a zero found later must have been written by the call.
        memset(target.data(), 'z', c.size);
        EXPECT_EQ(tnc_c_string_copy_safe(target.data(), c.size, c.source), target.data());
        EXPECT_STREQ(target.data(), c.expected);
        // The rest of the buffer must be zero, not just the first byte after the text: for "abc"
        // in 8 bytes, indexes 3 to 7.
        for (size_t i = strlen(c.expected); i < c.size; ++i) {
            EXPECT_EQ(target.bytes[i], '\0') << i;
        }
        EXPECT_TRUE(target.fence_intact());
    }
    // With size 0 there is no room even for a terminator, so nothing may be written.
    fenced untouched(0, nullptr);
    tnc_c_string_copy_safe(untouched.data(), 0, "abc");
    EXPECT_TRUE(untouched.fence_intact());
}

TEST(StringUtils, StrcatSafeAppendsWhatFits)
{
    // Size is that of the whole buffer, not the room left. Eight bytes hold seven characters, so
    // "12345" can take only "ab" and the result is TNC_FALSE; nine bytes take all of "abc". Adding
    // empty text to a full buffer still counts as complete.
    struct cat_case {
        size_t size;
        const char *initial;
        const char *text;
        const char *expected;
        int all;
    } cases[] = {
        {8, "12345", "abc", "12345ab", TNC_FALSE},
        {9, "12345", "abc", "12345abc", TNC_TRUE},
        {8, "1234567", "a", "1234567", TNC_FALSE},
        {8, "1234567", "", "1234567", TNC_TRUE},
        {8, "", "abcdefghij", "abcdefg", TNC_FALSE},
        {1, "", "a", "", TNC_FALSE},
    };
    for (const cat_case &c : cases) {
        SCOPED_TRACE(std::string(c.initial) + "+" + c.text);
        fenced buffer(c.size, c.initial);
        EXPECT_EQ(tnc_strcat_safe(buffer.data(), c.size, c.text), c.all);
        EXPECT_STREQ(buffer.data(), c.expected);
        EXPECT_TRUE(buffer.fence_intact());
    }
    // A buffer without terminator inside its size is left alone.
    fenced full(4, nullptr);
    // The four usable bytes hold no terminator, so the search for the end of the text has to stop
    // at the size and must not run into the fence.
    memset(full.data(), 'x', 4);
    EXPECT_EQ(tnc_strcat_safe(full.data(), 4, "a"), TNC_FALSE);
    EXPECT_TRUE(full.fence_intact());
}

TEST(StringUtils, Predicates)
{
    EXPECT_EQ(tnc_string_nonzero("a"), TNC_TRUE);
    EXPECT_EQ(tnc_string_nonzero(""), TNC_FALSE);
    EXPECT_EQ(tnc_string_length_equals_zero(""), TNC_TRUE);
    EXPECT_EQ(tnc_string_length_equals_zero("a"), TNC_FALSE);
    EXPECT_EQ(tnc_strings_identical("abc", "abc"), TNC_TRUE);
    EXPECT_EQ(tnc_strings_identical("abc", "abd"), TNC_FALSE);
    EXPECT_EQ(tnc_strings_identical("abc", "ab"), TNC_FALSE);
    EXPECT_EQ(tnc_strings_identical("ABC", "abc"), TNC_FALSE);
    // A null argument is accepted and compares as different.
    EXPECT_EQ(tnc_strings_identical(nullptr, "a"), TNC_FALSE);

    // The answer is true when at least one of the first count characters is not the separator,
    // that is, when splitting would find a field.
    EXPECT_EQ(tnc_parse_string_has_separable_chars(";;;", 3, ';'), TNC_FALSE);
    EXPECT_EQ(tnc_parse_string_has_separable_chars(";a;", 3, ';'), TNC_TRUE);
    EXPECT_EQ(tnc_parse_string_has_separable_chars("abc", 0, ';'), TNC_FALSE);
    // The 'a' is at index 2, outside the count of 2, so only separators are seen.
    EXPECT_EQ(tnc_parse_string_has_separable_chars(";;a", 2, ';'), TNC_FALSE);
}

TEST(StringUtils, FileExtension)
{
    // The extension is compared with the end of the path, case counts, and it must bring its own
    // dot: "rdf" fails on "road.rdf". A path that is nothing but the extension matches, and an
    // extension longer than the path does not.
    struct extension_case {
        const char *path;
        const char *extension;
        int expected;
    } cases[] = {
        {"road.rdf", ".rdf", TNC_TRUE},       {"dir/road.rdf", ".rdf", TNC_TRUE}, {"road.RDF", ".rdf", TNC_FALSE},
        {"road.rdf", "rdf", TNC_FALSE},       {"road.crg", ".rdf", TNC_FALSE},    {".rdf", ".rdf", TNC_TRUE},
        {"rdf", ".rdf", TNC_FALSE},           {"road.rdfx", ".rdf", TNC_FALSE},   {"road.rdf", ".road.rdf.x", TNC_FALSE},
        {"a.tar.gz", ".gz", TNC_TRUE},
    };
    for (const extension_case &c : cases) {
        EXPECT_EQ(tnc_string_check_file_extension(c.path, c.extension), c.expected) << c.path << " " << c.extension;
    }
}

TEST(StringUtils, CheckStringLengthReportsMismatch)
{
    tnc_test::log_capture log;
    EXPECT_EQ(tnc_parse_check_string_length("abc", 3), 0);
    EXPECT_TRUE(log.messages().empty());
    // The stated length must equal the real one. Here 4 is claimed for 3 characters, which returns
    // -1 and logs one message; the matching call above logs nothing.
    EXPECT_EQ(tnc_parse_check_string_length("abc", 4), -1);
    ASSERT_EQ(log.messages().size(), 1u);
    EXPECT_EQ(log.messages()[0].message, "String error : string lengths do not match");
    EXPECT_EQ(log.messages()[0].function, "tnc_parse_check_string_length");
}

// ---------------------------------------------------------------------------------------------
// Splitting

struct split_case {
    const char *text;
    // The largest number of fields to store; further fields are ignored without an error.
    size_t count;
    // Size of each output buffer with its terminator, so the longest field that fits is one
    // character shorter.
    size_t buffer_size;
    int result;
    std::vector<std::string> names;
    const char *error; // last ERROR text, nullptr: none
};

TEST(StringUtils, DecomposeString)
{
    // One character too many for a 1024 byte buffer, while the 1023 characters of the next field
    // just fit with their terminator.
    const std::string long_field(1024, 'x');
    const std::string fitting_field(1023, 'y');
    const std::string long_text = "a;" + long_field;
    const std::string fitting_text = fitting_field + ";b";
    // Empty fields are skipped, so ";;a;" yields one name, and text with no field at all returns
    // -1. Count 0 succeeds with nothing stored. When a field is too long the call fails, but
    // fields stored before it stay counted, as "a" does in the long case.
    const std::vector<split_case> cases = {
        {"a.rdf;b.crg", 3, 1024, 0, {"a.rdf", "b.crg"}, nullptr},
        {";;a;", 3, 1024, 0, {"a"}, nullptr},
        {";;;", 3, 1024, -1, {}, nullptr},
        {"", 3, 1024, -1, {}, nullptr},
        {"a;b;c;d", 3, 1024, 0, {"a", "b", "c"}, nullptr},
        {"one", 3, 1024, 0, {"one"}, nullptr},
        {"a;b", 0, 1024, 0, {}, nullptr},
        {long_text.c_str(), 3, 1024, -1, {"a"}, "Program Error. An error occurred during substring extraction."},
        {fitting_text.c_str(), 3, 1024, 0, {fitting_field, "b"}, nullptr},
        {"abcd;e", 3, 4, -1, {}, "Program Error. An error occurred during substring extraction."},
        {"abc;e", 3, 4, 0, {"abc", "e"}, nullptr},
    };
    for (const split_case &c : cases) {
        SCOPED_TRACE(std::string(c.text).substr(0, 20));
        tnc_test::log_capture log;
        std::vector<std::vector<char>> storage(3, std::vector<char>(c.buffer_size + 8, '#'));
        char *names[3] = {storage[0].data(), storage[1].data(), storage[2].data()};
        // The value 99 cannot be a real result, so the check below shows that the count is written
        // even when the call fails.
        size_t found = 99;
        EXPECT_EQ(tnc_parse_decompose_string(c.text, strlen(c.text), ";", c.count, c.buffer_size, names, &found),
                  c.result);
        ASSERT_EQ(found, c.names.size());
        for (size_t i = 0; i < found; ++i) {
            EXPECT_EQ(std::string(names[i]), c.names[i]);
        }
        for (const std::vector<char> &buffer : storage) {
            for (size_t i = c.buffer_size; i < buffer.size(); ++i) {
                ASSERT_EQ(buffer[i], '#') << "written beyond the buffer";
            }
        }
        // A field that is too long logs two errors, first the buffer message and then the
        // extraction message, which must be the last one.
        if (c.error != nullptr) {
            EXPECT_TRUE(log.contains(TNC_LOG_LEVEL_ERROR, "Program Error. buffer not large enough to hold sub string."));
            EXPECT_EQ(log.messages().back().message, c.error);
            EXPECT_EQ(log.messages().back().function, "tnc_parse_decompose_string");
        } else {
            EXPECT_EQ(log.count(TNC_LOG_LEVEL_ERROR), 0u);
        }
    }
}

TEST(StringUtils, DecomposeStringChecksTheLengthFirst)
{
    tnc_test::log_capture log;
    char buffer[16];
    char *names[1] = {buffer};
    size_t found = 0;
    // The text has 3 characters, not 5. The call must stop at the length check, so exactly one
    // message appears and it carries the name of the checking function.
    EXPECT_EQ(tnc_parse_decompose_string("a;b", 5, ";", 1, sizeof(buffer), names, &found), -1);
    ASSERT_EQ(log.messages().size(), 1u);
    EXPECT_EQ(log.messages()[0].message, "String error : string lengths do not match");
    EXPECT_EQ(log.messages()[0].function, "tnc_parse_check_string_length");
}

TEST(StringUtils, DecomposeWithSeveralSeparators)
{
    char a[8], b[8], c[8];
    char *names[3] = {a, b, c};
    size_t found = 0;
    // Each character of the second argument separates on its own. The comma and blank after "x"
    // enclose an empty field, which is skipped, so three names remain.
    EXPECT_EQ(tnc_parse_decompose_string_with_separators("x, y;z", ",; ", 3, 8, names, &found), 0);
    ASSERT_EQ(found, 3u);
    EXPECT_STREQ(a, "x");
    EXPECT_STREQ(b, "y");
    EXPECT_STREQ(c, "z");
}

// ---------------------------------------------------------------------------------------------
// Replacement

struct replace_case {
    const char *initial;
    const char *search;
    const char *replacement;
    int size;
    int result;
    const char *expected;
};

TEST(StringUtils, FindAndReplace)
{
    // The scan runs left to right and goes on behind each replacement: "aaa" becomes "ba", and the
    // new "XX" is not searched again. The size includes the terminator, so "xyzxyz" needs 7; with
    // 6 the call fails and the text stays as it was. Empty search text is also refused.
    const replace_case cases[] = {
        {"tyre_properties/a.tir", "tyre_properties", "tire_properties", 64, 0, "tire_properties/a.tir"},
        {"aaa", "aa", "b", 16, 0, "ba"},
        {"abab", "ab", "xyz", 16, 0, "xyzxyz"},
        {"abab", "ab", "xyz", 7, 0, "xyzxyz"},
        {"abab", "ab", "xyz", 6, -1, "abab"},
        {"abcabc", "b", "", 16, 0, "acac"},
        {"abc", "x", "yy", 4, 0, "abc"},
        {"abc", "", "y", 16, -1, "abc"},
        {"aXbXc", "X", "XX", 16, 0, "aXXbXXc"},
    };
    for (const replace_case &c : cases) {
        SCOPED_TRACE(std::string(c.initial) + " " + c.search + "->" + c.replacement);
        tnc_test::log_capture log;
        fenced buffer(static_cast<size_t>(c.size), c.initial);
        EXPECT_EQ(tnc_string_find_and_replace(c.search, c.replacement, buffer.data(), c.size), c.result);
        EXPECT_STREQ(buffer.data(), c.expected);
        EXPECT_TRUE(buffer.fence_intact());
        // Both refusals, too little room and empty search text, log this same message.
        if (c.result != 0) {
            EXPECT_TRUE(log.contains(TNC_LOG_LEVEL_ERROR, "Provided text size is not enough for string replacement"));
            EXPECT_EQ(log.messages().back().function, "tnc_string_find_and_replace");
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Wrappers

TEST(StringUtils, StrdupCopiesOrFailsCleanly)
{
    char *copy = tnc_strdup("text");
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, "text");
    // The copy belongs to the caller and goes back through tnc_free, the counterpart of the
    // allocator that the injected failure below acts on.
    tnc_free(copy);
    EXPECT_EQ(tnc_strdup(nullptr), nullptr);
    tnc_memory_fail_after(0);
    EXPECT_EQ(tnc_strdup("text"), nullptr);
    tnc_memory_fail_after(-1);
}

TEST(StringUtils, CharacterWrappers)
{
    // The result is the index of the first separator, or the whole length when there is none, so
    // both calls give 3 for different reasons.
    EXPECT_EQ(tnc_strcspn("abc;def", ";"), 3u);
    EXPECT_EQ(tnc_strcspn("abc", ";"), 3u);
    // C promises only a nonzero value for a match, so the test does not compare with 1.
    EXPECT_NE(tnc_isdigit('7'), 0);
    EXPECT_EQ(tnc_isdigit('a'), 0);
    EXPECT_NE(tnc_isprint(' '), 0);
    EXPECT_EQ(tnc_isprint('\n'), 0);
    EXPECT_EQ(tnc_tolower('Q'), 'q');
    EXPECT_EQ(tnc_tolower('q'), 'q');
    EXPECT_EQ(tnc_tolower('1'), '1');
    // Values outside the character range are returned unchanged and never index the tables.
    for (int value : {-129, 256, 1000, INT_MIN, INT_MAX, EOF}) {
        EXPECT_EQ(tnc_tolower(value), value);
        EXPECT_EQ(tnc_isdigit(value), 0);
        EXPECT_EQ(tnc_isprint(value), 0);
    }
    EXPECT_EQ(tnc_tolower(-56), -56); // a plain char above 127 in the C locale
}

TEST(StringUtils, Strnicmp)
{
    EXPECT_EQ(tnc_strnicmp("FITTYP", "fittyp", 6), 0);
    // The limit of 3 ends the comparison before 'X' meets 'y'.
    EXPECT_EQ(tnc_strnicmp("abcX", "ABCy", 3), 0);
    EXPECT_LT(tnc_strnicmp("abc", "abd", 3), 0);
    // A limit beyond both texts does no harm, because the comparison ends at the first difference
    // or at a terminator. When one text is the start of the other, the shorter sorts first.
    EXPECT_GT(tnc_strnicmp("abd", "ABC", 10), 0);
    EXPECT_LT(tnc_strnicmp("ab", "abc", 10), 0);
    EXPECT_GT(tnc_strnicmp("abc", "ab", 10), 0);
    EXPECT_EQ(tnc_strnicmp("", "", 5), 0);
    // The size of the result matters here, not just its sign: it is the difference of the two
    // characters, -1.
    EXPECT_EQ(tnc_strnicmp("a", "b", 1), 'a' - 'b');
}

TEST(StringUtils, SprintfIsBoundedAndTerminated)
{
    fenced buffer(6, nullptr);
    // The result is the length the full text "abc-1234" would need, 8, although only 5 characters
    // and the terminator fit. A result of at least the buffer size therefore means the text was
    // cut.
    EXPECT_EQ(tnc_sprintf(buffer.data(), 6, "%s-%d", "abc", 1234), 8);
    EXPECT_STREQ(buffer.data(), "abc-1");
    EXPECT_TRUE(buffer.fence_intact());
    // A null buffer with size 0 only measures the text. Null with a nonzero size is an error and
    // gives a negative result.
    EXPECT_EQ(tnc_sprintf(nullptr, 0, "%d", 12), 2);
    EXPECT_LT(tnc_sprintf(nullptr, 4, "%d", 12), 0);
}

} // namespace
