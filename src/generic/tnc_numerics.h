#pragma once
/* Scalar numerics: shared constants, clamping and bounding, tolerant comparisons,
 * averages, interpolation and the smooth step function. */

#include "generic/tnc_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The tolerance of the kernel formulas and its powers. TNC_EPS2 and TNC_EPS4 are the
 * products of the doubles (1e-5 * 1e-5 and its square), not the literals 1e-10 and 1e-20. */
#define TNC_EPS 1e-5
#define TNC_EPS2 (TNC_EPS * TNC_EPS)
#define TNC_EPS4 (TNC_EPS2 * TNC_EPS2)

/* The stored values of pi, pi/2 and 2/pi that the formulas use (not the nearest doubles). */
#define TNC_PI 3.1415927
#define TNC_PI_HALF 1.57079635
#define TNC_TWO_OVER_PI 0.6366197629629073

/* Interval codes of tnc_check_interval_open_d. */
#define TNC_INTERVAL_EMPTY 0
#define TNC_INTERVAL_INSIDE 1
#define TNC_INTERVAL_AT_OR_ABOVE_UPPER 2
#define TNC_INTERVAL_AT_OR_BELOW_LOWER 3

/* denominator that can vanish => the denominator moved away from zero by 1e-5 on its own side
 * (zero counts as positive) */
static inline double tnc_sign_matched_divisor(double d)
{
    return d >= 0.0 ? d + TNC_EPS : d - TNC_EPS;
}

/* lower_limit, value, upper_limit => min(max(value, lower_limit), upper_limit); NaN gives lower_limit */
double tnc_enforce_limits(double lower_limit, double value, double upper_limit);
/* lower, upper, value => max(lower, min(upper, value)) (note the argument order) */
double tnc_calculate_bounded_value(double lower, double upper, double value);
/* value, lower, upper => 0 empty interval, 1 strictly inside, 2 at or above upper, 3 at or below lower */
int tnc_check_interval_open_d(double value, double lower, double upper);
/* source, target => target = source + 1e-5; TNC_SUCCESS */
int tnc_add_tolerance(const double *source, double *target);

/* a, b => TNC_TRUE when a b > 0 */
int tnc_signs_are_equal(double a, double b);
/* A, B, differ => *differ = 1 when any element product A_k B_k is negative, else 0; TNC_SUCCESS */
int tnc_matrix_signs_differ(TNC_MATRIX A, TNC_MATRIX B, int *differ);

/* tolerance, a, b => TNC_TRUE when tolerance >= |(a - b) / a| */
int tnc_double_identical_relative(double tolerance, double a, double b);
/* tolerance, a, b => TNC_TRUE when tolerance >= |a - b| */
int tnc_double_identical_absolute(double tolerance, double a, double b);
/* tolerance, a, b => absolute test for |a| <= 1e-16, relative test otherwise; a negative tolerance is refused */
int tnc_double_identical(double tolerance, double a, double b);
/* tolerance, a, b => TNC_TRUE when a and b are identical or a > b */
int tnc_double_greater_equal(double tolerance, double a, double b);
/* tolerance, a, b => TNC_TRUE when a and b are identical or a < b */
int tnc_double_less_equal(double tolerance, double a, double b);
/* tolerance, u, v => TNC_TRUE when the x, y and z pairs are identical */
int tnc_vector_identical(double tolerance, TNC_VECTOR u, TNC_VECTOR v);
/* tolerance, bounds in either order, value => TNC_TRUE when the value lies between the bounds */
int tnc_double_is_between(double tolerance, double bound_a, double bound_b, double value);

/* values, count => their average, summed from the first */
double tnc_compute_average(const double *values, unsigned count);
/* sum, count => sum / count */
double tnc_compute_average_d(double sum, unsigned count);
/* values, count (at least 1) => the largest value (ties keep the earlier one) */
double tnc_determine_largest_element_of_set(const double *values, unsigned count);

/* a, b, lambda => (1 - lambda) a + lambda b; warns when lambda lies outside [0, 1] */
double tnc_calculate_linear_interpolation(double a, double b, double lambda);
/* n ascending knots xx with values yy, m queries xp => yp[j] interpolated; queries outside the table
 * leave yp[j] unchanged */
void tnc_numerics_linear_array_interpolation(const double *xx, int n, const double *yy, const double *xp, int m,
                                             double *yp);

/* x, half width h, y_low, y_high, status => smooth sine step from y_low (x <= -h) to y_high (x >= h);
 * a negative h sets *status to -1 and gives 0 */
double tnc_gen_step_func(double x, double h, double y_low, double y_high, int *status);

#ifdef __cplusplus
}
#endif
