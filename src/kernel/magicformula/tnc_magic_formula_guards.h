/* Guards shared by the force and moment formulas (beside the 1e-5 sign-matched divisor of the numerics):
 * the 1e-10 divisor, the sign convention and the clamped exponential. Inline so that the formula code keeps
 * its arithmetic in one expression. */
#pragma once

#include <math.h>

#include "generic/tnc_numerics.h"

#ifdef __cplusplus
extern "C" {
#endif

/* x => x + 1e-10 for x >= 0 (or not a number), x - 1e-10 for x < 0 */
static inline double tnc_mf_guarded_eps2(double x)
{
    return x < 0.0 ? x - TNC_EPS2 : x + TNC_EPS2;
}

/* x => x itself when |x| >= 1e-5, else x moved to its own side by 1e-5: a divisor that tyre data can set
 * to zero (nominal load, pressure, scaling factor) without changing any valid value */
static inline double tnc_mf_safe_divisor(double x)
{
    return fabs(x) < TNC_EPS ? tnc_sign_matched_divisor(x) : x;
}

/* x => -1 for x < 0, else +1 (zero and not-a-number count as positive) */
static inline double tnc_mf_sign(double x)
{
    return x < 0.0 ? -1.0 : 1.0;
}

/* x => cos(atan(x)), computed as 1 / sqrt(1 + x^2): the same value without two transcendental calls */
static inline double tnc_mf_cos_atan(double x)
{
    return 1.0 / sqrt(1.0 + x * x);
}

/* e => exp(e) with e limited to [-50, 50] */
static inline double tnc_mf_clamped_exp(double e)
{
    const double limited = e > 50.0 ? 50.0 : (e < -50.0 ? -50.0 : e);
    return exp(limited);
}

#ifdef __cplusplus
}
#endif
