// The block-wise line reader of the property-file readers, where its blocks show: lines that cross
// the end of a block, files and lines larger than a block, the last line of a file at a block's
// end, and lines of exactly the longest length the line buffer holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/parser/tnc_parser_line_reader.h"
#include "parser_test_support.h"

namespace {

constexpr size_t block = TNC_PARSER_READ_BLOCK_SIZE;
constexpr size_t longest = TNC_PARSER_LINE_SIZE - 1;

struct expected_line {
    std::string text;
    bool too_long;
};

// Short lines of letters ("aaa...\n", "bbb...\n", ...) that fill exactly the first n bytes of a file,
// so that the case's own lines start at byte n.
struct filler {
    std::string contents;
    std::vector<expected_line> lines;
};

filler fill_to(size_t n)
{
    filler f;
    char letter = 'a';
    while (f.contents.size() < n) {
        const size_t length = std::min<size_t>(99, n - f.contents.size() - 1);
        const std::string text(length, letter);
        f.contents += text + "\n";
        f.lines.push_back({text, false});
        letter = (letter == 'z') ? 'a' : static_cast<char>(letter + 1);
    }
    return f;
}

struct reader_case {
    const char *name;
    size_t start;         // the case's own text starts at this byte, after filler lines
    std::string text;     // the case's own text
    std::vector<expected_line> lines; // what the reader gives for it
};

// contents => every line the reader gives, until it reports the end of the file
std::vector<expected_line> read_all(const std::string &contents)
{
    const std::string path = parser_test::write_scratch_file("line_reader.txt", contents);
    FILE *file = tnc_platform_fopen(path.c_str(), "r");
    EXPECT_NE(file, nullptr);
    std::vector<expected_line> lines;
    if (file == nullptr) {
        return lines;
    }
    tnc_parser_line_reader reader;
    tnc_parser_line_reader_start(&reader, file);
    tnc_parser_line line;
    while (tnc_parser_next_line(&reader, &line) && lines.size() < 1000) {
        lines.push_back({line.text, line.too_long != 0});
    }
    // the end of the file stays the end
    EXPECT_EQ(tnc_parser_next_line(&reader, &line), 0);
    tnc_platform_fclose(file);
    return lines;
}

TEST(ParserLineReader, LinesAtBlockBoundaries)
{
    const std::string max(longest, 'm');
    const std::string huge(block + 900, 'h');
    const reader_case cases[] = {
        {"line across the block end", block - 10, "0123456789ABCDEFGHIJ\nnext\n",
         {{"0123456789ABCDEFGHIJ", false}, {"next", false}}},
        {"newline as the last byte of a block", block - 5, "1234\nnext\n", {{"1234", false}, {"next", false}}},
        {"newline as the first byte of a block", block - 4, "1234\nnext\n", {{"1234", false}, {"next", false}}},
        {"CR LF split by the block end", block - 5, "1234\r\nnext\r\n", {{"1234", false}, {"next", false}}},
        {"last line without newline ending the block", block - 4, "1234", {{"1234", false}}},
        {"last line without newline across the block end", block - 4, "12345678", {{"12345678", false}}},
        {"only carriage returns at the end of the file", block - 1, "\r\r", {}},
        {"zero byte across the block end", block - 2, std::string("ab\0cd\nnext\n", 11),
         {{"ab", false}, {"next", false}}},
        {"longest line across the block end", block - 100, max + "\nnext\n", {{max, false}, {"next", false}}},
        {"longest line and CR LF across the block end", block - 100, max + "\r\nnext\n",
         {{max, false}, {"next", false}}},
        {"longest line without newline across the block end", block - 100, max, {{max, false}}},
        {"longest line with carriage returns inside", block - 100, "\r" + max + "\r\r\n", {{max, false}}},
        {"longest line, a carriage return and more text", block - 100, max + "\rmore\nnext\n",
         {{max, true}, {"next", false}}},
        {"one character too many across the block end", block - 100, max + "x\nnext\n",
         {{max, true}, {"next", false}}},
        {"line longer than a block", 0, huge + "\nnext\n", {{huge.substr(0, longest), true}, {"next", false}}},
        {"line longer than a block, not at its start", block - 7, huge + "\r\nnext",
         {{huge.substr(0, longest), true}, {"next", false}}},
        {"line longer than a block at the end of the file", 100, huge, {{huge.substr(0, longest), true}}},
    };
    for (const reader_case &c : cases) {
        const filler f = fill_to(c.start);
        ASSERT_EQ(f.contents.size(), c.start) << c.name;
        std::vector<expected_line> expected = f.lines;
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        const std::vector<expected_line> lines = read_all(f.contents + c.text);
        ASSERT_EQ(lines.size(), expected.size()) << c.name;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].text, expected[i].text) << c.name << ", line " << i;
            EXPECT_EQ(lines[i].too_long, expected[i].too_long) << c.name << ", line " << i;
        }
    }
}

TEST(ParserLineReader, FileOfManyBlocks)
{
    // numbered lines of varying length over several blocks, with every line ending style
    std::string contents;
    std::vector<std::string> expected;
    const char *const endings[] = {"\n", "\r\n", "\r\r\n"};
    for (int i = 0; contents.size() < 5 * block; ++i) {
        const std::string text = std::to_string(i) + std::string(static_cast<size_t>(i % 240), '.');
        contents += text + endings[i % 3];
        expected.push_back(text);
    }
    const std::vector<expected_line> lines = read_all(contents);
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].text, expected[i]) << i;
        EXPECT_FALSE(lines[i].too_long) << i;
    }
}

} // namespace
