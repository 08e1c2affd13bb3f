// Lateral force coefficients, turn-slip factors and the lateral force at zero camber.
#include "kernel/magicformula/tnc_lateral_force.h"

#include <cmath>

#include "generic/tnc_checks.h"
#include "generic/tnc_log.h"
#include "generic/tnc_mode_predicates.h"
#include "generic/tnc_numerics.h"
#include "generic/tnc_types.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/magicformula/tnc_combined_slip.h"
#include "kernel/magicformula/tnc_magic_formula_core.h"
#include "kernel/magicformula/tnc_magic_formula_guards.h"
#include "kernel/magicformula/tnc_model_version.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "platform/generic/tnc_simulation_mode.h"

namespace {
// PKY2, PKY5, PPY2, dpi, Fz0', gamma => the floored denominator of the cornering-stiffness arctangent
double stiffness_lat_denominator(double pky2, double pky5, double ppy2, double dpi, double fz0, double gamma)
{
    // The floor is one-sided: a product that is zero, negative or NaN fails the comparison and
    // becomes TNC_EPS, so the division by it in the load factor is finite and a positive load
    // still gives a positive arctangent argument.
    const double denominator = (pky2 + pky5 * gamma * gamma) * (1.0 + ppy2 * dpi) * fz0;
    return denominator > TNC_EPS ? denominator : TNC_EPS;
}

// PKY4, Fz, denominator => sin(PKY4 atan(Fz / denominator)), the load dependence of the cornering stiffness
double stiffness_lat_load_factor(double pky4, double fz, double denominator)
{
    // Gives 0 at zero load and rises until PKY4 times the arctangent reaches pi/2, then falls
    // again if PKY4 is above 1. With PKY4 = 2 the peak lies at Fz = denominator: atan(1) = pi/4,
    // doubled is pi/2, and the sine is 1.
    return std::sin(pky4 * std::atan(fz / denominator));
}

// the remaining factors of the cornering stiffness around its load factor
double stiffness_lat(double pky1, double pky3, double ppy1, double dpi, double fz0, double gamma, double zeta3,
                     double lky, double load_factor)
{
    // The camber reduction uses |gamma|, so left and right camber soften the tyre equally: PKY3 =
    // 0.5 and gamma = 0.1 give a factor of 0.95. The factor is not clamped and changes sign once
    // PKY3 |gamma| exceeds 1, so code that divides by the result uses a guarded copy.
    return pky1 * fz0 * (1.0 + ppy1 * dpi) * load_factor * (1.0 - pky3 * std::fabs(gamma)) * zeta3 * lky;
}

// Camber part of SHy by exact model version; 0 with an ERROR for a version without a lateral shift rule.
double camber_shift(int version, const tnc_tyre_properties_lateral &q, const tnc_scaling_lateral &scaling,
                    double gamma, double kyg0, double svyg, double zeta0, double s0, double kya_guarded, double zeta4)
{
    // The two rules take different inputs: this one works from PHY3 alone, while the later one
    // derives the shift from Kyg0, SVyg and the guarded Kya. Both add zeta4 - 1, which is 0
    // without turn slip.
    if (tnc_check_pelmar_version_06(version)) {
        return tnc_calculate_pure_slip_lat_SHyg_5X(q.PHY3, gamma, scaling.LKYC, zeta0, s0, zeta4);
    }
    if (tnc_check_pelmar_version_ge_60(version)) {
        return tnc_calculate_pure_slip_lat_SHyg_6X(kyg0, gamma, svyg, zeta0, s0, kya_guarded, zeta4);
    }
    // Logged as from the shift setter, whose rule this is.
    tnc_log_msg_ex(TNC_LOG_LEVEL_ERROR, "Program error: Incorrect fit type.", "tnc_set_pure_slip_lat_SHy", __LINE__);
    // The condition is constantly false, so a version that neither rule accepts always takes the
    // failure path of the macro; the 0 below is the shift only if execution continues past it.
    TNC_REQUIRE(1 == 0);
    return 0.0;
}

// zeta2 with the low-speed blends toward the kinematic slip angle and the kinematic turn slip
double blended_zeta2(const tnc_tyre_properties_lateral &q, double dfz, double r0, const tnc_mf_input &input,
                     const tnc_magic_formula_switches &switches)
{
    double by_phi = tnc_calculate_turn_slip_lat_bCoef(q.PDYP1, q.PDYP2, dfz, q.PDYP3, input.alpha);
    // Outside the low-speed regime the kinematic slips are not used at all, and zeta2 follows from
    // alpha and phi alone.
    if (!tnc_in_low_speed_regime(&switches)) {
        return tnc_calculate_turn_slip_lat_zeta2(by_phi, r0, input.phi, q.PDYP4);
    }
    const double f = switches.fade;
    const double by_phi_kin = tnc_calculate_turn_slip_lat_bCoef(q.PDYP1, q.PDYP2, dfz, q.PDYP3, input.alpha_kin);
    by_phi = tnc_calculate_linear_interpolation(by_phi, by_phi_kin, f);
    // The blend has two stages with the same fade: first Byphi between the two slip angles, then
    // zeta2 between the two turn slips. Both zeta2 values use the already blended Byphi, so the
    // order of the stages matters.
    return tnc_calculate_linear_interpolation(tnc_calculate_turn_slip_lat_zeta2(by_phi, r0, input.phi, q.PDYP4),
                                              tnc_calculate_turn_slip_lat_zeta2(by_phi, r0, input.phi_t, q.PDYP4), f);
}

// Lateral force for the aligning moment on stack copies of mode, set and camber.
int lateral_force_zero_camber(const tnc_temperature *p_temperature, const tnc_simulation_mode *p_mode,
                              const tnc_tyre_properties_lateral *p_block, const tnc_tyre_properties *p_tyre,
                              const tnc_mf_input *p_input, const tnc_vertical_load_results *p_load,
                              const tnc_magic_formula_switches *p_switches, const tnc_scaling_parameters *p_scaling,
                              const tnc_force_coefs *p_lon_set, const tnc_force_coefs *p_lat_set, double gamma,
                              bool with_curvature, tnc_tyre_loads *p_loads)
{
    // Only the pointers that this function dereferences first are checked here. The block, tyre,
    // input, load and switches are checked by tnc_set_coefs_lateral_at_camber, which runs before
    // they are read below.
    TNC_REQUIRE(p_mode != NULL && p_scaling != NULL && p_lat_set != NULL && p_loads != NULL);
    const double zero_camber = 0.0;
    const bool known_slip_mode = tnc_slip_mode_is_pure_slip(p_mode) || tnc_slip_mode_is_combined_slip(p_mode);
    // The comparison with 0 is exact, so even a tiny camber takes the full path. The shortcut
    // needs with_curvature because the real set carries its curvature factor, whereas the variant
    // without curvature must evaluate with Ey = 0. The real set must already hold its curvature
    // factor, slip input and weight.
    if (with_curvature && known_slip_mode && gamma == 0.0) {
        // Without camber and turn slip the copies would repeat the real lateral set value for value.
        return tnc_set_lateral_force_zero_camber(p_lat_set, p_lat_set->combined.g, p_loads);
    }
    tnc_simulation_mode mode = *p_mode;
    // With the mode changed to combined slip, the coefficient setter loads zeta factors of 1, so
    // turn slip neither weakens nor shifts this force. The change is made on the copy, and the
    // caller's mode stays as it was.
    if (tnc_slip_mode_is_turn_slip(&mode)) {
        mode.slip_mode = TNC_SLIP_MODE_COMBINED;
    }
    // Selecting all components keeps friction and vertical shift in the copy even when the
    // caller's mode leaves out the lateral direction; the setter would otherwise store 0 for both.
    mode.components_mode = TNC_COMPONENTS_MODE_ALL;
    // The zero initialisation matters for the curvature factor: the coefficient setter does not
    // write it, so it stays 0 unless the with_curvature step below fills it.
    tnc_force_coefs set = {};
    set.component = TNC_COMPONENT_Y;
    tnc_set_coefs_lateral_at_camber(p_temperature, &mode, p_block, p_tyre, p_input, zero_camber, p_load, p_switches,
                                    &p_scaling->lateral, &p_scaling->generic, &set.turn_slip, &set);
    // Tested on the modified mode, so turn slip counts as combined slip here. With curvature, pure
    // and combined slip therefore reuse the weight of the real set, while estimated combined slip,
    // or a mode that is neither pure nor combined, computes its own. Without curvature the weight
    // is computed in every mode.
    const bool own_weight = !with_curvature || tnc_slip_mode_is_estimated_combined_slip(&mode) ||
                            !(tnc_slip_mode_is_pure_slip(&mode) || tnc_slip_mode_is_combined_slip(&mode));
    double g;
    if (own_weight) {
        tnc_set_coefs_combined_lat_at_camber(&mode, p_block, p_input, zero_camber, p_load, p_switches, p_lon_set,
                                             &set);
        g = set.combined.g;
    } else {
        // The copy's weight would be discarded for the real one and its slip input is alpha: the weighting
        // coefficients of the copy need not be computed.
        set.combined.slip = p_input->alpha;
        // This weight was computed for the real camber and is applied to a zero-camber force. The
        // slip input has to be stored by hand in this branch because the curvature factor and the
        // force both read it from the copy, where it would otherwise still be 0.
        g = p_lat_set->combined.g;
    }
    // Must come after the shift and the slip input are in the copy, since the sign of their sum
    // selects the curvature on each side of the peak.
    if (with_curvature) {
        tnc_set_pure_slip_lat_eCoef(p_block, p_load->dfz_bounded, zero_camber, &p_scaling->lateral, &set);
    }
    return tnc_set_lateral_force_zero_camber(&set, g, p_loads);
}
} // namespace

extern "C" {

double tnc_calculate_stiffness_lat(double pky1, double pky2, double pky3, double pky4, double pky5, double ppy1,
                                   double ppy2, double dpi, double fz, double fz0, double gamma, double zeta3,
                                   double lky)
{
    const double denominator = stiffness_lat_denominator(pky2, pky5, ppy2, dpi, fz0, gamma);
    // tnc_set_coefs_lateral_at_camber does not call this function but combines the same helpers
    // itself to share the load factor. Changes to the formula belong in the helpers, so that both
    // paths keep giving the same stiffness.
    return stiffness_lat(pky1, pky3, ppy1, dpi, fz0, gamma, zeta3, lky, stiffness_lat_load_factor(pky4, fz, denominator));
}

double tnc_calculate_stiffness_lat_camber_5X(double lkyc, double pvy3, double pvy4, double dfz, double fz, double phy3,
                                             double kya0)
{
    // This is the camber slope of the force that the version 6 shifts produce: the vertical shift
    // contributes (PVY3 + PVY4 dfz) Fz per unit of camber, and the horizontal shift PHY3
    // contributes through the cornering stiffness Kya0.
    return lkyc * ((pvy3 + pvy4 * dfz) * fz + phy3 * kya0);
}

double tnc_calculate_stiffness_lat_camber_6X(double pky6, double pky7, double dfz, double fz, double lkyc,
                                             double ppy5, double dpi)
{
    // Unlike the older rule this needs no cornering stiffness; the camber stiffness comes straight
    // from its own parameters, proportional to load and corrected for pressure.
    return (pky6 + pky7 * dfz) * fz * lkyc * (1.0 + ppy5 * dpi);
}

double tnc_calculate_pure_slip_lat_alphay(double alpha, double shy)
{
    return alpha + shy;
}

double tnc_calculate_pure_slip_lat_cCoef(double pcy1, double lcy)
{
    return tnc_generic_pure_slip_cCoef(pcy1, lcy);
}

double tnc_calculate_pure_slip_lat_mu(double pdy1, double pdy2, double dfz, double ppy3, double ppy4, double dpi,
                                      double pdy3, double gamma, double lmuy)
{
    // The friction routine is a generic one, so the constants 1.0 and 0.0 fill arguments that have
    // no lateral parameter. PDY3 is passed negated; dropping the minus would reverse the effect of
    // camber on friction.
    return tnc_generic_pure_slip_friction(pdy1, pdy2, dfz, 1.0, ppy3, ppy4, dpi, 1.0, 0.0, -pdy3, gamma, lmuy);
}

double tnc_calculate_pure_slip_lat_dCoef(double mu, double fz, double zeta2)
{
    return tnc_generic_pure_slip_dCoef(mu, fz, zeta2);
}

double tnc_calculate_pure_slip_lat_bCoef(double k, double c, double d)
{
    // Chooses B so that B C D equals the cornering stiffness, the slope of the curve at its
    // origin. For example K = 60000, C = 1.5 and D = 4000 give B = 60000 / 6000 = 10.
    return tnc_generic_pure_slip_bCoef(k, c, d);
}

double tnc_calculate_pure_slip_lat_eCoef(double pey1, double pey2, double pey3, double pey4, double pey5, double dfz,
                                         double gamma, double alpha_y, double ley, double offset)
{
    const double s = tnc_mf_sign(alpha_y);
    // The sign of the shifted slip makes the curvature differ between the two sides of the curve.
    // The offset is added after the scaling by LEY, so it is not scaled itself, but it is still
    // subject to the cap.
    const double e = tnc_generic_pure_slip_eCoef(pey1, pey2, 0.0, dfz, 1.0 + pey5 * gamma * gamma,
                                                 -(pey3 + pey4 * gamma), 0.0, s, ley) +
                     offset;
    // Above 1 the magic formula curve loses its normal shape, so 0.9 with an offset of 0.3 gives 1
    // and not 1.2. There is no lower limit, and a NaN also ends up as 1.
    return e < 1.0 ? e : 1.0;
}

double tnc_calculate_pure_slip_lat_SHy0(double phy1, double phy2, double dfz, double lhy, double s0)
{
    return (phy1 + phy2 * dfz) * lhy * s0;
}

double tnc_calculate_pure_slip_lat_SHyg_5X(double phy3, double gamma, double lkyc, double zeta0, double s0,
                                           double zeta4)
{
    // Without turn slip zeta4 is 1 and the last two terms cancel, leaving the camber shift. With
    // turn slip zeta0 is 0, so the camber term drops out and zeta4 - 1 is the whole result.
    return phy3 * gamma * lkyc * zeta0 * s0 + zeta4 - 1.0;
}

double tnc_calculate_pure_slip_lat_SHyg_6X(double kyg0, double gamma, double svyg, double zeta0, double s0,
                                           double kya_guarded, double zeta4)
{
    // SVyg is subtracted because the vertical shift already delivers that part of the camber
    // force. With Kyg0 = 1000, gamma = 0.1, SVyg = 40 and Kya = 600 the shift is 60 / 600 = 0.1;
    // times Kya plus SVyg this gives back 100 = Kyg0 gamma.
    return (kyg0 * gamma - svyg) * zeta0 * s0 / kya_guarded + zeta4 - 1.0;
}

double tnc_calculate_pure_slip_lat_SHy(double shy0, double shyg)
{
    return shy0 + shyg;
}

double tnc_calculate_pure_slip_lat_SVy0(double pvy1, double pvy2, double dfz, double fz, double lvy, double lmuy,
                                        double s0, double zeta2)
{
    return (pvy1 + pvy2 * dfz) * fz * lvy * lmuy * s0 * zeta2;
}

double tnc_calculate_pure_slip_lat_SVyg(double pvy3, double pvy4, double dfz, double gamma, double fz, double lkyc,
                                        double lmuy, double zeta2, double s0)
{
    return (pvy3 + pvy4 * dfz) * gamma * fz * lkyc * lmuy * zeta2 * s0;
}

double tnc_calculate_pure_slip_lat_SVy(double svy0, double svyg)
{
    return svy0 + svyg;
}

double tnc_calculate_turn_slip_lat_zeta0(void)
{
    // A zero here switches off the direct camber term of SHy; with turn slip, camber reaches the
    // shift through zeta4 instead.
    return 0.0;
}

double tnc_calculate_turn_slip_lat_zeta2(double by_phi, double r0, double phi, double pdyp4)
{
    // Only the size of the turn slip counts, so zeta2 is the same for both turning directions and
    // is 1 at phi = 0. With Byphi = 2, PDYP4 = 1 and r = 0.25 the argument is 0.5 + 1 = 1.5, and
    // zeta2 is about 0.555.
    const double r = r0 * std::fabs(phi);
    return tnc_mf_cos_atan(by_phi * r + pdyp4 * by_phi * std::sqrt(std::fabs(r)));
}

double tnc_calculate_turn_slip_lat_zeta3(double pkyp1, double r0, double phi)
{
    // Squaring makes the factor independent of the turning direction: R0 = 0.5, phi = 2 and PKYP1
    // = 1 give cos(atan(1)), about 0.707 of the cornering stiffness.
    const double r = r0 * phi;
    return tnc_mf_cos_atan(pkyp1 * (r * r));
}

// The leading 1 is taken off again when zeta4 enters SHy, so the actual shift is the turn-slip
// curve minus SVyg / Kya. That subtraction compensates for the camber force already contained in
// the vertical shift. The curve itself is evaluated with zero shifts.
double tnc_calculate_turn_slip_lat_zeta4(double bh_phi, double ch_phi, double dh_phi, double eh_phi, double r0,
                                         double phi, double svyg, double kya_guarded)
{
    // x = BHyphi R0 phi, formed left to right: the stiffness factor BHyphi R0 applied to the slip phi
    return 1.0 + tnc_generic_force_func(bh_phi * r0, ch_phi, dh_phi, eh_phi, phi, 0.0, 0.0) - svyg / kya_guarded;
}

double tnc_calculate_turn_slip_lat_bCoef(double pdyp1, double pdyp2, double dfz, double pdyp3, double alpha)
{
    // The cosine of the arctangent is even in alpha and falls as the slip angle grows, so a tyre
    // that is already sliding sideways loses less peak force to turn slip.
    return pdyp1 * (1.0 + pdyp2 * dfz) * tnc_mf_cos_atan(pdyp3 * std::tan(alpha));
}

double tnc_calculate_turn_slip_lat_cCoef(double phyp1)
{
    return phyp1;
}

double tnc_calculate_turn_slip_lat_dCoef(double phyp2, double phyp3, double dfz, double sv)
{
    // The caller passes the rolling direction as sv, so the peak of the turn-slip shift changes
    // sign when the wheel rolls backwards.
    return (phyp2 + phyp3 * dfz) * sv;
}

double tnc_calculate_turn_slip_lat_eCoef(double phyp4)
{
    return phyp4;
}

double tnc_calculate_turn_slip_lat_Kyrp0(double kyg0, double pecp1, double pecp2, double dfz)
{
    const double denominator = 1.0 - pecp1 * (1.0 + pecp2 * dfz);
#if defined(TNC_EXTRA_CHECKS)
    if (std::fabs(denominator) < TNC_EPS) {
        TNC_LOG(TNC_LOG_LEVEL_DEBUG, "Division by zero");
    }
#endif
    // PECP1 = 0.5 with PECP2 = 0 doubles the camber stiffness. The guard applies in every build;
    // the check above only adds a log message and leaves the result alone.
    return kyg0 / tnc_mf_guarded_eps2(denominator);
}

double tnc_calculate_turn_slip_lat_bhCoef(double kyrp0, double ch_phi, double dh_phi, double kya0)
{
    const double denominator = ch_phi * dh_phi * kya0;
#if defined(TNC_EXTRA_CHECKS)
    if (std::fabs(denominator) < TNC_EPS) {
        TNC_LOG(TNC_LOG_LEVEL_DEBUG, "Division by zero due to zero lateral stiffness");
    }
#endif
    // Makes BHyphi CHyphi DHyphi equal to -KyRphi0 / Kya0, which fixes the initial slope of the
    // turn-slip shift. The whole product is guarded, because CHyphi or DHyphi can be zero even
    // though Kya0 arrives guarded.
    return -kyrp0 / tnc_sign_matched_divisor(denominator);
}

int tnc_set_coefs_lat_turn_slip_to_default(tnc_turn_slip_coefs *p_turn)
{
    TNC_REQUIRE(p_turn != NULL);
    // These values make every use of the factors neutral: products are unchanged and zeta4 - 1 is
    // 0. The shape coefficients of the turn-slip curve are not reset, so without turn slip they
    // keep their earlier contents and must not be read.
    p_turn->zeta0 = 1.0;
    p_turn->zeta2 = 1.0;
    p_turn->zeta3 = 1.0;
    p_turn->zeta4 = 1.0;
    p_turn->zeta_spare = 1.0;
    return TNC_SUCCESS;
}

int tnc_set_coefs_lateral_at_camber(const tnc_temperature *p_temperature, const tnc_simulation_mode *p_mode,
                                    const tnc_tyre_properties_lateral *p_block, const tnc_tyre_properties *p_tyre,
                                    const tnc_mf_input *p_input, double gamma, const tnc_vertical_load_results *p_load,
                                    const tnc_magic_formula_switches *p_switches, const tnc_scaling_lateral *p_scaling,
                                    const tnc_scaling_generic *p_generic, tnc_turn_slip_coefs *p_turn,
                                    tnc_force_coefs *p_set)
{
    TNC_REQUIRE(p_mode != NULL && p_block != NULL && p_tyre != NULL && p_input != NULL && p_load != NULL);
    TNC_REQUIRE(p_switches != NULL && p_scaling != NULL && p_generic != NULL && p_turn != NULL && p_set != NULL);
    const tnc_tyre_properties_lateral &q = *p_block;
    const tnc_scaling_lateral &scaling = *p_scaling;
    const double fz = p_load->load_bounded;
    const double dfz = p_load->dfz_bounded;
    const double s0 = p_switches->zero_velocity;
    const double r0 = p_tyre->model.UNLOADED_RADIUS;
    const double dpi = tnc_mf_get_dpi(p_temperature, p_tyre);
    const int version = tnc_get_model_version(&p_tyre->model.fittype_enum);
    const bool turn_slip = tnc_slip_mode_is_turn_slip(p_mode) != TNC_FALSE;
    // Gates only friction and vertical shift. The stiffnesses, shape factor and horizontal shift
    // are computed even when the lateral direction is not selected.
    const bool selected = tnc_has_out_of_plane_components(p_mode) != TNC_FALSE;
    const double phi = p_input->phi;

    // 1. turn-slip factors
    if (turn_slip) {
        // zeta2 and zeta3 must be ready before the stiffness, vertical shift and peak that they
        // scale. zeta4 has to wait, since it needs the guarded stiffness and the camber part of
        // the vertical shift.
        p_turn->zeta0 = tnc_calculate_turn_slip_lat_zeta0();
        p_turn->zeta2 = blended_zeta2(q, dfz, r0, *p_input, *p_switches);
        p_turn->zeta3 = tnc_calculate_turn_slip_lat_zeta3(q.PKYP1, r0, phi);
        p_turn->ch_phi = tnc_calculate_turn_slip_lat_cCoef(q.PHYP1);
        p_turn->dh_phi = tnc_calculate_turn_slip_lat_dCoef(q.PHYP2, q.PHYP3, dfz, p_switches->rolling_direction);
        p_turn->eh_phi = tnc_calculate_turn_slip_lat_eCoef(q.PHYP4);
    } else {
        tnc_set_coefs_lat_turn_slip_to_default(p_turn);
    }

    // 2. cornering stiffness, with and without camber
    // Both stiffnesses are tnc_calculate_stiffness_lat; its load factor is shared when the camber leaves the
    // arctangent's denominator unchanged (no camber or PKY5 = 0), which saves two transcendental calls.
    const double fz0 = p_tyre->model.FNOMIN * p_generic->LFZO;
    const double denominator = stiffness_lat_denominator(q.PKY2, q.PKY5, q.PPY2, dpi, fz0, gamma);
    const double denominator0 = stiffness_lat_denominator(q.PKY2, q.PKY5, q.PPY2, dpi, fz0, 0.0);
    const double load_factor = stiffness_lat_load_factor(q.PKY4, fz, denominator);
    // Exact equality is enough, because equal denominators give the same load factor to the last
    // bit. It also holds when both have been raised to the floor.
    const double load_factor0 =
        denominator0 == denominator ? load_factor : stiffness_lat_load_factor(q.PKY4, fz, denominator0);
    const double kya =
        stiffness_lat(q.PKY1, q.PKY3, q.PPY1, dpi, fz0, gamma, p_turn->zeta3, scaling.LKY, load_factor);
    // The unguarded stiffness is kept for B and for the stored k, so a true zero stays zero there;
    // the guarded one is for divisions only.
    const double kya_guarded = tnc_sign_matched_divisor(kya);
    // Reference stiffness with zero camber and zeta3 = 1, so turn slip does not change it. It is
    // guarded at once because BHyphi divides by it.
    const double kya0 =
        tnc_sign_matched_divisor(stiffness_lat(q.PKY1, q.PKY3, q.PPY1, dpi, fz0, 0.0, 1.0, scaling.LKY, load_factor0));
    p_set->k = kya;
    p_set->k_guarded = kya_guarded;
    p_set->k_alpha0 = kya0;

    // 3. camber stiffness
    p_set->k_gamma0 = tnc_check_pelmar_version_ge_60(version)
                          ? tnc_calculate_stiffness_lat_camber_6X(q.PKY6, q.PKY7, dfz, fz, scaling.LKYC, q.PPY5, dpi)
                          : tnc_calculate_stiffness_lat_camber_5X(scaling.LKYC, q.PVY3, q.PVY4, dfz, fz, q.PHY3, kya0);

    // 4. turn-slip camber stiffness (every slip mode)
    p_turn->k_r_phi0 = tnc_calculate_turn_slip_lat_Kyrp0(p_set->k_gamma0, p_tyre->general.PECP1,
                                                         p_tyre->general.PECP2, dfz);

    // 5. camber part of the vertical shift; computed in every slip mode, since the camber part of SHy uses it
    //    without turn slip too (zeta2 is then 1)
    const double svyg = tnc_calculate_pure_slip_lat_SVyg(q.PVY3, q.PVY4, dfz, gamma, fz, scaling.LKYC, scaling.LMUY,
                                                         p_turn->zeta2, s0);
    // Depends on steps 4 and 5: BHyphi uses KyRphi0, and zeta4 uses BHyphi and SVyg. Without turn
    // slip zeta4 keeps the 1 set in step 1.
    if (turn_slip) {
        p_turn->bh_phi = tnc_calculate_turn_slip_lat_bhCoef(p_turn->k_r_phi0, p_turn->ch_phi, p_turn->dh_phi, kya0);
        p_turn->zeta4 = tnc_calculate_turn_slip_lat_zeta4(p_turn->bh_phi, p_turn->ch_phi, p_turn->dh_phi,
                                                          p_turn->eh_phi, r0, phi, svyg, kya_guarded);
    }

    // 6.-8. shape, friction and peak
    p_set->c = tnc_calculate_pure_slip_lat_cCoef(q.PCY1, scaling.LCY);
    p_set->mu =
        selected ? tnc_calculate_pure_slip_lat_mu(q.PDY1, q.PDY2, dfz, q.PPY3, q.PPY4, dpi, q.PDY3, gamma, scaling.LMUY)
                 : 0.0;
    // Turn slip lowers the peak through zeta2, while zeta3 lowers the stiffness separately. B is
    // derived from both results and so has to follow this line.
    p_set->d = tnc_calculate_pure_slip_lat_dCoef(p_set->mu, fz, p_turn->zeta2);

    // 9. horizontal shift
    const double shy0 = tnc_calculate_pure_slip_lat_SHy0(q.PHY1, q.PHY2, dfz, scaling.LHY, s0);
    const double shyg =
        camber_shift(version, q, scaling, gamma, p_set->k_gamma0, svyg, p_turn->zeta0, s0, kya_guarded, p_turn->zeta4);
    p_set->sh = tnc_calculate_pure_slip_lat_SHy(shy0, shyg);

    // 10. stiffness factor
    p_set->b = tnc_calculate_pure_slip_lat_bCoef(kya, p_set->c, p_set->d);

    // 11. vertical shift
    p_set->sv = selected ? tnc_calculate_pure_slip_lat_SVy(tnc_calculate_pure_slip_lat_SVy0(q.PVY1, q.PVY2, dfz, fz,
                                                                                            scaling.LVY, scaling.LMUY,
                                                                                            s0, p_turn->zeta2),
                                                           svyg)
                         : 0.0;
    // The curvature factor is still not set at this point. It needs the slip input of the set, so
    // tnc_set_pure_slip_lat_eCoef has to run later, once combined.slip is filled.
    return TNC_SUCCESS;
}

int tnc_set_coefs_lateral(const tnc_temperature *p_temperature, const tnc_simulation_mode *p_mode,
                          const tnc_tyre_properties_lateral *p_block, const tnc_tyre_properties *p_tyre,
                          const tnc_mf_input *p_input, const tnc_step_data *p_step,
                          const tnc_vertical_load_results *p_load, const tnc_magic_formula_switches *p_switches,
                          const tnc_scaling_lateral *p_scaling, const tnc_scaling_generic *p_generic,
                          tnc_turn_slip_coefs *p_turn, tnc_force_coefs *p_set)
{
    TNC_REQUIRE(p_step != NULL);
    return tnc_set_coefs_lateral_at_camber(p_temperature, p_mode, p_block, p_tyre, p_input, p_step->inclination_angle,
                                           p_load, p_switches, p_scaling, p_generic, p_turn, p_set);
}

int tnc_set_pure_slip_lat_eCoef(const tnc_tyre_properties_lateral *p_block, double dfz, double gamma,
                                const tnc_scaling_lateral *p_scaling, tnc_force_coefs *p_set)
{
    TNC_REQUIRE(p_block != NULL && p_scaling != NULL && p_set != NULL);
    const tnc_tyre_properties_lateral &q = *p_block;
    // Reads combined.slip and sh from the set and writes e back to it, so both must be current.
    // Pass the same dfz and gamma as for the other coefficients, or the curvature will belong to a
    // different operating point.
    p_set->e = tnc_calculate_pure_slip_lat_eCoef(q.PEY1, q.PEY2, q.PEY3, q.PEY4, q.PEY5, dfz, gamma,
                                                 tnc_calculate_pure_slip_lat_alphay(p_set->combined.slip, p_set->sh),
                                                 p_scaling->LEY, p_scaling->curvature_offset);
    return TNC_SUCCESS;
}

int tnc_set_lateral_force_zero_camber(const tnc_force_coefs *p_set, double g, tnc_tyre_loads *p_loads)
{
    TNC_REQUIRE(p_set != NULL && p_loads != NULL);
    // The weight multiplies the complete force, including the part from the vertical shift. Note
    // the argument order: the vertical shift comes before the horizontal one.
    p_loads->lateral_force_zero_camber =
        tnc_generic_force_func(p_set->b, p_set->c, p_set->d, p_set->e, p_set->combined.slip, p_set->sv, p_set->sh) * g;
    return TNC_SUCCESS;
}

int tnc_determine_lat_force_with_camber(const tnc_temperature *p_temperature, const tnc_simulation_mode *p_mode,
                                        const tnc_tyre_properties_lateral *p_block, const tnc_tyre_properties *p_tyre,
                                        const tnc_mf_input *p_input, const tnc_vertical_load_results *p_load,
                                        const tnc_magic_formula_switches *p_switches,
                                        const tnc_scaling_parameters *p_scaling, const tnc_force_coefs *p_lon_set,
                                        const tnc_force_coefs *p_lat_set, double gamma, tnc_tyre_loads *p_loads)
{
    // The flag true adds the curvature factor, allows the real set to be reused at zero camber and
    // takes over its weight where the slip mode permits.
    return lateral_force_zero_camber(p_temperature, p_mode, p_block, p_tyre, p_input, p_load, p_switches, p_scaling,
                                     p_lon_set, p_lat_set, gamma, true, p_loads);
}

int tnc_determine_lat_force_zero_camber(const tnc_temperature *p_temperature, const tnc_simulation_mode *p_mode,
                                        const tnc_tyre_properties_lateral *p_block, const tnc_tyre_properties *p_tyre,
                                        const tnc_mf_input *p_input, const tnc_vertical_load_results *p_load,
                                        const tnc_magic_formula_switches *p_switches,
                                        const tnc_scaling_parameters *p_scaling, const tnc_force_coefs *p_lon_set,
                                        const tnc_force_coefs *p_lat_set, double gamma, tnc_tyre_loads *p_loads)
{
    // The flag false rules out the shortcut, so the copy is rebuilt even when gamma is 0; gamma
    // then has no influence on the result.
    return lateral_force_zero_camber(p_temperature, p_mode, p_block, p_tyre, p_input, p_load, p_switches, p_scaling,
                                     p_lon_set, p_lat_set, gamma, false, p_loads);
}

} // extern "C"
