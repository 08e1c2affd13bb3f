// Shared helpers of the property-file reader tests: a log writer that records every message,
// scratch files with given contents, and the list of valid tyre property file fixtures.
#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "generic/tnc_file.h"
#include "generic/tnc_log.h"
#include "generic/tnc_memory.h"
#include "support/log_capture.h"

namespace parser_test {

// A test whose log messages are recorded; every test starts with an empty record list.
class LoggedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        capture_ = std::make_unique<tnc_test::log_capture>();
        ASSERT_TRUE(capture_->active());
    }
    void TearDown() override
    {
        tnc_memory_fail_after(-1);
        capture_.reset();
    }

    static const std::vector<tnc_test::logged_message> &logs() { return tnc_test::captured_messages(); }
    static void clear_logs() { tnc_test::captured_messages().clear(); }

    // messages of the given level
    static std::vector<std::string> messages(int level)
    {
        std::vector<std::string> found;
        for (const tnc_test::logged_message &r : logs()) {
            if (r.level == level) {
                found.push_back(r.message);
            }
        }
        return found;
    }
    static std::vector<std::string> errors() { return messages(TNC_LOG_LEVEL_ERROR); }
    static std::vector<std::string> warnings() { return messages(TNC_LOG_LEVEL_WARNING); }

private:
    std::unique_ptr<tnc_test::log_capture> capture_;
};

inline std::string data_path(const std::string &name)
{
    return std::string(TNC_TEST_DATA_DIR) + "/" + name;
}

// name, contents => a scratch file holding exactly the contents, its name prefixed with the
// running test's name (test cases may run in parallel processes); its path
inline std::string write_scratch_file(const std::string &name, const std::string &contents)
{
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string prefix =
        test != nullptr ? std::string(test->test_suite_name()) + "." + test->name() + "." : std::string();
    const std::string path = std::string(TNC_TEST_BINARY_DIR) + "/" + prefix + name;
    FILE *file = std::fopen(path.c_str(), "wb");
    EXPECT_NE(file, nullptr) << path;
    if (file != nullptr) {
        std::fwrite(contents.data(), 1, contents.size(), file);
        std::fclose(file);
    }
    return path;
}

inline std::string read_text_file(const std::string &path)
{
    std::string text;
    FILE *file = std::fopen(path.c_str(), "rb");
    EXPECT_NE(file, nullptr) << path;
    if (file != nullptr) {
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
            text.append(buffer, n);
        }
        std::fclose(file);
    }
    return text;
}

// => true when LC_NUMERIC now uses a decimal comma (an installed German or French locale, or a
// German locale built into the scratch directory); the caller restores its locale
inline bool switch_to_decimal_comma_locale()
{
    // the locale must really read "1.5" as 1 in the C library
    const auto uses_comma = [] { return std::strtod("1.5", nullptr) == 1.0; };
    for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE"}) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr && uses_comma()) {
            return true;
        }
    }
    // Built once into the scratch directory; a private build moved into place keeps parallel
    // test processes from seeing a half-written locale.
    const std::string dir = std::string(TNC_TEST_BINARY_DIR) + "/locales";
    const std::string built = dir + "/de_DE.UTF-8/LC_NUMERIC";
    const std::string command =
        "test -f '" + built + "' || { mkdir -p '" + dir + "' && tmp=$(mktemp -d '" + dir +
        "/build.XXXXXX') && localedef -i de_DE -f UTF-8 \"$tmp/de_DE.UTF-8\" >/dev/null 2>&1; mv -T \"$tmp/de_DE.UTF-8\" '" +
        dir + "/de_DE.UTF-8' 2>/dev/null; rm -rf \"$tmp\"; test -f '" + built + "'; }";
    if (std::system(command.c_str()) != 0) {
        return false;
    }
    setenv("LOCPATH", dir.c_str(), 1);
    return std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr && uses_comma();
}

// The valid tyre property file fixtures, one per model version and tyre kind.
inline const std::vector<std::string> &tir_fixtures()
{
    static const std::vector<std::string> names = {
        "tyre_car_fittyp6.tir",  "tyre_car_fittyp60.tir", "tyre_car_fittyp61.tir",
        "tyre_car_fittyp62.tir", "tyre_car_fittyp70.tir", "tyre_motorcycle_fittyp62.tir",
    };
    return names;
}

// Runs op under every allocation-failure point: the n-th allocation fails for n = 0, 1, ... until
// op needs no more than n allocations. op(failing) gives the result; each injected failure must
// give the failure result. Returns the number of failure points tried.
template <typename Op, typename Check>
long for_each_allocation_failure(Op op, Check check_failure)
{
    long n = 0;
    for (;; ++n) {
        tnc_memory_fail_after(n);
        const auto result = op();
        const long refused = tnc_memory_injected_failures();
        tnc_memory_fail_after(-1);
        if (refused == 0) {
            break;
        }
        check_failure(result, n);
    }
    return n;
}

} // namespace parser_test
