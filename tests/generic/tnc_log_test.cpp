// Logging core: registry lifecycle, writer slots and ids, record contents, once-only limit
// warnings and the error-message writer.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "generic/tnc_log.h"
#include "generic/tnc_memory.h"

namespace {

// Every writer appends "<tag>:<message>" here, so that order and recipients are visible.
std::vector<std::string> g_calls;
// A shallow copy: its message and function pointers may be stale once the writer has returned.
// Tests read level and line from it and take the texts from the two strings below.
tnc_log_message g_last_record;
std::string g_last_message;
std::string g_last_function;

// Null texts are made visible as "(null)" in g_calls but stored as empty in the two strings, so an
// empty g_last_function stands for either a null or an empty name.
void remember(const char *tag, const tnc_log_message *record)
{
    g_calls.push_back(std::string(tag) + ":" + (record->message != nullptr ? record->message : "(null)"));
    g_last_record = *record;
    g_last_message = record->message != nullptr ? record->message : "";
    g_last_function = record->function != nullptr ? record->function : "";
}

// Three separate functions are needed because the registry refuses to register the same function
// twice.
void writer_a(const tnc_log_message *record)
{
    remember("A", record);
}
void writer_b(const tnc_log_message *record)
{
    remember("B", record);
}
void writer_c(const tnc_log_message *record)
{
    remember("C", record);
}

// The registry is global, so each test starts and ends without one. Tests that need it call
// tnc_log_init themselves with the capacity they want.
class LogRegistry : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The result is ignored: it is -1 when no registry exists, which is the usual case here.
        tnc_log_uninit();
        g_calls.clear();
    }
    void TearDown() override
    {
        // Comes first so that a test that stopped halfway cannot leave allocations failing for the
        // tests after it.
        tnc_memory_fail_after(-1);
        tnc_log_uninit();
        g_calls.clear();
    }
};

// Covers both states without a registry: before the first init, and after an uninit that dropped a
// registered writer.
TEST_F(LogRegistry, ReportingWithoutRegistryDoesNothing)
{
    tnc_log_msg_ex(TNC_LOG_LEVEL_ERROR, "lost", "f", 1);
    TNC_LOGF(TNC_LOG_LEVEL_ERROR, "lost %d", 2);
    EXPECT_EQ(tnc_add_writer(writer_a), -1);
    EXPECT_EQ(tnc_remove_writer(0), -1);
    EXPECT_EQ(tnc_log_uninit(), -1);

    ASSERT_EQ(tnc_log_init(1), 0);
    ASSERT_EQ(tnc_add_writer(writer_a), 0);
    ASSERT_EQ(tnc_log_uninit(), 0);
    tnc_log_msg_ex(TNC_LOG_LEVEL_ERROR, "after uninit", "f", 1);
    // Member order is level, message, line, function.
    const tnc_log_message record = {TNC_LOG_LEVEL_INFO, "record", 3, "g"};
    tnc_log_msg(&record);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(LogRegistry, SecondInitFailsAndKeepsWritersAndFlags)
{
    ASSERT_EQ(tnc_log_init(1), 0);
    ASSERT_EQ(tnc_add_writer(writer_a), 0);
    // The value -1 lies below the lower limit 0, so this warns once and sets the flag that the
    // second half of the test depends on.
    tnc_enforce_limits_with_warnings(0.0, -1.0, 1.0, TNC_LIMIT_SLIP_ANGLE);
    ASSERT_EQ(g_calls.size(), 1u);

    EXPECT_EQ(tnc_log_init(1), -1);
    TNC_LOG(TNC_LOG_LEVEL_INFO, "still here");
    // The same violation again stays silent. Had the failed init reset the flags, a third entry
    // would appear in g_calls.
    tnc_enforce_limits_with_warnings(0.0, -1.0, 1.0, TNC_LIMIT_SLIP_ANGLE);
    EXPECT_EQ(g_calls, (std::vector<std::string>{g_calls[0], "A:still here"}));
}

TEST_F(LogRegistry, CapacityLimitsWritersAndEachWriterRegistersOnce)
{
    ASSERT_EQ(tnc_log_init(1), 0);
    EXPECT_EQ(tnc_add_writer(writer_a), 0);
    // The single place is taken, so writer B is refused, and the message below reaches A alone.
    EXPECT_EQ(tnc_add_writer(writer_b), -1);
    EXPECT_EQ(tnc_add_writer(writer_a), -1);
    EXPECT_EQ(tnc_add_writer(nullptr), -1);
    TNC_LOG(TNC_LOG_LEVEL_WARNING, "m");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A:m"}));

    tnc_log_uninit();
    ASSERT_EQ(tnc_log_init(3), 0);
    EXPECT_EQ(tnc_add_writer(writer_a), 0);
    // Two places are still free, so this refusal can only come from the duplicate. With capacity 1
    // above, a full registry would have given the same result.
    EXPECT_EQ(tnc_add_writer(writer_a), -1);
    EXPECT_EQ(g_tnc_log.count, 1u);
}

TEST_F(LogRegistry, IdsCountUpAndAreNotReused)
{
    ASSERT_EQ(tnc_log_init(2), 0);
    EXPECT_EQ(tnc_add_writer(writer_a), 0);
    EXPECT_EQ(tnc_add_writer(writer_b), 1);
    EXPECT_EQ(tnc_remove_writer(0), 0);
    // Writer C takes the place A left but gets the next number, 2. An id held by a caller
    // therefore cannot come to mean another writer.
    EXPECT_EQ(tnc_add_writer(writer_c), 2);
    // Id 0 was removed already and 7 was never given out; both are refused.
    EXPECT_EQ(tnc_remove_writer(0), -1);
    EXPECT_EQ(tnc_remove_writer(7), -1);

    // A new registry starts the ids again.
    tnc_log_uninit();
    ASSERT_EQ(tnc_log_init(2), 0);
    EXPECT_EQ(tnc_add_writer(writer_c), 0);
}

TEST_F(LogRegistry, RemovalKeepsTheOrderOfTheOthers)
{
    ASSERT_EQ(tnc_log_init(3), 0);
    const int a = tnc_add_writer(writer_a);
    tnc_add_writer(writer_b);
    tnc_add_writer(writer_c);
    TNC_LOG(TNC_LOG_LEVEL_INFO, "1");
    // Removing the first of three is the case where the others have to keep their sequence: B
    // still comes before C in the second round.
    ASSERT_EQ(tnc_remove_writer(a), 0);
    TNC_LOG(TNC_LOG_LEVEL_INFO, "2");
    // Ids 0 to 2 are used up, so A returns as 3, and it is now called last, as the third round
    // shows.
    EXPECT_EQ(tnc_add_writer(writer_a), 3);
    TNC_LOG(TNC_LOG_LEVEL_INFO, "3");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A:1", "B:1", "C:1", "B:2", "C:2", "B:3", "C:3", "A:3"}));
    EXPECT_EQ(g_tnc_log.count, 3u);
}

TEST_F(LogRegistry, RemovingTheOnlyWriterSilencesLogging)
{
    ASSERT_EQ(tnc_log_init(1), 0);
    const int id = tnc_add_writer(writer_a);
    ASSERT_EQ(tnc_remove_writer(id), 0);
    TNC_LOG(TNC_LOG_LEVEL_ERROR, "nobody");
    EXPECT_TRUE(g_calls.empty());
    // The removal freed the only place, so B fits although the capacity is 1, and its id moves on
    // to 1.
    EXPECT_EQ(tnc_add_writer(writer_b), 1);
}

TEST_F(LogRegistry, OutOfMemoryLeavesTheRegistryUninitialised)
{
    // With 0 the very next allocation fails; -1 switches the failure off again.
    tnc_memory_fail_after(0);
    EXPECT_EQ(tnc_log_init(1), -1);
    tnc_memory_fail_after(-1);
    EXPECT_EQ(tnc_add_writer(writer_a), -1);
    EXPECT_EQ(tnc_log_uninit(), -1);
    // A failed init leaves nothing half built, so a plain retry succeeds without an uninit in
    // between.
    EXPECT_EQ(tnc_log_init(1), 0);
}

TEST_F(LogRegistry, RecordCarriesLevelTextFunctionAndLine)
{
    ASSERT_EQ(tnc_log_init(1), 0);
    tnc_add_writer(writer_a);
    // The logging call has to stay on the line directly after this one, or the expected number is
    // wrong.
    const int line = __LINE__ + 1;
    TNC_LOG(TNC_LOG_LEVEL_DEBUG, "plain");
    EXPECT_EQ(g_last_record.level, TNC_LOG_LEVEL_DEBUG);
    EXPECT_EQ(g_last_message, "plain");
    // The macro expands inside this same function, so both sides see the same __func__.
    EXPECT_EQ(g_last_function, __func__);
    EXPECT_EQ(g_last_record.line, line);

    TNC_LOGF(TNC_LOG_LEVEL_WARNING, "%s=%d", "x", 42);
    EXPECT_EQ(g_last_message, "x=42");
    EXPECT_EQ(g_last_record.level, TNC_LOG_LEVEL_WARNING);

    // Levels are not filtered by the core.
    tnc_log_msg_ex(17, "odd level", "fn", 5);
    // 17 reaches the writer unchanged, so a writer that cares about levels has to check them
    // itself.
    EXPECT_EQ(g_last_record.level, 17);
    EXPECT_EQ(g_last_function, "fn");
}

TEST_F(LogRegistry, FormattedMessagesAreCutAt1023Characters)
{
    ASSERT_EQ(tnc_log_init(1), 0);
    tnc_add_writer(writer_a);
    const std::string long_text(5000, 'x');
    TNC_LOGF(TNC_LOG_LEVEL_INFO, "<%s>", long_text.c_str());
    // The full text would be 5002 characters. The cut drops the end, including the closing
    // bracket, and keeps the start.
    ASSERT_EQ(g_last_message.size(), 1023u);
    EXPECT_EQ(g_last_message.substr(0, 3), "<xx");
}

// ---------------------------------------------------------------------------------------------
// Limit warnings

struct limit_case {
    // quantity selects the warning text and the flag. The three doubles that follow stand in the
    // order the function takes them, with the value between its limits.
    int quantity;
    double lower, value, upper;
    // Compared exactly, which works because the result is one of the three inputs and not a
    // computed number.
    double expected;
    const char *warning; // nullptr: none
};

// Adds a registry with a single place, held by writer_a under id 0. Tests that remove or replace
// the writer count on both facts.
class LimitWarnings : public LogRegistry {
protected:
    void SetUp() override
    {
        // The base has to run first: it removes any registry left over, without which the init
        // below would fail.
        LogRegistry::SetUp();
        ASSERT_EQ(tnc_log_init(1), 0);
        ASSERT_EQ(tnc_add_writer(writer_a), 0);
    }
};

TEST_F(LimitWarnings, TextsAndClampedValues)
{
    // In the first row 50 lies below 100, so 100 comes back with the lower-limit text; in the
    // second, 20000 lies above 10000, so 10000 comes back with the upper-limit text. Each quantity
    // from 0 to 7 gets such a pair.
    const limit_case cases[] = {
        {0, 100, 50, 10000, 100, "Vertical load is below tire file parameter FZMIN. It is capped at (100)."},
        {0, 100, 20000, 10000, 10000, "Vertical load is above tire file maximum parameter FZMAX. It is capped at (10000)."},
        {1, 1e5, 9e4, 4e5, 1e5, "Inflation pressure is below tire file parameter PRESMIN. It is capped at (100000)."},
        {1, 1e5, 5e5, 4e5, 4e5, "Inflation pressure is above tire file maximum parameter PRESMAX. It is capped at (400000)."},
        {2, -1.5, -2, 1.5, -1.5, "Longitudinal slip is below tire file parameter KPUMIN. It is capped at (-1.5)."},
        {2, -1.5, 2, 1.5, 1.5, "Longitudinal slip is above tire file maximum parameter KPUMAX. It is capped at (1.5)."},
        {3, -0.2, -0.3, 0.2, -0.2, "Slip angle is below tire file parameter ALPMIN. It is capped at (-0.2)."},
        {3, -0.2, 0.3, 0.2, 0.2, "Slip angle is above tire file maximum parameter ALPMAX. It is capped at (0.2)."},
        {4, -0.1, -0.5, 0.1, -0.1, "Inclination angle is below tire file parameter CAMMIN. It is capped at (-0.1)."},
        {4, -0.1, 0.5, 0.1, 0.1, "Inclination angle is above tire file maximum parameter CAMMAX. It is capped at (0.1)."},
        {5, 0.1, 0, 3, 0.1, "Road model longitudinal friction is below allowed minimum. It is capped at (0.1)."},
        {5, 0.1, 4, 3, 3, "Road model longitudinal friction is above allowed maximum. It is capped at (3)."},
        {6, 0.1, 0, 3, 0.1, "Road model lateral friction is below allowed minimum. It is capped at (0.1)."},
        {6, 0.1, 4, 3, 3, "Road model lateral friction is above allowed maximum. It is capped at (3)."},
        {7, -2, -3, 2, -2, "Road model curvature is below allowed minimum. It is capped at (-2)."},
        {7, -2, 3, 2, 2, "Road model curvature is above allowed maximum. It is capped at (2)."},
        // %g prints six significant digits.
        {0, 1234567.0, 1.0, 2e6, 1234567.0, "Vertical load is below tire file parameter FZMIN. It is capped at (1.23457e+06)."},
        // On a limit or inside: no warning, value unchanged.
        {0, 100, 100, 10000, 100, nullptr},
        {0, 100, 10000, 10000, 10000, nullptr},
        {3, -0.2, 0.05, 0.2, 0.05, nullptr},
    };
    for (const limit_case &c : cases) {
        SCOPED_TRACE(c.warning != nullptr ? c.warning : "no warning");
        // Each row needs fresh flags. The first row and the 1234567 row both go below the lower
        // limit of quantity 0, so with one shared registry the later one would stay silent.
        tnc_log_uninit();
        ASSERT_EQ(tnc_log_init(1), 0);
        tnc_add_writer(writer_a);
        g_calls.clear();
        EXPECT_EQ(tnc_enforce_limits_with_warnings(c.lower, c.value, c.upper, c.quantity), c.expected);
        if (c.warning == nullptr) {
            EXPECT_TRUE(g_calls.empty());
        } else {
            ASSERT_EQ(g_calls.size(), 1u);
            EXPECT_EQ(g_last_message, c.warning);
            EXPECT_EQ(g_last_record.level, TNC_LOG_LEVEL_WARNING);
            // Limit warnings carry no origin: the line is 0 and the function is null or empty.
            EXPECT_EQ(g_last_record.line, 0);
            EXPECT_EQ(g_last_function, "");
        }
    }
}

#if defined(TNC_EXTRA_CHECKS)
TEST_F(LimitWarnings, CrossedLimitsStopCheckedBuilds)
{
    // The lower limit 2 exceeds the upper limit 1. The call runs in a child process, which has to
    // die with the condition's text on its error stream.
    EXPECT_DEATH(tnc_enforce_limits_with_warnings(2.0, 1.5, 1.0, TNC_LIMIT_VERTICAL_LOAD), "lower_limit <= upper_limit");
}
#endif

// Comparisons with NaN are false, so neither side counts as exceeded. The caller still gets a
// usable number, but no warning tells of it.
TEST_F(LimitWarnings, NotANumberGivesTheLowerLimit)
{
    EXPECT_EQ(tnc_enforce_limits_with_warnings(-1.0, NAN, 1.0, TNC_LIMIT_CURVATURE), -1.0);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(LimitWarnings, EachQuantityAndSideWarnsOnceUntilTheNextInit)
{
    EXPECT_EQ(tnc_enforce_limits_with_warnings(100, 50, 1000, TNC_LIMIT_VERTICAL_LOAD), 100);
    // The flag silences only the message. The value 10 is still raised to 100, as on every later
    // call.
    EXPECT_EQ(tnc_enforce_limits_with_warnings(100, 10, 1000, TNC_LIMIT_VERTICAL_LOAD), 100);
    EXPECT_EQ(g_calls.size(), 1u);
    // The other side and the other quantities have flags of their own.
    tnc_enforce_limits_with_warnings(100, 5000, 1000, TNC_LIMIT_VERTICAL_LOAD);
    tnc_enforce_limits_with_warnings(100, 50, 1000, TNC_LIMIT_INFLATION_PRESSURE);
    // The three are load below, load above and pressure below; the second load below added
    // nothing.
    EXPECT_EQ(g_calls.size(), 3u);

    // A second registry creation does not reset the flags, a re-creation does.
    EXPECT_EQ(tnc_log_init(1), -1);
    tnc_enforce_limits_with_warnings(100, 50, 1000, TNC_LIMIT_VERTICAL_LOAD);
    // Still three, because the failed init left the load flag set.
    EXPECT_EQ(g_calls.size(), 3u);
    tnc_log_uninit();
    ASSERT_EQ(tnc_log_init(1), 0);
    tnc_add_writer(writer_a);
    tnc_enforce_limits_with_warnings(100, 50, 1000, TNC_LIMIT_VERTICAL_LOAD);
    // Uninit does not clear g_calls, so the one new warning brings the total to four.
    EXPECT_EQ(g_calls.size(), 4u);
}

TEST_F(LimitWarnings, WarningWhileNobodyListensIsSpent)
{
    const int id = tnc_add_writer(writer_b);
    ASSERT_EQ(id, -1); // capacity 1 is taken by writer A
    // Id 0 is the writer_a registered by SetUp, so from here the registry exists but has no
    // listener.
    ASSERT_EQ(tnc_remove_writer(0), 0);
    // Sets the flag although no writer receives the text. The same violation below is then silent
    // for the newly added writer.
    tnc_enforce_limits_with_warnings(0, -1, 1, TNC_LIMIT_LATERAL_FRICTION);
    tnc_add_writer(writer_a);
    tnc_enforce_limits_with_warnings(0, -1, 1, TNC_LIMIT_LATERAL_FRICTION);
    EXPECT_TRUE(g_calls.empty());

    // Without any registry the flag is spent as well.
    tnc_log_uninit();
    tnc_log_warn_above_upper_limit("unseen", TNC_LIMIT_CURVATURE);
    // The flags live in g_tnc_log itself and can be read after uninit. They count as spent until
    // the next successful init.
    EXPECT_EQ(g_tnc_log.upper_limit_warned[TNC_LIMIT_CURVATURE], 1);
}

// The index is checked before any flag is read or written, so a bad quantity costs the warning but
// not the clamping.
TEST_F(LimitWarnings, QuantityOutsideTheTableIsRefusedWithoutTouchingOtherFlags)
{
    // Just past the lower flags lie the upper flags, and before the upper flags the lower ones.
    for (int quantity : {TNC_LIMIT_QUANTITY_COUNT, -1, INT_MAX, INT_MIN, 100000}) {
        SCOPED_TRACE(quantity);
        tnc_log_warn_below_lower_limit("bad below", quantity);
        tnc_log_warn_above_upper_limit("bad above", quantity);
        // The value is still limited: 5 comes down to 1, and -5 below goes up to 0.
        EXPECT_EQ(tnc_enforce_limits_with_warnings(0.0, 5.0, 1.0, quantity), 1.0);
        EXPECT_EQ(tnc_enforce_limits_with_warnings(0.0, -5.0, 1.0, quantity), 0.0);
    }
    EXPECT_TRUE(g_calls.empty());
    // Both arrays are checked in full, since a stray write from one could land in the other
    // without producing any message.
    for (int q = 0; q < TNC_LIMIT_QUANTITY_COUNT; ++q) {
        EXPECT_EQ(g_tnc_log.lower_limit_warned[q], 0) << q;
        EXPECT_EQ(g_tnc_log.upper_limit_warned[q], 0) << q;
    }
    // The first and last valid indexes still warn, so the range check does not cut off either end.
    tnc_log_warn_above_upper_limit("first above", 0);
    tnc_log_warn_below_lower_limit("last below", TNC_LIMIT_QUANTITY_COUNT - 1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A:first above", "A:last below"}));
}

// ---------------------------------------------------------------------------------------------
// Error-message writer

struct emsg_call {
    // Holds copies of what the routine's pointers referred to, because the caller may change those
    // variables after the call.
    int unit, code, maximum;
    std::string text;
};
std::vector<emsg_call> g_emsg_calls;

// Returns a distinctive number, so a test can recognise it when tnc_dtemsg hands it back.
int emsg_routine(int *unit, int *code, int *maximum, const char *text)
{
    g_emsg_calls.push_back({*unit, *code, *maximum, text});
    return 77;
}

// Makes generic_writer the only writer and emsg_routine its target. A log call thus runs through
// the registry and the writer into g_emsg_calls.
class ErrorMessageWriter : public LogRegistry {
protected:
    void SetUp() override
    {
        LogRegistry::SetUp();
        g_emsg_calls.clear();
        // The highest code so far is global and outlives a registry, so it is set to 0 before each
        // test and again afterwards.
        set_dtemsg_error_level(0);
        register_emsg(emsg_routine);
        ASSERT_EQ(tnc_log_init(1), 0);
        ASSERT_EQ(tnc_add_writer(generic_writer), 0);
    }
    void TearDown() override
    {
        register_emsg(nullptr);
        set_dtemsg_error_level(0);
        LogRegistry::TearDown();
    }
};

#if !defined(TNC_FILE_TABLE)
TEST_F(ErrorMessageWriter, ForwardsInfoWarningErrorWithRunningMaximum)
{
    tnc_log_msg_ex(TNC_LOG_LEVEL_DEBUG, "debug", "f", 1);
    tnc_log_msg_ex(TNC_LOG_LEVEL_UNKNOWN, "unknown", "f", 1);
    // A level past the known ones is dropped by this writer, although the registry itself passes
    // it on.
    tnc_log_msg_ex(9, "beyond", "f", 1);
    EXPECT_TRUE(g_emsg_calls.empty());

    tnc_log_msg_ex(TNC_LOG_LEVEL_INFO, "info", "f", 1);
    tnc_log_msg_ex(TNC_LOG_LEVEL_ERROR, "bad", "parse", 42);
    // A warning after an error shows the difference between the two numbers: its own code is 1,
    // while the maximum stays 3.
    tnc_log_msg_ex(TNC_LOG_LEVEL_WARNING, "careful", "g", 2);
    ASSERT_EQ(g_emsg_calls.size(), 3u);
    EXPECT_EQ(g_emsg_calls[0].text, "INFO - info");
    EXPECT_EQ(g_emsg_calls[0].code, 0);
    EXPECT_EQ(g_emsg_calls[0].maximum, 0);
    // In this build only the error names its origin, as function(line). The info and warning texts
    // end with the message.
    EXPECT_EQ(g_emsg_calls[1].text, "ERROR - bad - parse(42)");
    EXPECT_EQ(g_emsg_calls[1].code, 3);
    EXPECT_EQ(g_emsg_calls[1].maximum, 3);
    EXPECT_EQ(g_emsg_calls[2].text, "WARNING - careful");
    EXPECT_EQ(g_emsg_calls[2].code, 1);
    EXPECT_EQ(g_emsg_calls[2].maximum, 3);
    EXPECT_EQ(g_emsg_calls[2].unit, 0);
    EXPECT_EQ(get_dtemsg_error_level(), 3);
}
#else
// Differs from the other build in two ways: debug messages are forwarded, with code 0 like info,
// and all three forwarded levels end in function(line).
TEST_F(ErrorMessageWriter, RealTimeWriterForwardsDebugAndAppendsTheOrigin)
{
    tnc_log_msg_ex(TNC_LOG_LEVEL_UNKNOWN, "unknown", "f", 1);
    EXPECT_TRUE(g_emsg_calls.empty());
    tnc_log_msg_ex(TNC_LOG_LEVEL_DEBUG, "debug", "f", 1);
    tnc_log_msg_ex(TNC_LOG_LEVEL_ERROR, "bad", "parse", 42);
    tnc_log_msg_ex(TNC_LOG_LEVEL_INFO, "info", "g", 2);
    ASSERT_EQ(g_emsg_calls.size(), 3u);
    EXPECT_EQ(g_emsg_calls[0].text, "DEBUG - debug - f(1)");
    EXPECT_EQ(g_emsg_calls[0].code, 0);
    EXPECT_EQ(g_emsg_calls[1].text, "ERROR - bad - parse(42)");
    EXPECT_EQ(g_emsg_calls[1].maximum, 3);
    EXPECT_EQ(g_emsg_calls[2].text, "INFO - info - g(2)");
    // The info message has a lower code, but the maximum still reports the earlier error.
    EXPECT_EQ(g_emsg_calls[2].maximum, 3);
}
#endif

TEST_F(ErrorMessageWriter, LongMessagesAreCutAndWithoutRoutineNothingHappens)
{
    const std::string long_text(3000, 'y');
    tnc_log_msg_ex(TNC_LOG_LEVEL_ERROR, long_text.c_str(), "f", 1);
    ASSERT_EQ(g_emsg_calls.size(), 1u);
    // The limit covers the whole composed text including the level prefix, so a long message loses
    // its end and the origin with it.
    EXPECT_EQ(g_emsg_calls[0].text.size(), 1023u);

    // The writer stays registered and is still called, but with no routine to pass the text to it
    // returns quietly, and the count remains 1.
    register_emsg(nullptr);
    tnc_log_msg_ex(TNC_LOG_LEVEL_ERROR, "unheard", "f", 1);
    EXPECT_EQ(g_emsg_calls.size(), 1u);
}

TEST_F(ErrorMessageWriter, DtemsgKeepsTheRunningMaximum)
{
    int unit = 0;
    int code = 2;
    // A start value below any code in use, so the caller's variable must visibly be overwritten.
    // The code 2 exceeds both -5 and the level 0 from SetUp.
    int maximum = -5;
    EXPECT_EQ(tnc_dtemsg(&unit, &code, &maximum, "x"), 77);
    EXPECT_EQ(maximum, 2);
    // A lower code leaves the maximum at 2, both in the caller's variable and in the stored level.
    code = 1;
    EXPECT_EQ(tnc_dtemsg(&unit, &code, &maximum, "y"), 77);
    EXPECT_EQ(maximum, 2);
    EXPECT_EQ(get_dtemsg_error_level(), 2);

    register_emsg(nullptr);
    code = 4;
    // Without a routine the result is 0 instead of 77, yet the maximum is still updated, here to
    // 4.
    EXPECT_EQ(tnc_dtemsg(&unit, &code, &maximum, "z"), 0);
    EXPECT_EQ(maximum, 4);
    // Setting the level replaces it outright and may lower it, from 4 to 1 here, whereas
    // tnc_dtemsg only raises it.
    set_dtemsg_error_level(1);
    EXPECT_EQ(get_dtemsg_error_level(), 1);
}

} // namespace
