// Scalar numerics: clamping, tolerant comparisons, averages, interpolation, smooth step.
#include "generic/tnc_numerics.h"

#include <cmath>

#include "generic/tnc_checks.h"
#include "generic/tnc_log.h"

namespace {

// Below this magnitude the reference of a comparison is treated as zero and the test is absolute.
constexpr double k_zero_reference = 1e-16;

} // namespace

// lower_limit, value, upper_limit => value clamped; NaN gives lower_limit
double tnc_enforce_limits(double lower_limit, double value, double upper_limit)
{
    TNC_REQUIRE(lower_limit <= upper_limit);
    const double m = value > lower_limit ? value : lower_limit;
    return upper_limit > m ? m : upper_limit;
}

// lower, upper, value => max(lower, min(upper, value))
double tnc_calculate_bounded_value(double lower, double upper, double value)
{
    const double b = upper > value ? value : upper;
    return b > lower ? b : lower;
}

// value, lower, upper => interval code
int tnc_check_interval_open_d(double value, double lower, double upper)
{
    if (lower > upper) {
        return TNC_INTERVAL_EMPTY;
    }
    if (value <= lower) {
        return TNC_INTERVAL_AT_OR_BELOW_LOWER;
    }
    if (value >= upper) {
        return TNC_INTERVAL_AT_OR_ABOVE_UPPER;
    }
    return TNC_INTERVAL_INSIDE;
}

// source, target => target = source + 1e-5; TNC_SUCCESS
int tnc_add_tolerance(const double *source, double *target)
{
    TNC_REQUIRE(source != NULL);
    TNC_REQUIRE(target != NULL);
    *target = *source + TNC_EPS;
    return TNC_SUCCESS;
}

// a, b => TNC_TRUE when a b > 0
int tnc_signs_are_equal(double a, double b)
{
    return a * b > 0.0 ? TNC_TRUE : TNC_FALSE;
}

// A, B, differ => *differ 1 when any element product is negative, else 0; TNC_SUCCESS
int tnc_matrix_signs_differ(TNC_MATRIX A, TNC_MATRIX B, int *differ)
{
    TNC_REQUIRE(differ != NULL);
    *differ = 0;
    for (int k = 0; k < 9; ++k) {
        if (A.m[k] * B.m[k] < 0.0) {
            *differ = 1;
        }
    }
    return TNC_SUCCESS;
}

// tolerance, a, b => TNC_TRUE when tolerance >= |(a - b) / a|
int tnc_double_identical_relative(double tolerance, double a, double b)
{
    return tolerance >= std::fabs((a - b) / a) ? TNC_TRUE : TNC_FALSE;
}

// tolerance, a, b => TNC_TRUE when tolerance >= |a - b|
int tnc_double_identical_absolute(double tolerance, double a, double b)
{
    return tolerance >= std::fabs(a - b) ? TNC_TRUE : TNC_FALSE;
}

// tolerance, a, b => absolute test near zero, relative test otherwise; TNC_FALSE for a negative tolerance
int tnc_double_identical(double tolerance, double a, double b)
{
    if (tolerance < 0.0) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error. Negative tolerance is not allowed.");
        return TNC_FALSE;
    }
    if (std::fabs(a) <= k_zero_reference) {
        return tnc_double_identical_absolute(tolerance, a, b);
    }
    return tnc_double_identical_relative(tolerance, a, b);
}

// tolerance, a, b => TNC_TRUE when identical or a > b
int tnc_double_greater_equal(double tolerance, double a, double b)
{
    return (tnc_double_identical(tolerance, a, b) == TNC_TRUE || a > b) ? TNC_TRUE : TNC_FALSE;
}

// tolerance, a, b => TNC_TRUE when identical or a < b
int tnc_double_less_equal(double tolerance, double a, double b)
{
    return (tnc_double_identical(tolerance, a, b) == TNC_TRUE || a < b) ? TNC_TRUE : TNC_FALSE;
}

// tolerance, u, v => TNC_TRUE when x, y and z pairs are identical
int tnc_vector_identical(double tolerance, TNC_VECTOR u, TNC_VECTOR v)
{
    if (tnc_double_identical(tolerance, u.x, v.x) != TNC_TRUE) {
        return TNC_FALSE;
    }
    if (tnc_double_identical(tolerance, u.y, v.y) != TNC_TRUE) {
        return TNC_FALSE;
    }
    return tnc_double_identical(tolerance, u.z, v.z) == TNC_TRUE ? TNC_TRUE : TNC_FALSE;
}

// tolerance, bounds in either order, value => TNC_TRUE when the value lies between them
int tnc_double_is_between(double tolerance, double bound_a, double bound_b, double value)
{
    if (tnc_double_less_equal(tolerance, bound_a, value) == TNC_TRUE &&
        tnc_double_less_equal(tolerance, value, bound_b) == TNC_TRUE) {
        return TNC_TRUE;
    }
    if (tnc_double_greater_equal(tolerance, bound_a, value) == TNC_TRUE &&
        tnc_double_greater_equal(tolerance, value, bound_b) == TNC_TRUE) {
        return TNC_TRUE;
    }
    return TNC_FALSE;
}

// values, count => their average, summed from the first
double tnc_compute_average(const double *values, unsigned count)
{
    double sum = 0.0;
    for (unsigned i = 0; i < count; ++i) {
        sum += values[i];
    }
    return tnc_compute_average_d(sum, count);
}

// sum, count => sum / count
double tnc_compute_average_d(double sum, unsigned count)
{
    return sum / static_cast<double>(count);
}

// values, count => the largest value, the earlier of equal ones; 0 for an empty set
double tnc_determine_largest_element_of_set(const double *values, unsigned count)
{
    TNC_REQUIRE(count >= 1);
    if (count == 0) {
        return 0.0;
    }
    double largest = values[0];
    for (unsigned i = 1; i < count; ++i) {
        if (values[i] > largest) {
            largest = values[i];
        }
    }
    return largest;
}

// a, b, lambda => (1 - lambda) a + lambda b, with a warning when extrapolating
double tnc_calculate_linear_interpolation(double a, double b, double lambda)
{
    if (std::fabs(lambda) > 1.0 || lambda < 0.0) {
        TNC_LOG(TNC_LOG_LEVEL_WARNING, "Warning in linear interpolation. Lambda out of range.");
    }
    return (1.0 - lambda) * a + lambda * b;
}

// knots xx, n, values yy, queries xp, m => yp[j] for queries inside the table
void tnc_numerics_linear_array_interpolation(const double *xx, int n, const double *yy, const double *xp, int m,
                                             double *yp)
{
    for (int j = 0; j < m; ++j) {
        // Every segment is visited, so at an inner knot the later segment's value stands.
        for (int i = 1; i < n; ++i) {
            if (xx[i] >= xp[j] && xx[i - 1] <= xp[j]) {
                yp[j] = yy[i - 1] + (xp[j] - xx[i - 1]) * (yy[i] - yy[i - 1]) / (xx[i] - xx[i - 1]);
            }
        }
    }
}

// x, h, y_low, y_high, status => smooth sine step over [-h, h]; 0 and status -1 for h < 0
double tnc_gen_step_func(double x, double h, double y_low, double y_high, int *status)
{
    if (-h > h) {
        TNC_REQUIRE(status != NULL);
        *status = -1;
        return 0.0;
    }
    if (x <= -h) {
        return y_low;
    }
    if (x >= h) {
        return y_high;
    }
    return y_low + (y_high - y_low) * (0.5 * std::sin(TNC_PI_HALF * x / h) + 0.5);
}
