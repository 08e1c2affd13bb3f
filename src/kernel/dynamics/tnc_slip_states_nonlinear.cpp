#include "kernel/dynamics/tnc_slip_states_nonlinear.h"

#include <cmath>

#include "generic/tnc_checks.h"
#include "generic/tnc_log.h"
#include "generic/tnc_mode_predicates.h"
#include "generic/tnc_numerics.h"
#include "generic/tnc_types.h"
#include "kernel/contact/tnc_contact_patch_dimensions.h"
#include "kernel/dynamics/tnc_aligning_moment_correction.h"
#include "kernel/dynamics/tnc_contact_patch_equations.h"
#include "kernel/dynamics/tnc_contact_patch_velocities.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/dynamics/tnc_transient_coefs.h"
#include "kernel/dynamics/tnc_transient_system.h"
#include "kernel/dynamics/tnc_turn_slip_equations.h"
#include "kernel/magicformula/tnc_magic_formula_types.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "platform/generic/tnc_simulation_mode.h"

namespace {

/* Speed per unit trail relaxation length below which the trail length is floored (1/s): the pole
 * limit of the kernel. */
constexpr double kTrailPoleLimit = 2500.0;
/* Speed within which a standing tyre counts as rolling forwards for the spin (m/s). */
constexpr double kSpinSignThreshold = 1e-5;

/* Vcx => -1 when rolling backwards, else +1 */
double rolling_sign(double vcx)
{
    return vcx < 0.0 ? -1.0 : 1.0;
}

/* key, value => ERROR and false unless the value is a finite number above 0 */
bool require_positive_finite(const char *key, double value)
{
    if (value > 0.0 && std::isfinite(value)) {
        return true;
    }
    TNC_LOGF(TNC_LOG_LEVEL_ERROR,
             "Input error: The property %s must be a finite number greater than zero for the non-linear transient "
             "slip model, but is %g.",
             key, value);
    return false;
}

} // namespace

/* ---- initialisation ---- */

/* tyre => ERROR naming each property that the non-linear slip-state equations cannot run with; 0 or -1 */
int tnc_check_non_linear_transient_properties(const tnc_tyre_properties *p_tyre_properties)
{
    TNC_REQUIRE(p_tyre_properties != NULL);
    const tnc_tyre_properties *tp = p_tyre_properties;
    /* QDZ1 sets the trail relaxation length, which has no speed floor at standstill; the three
     * stiffnesses bound the carcass stiffnesses that the contact-patch equations divide by. */
    const struct {
        const char *key;
        double value;
    } required[] = {
        {"QDZ1", tp->aligning.QDZ1},
        {"LONGITUDINAL_STIFFNESS", tp->longitudinal_structure.LONGITUDINAL_STIFFNESS},
        {"LATERAL_STIFFNESS", tp->lateral_structure.LATERAL_STIFFNESS},
        {"YAW_STIFFNESS", tp->yaw_structure.YAW_STIFFNESS},
    };
    bool ok = true;
    for (const auto &r : required) {
        ok = require_positive_finite(r.key, r.value) && ok;
    }
    return ok ? TNC_SUCCESS : TNC_FAILURE;
}

/* ---- pure forms ---- */

/* Vcx, Vsx, u, k, C => (u - k Vsx / C) s */
double tnc_calculate_lon_slip_transient_non_linear(double vcx, double vsx, double u, double k, double c)
{
    return (u - k * vsx / c) * rolling_sign(vcx);
}

/* v, Vsy, k, C => atan(v) + k Vsy / C */
double tnc_calculate_lat_slip_transient_non_linear(double v, double vsy, double k, double c)
{
    return std::atan(v) + k * vsy / c;
}

/* v_t => atan(v_t) */
double tnc_calculate_lat_slip_moment_transient_nonlinear(double v_t)
{
    return std::atan(v_t);
}

/* Vcx, x26, x27 => (2 x26 - x27) s', s' = -1 only below -1e-5 */
double tnc_calculate_spin_transient_non_linear(double vcx, double x26, double x27)
{
    const double sign = vcx < -kSpinSignThreshold ? -1.0 : 1.0;
    return (2.0 * x26 - x27) * sign;
}

/* psidot, Vc => -psidot / (Vc + 1e-5) */
double tnc_calculate_turn_slip_transient_non_linear(double psidot, double vc)
{
    return -psidot / (vc + TNC_EPS);
}

/* Vsx, ud => -Vsx - ud */
double tnc_calculate_slip_state_rhs_lon(double vsx, double ud)
{
    return -vsx - ud;
}

/* gamma, Vsy, vd, wd => cos(gamma) vd + Vsy - sin(gamma) wd */
double tnc_calculate_slip_state_rhs_lat_camber(double camber, double vsy, double vd, double wd)
{
    return std::cos(camber) * vd + vsy - std::sin(camber) * wd;
}

/* Vcx => |Vcx| */
double tnc_calculate_slip_state_trail_gain(double vcx)
{
    return std::fabs(vcx);
}

/* Vcx, v => |Vcx| v */
double tnc_calculate_slip_state_trail_rhs(double vcx, double v)
{
    return std::fabs(vcx) * v;
}

/* Vcx => |Vcx| / 2500 */
double tnc_calculate_min_relaxation_length_pneumatic_trail(double vcx)
{
    return std::fabs(vcx) / kTrailPoleLimit;
}

/* sigma, sigma_x, R0, QDZ1, floor => max(R0 QDZ1 / sigma sigma_x, floor) */
double tnc_calculate_relaxation_length_pneumatic_trail(double sigma, double sigma_x, double r0, double qdz1,
                                                       double floor)
{
    const double length = r0 * qdz1 / sigma * sigma_x;
    /* written so that a length that is not a number gives the floor */
    return length > floor ? length : floor;
}

/* ---- pre step ---- */

/* mode, tyre, patch dimensions, velocities, coefficients (sigma_x set) => trail relaxation length; 0 */
int tnc_set_relaxation_length_pneumatic_trail(const tnc_simulation_mode *p_simulation_mode,
                                              const tnc_tyre_properties *p_tyre_properties,
                                              const tnc_contact_patch_dimensions *p_dimensions,
                                              const tnc_contact_patch_velocities *p_velocities,
                                              tnc_transient_coefs *p_transient_coefs)
{
    TNC_REQUIRE(p_tyre_properties != NULL && p_dimensions != NULL && p_transient_coefs != NULL);
    const double floor =
        tnc_has_limited_poles(p_simulation_mode) != TNC_FALSE
            ? tnc_calculate_min_relaxation_length_pneumatic_trail(tnc_get_translation_velocity_x(p_velocities))
            : 0.0;
    p_transient_coefs->trail.relaxation_length = tnc_calculate_relaxation_length_pneumatic_trail(
        p_dimensions->stability_length, p_transient_coefs->longitudinal.relaxation_length,
        p_tyre_properties->model.UNLOADED_RADIUS, p_tyre_properties->aligning.QDZ1, floor);
    return TNC_SUCCESS;
}

/* mode, tyre, patch dimensions, velocities, coefficients => relaxation lengths of the longitudinal,
 * lateral and rotational blocks = Ls, trail relaxation length; 0 */
int tnc_determine_transient_coefs_transient_non_linear(const tnc_simulation_mode *p_simulation_mode,
                                                       const tnc_tyre_properties *p_tyre_properties,
                                                       const tnc_contact_patch_dimensions *p_dimensions,
                                                       const tnc_contact_patch_velocities *p_velocities,
                                                       tnc_transient_coefs *p_transient_coefs)
{
    TNC_REQUIRE(p_dimensions != NULL);
    /* the stability length is floored by speed, so the slip states stay inside the pole limit */
    tnc_set_relaxation_length_longitudinal_lateral(p_dimensions->stability_length, p_transient_coefs);
    tnc_set_relaxation_length_pneumatic_trail(p_simulation_mode, p_tyre_properties, p_dimensions, p_velocities,
                                              p_transient_coefs);
    return TNC_SUCCESS;
}

/* velocities, system, longitudinal block, slips => kappa from equation 21; 0 */
int tnc_set_slip_state_lon(const tnc_contact_patch_velocities *p_velocities,
                           const tnc_transient_system *p_transient_system,
                           const tnc_transient_component_coefs *p_longitudinal, tnc_mf_input *p_mf_input)
{
    TNC_REQUIRE(p_velocities != NULL && p_transient_system != NULL && p_longitudinal != NULL && p_mf_input != NULL);
    p_mf_input->kappa = tnc_calculate_lon_slip_transient_non_linear(
        tnc_get_translation_velocity_x(p_velocities), p_velocities->slip_velocity.x,
        p_transient_system->odes[TNC_COMPONENT_ODE_SLIP_STATE_LON].value, p_longitudinal->damping,
        p_longitudinal->slip_stiffness);
    return TNC_SUCCESS;
}

/* velocities, system, lateral block, slips => alpha from equation 22; 0 */
int tnc_set_slip_state_lat(const tnc_contact_patch_velocities *p_velocities,
                           const tnc_transient_system *p_transient_system,
                           const tnc_transient_component_coefs *p_lateral, tnc_mf_input *p_mf_input)
{
    TNC_REQUIRE(p_velocities != NULL && p_transient_system != NULL && p_lateral != NULL && p_mf_input != NULL);
    p_mf_input->alpha = tnc_calculate_lat_slip_transient_non_linear(
        p_transient_system->odes[TNC_COMPONENT_ODE_SLIP_STATE_LAT].value, p_velocities->slip_velocity.y,
        p_lateral->damping, p_lateral->slip_stiffness);
    return TNC_SUCCESS;
}

/* system, slips => alpha_M from equation 23; 0 */
int tnc_set_slip_state_moment_lat(const tnc_transient_system *p_transient_system, tnc_mf_input *p_mf_input)
{
    TNC_REQUIRE(p_transient_system != NULL && p_mf_input != NULL);
    p_mf_input->alpha_m = tnc_calculate_lat_slip_moment_transient_nonlinear(
        p_transient_system->odes[TNC_COMPONENT_ODE_SLIP_STATE_TRAIL].value);
    return TNC_SUCCESS;
}

/* velocities, system, slips => phi = (2 x26 - x27) s'; 0 */
int tnc_set_slip_state_turnslip_spin(const tnc_contact_patch_velocities *p_velocities,
                                     const tnc_transient_system *p_transient_system, tnc_mf_input *p_mf_input)
{
    TNC_REQUIRE(p_velocities != NULL && p_transient_system != NULL && p_mf_input != NULL);
    p_mf_input->phi = tnc_calculate_spin_transient_non_linear(
        tnc_get_translation_velocity_x(p_velocities), p_transient_system->odes[TNC_COMPONENT_ODE_TURN_SLIP_PHI1].value,
        p_transient_system->odes[TNC_COMPONENT_ODE_TURN_SLIP_PHI2].value);
    return TNC_SUCCESS;
}

/* system, slips => phi_M = x30; 0 */
int tnc_set_slip_state_turnslip_spinM(const tnc_transient_system *p_transient_system, tnc_mf_input *p_mf_input)
{
    TNC_REQUIRE(p_transient_system != NULL && p_mf_input != NULL);
    p_mf_input->phi_m = p_transient_system->odes[TNC_COMPONENT_ODE_TURN_SLIP_PHIM].value;
    return TNC_SUCCESS;
}

/* velocities, slips => phi_t = -psidot / (Vc + 1e-5); 0 */
int tnc_set_slip_state_turnslip(const tnc_contact_patch_velocities *p_velocities, tnc_mf_input *p_mf_input)
{
    TNC_REQUIRE(p_velocities != NULL && p_mf_input != NULL);
    p_mf_input->phi_t =
        tnc_calculate_turn_slip_transient_non_linear(p_velocities->yaw_velocity, p_velocities->velocity_magnitude);
    return TNC_SUCCESS;
}

/* mode, velocities, system, coefficients, slips => kappa, alpha, alpha_M and, with turn slip, phi,
 * phi_M, phi_t from the states; 0 */
int tnc_determine_slip_states_transient_non_linear(const tnc_simulation_mode *p_simulation_mode,
                                                   const tnc_contact_patch_velocities *p_velocities,
                                                   const tnc_transient_system *p_transient_system,
                                                   const tnc_transient_coefs *p_transient_coefs,
                                                   tnc_mf_input *p_mf_input)
{
    TNC_REQUIRE(p_transient_coefs != NULL);
    tnc_set_slip_state_lon(p_velocities, p_transient_system, &p_transient_coefs->longitudinal, p_mf_input);
    tnc_set_slip_state_lat(p_velocities, p_transient_system, &p_transient_coefs->lateral, p_mf_input);
    tnc_set_slip_state_moment_lat(p_transient_system, p_mf_input);
    if (tnc_slip_mode_is_turn_slip(p_simulation_mode) == TNC_TRUE) {
        tnc_set_slip_state_turnslip_spin(p_velocities, p_transient_system, p_mf_input);
        tnc_set_slip_state_turnslip_spinM(p_transient_system, p_mf_input);
        tnc_set_slip_state_turnslip(p_velocities, p_mf_input);
    }
    return TNC_SUCCESS;
}

/* thermal model, mode, tyre, switches, step, result, slips, coefficients => coefficients of the
 * three blocks, relaxation lengths, slips from the slip states; 0 */
int tnc_magic_formula_pre_transient_non_linear(const tnc_temperature *p_temperature,
                                               const tnc_simulation_mode *p_simulation_mode,
                                               const tnc_tyre_properties *p_tyre_properties,
                                               const tnc_magic_formula_switches *p_switches,
                                               const tnc_step_data *p_step_data, const tnc_result_structure *p_result,
                                               tnc_mf_input *p_mf_input, tnc_transient_coefs *p_transient_coefs)
{
    TNC_REQUIRE(p_step_data != NULL && p_result != NULL);
    tnc_determine_transient_coefs(p_temperature, p_simulation_mode, p_tyre_properties,
                                  &p_step_data->vertical_load_results, p_result, p_switches,
                                  &p_result->contact_patch_dimensions, &p_step_data->scaling_parameters, p_step_data,
                                  p_transient_coefs);
    tnc_determine_transient_coefs_transient_non_linear(p_simulation_mode, p_tyre_properties,
                                                       &p_result->contact_patch_dimensions,
                                                       &p_step_data->contact_patch_velocities, p_transient_coefs);
    tnc_determine_slip_states_transient_non_linear(p_simulation_mode, &p_step_data->contact_patch_velocities,
                                                   &p_result->transient_system, p_transient_coefs, p_mf_input);
    return TNC_SUCCESS;
}

/* ---- post step ---- */

/* block, equation => T = sigma of the block; 0 */
int tnc_set_ode_slip_state_time_constant(const tnc_transient_component_coefs *p_block, tnc_transient_ode *p_ode)
{
    TNC_REQUIRE(p_block != NULL);
    return tnc_set_ode_time_constant(p_block->relaxation_length, p_ode);
}

/* velocities, equation 15, equation 21 => r = -Vsx - ud; 0 */
int tnc_set_ode_slip_state_rhs_lon(const tnc_contact_patch_velocities *p_velocities,
                                   const tnc_transient_ode *p_patch_x, tnc_transient_ode *p_ode)
{
    TNC_REQUIRE(p_velocities != NULL && p_patch_x != NULL && p_ode != NULL);
    p_ode->rightHandSide = tnc_calculate_slip_state_rhs_lon(p_velocities->slip_velocity.x, p_patch_x->derivative);
    return TNC_SUCCESS;
}

/* velocities, camber, system, equation 22 => r = cos(gamma) vd + Vsy - sin(gamma) wd; 0 */
int tnc_set_ode_slip_state_rhs_lateral(const tnc_contact_patch_velocities *p_velocities, double camber,
                                       const tnc_transient_system *p_transient_system, tnc_transient_ode *p_ode)
{
    TNC_REQUIRE(p_velocities != NULL && p_transient_system != NULL && p_ode != NULL);
    p_ode->rightHandSide = tnc_calculate_slip_state_rhs_lat_camber(
        camber, p_velocities->slip_velocity.y, p_transient_system->odes[TNC_COMPONENT_ODE_CONTACT_PATCH_Y].derivative,
        p_transient_system->odes[TNC_COMPONENT_ODE_CONTACT_PATCH_Z].derivative);
    return TNC_SUCCESS;
}

/* trail block, equation 23 => T = sigma_t; 0 */
int tnc_set_ode_slip_state_trail_time_constant(const tnc_transient_component_coefs *p_trail, tnc_transient_ode *p_ode)
{
    return tnc_set_ode_slip_state_time_constant(p_trail, p_ode);
}

/* velocities, equation 23 => g = |Vcx|; 0 */
int tnc_set_ode_slip_state_trail_gain(const tnc_contact_patch_velocities *p_velocities, tnc_transient_ode *p_ode)
{
    TNC_REQUIRE(p_ode != NULL);
    p_ode->gain = tnc_calculate_slip_state_trail_gain(tnc_get_translation_velocity_x(p_velocities));
    return TNC_SUCCESS;
}

/* velocities, system, equation 23 => r = |Vcx| v; 0 */
int tnc_set_ode_slip_state_trail_rhs(const tnc_contact_patch_velocities *p_velocities,
                                     const tnc_transient_system *p_transient_system, tnc_transient_ode *p_ode)
{
    TNC_REQUIRE(p_transient_system != NULL && p_ode != NULL);
    p_ode->rightHandSide = tnc_calculate_slip_state_trail_rhs(
        tnc_get_translation_velocity_x(p_velocities), p_transient_system->odes[TNC_COMPONENT_ODE_SLIP_STATE_LAT].value);
    return TNC_SUCCESS;
}

/* velocities, result, switches, coefficients, camber of the motorcycle contour (0 for a car tyre),
 * system => equations 21, 22 and 23, each completed before the next (the derivatives of 15 to 17
 * must be formed before); 0 */
int tnc_update_non_linear_odes_slip_state(const tnc_contact_patch_velocities *p_velocities,
                                          const tnc_result_structure *p_result,
                                          const tnc_magic_formula_switches *p_switches,
                                          const tnc_transient_coefs *p_transient_coefs, double camber,
                                          tnc_transient_system *p_transient_system)
{
    TNC_REQUIRE(p_transient_coefs != NULL && p_transient_system != NULL);
    tnc_transient_ode *odes = p_transient_system->odes;

    tnc_transient_ode *p_lon = &odes[TNC_COMPONENT_ODE_SLIP_STATE_LON];
    tnc_set_ode_slip_state_time_constant(&p_transient_coefs->longitudinal, p_lon);
    tnc_set_ode_transient_gain(p_velocities, p_lon);
    tnc_set_ode_slip_state_rhs_lon(p_velocities, &odes[TNC_COMPONENT_ODE_CONTACT_PATCH_X], p_lon);
    tnc_set_ode_derivative2(p_result, p_switches, p_lon);

    tnc_transient_ode *p_lat = &odes[TNC_COMPONENT_ODE_SLIP_STATE_LAT];
    tnc_set_ode_slip_state_time_constant(&p_transient_coefs->lateral, p_lat);
    tnc_set_ode_transient_gain(p_velocities, p_lat);
    tnc_set_ode_slip_state_rhs_lateral(p_velocities, camber, p_transient_system, p_lat);
    tnc_set_ode_derivative2(p_result, p_switches, p_lat);

    tnc_transient_ode *p_trail = &odes[TNC_COMPONENT_ODE_SLIP_STATE_TRAIL];
    tnc_set_ode_slip_state_trail_time_constant(&p_transient_coefs->trail, p_trail);
    tnc_set_ode_slip_state_trail_gain(p_velocities, p_trail);
    tnc_set_ode_slip_state_trail_rhs(p_velocities, p_transient_system, p_trail);
    tnc_set_ode_derivative2(p_result, p_switches, p_trail);
    return TNC_SUCCESS;
}

/* mode, tyre, switches, force-model coefficients, step, coefficients, result => corrected aligning
 * moment, equations 15 to 18, 21 to 23 and 26 to 30; 0 */
int tnc_magic_formula_post_transient_non_linear(const tnc_simulation_mode *p_simulation_mode,
                                                const tnc_tyre_properties *p_tyre_properties,
                                                const tnc_magic_formula_switches *p_switches,
                                                const tnc_result_mf_coefs *p_mf_coefs, const tnc_step_data *p_step_data,
                                                tnc_transient_coefs *p_transient_coefs,
                                                tnc_result_structure *p_result)
{
    TNC_REQUIRE(p_tyre_properties != NULL && p_step_data != NULL && p_result != NULL);
    tnc_transient_system *p_system = &p_result->transient_system;
    const tnc_contact_patch_velocities *p_velocities = &p_step_data->contact_patch_velocities;
    const bool motorcycle = tnc_tyre_type_is_motorcycle(p_tyre_properties) == TNC_TRUE;

    tnc_set_corrected_Mz_non_linear(p_simulation_mode, p_system, &p_result->contact_patch_dimensions, p_mf_coefs,
                                    p_switches, p_tyre_properties, &p_tyre_properties->aligning, p_transient_coefs,
                                    p_result);
    if (motorcycle) {
        tnc_update_non_linear_odes_contact_patch_motorcycle(p_simulation_mode, p_velocities, p_tyre_properties,
                                                            p_step_data, p_transient_coefs, &p_result->tyre_loads,
                                                            p_system);
    } else {
        tnc_update_non_linear_odes_contact_patch(p_simulation_mode, p_velocities, p_tyre_properties,
                                                 &p_result->tyre_loads, p_transient_coefs, p_system);
    }
    tnc_update_non_linear_odes_slip_state(p_velocities, p_result, p_switches, p_transient_coefs,
                                          motorcycle ? p_step_data->inclination_angle_raw : 0.0, p_system);
    if (tnc_slip_mode_is_turn_slip(p_simulation_mode) == TNC_TRUE) {
        tnc_update_non_linear_odes_turnslip(p_tyre_properties, p_velocities, &p_step_data->wheel_velocities,
                                            p_step_data, &p_step_data->vertical_load_results, p_result, p_switches,
                                            p_transient_coefs, p_system);
    } else {
        tnc_set_turn_slip_odes_to_zero(p_system);
    }
    return TNC_SUCCESS;
}
