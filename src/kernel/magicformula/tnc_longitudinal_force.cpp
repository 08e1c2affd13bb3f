// Longitudinal force coefficients: pure slip, turn-slip reduction and curvature factor.
#include "kernel/magicformula/tnc_longitudinal_force.h"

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

extern "C" {

// Derives the coefficients of the longitudinal force curve from load, pressure, camber and slip.
// tnc_set_coefs_longitudinal drives it: a pure-slip pass fills the set, then in turn-slip mode
// zeta1 scales D and SV and B is rebuilt. The curvature factor is a separate, later step because
// it reads the combined slip stored in the set, which has to be there first. The scalar functions
// keep no state; results travel through the caller's tnc_force_coefs.
double tnc_calculate_pure_slip_lon_sHx(double phx1, double phx2, double dfz, double lhx, double s0)
{
    return (phx1 + phx2 * dfz) * lhx * s0;
}

double tnc_calculate_pure_slip_lon_sVx(double pvx1, double pvx2, double dfz, double fz, double lvx, double lmux,
                                       double s0)
{
    return (pvx1 + pvx2 * dfz) * fz * lvx * lmux * s0;
}

double tnc_calculate_pure_slip_lon_cCoef(double pcx1, double lcx)
{
    return tnc_generic_pure_slip_cCoef(pcx1, lcx);
}

double tnc_calculate_pure_slip_lon_mu(double pdx1, double pdx2, double dfz, double ppx3, double ppx4, double dpi,
                                      double pdx3, double gamma, double lmux)
{
    // The constants 1.0, 0.0 and -pdx3 reduce the generic camber polynomial to 1 - pdx3 * gamma^2,
    // so the sign of the camber does not matter. With pdx3 = 10 and gamma = 0.1 friction drops to
    // 0.9 of its upright value.
    return tnc_generic_pure_slip_friction(pdx1, pdx2, dfz, 1.0, ppx3, ppx4, dpi, 1.0, 0.0, -pdx3, gamma, lmux);
}

double tnc_calculate_pure_slip_lon_dCoef(double mu, double fz)
{
    return tnc_generic_pure_slip_dCoef(mu, fz, 1.0);
}

double tnc_calculate_pure_slip_lon_K(double fz, double pkx1, double pkx2, double pkx3, double dfz, double ppx1,
                                     double ppx2, double dpi, double lkx)
{
    // The exponent grows with the load increment, so it goes through the clamped exponential to
    // keep an extreme load from overflowing the stiffness. At dfz = 0 and dpi = 0 this is fz *
    // pkx1 * lkx: 4000 * 20 * 1 = 80000.
    const double k = fz * (pkx1 + pkx2 * dfz) * tnc_mf_clamped_exp(pkx3 * dfz) * (1.0 + ppx1 * dpi + ppx2 * dpi * dpi) * lkx;
#if defined(TNC_EXTRA_CHECKS)
    if (std::fabs(k) <= TNC_EPS) {
        TNC_LOG(TNC_LOG_LEVEL_DEBUG, "Stiffness is zero.");
    }
#endif
    return k;
}

double tnc_calculate_pure_slip_lon_bCoef(double k, double c, double d)
{
    return tnc_generic_pure_slip_bCoef(k, c, d);
}

double tnc_calculate_pure_slip_lon_eCoef(double pex1, double pex2, double pex3, double pex4, double dfz,
                                         double kappa_x, double lex, double offset)
{
    // The slip sign enters through the factor 1 - pex4 * sign, which gives driving and braking
    // different curvature. With pex1 = 0.5, pex4 = 0.2 and the other terms neutral, a sign of +1
    // gives 0.4 and -1 gives 0.6. The offset is added after LEX, so it is not scaled.
    const double e =
        tnc_generic_pure_slip_eCoef(pex1, pex2, pex3, dfz, 1.0, -pex4, 0.0, tnc_mf_sign(kappa_x), lex) + offset;
    // Above 1 the shaped argument x - E (x - atan x) would turn back at large slip and finally
    // change sign, reversing the force. A NaN fails the comparison and also comes out as 1.
    return e < 1.0 ? e : 1.0;
}

double tnc_calculate_turn_slip_lon_bCoef(double pdxp1, double pdxp2, double pdxp3, double dfz, double kappa)
{
    return pdxp1 * (1.0 + pdxp2 * dfz) * tnc_mf_cos_atan(pdxp3 * kappa);
}

double tnc_calculate_turn_slip_lon_zeta1(double bx_phi, double r0, double phi)
{
    // The factor is 1 without turn slip and falls towards 0 as the product grows in either
    // direction; a product of 1 gives about 0.707.
    return tnc_mf_cos_atan(bx_phi * r0 * phi);
}

int tnc_set_coefs_lon_pure_slip(const tnc_temperature *p_temperature, const tnc_simulation_mode *p_mode,
                                const tnc_tyre_properties_longitudinal *p_block, const tnc_tyre_properties *p_tyre,
                                const tnc_mf_input *p_input, const tnc_step_data *p_step,
                                const tnc_vertical_load_results *p_load, const tnc_magic_formula_switches *p_switches,
                                const tnc_scaling_longitudinal *p_scaling, tnc_force_coefs *p_set)
{
    TNC_REQUIRE(p_mode != NULL && p_block != NULL && p_tyre != NULL && p_input != NULL && p_step != NULL);
    TNC_REQUIRE(p_load != NULL && p_switches != NULL && p_scaling != NULL && p_set != NULL);
    const tnc_tyre_properties_longitudinal &q = *p_block;
    const double fz = p_load->load_bounded;
    const double dfz = p_load->dfz_bounded;
    const double gamma = p_step->inclination_angle;
    const double s0 = p_switches->zero_velocity;
    const double dpi = tnc_mf_get_dpi(p_temperature, p_tyre);
    const bool selected = tnc_has_in_plane_components(p_mode) != TNC_FALSE;

    p_set->sh = tnc_calculate_pure_slip_lon_sHx(q.PHX1, q.PHX2, dfz, p_scaling->LHX, s0);
    // When the mode has no in-plane components, SV and mu are zeroed, which makes D zero too. SH,
    // C and K are still computed, and B then rests on the guarded divisor.
    p_set->sv = selected ? tnc_calculate_pure_slip_lon_sVx(q.PVX1, q.PVX2, dfz, fz, p_scaling->LVX, p_scaling->LMUX, s0)
                         : 0.0;
    p_set->c = tnc_calculate_pure_slip_lon_cCoef(q.PCX1, p_scaling->LCX);
    p_set->mu = selected ? tnc_calculate_pure_slip_lon_mu(q.PDX1, q.PDX2, dfz, q.PPX3, q.PPX4, dpi, q.PDX3, gamma,
                                                          p_scaling->LMUX)
                         : 0.0;
    p_set->d = tnc_calculate_pure_slip_lon_dCoef(p_set->mu, fz);
    p_set->k = tnc_calculate_pure_slip_lon_K(fz, q.PKX1, q.PKX2, q.PKX3, dfz, q.PPX1, q.PPX2, dpi, p_scaling->LKX);
    // B below uses the raw K, so zero stiffness gives zero B; the guarded copy is for code that
    // divides by K.
    p_set->k_guarded = tnc_sign_matched_divisor(p_set->k);
    p_set->b = tnc_calculate_pure_slip_lon_bCoef(p_set->k, p_set->c, p_set->d);
    return TNC_SUCCESS;
}

int tnc_set_coefs_lon_turn_slip(const tnc_tyre_properties_longitudinal *p_block, const tnc_tyre_properties *p_tyre,
                                const tnc_mf_input *p_input, const tnc_vertical_load_results *p_load,
                                const tnc_magic_formula_switches *p_switches, tnc_lon_turn_slip_coefs *p_turn)
{
    TNC_REQUIRE(p_block != NULL && p_tyre != NULL && p_input != NULL && p_load != NULL && p_switches != NULL);
    TNC_REQUIRE(p_turn != NULL);
    const tnc_tyre_properties_longitudinal &q = *p_block;
    const double dfz = p_load->dfz_bounded;
    double bx_phi = tnc_calculate_turn_slip_lon_bCoef(q.PDXP1, q.PDXP2, q.PDXP3, dfz, p_input->kappa);
    if (tnc_in_low_speed_regime(p_switches)) {
        const double bx_phi_kin = tnc_calculate_turn_slip_lon_bCoef(q.PDXP1, q.PDXP2, q.PDXP3, dfz, p_input->kappa_kin);
        // The blend acts on bx_phi and not on zeta1, so the nonlinear cos(atan) is applied once,
        // to the blended value.
        bx_phi = tnc_calculate_linear_interpolation(bx_phi, bx_phi_kin, p_switches->fade);
    }
    p_turn->bx_phi = bx_phi;
    p_turn->zeta1 = tnc_calculate_turn_slip_lon_zeta1(bx_phi, p_tyre->model.UNLOADED_RADIUS, p_input->phi);
    return TNC_SUCCESS;
}

int tnc_apply_turn_slip_coefs_lon(const tnc_lon_turn_slip_coefs *p_turn, tnc_force_coefs *p_set)
{
    TNC_REQUIRE(p_turn != NULL && p_set != NULL);
    // D and SV are scaled in place, so a second call on the same set would apply zeta1 twice. The
    // stored mu keeps its unreduced value.
    tnc_apply_turn_slip_correction(p_turn->zeta1, &p_set->d);
    tnc_apply_turn_slip_correction(p_turn->zeta1, &p_set->sv);
    // B still belongs to the old D. Rebuilding it keeps B C D equal to K, so turn slip lowers the
    // peak but not the initial slope: with K = 80000, C = 1.6 and D cut from 4000 to 3200, B rises
    // from 12.5 to 15.625.
    p_set->b = tnc_calculate_pure_slip_lon_bCoef(p_set->k, p_set->c, p_set->d);
    return TNC_SUCCESS;
}

double tnc_set_coefs_longitudinal(const tnc_temperature *p_temperature, const tnc_tyre_properties_longitudinal *p_block,
                                  const tnc_tyre_properties *p_tyre, const tnc_mf_input *p_input,
                                  const tnc_step_data *p_step, const tnc_vertical_load_results *p_load,
                                  const tnc_simulation_mode *p_mode, const tnc_magic_formula_switches *p_switches,
                                  const tnc_scaling_longitudinal *p_scaling, tnc_force_coefs *p_set)
{
    tnc_set_coefs_lon_pure_slip(p_temperature, p_mode, p_block, p_tyre, p_input, p_step, p_load, p_switches, p_scaling,
                                p_set);
    if (tnc_slip_mode_is_turn_slip(p_mode)) {
        tnc_lon_turn_slip_coefs turn = {0.0, 0.0};
        tnc_set_coefs_lon_turn_slip(p_block, p_tyre, p_input, p_load, p_switches, &turn);
        tnc_apply_turn_slip_coefs_lon(&turn, p_set);
    }
    // Taken after the turn-slip reduction, so it is the same divisor that the final B was computed
    // with.
    return tnc_sign_matched_divisor(p_set->c * p_set->d);
}

int tnc_set_pure_slip_lon_eCoef(const tnc_tyre_properties_longitudinal *p_block, double dfz,
                                const tnc_scaling_longitudinal *p_scaling, tnc_force_coefs *p_set)
{
    TNC_REQUIRE(p_block != NULL && p_scaling != NULL && p_set != NULL);
    const tnc_tyre_properties_longitudinal &q = *p_block;
    // SH is added so that the sign switches where the shifted force curve has its origin, not at
    // zero slip.
    p_set->e = tnc_calculate_pure_slip_lon_eCoef(q.PEX1, q.PEX2, q.PEX3, q.PEX4, dfz, p_set->combined.slip + p_set->sh,
                                                 p_scaling->LEX, p_scaling->curvature_offset);
    return TNC_SUCCESS;
}

} // extern "C"
