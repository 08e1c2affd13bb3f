// Step counting of the fixed-step solver and its settings.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "kernel/solver/tnc_solver.h"
#include "kernel/solver/tnc_solver_method.h"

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
                      step_case{-1, -0.002, -1, -2},   // negative times round away from zero by 1e-5
                      step_case{0, 0.000995, 1, 1}));  // 1e-5 tolerance below the next step

TEST(StepCount, ThermalRateOfTen)
{
    int index = 0;
    EXPECT_EQ(tnc_amount_of_solver_steps_necessary(&index, 10, 1.0), 10);
    EXPECT_EQ(tnc_amount_of_solver_steps_necessary(&index, 10, 1.05), 0);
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
