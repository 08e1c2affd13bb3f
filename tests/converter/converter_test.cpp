// The converter: its command line, console output and exit status (run as a subprocess), the
// conversion itself (called directly) and the same-file guard.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "converter/console_writer.h"
#include "converter/tirparser_utils.h"
#include "generic/tnc_log.h"
#include "kernel/parser/tnc_parser_tir_reader.h"
#include "kernel/parser/tnc_parser_typarr.h"
#include "kernel/parser/tnc_tyre_properties.h"

namespace {

// Tests a converter that turns a tyre property file into a text file of 400 numbered values, both
// as a child process and through direct calls. The subprocess tests share a fixture that copies a
// car file into a scratch directory, starts the program there and collects its exit status and
// both output streams. Array files are parsed back into doubles and held against what the reader
// and array writer give in this process. The in-process tests share the console writer's state,
// which outlasts a single call, so they reset it before and after use. The usage text here is
// compared character by character.
const std::string kUsage =
    "Utility program to convert tire property file (.tir) to tire property array.\n"
    "Usage: \n"
    "\texecutable -input inputfile.tir -output outputfile.out\n"
    "\texecutable -version\n"
    "\texecutable -help\n"
    "\n"
    "Options:\n"
    "\t-input <file> tir file to convert, required\n"
    "\t-output <file> output file with tire property array, required\n"
    "\t-version display version number\n"
    "\t-help display this message\n";

std::string data_file(const char *name) { return std::string(TNC_TEST_DATA_DIR) + "/" + name; }

// A file that cannot be opened gives an empty string, not an error, so callers that need content
// must test for it themselves.
std::string read_file(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Binary mode keeps the bytes exactly as given, and truncation drops whatever an earlier run left
// under the same name.
void write_file(const std::string &path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

bool exists(const std::string &path)
{
    // stat follows symbolic links, so a dangling link counts as absent.
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

struct RunResult {
    int status = -1000;  // exit status as the shell sees it, or -1000 when it did not exit
    std::string out;
    std::string err;
};

// Each test works in a scratch directory of its own; data files are copied there, so that a
// faulty guard can never overwrite the test data.
class Converter : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string templ = std::string(TNC_TEST_BINARY_DIR) + "/converter_XXXXXX";
        // mkdtemp replaces the XXXXXX in place, so it needs a writable, null-terminated copy of
        // the template; the finished name is read back from the same buffer.
        std::vector<char> buf(templ.begin(), templ.end());
        buf.push_back('\0');
        ASSERT_NE(mkdtemp(buf.data()), nullptr);
        dir_ = buf.data();
        car_ = dir_ + "/car.tir";
        write_file(car_, read_file(data_file("tyre_car_fittyp62.tir")));
        car_text_ = read_file(car_);
        // Later tests compare the input with this text to prove it was left alone. Were both empty
        // because the copy had failed, that comparison would pass without proving anything.
        ASSERT_FALSE(car_text_.empty());
    }
    void TearDown() override
    {
        // The quotes keep a build path with spaces together as one argument for the shell.
        const std::string cmd = "rm -rf '" + dir_ + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }

    // arguments, working directory => exit status and everything the program printed
    RunResult run(const std::vector<std::string> &args, const std::string &cwd = "") const
    {
        // Both streams go to dot-files in the scratch directory; each run truncates them, so the
        // result holds the output of that run alone.
        const std::string out_path = dir_ + "/.stdout";
        const std::string err_path = dir_ + "/.stderr";
        std::vector<std::string> all = {TNC_CONVERTER_PROGRAM};
        all.insert(all.end(), args.begin(), args.end());
        // The pointers refer to the strings in the vector above, which must not change or go away
        // before execv. The list is built before the fork, so the child has no memory to allocate.
        std::vector<char *> argv;
        for (std::string &a : all) {
            argv.push_back(&a[0]);
        }
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        // By default the program runs in the scratch directory, which is why tests can pass plain
        // names such as car.tir and look for the output under dir_.
        const std::string work = cwd.empty() ? dir_ : cwd;

        RunResult r;
        const pid_t pid = fork();
        if (pid == 0) {
            const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            // The redirection comes before execv because the new program inherits descriptors 1
            // and 2.
            if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 || chdir(work.c_str()) != 0) {
                // _exit ends the child without flushing the stdio buffers or running the exit
                // handlers it inherited from the test process. The value 127 matches none of the
                // statuses the tests expect (0 and 255), so a failed start shows up as a failure.
                _exit(127);
            }
            execv(argv[0], argv.data());
            _exit(127);
        }
        int status = 0;
        // A failed fork or a program killed by a signal leaves the status at -1000, which no test
        // expects.
        if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
            r.status = WEXITSTATUS(status);
        }
        // Read only after the wait, when the program has ended and its output is complete.
        r.out = read_file(out_path);
        r.err = read_file(err_path);
        return r;
    }

    std::string dir_;
    std::string car_;
    std::string car_text_;
};

// ---- command line ----

TEST_F(Converter, CommandLinesThatEndBeforeAnyConversion)
{
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out;
    };
    const std::string missing = "Error: input or output file missing.\n" + kUsage;
    const std::string bad_names = "Error: provide correct input and output file names.\n" + kUsage;
    // Status 255 is what a parent sees when a program exits with -1, since only the low eight bits
    // are passed on.
    const Case cases[] = {
        {{}, 0, kUsage},
        {{"-help"}, 0, kUsage},
        {{"-verbose", "-help", "-input"}, 0, kUsage},
        {{"-version"}, 0, "version: 2020.2\n"},
        {{"-output", "x.out", "-version", "-input"}, 0, "version: 2020.2\n"},
        // After an option without its value nothing further is examined.
        {{"-output", "x.out", "-input"}, 255, kUsage},
        {{"-input", "car.tir", "-output"}, 255, kUsage},
        {{"-input", "car.tir"}, 255, missing},
        {{"-output", "x.out"}, 255, missing},
        {{"car.tir", "x.out"}, 255, missing},
        // The value of -input is then tested as "-output": input "-output", output "b".
        {{"-input", "-output", "b"}, 255, bad_names},
        {{"-input", "car.tir", "-output", "-x"}, 255, bad_names},
        // The value of -input is not tested against -version.
        {{"-input", "-version", "-output", "x.out"}, 255, bad_names},
    };
    for (const Case &c : cases) {
        std::string joined;
        for (const std::string &a : c.args) {
            joined += a + " ";
        }
        const RunResult r = run(c.args);
        EXPECT_EQ(r.status, c.status) << joined;
        EXPECT_EQ(r.out, c.out) << joined;
        EXPECT_EQ(r.err, "") << joined;
    }
    // These were the output names in the cases above; neither may have been created, and the input
    // must be unchanged.
    EXPECT_FALSE(exists(dir_ + "/x.out"));
    EXPECT_FALSE(exists(dir_ + "/b"));
    EXPECT_EQ(read_file(car_), car_text_);
}

TEST_F(Converter, OptionsInAnyOrderAndUnknownArgumentsIgnored)
{
    struct Case {
        std::vector<std::string> args;
        const char *output;
    };
    const Case cases[] = {
        {{"-input", "car.tir", "-output", "a.out"}, "a.out"},
        {{"-output", "b.out", "-input", "car.tir"}, "b.out"},
        {{"-verbose", "-input", "car.tir", "extra", "-output", "c.out"}, "c.out"},
        {{"-input", "missing.tir", "-output", "x.out", "-input", "car.tir", "-output", "d.out"}, "d.out"},
    };
    // Output of the first case, kept as the reference: the order of the options and stray
    // arguments must not change a single byte.
    std::string first;
    for (const Case &c : cases) {
        const RunResult r = run(c.args);
        EXPECT_EQ(r.status, 0) << c.output << ": " << r.out;
        // In the last case this also shows that the later -input wins, as missing.tir is never
        // mentioned.
        EXPECT_EQ(r.out, "INFO - Parsing file 'car.tir'.\n") << c.output;
        EXPECT_EQ(r.err, "");
        const std::string text = read_file(dir_ + "/" + c.output);
        if (first.empty()) {
            first = text;
        }
        EXPECT_FALSE(text.empty()) << c.output;
        EXPECT_EQ(text, first) << c.output;
    }
    // The first -output of the last case was overridden by d.out, so its file must not even be
    // created.
    EXPECT_FALSE(exists(dir_ + "/x.out"));
}

// ---- the array file ----

// line "i, value" => value; the file must list the indices in order
std::vector<double> parse_array_file(const std::string &text, std::string *error)
{
    std::vector<double> values;
    std::istringstream in(text);
    std::string line;
    // The header carries index -1 and the number of values; the values start on the next line at
    // index 0.
    if (!std::getline(in, line) || line != "-1, 400") {
        *error = "bad first line: " + line;
        return values;
    }
    while (std::getline(in, line)) {
        char expected[32];
        // The next index is the number of values read so far: after 12 values the line must start
        // with "12, ". A skipped, repeated or blank line therefore stops the parse. The buffer has
        // room for the longest 64-bit index.
        std::snprintf(expected, sizeof(expected), "%zu, ", values.size());
        if (line.compare(0, std::strlen(expected), expected) != 0) {
            *error = "bad line: " + line;
            return values;
        }
        // Parsing starts just behind the prefix, at offset 4 for "12, ".
        values.push_back(std::strtod(line.c_str() + std::strlen(expected), nullptr));
    }
    return values;
}

// Adds a file name as parameter to the scratch-directory fixture, so each data file runs as a
// separate test.
class ConverterFixtures : public Converter, public ::testing::WithParamInterface<const char *> {};

// The array file holds exactly the values that reading the file and writing the array give,
// with no tyre-data check in between.
TEST_P(ConverterFixtures, WritesTheArrayOfTheFile)
{
    const std::string input = data_file(GetParam());
    const std::string output = dir_ + "/out.txt";
    const RunResult r = run({"-input", input, "-output", output});
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "INFO - Parsing file '" + input + "'.\n");
    EXPECT_EQ(r.err, "");

    const std::string text = read_file(output);
    std::string error;
    const std::vector<double> values = parse_array_file(text, &error);
    ASSERT_EQ(error, "");
    // Has to stop the test on failure, because the checks below index up to slot 399.
    ASSERT_EQ(values.size(), 400u);

    tnc_tyre_properties record;
    // Zeroed first so that a field the reader leaves alone has a known value.
    std::memset(&record, 0, sizeof(record));
    double expected[TNC_TYPARR_SIZE] = {};
    ASSERT_EQ(tnc_parser_read_from_tir_file(input.c_str(), &record), 0);
    ASSERT_EQ(tnc_parser_write_to_typarr(&record, expected), 0);
    for (size_t i = 0; i < values.size(); ++i) {
        // Exact equality on purpose: the text must carry enough digits for strtod to return the
        // very same double.
        EXPECT_EQ(values[i], expected[i]) << "slot " << i;
    }
    // Fixed slots are checked as well, because the loop above takes its expected values from the
    // array writer and would not notice two slots swapped there.
    EXPECT_EQ(values[1], record.model.FITTYP);
    EXPECT_EQ(values[17], record.lateral.LKYC);
    EXPECT_EQ(values[212], 0.01);  // Q_LOS1, array-only: its default
    for (size_t i = 362; i < 400; ++i) {
        EXPECT_EQ(values[i], 0.0) << i;
    }
    // No tyre-data check: nothing derived, nothing estimated.
    EXPECT_EQ(record.model.fittype_enum.isSet, 0);
}

// Names are resolved by data_file; a further data file is covered by adding its name here.
INSTANTIATE_TEST_SUITE_P(TestData, ConverterFixtures,
                         ::testing::Values("tyre_car_fittyp6.tir", "tyre_car_fittyp60.tir", "tyre_car_fittyp61.tir",
                                           "tyre_car_fittyp62.tir", "tyre_car_fittyp70.tir",
                                           "tyre_motorcycle_fittyp62.tir"));

TEST_F(Converter, ReaderFailureShowsOnlyTheFirstError)
{
    // FITTYP missing: the reader's ERROR is printed, the converter's own ERROR is muted.
    write_file(dir_ + "/bad.tir", "[MODEL]\nTYRESIDE = 'LEFT'\n");
    const RunResult r = run({"-input", "bad.tir", "-output", "bad.out"});
    EXPECT_EQ(r.status, 255);
    // rfind with position 0 tests for a prefix. The prefix stops before the line number, so edits
    // to the reader do not break the test.
    EXPECT_EQ(r.out.rfind("INFO - Parsing file 'bad.tir'.\nERROR - tnc_parser_check_tire_property_set line ", 0), 0u)
        << r.out;
    EXPECT_NE(r.out.find(" - The FITTYP paramter is not in the tire parameter file, but is required\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("Error occured during file parsing."), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
    EXPECT_FALSE(exists(dir_ + "/bad.out"));
}

TEST_F(Converter, UnwritableOutputFails)
{
    struct Case {
        std::string output;
        std::string message;
    };
    const Case cases[] = {
        {dir_ + "/no/such/dir/out.txt", "IO error : could not open file " + dir_ + "/no/such/dir/out.txt. \n"},
        // A full device: the write or the flush on closing fails; that is no success either.
        {"/dev/full", "/dev/full. \n"},
    };
    for (const Case &c : cases) {
        // Systems without this device skip the case.
        if (c.output == "/dev/full" && !exists("/dev/full")) {
            continue;
        }
        const RunResult r = run({"-input", "car.tir", "-output", c.output});
        EXPECT_EQ(r.status, 255) << c.output;
        EXPECT_NE(r.out.find("\nERROR - tnc_write_double_array_to_file line "), std::string::npos) << r.out;
        // For the full device only the end of the message is pinned, so it may come from the write
        // or from the close.
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
        EXPECT_EQ(r.err, "");
    }
}

// ---- the same-file guard ----

// Every way of naming the input as output is refused, before anything is read or written.
TEST_F(Converter, RefusesToOverwriteTheInput)
{
    // The relative target is resolved from the link's own directory, so it points to the scratch
    // copy.
    ASSERT_EQ(symlink("car.tir", (dir_ + "/link.tir").c_str()), 0);
    // A hard link has a path of its own that resolves to no other name, so comparing resolved
    // paths would not reveal it.
    ASSERT_EQ(link(car_.c_str(), (dir_ + "/hard.tir").c_str()), 0);
    // The directory must exist for sub/../car.tir to resolve.
    ASSERT_EQ(mkdir((dir_ + "/sub").c_str(), 0755), 0);
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"car.tir", "car.tir"},         {"./car.tir", "car.tir"},    {"car.tir", "./car.tir"},
        {"car.tir", "sub/../car.tir"},  {"car.tir", car_},           {"car.tir", "link.tir"},
        {"link.tir", "car.tir"},        {"car.tir", "hard.tir"},     {"hard.tir", "./link.tir"},
    };
    for (const auto &p : pairs) {
        const RunResult r = run({"-input", p.first, "-output", p.second});
        EXPECT_EQ(r.status, 255) << p.first << " -> " << p.second;
        const std::string head = "INFO - Parsing file '" + p.first + "'.\nERROR - parseTirFile line ";
        const std::string tail =
            " - Input-file and output-file point to the same file. These arguments should be different.\n";
        EXPECT_EQ(r.out.rfind(head, 0), 0u) << r.out;
        ASSERT_GE(r.out.size(), head.size() + tail.size()) << r.out;
        EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail) << r.out;
        // The first line break after the head must be the last character of the output, which
        // rules out a second message.
        EXPECT_EQ(r.out.find('\n', head.size()), r.out.size() - 1) << "one ERROR line only: " << r.out;
        EXPECT_EQ(read_file(car_), car_text_) << p.first << " -> " << p.second;
    }
}

TEST(ConverterSameFile, ComparesTheFilesThemselves)
{
    const std::string dir = TNC_TEST_BINARY_DIR;
    const std::string a = dir + "/same_file_a.txt";
    const std::string b = dir + "/same_file_b.txt";
    write_file(a, "a");
    write_file(b, "a");
    // A leftover from an earlier run would defeat the missing-file case.
    std::remove((dir + "/same_file_missing.txt").c_str());
    EXPECT_EQ(tirparser_same_file(a.c_str(), a.c_str()), 1);
    EXPECT_EQ(tirparser_same_file(a.c_str(), (dir + "/./same_file_a.txt").c_str()), 1);
    EXPECT_EQ(tirparser_same_file(a.c_str(), b.c_str()), 0);  // equal content, other file
    EXPECT_EQ(tirparser_same_file(a.c_str(), (dir + "/same_file_missing.txt").c_str()), 0);
    // Two spellings of a file that does not exist cannot be told apart; the reader fails on it.
    EXPECT_EQ(tirparser_same_file("missing.tir", "missing.tir"), 1);
    EXPECT_EQ(tirparser_same_file(nullptr, a.c_str()), 0);
    std::remove(a.c_str());
    std::remove(b.c_str());
}

// ---- in-process conversion and console writer ----

TEST(ConverterInProcess, ConvertsAndRefusesRepeatedly)
{
    const std::string out = std::string(TNC_TEST_BINARY_DIR) + "/in_process.out";
    // Removed first, so the array read at the end can only come from this run.
    std::remove(out.c_str());
    console_writer_reset();
    testing::internal::CaptureStdout();
    EXPECT_EQ(parseTirFile(data_file("tyre_car_fittyp70.tir").c_str(), out.c_str()), 0);
    // The logging registry is gone after each call, so a second conversion starts afresh.
    EXPECT_EQ(parseTirFile(out.c_str(), out.c_str()), -1);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("point to the same file"), std::string::npos) << printed;
    // State 2 means an error has been printed, here by the refused second call.
    EXPECT_EQ(console_writer_get_state(), 2);
    std::string error;
    // The file is still complete, so the refused call with it as both input and output did not
    // truncate it.
    EXPECT_EQ(parse_array_file(read_file(out), &error).size(), 400u);
    EXPECT_EQ(error, "");
    // Left at 2, the state would silence the writer for later tests in this process.
    console_writer_reset();
    std::remove(out.c_str());
}

TEST(ConsoleWriter, PrintsUntilTheFirstError)
{
    struct Step {
        int level;
        const char *message;
        const char *printed;
        int state_after;
    };
    // The steps run in this order on one shared state, so each row depends on those before it: 0
    // at first, 1 after a warning, 2 after an error, when nothing more is printed. The error text
    // ends in its own line break and the writer adds another, hence the two in the expected
    // output.
    const Step steps[] = {
        {TNC_LOG_LEVEL_INFO, "hello", "INFO - hello\n", 0},
        {TNC_LOG_LEVEL_DEBUG, "debug", "", 0},
        {TNC_LOG_LEVEL_UNKNOWN, "unknown", "", 0},
        {7, "odd level", "", 0},
        {TNC_LOG_LEVEL_WARNING, "careful", "WARNING - careful\n", 1},
        {TNC_LOG_LEVEL_INFO, "still here", "INFO - still here\n", 1},  // warnings do not mute
        {TNC_LOG_LEVEL_ERROR, "broken\n", "ERROR - some_function line 42 - broken\n\n", 2},
        {TNC_LOG_LEVEL_ERROR, "second", "", 2},
        {TNC_LOG_LEVEL_WARNING, "late", "", 2},
        {TNC_LOG_LEVEL_INFO, "late", "", 2},
    };
    console_writer_reset();
    for (const Step &s : steps) {
        const tnc_log_message record = {s.level, s.message, 42, "some_function"};
        testing::internal::CaptureStdout();
        console_writer(&record);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), s.printed) << s.message;
        EXPECT_EQ(console_writer_get_state(), s.state_after) << s.message;
    }
    console_writer_reset();
    // A null message and a null function name print as empty text, which leaves two spaces before
    // "line". The null record passed first prints nothing and does not mute the error after it.
    const tnc_log_message empty = {TNC_LOG_LEVEL_ERROR, nullptr, 1, nullptr};
    testing::internal::CaptureStdout();
    console_writer(nullptr);
    console_writer(&empty);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR -  line 1 - \n");
    console_writer_reset();
}

}  // namespace
