// Dynamic strings and byte arrays: views and copy on write, exact growth, aliasing, the
// hexadecimal dump and the literal writer (checked by reading the literal back).
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "generic/tnc_memory.h"
#include "generic/tnc_string.h"
#include "generic/tnc_types.h"

namespace {

// Copies by length, not up to a terminator, so a view that covers only part of a longer text is
// compared correctly. A null data pointer reads as empty text, which lets freed and fresh strings
// be checked the same way.
std::string text_of(const tnc_string &s)
{
    return s.data == nullptr ? std::string() : std::string(s.data, s.length);
}

// The size alone bounds the copy, so zero bytes are kept. Returning std::string lets the tests
// write expected bytes as literals.
std::string bytes_of(const tnc_bytes_array &a)
{
    return a.data == nullptr ? std::string() : std::string(reinterpret_cast<const char *>(a.data), a.size);
}

// Fixture: failure injection is always switched off again.
class Strings : public ::testing::Test {
protected:
    // GoogleTest runs this even after a failed ASSERT has left the test body early, so a pending
    // injected failure cannot reach the next test.
    void TearDown() override { tnc_memory_fail_after(-1); }
};

// Capacity 0 marks a string that owns nothing: data points straight at the caller's buffer. The
// first change must therefore move the text into storage of its own.
TEST_F(Strings, ViewIsCopiedOnWriteAndTheViewedBufferStaysUntouched)
{
    char buffer[] = "hello";
    tnc_string s = tnc_string_create_view(buffer);
    EXPECT_EQ(s.data, buffer);
    EXPECT_EQ(s.length, 5u);
    EXPECT_EQ(s.capacity, 0u);

    ASSERT_EQ(tnc_string_append_char(&s, '!'), 0);
    EXPECT_NE(s.data, buffer);
    // Capacity counts characters without the terminator, so 5 viewed characters plus 1 appended
    // give exactly 6.
    EXPECT_EQ(s.capacity, 6u);
    EXPECT_STREQ(tnc_string_c_str(&s), "hello!");
    EXPECT_STREQ(buffer, "hello");
    tnc_string_free(&s);
    EXPECT_EQ(s.data, nullptr);
    EXPECT_EQ(s.length, 0u);
    EXPECT_EQ(s.capacity, 0u);
}

TEST_F(Strings, ViewLengthStopsAtTheTerminator)
{
    const char *text = "hello";
    tnc_string s = {nullptr, 0, 0};
    // A negative n takes the text up to its terminator, and a larger n is only an upper limit: 3
    // gives 3, while 10 is cut to the 5 characters that exist.
    const struct {
        int n;
        unsigned length;
    } cases[] = {{-1, 5}, {3, 3}, {5, 5}, {10, 5}, {0, 0}};
    for (const auto &c : cases) {
        // The same string is pointed at the text again on each pass. No free is needed in between
        // because a view holds no storage.
        ASSERT_EQ(tnc_string_view_char_array_n(&s, text, c.n), 0);
        EXPECT_EQ(s.length, c.length) << c.n;
        EXPECT_EQ(s.data, text);
    }
}

TEST_F(Strings, CStrOfAViewCopiesOnlyWhenNotTerminated)
{
    const char *text = "hello";
    tnc_string whole = tnc_string_create_view(text);
    // The view ends where the text ends, so the existing terminator serves and the original
    // pointer comes back without an allocation.
    EXPECT_EQ(tnc_string_c_str(&whole), text);
    EXPECT_EQ(whole.capacity, 0u);

    tnc_string part = {nullptr, 0, 0};
    tnc_string_view_char_array_n(&part, text, 3);
    // The character after "hel" is 'l', not a terminator. Writing a zero there would damage the
    // caller's text, so the string first takes a copy with capacity 3.
    const char *c = tnc_string_c_str(&part);
    EXPECT_STREQ(c, "hel");
    EXPECT_NE(c, text);
    EXPECT_EQ(part.capacity, 3u);
    EXPECT_STREQ(text, "hello");
    tnc_string_free(&part);

    tnc_string empty = {nullptr, 0, 0};
    // Even with null data the result is an empty C string, never a null pointer, so it can go
    // straight to functions that expect text.
    EXPECT_STREQ(tnc_string_c_str(&empty), "");
}

// If a string became an ordinary view of its own block, capacity would drop to 0 and nothing would
// be left to free that block. It has to stay the owner.
TEST_F(Strings, ViewingItsOwnStorageKeepsIt)
{
    tnc_string s = tnc_string_create_and_set("hello world");
    // Offset 6 is the 'w' of "hello world", and -1 takes everything from there to the terminator.
    ASSERT_EQ(tnc_string_view_char_array_n(&s, s.data + 6, -1), 0);
    EXPECT_EQ(text_of(s), "world");
    EXPECT_GT(s.capacity, 0u);
    tnc_string_free(&s); // the sanitizer build reports the storage if it was lost
}

TEST_F(Strings, CreatorsMakeOwnedCopiesOfExactSize)
{
    tnc_string a = tnc_string_create_and_set("abc");
    EXPECT_EQ(text_of(a), "abc");
    EXPECT_EQ(a.capacity, 3u);
    tnc_string b = tnc_string_create_and_set_n("abcdef", 2);
    EXPECT_EQ(text_of(b), "ab");
    EXPECT_EQ(b.capacity, 2u);
    // A null second part counts as empty text and does not make the call fail.
    tnc_string c = tnc_string_create_and_concat("ab", nullptr);
    EXPECT_EQ(text_of(c), "ab");
    tnc_string d = tnc_string_create_and_concat("ab", "cde");
    EXPECT_EQ(text_of(d), "abcde");
    EXPECT_EQ(d.capacity, 5u);
    tnc_string e = tnc_string_create_value(4, 'z');
    EXPECT_STREQ(tnc_string_c_str(&e), "zzzz");
    // Empty text needs no storage, so data stays null.
    tnc_string f = tnc_string_create_and_set("");
    EXPECT_EQ(f.data, nullptr);
    // Creating with a size reserves room but leaves the length at 0, so the string still reads as
    // empty.
    tnc_string g = tnc_string_create(8);
    EXPECT_EQ(g.capacity, 8u);
    EXPECT_STREQ(tnc_string_c_str(&g), "");
    // The list includes f, which holds no storage: freeing an empty string is allowed.
    for (tnc_string *s : {&a, &b, &c, &d, &e, &f, &g}) {
        tnc_string_free(s);
    }

    // With 0 the very next allocation fails. The creators return the string by value and have no
    // status, so null data is the sign of failure; tnc_string_init reports it as -1.
    tnc_memory_fail_after(0);
    tnc_string h = tnc_string_create_and_set("abc");
    EXPECT_EQ(h.data, nullptr);
    EXPECT_EQ(h.length, 0u);
    tnc_string i = tnc_string_create(4);
    EXPECT_EQ(i.data, nullptr);
    EXPECT_EQ(tnc_string_init(&i, 4), -1);
}

// Growth takes just the characters needed and keeps no spare room, so each capacity below can be
// worked out from the lengths. Code that appends in many small steps should reserve first.
TEST_F(Strings, StorageGrowsExactlyAndNeverShrinks)
{
    tnc_string s = {nullptr, 0, 0};
    ASSERT_EQ(tnc_string_append_char_array(&s, "abc"), 0);
    EXPECT_EQ(s.capacity, 3u);
    // Two of the five characters are taken: 3 + 2 = 5, and the capacity follows exactly.
    ASSERT_EQ(tnc_string_append_char_array_n(&s, "defgh", 2), 0);
    EXPECT_EQ(text_of(s), "abcde");
    EXPECT_EQ(s.capacity, 5u);
    ASSERT_EQ(tnc_string_reserve(&s, 10), 0);
    EXPECT_EQ(s.capacity, 10u);
    // A request below the current capacity succeeds and changes nothing.
    ASSERT_EQ(tnc_string_reserve(&s, 4), 0);
    EXPECT_EQ(s.capacity, 10u);
    // Clearing resets the length but keeps the block for reuse, which is why the short texts set
    // next leave the capacity at 10.
    tnc_string_clear(&s);
    EXPECT_EQ(s.length, 0u);
    EXPECT_EQ(s.capacity, 10u);
    EXPECT_STREQ(tnc_string_c_str(&s), "");
    ASSERT_EQ(tnc_string_set_char_array(&s, "xy"), 0);
    EXPECT_EQ(s.capacity, 10u);
    ASSERT_EQ(tnc_string_set_char(&s, 'q'), 0);
    EXPECT_STREQ(tnc_string_c_str(&s), "q");
    // Twelve of the thirteen characters are used. That exceeds 10, so the storage grows to exactly
    // 12.
    ASSERT_EQ(tnc_string_set_char_array_n(&s, "0123456789abc", 12), 0);
    EXPECT_EQ(s.capacity, 12u);
    EXPECT_STREQ(tnc_string_c_str(&s), "0123456789ab");
    tnc_string_free(&s);
}

// A failed call must leave the target as it was, whether it was a view or an owner, so a caller
// can go on using the string after an error.
TEST_F(Strings, OutOfMemoryLeavesTheStringUnchanged)
{
    char buffer[] = "view";
    tnc_string view = tnc_string_create_view(buffer);
    tnc_string owned = tnc_string_create_and_set("own");
    tnc_memory_fail_after(0);
    // Appending to a view needs a copy first. When that allocation fails, the string must still be
    // a view of the same buffer with its old length.
    EXPECT_EQ(tnc_string_append_char_array(&view, "x"), -1);
    EXPECT_EQ(view.data, buffer);
    EXPECT_EQ(view.length, 4u);
    EXPECT_EQ(tnc_string_append_char_array(&owned, "more"), -1);
    EXPECT_EQ(text_of(owned), "own");
    EXPECT_EQ(tnc_string_reserve(&owned, 100), -1);
    EXPECT_EQ(owned.capacity, 3u);
    // The formatted number needs 5 more characters on top of 3, so it cannot fit in the capacity
    // of 3 and the failing allocation is reached.
    EXPECT_EQ(tnc_string_append_format(&owned, "%d", 12345), -1);
    EXPECT_EQ(text_of(owned), "own");
    tnc_memory_fail_after(-1);
    tnc_string_free(&owned);
    // The viewed buffer lives on the stack, so freeing a view must not release it; the check that
    // follows shows the text is also untouched.
    tnc_string_free(&view);
    EXPECT_STREQ(buffer, "view");
}

TEST_F(Strings, AppendingAStringToItself)
{
    tnc_string s = tnc_string_create_and_set("ab");
    // Capacity is 2 and 4 is needed, so the block may move while the source still refers to it.
    // The characters must be taken from the right place after the move.
    ASSERT_EQ(tnc_string_append(&s, &s), 0);
    EXPECT_EQ(text_of(s), "abab");
    // With 20 reserved the next append needs no allocation, which tests the other path: source and
    // target share one block that stays where it is.
    ASSERT_EQ(tnc_string_reserve(&s, 20), 0);
    ASSERT_EQ(tnc_string_append(&s, &s), 0);
    EXPECT_EQ(text_of(s), "abababab");
    // Offset 6 of the 8 characters is the final "ab", ended by the string's own terminator. The
    // first appended character overwrites that terminator, so the source length has to be known
    // before copying starts.
    ASSERT_EQ(tnc_string_append_char_array(&s, s.data + 6), 0);
    EXPECT_EQ(text_of(s), "ababababab");
    tnc_string_free(&s);
}

TEST_F(Strings, Substrings)
{
    tnc_string source = tnc_string_create_and_set("hello world");
    // Any negative n means the rest, so offset 10 with -5 gives "d". A count that is too large is
    // cut at the end, and an offset at the end (11) or past it (20) gives empty text, not an
    // error.
    const struct {
        unsigned offset;
        int n;
        const char *appended;
    } cases[] = {{6, -1, "world"}, {6, 3, "wor"}, {6, 100, "world"}, {0, 0, ""}, {11, -1, ""}, {20, 2, ""}, {10, -5, "d"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.offset);
        tnc_string s = tnc_string_create_and_set(">");
        // Each case runs through both functions: appending must keep the leading ">", while
        // tnc_string_substring replaces the whole content.
        ASSERT_EQ(tnc_string_append_substring(&s, &source, c.offset, c.n), 0);
        EXPECT_EQ(text_of(s), std::string(">") + c.appended);
        ASSERT_EQ(tnc_string_substring(&s, &source, c.offset, c.n), 0);
        EXPECT_EQ(text_of(s), c.appended);
        tnc_string_free(&s);
    }

    // A view whose data holds a terminator before its length stops there.
    const char with_zero[] = {'a', 'b', '\0', 'c', 'd', '\0'};
    // Built by hand with length 5 and capacity 0, so it is a view and the constant array is only
    // read.
    tnc_string odd = {const_cast<char *>(with_zero), 5, 0};
    tnc_string s = {nullptr, 0, 0};
    ASSERT_EQ(tnc_string_append_substring(&s, &odd, 0, -1), 0);
    EXPECT_EQ(text_of(s), "ab");

    // Taking a part of itself.
    ASSERT_EQ(tnc_string_substring(&source, &source, 2, 3), 0);
    EXPECT_EQ(text_of(source), "llo");
    tnc_string_free(&s);
    tnc_string_free(&source);
}

TEST_F(Strings, CopySharingStorage)
{
    tnc_string s = tnc_string_create_and_set("shared");
    ASSERT_EQ(tnc_string_copy(&s, &s), 0);
    EXPECT_EQ(text_of(s), "shared");
    // This view covers the first three characters of the storage that s owns. Copying it back into
    // s would read lost memory if s released its block first.
    tnc_string view = {s.data, 3, 0};
    ASSERT_EQ(tnc_string_copy(&s, &view), 0);
    EXPECT_EQ(text_of(s), "sha");
    tnc_string other = tnc_string_create_view("view text");
    ASSERT_EQ(tnc_string_copy(&s, &other), 0);
    EXPECT_EQ(text_of(s), "view text");
    // Copying from a view must give s characters of its own, not a second pointer to the viewed
    // text.
    EXPECT_NE(s.data, other.data);
    tnc_string_free(&s);
}

TEST_F(Strings, Formatting)
{
    tnc_string s = {nullptr, 0, 0};
    // The result is the number of characters this call added, not the total length: 5 here and 3
    // for "[x]" below, for a text of 8. Zero is therefore a success, and failure is -1.
    EXPECT_EQ(tnc_string_append_format(&s, "%d-%s", 12, "ab"), 5);
    EXPECT_EQ(tnc_string_append_format(&s, "%s", ""), 0);
    EXPECT_EQ(tnc_string_append_format(&s, "[%c]", 'x'), 3);
    EXPECT_EQ(text_of(s), "12-ab[x]");
    // 2.25 is exact in binary and lies midway between 2.2 and 2.3, so it rounds to the even digit,
    // giving "2.2", padded with zeros to five characters.
    EXPECT_EQ(tnc_string_set_format(&s, "%05.1f", 2.25), 5);
    EXPECT_EQ(text_of(s), "002.2");
    tnc_string view = tnc_string_create_view("const");
    // Formatting into a view must not write over the constant text it points to, so the result
    // goes into new storage that has to be freed.
    EXPECT_EQ(tnc_string_set_format(&view, "%s", "new"), 3);
    EXPECT_EQ(text_of(view), "new");
    tnc_string_free(&view);
    tnc_string_free(&s);
}

// Equality depends on length and characters, not on who owns them: an owned "abc" equals a viewed
// one, and null data equals viewed empty text.
TEST_F(Strings, Equality)
{
    tnc_string a = tnc_string_create_and_set("abc");
    tnc_string b = tnc_string_create_view("abc");
    tnc_string c = tnc_string_create_view("abd");
    tnc_string d = tnc_string_create_view("ab");
    tnc_string e = {nullptr, 0, 0};
    tnc_string f = tnc_string_create_view("");
    EXPECT_EQ(tnc_string_is_equal(&a, &b), TNC_TRUE);
    EXPECT_EQ(tnc_string_is_equal(&a, &a), TNC_TRUE);
    EXPECT_EQ(tnc_string_is_equal(&a, &c), TNC_FALSE);
    EXPECT_EQ(tnc_string_is_equal(&a, &d), TNC_FALSE);
    EXPECT_EQ(tnc_string_is_equal(&e, &f), TNC_TRUE);
    tnc_string_free(&a);
}

TEST_F(Strings, SafeStrncpy)
{
    char target[8];
    memset(target, '#', sizeof(target));
    // The count leaves out the terminator, so up to n + 1 bytes are written: indexes 0 to 3 here,
    // with index 4 untouched. The target must have that much room.
    tnc_safe_strncpy(target, "abcdef", 3);
    EXPECT_STREQ(target, "abc");
    EXPECT_EQ(target[4], '#');
    // A shorter source still causes a zero to be written at index n, here 5, replacing the '#'
    // there. Index 6 lies outside the n + 1 bytes.
    tnc_safe_strncpy(target, "ab", 5);
    EXPECT_STREQ(target, "ab");
    EXPECT_EQ(target[5], '\0');
    EXPECT_EQ(target[6], '#');
    tnc_safe_strncpy(target, nullptr, 5);
    EXPECT_STREQ(target, "");
    // A null target is accepted and ignored; the test passes if the call returns.
    tnc_safe_strncpy(nullptr, "x", 1);
}

// ---------------------------------------------------------------------------------------------
// Literal writer

// literal, indent => the text it denotes; false when it is not a well-formed literal
bool read_literal(const std::string &literal, unsigned indent, std::string *text)
{
    // The index always stands just past what has been read. Success is possible only at a quote
    // that is the last character, and running out of input inside the quotes ends in false.
    size_t i = 0;
    text->clear();
    if (literal.empty() || literal[i++] != '"') {
        return false;
    }
    while (i < literal.size()) {
        const char c = literal[i++];
        if (c == '"') {
            if (i == literal.size()) {
                return true;
            }
            // A line break: newline, indent blanks, opening quote.
            if (literal.compare(i, 1 + indent + 1, "\n" + std::string(indent, ' ') + "\"") != 0) {
                return false;
            }
            // Reading goes on behind the new opening quote, so the pieces join into one text just
            // as adjacent literals do in C.
            i += 1 + indent + 1;
        } else if (c == '\\') {
            if (i >= literal.size()) {
                return false;
            }
            const char e = literal[i++];
            // The two tables run in parallel: the position of the letter here is the position of
            // its character in the next one, so 'n' at index 7 gives a newline.
            const char *literals = "'\"?\\abfnrtv";
            const char *chars = "'\"?\\\a\b\f\n\r\t\v";
            const char *at = strchr(literals, e);
            // strchr also finds the terminator when asked for a zero character, so that match is
            // excluded.
            if (at != nullptr && e != '\0') {
                text->push_back(chars[at - literals]);
            } else if (e >= '0' && e <= '7') {
                // As in C, an octal escape takes at most three digits and stops at the first other
                // character: \0012 is byte 1 followed by '2', and \1a is byte 1 followed by 'a'.
                int value = e - '0';
                for (int k = 0; k < 2 && i < literal.size() && literal[i] >= '0' && literal[i] <= '7'; ++k) {
                    value = value * 8 + (literal[i++] - '0');
                }
                // Three octal digits can reach 511, which does not fit in a byte.
                if (value > 255) {
                    return false;
                }
                text->push_back(static_cast<char>(value));
            } else {
                return false;
            }
        } else if (c == '\n') {
            return false;
        } else {
            text->push_back(c);
        }
    }
    return false;
}

// Width 0 means no line breaks. Otherwise it counts the indent, the opening quote and the content,
// but not the closing quote. With width 5 and indent 2, the first line holds "abcd (5 columns),
// and later lines hold two blanks, the quote and two characters. The first line gets no indent.
struct literal_case {
    std::string source;
    unsigned width, indent;
    std::string literal;
};

TEST_F(Strings, LiteralCases)
{
    // Byte 1 before '2' needs all three octal digits, since \12 would read back as a newline;
    // before 'a' the short \1 is enough. Hex escapes in the sources are split from the next
    // character because C would take '2' or 'a' as further hex digits. With width 4 an escape is
    // never cut: \n moves whole to the next line.
    const std::vector<literal_case> cases = {
        {"\t1", 0, 0, "\"\\t1\""},
        {"\x01"
         "2",
         0, 0, "\"\\0012\""},
        {"\x01"
         "a",
         0, 0, "\"\\1a\""},
        {"a\x01", 0, 0, "\"a\\001\""},
        {"\xff", 0, 0, "\"\\377\""},
        {"\xc3\xa9x", 0, 0, "\"\\303\\251x\""},
        {"\x80\x80", 0, 0, "\"\\200\\200\""},
        {"q\"'?\\", 0, 0, "\"q\\\"\\'\\?\\\\\""},
        {"\a\b\f\n\r\v", 0, 0, "\"\\a\\b\\f\\n\\r\\v\""},
        {"", 0, 0, "\"\""},
        {"abcdefgh", 5, 2, "\"abcd\"\n  \"ef\"\n  \"gh\""},
        {"ab\ncd", 6, 0, "\"ab\\nc\"\n\"d\""},
        {"ab\ncd", 4, 0, "\"ab\"\n\"\\nc\"\n\"d\""},
    };
    for (const literal_case &c : cases) {
        SCOPED_TRACE(c.literal);
        tnc_string s = tnc_string_create_and_set("old content");
        EXPECT_EQ(tnc_string_to_literal(&s, c.source.c_str(), c.width, c.indent), TNC_TRUE);
        EXPECT_EQ(text_of(s), c.literal);
        // The length function must agree with the writer on escapes, breaks and indents, as it
        // gives the size without producing the text.
        EXPECT_EQ(tnc_string_to_literal_length(c.source.c_str(), c.width, c.indent), c.literal.size());
        tnc_string_free(&s);
    }
}

TEST_F(Strings, LiteralOfRandomTextReadsBack)
{
    // The fixed seed makes each run use the same texts, so a failure can be repeated.
    std::mt19937 random(7);
    // Zero is left out because the source is passed as a C string and would end there.
    std::uniform_int_distribution<int> byte(1, 255);
    std::uniform_int_distribution<int> length(0, 80);
    std::uniform_int_distribution<int> width(0, 30);
    for (int round = 0; round < 500; ++round) {
        std::string source(static_cast<size_t>(length(random)), ' ');
        for (char &c : source) {
            // Mostly digits and control characters: the cases that decide the octal form.
            const int pick = byte(random);
            // Multiples of 3 become a digit taken from the last decimal place, for example 12
            // gives '2', while 10 stays a newline.
            c = static_cast<char>(pick % 3 == 0 ? '0' + pick % 10 : pick);
        }
        const unsigned w = static_cast<unsigned>(width(random));
        // The smallest indented width is 7: indent 2 and the quote leave 4 columns, just enough
        // for an escape such as \377. Narrower widths run without indent and include lines too
        // short for one escape.
        const unsigned indent = w > 6 ? w / 3 : 0;
        tnc_string s = {nullptr, 0, 0};
        ASSERT_EQ(tnc_string_to_literal(&s, source.c_str(), w, indent), TNC_TRUE);
        EXPECT_EQ(tnc_string_to_literal_length(source.c_str(), w, indent), s.length);
        std::string back;
        EXPECT_TRUE(read_literal(text_of(s), indent, &back)) << text_of(s);
        EXPECT_EQ(back, source);
        tnc_string_free(&s);
    }
}

TEST_F(Strings, LiteralOutOfMemoryKeepsTheString)
{
    tnc_string s = tnc_string_create_and_set("keep");
    tnc_memory_fail_after(0);
    // The literal writer answers with TNC_TRUE or TNC_FALSE, unlike the append functions, where 0
    // is success and -1 failure.
    EXPECT_EQ(tnc_string_to_literal(&s, "text", 0, 0), TNC_FALSE);
    tnc_memory_fail_after(-1);
    EXPECT_EQ(text_of(s), "keep");
    // The literal of the string's own text.
    EXPECT_EQ(tnc_string_to_literal(&s, s.data, 0, 0), TNC_TRUE);
    // The source was the string's own storage and the result is longer, 6 characters from 4, so
    // the old text must stay readable until the literal is complete.
    EXPECT_EQ(text_of(s), "\"keep\"");
    tnc_string_free(&s);
}

// ---------------------------------------------------------------------------------------------
// Byte arrays

TEST_F(Strings, BytesViewsAndSubviews)
{
    const unsigned char memory[] = {1, 2, 3, 4, 5};
    tnc_bytes_array source = {nullptr, 0, 0};
    tnc_bytes_array_set_view(&source, memory, 5);
    EXPECT_EQ(source.capacity, 0u);
    tnc_bytes_array part = tnc_bytes_array_create_and_set("xyz", 3);

    // The target owned "xyz" before this call. Becoming a view sets its capacity to 0, so the old
    // block has to be released first or it would leak.
    tnc_bytes_array_subview(&part, &source, 1, 2);
    EXPECT_EQ(part.data, memory + 1);
    EXPECT_EQ(part.size, 2u);
    EXPECT_EQ(part.capacity, 0u);
    // As with strings, -1 means the rest: 5 - 3 = 2 bytes. The count of 100 below is cut to 5 - 2
    // = 3, and an offset equal to the size gives an empty view.
    tnc_bytes_array_subview(&part, &source, 3, -1);
    EXPECT_EQ(part.size, 2u);
    EXPECT_EQ(part.data, memory + 3);
    tnc_bytes_array_subview(&part, &source, 2, 100);
    EXPECT_EQ(part.size, 3u);
    tnc_bytes_array_subview(&part, &source, 5, 1);
    EXPECT_EQ(part.size, 0u);

    // Appending to a view copies it; the viewed memory stays.
    ASSERT_EQ(tnc_bytes_array_append_mem(&source, "\x06", 1), 0);
    EXPECT_EQ(source.capacity, 6u);
    EXPECT_EQ(bytes_of(source), std::string("\x01\x02\x03\x04\x05\x06"));
    EXPECT_EQ(memory[4], 5);
    tnc_bytes_array_free(&source);
    tnc_bytes_array_free(&part);
}

TEST_F(Strings, BytesSubviewOfItselfKeepsItsStorage)
{
    tnc_bytes_array a = tnc_bytes_array_create_and_set("abcdef", 6);
    // Source and target are the same owner, so the array narrows to bytes 2 to 4 but must keep its
    // block; a plain view would leave the memory without an owner.
    tnc_bytes_array_subview(&a, &a, 2, 3);
    EXPECT_EQ(bytes_of(a), "cde");
    EXPECT_GT(a.capacity, 0u);
    tnc_bytes_array_set_view_bytes(&a, a.data + 1, 2);
    EXPECT_EQ(bytes_of(a), "de");
    tnc_bytes_array_free(&a);
}

TEST_F(Strings, BytesGrowth)
{
    // Starting at 1 shows that the creator really writes the status on success.
    int status = 1;
    tnc_bytes_array a = tnc_bytes_array_create(4, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(a.capacity, 4u);
    ASSERT_EQ(tnc_bytes_array_append_mem(&a, "abc", 3), 0);
    EXPECT_EQ(a.capacity, 4u);
    // 3 + 2 exceeds the capacity of 4, so it grows to exactly 5.
    ASSERT_EQ(tnc_bytes_array_append_mem(&a, "de", 2), 0);
    EXPECT_EQ(a.capacity, 5u);
    // Ten bytes are needed and five are available, so the block is enlarged while the source
    // pointer still refers to the old one.
    ASSERT_EQ(tnc_bytes_array_append_mem(&a, a.data, a.size), 0);
    EXPECT_EQ(bytes_of(a), "abcdeabcde");
    ASSERT_EQ(tnc_bytes_array_reserve(&a, 32), 0);
    EXPECT_EQ(a.capacity, 32u);
    tnc_bytes_array_clear(&a);
    EXPECT_EQ(a.size, 0u);
    EXPECT_EQ(a.capacity, 32u);
    tnc_bytes_array_free(&a);

    tnc_memory_fail_after(0);
    tnc_bytes_array b = tnc_bytes_array_create(4, &status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(b.data, nullptr);
    // This creator has no status argument, so an empty result for non-empty input is the only sign
    // of failure.
    tnc_bytes_array c = tnc_bytes_array_create_and_set("abc", 3);
    EXPECT_EQ(c.size, 0u);
}

TEST_F(Strings, BytesViewThatCannotBeCopiedIsDropped)
{
    const unsigned char memory[] = {9, 8, 7};
    tnc_bytes_array a = {nullptr, 0, 0};
    tnc_bytes_array_set_view_mem(&a, memory, 3);
    tnc_memory_fail_after(0);
    // A byte array behaves differently from a string here: a view whose copy fails becomes empty
    // instead of staying a view. The caller's memory is unaffected, but the view must be set again
    // before further use, as is done below.
    EXPECT_EQ(tnc_bytes_array_reserve(&a, 8), -1);
    EXPECT_EQ(a.data, nullptr);
    EXPECT_EQ(a.size, 0u);
    tnc_bytes_array_set_view_mem(&a, memory, 3);
    EXPECT_EQ(tnc_bytes_array_append_mem(&a, "x", 1), -1);
    EXPECT_EQ(a.size, 0u);
    // Owned storage that cannot grow stays as it was.
    tnc_memory_fail_after(-1);
    tnc_bytes_array owned = tnc_bytes_array_create_and_set("ab", 2);
    tnc_memory_fail_after(0);
    EXPECT_EQ(tnc_bytes_array_append_mem(&owned, "c", 1), -1);
    EXPECT_EQ(bytes_of(owned), "ab");
    tnc_memory_fail_after(-1);
    tnc_bytes_array_free(&owned);
}

TEST_F(Strings, BytesMoveMemTakesOwnership)
{
    tnc_bytes_array a = tnc_bytes_array_create_and_set("old", 3);
    // The block must come from tnc_malloc, because the array will release it later as its own
    // storage.
    void *memory = tnc_malloc(4);
    ASSERT_NE(memory, nullptr);
    memcpy(memory, "new!", 4);
    // The array drops its old content and adopts this pointer without copying, with size and
    // capacity both 4. The caller must not free the block afterwards.
    tnc_bytes_array_move_mem(&a, memory, 4);
    EXPECT_EQ(bytes_of(a), "new!");
    EXPECT_EQ(a.capacity, 4u);
    tnc_bytes_array_free(&a); // frees the moved block; leaks show in the sanitizer build
}

TEST_F(Strings, BytesEquality)
{
    tnc_bytes_array a = tnc_bytes_array_create_and_set("abc", 3);
    tnc_bytes_array b = {nullptr, 0, 0};
    tnc_bytes_array_set_view(&b, "abc", 3);
    tnc_bytes_array c = {nullptr, 0, 0};
    tnc_bytes_array_set_view(&c, "abd", 3);
    EXPECT_EQ(tnc_bytes_array_is_equal(&a, &b), TNC_TRUE);
    EXPECT_EQ(tnc_bytes_array_is_equal(&a, &c), TNC_FALSE);
    // Now c views the first two bytes of a. The address is the same, but the sizes 2 and 3 differ,
    // so the arrays are not equal.
    tnc_bytes_array_subview(&c, &a, 0, 2);
    EXPECT_EQ(tnc_bytes_array_is_equal(&a, &c), TNC_FALSE);
    tnc_bytes_array_free(&a);
}

// Whether memory belongs to a string's or array's own storage decides whether changing the
// owner may free or overwrite it; views own nothing.
TEST_F(Strings, StorageContains)
{
    tnc_string s = tnc_string_create_and_set("abcd");
    tnc_bytes_array a = tnc_bytes_array_create_and_set("wxyz", 4);
    ASSERT_EQ(s.capacity, 4u);
    ASSERT_EQ(a.capacity, 4u);
    // With capacity 4 the positions 0 to 4 count as inside. Position 4, where a string keeps its
    // terminator, is included; 5 and -1 are not.
    const struct {
        long offset;
        int contained;
    } cases[] = {{0, TNC_TRUE}, {3, TNC_TRUE}, {4, TNC_TRUE}, {5, TNC_FALSE}, {-1, TNC_FALSE}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.offset);
        // Addresses computed as integers: pointer arithmetic outside a block is undefined.
        const auto at = [&c](const void *base) {
            return reinterpret_cast<const void *>(reinterpret_cast<uintptr_t>(base) + c.offset);
        };
        EXPECT_EQ(tnc_string_storage_contains(&s, at(s.data)), c.contained);
        EXPECT_EQ(tnc_bytes_array_storage_contains(&a, at(a.data)), c.contained);
    }
    // Same characters as s but at another address, so only the location can decide the answer.
    const char outside[] = "abcd";
    EXPECT_EQ(tnc_string_storage_contains(&s, outside), TNC_FALSE);
    EXPECT_EQ(tnc_bytes_array_storage_contains(&a, outside), TNC_FALSE);
    EXPECT_EQ(tnc_string_storage_contains(&s, nullptr), TNC_FALSE);
    tnc_string view = tnc_string_create_view(outside);
    tnc_bytes_array bytes_view = {nullptr, 0, 0};
    tnc_bytes_array_set_view(&bytes_view, outside, 4);
    // The pointer equals the view's own data, yet the answer is false because capacity 0 means
    // there is no storage.
    EXPECT_EQ(tnc_string_storage_contains(&view, outside), TNC_FALSE);
    EXPECT_EQ(tnc_bytes_array_storage_contains(&bytes_view, outside), TNC_FALSE);
    EXPECT_EQ(tnc_string_storage_contains(nullptr, outside), TNC_FALSE);
    EXPECT_EQ(tnc_bytes_array_storage_contains(nullptr, outside), TNC_FALSE);
    tnc_string_free(&s);
    tnc_bytes_array_free(&a);
}

TEST_F(Strings, HexDump)
{
    // Width 0 keeps everything on one line. A continued line starts with a blank, and a line is
    // not filled to its last column: with width 6, " CD EF" would take all six columns and is
    // already split, while width 12 holds the 11 columns of four bytes.
    const struct {
        std::vector<unsigned char> bytes;
        unsigned width;
        const char *dump;
    } cases[] = {
        {{0x01, 0xAB}, 0, "01 AB"},
        {{}, 0, ""},
        {{0x00}, 0, "00"},
        {{0x01, 0xAB, 0xCD, 0xEF}, 6, "01 AB\n CD\n EF"},
        {{0x01, 0xAB, 0xCD, 0xEF}, 9, "01 AB CD\n EF"},
        {{0x01, 0xAB, 0xCD, 0xEF}, 12, "01 AB CD EF"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dump);
        tnc_bytes_array bytes = {nullptr, 0, 0};
        tnc_bytes_array_set_view(&bytes, c.bytes.data(), static_cast<unsigned>(c.bytes.size()));
        // The old text shows that the dump replaces the content and is not appended to it.
        tnc_string s = tnc_string_create_and_set("previous");
        ASSERT_EQ(tnc_bytes_array_to_string(&s, &bytes, c.width), 0);
        EXPECT_EQ(text_of(s), c.dump);
        tnc_string_free(&s);
    }
}

} // namespace
