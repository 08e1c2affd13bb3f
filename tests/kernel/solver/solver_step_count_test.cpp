// Step counting of the fixed-step solver and its settings.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "kernel/solver/tnc_solver.h"
#include "kernel/solver/tnc_solver_method.h"
#include "support/log_capture.h"

namespace {

struct step_case {
    int stored_index;
    double time;
    int expected_steps;
    int expected_index;
};

class StepCount : public ::testing::TestWithParam<step_case> {};

TEST_P(StepCount, StepsAndNewIndex)
{
    const step_case c = GetParam();
    int index = c.stored_index;
    EXPECT_EQ(tnc_amount_of_solver_steps_necessary(&index, TNC_SOLVER_STEP_RATE, c.time), c.expected_steps);
    EXPECT_EQ(index, c.expected_index);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StepCount,
    ::testing::Values(step_case{-1, 0.0, 1, 0},        // first update at 0 after initialisation
                      step_case{0, 0.001, 1, 1},       // one step per millisecond
                      step_case{1, 0.002, 1, 2},
                      step_case{1, 0.0105, 9, 10},     // truncate(10.51) - 1
                      step_case{0, 0.0004, 0, 0},      // within the same millisecond: no step
                      step_case{5, 0.003, -2, 3},      // backwards: negative count, counter moved back
                      step_case{-1, -0.002, -1, -2},   // negative times: the same 1e-5 tolerance
                      step_case{-3, -0.0015, 1, -2},   // between two steps before 0: the earlier one
                      step_case{-2, -0.001005, 1, -1}, // 1e-5 tolerance below a step before 0 too
                      step_case{0, 0.000995, 1, 1}));  // 1e-5 tolerance below the next step

TEST(StepCount, ThermalRateOfTen)
{
    int index = 0;
    EXPECT_EQ(tnc_amount_of_solver_steps_necessary(&index, 10, 1.0), 10);
    EXPECT_EQ(tnc_amount_of_solver_steps_necessary(&index, 10, 1.05), 0);
}

// A host that starts before 0 and updates every millisecond meets a thermal step every 0.1 s, also
// across 0: the steps fall on the same grid on both sides.
TEST(StepCount, StepsAreEvenlySpacedAcrossZero)
{
    int index = 0;
    (void)tnc_amount_of_solver_steps_necessary(&index, 10, -0.5);
    std::vector<int> steps_at;
    for (int k = 1; k <= 1000; ++k) {
        const double time = -0.5 + 0.001 * k;
        if (tnc_amount_of_solver_steps_necessary(&index, 10, time) != 0) {
            steps_at.push_back(k);
        }
    }
    ASSERT_EQ(10u, steps_at.size());
    for (size_t i = 0; i < steps_at.size(); ++i) {
        EXPECT_EQ(100 * static_cast<int>(i + 1), steps_at[i]);
    }
}

TEST(StepCount, TimeThatIsNotANumberTakesNoStepAndKeepsTheCounter)
{
    int index = 7;
    EXPECT_EQ(tnc_amount_of_solver_steps_necessary(&index, TNC_SOLVER_STEP_RATE,
                                                   std::numeric_limits<double>::quiet_NaN()),
              0);
    EXPECT_EQ(index, 7);
}

TEST(StepCount, HugeTimesStayWithinTheIntRange)
{
    int index = -1;
    EXPECT_EQ(tnc_amount_of_solver_steps_necessary(&index, TNC_SOLVER_STEP_RATE, 1e300), INT_MAX);
    EXPECT_EQ(index, INT_MAX);
    // from the top of the range straight to the bottom: the count saturates instead of overflowing
    EXPECT_EQ(tnc_amount_of_solver_steps_necessary(&index, TNC_SOLVER_STEP_RATE, -1e300), INT_MIN);
    EXPECT_EQ(index, INT_MIN);
    EXPECT_EQ(tnc_amount_of_solver_steps_necessary(&index, TNC_SOLVER_STEP_RATE,
                                                   std::numeric_limits<double>::infinity()),
              INT_MAX);
}

struct due_case {
    int stored_index;
    int rate;
    double time;
    int expected_status;
    int expected_steps;
    int expected_index;
    const char *error; // the ERROR of a refused time, else nullptr
};

class StepsDue : public ::testing::TestWithParam<due_case> {};

// The update's step count: a refused time logs its reason and leaves the counter where it was.
TEST_P(StepsDue, StepsOrARefusalThatKeepsTheCounter)
{
    const due_case c = GetParam();
    tnc_test::log_capture log;
    int index = c.stored_index;
    int count = -7;
    EXPECT_EQ(tnc_solver_steps_due(&index, c.rate, c.time, &count, "caller", 42), c.expected_status);
    EXPECT_EQ(count, c.expected_steps);
    EXPECT_EQ(index, c.expected_index);
    if (c.error != nullptr) {
        EXPECT_TRUE(log.contains(TNC_LOG_LEVEL_ERROR, c.error));
        ASSERT_EQ(log.messages().size(), 1u);
        EXPECT_EQ(log.messages()[0].function, "caller");
        EXPECT_EQ(log.messages()[0].line, 42);
    } else {
        EXPECT_TRUE(log.messages().empty());
    }
}

const double k_nan = std::numeric_limits<double>::quiet_NaN();
const double k_inf = std::numeric_limits<double>::infinity();
const char *const k_backwards = "Simulation time is going backwards";

INSTANTIATE_TEST_SUITE_P(
    Cases, StepsDue,
    ::testing::Values(
        due_case{-1, TNC_SOLVER_STEP_RATE, 0.0, 0, 1, 0, nullptr},
        due_case{1, TNC_SOLVER_STEP_RATE, 0.0105, 0, 9, 10, nullptr},
        due_case{0, TNC_SOLVER_STEP_RATE, 0.0004, 0, 0, 0, nullptr},
        due_case{5, TNC_SOLVER_STEP_RATE, 0.003, -1, 0, 5, k_backwards},
        due_case{5, TNC_SOLVER_STEP_RATE, -1e300, -1, 0, 5, k_backwards},
        due_case{5, TNC_SOLVER_STEP_RATE, -k_inf, -1, 0, 5, k_backwards},
        // at most 10 s of steps in one update
        due_case{10, TNC_SOLVER_STEP_RATE, 10.01, 0, 10000, 10010, nullptr},
        due_case{10, TNC_SOLVER_STEP_RATE, 10.0115, -1, 0, 10,
                 "Simulation time 10.0115 s is more than 10 s ahead of the last step: nothing is stepped"},
        due_case{-1, TNC_SOLVER_STEP_RATE, 1e6, -1, 0, -1,
                 "Simulation time 1000000 s is more than 10 s ahead of the last step: nothing is stepped"},
        // the top of the counter is reached, never passed
        due_case{INT_MAX - 2, TNC_SOLVER_STEP_RATE, 2147483.647, 0, 2, INT_MAX, nullptr},
        due_case{INT_MAX, TNC_SOLVER_STEP_RATE, 2147483.648, -1, 0, INT_MAX,
                 "Simulation time 2147483.648 s is beyond the range of the step counter: nothing is stepped"},
        due_case{0, TNC_SOLVER_STEP_RATE, 1e300, -1, 0, 0,
                 "Simulation time 1e+300 s is beyond the range of the step counter: nothing is stepped"},
        due_case{0, TNC_SOLVER_STEP_RATE, k_inf, -1, 0, 0,
                 "Simulation time inf s is beyond the range of the step counter: nothing is stepped"},
        due_case{0, TNC_SOLVER_STEP_RATE, k_nan, -1, 0, 0,
                 "Simulation time nan s is beyond the range of the step counter: nothing is stepped"},
        // the thermal counter: the same 10 s are 100 steps
        due_case{0, 10, 10.0, 0, 100, 100, nullptr},
        due_case{0, 10, 10.1, -1, 0, 0,
                 "Simulation time 10.1 s is more than 10 s ahead of the last step: nothing is stepped"}));

// The reach alone, as a path without a step counter of its own asks for it: a time behind the
// counter is left to the caller.
TEST(StepsDue, ReachJudgesOnlyTimesAhead)
{
    tnc_test::log_capture log;
    EXPECT_EQ(tnc_solver_time_within_reach(5, TNC_SOLVER_STEP_RATE, 0.003, "caller", 1), 0);
    EXPECT_EQ(tnc_solver_time_within_reach(5, TNC_SOLVER_STEP_RATE, 10.005, "caller", 1), 0);
    EXPECT_TRUE(log.messages().empty());
    EXPECT_EQ(tnc_solver_time_within_reach(5, TNC_SOLVER_STEP_RATE, 10.0065, "caller", 1), -1);
    EXPECT_EQ(tnc_solver_time_within_reach(5, TNC_SOLVER_STEP_RATE, 3e6, "caller", 1), -1);
    EXPECT_EQ(log.count(TNC_LOG_LEVEL_ERROR), 2u);
}

TEST(SolverMethod, ClassicalRungeKuttaWithOneMillisecond)
{
    tnc_solver_method method{};
    EXPECT_EQ(tnc_set_solver_method(&method), 0);
    EXPECT_EQ(method.method, TNC_SOLVER_METHOD_RK4);
    EXPECT_EQ(method.step_size, 0.001);
    EXPECT_EQ(method.number_of_stages, 4);
    EXPECT_EQ(method.a[0], 0.5);
    EXPECT_EQ(method.a[1], 0.5);
    EXPECT_EQ(method.a[2], 1.0);
    EXPECT_EQ(method.a[3], 0.0);
    EXPECT_EQ(method.b[0], 0.16666666666666666);
    EXPECT_EQ(method.b[1], 0.3333333333333333);
    EXPECT_EQ(method.b[2], 0.3333333333333333);
    EXPECT_EQ(method.b[3], 0.16666666666666666);
    // the weights of a consistent method add up to one
    EXPECT_NEAR(method.b[0] + method.b[1] + method.b[2] + method.b[3], 1.0, 1e-15);
}

} // namespace
