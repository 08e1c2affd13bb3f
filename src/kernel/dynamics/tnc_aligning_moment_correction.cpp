/*
 * Corrects the steady aligning moment for the lag between two lateral slip states of the transient
 * system. Each step first derives three coefficients: a signed cornering stiffness, theta from it
 * and the peak lateral force term, and a combined slip xi from the slip and turn-slip states. They
 * are kept in the transient coefficients, where the contact branch reads them back to form a
 * moment stiffness that fades to zero as theta times xi reaches 1. That stiffness times the state
 * difference is added to the force-model moment. The order matters, since theta and xi both read
 * the stored stiffness.
 */
#include "kernel/dynamics/tnc_aligning_moment_correction.h"

#include <algorithm>
#include <cmath>

#include "generic/tnc_checks.h"
#include "generic/tnc_log.h"
#include "generic/tnc_mode_predicates.h"
#include "generic/tnc_numerics.h"
#include "generic/tnc_types.h"
#include "kernel/contact/tnc_contact_patch_dimensions.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/dynamics/tnc_transient_coefs.h"
#include "kernel/dynamics/tnc_transient_system.h"
#include "kernel/magicformula/tnc_magic_formula_types.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "platform/generic/tnc_simulation_mode.h"

namespace {

/* mode => true for the components modes that compute the aligning moment */
bool has_moment_components(const tnc_simulation_mode *p_simulation_mode)
{
    return p_simulation_mode->components_mode == TNC_COMPONENTS_MODE_OUT_OF_PLANE ||
           p_simulation_mode->components_mode == TNC_COMPONENTS_MODE_ALL;
}

/* mode, system, id => the equation's value with turn slip, else 0 */
double turn_slip_state(const tnc_simulation_mode *p_simulation_mode, const tnc_transient_system *p_transient_system,
                       int id)
{
    // Without turn slip the equation's value is not read at all, so whatever it holds cannot leak
    // into xi.
    return tnc_slip_mode_is_turn_slip(p_simulation_mode) == TNC_TRUE ? p_transient_system->odes[id].value : 0.0;
}

} // namespace

/* K, C => |C| with the sign of K (+1 for K >= 0) */
double tnc_calculate_signed_cornering_stiffness(double k, double c)
{
    // The sign of c is discarded and only that of k counts: k = -5 with c = 1200 gives -1200, and
    // k = 0 gives +1200.
    return k >= 0.0 ? std::fabs(c) : -std::fabs(c);
}

/* cs, Dy => |cs| / (3 |Dy| + 1e-5) */
double tnc_calculate_theta_nonlinear(double cs, double dy)
{
    // The small term keeps the quotient finite when dy is zero. With cs = 60000 and dy = 4000 the
    // result is about 5, so the correction vanishes once xi reaches about 0.2.
    return std::fabs(cs) / (3.0 * std::fabs(dy) + TNC_EPS);
}

/* v, x28, x29, x26, u, Ls, WIDTH, Cx, cs, f => sqrt(a^2 + b^2) (1 - f), a = |v| + 4 Ls |x28 - x29|,
 * b = (|u| + 2 WIDTH |x26| / 3) Cx / (|cs| + 1e-5) */
double tnc_calculate_ksi_nonlinear(double v, double x28, double x29, double x26, double u, double ls, double width,
                                   double cx, double cs, double fade)
{
    // Equal x28 and x29 cancel, which leaves the lateral slip alone.
    const double a = std::fabs(v) + 4.0 * ls * std::fabs(x28 - x29);
    // The ratio cx / |cs| weights longitudinal slip and spin by stiffness so that they can be
    // combined with the lateral slip. With v = 0.03, u = 0.04, no turn slip and cx equal to |cs|,
    // a is 0.03, b is about 0.04 and the root about 0.05. A fade of 1 brings the result to 0.
    const double b = (std::fabs(u) + 2.0 * width * std::fabs(x26) / 3.0) * cx / (std::fabs(cs) + TNC_EPS);
    return std::sqrt(a * a + b * b) * (1.0 - fade);
}

/* theta, xi, cs, s0, QDZ1, R0 => cs s0 QDZ1 R0 max(1 - theta xi, 0) */
double tnc_calculate_cdm_nonlinear(double theta, double xi, double cs, double s0, double qdz1, double r0)
{
    // The floor at zero stops the stiffness from changing sign at large slip, which would turn the
    // correction round. With theta = 5, xi = 0.1 leaves half of it and xi = 0.2 or more leaves
    // nothing.
    return cs * s0 * qdz1 * r0 * std::max(1.0 - theta * xi, 0.0);
}

/* v, v_t, cdm => (v - v_t) cdm */
double tnc_calculate_delta_Mz(double v, double v_t, double cdm)
{
    return (v - v_t) * cdm;
}

/* theta, xi, v, v_t, cs, s0, QDZ1, R0 => cdm (v - v_t) */
double tnc_calculate_Mz_correction(double theta, double xi, double v, double v_t, double cs, double s0, double qdz1,
                                   double r0)
{
    // For example, theta = 5, xi = 0.1, cs = 60000, s0 = 1, qdz1 = 0.1 and r0 = 0.3 give a
    // stiffness of 900; v = 0.05 against v_t = 0.03 then adds a moment of 18. Once both states
    // agree, the correction is zero.
    return tnc_calculate_delta_Mz(v, v_t, tnc_calculate_cdm_nonlinear(theta, xi, cs, s0, qdz1, r0));
}

/* mode, force-model coefficients, coefficients => cs: |C_y| with the sign of Kya for the moment
 * components, else 0; 0 */
int tnc_set_signed_cornering_stiffnes(const tnc_simulation_mode *p_simulation_mode,
                                      const tnc_result_mf_coefs *p_mf_coefs, tnc_transient_coefs *p_transient_coefs)
{
    TNC_REQUIRE(p_simulation_mode != NULL && p_mf_coefs != NULL && p_transient_coefs != NULL);
    // The zero stored in the other modes also makes theta zero, and it replaces any stiffness left
    // from an earlier call.
    p_transient_coefs->signed_cornering_stiffness =
        has_moment_components(p_simulation_mode)
            ? tnc_calculate_signed_cornering_stiffness(p_mf_coefs->lateral.k_guarded,
                                                       p_transient_coefs->lateral.slip_stiffness)
            : 0.0;
    return TNC_SUCCESS;
}

/* force-model coefficients, coefficients (cs set) => theta = |cs| / (3 |Dy| + 1e-5); 0 */
int tnc_set_theta_nonlinear(const tnc_result_mf_coefs *p_mf_coefs, tnc_transient_coefs *p_transient_coefs)
{
    TNC_REQUIRE(p_mf_coefs != NULL && p_transient_coefs != NULL);
    p_transient_coefs->theta =
        tnc_calculate_theta_nonlinear(p_transient_coefs->signed_cornering_stiffness, p_mf_coefs->lateral.d);
    return TNC_SUCCESS;
}

/* mode, system, patch dimensions, tyre, switches, coefficients (cs set) => xi; 0 */
int tnc_set_ksi_non_linear(const tnc_simulation_mode *p_simulation_mode, const tnc_transient_system *p_transient_system,
                           const tnc_contact_patch_dimensions *p_dimensions,
                           const tnc_tyre_properties *p_tyre_properties,
                           const tnc_magic_formula_switches *p_switches, tnc_transient_coefs *p_transient_coefs)
{
    TNC_REQUIRE(p_simulation_mode != NULL && p_transient_system != NULL && p_dimensions != NULL);
    TNC_REQUIRE(p_tyre_properties != NULL && p_switches != NULL && p_transient_coefs != NULL);
    // Staying at zero removes the longitudinal slip and the spin term from xi. This also covers
    // the modes where cs is zero and the divisor in b shrinks to the small constant.
    double cx = 0.0;
    switch (p_simulation_mode->components_mode) {
    case TNC_COMPONENTS_MODE_VERTICAL_ONLY:
    case TNC_COMPONENTS_MODE_IN_PLANE:
    case TNC_COMPONENTS_MODE_OUT_OF_PLANE:
        break;
    case TNC_COMPONENTS_MODE_ALL:
        cx = std::fabs(p_transient_coefs->longitudinal.slip_stiffness);
        break;
    default:
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: Unknown components mode");
        // Storing zero keeps an old xi from surviving an unknown mode; the call still reports
        // success.
        p_transient_coefs->ksi = 0.0;
        return TNC_SUCCESS;
    }
    const tnc_transient_ode *odes = p_transient_system->odes;
    // The arguments are plain doubles matched by position, so a swapped pair would compile
    // unnoticed. The turn-slip states go in the order PHI3, PHI4, PHI1, because the first two form
    // the difference and the last is the spin term.
    p_transient_coefs->ksi = tnc_calculate_ksi_nonlinear(
        odes[TNC_COMPONENT_ODE_SLIP_STATE_LAT].value,
        turn_slip_state(p_simulation_mode, p_transient_system, TNC_COMPONENT_ODE_TURN_SLIP_PHI3),
        turn_slip_state(p_simulation_mode, p_transient_system, TNC_COMPONENT_ODE_TURN_SLIP_PHI4),
        turn_slip_state(p_simulation_mode, p_transient_system, TNC_COMPONENT_ODE_TURN_SLIP_PHI1),
        odes[TNC_COMPONENT_ODE_SLIP_STATE_LON].value, p_dimensions->stability_length, p_tyre_properties->general.WIDTH,
        cx, p_transient_coefs->signed_cornering_stiffness, p_switches->fade);
    return TNC_SUCCESS;
}

/* result => corrected aligning moment 0; 0 */
int tnc_set_corrected_Mz_non_linear_no_contact(tnc_result_structure *p_result)
{
    TNC_REQUIRE(p_result != NULL);
    p_result->tyre_loads.contact_moment.z = 0.0;
    return TNC_SUCCESS;
}

/* mode, system, switches, tyre, aligning group, coefficients, result => corrected aligning moment
 * with contact; 0 */
int tnc_set_corrected_Mz_non_linear_contact(const tnc_simulation_mode *p_simulation_mode,
                                            const tnc_transient_system *p_transient_system,
                                            const tnc_magic_formula_switches *p_switches,
                                            const tnc_tyre_properties *p_tyre_properties,
                                            const tnc_tyre_properties_aligning *p_aligning,
                                            const tnc_transient_coefs *p_transient_coefs,
                                            tnc_result_structure *p_result)
{
    TNC_REQUIRE(p_simulation_mode != NULL && p_transient_system != NULL && p_switches != NULL);
    TNC_REQUIRE(p_tyre_properties != NULL && p_aligning != NULL && p_transient_coefs != NULL && p_result != NULL);
    // Modes without a lateral moment, and an unknown one after its log entry, keep this zero and
    // so return the force-model moment unchanged.
    double delta_mz = 0.0;
    switch (p_simulation_mode->components_mode) {
    case TNC_COMPONENTS_MODE_VERTICAL_ONLY:
    case TNC_COMPONENTS_MODE_IN_PLANE:
        break;
    case TNC_COMPONENTS_MODE_OUT_OF_PLANE:
    case TNC_COMPONENTS_MODE_ALL:
        delta_mz = tnc_calculate_Mz_correction(
            p_transient_coefs->theta, p_transient_coefs->ksi,
            p_transient_system->odes[TNC_COMPONENT_ODE_SLIP_STATE_LAT].value,
            p_transient_system->odes[TNC_COMPONENT_ODE_SLIP_STATE_TRAIL].value,
            p_transient_coefs->signed_cornering_stiffness, p_switches->zero_velocity, p_aligning->QDZ1,
            p_tyre_properties->model.UNLOADED_RADIUS);
        break;
    default:
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: Incorrect component mode selected.");
        break;
    }
    // The sum starts from the separately kept force-model moment, not from the previous corrected
    // value, so repeated calls do not pile up corrections.
    p_result->tyre_loads.contact_moment.z = p_result->tyre_loads.magic_formula_mz + delta_mz;
    return TNC_SUCCESS;
}

/* mode, system, patch dimensions, force-model coefficients, switches, tyre, aligning group,
 * coefficients, result => cs, theta, xi stored; corrected aligning moment of the result; 0 */
int tnc_set_corrected_Mz_non_linear(const tnc_simulation_mode *p_simulation_mode,
                                    const tnc_transient_system *p_transient_system,
                                    const tnc_contact_patch_dimensions *p_dimensions,
                                    const tnc_result_mf_coefs *p_mf_coefs,
                                    const tnc_magic_formula_switches *p_switches,
                                    const tnc_tyre_properties *p_tyre_properties,
                                    const tnc_tyre_properties_aligning *p_aligning,
                                    tnc_transient_coefs *p_transient_coefs, tnc_result_structure *p_result)
{
    // The stiffness must come first, because the next two calls read it from the coefficients and
    // would otherwise work with the previous step's value.
    tnc_set_signed_cornering_stiffnes(p_simulation_mode, p_mf_coefs, p_transient_coefs);
    tnc_set_theta_nonlinear(p_mf_coefs, p_transient_coefs);
    tnc_set_ksi_non_linear(p_simulation_mode, p_transient_system, p_dimensions, p_tyre_properties, p_switches,
                           p_transient_coefs);
    // The contact test comes after the coefficients, so they are refreshed even while the tyre is
    // off the road. In that case the moment is set to zero outright, whatever the force model
    // gave.
    if (tnc_tyre_has_contact(&p_result->tyre_loads) != TNC_TRUE) {
        return tnc_set_corrected_Mz_non_linear_no_contact(p_result);
    }
    return tnc_set_corrected_Mz_non_linear_contact(p_simulation_mode, p_transient_system, p_switches,
                                                   p_tyre_properties, p_aligning, p_transient_coefs, p_result);
}
