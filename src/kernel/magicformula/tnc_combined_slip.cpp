// Combined slip: weighting from the combined-slip coefficients, or the estimate from the pure-slip sets.
#include "kernel/magicformula/tnc_combined_slip.h"

#include <cmath>

#include "generic/tnc_checks.h"
#include "generic/tnc_log.h"
#include "generic/tnc_mode_predicates.h"
#include "generic/tnc_numerics.h"
#include "generic/tnc_types.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/magicformula/tnc_magic_formula_core.h"
#include "kernel/magicformula/tnc_magic_formula_guards.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "platform/generic/tnc_simulation_mode.h"

namespace {
// Equivalent slips of the estimate: kappa_eq from the longitudinal set, t_eq = tan(alpha) + ... from the lateral set.
void equivalent_slips(const tnc_mf_input &input, const tnc_force_coefs &lon, const tnc_force_coefs &lat,
                      double *p_kappa_eq, double *p_t_eq, double *p_lon_shift, double *p_lat_shift)
{
    *p_lon_shift = lon.sh + lon.sv / lon.k_guarded;
    *p_lat_shift = lat.sh + lat.sv / lat.k_guarded;
    *p_kappa_eq = input.kappa + *p_lon_shift;
    *p_t_eq = std::tan(input.alpha) + *p_lat_shift;
}

// SVyk from the combined-slip coefficients, with muy and zeta2 of the filled lateral set
double lateral_shift_kappa(const tnc_tyre_properties_lateral &q, const tnc_mf_input &input, double gamma,
                           const tnc_vertical_load_results &load, double s0, const tnc_force_coefs &lat)
{
    // Expects lat.mu and lat.turn_slip.zeta2 to be filled already. The load and dfz are the
    // bounded values, and alpha is the raw input slip, not the estimated combined slip.
    const double dvyk = tnc_calculate_combined_slip_lat_DVyk(lat.mu, load.load_bounded, q.RVY1, q.RVY2,
                                                             load.dfz_bounded, q.RVY3, gamma, q.RVY4, input.alpha,
                                                             lat.turn_slip.zeta2);
    return tnc_calculate_combined_slip_lat_SVyk(dvyk, q.RVY5, q.RVY6, input.kappa, q.LVYKA, s0);
}
} // namespace

extern "C" {

// Gamma enters squared, so the sign of the camber has no effect. The floor catches a negative
// bracket: rbx1 = 5, rbx3 = -100 and gamma = 0.3 give 5 - 9 = -4, and with positive remaining
// factors the result is 0. A NaN product fails the comparison and also comes back as 0.
double tnc_calculate_combined_slip_lon_Bxa(double rbx1, double rbx3, double gamma, double rbx2, double kappa,
                                           double lxal)
{
    const double b = (rbx1 + rbx3 * gamma * gamma) * tnc_mf_cos_atan(rbx2 * kappa) * lxal;
    return b > 0.0 ? b : 0.0;
}

double tnc_calculate_combined_slip_lon_Cxa(double rcx1)
{
    return rcx1;
}

// The Magic Formula needs a curvature factor of at most 1, or the curve can bend back at large
// slip. For example 0.9 + 0.5 * 0.4 = 1.1 is returned as 1. There is no lower limit, so -3 passes
// unchanged, while NaN becomes 1.
double tnc_calculate_combined_slip_lon_Exa(double a, double b, double c)
{
    const double e = a + b * c;
    return e < 1.0 ? e : 1.0;
}

double tnc_calculate_combined_slip_lon_sHxa(double rhx1)
{
    return rhx1;
}

// Same shape as the longitudinal stiffness, with rby4 in the squared-camber slot and alpha - rby3
// in the slip slot. rby3 therefore moves the point about which the alpha dependence is centred
// away from alpha = 0. The floor at 0 comes from the shared function.
double tnc_calculate_combined_slip_lat_Byk(double rby1, double rby4, double gamma, double rby2, double alpha,
                                           double rby3, double lyka)
{
    return tnc_calculate_combined_slip_lon_Bxa(rby1, rby4, gamma, rby2, alpha - rby3, lyka);
}

double tnc_calculate_combined_slip_lat_Cyk(double rcy1)
{
    return rcy1;
}

double tnc_calculate_combined_slip_lat_Eyk(double a, double b, double c)
{
    return tnc_calculate_combined_slip_lon_Exa(a, b, c);
}

double tnc_calculate_combined_slip_lat_sHyk(double a, double b, double c)
{
    return a + b * c;
}

// The weight is driven by kappa, the slip of the other axis, just as the longitudinal weight is
// driven by alpha.
double tnc_calculate_combined_slip_lat_Gyk(double b, double c, double e, double sh, double kappa)
{
    return tnc_calculate_weight_func(b, c, e, sh, kappa);
}

// Gamma enters linearly here, so mirrored camber changes the amplitude, unlike in Byk. With mu =
// 1, fz = 4000, rvy1 = 0.05, rvy2 = rvy3 = 0 and zeta2 = 1, the amplitude before the alpha factor
// is 200.
double tnc_calculate_combined_slip_lat_DVyk(double mu, double fz, double rvy1, double rvy2, double dfz, double rvy3,
                                            double gamma, double rvy4, double alpha, double zeta2)
{
    return mu * fz * (rvy1 + rvy2 * dfz + rvy3 * gamma) * tnc_mf_cos_atan(rvy4 * alpha) * zeta2;
}

// The sine keeps the result within |dvyk * lvyka * s0|. It is zero at kappa = 0 and changes sign
// with kappa, so driving and braking shift the lateral force in opposite directions. A zero s0
// removes the shift altogether.
double tnc_calculate_combined_slip_lat_SVyk(double dvyk, double rvy5, double rvy6, double kappa, double lvyka,
                                            double s0)
{
    return dvyk * std::sin(rvy5 * std::atan(rvy6 * kappa)) * lvyka * s0;
}

// The weight is the share of the selected axis in the length of the slip vector. Leaving the small
// offset aside, kappa_eq = 0.03 and t_eq = 0.04 have length 0.05, giving 0.6 for the longitudinal
// and 0.8 for the lateral selector.
double tnc_calculate_weight_func_est(double kappa_eq, double t_eq, int selector)
{
    double own;
    double other;
    if (selector == TNC_COMBINED_SLIP_EST_LONGITUDINAL) {
        // The offset goes on the selected axis alone. With both slips zero the ratio is then
        // offset over offset, which is 1, instead of 0/0.
        own = kappa_eq + TNC_EPS2;
        other = t_eq;
    } else if (selector == TNC_COMBINED_SLIP_EST_LATERAL) {
        own = t_eq + TNC_EPS2;
        other = kappa_eq;
    } else {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: Invalid combined-slip estimation selector.");
        TNC_REQUIRE(1 == 0);
        return 0.0;
    }
    const double magnitude = std::sqrt(own * own + other * other);
    // Both equivalent slips zero after the offset: the weight of a slip along one axis is 1.
    return magnitude > 0.0 ? std::fabs(own) / magnitude : 1.0;
}

double tnc_calculate_combined_slip_est(double kappa_eq, double t_eq, double shift, int selector)
{
    if (selector == TNC_COMBINED_SLIP_EST_LONGITUDINAL) {
        const double own = kappa_eq + TNC_EPS2;
        // The root loses the sign, so it is restored from the selected slip. The sign of the other
        // slip has no influence.
        return tnc_mf_sign(own) * std::sqrt(own * own + t_eq * t_eq) - shift;
    }
    if (selector == TNC_COMBINED_SLIP_EST_LATERAL) {
        const double own = t_eq + TNC_EPS2;
        // t_eq is a tangent, so the arctangent turns the combined length back into an angle
        // comparable with alpha. The shift is subtracted from that angle, after the conversion.
        return tnc_mf_sign(own) * std::atan(std::sqrt(kappa_eq * kappa_eq + own * own)) - shift;
    }
    TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: Invalid combined-slip estimation selector.");
    TNC_REQUIRE(1 == 0);
    return 0.0;
}

// Either selector needs both sets with sh, sv and k_guarded filled, because each equivalent slip
// enters both results. The block may lie inside one of the two sets, as the dispatch functions
// pass it: the slips are worked out into locals before the block is written, and its fields are
// not read.
int tnc_set_coefs_combined_slip_est(const tnc_mf_input *p_input, const tnc_force_coefs *p_lon_set,
                                    const tnc_force_coefs *p_lat_set, tnc_combined_slip_coefs *p_block, int selector)
{
    TNC_REQUIRE(p_input != NULL && p_lon_set != NULL && p_lat_set != NULL && p_block != NULL);
    double kappa_eq;
    double t_eq;
    double lon_shift;
    double lat_shift;
    equivalent_slips(*p_input, *p_lon_set, *p_lat_set, &kappa_eq, &t_eq, &lon_shift, &lat_shift);
    // The estimate has no weighting curve, so these fields are cleared. c and sv_kappa are not
    // touched and keep what they held before.
    p_block->b = 0.0;
    p_block->e = 0.0;
    p_block->sh = 0.0;
    p_block->g = tnc_calculate_weight_func_est(kappa_eq, t_eq, selector);
    const double shift = selector == TNC_COMBINED_SLIP_EST_LATERAL ? lat_shift : lon_shift;
    p_block->slip = tnc_calculate_combined_slip_est(kappa_eq, t_eq, shift, selector);
    return TNC_SUCCESS;
}

int tnc_set_coefs_lon_combined_slip(const tnc_tyre_properties_longitudinal *p_block, const tnc_mf_input *p_input,
                                    double gamma, double dfz, tnc_force_coefs *p_set)
{
    TNC_REQUIRE(p_block != NULL && p_input != NULL && p_set != NULL);
    const tnc_tyre_properties_longitudinal &q = *p_block;
    tnc_combined_slip_coefs &w = p_set->combined;
    w.b = tnc_calculate_combined_slip_lon_Bxa(q.RBX1, q.RBX3, gamma, q.RBX2, p_input->kappa, q.LXAL);
    w.c = tnc_calculate_combined_slip_lon_Cxa(q.RCX1);
    w.e = tnc_calculate_combined_slip_lon_Exa(q.REX1, q.REX2, dfz);
    w.sh = tnc_calculate_combined_slip_lon_sHxa(q.RHX1);
    w.g = tnc_calculate_weight_func(w.b, w.c, w.e, w.sh, p_input->alpha);
    // The slip stays the plain kappa, since the influence of alpha is carried by the weight. The
    // estimate differs by changing both weight and slip.
    w.slip = p_input->kappa;
    return TNC_SUCCESS;
}

int tnc_set_coefs_lat_combined_slip(const tnc_tyre_properties_lateral *p_block, const tnc_mf_input *p_input,
                                    double gamma, const tnc_vertical_load_results *p_load, double s0,
                                    tnc_force_coefs *p_set)
{
    TNC_REQUIRE(p_block != NULL && p_input != NULL && p_load != NULL && p_set != NULL);
    const tnc_tyre_properties_lateral &q = *p_block;
    const double dfz = p_load->dfz_bounded;
    tnc_combined_slip_coefs &w = p_set->combined;
    w.b = tnc_calculate_combined_slip_lat_Byk(q.RBY1, q.RBY4, gamma, q.RBY2, p_input->alpha, q.RBY3, q.LYKA);
    w.c = tnc_calculate_combined_slip_lat_Cyk(q.RCY1);
    w.e = tnc_calculate_combined_slip_lat_Eyk(q.REY1, q.REY2, dfz);
    w.sh = tnc_calculate_combined_slip_lat_sHyk(q.RHY1, q.RHY2, dfz);
    // Reads mu and zeta2 from the same set whose combined block is being filled, so the pure-slip
    // and turn-slip parts must be complete before this call.
    w.sv_kappa = lateral_shift_kappa(q, *p_input, gamma, *p_load, s0, *p_set);
    w.g = tnc_calculate_combined_slip_lat_Gyk(w.b, w.c, w.e, w.sh, p_input->kappa);
    w.slip = p_input->alpha;
    return TNC_SUCCESS;
}

// Unknown modes are rejected before the choice between estimate and coefficients. p_block and
// p_lat_set are missing from the check because just one branch uses each, and the function called
// there checks it.
int tnc_set_coefs_combined_lon(const tnc_simulation_mode *p_mode, const tnc_tyre_properties_longitudinal *p_block,
                               const tnc_mf_input *p_input, const tnc_step_data *p_step,
                               const tnc_vertical_load_results *p_load, tnc_force_coefs *p_lon_set,
                               const tnc_force_coefs *p_lat_set)
{
    TNC_REQUIRE(p_mode != NULL && p_input != NULL && p_step != NULL && p_load != NULL && p_lon_set != NULL);
    if (tnc_slip_mode_is_pure_slip(p_mode)) {
        // Weight 1 and unchanged slip leave the pure-slip result as it is. The other fields of the
        // block are not reset, so they mean nothing in this mode.
        p_lon_set->combined.g = 1.0;
        p_lon_set->combined.slip = p_input->kappa;
    } else if (!tnc_slip_mode_is_combined_or_turn_slip(p_mode)) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: Unknown slipmode.");
        TNC_REQUIRE(1 == 0);
    } else if (tnc_slip_mode_is_estimated_combined_slip(p_mode)) {
        // Reads the shifts and stiffness of the lateral set too, so both pure-slip sets must be
        // filled before the longitudinal combined step.
        tnc_set_coefs_combined_slip_est(p_input, p_lon_set, p_lat_set, &p_lon_set->combined,
                                        TNC_COMBINED_SLIP_EST_LONGITUDINAL);
    } else {
        tnc_set_coefs_lon_combined_slip(p_block, p_input, p_step->inclination_angle, p_load->dfz_bounded, p_lon_set);
    }
    return TNC_SUCCESS;
}

// Gamma is a separate argument so that the caller can evaluate the same rule at zero camber
// without altering the step data. p_lon_set is used by the estimate alone, which checks it.
int tnc_set_coefs_combined_lat_at_camber(const tnc_simulation_mode *p_mode, const tnc_tyre_properties_lateral *p_block,
                                         const tnc_mf_input *p_input, double gamma,
                                         const tnc_vertical_load_results *p_load,
                                         const tnc_magic_formula_switches *p_switches, const tnc_force_coefs *p_lon_set,
                                         tnc_force_coefs *p_lat_set)
{
    TNC_REQUIRE(p_mode != NULL && p_block != NULL && p_input != NULL && p_load != NULL && p_switches != NULL);
    TNC_REQUIRE(p_lat_set != NULL);
    const double s0 = p_switches->zero_velocity;
    if (tnc_slip_mode_is_pure_slip(p_mode)) {
        // Cleared explicitly so that a shift left from an earlier combined calculation cannot
        // survive in the set.
        p_lat_set->combined.sv_kappa = 0.0;
        p_lat_set->combined.g = 1.0;
        p_lat_set->combined.slip = p_input->alpha;
    } else if (!tnc_slip_mode_is_combined_or_turn_slip(p_mode)) {
        // Reported as from the lateral dispatch, whose rule this is (the zero-camber pass runs it on copies).
        tnc_log_msg_ex(TNC_LOG_LEVEL_ERROR, "Program error: Unknown slipmode.", "tnc_set_coefs_combined_lat", __LINE__);
        TNC_REQUIRE(1 == 0);
    } else if (tnc_slip_mode_is_estimated_combined_slip(p_mode)) {
        tnc_set_coefs_combined_slip_est(p_input, p_lon_set, p_lat_set, &p_lat_set->combined,
                                        TNC_COMBINED_SLIP_EST_LATERAL);
        // The estimate does not write sv_kappa, so the shift is added here from the RVY
        // coefficients. Without this line the field would keep an old value.
        p_lat_set->combined.sv_kappa = lateral_shift_kappa(*p_block, *p_input, gamma, *p_load, s0, *p_lat_set);
    } else {
        tnc_set_coefs_lat_combined_slip(p_block, p_input, gamma, p_load, s0, p_lat_set);
    }
    return TNC_SUCCESS;
}

int tnc_set_coefs_combined_lat(const tnc_simulation_mode *p_mode, const tnc_tyre_properties_lateral *p_block,
                               const tnc_mf_input *p_input, const tnc_step_data *p_step,
                               const tnc_vertical_load_results *p_load, const tnc_magic_formula_switches *p_switches,
                               const tnc_force_coefs *p_lon_set, tnc_force_coefs *p_lat_set)
{
    // Checked here because the inclination angle is read before the called function can run its
    // own checks.
    TNC_REQUIRE(p_step != NULL);
    return tnc_set_coefs_combined_lat_at_camber(p_mode, p_block, p_input, p_step->inclination_angle, p_load, p_switches,
                                                p_lon_set, p_lat_set);
}

// Has to run before the dispatch functions, which ask the mode whether to estimate.
int tnc_set_estimate_combined_slip_switch(const tnc_tyre_properties *p_tyre, tnc_simulation_mode *p_mode)
{
    TNC_REQUIRE(p_tyre != NULL && p_mode != NULL);
    const bool combined = tnc_slip_mode_is_combined_slip(p_mode) || tnc_slip_mode_is_turn_slip(p_mode);
    // Written in both outcomes, so a flag left from another tyre or mode is cleared. The tyre
    // parameters are consulted just for combined or turn slip.
    p_mode->estimated_combined_slip =
        (combined && tnc_estimated_combined_slip_parameters_are_triggered(p_tyre)) ? TNC_TRUE : TNC_FALSE;
    return TNC_SUCCESS;
}

} // extern "C"
