// The code shown in the interface reference is code the build compiles and the tests run: every
// C or C++ block of docs/interface.md names its file of examples/ on the line before it and
// stands in that file word for word.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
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
    const std::regex named_file("`(examples/[A-Za-z0-9_./-]+)`");
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line == "```c" || line == "```cpp") {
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

TEST(InterfaceReference, EveryCodeBlockIsAnExampleTheTestsRun)
{
    const std::string reference = read_text(std::string(TNC_SOURCE_DIR) + "/docs/interface.md");
    ASSERT_FALSE(reference.empty());
    const std::vector<code_block> blocks = code_blocks(reference);
    EXPECT_GE(blocks.size(), 4u);
    for (const code_block &block : blocks) {
        ASSERT_FALSE(block.file.empty()) << "the block at line " << block.line << " names no file of examples/";
        const std::string source = read_text(std::string(TNC_SOURCE_DIR) + "/" + block.file);
        ASSERT_FALSE(source.empty()) << block.file;
        EXPECT_NE(std::string::npos, source.find(block.code))
            << "the block at line " << block.line << " is not in " << block.file << ":\n"
            << block.code;
    }
}

} // namespace
