// Generic Magic Formula: the force and weighting functions, the low-speed blend and the relative force.
#include "kernel/magicformula/tnc_magic_formula_core.h"

#include <cmath>

#include "generic/tnc_checks.h"
#include "generic/tnc_log.h"
#include "generic/tnc_mode_predicates.h"
#include "generic/tnc_numerics.h"
#include "generic/tnc_types.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "kernel/temperature/tnc_temperature.h"
#include "kernel/magicformula/tnc_magic_formula_guards.h"

namespace {
// x => x - E (x - atan x), the curvature-shaped argument of the outer arctangent
double shaped_argument(double x, double e)
{
    // Supplies the arithmetic shared by both force axes: coefficient building blocks, the sine
    // force curve, the cosine weights and the step that turns a finished coefficient set into tyre
    // loads. The force and weight curves both pass their argument through this shaping, where E =
    // 0 leaves x unchanged and E = 1 gives atan x. The component tag set during initialisation
    // decides which load field is written, so it must precede the force functions, and the
    // relative force must follow the force.
    return x - e * (x - std::atan(x));
}
} // namespace

extern "C" {

double tnc_mf_get_dpi(const tnc_temperature *p_temperature, const tnc_tyre_properties *p_tyre)
{
    TNC_REQUIRE(p_tyre != NULL);
    // Without a temperature model the increment comes from the tyre properties. The inflation
    // pressure below follows the same rule, so the two stay on one source.
    return p_temperature != NULL ? tnc_temperature_get_dpi(p_temperature) : p_tyre->derived.pressure_increment;
}

double tnc_mf_get_inflation_pressure(const tnc_temperature *p_temperature, const tnc_tyre_properties *p_tyre)
{
    TNC_REQUIRE(p_tyre != NULL);
    return p_temperature != NULL ? tnc_temperature_get_inflation_pressure(p_temperature) : p_tyre->model.INFLPRES;
}

int tnc_initialize_result_mf_coefs(tnc_result_mf_coefs *p_coefs)
{
    TNC_REQUIRE(p_coefs != NULL);
    p_coefs->longitudinal.component = TNC_COMPONENT_X;
    p_coefs->lateral.component = TNC_COMPONENT_Y;
    return TNC_SUCCESS;
}

double tnc_calculate_force_generic(double p, double q, double r)
{
    return p * q + r;
}

double tnc_generic_pure_slip_bCoef(double k, double c, double d)
{
    return k / tnc_sign_matched_divisor(c * d);
}

double tnc_generic_pure_slip_cCoef(double pc1, double lambda_c)
{
    return pc1 * lambda_c;
}

double tnc_generic_pure_slip_dCoef(double mu, double fz, double zeta)
{
    return mu * fz * zeta;
}

double tnc_generic_pure_slip_eCoef(double e1, double e2, double e3, double q, double f0, double f1, double f2,
                                   double h, double lambda_e)
{
    return (e1 + e2 * q + e3 * q * q) * (f0 + f1 * h + f2 * h * h) * lambda_e;
}

double tnc_generic_pure_slip_friction(double a, double b, double c, double d, double e, double f, double g,
                                      double h, double k, double m, double x, double lambda)
{
    // Strong camber can drive this polynomial negative and flip the friction: 1 - 10 * 0.4^2 =
    // -0.6 is replaced by TNC_EPS. The load and pressure factors have no such floor.
    const double camber_factor = h + k * x + m * x * x;
    return (a + b * c) * (d + e * g + f * g * g) * (camber_factor > TNC_EPS ? camber_factor : TNC_EPS) * lambda;
}

double tnc_calculate_horizontal_shift(double p, double q, double r)
{
    // r is divided by as it stands, so the caller has to pass a nonzero, already guarded value.
    return p + q / r;
}

double tnc_calculate_force_relative(double force, double d, double g)
{
    // The absolute values keep the sign of the force, and the small term makes zero force over
    // zero D come out as 0. A force of 3000 with D = 4000 and g = 1 gives about 0.75.
    return force / (std::fabs(d) * std::fabs(g) + TNC_EPS);
}

double tnc_calculate_linear_force(double b, double c, double d, double slip, double sh)
{
    const double x = b * (slip + sh);
    const double cx = c * std::fabs(x);
    // The line has the slope B C D and saturates at D. With b = 10, c = 1.5, d = 4000 and no
    // shift, slip 0.05 gives 0.75 * 4000 = 3000, while slip 0.1 reaches 1.5 and is held at 4000.
    return tnc_mf_sign(x) * (cx < 1.0 ? cx : 1.0) * d;
}

double tnc_generic_force_func(double b, double c, double d, double e, double slip, double sv, double sh)
{
    const double x = b * (slip + sh);
    return d * std::sin(c * std::atan(shaped_argument(x, e))) + sv;
}

double tnc_generic_weight_func(double c, double x, double e)
{
    return std::cos(c * std::atan(shaped_argument(x, e)));
}

double tnc_calculate_weight_func(double b, double c, double e, double sh, double slip)
{
    const double w = tnc_generic_weight_func(c, b * (slip + sh), e);
    const double x0 = b * sh;
    // At x0 = 0 the cosine is exactly 1; the shortcut saves three transcendental calls per weight.
    const double w0 = x0 == 0.0 ? 1.0 : tnc_generic_weight_func(c, x0, e);
    // Dividing by the weight at zero slip makes the result 1 there despite the shift. The guard
    // covers a shift at which that cosine vanishes.
    return w / tnc_sign_matched_divisor(w0);
}

void tnc_apply_turn_slip_correction(double factor, double *p_coefficient)
{
    TNC_REQUIRE(p_coefficient != NULL);
    *p_coefficient = *p_coefficient * factor;
}

int tnc_set_force(const tnc_force_coefs *p_set, const tnc_simulation_mode *p_mode,
                  const tnc_magic_formula_switches *p_switches, tnc_tyre_loads *p_loads)
{
    TNC_REQUIRE(p_set != NULL && p_mode != NULL && p_switches != NULL && p_loads != NULL);
    if (p_set->component != TNC_COMPONENT_X && p_set->component != TNC_COMPONENT_Y) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: Unknown component.");
        TNC_REQUIRE(1 == 0);
        return TNC_SUCCESS;
    }
    const double slip = p_set->combined.slip;
    double force = tnc_generic_force_func(p_set->b, p_set->c, p_set->d, p_set->e, slip, p_set->sv, p_set->sh);
    // Steady-state modes keep the full curve even at low speed. The linear force has no SV or
    // curvature term, so both fade as the blend moves towards it.
    if (!tnc_dynamics_mode_is_steady_state(p_mode) && tnc_in_low_speed_regime(p_switches)) {
        const double linear = tnc_calculate_linear_force(p_set->b, p_set->c, p_set->d, slip, p_set->sh);
        force = tnc_calculate_linear_interpolation(force, linear, p_switches->fade);
    }
    if (p_set->component == TNC_COMPONENT_X) {
        p_loads->contact_force.x = force * p_set->combined.g;
    } else {
        // The slip-induced shift is added after the weighting, so g does not reduce it, whereas SV
        // is already inside the force: 3000 * 0.8 + 50 = 2450.
        p_loads->contact_force.y = force * p_set->combined.g + p_set->combined.sv_kappa;
    }
    return TNC_SUCCESS;
}

int tnc_set_force_relative(const tnc_force_coefs *p_set, tnc_tyre_loads *p_loads)
{
    TNC_REQUIRE(p_set != NULL && p_loads != NULL);
    if (p_set->component == TNC_COMPONENT_X) {
        p_loads->relative_force_lon = tnc_calculate_force_relative(p_loads->contact_force.x, p_set->d, p_set->combined.g);
    } else if (p_set->component == TNC_COMPONENT_Y) {
        // The lateral force includes its vertical shifts but the divisor does not, so the ratio
        // can exceed 1.
        p_loads->relative_force_lat = tnc_calculate_force_relative(p_loads->contact_force.y, p_set->d, p_set->combined.g);
    } else {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: Unknown component.");
        TNC_REQUIRE(1 == 0);
    }
    return TNC_SUCCESS;
}

} // extern "C"
