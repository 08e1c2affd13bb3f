// The code shown in the interface reference is code the build compiles and the tests run: every
// C, C++ or road-file block of docs/interface.md names its file of examples/ on the line before
// it and stands in that file word for word, or names the public header and holds its declarations,
// each line a line of the header. No example writes a number with a leading 0, which C reads as
// octal: a use mode 01104 would compile and be 580.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// path => the file's text ("" when it cannot be read)
std::string read_text(const std::string &path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct code_block {
    std::string file; // named on the line before the block, relative to the source tree
    std::string code;
    int line;         // of the opening fence in the reference
};

// reference text => its C and C++ blocks with the file each names
std::vector<code_block> code_blocks(const std::string &reference)
{
    std::vector<code_block> blocks;
    std::istringstream in(reference);
    std::string line;
    std::string previous;
    const std::regex named_file("`(examples/[A-Za-z0-9_./-]+|include/tnc_api\\.h)`");
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line == "```c" || line == "```cpp" || line == "```crg") {
            code_block block;
            block.line = number;
            std::smatch match;
            if (std::regex_search(previous, match, named_file)) {
                block.file = match[1];
            }
            while (std::getline(in, line) && line != "```") {
                ++number;
                block.code += line + "\n";
            }
            ++number;
            blocks.push_back(block);
        }
        if (!line.empty()) {
            previous = line;
        }
    }
    return blocks;
}

// text => its lines
std::set<std::string> lines_of(const std::string &text)
{
    std::set<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        lines.insert(line);
    }
    return lines;
}

TEST(InterfaceReference, EveryCodeBlockIsAnExampleTheTestsRun)
{
    const std::string reference = read_text(std::string(TNC_SOURCE_DIR) + "/docs/interface.md");
    ASSERT_FALSE(reference.empty());
    const std::vector<code_block> blocks = code_blocks(reference);
    EXPECT_GE(blocks.size(), 5u);
    int declarations = 0;
    for (const code_block &block : blocks) {
        ASSERT_FALSE(block.file.empty()) << "the block at line " << block.line
                                         << " names no file of examples/ and not the header";
        const std::string source = read_text(std::string(TNC_SOURCE_DIR) + "/" + block.file);
        ASSERT_FALSE(source.empty()) << block.file;
        if (block.file == "include/tnc_api.h") {
            // Declarations gathered from several places of the header: each line stands in it.
            const std::set<std::string> header = lines_of(source);
            for (const std::string &line : lines_of(block.code)) {
                EXPECT_EQ(1u, header.count(line))
                    << "the block at line " << block.line << " holds a line that the header does not:\n"
                    << line;
                ++declarations;
            }
            continue;
        }
        EXPECT_NE(std::string::npos, source.find(block.code))
            << "the block at line " << block.line << " is not in " << block.file << ":\n"
            << block.code;
    }
    // The image calls and their size queries are shown with their signatures.
    EXPECT_GE(declarations, 4);
}

// C or C++ source => the same with its comments, strings and character literals blanked
std::string code_only(const std::string &source)
{
    std::string code = source;
    size_t i = 0;
    while (i < code.size()) {
        if (code.compare(i, 2, "/*") == 0) {
            const size_t end = code.find("*/", i + 2);
            const size_t stop = end == std::string::npos ? code.size() : end + 2;
            std::fill(code.begin() + i, code.begin() + stop, ' ');
            i = stop;
        } else if (code.compare(i, 2, "//") == 0) {
            const size_t end = code.find('\n', i);
            const size_t stop = end == std::string::npos ? code.size() : end;
            std::fill(code.begin() + i, code.begin() + stop, ' ');
            i = stop;
        } else if (code[i] == '"' || code[i] == '\'') {
            const char quote = code[i];
            size_t j = i + 1;
            while (j < code.size() && code[j] != quote) {
                j += code[j] == '\\' ? 2 : 1;
            }
            const size_t stop = std::min(j + 1, code.size());
            std::fill(code.begin() + i, code.begin() + stop, ' ');
            i = stop;
        } else {
            ++i;
        }
    }
    return code;
}

TEST(InterfaceReference, NoExampleWritesAnOctalNumber)
{
    // a 0 that starts a number and is followed by more digits (not 0.5, not 10, not 0x1F)
    const std::regex octal("(^|[^A-Za-z0-9_.])0[0-9]+");
    std::set<std::string> files;
    for (const auto &entry : std::filesystem::directory_iterator(std::string(TNC_SOURCE_DIR) + "/examples")) {
        const std::string extension = entry.path().extension().string();
        if (extension == ".c" || extension == ".cpp") {
            files.insert(entry.path().string());
        }
    }
    EXPECT_GE(files.size(), 5u);
    for (const std::string &file : files) {
        const std::string code = code_only(read_text(file));
        std::smatch match;
        EXPECT_FALSE(std::regex_search(code, match, octal)) << file << ": " << match.str();
    }
    // The check itself finds what it is for, and only that.
    EXPECT_TRUE(std::regex_search(code_only("int mode = 01104;"), octal));
    EXPECT_FALSE(std::regex_search(code_only("x = 0.05 + 10 + 0x1F; /* not 01104 */ s = \"01104\";"), octal));
}

} // namespace
