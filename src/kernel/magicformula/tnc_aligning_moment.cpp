// Self-aligning moment: trail, residual moment, moment arm and the turn-slip moment factors.
#include "kernel/magicformula/tnc_aligning_moment.h"

#include <cmath>

#include "generic/tnc_checks.h"
#include "generic/tnc_log.h"
#include "generic/tnc_mode_predicates.h"
#include "generic/tnc_numerics.h"
#include "generic/tnc_types.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/magicformula/tnc_lateral_force.h"
#include "kernel/magicformula/tnc_magic_formula_core.h"
#include "kernel/magicformula/tnc_magic_formula_guards.h"
#include "kernel/magicformula/tnc_model_version.h"
#include "kernel/parser/tnc_tyre_properties.h"

namespace {
// Turn-slip moment block: zeta5 .. zeta8, Mzphi90, Mzphi_inf and the spin-torque coefficients.
void set_turn_slip_moment(const tnc_tyre_properties &tyre, const tnc_tyre_properties_aligning &q, int version,
                          const tnc_mf_input &input, double gamma, const tnc_force_coefs &lat,
                          const tnc_magic_formula_switches &switches, const tnc_scaling_parameters &scaling,
                          const tnc_vertical_load_results &load, tnc_turn_slip_moment_coefs *p_turn)
{
    // The steps below form a chain through the output block: mz_phi_inf feeds mz_phi90 and
    // ddr_phi, these lead to bdr_phi and dr_phi, and dr_phi gives zeta7 and zeta8. Each step reads
    // fields written above it, so the order cannot be changed freely. The bounded load and dfz are
    // used throughout.
    const double r0 = tyre.model.UNLOADED_RADIUS;
    const double fz = load.load_bounded;
    const double dfz = load.dfz_bounded;
    const bool low_speed = tnc_in_low_speed_regime(&switches) != TNC_FALSE;
    const double f = switches.fade;

    p_turn->zeta5 = tnc_calculate_turn_slip_zeta5(q.QDTP1, r0, input.phi_m);
    // At low speed zeta5 is mixed from its phi_m and phi_t values, with the fade as weight. zeta6
    // below stays on phi_m alone.
    if (low_speed) {
        p_turn->zeta5 = tnc_calculate_linear_interpolation(p_turn->zeta5,
                                                           tnc_calculate_turn_slip_zeta5(q.QDTP1, r0, input.phi_t), f);
    }
    p_turn->zeta6 = tnc_calculate_turn_slip_zeta6(q.QBRP1, r0, input.phi_m);

    // Reads the lateral friction coefficient, and the next step the combined lateral weight, so
    // the lateral coefficient set must be complete before this block runs.
    p_turn->mz_phi_inf = tnc_calculate_peak_spin_torque_asymp(q.QCRP1, lat.mu, r0, fz, tyre.model.FNOMIN,
                                                              scaling.generic.LFZO, scaling.aligning.LMP);
    p_turn->mz_phi90 = tnc_calculate_mz_phi_90(p_turn->mz_phi_inf, q.QCRP2, r0, input.phi_t, lat.combined.g);
    // From version 60 on the stiffness gains a term in the magnitude of camber; for older versions
    // it does not depend on camber.
    p_turn->kz_gamma_r0 =
        tnc_check_pelmar_version_ge_60(version)
            ? tnc_calculate_stiffness_Kzyr0_60(fz, r0, q.QDZ8, q.QDZ9, q.QDZ10, q.QDZ11, dfz, gamma, scaling.aligning.LKZC)
            : tnc_calculate_stiffness_Kzyr0_06(fz, r0, q.QDZ8, q.QDZ9, dfz, scaling.aligning.LKZC);
    p_turn->cdr_phi = tnc_calculate_turn_slip_momz_cCoef(q.QDRP1);
    p_turn->ddr_phi = tnc_calculate_turn_slip_momz_dCoef(p_turn->mz_phi_inf, p_turn->cdr_phi);
    p_turn->bdr_phi = tnc_calculate_turn_slip_momz_bCoef(p_turn->kz_gamma_r0, tyre.general.PECP1, tyre.general.PECP2,
                                                         dfz, p_turn->ddr_phi, p_turn->cdr_phi);
    p_turn->dr_phi = tnc_calculate_peak_spin_torque(p_turn->ddr_phi, p_turn->cdr_phi, p_turn->bdr_phi, r0, input.phi_m);
    // The low-speed blend mixes the sine-arctangent curve with a clipped straight line that has
    // the same slope at zero turn slip. Both take phi_m, unlike the zeta5 blend, which changes the
    // slip as well.
    if (low_speed) {
        p_turn->dr_phi = tnc_calculate_linear_interpolation(
            p_turn->dr_phi,
            tnc_calculate_peak_spin_torque_linear(p_turn->ddr_phi, p_turn->cdr_phi, p_turn->bdr_phi, r0, input.phi_m), f);
    }
    // Both factors must come after the low-speed blend so that they see the final dr_phi.
    p_turn->zeta7 = tnc_calculate_turn_slip_zeta7(p_turn->mz_phi90, p_turn->dr_phi);
    p_turn->zeta8 = tnc_calculate_turn_slip_zeta8(p_turn->dr_phi);
}

// The coefficients with cos(alpha_M) given: the moment needs the same cosine for the trail, so it is taken once.
void set_self_aligning_coefficients(const tnc_temperature *p_temperature, const tnc_simulation_mode *p_mode,
                                    const tnc_tyre_properties *p_tyre, const tnc_tyre_properties_aligning *p_block,
                                    const tnc_mf_input *p_input, const tnc_step_data *p_step,
                                    const tnc_force_coefs *p_lon_set, const tnc_force_coefs *p_lat_set,
                                    const tnc_magic_formula_switches *p_switches,
                                    const tnc_scaling_parameters *p_scaling, const tnc_vertical_load_results *p_load,
                                    double cos_alpha_m, tnc_aligning_moment_coefs *p_coefs)
{
    TNC_REQUIRE(p_mode != NULL && p_tyre != NULL && p_block != NULL && p_input != NULL && p_step != NULL);
    TNC_REQUIRE(p_lon_set != NULL && p_lat_set != NULL && p_switches != NULL && p_scaling != NULL);
    TNC_REQUIRE(p_load != NULL && p_coefs != NULL);
    const tnc_tyre_properties_aligning &q = *p_block;
    const tnc_force_coefs &lon = *p_lon_set;
    const tnc_force_coefs &lat = *p_lat_set;
    const tnc_scaling_lateral &lateral = p_scaling->lateral;
    const int version = tnc_get_model_version(&p_tyre->model.fittype_enum);
    const double r0 = p_tyre->model.UNLOADED_RADIUS;
    const double fz = p_load->load_bounded;
    const double dfz = p_load->dfz_bounded;
    const double gamma = p_step->inclination_angle;
    const double s0 = p_switches->zero_velocity;
    const double sv = p_switches->rolling_direction;
    const double dpi = tnc_mf_get_dpi(p_temperature, p_tyre);
    const double alpha_m = p_input->alpha_m;
    const bool pure_slip = tnc_slip_mode_is_pure_slip(p_mode) != TNC_FALSE;
    // A reference into the output record: the zetas set through it in step 1 are read again by the
    // trail and residual-moment steps below.
    tnc_turn_slip_moment_coefs &turn = p_coefs->turn_slip;

    // 1.-3. turn-slip factors
    if (tnc_slip_mode_is_turn_slip(p_mode)) {
        set_turn_slip_moment(*p_tyre, q, version, *p_input, gamma, lat, *p_switches, *p_scaling, *p_load, &turn);
    } else {
        // One is the neutral value. zeta5 and zeta6 multiply the trail peak and the residual
        // stiffness factor, zeta7 leaves the residual cosine unchanged, and zeta8 = 1 cancels the
        // + 1 in the residual peak. The other turn-slip fields are not written on this path.
        turn.zeta5 = 1.0;
        turn.zeta6 = 1.0;
        turn.zeta7 = 1.0;
        turn.zeta8 = 1.0;
    }

    // 4.-6. trail shift and equivalent slip angles
    p_coefs->sht = tnc_calculate_pneum_trail_sH(q.QHZ1, q.QHZ2, q.QHZ3, q.QHZ4, dfz, gamma, s0);
    p_coefs->alpha_t = tnc_calculate_pneum_trail_alpha_equiv(alpha_m, p_coefs->sht);
    p_coefs->alpha_r = tnc_calculate_residual_moment_alpha_equiv_pure_slip(p_input->alpha, lat.sh, lat.sv, lat.k_guarded);
    // With combined slip both angles are replaced by equivalent ones that include kappa. The
    // shifts must already be in them, because the tangent is taken of the shifted angle.
    if (!pure_slip) {
        p_coefs->alpha_t = tnc_calculate_equivalent_slip_angle(p_coefs->alpha_t, p_input->kappa, lon.k_guarded,
                                                               lat.k_guarded);
        p_coefs->alpha_r = tnc_calculate_equivalent_slip_angle(p_coefs->alpha_r, p_input->kappa, lon.k_guarded,
                                                               lat.k_guarded);
    }

    // 7.-10. pneumatic trail
    p_coefs->bt = tnc_calculate_pneum_trail_bCoef(lateral.LKY, lateral.LMUY, q.QBZ1, q.QBZ2, q.QBZ3, dfz, q.QBZ4, q.QBZ5,
                                                  gamma);
    p_coefs->ct = tnc_calculate_pneum_trail_cCoef(q.QCZ1);
    p_coefs->dt = tnc_calculate_pneum_trail_dCoef_60(q.QDZ1, q.QDZ2, q.QDZ3, q.QDZ4, dfz, gamma, fz, r0,
                                                     p_tyre->model.FNOMIN, p_scaling->aligning.LTR, turn.zeta5, sv,
                                                     q.PPZ1, dpi);
    // The angle is summed afresh instead of reusing alpha_t, which under combined slip already
    // holds the equivalent angle including kappa. bt and ct must be set before this call.
    p_coefs->et = tnc_calculate_pneum_trail_eCoef(q.QEZ1, q.QEZ2, q.QEZ3, q.QEZ4, q.QEZ5, dfz, gamma, p_coefs->bt,
                                                  p_coefs->ct, alpha_m + p_coefs->sht);

    // 11.-12. residual moment
    p_coefs->br = tnc_calculate_residual_moment_bCoef(q.QBZ9, lateral.LKY, lateral.LMUY, q.QBZ10, lat.b, lat.c,
                                                      turn.zeta6);
    // Takes zeta0 and zeta2 from the lateral set but zeta8 from the block filled in step 1, so
    // both must be ready here.
    p_coefs->dr = tnc_calculate_residual_moment_dCoef(fz, r0, lateral.LMUY, cos_alpha_m, s0, sv, q.QDZ6, q.QDZ7, q.QDZ8,
                                                      q.QDZ9, q.QDZ10, q.QDZ11, dfz, p_scaling->aligning.LRES,
                                                      lat.turn_slip.zeta2, q.PPZ2, dpi, p_scaling->aligning.LKZC, gamma,
                                                      lat.turn_slip.zeta0, turn.zeta8);
}
} // namespace

extern "C" {

double tnc_calculate_self_aligning_moment(double fy, double t, double fx_signed, double s, double mzr)
{
    // The lateral force enters with a minus sign. With fy = 1000, t = 0.03, fx_signed = 500, s =
    // 0.01 and mzr = 5 the result is 5 - 30 + 5 = -20.
    return fx_signed * s - fy * t + mzr;
}

double tnc_calculate_self_aligning_component_relative(double dr_phi, double mz_phi_inf)
{
    // The divisor needs no guard when it comes from tnc_calculate_peak_spin_torque_asymp, whose
    // result is at least TNC_EPS.
    return std::fabs(dr_phi / mz_phi_inf);
}

double tnc_calculate_pneum_trail_sH(double qhz1, double qhz2, double qhz3, double qhz4, double dfz, double gamma,
                                    double s0)
{
    // s0 scales the whole shift, so s0 = 0 leaves alpha_t equal to alpha_m before any
    // combined-slip step.
    return (qhz1 + qhz2 * dfz + (qhz3 + qhz4 * dfz) * gamma) * s0;
}

double tnc_calculate_pneum_trail_bCoef(double lky, double lmuy, double qbz1, double qbz2, double qbz3, double dfz,
                                       double qbz4, double qbz5, double gamma)
{
#if defined(TNC_EXTRA_CHECKS)
    if (std::fabs(lmuy) < TNC_EPS) {
        TNC_LOG(TNC_LOG_LEVEL_DEBUG, "Division by zero. parameter lambda_mu_y is zero.");
    }
#endif
    // Camber enters once with its sign and once by magnitude, so equal camber to either side gives
    // different factors unless qbz4 is zero.
    return (lky / tnc_mf_safe_divisor(lmuy)) * (qbz1 + qbz2 * dfz + qbz3 * dfz * dfz) *
           (1.0 + qbz4 * gamma + qbz5 * std::fabs(gamma));
}

double tnc_calculate_pneum_trail_cCoef(double qcz1)
{
    return qcz1;
}

double tnc_calculate_pneum_trail_dCoef_60(double qdz1, double qdz2, double qdz3, double qdz4, double dfz, double gamma,
                                          double fz, double r0, double fnomin, double ltr, double zeta5, double sv,
                                          double ppz1, double dpi)
{
    // The result is a length: the radius scaled by load over nominal load. At nominal load with
    // qdz1 = 0.1, r0 = 0.3, no camber, dfz and dpi zero and the other factors 1, it is 0.03. The
    // sign of sv passes straight into the trail.
    return (qdz1 + qdz2 * dfz) * (1.0 + qdz3 * gamma + qdz4 * gamma * gamma) * fz * (r0 / tnc_mf_safe_divisor(fnomin)) *
           ltr * zeta5 * sv * (1.0 - ppz1 * dpi);
}

double tnc_calculate_pneum_trail_eCoef(double qez1, double qez2, double qez3, double qez4, double qez5, double dfz,
                                       double gamma, double bt, double ct, double alpha)
{
    const double e = (qez1 + qez2 * dfz + qez3 * dfz * dfz) *
                     (1.0 + (qez4 + qez5 * gamma) * TNC_TWO_OVER_PI * std::atan(bt * ct * alpha));
    // Caps the curvature factor at 1, so 1.4 becomes 1; there is no lower limit. A non-number
    // fails the comparison and also yields 1.
    return e < 1.0 ? e : 1.0;
}

double tnc_calculate_pneum_trail_alpha_equiv(double alpha_m, double sht)
{
    return alpha_m + sht;
}

double tnc_calculate_equivalent_slip_angle(double alpha, double kappa, double kx, double ky)
{
    // Combines the slips as a root of squares in tangent space and takes the sign from alpha
    // alone. With tan(alpha) = 0.3, kx = 2 ky and kappa = 0.2, the ratio is 0.4 and the magnitude
    // atan(0.5). ky divides unguarded here, which is why the caller passes the guarded
    // stiffnesses.
    const double tan_alpha = std::tan(alpha);
    const double ratio = kx * kappa / ky;
    return tnc_mf_sign(alpha) * std::atan(std::sqrt(tan_alpha * tan_alpha + ratio * ratio));
}

double tnc_calculate_pneumatic_trail(double dt, double ct, double bt, double et, double alpha_t, double cos_alpha_m,
                                     double s0)
{
    // s0 appears here as well as in the shift, so at s0 = 0 the trail itself vanishes and the
    // lateral force adds nothing to the moment.
    return dt * tnc_generic_weight_func(ct, bt * alpha_t, et) * cos_alpha_m * s0;
}

double tnc_calculate_residual_moment_bCoef(double qbz9, double lky, double lmuy, double qbz10, double by, double cy,
                                           double zeta6)
{
#if defined(TNC_EXTRA_CHECKS)
    if (std::fabs(lmuy) < TNC_EPS) {
        TNC_LOG(TNC_LOG_LEVEL_DEBUG, "Division by zero. Parameter lambda_mu_y is zero.");
    }
#endif
    // zeta6 scales both parts, the one from qbz9 and the one that follows the lateral product by *
    // cy. Only the first contains the friction scaling, and so needs the guarded divisor.
    return (qbz9 * lky / tnc_mf_safe_divisor(lmuy) + qbz10 * by * cy) * zeta6;
}

double tnc_calculate_residual_moment_dCoef(double fz, double r0, double lmuy, double cos_alpha_m, double s0, double sv,
                                           double qdz6, double qdz7, double qdz8, double qdz9, double qdz10,
                                           double qdz11, double dfz, double lres, double zeta2, double ppz2, double dpi,
                                           double lkzc, double gamma, double zeta0, double zeta8)
{
    // The parts use different factors: zeta2 and lres act on the camber-free part, zeta0 and lkzc
    // on the two camber parts. Multiplying the magnitude of gamma by gamma keeps the quadratic
    // part odd, so it changes sign with camber.
    const double bracket = (qdz6 + qdz7 * dfz) * lres * zeta2 +
                           (qdz8 + qdz9 * dfz) * (1.0 + ppz2 * dpi) * lkzc * gamma * zeta0 +
                           (qdz10 + qdz11 * dfz) * lkzc * std::fabs(gamma) * gamma * zeta0;
    // As zeta8 is 1 + dr_phi, the tail 1 - zeta8 amounts to -dr_phi, or zero without turn slip. It
    // stands outside the product, so s0 = 0 removes the slip-dependent part but keeps the spin
    // torque.
    return fz * r0 * lmuy * cos_alpha_m * s0 * sv * bracket + 1.0 - zeta8;
}

double tnc_calculate_residual_moment_alpha_equiv_pure_slip(double alpha, double shy, double svy, double ky)
{
    // Turns the vertical shift of the lateral curve into an angle through its slope ky, which must
    // be non-zero; the caller passes the guarded stiffness.
    return alpha + shy + svy / ky;
}

double tnc_calculate_residual_moment(double dr, double zeta7, double br, double alpha_r)
{
    // The moment equals dr at alpha_r = 0 and falls off as the angle grows. A smaller zeta7
    // flattens that fall, and zeta7 = 0 holds the moment at dr for any finite angle.
    return dr * std::cos(zeta7 * std::atan(br * alpha_r));
}

double tnc_calculate_moment_arm_Fx(double r0, double ls, double ssz1, double ssz2, double fy, double fnomin,
                                   double ssz3, double ssz4, double dfz, double gamma)
{
    // With r0 = 0.3, ls = 1, ssz1 = 0.02, ssz2 = 0.04, fy at half the nominal load and no camber,
    // the arm is 0.3 x (0.02 + 0.02) = 0.012.
    return r0 * ls * (ssz1 + ssz2 * fy / tnc_mf_safe_divisor(fnomin) + (ssz3 + ssz4 * dfz) * gamma);
}

double tnc_calculate_turn_slip_zeta5(double qdtp1, double r0, double phi)
{
    // zeta5 and zeta6 share one form and differ only in the coefficient and slip passed in, so a
    // change to the zeta6 function changes zeta5 too.
    return tnc_calculate_turn_slip_zeta6(qdtp1, r0, phi);
}

double tnc_calculate_turn_slip_zeta6(double a, double b, double c)
{
    return tnc_mf_cos_atan(a * b * c);
}

double tnc_calculate_turn_slip_zeta7(double mz_phi90, double dr_phi)
{
    // Only the magnitude of dr_phi counts, kept off zero by the divisor helper. A ratio of 0 gives
    // 1, 0.5 gives 2/3, and -1 or less gives 2.
    const double ratio = mz_phi90 / std::fabs(tnc_sign_matched_divisor(dr_phi));
    // Written as a negation so that a ratio that is not a number also ends in 0 instead of
    // reaching the arccosine.
    if (!(ratio < 1.0)) {
        return 0.0;
    }
    // A negative Mzphi90 (negative QCRP2 or weight) can push the ratio below -1, outside the arccosine.
    return TNC_TWO_OVER_PI * std::acos(ratio > -1.0 ? ratio : -1.0);
}

double tnc_calculate_turn_slip_zeta8(double a)
{
    // The offset makes zero spin torque the neutral value 1; the residual peak takes the same 1
    // off again.
    return a + 1.0;
}

double tnc_calculate_peak_spin_torque_asymp(double qcrp1, double mu, double r0, double fz, double fnomin, double lfzo,
                                            double lmp)
{
    // The load ratio uses a nominal load moved off zero and a root of no negative number, so that tyre data with
    // a zero or negative nominal load cannot give a non-number.
    const double load_ratio = fz / tnc_mf_safe_divisor(fnomin * lfzo);
    const double value = qcrp1 * std::fabs(mu) * r0 * fz * std::sqrt(load_ratio > 0.0 ? load_ratio : 0.0) * lmp;
    // The floor keeps the result positive, so later divisions by it, or by coefficients built from
    // it, do not start from zero. A zero load gives exactly TNC_EPS, and so does a value that is
    // not a number.
    return value > TNC_EPS ? value : TNC_EPS;
}

double tnc_calculate_mz_phi_90(double mz_phi_inf, double qcrp2, double r0, double phi_t, double gyk)
{
    // The arctangent tends to pi/2, so for large turn slip and positive qcrp2 the result
    // approaches mz_phi_inf * gyk. Only the magnitude of phi_t counts; the sign comes from qcrp2
    // and gyk.
    return mz_phi_inf * TNC_TWO_OVER_PI * std::atan(qcrp2 * r0 * std::fabs(phi_t)) * gyk;
}

double tnc_calculate_stiffness_Kzyr0_60(double fz, double r0, double qdz8, double qdz9, double qdz10, double qdz11,
                                        double dfz, double gamma, double lkzc)
{
    // Builds on the older formula, so a change there also reaches versions from 60 on. At zero
    // camber the two agree.
    return tnc_calculate_stiffness_Kzyr0_06(fz, r0, qdz8, qdz9, dfz, lkzc) +
           fz * r0 * (qdz10 + qdz11 * dfz) * std::fabs(gamma) * lkzc;
}

double tnc_calculate_stiffness_Kzyr0_06(double fz, double r0, double qdz8, double qdz9, double dfz, double lkzc)
{
    return fz * r0 * (qdz8 + qdz9 * dfz) * lkzc;
}

double tnc_calculate_turn_slip_momz_cCoef(double qdrp1)
{
    return qdrp1;
}

double tnc_calculate_turn_slip_momz_dCoef(double mz_phi_inf, double cdr_phi)
{
    // Chosen so that the sine curve of dr_phi levels out at mz_phi_inf: for large slip the
    // arctangent tends to pi/2 and ddr_phi * sin(cdr_phi * pi/2) gives that value back. For
    // cdr_phi = 1 the two are equal; near cdr_phi = 2 the sine is close to zero, hence the guarded
    // divisor.
    return mz_phi_inf / tnc_sign_matched_divisor(std::sin(TNC_PI_HALF * cdr_phi));
}

double tnc_calculate_turn_slip_momz_bCoef(double kzgr0, double pecp1, double pecp2, double dfz, double ddr_phi,
                                          double cdr_phi)
{
    // Dividing by ddr_phi * cdr_phi fixes the slope of dr_phi at zero slip: per unit of r0 * phi_m
    // it is the stiffness over 1 - pecp1 (1 + pecp2 dfz). Both coefficients must therefore be
    // computed first.
    return kzgr0 / tnc_sign_matched_divisor((1.0 - pecp1 * (1.0 + pecp2 * dfz)) * ddr_phi * cdr_phi);
}

double tnc_calculate_peak_spin_torque(double ddr_phi, double cdr_phi, double bdr_phi, double r0, double phi_m)
{
    // Odd in phi_m, so the spin torque changes sign with the turn slip and is zero without it.
    return ddr_phi * std::sin(cdr_phi * std::atan(bdr_phi * r0 * phi_m));
}

double tnc_calculate_peak_spin_torque_linear(double ddr_phi, double cdr_phi, double bdr_phi, double r0, double phi_m)
{
    // For small v this matches the sine curve, since sine and arctangent are both close to their
    // arguments. Beyond 1 it is clipped: v = 0.4 gives 0.4 ddr_phi, v = 3 gives ddr_phi and v = -3
    // gives -ddr_phi.
    const double v = bdr_phi * cdr_phi * r0 * phi_m;
    const double magnitude = std::fabs(v);
    return tnc_mf_sign(v) * (magnitude < 1.0 ? magnitude : 1.0) * ddr_phi;
}

int tnc_set_self_aligning_coefficients(const tnc_temperature *p_temperature, const tnc_simulation_mode *p_mode,
                                       const tnc_tyre_properties *p_tyre, const tnc_tyre_properties_aligning *p_block,
                                       const tnc_mf_input *p_input, const tnc_step_data *p_step,
                                       const tnc_force_coefs *p_lon_set, const tnc_force_coefs *p_lat_set,
                                       const tnc_magic_formula_switches *p_switches,
                                       const tnc_scaling_parameters *p_scaling, const tnc_vertical_load_results *p_load,
                                       tnc_aligning_moment_coefs *p_coefs)
{
    // Only the input is checked here because alpha_m is read from it before the shared routine
    // checks the remaining pointers.
    TNC_REQUIRE(p_input != NULL);
    set_self_aligning_coefficients(p_temperature, p_mode, p_tyre, p_block, p_input, p_step, p_lon_set, p_lat_set,
                                   p_switches, p_scaling, p_load, std::cos(p_input->alpha_m), p_coefs);
    return TNC_SUCCESS;
}

int tnc_set_self_aligning_component(const tnc_tyre_properties *p_tyre, const tnc_aligning_moment_coefs *p_coefs,
                                    const tnc_force_coefs *p_lat_set, const tnc_magic_formula_switches *p_switches,
                                    tnc_tyre_loads *p_loads)
{
    TNC_REQUIRE(p_tyre != NULL && p_coefs != NULL && p_lat_set != NULL && p_switches != NULL && p_loads != NULL);
    const int version = tnc_get_model_version(&p_tyre->model.fittype_enum);
    // From version 60 on the trail acts on the separately stored zero-camber force, which must be
    // filled in before this call. Older versions take the contact force less the kappa-induced
    // shift: 1000 with a shift of 50 gives 950.
    const double fy = tnc_check_pelmar_version_ge_60(version)
                          ? p_loads->lateral_force_zero_camber
                          : p_loads->contact_force.y - p_lat_set->combined.sv_kappa;
    // Reads t, s and mzr from the coefficient record; tnc_set_self_aligning_coefficients does not
    // write these three, so they have to be set separately first.
    p_loads->magic_formula_mz = tnc_calculate_self_aligning_moment(
        fy, p_coefs->t, p_loads->contact_force.x * p_switches->rolling_direction, p_coefs->s, p_coefs->mzr);
    return TNC_SUCCESS;
}

int tnc_set_self_aligning_component_relative(const tnc_aligning_moment_coefs *p_coefs, tnc_tyre_loads *p_loads)
{
    TNC_REQUIRE(p_coefs != NULL && p_loads != NULL);
    // Meaningful only after the turn-slip block has been computed, because the path without turn
    // slip leaves dr_phi and mz_phi_inf unwritten.
    p_loads->turn_slip_moment_ratio =
        tnc_calculate_self_aligning_component_relative(p_coefs->turn_slip.dr_phi, p_coefs->turn_slip.mz_phi_inf);
    return TNC_SUCCESS;
}

int tnc_set_self_aligning_moment(const tnc_temperature *p_temperature, const tnc_simulation_mode *p_mode,
                                 const tnc_tyre_properties *p_tyre, const tnc_tyre_properties_lateral *p_lateral,
                                 const tnc_tyre_properties_aligning *p_block, const tnc_mf_input *p_input,
                                 const tnc_step_data *p_step, const tnc_force_coefs *p_lon_set,
                                 const tnc_force_coefs *p_lat_set, const tnc_magic_formula_switches *p_switches,
                                 const tnc_scaling_parameters *p_scaling, const tnc_vertical_load_results *p_load,
                                 tnc_aligning_moment_coefs *p_coefs, tnc_tyre_loads *p_loads)
{
    TNC_REQUIRE(p_input != NULL && p_loads != NULL);
    const double cos_alpha_m = std::cos(p_input->alpha_m);
    set_self_aligning_coefficients(p_temperature, p_mode, p_tyre, p_block, p_input, p_step, p_lon_set, p_lat_set,
                                   p_switches, p_scaling, p_load, cos_alpha_m, p_coefs);
    // A read-only view of the same record, not a copy, so it shows the coefficients just written.
    const tnc_aligning_moment_coefs &c = *p_coefs;
    p_coefs->t = tnc_calculate_pneumatic_trail(c.dt, c.ct, c.bt, c.et, c.alpha_t, cos_alpha_m, p_switches->zero_velocity);
    p_coefs->mzr = tnc_calculate_residual_moment(c.dr, c.turn_slip.zeta7, c.br, c.alpha_r);
    // In pure slip the arm is zero, which removes the longitudinal force from the moment.
    // Otherwise the arm depends on the lateral contact force, so the forces must already be in the
    // load block.
    p_coefs->s = tnc_slip_mode_is_pure_slip(p_mode)
                     ? 0.0
                     : tnc_calculate_moment_arm_Fx(p_tyre->model.UNLOADED_RADIUS, p_scaling->aligning.LS,
                                                   p_block->SSZ1, p_block->SSZ2, p_loads->contact_force.y,
                                                   p_tyre->model.FNOMIN, p_block->SSZ3, p_block->SSZ4,
                                                   p_load->dfz_bounded, p_step->inclination_angle);
    // Has to run before the component is formed, as that step may read the zero-camber lateral
    // force from the load block.
    tnc_determine_lat_force_with_camber(p_temperature, p_mode, p_lateral, p_tyre, p_input, p_load, p_switches, p_scaling,
                                        p_lon_set, p_lat_set, p_step->inclination_angle, p_loads);
    tnc_set_self_aligning_component(p_tyre, p_coefs, p_lat_set, p_switches, p_loads);
    // Without turn slip the stored ratio is left untouched, as its two inputs have not been
    // computed in this call.
    if (tnc_slip_mode_is_turn_slip(p_mode)) {
        tnc_set_self_aligning_component_relative(p_coefs, p_loads);
    }
    return TNC_SUCCESS;
}

} // extern "C"
