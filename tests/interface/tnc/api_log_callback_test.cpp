// The host log callback: line formats, severities, cutting, and the process-wide registration
// that every context shares.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "api_test_support.h"
#include "generic/tnc_log.h"
#include "tnc_api.h"

namespace {

using api_test::ApiTest;
using api_test::count_lines;
using api_test::host_lines;
using api_test::record_line;

TEST_F(ApiTest, CreatingAContextWithALoggerShowsTheBanner)
{
    ASSERT_FALSE(host_lines().empty());
    EXPECT_EQ(1, host_lines().front().severity);
    EXPECT_EQ(0u, host_lines().front().text.rfind("INFO - ", 0));
}

TEST_F(ApiTest, AnErrorLineNamesTheReportingFunctionAndLine)
{
    host_lines().clear();
    EXPECT_EQ(0, tnc_api_tire_update(nullptr));
    ASSERT_EQ(1u, host_lines().size());
    EXPECT_EQ(3, host_lines()[0].severity);
    const std::regex format(R"(ERROR - Input error : invalid tyre handle \[tnc_api_tire_update \([0-9]+\)\])");
    EXPECT_TRUE(std::regex_match(host_lines()[0].text, format)) << host_lines()[0].text;
}

// Severity and line of a message by level: the host sees every level, unknown ones as -1.
TEST_F(ApiTest, EveryLevelMapsToItsSeverityAndName)
{
    struct level_case {
        int level;
        int severity;
        const char *line;
    };
    const level_case cases[] = {
        {TNC_LOG_LEVEL_UNKNOWN, -1, "UNKNOWN - text"},
        {TNC_LOG_LEVEL_INFO, 1, "INFO - text"},
        {TNC_LOG_LEVEL_WARNING, 2, "WARNING - text"},
        {TNC_LOG_LEVEL_ERROR, 3, "ERROR - text [function (42)]"},
        {TNC_LOG_LEVEL_DEBUG, 0, "DEBUG - text"},
        {5, -1, "UNKNOWN - text"},
        {-3, -1, "UNKNOWN - text"},
    };
    for (const level_case &c : cases) {
        host_lines().clear();
        tnc_log_msg_ex(c.level, "text", "function", 42);
        ASSERT_EQ(1u, host_lines().size()) << "level " << c.level;
        EXPECT_EQ(c.severity, host_lines()[0].severity) << "level " << c.level;
        EXPECT_EQ(c.line, host_lines()[0].text) << "level " << c.level;
    }
}

TEST_F(ApiTest, ALongMessageIsCutTo1023Characters)
{
    const std::string long_text(3000, 'x');
    host_lines().clear();
    tnc_log_msg_ex(TNC_LOG_LEVEL_WARNING, long_text.c_str(), "function", 1);
    tnc_log_msg_ex(TNC_LOG_LEVEL_ERROR, long_text.c_str(), "function", 1);
    ASSERT_EQ(2u, host_lines().size());
    EXPECT_EQ(1023u, host_lines()[0].text.size());
    EXPECT_EQ(0u, host_lines()[0].text.rfind("WARNING - xxx", 0));
    EXPECT_EQ(1023u, host_lines()[1].text.size());
}

TEST_F(ApiTest, ANewContextWithoutLoggerSilencesEveryContextUntilAHandlerIsSet)
{
    tnc_api_simulation *second = tnc_api_simulation_create();
    ASSERT_NE(nullptr, second);
    host_lines().clear();
    EXPECT_EQ(0, tnc_api_tire_update(nullptr));
    EXPECT_TRUE(host_lines().empty());
    // The writer stays registered: setting a handler on any context brings the lines back.
    EXPECT_EQ(1, tnc_api_simulation_set_log_handler(second, &record_line));
    host_lines().clear();
    EXPECT_EQ(0, tnc_api_tire_update(nullptr));
    EXPECT_EQ(1, count_lines(3, "invalid tyre handle"));
    EXPECT_EQ(0, tnc_api_simulation_set_log_handler(nullptr, &record_line));
    EXPECT_EQ(1, tnc_api_simulation_terminate(second));
}

TEST_F(ApiTest, TerminatingAnyContextSilencesTheOthersUntilANewOneIsCreated)
{
    tnc_api_simulation *second = tnc_api_simulation_create_with_logger(&record_line);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(1, tnc_api_simulation_terminate(second));
    host_lines().clear();
    EXPECT_EQ(0, tnc_api_tire_update(nullptr));
    EXPECT_EQ(1, tnc_api_simulation_set_log_handler(simulation_, &record_line));
    EXPECT_EQ(0, tnc_api_tire_update(nullptr));
    EXPECT_TRUE(host_lines().empty());
    tnc_api_simulation *third = tnc_api_simulation_create_with_logger(&record_line);
    ASSERT_NE(nullptr, third);
    host_lines().clear();
    EXPECT_EQ(0, tnc_api_tire_update(nullptr));
    EXPECT_EQ(1, count_lines(3, "invalid tyre handle"));
    EXPECT_EQ(1, tnc_api_simulation_terminate(third));
}

TEST_F(ApiTest, AStandAloneContextReplacesTheCallbackAndItsEndSilencesSimulations)
{
    double typarr[TNC_API_TYPARR_SIZE] = {0};
    char error_text[TNC_API_MF_EVAL_ERROR_TEXT_SIZE] = {0};
    tnc_api_mf_eval_context *context = tnc_api_mf_eval_initialize(
        11104, api_test::data_file("tyre_car_fittyp62.tir").c_str(), typarr, TNC_API_TYPARR_SIZE, -1, &record_line,
        error_text);
    ASSERT_NE(nullptr, context) << error_text;
    tnc_api_mf_eval_terminate(context);
    host_lines().clear();
    EXPECT_EQ(0, tnc_api_tire_update(nullptr));
    EXPECT_TRUE(host_lines().empty());
}

} // namespace
