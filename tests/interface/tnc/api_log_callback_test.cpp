// The host log callback: line formats, severities, cutting, and the process-wide registration
// that every context shares while any of them lives.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "api_test_support.h"
#include "generic/tnc_log.h"
#include "interface/tnc/tnc_api_log.h"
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

// The registry lives while any context does: ending one context, with or without a logger, leaves
// every other its lines, and a handler set afterwards receives them too.
TEST_F(ApiTest, EndingOneContextLeavesTheOthersTheirLogging)
{
    tnc_api_simulation *second = tnc_api_simulation_create_with_logger(&record_line);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(1, tnc_api_simulation_terminate(second));
    host_lines().clear();
    EXPECT_EQ(0, tnc_api_tire_update(nullptr));
    EXPECT_EQ(1, count_lines(3, "invalid tyre handle"));

    tnc_api_simulation *third = tnc_api_simulation_create();
    ASSERT_NE(nullptr, third);
    EXPECT_EQ(1, tnc_api_simulation_set_log_handler(simulation_, &record_line));
    EXPECT_EQ(1, tnc_api_simulation_terminate(third));
    host_lines().clear();
    EXPECT_EQ(0, tnc_api_tire_update(nullptr));
    EXPECT_EQ(1, count_lines(3, "invalid tyre handle"));
}

// A second recording callback, to tell which registration receives the lines.
std::vector<std::string> &other_lines()
{
    static std::vector<std::string> lines;
    return lines;
}

void record_other_line(int, const char *text)
{
    other_lines().push_back(text);
}

// A host that computes a reference with the stand-alone evaluation in the middle of a simulation:
// the evaluation's callback is the last registration and receives every later line, the end of
// the evaluation silences nobody, and a handler set again on the simulation takes the lines back.
TEST_F(ApiTest, AStandAloneEvaluationMidSimulationSilencesNobody)
{
    double typarr[TNC_API_TYPARR_SIZE] = {0};
    char error_text[TNC_API_MF_EVAL_ERROR_TEXT_SIZE] = {0};
    other_lines().clear();
    tnc_api_mf_eval_context *context = tnc_api_mf_eval_initialize(
        11104, api_test::data_file("tyre_car_fittyp62.tir").c_str(), typarr, TNC_API_TYPARR_SIZE, -1,
        &record_other_line, error_text);
    ASSERT_NE(nullptr, context) << error_text;
    double out[TNC_API_VARINF_SIZE] = {0};
    EXPECT_EQ(1, tnc_api_mf_eval_evaluate(context, TNC_API_VARINF_SIZE, out, 4000.0, 0.0, 0.0, 0.0, 0.0, 20.0));
    tnc_api_mf_eval_terminate(context);
    host_lines().clear();
    other_lines().clear();
    EXPECT_EQ(0, tnc_api_tire_update(nullptr));
    EXPECT_TRUE(host_lines().empty());
    ASSERT_EQ(1u, other_lines().size());
    EXPECT_NE(std::string::npos, other_lines()[0].find("invalid tyre handle"));

    host_lines().clear();
    EXPECT_EQ(1, tnc_api_simulation_set_log_handler(simulation_, &record_line));
    EXPECT_EQ(1, count_lines(1, "Pelmar/Tarnic")) << "the banner";
    EXPECT_EQ(0, tnc_api_tire_update(nullptr));
    EXPECT_EQ(1, count_lines(3, "invalid tyre handle"));
}

// The last context to end takes the logging with it: nothing reaches a callback until a context is
// made again, whose callback then receives every line.
TEST_F(ApiTest, TheLastContextToEndTakesTheLoggingWithIt)
{
    EXPECT_EQ(1, tnc_api_simulation_terminate(simulation_));
    simulation_ = nullptr;
    host_lines().clear();
    EXPECT_EQ(0, tnc_api_tire_update(nullptr));
    EXPECT_TRUE(host_lines().empty());
    EXPECT_EQ(nullptr, tnc_api_get_registered_log_callback());

    simulation_ = tnc_api_simulation_create_with_logger(&record_line);
    ASSERT_NE(nullptr, simulation_);
    host_lines().clear();
    EXPECT_EQ(0, tnc_api_tire_update(nullptr));
    EXPECT_EQ(1, count_lines(3, "invalid tyre handle"));
}

// A context whose registry is gone (it could not be made for want of memory) gets one with the
// next handler it registers, which then receives every line.
TEST_F(ApiTest, AHandlerSetWithoutRegistryMakesOne)
{
    ASSERT_EQ(0, tnc_log_uninit());
    host_lines().clear();
    EXPECT_EQ(0, tnc_api_tire_update(nullptr));
    EXPECT_TRUE(host_lines().empty());
    EXPECT_EQ(1, tnc_api_simulation_set_log_handler(simulation_, &record_line));
    EXPECT_EQ(1, count_lines(1, "Pelmar/Tarnic"));
    EXPECT_EQ(0, tnc_api_tire_update(nullptr));
    EXPECT_EQ(1, count_lines(3, "invalid tyre handle"));
}

} // namespace
