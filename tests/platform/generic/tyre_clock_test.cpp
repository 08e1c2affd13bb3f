// The tyre's clock on its own: what an update's time means in each state of the clock, and how each
// event moves it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "generic/tnc_types.h"
#include "interface/tnc/api_test_support.h"
#include "kernel/solver/tnc_solver.h"
#include "platform/generic/tnc_tyre_clock.h"

namespace {

// kind of tyre => a started clock at 2 s whose outputs are of that time
tnc_tyre_clock clock_at_two_seconds(int steps, int keeps_time, int skips_repeats)
{
    // The empty braces zero the fields that are not set below, prepared among them, so a case
    // starts from a known clock and changes only what it names.
    tnc_tyre_clock clock{};
    clock.steps = steps;
    clock.keeps_time = keeps_time;
    clock.skips_repeats = skips_repeats;
    clock.started = 1;
    clock.outputs_current = 1;
    clock.time = 2.0;
    return clock;
}

// One row: the switches and outputs_current go into a clock standing at 2 s, time is the update
// put to it, and expected is the action that must come back.
struct meaning_case {
    const char *name;
    int steps;
    int keeps_time;
    int skips_repeats;
    // At 2.0 s on a stepping tyre this field alone turns the answer: 1 makes the update a repeat,
    // 0 asks for an evaluation because there are no outputs of that time to hand back.
    int outputs_current;
    double time;
    tnc_tyre_clock_action expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// meaning_case. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const meaning_case &c, std::ostream *os)
{
    *os << c.name;
}

class Meaning : public ::testing::TestWithParam<meaning_case> {};

TEST_P(Meaning, OfAnUpdatesTime)
{
    const meaning_case c = GetParam();
    tnc_tyre_clock clock = clock_at_two_seconds(c.steps, c.keeps_time, c.skips_repeats);
    // The helper gives a clock with current outputs, so the rows that follow a failure have to
    // clear the field here, before the meaning is asked.
    clock.outputs_current = c.outputs_current;
    EXPECT_EQ(c.expected, tnc_tyre_clock_meaning(&clock, c.time));
}

constexpr tnc_tyre_clock_action k_repeat = TNC_TYRE_CLOCK_REPEAT;
constexpr tnc_tyre_clock_action k_evaluate = TNC_TYRE_CLOCK_EVALUATE;
constexpr tnc_tyre_clock_action k_step = TNC_TYRE_CLOCK_STEP;
constexpr tnc_tyre_clock_action k_restart = TNC_TYRE_CLOCK_RESTART;
constexpr tnc_tyre_clock_action k_outside = TNC_TYRE_CLOCK_OUTSIDE;

INSTANTIATE_TEST_SUITE_P(
    Cases, Meaning,
    ::testing::Values(meaning_case{"repeat", 1, 1, 1, 1, 2.000005, k_repeat},
                      meaning_case{"repeat_without_equations", 0, 0, 1, 1, 2.0, k_repeat},
                      meaning_case{"no_repeat_with_the_host_integrating", 0, 0, 0, 1, 2.0, k_step},
                      meaning_case{"no_repeat_after_a_failure", 1, 1, 1, 0, 2.0, k_evaluate},
                      meaning_case{"before_the_next_step_after_a_failure", 1, 1, 1, 0, 2.0005, k_evaluate},
                      meaning_case{"before_the_next_step_with_outputs", 1, 1, 1, 1, 2.0005, k_step},
                      meaning_case{"next_step", 1, 1, 1, 0, 2.001, k_step},
                      meaning_case{"behind_left_to_the_solver", 1, 1, 1, 1, 1.5, k_step},
                      meaning_case{"ten_seconds_on", 1, 1, 1, 1, 12.0, k_step},
                      meaning_case{"beyond_ten_seconds", 1, 1, 1, 1, 12.002, k_restart},
                      meaning_case{"beyond_ten_seconds_thermal_only", 0, 1, 1, 1, 13.0, k_restart},
                      meaning_case{"no_time_of_its_own", 0, 0, 1, 1, 1e6, k_step},
                      meaning_case{"outside_the_time_line", 1, 1, 1, 1, -1.0, k_outside},
                      meaning_case{"minus_one_without_equations", 0, 0, 1, 1, -1.0, k_step}),
    [](const ::testing::TestParamInfo<meaning_case> &info) { return std::string(info.param.name); });

TEST(TyreClock, BeforeItsStartEveryTimeStartsTheTyre)
{
    // started stays 0 here, and that outranks the time: 0.0 equals the zeroed clock's time without
    // being a repeat, -1.0 is not outside the time line, and 5000.0 is no restart.
    tnc_tyre_clock clock{};
    clock.steps = 1;
    clock.keeps_time = 1;
    clock.skips_repeats = 1;
    for (double time : {0.0, -1.0, -1000.0, 5000.0}) {
        EXPECT_EQ(TNC_TYRE_CLOCK_START, tnc_tyre_clock_meaning(&clock, time)) << time;
    }
}

// The events of a tyre's life in turn, each with the clock it leaves: started, initial conditions
// set ahead, outputs of the clock's time, and that time.
TEST(TyreClock, EachEventMovesTheClockItsOwnWay)
{
    struct event {
        const char *what;
        // A std::function, because the rows mix plain functions with lambdas that carry captured
        // arguments.
        std::function<void(tnc_tyre_clock *)> happen;
        int started;
        int prepared;
        int outputs_current;
        double time;
    };
    // Builds an event from the arguments of one update. The inner lambda must capture by value,
    // since it is called long after these parameters are gone.
    const auto update = [](tnc_tyre_clock_action action, double time, int status) {
        return [=](tnc_tyre_clock *p) { tnc_tyre_clock_after_update(p, action, time, status); };
    };
    // The rows are cumulative: each event acts on the clock the row before left, so inserting or
    // moving one changes what later rows must expect. For example, the failed start keeps prepared
    // at 1, and the successful start after it clears prepared and takes over 100.0. A refused time
    // at 99.0 leaves outputs and time alone, whereas the failure at 100.5 drops the outputs but
    // keeps 100.0.
    const event events[] = {
        {"initial conditions ahead", tnc_tyre_clock_prepared, 0, 1, 0, 0.0},
        {"a start that fails", update(TNC_TYRE_CLOCK_START, 100.0, TNC_FAILURE), 0, 1, 0, 0.0},
        {"a start", update(TNC_TYRE_CLOCK_START, 100.0, TNC_SUCCESS), 1, 0, 1, 100.0},
        {"a refused time", update(TNC_TYRE_CLOCK_STEP, 99.0, TNC_SOLVER_REFUSED), 1, 0, 1, 100.0},
        {"a failed update", update(TNC_TYRE_CLOCK_STEP, 100.5, TNC_FAILURE), 1, 0, 0, 100.0},
        {"an evaluation", update(TNC_TYRE_CLOCK_EVALUATE, 100.0005, TNC_SUCCESS), 1, 0, 1, 100.0005},
        {"a step outside the time line", update(TNC_TYRE_CLOCK_OUTSIDE, -1.0, TNC_SUCCESS), 1, 0, 0, 100.0005},
        {"a step", update(TNC_TYRE_CLOCK_STEP, 100.001, TNC_SUCCESS), 1, 0, 1, 100.001},
        {"a stabilisation", tnc_tyre_clock_stabilised, 1, 0, 0, 100.001},
        {"a step", update(TNC_TYRE_CLOCK_STEP, 100.002, TNC_SUCCESS), 1, 0, 1, 100.002},
        {"initial conditions anew", tnc_tyre_clock_prepared, 1, 0, 0, 100.002},
        {"a restart that fails", update(TNC_TYRE_CLOCK_RESTART, 120.0, TNC_FAILURE), 1, 0, 0, 100.002},
        {"a restore", [](tnc_tyre_clock *p) { tnc_tyre_clock_restored(p, 1, 3.0); }, 1, 0, 0, 3.0},
        {"a restore before the start", [](tnc_tyre_clock *p) { tnc_tyre_clock_restored(p, 0, -1000.0); }, 0, 0, 0,
         0.0},
    };
    tnc_tyre_clock clock{};
    for (const event &e : events) {
        e.happen(&clock);
        EXPECT_EQ(e.started, clock.started) << e.what;
        EXPECT_EQ(e.prepared, clock.prepared) << e.what;
        EXPECT_EQ(e.outputs_current, clock.outputs_current) << e.what;
        // The time is compared only on a started clock, so the 0.0 in the rows that leave started
        // at 0 is a filler and not an expectation.
        if (clock.started) {
            EXPECT_EQ(e.time, clock.time) << e.what;
        }
    }
    // The last event left the clock not started, so 3.0 means a start although an earlier restore
    // had set that same time.
    EXPECT_EQ(TNC_TYRE_CLOCK_START, tnc_tyre_clock_meaning(&clock, 3.0));
}

// A clock that comes to -1 s from before steps through it as through any time, and an update
// within 1e-5 s of the clock's time with a step due is a step, not a repeat.
TEST(TyreClock, MinusOneAheadOfTheClockAndAStepDueAreSteps)
{
    struct case_ {
        double clock_time;
        double time;
        tnc_tyre_clock_action expected;
    };
    // Near -1 s the direction decides: from -1.001 it is a step ahead, from -0.999 it lies behind
    // and is outside. The last three rows share a gap of 9e-6 s, inside the repeat tolerance, yet
    // 0.499982 to 0.499991 is a step because one falls due between them. Distance alone therefore
    // does not make a repeat.
    const case_ cases[] = {{-1.001, -1.0, TNC_TYRE_CLOCK_STEP},     {-1.0, -1.0, TNC_TYRE_CLOCK_REPEAT},
                           {-0.999, -1.0, TNC_TYRE_CLOCK_OUTSIDE},  {0.499982, 0.499991, TNC_TYRE_CLOCK_STEP},
                           {0.499991, 0.499982, TNC_TYRE_CLOCK_REPEAT}, {0.5, 0.500009, TNC_TYRE_CLOCK_REPEAT}};
    for (const case_ &c : cases) {
        tnc_tyre_clock clock = clock_at_two_seconds(1, 1, 1);
        clock.time = c.clock_time;
        EXPECT_EQ(c.expected, tnc_tyre_clock_meaning(&clock, c.time)) << c.clock_time << " " << c.time;
    }
}

// A start afresh after a gap is said once, with the times and what the tyre keeps.
TEST(TyreClock, AStartAfreshIsOneWarning)
{
    tnc_api_simulation *simulation = tnc_api_simulation_create_with_logger(&api_test::record_line);
    ASSERT_NE(nullptr, simulation);
    // Drops what creating the simulation may have logged, so the total counted below belongs to
    // the two updates.
    api_test::host_lines().clear();
    tnc_tyre_clock clock = clock_at_two_seconds(1, 1, 1);
    // A restart that fails leaves the clock at 2 s, so the second call still measures its gap from
    // there: 13 - 2 = 11 s, as the message says.
    tnc_tyre_clock_after_update(&clock, TNC_TYRE_CLOCK_RESTART, 13.0, TNC_FAILURE);
    EXPECT_EQ(2.0, clock.time);
    tnc_tyre_clock_after_update(&clock, TNC_TYRE_CLOCK_RESTART, 13.0, TNC_SUCCESS);
    EXPECT_EQ(13.0, clock.time);
    EXPECT_EQ(1, clock.outputs_current);
    // The total guards against a second line of another wording, which the search for the exact
    // text would not notice.
    EXPECT_EQ(1u, api_test::host_lines().size());
    EXPECT_EQ(1, api_test::count_lines(2, "WARNING - Simulation time 13 s is 11 s after the last update (2 s), more "
                                          "than the 10 s that one update steps through: the tyre's equations start "
                                          "afresh at that time as at a first update, and the tyre keeps its "
                                          "temperatures"));
    EXPECT_EQ(1, tnc_api_simulation_terminate(simulation));
}

} // namespace
