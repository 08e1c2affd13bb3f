// File access layer (resource-directory fallback), line readers, the array file and file helpers.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "generic/tnc_file.h"
#include "generic/tnc_log.h"
#include "generic/tnc_memory.h"
#include "support/log_capture.h"

namespace fs = std::filesystem;

namespace {

// Runs the file layer against real files in a scratch directory that the fixture creates for each
// test and removes afterwards. This helper and read_file prepare and inspect those files with
// plain stdio in binary mode, so the functions under test are not judged by themselves. The
// resource directory variable and the allocation failure switch hold for the whole process, so the
// fixture resets both. Tests of the fallback to the resource directory exist only in builds
// without TNC_FILE_TABLE. The failed ASSERT in this helper leaves only the helper; the calling
// test goes on.
void write_file(const fs::path &path, const std::string &content)
{
    FILE *file = fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    fwrite(content.data(), 1, content.size(), file);
    fclose(file);
}

// A missing file gives a marker text, so that it can be told apart from an existing empty one.
std::string read_file(const fs::path &path)
{
    FILE *file = fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return "<missing>";
    }
    std::string content;
    // Kept as int, because in a char the byte 0xFF could not be told apart from EOF.
    int c;
    while ((c = fgetc(file)) != EOF) {
        content.push_back(static_cast<char>(c));
    }
    fclose(file);
    return content;
}

// A scratch directory of its own per test, removed afterwards; TNC_RESOURCE_DIR unset.
class FileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char *name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The process id and test name keep tests that run at the same time out of each other's
        // files.
        dir_ = fs::path(TNC_TEST_BINARY_DIR) / ("file_test_" + std::to_string(getpid()) + "_" + name);
        // Removes what an aborted earlier run with the same process id may have left behind.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // A value inherited from the environment would switch the fallback on in tests that expect
        // it to be off.
        unsetenv(TNC_RESOURCE_DIR_VARIABLE);
    }
    void TearDown() override
    {
        unsetenv(TNC_RESOURCE_DIR_VARIABLE);
        tnc_memory_fail_after(-1);
        std::error_code ignored;
        // This overload reports errors through its argument instead of throwing, so a failed
        // cleanup does not fail the test.
        fs::remove_all(dir_, ignored);
    }
    fs::path dir_;
};

// ---------------------------------------------------------------------------------------------
// Alternative path and the desktop file access layer

TEST_F(FileTest, AlternativePathJoinsTheResourceDirectory)
{
    // Without the variable there is no alternative, which is shown by null and not by an empty
    // path.
    EXPECT_EQ(get_alternative_path("roads/a.crg"), nullptr);
    setenv(TNC_RESOURCE_DIR_VARIABLE, "/data", 1);
    char *alternative = get_alternative_path("roads/a.crg");
    ASSERT_NE(alternative, nullptr);
    EXPECT_STREQ(alternative, "/data/roads/a.crg");
    // The joined path is allocated for the caller, who has to release it with tnc_free.
    tnc_free(alternative);

    tnc_memory_fail_after(0);
    EXPECT_EQ(get_alternative_path("roads/a.crg"), nullptr);
}

#if !defined(TNC_FILE_TABLE)
TEST_F(FileTest, OpenFallsBackToTheResourceDirectory)
{
    // A relative path that exists only below the resource directory.
    const std::string relative = "fb_roads_" + std::to_string(getpid()) + "/a.crg";
    fs::create_directories((dir_ / relative).parent_path());
    write_file(dir_ / relative, "0123456789");
    // The path is relative to the working directory. If it existed there, opening would succeed
    // without the fallback and the test would prove nothing.
    ASSERT_FALSE(fs::exists(relative));

    EXPECT_EQ(tnc_fopen(relative.c_str(), "rb"), nullptr);
    size_t size = 12345;
    EXPECT_NE(tnc_stat(relative.c_str(), &size), 0);
    // A failed stat leaves the caller's size unchanged.
    EXPECT_EQ(size, 12345u);

    setenv(TNC_RESOURCE_DIR_VARIABLE, dir_.c_str(), 1);
    void *handle = tnc_fopen(relative.c_str(), "rb");
    ASSERT_NE(handle, nullptr);
    // Zeroed and larger than the content, so the 10 bytes read are followed by a terminator for
    // the string comparison.
    char buffer[32] = {0};
    EXPECT_EQ(tnc_fread(buffer, 1, sizeof(buffer), handle), 10u);
    EXPECT_STREQ(buffer, "0123456789");
    EXPECT_EQ(tnc_fclose(handle), 0);
    EXPECT_EQ(tnc_stat(relative.c_str(), &size), 0);
    EXPECT_EQ(size, 10u);

    // Out of memory for the alternative path leaves only the unchanged path.
    tnc_memory_fail_after(0);
    EXPECT_EQ(tnc_fopen(relative.c_str(), "rb"), nullptr);
}

TEST_F(FileTest, UnchangedPathIsPreferred)
{
    const fs::path here = dir_ / "direct.txt";
    write_file(here, "direct");
    const fs::path resource = dir_ / "resource";
    // relative_path() removes the root. Joining an absolute path with the / operator of
    // std::filesystem would drop the resource directory, and the fallback file would not lie where
    // the layer looks for it.
    fs::create_directories(resource / dir_.relative_path());
    // The two files differ in length as well, 6 bytes against 16, so the stat below also shows
    // which one was taken.
    write_file(resource / dir_.relative_path() / "direct.txt", "fallback, longer");
    setenv(TNC_RESOURCE_DIR_VARIABLE, resource.c_str(), 1);

    void *handle = tnc_fopen(here.c_str(), "rb");
    ASSERT_NE(handle, nullptr);
    char buffer[32] = {0};
    tnc_fread(buffer, 1, sizeof(buffer) - 1, handle);
    EXPECT_STREQ(buffer, "direct");
    tnc_fclose(handle);
    size_t size = 0;
    EXPECT_EQ(tnc_stat(here.c_str(), &size), 0);
    EXPECT_EQ(size, 6u);

    // Items, not bytes, on the desktop.
    handle = tnc_fopen(here.c_str(), "rb");
    // Ten items of 2 bytes are requested and 6 bytes exist, so 3 whole items are counted.
    EXPECT_EQ(tnc_fread(buffer, 2, 10, handle), 3u);
    tnc_fclose(handle);
}

TEST_F(FileTest, InvalidArgumentsFailCleanly)
{
    EXPECT_EQ(tnc_fopen(nullptr, "rb"), nullptr);
    EXPECT_EQ(tnc_fopen("x", nullptr), nullptr);
    size_t size = 3;
    EXPECT_NE(tnc_stat(nullptr, &size), 0);
    // The name "x" need not exist; a null size must lead to a failure in any case.
    EXPECT_NE(tnc_stat("x", nullptr), 0);
    char buffer[4];
    EXPECT_EQ(tnc_fread(buffer, 1, 4, nullptr), 0u);
    EXPECT_NE(tnc_fclose(nullptr), 0);
}
#endif

TEST_F(FileTest, PlatformOpenAndClose)
{
    const fs::path path = dir_ / "p.txt";
    write_file(path, "x\n");
    FILE *file = tnc_platform_fopen(path.c_str(), "r");
    ASSERT_NE(file, nullptr);
    char line[8];
    // The line readers take the FILE pointer given by tnc_platform_fopen, not a handle from
    // tnc_fopen.
    EXPECT_EQ(tnc_read_line_with_checks(file, sizeof(line), line), 0);
    EXPECT_STREQ(line, "x");
    EXPECT_EQ(tnc_platform_fclose(file), 0);
    EXPECT_EQ(tnc_platform_fopen((dir_ / "missing").c_str(), "r"), nullptr);
    EXPECT_EQ(tnc_platform_fopen(nullptr, "r"), nullptr);
    EXPECT_EQ(tnc_platform_fclose(nullptr), EOF);
}

// ---------------------------------------------------------------------------------------------
// Line readers

struct line_step {
    // A newline means the line was complete and EOF that the input ended, possibly after some
    // text. Any other value is the character that no longer fitted; it has been consumed and is
    // not stored.
    int result;       // what tnc_read_line returns
    const char *text; // what it stores
};

// One input with the calls made on it; the steps run in order on the same open file, so each
// starts where the one before stopped.
struct line_case {
    const char *name;
    std::string content;
    // Includes the terminator, so a size of 4 leaves room for 3 characters.
    int size;
    std::vector<line_step> steps;
};

TEST_F(FileTest, ReadLineSteps)
{
    // With size 4, "ABCDEF" gives "ABC" and returns 'D', and the next call gives "EF", so the 'D'
    // is found only in the result. A line that fits exactly returns its newline and causes no
    // extra empty line. Carriage returns are dropped wherever they stand. With size 1 nothing but
    // the terminator is stored, yet each call still consumes a character.
    const std::vector<line_case> cases = {
        {"crlf", "ABC\r\nDEF\n", 16, {{'\n', "ABC"}, {'\n', "DEF"}, {EOF, ""}}},
        {"long line split", "ABCDEF\n", 4, {{'D', "ABC"}, {'\n', "EF"}, {EOF, ""}}},
        {"exact fit", "ABC\nD", 4, {{'\n', "ABC"}, {EOF, "D"}}},
        {"carriage returns anywhere", "A\rB\r\r\n\r\n", 8, {{'\n', "AB"}, {'\n', ""}, {EOF, ""}}},
        {"empty lines", "\n\nX", 8, {{'\n', ""}, {'\n', ""}, {EOF, "X"}}},
        {"no newline at end", "XYZ", 8, {{EOF, "XYZ"}, {EOF, ""}}},
        {"size one stores nothing", "AB\n", 1, {{'A', ""}, {'B', ""}, {'\n', ""}}},
        {"size two", "AB\n", 2, {{'B', "A"}, {'\n', ""}}},
        {"high bytes kept", "\xC3\xA9\xFF\n", 8, {{'\n', "\xC3\xA9\xFF"}}},
    };
    for (const line_case &c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir_ / "lines.txt";
        write_file(path, c.content);
        FILE *file = tnc_platform_fopen(path.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        for (const line_step &step : c.steps) {
            // A new buffer for each step, with 4 guard bytes behind the size given to the reader.
            std::vector<char> buffer(static_cast<size_t>(c.size) + 4, '#');
            EXPECT_EQ(tnc_read_line(file, c.size, buffer.data()), step.result);
            EXPECT_STREQ(buffer.data(), step.text);
            for (size_t i = static_cast<size_t>(c.size); i < buffer.size(); ++i) {
                EXPECT_EQ(buffer[i], '#') << "written beyond the size at " << i;
            }
        }
        tnc_platform_fclose(file);
    }
}

TEST_F(FileTest, ReadLineWithChecksTellsTextFromEmpty)
{
    const fs::path path = dir_ / "lines.txt";
    // Yields a text line, a line holding just a carriage return, an empty line, and a last line
    // without a newline.
    write_file(path, "key = 1\r\n\r\n\nlast");
    FILE *file = tnc_platform_fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    char line[256];
    EXPECT_EQ(tnc_read_line_with_checks(file, sizeof(line), line), 0);
    EXPECT_STREQ(line, "key = 1");
    EXPECT_EQ(tnc_read_line_with_checks(file, sizeof(line), line), -1); // only a carriage return
    // The value -1 also stands for a line without text, so a caller cannot take it as the end of
    // the file.
    EXPECT_EQ(tnc_read_line_with_checks(file, sizeof(line), line), -1); // empty
    EXPECT_EQ(tnc_read_line_with_checks(file, sizeof(line), line), 0);
    EXPECT_STREQ(line, "last");
    EXPECT_EQ(tnc_read_line_with_checks(file, sizeof(line), line), -1); // end of file
    EXPECT_EQ(tnc_read_line_with_checks(file, 1, line), -1);
    tnc_platform_fclose(file);
}

TEST_F(FileTest, ReadBlockGivesTheBytesAsTheLineReadersSeeThem)
{
    // The explicit length keeps the zero byte in the middle, where a plain literal would be cut
    // off after 'b'.
    const std::string content("a\r\nb\0c\n", 7);
    const fs::path path = dir_ / "block.txt";
    write_file(path, content);
    FILE *file = tnc_platform_fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    char buffer[8] = {'#', '#', '#', '#', '#', '#', '#', '#'};
    // Unlike the line reader, a block read keeps the carriage return and counts it.
    EXPECT_EQ(tnc_read_block(file, buffer, 3), 3u);
    EXPECT_EQ(std::string(buffer, 4), std::string("a\r\n#", 4)); // nothing written past the size
    EXPECT_EQ(tnc_read_line(file, 4, buffer), '\n');          // the next reader goes on from there
    // The zero byte is stored like any other character, so the text of a line may go on behind it.
    EXPECT_EQ(std::string(buffer, 3), std::string("b\0c", 3));
    EXPECT_EQ(tnc_read_block(file, buffer, sizeof buffer), 0u); // end of the file
    EXPECT_EQ(tnc_read_block(nullptr, buffer, sizeof buffer), 0u);
    EXPECT_EQ(tnc_read_block(file, nullptr, sizeof buffer), 0u);
    tnc_platform_fclose(file);
}

TEST_F(FileTest, ReadLineRefusesMissingFileOrBuffer)
{
    char line[4] = {'#', '#', '#', '#'};
    EXPECT_EQ(tnc_read_line(nullptr, 4, line), EOF);
    EXPECT_EQ(tnc_read_line_with_checks(nullptr, 4, line), -1);
    const fs::path path = dir_ / "x.txt";
    write_file(path, "abc\n");
    FILE *file = tnc_platform_fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(tnc_read_line(file, 0, line), EOF);
    // With size 0 there is no room even for a terminator, so the buffer must stay as it was.
    EXPECT_EQ(line[0], '#');
    EXPECT_EQ(tnc_read_line(file, 4, nullptr), EOF);
    EXPECT_EQ(tnc_read_line_with_checks(file, 4, nullptr), -1);
    // Nothing was consumed by the refused calls.
    EXPECT_EQ(tnc_read_line(file, 4, line), '\n');
    EXPECT_STREQ(line, "abc");
    tnc_platform_fclose(file);
}

// ---------------------------------------------------------------------------------------------
// Array file

// path => the values of an array file, checking its layout line by line
std::vector<double> parse_array_file(const fs::path &path)
{
    std::vector<double> values;
    FILE *file = fopen(path.c_str(), "r");
    EXPECT_NE(file, nullptr);
    // EXPECT_NE lets the function go on, and ASSERT cannot be used in a function that returns a
    // value, so the null file needs this exit.
    if (file == nullptr) {
        return values;
    }
    int header = 0;
    // Starts at -1 so that the loop below does not run if the header cannot be read.
    long count = -1;
    EXPECT_EQ(fscanf(file, "%d, %ld\n", &header, &count), 2);
    EXPECT_EQ(header, -1);
    for (long i = 0; i < count; ++i) {
        long index = -1;
        double value = 0.0;
        EXPECT_EQ(fscanf(file, "%ld, %lf\n", &index, &value), 2);
        EXPECT_EQ(index, i);
        values.push_back(value);
    }
    // The newline in the last format has already skipped trailing white space, so anything found
    // here would be an extra row.
    EXPECT_EQ(fgetc(file), EOF);
    fclose(file);
    return values;
}

TEST_F(FileTest, ArrayFileLayout)
{
    const fs::path path = dir_ / "array.out";
    const double values[] = {1.0, -0.25};
    EXPECT_EQ(tnc_write_double_array_to_file(path.c_str(), values, 2), 0);
    // The header is -1 and the number of values; each row holds an index from 0 and the value with
    // 16 decimals, as in -0.25 => -2.5000000000000000e-01.
    EXPECT_EQ(read_file(path), "-1, 2\n0, 1.0000000000000000e+00\n1, -2.5000000000000000e-01\n");

    const double half = 0.5;
    EXPECT_EQ(tnc_write_double_array_to_file(path.c_str(), &half, 1), 0);
    // The old three-line content is gone, so the writer replaces the file and does not append.
    EXPECT_EQ(read_file(path), "-1, 1\n0, 5.0000000000000000e-01\n");

    // A null array is allowed when the count is 0 and still produces the header line.
    EXPECT_EQ(tnc_write_double_array_to_file(path.c_str(), nullptr, 0), 0);
    EXPECT_EQ(read_file(path), "-1, 0\n");
}

TEST_F(FileTest, ArrayFileRoundTripIsExact)
{
    std::mt19937_64 random(20202);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-300, 300);
    // The fixed values cover signed zeros, subnormal numbers and both ends of the range. One digit
    // before the point and 16 after it make 17 significant digits, enough to restore any double
    // exactly.
    std::vector<double> values = {0.0, -0.0, 1e-310, -4.9e-324, std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::lowest(), 1.0 / 3.0};
    while (values.size() < 400) {
        values.push_back(std::ldexp(mantissa(random), exponent(random)));
    }
    const fs::path path = dir_ / "array.out";
    ASSERT_EQ(tnc_write_double_array_to_file(path.c_str(), values.data(), values.size()), 0);
    const std::vector<double> back = parse_array_file(path);
    ASSERT_EQ(back.size(), values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        // Compares bits because == treats 0.0 and -0.0 as equal and would miss a lost sign.
        EXPECT_EQ(std::memcmp(&back[i], &values[i], sizeof(double)), 0) << i << ": " << values[i] << " read " << back[i];
    }
}

TEST_F(FileTest, ArrayFileThatCannotBeOpenedIsReported)
{
    tnc_test::log_capture log;
    // Opening for writing does not create missing directories, so this path cannot be opened.
    const std::string path = (dir_ / "no_such_dir" / "a.out").string();
    const double value = 1.0;
    EXPECT_EQ(tnc_write_double_array_to_file(path.c_str(), &value, 1), -1);
    ASSERT_EQ(log.messages().size(), 1u);
    EXPECT_EQ(log.messages()[0].level, TNC_LOG_LEVEL_ERROR);
    EXPECT_EQ(log.messages()[0].message, "IO error : could not open file " + path + ". \n");
    EXPECT_EQ(log.messages()[0].function, "tnc_write_double_array_to_file");
    EXPECT_EQ(tnc_write_double_array_to_file(nullptr, &value, 1), -1);
    // The path is usable here; the null array with a count of 3 is what has to be refused.
    EXPECT_EQ(tnc_write_double_array_to_file((dir_ / "b.out").c_str(), nullptr, 3), -1);
}

TEST_F(FileTest, ArrayFileWriteErrorsAreReported)
{
    // On Linux this device accepts being opened and then fails writes for lack of space, which
    // gives a write error without filling a disk.
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full on this system";
    }
    tnc_test::log_capture log;
    // A few values fit the stream buffer and fail on closing; many fail while printing.
    for (size_t n : {size_t{1}, size_t{5000}}) {
        SCOPED_TRACE(n);
        // The capture object is shared by both rounds, so the message of the first must not count
        // in the second.
        log.clear();
        const std::vector<double> values(n, 1.5);
        EXPECT_EQ(tnc_write_double_array_to_file("/dev/full", values.data(), n), -1);
        ASSERT_EQ(log.count(TNC_LOG_LEVEL_ERROR), 1u);
        const std::string &text = log.messages()[0].message;
        // One value makes about 32 bytes of text and 5000 make more than 100 kB. Which step
        // notices the error depends on the stream's buffer, so either message is accepted, but
        // just one error may be logged.
        EXPECT_TRUE(text == "IO error : could not write file /dev/full. \n" ||
                    text == "IO error : could not close file /dev/full. \n")
            << text;
        EXPECT_EQ(log.messages()[0].function, "tnc_write_double_array_to_file");
    }
}

// ---------------------------------------------------------------------------------------------
// File helpers

TEST_F(FileTest, WriteToFileAppends)
{
    const fs::path path = dir_ / "log.txt";
    EXPECT_EQ(tnc_write_to_file(path.c_str(), "one\n"), 0);
    // The text is written as it stands; used as a format, the %s would read an argument that does
    // not exist.
    EXPECT_EQ(tnc_write_to_file(path.c_str(), "two %s\n"), 0);
    EXPECT_EQ(read_file(path), "one\ntwo %s\n");

    tnc_test::log_capture log;
    const std::string missing = (dir_ / "none" / "x.txt").string();
    EXPECT_EQ(tnc_write_to_file(missing.c_str(), "x"), -1);
    ASSERT_EQ(log.messages().size(), 1u);
    EXPECT_EQ(log.messages()[0].message, "IO error : could not open file " + missing + ". \n");
    EXPECT_EQ(log.messages()[0].function, "tnc_write_to_file");
    if (fs::exists("/dev/full")) {
        log.clear();
        // Opening succeeds here and the failure comes later, so this covers a different path than
        // the missing directory above.
        EXPECT_EQ(tnc_write_to_file("/dev/full", "x"), -1);
        ASSERT_EQ(log.count(TNC_LOG_LEVEL_ERROR), 1u);
        EXPECT_EQ(log.messages()[0].function, "tnc_write_to_file");
    }
}

TEST_F(FileTest, ClearFileTruncatesOnlyExistingFiles)
{
    const fs::path path = dir_ / "c.txt";
    write_file(path, "content");
    EXPECT_EQ(tnc_clear_file(path.c_str()), 0);
    EXPECT_TRUE(fs::exists(path));
    // The file stays and only its content is removed.
    EXPECT_EQ(fs::file_size(path), 0u);

    const fs::path missing = dir_ / "missing.txt";
    // A missing file counts as success and must not be created by the call.
    EXPECT_EQ(tnc_clear_file(missing.c_str()), 0);
    EXPECT_FALSE(fs::exists(missing));
}

TEST_F(FileTest, RenameMovesTheFile)
{
    const fs::path from = dir_ / "from.txt";
    const fs::path to = dir_ / "to.txt";
    write_file(from, "moved");
    EXPECT_EQ(tnc_rename_file_name(from.c_str(), to.c_str()), 0);
    EXPECT_FALSE(fs::exists(from));
    EXPECT_EQ(read_file(to), "moved");
    // The source no longer exists after the first rename, so repeating it has to fail.
    EXPECT_NE(tnc_rename_file_name(from.c_str(), to.c_str()), 0);
    EXPECT_NE(tnc_rename_file_name(nullptr, to.c_str()), 0);
}

} // namespace
