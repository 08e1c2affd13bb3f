// Scalar numerics: constants, clamping, tolerant comparisons, averages, interpolation, step.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation_log_capture.h"
#include "generic/tnc_numerics.h"

namespace {

// NaN makes every ordered comparison false, so the cases that use it show which branch a function
// falls into when none of its tests hold.
const double k_nan = std::numeric_limits<double>::quiet_NaN();
// Both texts are compared word for word with the logged message, so rewording a message means
// changing it here too.
const char *const k_negative_tolerance = "Program error. Negative tolerance is not allowed.";
const char *const k_lambda_warning = "Warning in linear interpolation. Lambda out of range.";

} // namespace

TEST(NumericConstants, AreTheStoredDecimalsAndProducts)
{
    // The volatile read keeps the compiler from working out the products in advance, so they are
    // formed at run time as double multiplications.
    volatile double eps = 1e-5;
    const double eps2 = eps * eps;
    EXPECT_EQ(1e-5, TNC_EPS);
    EXPECT_EQ(eps2, TNC_EPS2);
    EXPECT_EQ(eps2 * eps2, TNC_EPS4);
    // The products differ from the literals in the last bit; formulas rely on the products.
    EXPECT_NE(1e-10, TNC_EPS2);
    EXPECT_NE(1e-20, TNC_EPS4);
    // TNC_PI is this shortened decimal and not M_PI. Swapping in the more precise value would
    // change results that tests below compare exactly, such as the sine step.
    EXPECT_EQ(3.1415927, TNC_PI);
    EXPECT_NE(M_PI, TNC_PI);
    EXPECT_EQ(1.57079635, TNC_PI_HALF);
    EXPECT_EQ(0.6366197629629073, TNC_TWO_OVER_PI);
}

TEST(SignMatchedDivisor, MovesAwayFromZeroOnTheOwnSide)
{
    struct Case {
        double d;
        double expected;
    };
    // The shift of 1e-5 goes in the direction of the input's own sign, so the result is at least
    // 1e-5 away from zero: -1e-6 becomes -1.1e-5. Both zeros count as positive and give 1e-5.
    const Case cases[] = {{0.0, 1e-5}, {-0.0, 1e-5}, {2.0, 2.0 + 1e-5}, {-2.0, -2.0 - 1e-5}, {-1e-6, -1e-6 - 1e-5}};
    for (const Case &c : cases) {
        EXPECT_EQ(c.expected, tnc_sign_matched_divisor(c.d)) << c.d;
    }
    // A NaN passes through, so the divisor does not hide an earlier bad value.
    EXPECT_TRUE(std::isnan(tnc_sign_matched_divisor(k_nan)));
}

TEST(Clamping, EnforceLimits)
{
    struct Case {
        double lower, value, upper, expected;
    };
    // The argument order is lower, value, upper. A NaN comes out as the lower limit, here 0, so it
    // is silently turned into an ordinary number; infinities end at the nearer limit.
    const Case cases[] = {{0, 5, 1, 1}, {0, -1, 1, 0}, {0, 0.5, 1, 0.5}, {0, 0, 1, 0}, {0, 1, 1, 1}, {0, k_nan, 1, 0},
                          {-3, -INFINITY, 3, -3}, {-3, INFINITY, 3, 3}};
    for (const Case &c : cases) {
        EXPECT_EQ(c.expected, tnc_enforce_limits(c.lower, c.value, c.upper)) << c.value;
    }
}

#if defined(TNC_EXTRA_CHECKS)
TEST(ClampingDeathTest, CrossedLimitsStopCheckedBuilds)
{
    // The death test runs the call in a child process and looks for the text of the failed
    // condition in its error output, so that condition's wording is part of the check.
    EXPECT_DEATH(tnc_enforce_limits(2, 1.5, 1), "lower_limit <= upper_limit");
}
#else
TEST(Clamping, CrossedLimitsGiveTheUpperLimit)
{
    // With limits crossed as 2 and 1, the upper limit wins for values on either side of the lower
    // one: 1.5 and 7 both give 1.
    EXPECT_EQ(1.0, tnc_enforce_limits(2, 1.5, 1));
    EXPECT_EQ(1.0, tnc_enforce_limits(2, 7, 1));
}
#endif

TEST(Clamping, BoundedValueTakesLowerUpperValue)
{
    struct Case {
        double lower, upper, value, expected;
    };
    // Here the argument order is lower, upper, value, unlike tnc_enforce_limits. Crossed limits
    // also end differently: with 2 and 1, the values 1.5 and 0 both give the lower limit 2, so the
    // two functions are not interchangeable.
    const Case cases[] = {{-1, 1, 3, 1}, {-1, 1, -3, -1}, {-1, 1, 0.25, 0.25}, {2, 1, 1.5, 2}, {2, 1, 0, 2}};
    for (const Case &c : cases) {
        EXPECT_EQ(c.expected, tnc_calculate_bounded_value(c.lower, c.upper, c.value)) << c.value;
    }
}

TEST(Clamping, OpenIntervalCodes)
{
    struct Case {
        double value, lower, upper;
        int code;
    };
    // The interval is open, so a value on a limit is outside. Only a lower limit above the upper
    // one is reported as empty; with equal limits, the value 1 in (1, 1) gets the lower code. NaN
    // fails every comparison and is reported as inside, so that code does not prove the value is a
    // number.
    const Case cases[] = {{0.5, 0, 1, TNC_INTERVAL_INSIDE},
                          {0, 0, 1, TNC_INTERVAL_AT_OR_BELOW_LOWER},
                          {-1, 0, 1, TNC_INTERVAL_AT_OR_BELOW_LOWER},
                          {1, 0, 1, TNC_INTERVAL_AT_OR_ABOVE_UPPER},
                          {2, 0, 1, TNC_INTERVAL_AT_OR_ABOVE_UPPER},
                          {0.5, 1, 0, TNC_INTERVAL_EMPTY},
                          {1, 1, 1, TNC_INTERVAL_AT_OR_BELOW_LOWER},
                          {k_nan, 0, 1, TNC_INTERVAL_INSIDE}};
    for (const Case &c : cases) {
        EXPECT_EQ(c.code, tnc_check_interval_open_d(c.value, c.lower, c.upper)) << c.value;
    }
    // The numeric values are pinned as well as the names. Only the inside code is 1, and both
    // outside codes are non-zero, so a plain truth test cannot tell inside from outside.
    EXPECT_EQ(0, TNC_INTERVAL_EMPTY);
    EXPECT_EQ(1, TNC_INTERVAL_INSIDE);
    EXPECT_EQ(2, TNC_INTERVAL_AT_OR_ABOVE_UPPER);
    EXPECT_EQ(3, TNC_INTERVAL_AT_OR_BELOW_LOWER);
}

TEST(Clamping, AddTolerance)
{
    const double source = 2.0;
    double target = 0.0;
    EXPECT_EQ(TNC_SUCCESS, tnc_add_tolerance(&source, &target));
    EXPECT_EQ(2.0 + 1e-5, target);
}

TEST(Signs, ZeroHasNoSign)
{
    struct Case {
        double a, b;
        int equal;
    };
    // Equal signs means both strictly positive or both strictly negative. Zero matches nothing,
    // not even another zero, and NaN gives false.
    const Case cases[] = {{1, 2, TNC_TRUE}, {-1, -2, TNC_TRUE}, {0, 1, TNC_FALSE}, {-1, 0, TNC_FALSE},
                          {0, 0, TNC_FALSE}, {1, -1, TNC_FALSE}, {k_nan, 1, TNC_FALSE}};
    for (const Case &c : cases) {
        EXPECT_EQ(c.equal, tnc_signs_are_equal(c.a, c.b)) << c.a << " " << c.b;
    }
}

TEST(Signs, MatrixSignsDiffer)
{
    // Zeros in a at index 3 and in b at index 6 face non-zero partners, while the other pairs
    // agree in sign. The result variable starts at 7, so the call has to write it.
    const TNC_MATRIX a = {{1, -2, 3, 0, 5, -6, 7, 8, 9}};
    TNC_MATRIX b = {{2, -1, 1, -5, 1, -1, 0, 3, 3}};
    int differ = 7;
    EXPECT_EQ(TNC_SUCCESS, tnc_matrix_signs_differ(a, b, &differ));
    EXPECT_EQ(0, differ); // zeros never differ in sign
    // One opposite pair is enough, and there is no tolerance: 9 against -1e-300 already counts as
    // different.
    b.m[8] = -1e-300;
    EXPECT_EQ(TNC_SUCCESS, tnc_matrix_signs_differ(a, b, &differ));
    EXPECT_EQ(1, differ);
}

TEST(TolerantComparison, IdenticalUsesAbsoluteTestNearZeroElseRelative)
{
    struct Case {
        double tolerance, a, b;
        int identical;
    };
    // The relative test divides the difference by a: 100 against 100.0001 gives 1e-6 and passes,
    // 100 against 100.01 gives 1e-4 and fails. Near a = 0 that division is useless, so the plain
    // difference is compared instead. The pair 1e-3 and 1.001e-3 differs by only 1e-6, yet fails
    // because the relative difference is 1e-3.
    const Case cases[] = {
        {1e-5, 0, 1e-6, TNC_TRUE},            // absolute near zero
        {1e-5, 0, 2e-5, TNC_FALSE},           //
        {1e-5, 1e-17, 5e-6, TNC_TRUE},        // reference below 1e-16: still absolute
        {1e-5, 100, 100.0001, TNC_TRUE},      // relative
        {1e-5, 100, 100.01, TNC_FALSE},       //
        {1e-5, 1e-3, 1.001e-3, TNC_FALSE},    // relative, although absolutely close
        {0.5, 2.0, 1.0, TNC_TRUE},            // the tolerance itself passes
        {0.0, 3.0, 3.0, TNC_TRUE},            //
        {0.1, 10, 0, TNC_FALSE},              // a is the reference: |10 / 10| = 1
        {k_nan, 1, 1, TNC_FALSE},             // a NaN tolerance fails every test
        {1e-5, k_nan, k_nan, TNC_FALSE},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.identical, tnc_double_identical(c.tolerance, c.a, c.b)) << c.a << " " << c.b;
    }
    // The reference is a: the relative test is not symmetric.
    EXPECT_EQ(TNC_FALSE, tnc_double_identical(0.6, 1.0, 3.0));
    // With a = 3 the ratio is 2/3, about 0.67, and passes 0.7; with a = 1 the same difference
    // gives 2 and fails.
    EXPECT_EQ(TNC_TRUE, tnc_double_identical(0.7, 3.0, 1.0));
    EXPECT_EQ(TNC_TRUE, tnc_double_identical_absolute(0.5, 1.0, 1.5));
    EXPECT_EQ(TNC_FALSE, tnc_double_identical_absolute(0.5, 1.0, 1.5000001));
    EXPECT_EQ(TNC_TRUE, tnc_double_identical_relative(0.5, 2.0, 3.0));
}

TEST(TolerantComparison, NegativeToleranceIsRefused)
{
    FoundationLogCapture log;
    EXPECT_EQ(TNC_FALSE, tnc_double_identical(-1, 1, 1));
    // The size is asserted first because the following lines index the first message.
    ASSERT_EQ(1u, log.messages().size());
    EXPECT_EQ(TNC_LOG_LEVEL_ERROR, log.messages()[0].level);
    EXPECT_EQ(k_negative_tolerance, log.messages()[0].message);
    EXPECT_EQ("tnc_double_identical", log.messages()[0].function);

    // A NaN tolerance is not refused, just false.
    log.clear();
    EXPECT_EQ(TNC_FALSE, tnc_double_identical(k_nan, 1, 1));
    EXPECT_TRUE(log.messages().empty());

    // The vector test stops at the first failed pair.
    EXPECT_EQ(TNC_FALSE, tnc_vector_identical(-1, TNC_VECTOR{1, 2, 3}, TNC_VECTOR{1, 2, 3}));
    EXPECT_EQ(1, log.count(TNC_LOG_LEVEL_ERROR, k_negative_tolerance));
    EXPECT_EQ("tnc_double_identical", log.messages()[0].function);
}

TEST(TolerantComparison, OrderedComparisons)
{
    struct Case {
        double a, b;
        int greater_equal, less_equal;
    };
    // A pair within tolerance satisfies both comparisons, whichever value is larger. So 1 and 1 +
    // 1e-7 are both greater-equal and less-equal, and a true result does not settle the order.
    const Case cases[] = {{2, 1, TNC_TRUE, TNC_FALSE},
                          {1, 2, TNC_FALSE, TNC_TRUE},
                          {1, 1, TNC_TRUE, TNC_TRUE},
                          {1, 1 + 1e-7, TNC_TRUE, TNC_TRUE},
                          {1 + 1e-7, 1, TNC_TRUE, TNC_TRUE},
                          {0, -1e-6, TNC_TRUE, TNC_TRUE}};
    for (const Case &c : cases) {
        EXPECT_EQ(c.greater_equal, tnc_double_greater_equal(1e-5, c.a, c.b)) << c.a << " " << c.b;
        EXPECT_EQ(c.less_equal, tnc_double_less_equal(1e-5, c.a, c.b)) << c.a << " " << c.b;
    }
}

TEST(TolerantComparison, OrderedComparisonsFallBackToStrictWithNegativeTolerance)
{
    FoundationLogCapture log;
    // The tolerant equality is refused and counts as false, which leaves the strict comparison: 2
    // against 1 holds, 1 against 1 does not. The equality is evaluated even when the strict part
    // already holds, hence one error from each of the four calls.
    EXPECT_EQ(TNC_TRUE, tnc_double_greater_equal(-1, 2, 1));
    EXPECT_EQ(TNC_FALSE, tnc_double_greater_equal(-1, 1, 1));
    EXPECT_EQ(TNC_TRUE, tnc_double_less_equal(-1, 1, 2));
    EXPECT_EQ(TNC_FALSE, tnc_double_less_equal(-1, 1, 1));
    EXPECT_EQ(4, log.count(TNC_LOG_LEVEL_ERROR, k_negative_tolerance));
}

TEST(TolerantComparison, IsBetweenBoundsInEitherOrder)
{
    struct Case {
        double a, b, value;
        int between;
    };
    // The two bounds may come in either order, and each is widened by the tolerance: 2.00000001
    // still lies between 1 and 2, while 2.1 does not. NaN is between nothing.
    const Case cases[] = {{2, 1, 1.5, TNC_TRUE},        {1, 2, 1.5, TNC_TRUE},   {1, 2, 2.00000001, TNC_TRUE},
                          {1, 2, 0.99999999, TNC_TRUE}, {1, 2, 2.1, TNC_FALSE},  {2, 1, 0.9, TNC_FALSE},
                          {1, 1, 1, TNC_TRUE},          {-1, 1, 0, TNC_TRUE},    {1, 2, k_nan, TNC_FALSE}};
    for (const Case &c : cases) {
        EXPECT_EQ(c.between, tnc_double_is_between(1e-5, c.a, c.b, c.value)) << c.a << " " << c.b << " " << c.value;
    }
    FoundationLogCapture log;
    // The value 2 lies strictly between 1 and 3, so the answer is still true, but checking each
    // bound logs its own error, which makes two.
    EXPECT_EQ(TNC_TRUE, tnc_double_is_between(-1, 1, 3, 2));
    EXPECT_EQ(2, log.count(TNC_LOG_LEVEL_ERROR, k_negative_tolerance));
}

TEST(Arrays, AverageSumsFromTheFirstElement)
{
    const double values[] = {1, 2, 3, 4};
    EXPECT_EQ(2.5, tnc_compute_average(values, 4));
    // This variant takes a sum that is already formed, here 10, and divides it by the count.
    EXPECT_EQ(2.5, tnc_compute_average_d(10.0, 4));
    // 1e16 + 1 rounds back to 1e16, so summing from the first gives 1 / 4; other orders give 0 or 0.5.
    const double ordered[] = {1e16, 1, -1e16, 1};
    EXPECT_EQ(0.25, tnc_compute_average(ordered, 4));
}

TEST(Arrays, LargestElementKeepsTheEarlierOfTies)
{
    const double values[] = {1, 3, -2, 3, 2};
    EXPECT_EQ(3.0, tnc_determine_largest_element_of_set(values, 5));
    const double single[] = {-7};
    EXPECT_EQ(-7.0, tnc_determine_largest_element_of_set(single, 1));
    // The two zeros compare equal, so only the sign bit shows which was kept. The first element
    // wins in both orders, so a later element replaces the current one only when it is strictly
    // larger.
    const double zeros[] = {0.0, -0.0};
    EXPECT_FALSE(std::signbit(tnc_determine_largest_element_of_set(zeros, 2)));
    const double negative_first[] = {-0.0, 0.0};
    EXPECT_TRUE(std::signbit(tnc_determine_largest_element_of_set(negative_first, 2)));
}

#if !defined(TNC_EXTRA_CHECKS)
TEST(Arrays, LargestElementOfAnEmptySetReadsNothing)
{
    // A count of 0 gives 0.0 without touching the pointer, so null is allowed here. The result
    // looks the same as a real maximum of zero.
    EXPECT_EQ(0.0, tnc_determine_largest_element_of_set(nullptr, 0));
}
#endif

TEST(Interpolation, LinearBetweenTwoValues)
{
    FoundationLogCapture log;
    // The result is 2 + (4 - 2) * lambda, and both ends, 0 and 1, belong to the valid range and
    // log nothing.
    EXPECT_EQ(2.0, tnc_calculate_linear_interpolation(2, 4, 0));
    EXPECT_EQ(4.0, tnc_calculate_linear_interpolation(2, 4, 1));
    EXPECT_EQ(3.0, tnc_calculate_linear_interpolation(2, 4, 0.5));
    EXPECT_TRUE(log.messages().empty());

    // Outside [0, 1]: warned, still extrapolated.
    EXPECT_EQ(5.0, tnc_calculate_linear_interpolation(2, 4, 1.5));
    // Lambda is not clamped: -0.5 gives 2 - 1 = 1, and the warning is the only sign that the
    // result lies outside the two values.
    EXPECT_EQ(1.0, tnc_calculate_linear_interpolation(2, 4, -0.5));
    ASSERT_EQ(2u, log.messages().size());
    for (const CapturedLogMessage &m : log.messages()) {
        EXPECT_EQ(TNC_LOG_LEVEL_WARNING, m.level);
        EXPECT_EQ(k_lambda_warning, m.message);
        EXPECT_EQ("tnc_calculate_linear_interpolation", m.function);
    }
}

TEST(Interpolation, TableLookup)
{
    const double xx[] = {0, 1, 2};
    const double yy[] = {0, 10, 30};
    // The points are unsorted on purpose, since each is looked up on its own. For 1.5 the segment
    // from 1 to 2 gives 10 + 0.5 * 20 = 20, and for 0.25 the first segment gives 2.5. Both ends of
    // the table, 0 and 2, are inside.
    const double xp[] = {1.5, 1, 3, -0.5, 0, 2, 0.25};
    // The table yields values from 0 to 30, so -1 marks an entry that was not written. A caller
    // has to fill the output beforehand to recognise points outside the table.
    double yp[] = {-1, -1, -1, -1, -1, -1, -1};
    tnc_numerics_linear_array_interpolation(xx, 3, yy, xp, 7, yp);
    EXPECT_EQ(20.0, yp[0]);
    EXPECT_EQ(10.0, yp[1]);
    EXPECT_EQ(-1.0, yp[2]); // outside: the caller's value stays
    EXPECT_EQ(-1.0, yp[3]);
    EXPECT_EQ(0.0, yp[4]);
    EXPECT_EQ(30.0, yp[5]);
    EXPECT_EQ(2.5, yp[6]);
}

TEST(Interpolation, InnerKnotTakesTheLaterSegment)
{
    // The first segment evaluated at its end gives 0.7 with a rounding error; the later segment
    // starts exactly at 0.7.
    const double xx[] = {0, 0.1, 0.3};
    const double yy[] = {0, 0.7, 1};
    const double xp[] = {0.1};
    double yp[] = {-1};
    tnc_numerics_linear_array_interpolation(xx, 3, yy, xp, 1, yp);
    // Exact equality is needed, since a tolerance would accept the rounded result of the first
    // segment as well.
    EXPECT_EQ(0.7, yp[0]);
}

TEST(Interpolation, TooShortTableWritesNothing)
{
    const double xx[] = {0};
    const double yy[] = {5};
    const double xp[] = {0};
    double yp[] = {-1};
    // One knot forms no segment, so nothing is written even though the point lies exactly on it.
    tnc_numerics_linear_array_interpolation(xx, 1, yy, xp, 1, yp);
    EXPECT_EQ(-1.0, yp[0]);
    tnc_numerics_linear_array_interpolation(xx, 0, yy, xp, 1, yp);
    EXPECT_EQ(-1.0, yp[0]);
}

TEST(StepFunction, SineStepBetweenLevels)
{
    struct Case {
        double x, expected;
    };
    // The width is measured from the centre to each side: with width 1 the curve rises from x = -1
    // to x = 1, passes 0.5 at 0 and is flat beyond.
    const Case cases[] = {{-2, 0}, {-1, 0}, {0, 0.5}, {1, 1}, {2, 1}};
    for (const Case &c : cases) {
        int status = TNC_SUCCESS;
        EXPECT_EQ(c.expected, tnc_gen_step_func(c.x, 1, 0, 1, &status)) << c.x;
        EXPECT_EQ(TNC_SUCCESS, status);
    }
    int status = TNC_SUCCESS;
    // With x = 0.5 and width 2, the sine argument is about 0.393, the blend about 0.691 and the
    // result about 16.91. The comparison is exact, so the shortened half pi and the order of
    // operations both matter.
    EXPECT_EQ(10.0 + (20.0 - 10.0) * (0.5 * std::sin(1.57079635 * 0.5 / 2.0) + 0.5),
              tnc_gen_step_func(0.5, 2, 10, 20, &status));
    // Monotone and symmetric about the midpoint.
    double previous = -3.0;
    // Steps of 0.02 from -2 to 2 go past the width of 1.5 on both sides, so the flat parts and the
    // joins are covered too.
    for (int i = -100; i <= 100; ++i) {
        const double x = i / 50.0;
        const double y = tnc_gen_step_func(x, 1.5, -3, 5, &status);
        EXPECT_GE(y, previous);
        // Values at x and -x lie equally far from the midpoint, so they add up to the sum of the
        // levels, -3 + 5 = 2.
        EXPECT_NEAR(2.0, y + tnc_gen_step_func(-x, 1.5, -3, 5, &status), 1e-14);
        previous = y;
    }
    EXPECT_EQ(TNC_SUCCESS, status);
}

TEST(StepFunction, ZeroWidthJumpsAtZeroWithoutDivision)
{
    int status = TNC_SUCCESS;
    // At exactly zero the lower level applies; the smallest step above it gives the upper one. A
    // width of zero is valid and leaves the status at success.
    EXPECT_EQ(-1.0, tnc_gen_step_func(0, 0, -1, 1, &status));
    EXPECT_EQ(-1.0, tnc_gen_step_func(-1e-300, 0, -1, 1, &status));
    EXPECT_EQ(1.0, tnc_gen_step_func(1e-300, 0, -1, 1, &status));
    EXPECT_EQ(TNC_SUCCESS, status);
}

TEST(StepFunction, NegativeWidthFails)
{
    int status = TNC_SUCCESS;
    // The 0.0 returned here is not between the levels 3 and 4, but with other levels it could pass
    // for a result, so a caller has to look at the status.
    EXPECT_EQ(0.0, tnc_gen_step_func(0.5, -1, 3, 4, &status));
    EXPECT_EQ(-1, status);
}
