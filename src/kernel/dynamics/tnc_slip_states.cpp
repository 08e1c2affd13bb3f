/*
 * Turns contact patch velocities into the slips kappa, alpha and alpha_m that the force model
 * reads, and keeps two slip-state equations up to date for the transient linear mode. Both modes
 * have a pre step and a post step around the force model. The steady-state pre step gets the
 * longitudinal stiffness first and then takes the slips straight from the velocities. The
 * transient linear pre step computes stiffnesses, then relaxation lengths, then slips from the
 * stored state values; its post step writes new equation coefficients and derivatives. The
 * coefficient structure links the stages, so it must be filled before slips or equations are
 * computed.
 */
#include "kernel/dynamics/tnc_slip_states.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "generic/tnc_checks.h"
#include "generic/tnc_mode_predicates.h"
#include "generic/tnc_numerics.h"
#include "generic/tnc_types.h"
#include "kernel/contact/tnc_contact_patch_dimensions.h"
#include "kernel/dynamics/tnc_contact_patch_velocities.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/dynamics/tnc_transient_coefs.h"
#include "kernel/dynamics/tnc_transient_system.h"
#include "kernel/magicformula/tnc_magic_formula_types.h"
#include "kernel/magicformula/tnc_model_version.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "platform/generic/tnc_simulation_mode.h"

namespace {

/* Highest pole of the wheel's slip dynamics that the fixed step follows (1/s). */
constexpr double kPoleLimit = 2700.0;
/* Speed per unit relaxation length below which the transient linear length is floored (1/s). */
constexpr double kRelaxationFloorRate = 1000.0;
/* Share of the unloaded radius used as length floor without the pole limit. */
constexpr double kRelaxationFloorRadiusDivisor = 20.0;

/* Vcx => -1 when rolling backwards, else +1 */
double rolling_sign(double vcx)
{
    // A standstill, including negative zero, counts as forward, so the result is +1 or -1 and
    // multiplying by it cannot wipe out a speed or slip.
    return vcx < 0.0 ? -1.0 : 1.0;
}

/* slips => the three turn-slip inputs 0 */
void zero_turn_slips(tnc_mf_input *p_mf_input)
{
    // Both pre steps come through here, so turn slips left in the input structure by an earlier
    // use do not reach the force model.
    tnc_set_to_zero_turn_slip(p_mf_input);
    tnc_set_to_zero_spin_force(p_mf_input);
    tnc_set_to_zero_spin_moment(p_mf_input);
}

} // namespace

/* Vcx, VXLOW, Rl, Re, C, IYY => s max(|Vcx'|, VXLOW, Rl C Re / (IYY 2700)) */
double tnc_calculate_vx_slip_lon(double vcx, double vxlow, double rl, double re, double c, double iyy)
{
    // With kappa = -Vsx / V and force C kappa, wheel spin settles at a rate of about Rl C Re /
    // (IYY V). Solving that for V at the rate limit gives this speed. For Rl = 0.3, Re = 0.31, C =
    // 100000 and IYY = 1 it is 9300 / 2700 = 3.44.
    const double v_pole = rl * c * re / (iyy * kPoleLimit);
    // The largest of the three speeds wins, so the pole limit can lower the slip but not raise it.
    // std::max keeps its first argument when the second is not a number, so an undefined v_pole
    // drops out here.
    const double v = std::max(std::max(std::fabs(tnc_sign_matched_divisor(vcx)), vxlow), v_pole);
    // The magnitude is settled before the sign goes back on; with a largest value of 3.44 and Vcx
    // = -2 the result is -3.44.
    return rolling_sign(vcx) * v;
}

/* Vcx, VXLOW => s max(|Vcx'|, VXLOW) */
double tnc_calculate_vx_slip_steady_state(double vcx, double vxlow)
{
    // Same rule as the longitudinal version without the wheel-spin term, so it needs no radius,
    // stiffness or inertia.
    return rolling_sign(vcx) * std::max(std::fabs(tnc_sign_matched_divisor(vcx)), vxlow);
}

/* Vcx, Vsy, VXLOW => s max(|Vcx'|, VXLOW - |Vsy|) */
double tnc_calculate_vx_slip_lat(double vcx, double vsy, double vxlow)
{
    // The floor shrinks as lateral slip speed grows. With VXLOW = 1, |Vsy| = 0.7 leaves a floor of
    // 0.3, while |Vsy| = 3 makes it -2, so the rolling speed takes over. The slip angle is formed
    // with atan2, which does not need a large divisor once Vsy is large.
    return rolling_sign(vcx) * std::max(std::fabs(tnc_sign_matched_divisor(vcx)), vxlow - std::fabs(vsy));
}

/* Vsx, V => -Vsx / V */
double tnc_calculate_lon_slip_steady_state(double vsx, double v)
{
    // V carries the rolling direction, so the same Vsx gives opposite slips forwards and
    // backwards: Vsx = -0.5 gives 0.05 at V = 10 and -0.05 at V = -10. The division has no floor
    // of its own; the caller supplies a V that is already floored.
    return -vsx / v;
}

/* Vsy, V => atan2(Vsy, |V|) */
double tnc_calculate_lat_slip_steady_state(double vsy, double v)
{
    // Dropping the sign of V keeps the angle between -pi/2 and pi/2 and makes it the same in both
    // rolling directions. V = 0 needs no division and gives plus or minus pi/2 for a nonzero Vsy.
    return std::atan2(vsy, std::fabs(v));
}

/* psidot, V => -psidot / V */
double tnc_calculate_turn_slip_steady_state(double psidot, double v)
{
    // A yaw rate over a signed speed gives a path curvature: psidot = 0.5 at V = 10 gives -0.05. V
    // must be nonzero, as with the longitudinal slip.
    return -psidot / v;
}

/* slips => phi_t = 0; 0 */
int tnc_set_to_zero_turn_slip(tnc_mf_input *p_mf_input)
{
    p_mf_input->phi_t = 0.0;
    return TNC_SUCCESS;
}

/* slips => phi = 0; 0 */
int tnc_set_to_zero_spin_force(tnc_mf_input *p_mf_input)
{
    p_mf_input->phi = 0.0;
    return TNC_SUCCESS;
}

/* slips => phi_M = 0; 0 */
int tnc_set_to_zero_spin_moment(tnc_mf_input *p_mf_input)
{
    p_mf_input->phi_m = 0.0;
    return TNC_SUCCESS;
}

/* result => corrected aligning moment = the force model's; 0 */
int tnc_set_Mz_no_correction_required(tnc_result_structure *p_result)
{
    TNC_REQUIRE(p_result != NULL);
    // This is a plain copy, so the force model must have written magic_formula_mz before the post
    // step runs.
    p_result->tyre_loads.contact_moment.z = p_result->tyre_loads.magic_formula_mz;
    return TNC_SUCCESS;
}

/* result => corrected aligning moment = the force model's; 0 */
int tnc_magic_formula_post_steady_state(tnc_result_structure *p_result)
{
    // Steady state has no slip-state equations to advance, so the moment copy is the whole post
    // step.
    return tnc_set_Mz_no_correction_required(p_result);
}

/* mode, tyre, velocities, step, longitudinal block, slips => kappa; 0 */
int tnc_set_slip_lon_steady_state(const tnc_simulation_mode *p_simulation_mode,
                                  const tnc_tyre_properties *p_tyre_properties,
                                  const tnc_contact_patch_velocities *p_velocities, const tnc_step_data *p_step_data,
                                  const tnc_transient_component_coefs *p_longitudinal, tnc_mf_input *p_mf_input)
{
    const double vcx = tnc_get_translation_velocity_x(p_velocities);
    const double vxlow = p_tyre_properties->model_settings.VXLOW;
    // The longitudinal block, the two radii and the wheel inertia are read in the pole-limited
    // branch alone. That branch needs a current slip_stiffness, which is why the pre step computes
    // the coefficients before the slips.
    const double v = tnc_has_limited_poles(p_simulation_mode) != TNC_FALSE
                         ? tnc_calculate_vx_slip_lon(vcx, vxlow, p_step_data->loaded_radius,
                                                     p_step_data->effective_rolling_radius,
                                                     p_longitudinal->slip_stiffness, p_tyre_properties->inertia.IYY)
                         : tnc_calculate_vx_slip_steady_state(vcx, vxlow);
    // The raised speed softens the slip: with Vsx = -0.5, V = 2 would give 0.25, but a
    // pole-limited V of 3.44 gives 0.145.
    p_mf_input->kappa = tnc_calculate_lon_slip_steady_state(p_velocities->slip_velocity.x, v);
    return TNC_SUCCESS;
}

/* tyre, velocities, slips => alpha and alpha_M; 0 */
int tnc_set_slip_lat_steady_state(const tnc_tyre_properties *p_tyre_properties,
                                  const tnc_contact_patch_velocities *p_velocities, tnc_mf_input *p_mf_input)
{
    const double vsy = p_velocities->slip_velocity.y;
    // The simulation mode plays no part here: the wheel-spin pole limit applies to kappa, and the
    // lateral speed has just the VXLOW floor reduced by |Vsy|.
    const double v = tnc_calculate_vx_slip_lat(tnc_get_translation_velocity_x(p_velocities), vsy,
                                               p_tyre_properties->model_settings.VXLOW);
    p_mf_input->alpha = tnc_calculate_lat_slip_steady_state(vsy, v);
    // The aligning moment uses the same slip angle as the side force, so alpha has to be written
    // first.
    p_mf_input->alpha_m = p_mf_input->alpha;
    return TNC_SUCCESS;
}

/* mode, tyre, velocities, step, longitudinal block, slips => kappa, alpha, alpha_M; turn slips 0; 0 */
int tnc_determine_slip_states_steady_state(const tnc_simulation_mode *p_simulation_mode,
                                           const tnc_tyre_properties *p_tyre_properties,
                                           const tnc_contact_patch_velocities *p_velocities,
                                           const tnc_step_data *p_step_data,
                                           const tnc_transient_component_coefs *p_longitudinal,
                                           tnc_mf_input *p_mf_input)
{
    // The three steps write different members of the slip input and do not read one another's
    // results; the real precondition is a longitudinal block whose stiffness is already set.
    tnc_set_slip_lon_steady_state(p_simulation_mode, p_tyre_properties, p_velocities, p_step_data, p_longitudinal,
                                  p_mf_input);
    tnc_set_slip_lat_steady_state(p_tyre_properties, p_velocities, p_mf_input);
    zero_turn_slips(p_mf_input);
    return TNC_SUCCESS;
}

/* thermal model, tyre, vertical-load results, scaling, coefficients => longitudinal slip
 * stiffness, both relaxation lengths 0; 0 */
int tnc_determine_transient_coefs_steady_state(const tnc_temperature *p_temperature,
                                               const tnc_tyre_properties *p_tyre_properties,
                                               const tnc_vertical_load_results *p_vertical_load_results,
                                               const tnc_scaling_parameters *p_scaling,
                                               tnc_transient_coefs *p_transient_coefs)
{
    // The lateral slip in this mode uses no stiffness, so the longitudinal one is enough; it feeds
    // the pole-limited speed.
    tnc_set_transient_stiffness_lon(p_temperature, p_tyre_properties, p_vertical_load_results, p_scaling,
                                    &p_transient_coefs->longitudinal);
    // The steady-state slip formulas do not read relaxation lengths. The transient linear kappa
    // formula divides by one, so coefficients prepared here must not be passed to it.
    tnc_set_relaxation_length_to_zero(&p_transient_coefs->longitudinal);
    tnc_set_relaxation_length_to_zero(&p_transient_coefs->lateral);
    return TNC_SUCCESS;
}

/* thermal model, mode, tyre, velocities, step, vertical-load results, coefficients, slips =>
 * longitudinal slip stiffness, zero relaxation lengths, slips following the velocities; 0 */
int tnc_magic_formula_pre_steady_state(const tnc_temperature *p_temperature,
                                       const tnc_simulation_mode *p_simulation_mode,
                                       const tnc_tyre_properties *p_tyre_properties,
                                       const tnc_contact_patch_velocities *p_velocities,
                                       const tnc_step_data *p_step_data,
                                       const tnc_vertical_load_results *p_vertical_load_results,
                                       tnc_transient_coefs *p_transient_coefs, tnc_mf_input *p_mf_input)
{
    // This must come before the slips: the next call reads the longitudinal stiffness written
    // here, and the other order would use the value from an earlier step.
    tnc_determine_transient_coefs_steady_state(p_temperature, p_tyre_properties, p_vertical_load_results,
                                               &p_step_data->scaling_parameters, p_transient_coefs);
    tnc_determine_slip_states_steady_state(p_simulation_mode, p_tyre_properties, p_velocities, p_step_data,
                                           &p_transient_coefs->longitudinal, p_mf_input);
    return TNC_SUCCESS;
}

/* Vcx => |Vcx| / 1000 */
double tnc_calculate_relaxation_length_min_transient_linear(double vcx)
{
    // A slip state decays at the rate |Vcx| / sigma, so this floor caps that rate at 1000 1/s. At
    // 30 m/s the length is at least 0.03 m; at standstill the floor is 0.
    return std::fabs(vcx) / kRelaxationFloorRate;
}

/* R0 => R0 / 20 */
double tnc_calculate_relaxation_length_min_transient_linear_no_pole_adjustment(double r0)
{
    // This floor does not depend on speed, so it stays positive at standstill: a radius of 0.32 m
    // gives 0.016 m.
    return r0 / kRelaxationFloorRadiusDivisor;
}

/* mode, tyre, velocities, patch dimensions, static carcass stiffness of the component, block =>
 * the block's relaxation length with its floor; 0 */
int tnc_set_relaxation_length_transient_linear(const tnc_simulation_mode *p_simulation_mode,
                                               const tnc_tyre_properties *p_tyre_properties,
                                               const tnc_contact_patch_velocities *p_velocities,
                                               const tnc_contact_patch_dimensions *p_dimensions,
                                               double static_carcass_stiffness,
                                               tnc_transient_component_coefs *p_block)
{
    // Whether the mode limits poles decides between a floor that follows speed and a fixed one
    // based on the tyre radius.
    const double floor =
        tnc_has_limited_poles(p_simulation_mode) != TNC_FALSE
            ? tnc_calculate_relaxation_length_min_transient_linear(tnc_get_translation_velocity_x(p_velocities))
            : tnc_calculate_relaxation_length_min_transient_linear_no_pole_adjustment(
                  p_tyre_properties->model.UNLOADED_RADIUS);

    const int version = tnc_get_model_version(&p_tyre_properties->model.fittype_enum);
    double sigma = p_block->relaxation_length; /* model version 6 length, or 0 */
    // The branches are tried in order. If neither version test holds, the length already in the
    // block is kept, so the general coefficient calculation must have run before.
    if (tnc_check_pelmar_version_ge_61(version) == TNC_TRUE) {
        // Stiffness over stiffness gives a length: 100000 / 250000 = 0.4. Adding 0.0 turns a
        // negative zero into a positive one and leaves other values unchanged. A 0 / 0 ends up at
        // the floor below.
        sigma = p_block->slip_stiffness / p_block->overall_stiffness + 0.0;
    } else if (tnc_check_pelmar_version_60(version) == TNC_TRUE) {
        // This is the one branch that reads the static carcass stiffness argument and the patch
        // dimensions; the newer version uses the block's overall stiffness instead.
        sigma = tnc_calculate_relaxation_length(p_block->slip_stiffness, static_carcass_stiffness,
                                                p_dimensions->stability_length);
    }
    /* written so that a length that is not a number gives the floor */
    p_block->relaxation_length = sigma > floor ? sigma : floor;
    return TNC_SUCCESS;
}

/* mode, tyre, velocities, patch dimensions, coefficients => longitudinal and lateral relaxation lengths; 0 */
int tnc_determine_transient_coefs_transient_linear(const tnc_simulation_mode *p_simulation_mode,
                                                   const tnc_tyre_properties *p_tyre_properties,
                                                   const tnc_contact_patch_velocities *p_velocities,
                                                   const tnc_contact_patch_dimensions *p_dimensions,
                                                   tnc_transient_coefs *p_transient_coefs)
{
    // Both calls arrive at the same floor, since it depends on Vcx or the radius and not on the
    // component. What differs is the block and its matching static carcass stiffness, and those
    // two must stay paired.
    tnc_set_relaxation_length_transient_linear(p_simulation_mode, p_tyre_properties, p_velocities, p_dimensions,
                                               p_tyre_properties->longitudinal_structure.static_carcass_stiffness_x,
                                               &p_transient_coefs->longitudinal);
    tnc_set_relaxation_length_transient_linear(p_simulation_mode, p_tyre_properties, p_velocities, p_dimensions,
                                               p_tyre_properties->lateral_structure.static_carcass_stiffness_y,
                                               &p_transient_coefs->lateral);
    return TNC_SUCCESS;
}

/* Vcx, Vsx, u, sigma, k, C => (u / sigma - k Vsx / C) s */
double tnc_calculate_lon_slip_transient_linear(double vcx, double vsx, double u, double sigma, double k, double c)
{
    // The state is a deflection, so dividing by sigma makes it a slip, and the damping term adds a
    // part that follows Vsx at once. For u = 0.02, sigma = 0.4, k = 1000, Vsx = -0.5 and C =
    // 100000 this is 0.05 + 0.005 = 0.055, or -0.055 in reverse. Both sigma and C must be nonzero.
    return (u / sigma - k * vsx / c) * rolling_sign(vcx);
}

/* Vsy, v, sigma, k, C => atan2(v, sigma) + k Vsy / C */
double tnc_calculate_lat_slip_transient_linear(double vsy, double v, double sigma, double k, double c)
{
    // For a positive sigma, atan2 equals atan(v / sigma), and it also accepts sigma = 0. The
    // damping term is added outside it, so the sum is not bounded by pi/2. With v = 0.04, sigma =
    // 0.4, k = 1000, Vsy = 0.5 and C = 100000 the result is 0.0997 + 0.005 = 0.1047.
    return std::atan2(v, sigma) + k * vsy / c;
}

/* system, longitudinal block, velocities, slips => kappa from equation 21; 0 */
int tnc_set_lon_slip_transient_linear(const tnc_transient_system *p_transient_system,
                                      const tnc_transient_component_coefs *p_longitudinal,
                                      const tnc_contact_patch_velocities *p_velocities, tnc_mf_input *p_mf_input)
{
    TNC_REQUIRE(p_transient_system != NULL && p_longitudinal != NULL && p_velocities != NULL);
    TNC_REQUIRE(p_mf_input != NULL);
    // The deflection comes from the stored state value, so a jump in Vsx reaches kappa immediately
    // through the damping term alone; the rest builds up as the state is integrated.
    p_mf_input->kappa = tnc_calculate_lon_slip_transient_linear(
        tnc_get_translation_velocity_x(p_velocities), p_velocities->slip_velocity.x,
        p_transient_system->odes[TNC_COMPONENT_ODE_SLIP_STATE_LON].value, p_longitudinal->relaxation_length,
        p_longitudinal->damping, p_longitudinal->slip_stiffness);
    return TNC_SUCCESS;
}

/* system, lateral block, velocities, slips => alpha and alpha_M from equation 22; 0 */
int tnc_set_lat_slip_transient_linear(const tnc_transient_system *p_transient_system,
                                      const tnc_transient_component_coefs *p_lateral,
                                      const tnc_contact_patch_velocities *p_velocities, tnc_mf_input *p_mf_input)
{
    TNC_REQUIRE(p_transient_system != NULL && p_lateral != NULL && p_velocities != NULL && p_mf_input != NULL);
    // No rolling direction is passed, unlike for kappa: the slip angle keeps the sign convention
    // of the steady-state one, which also ignores the sign of Vcx.
    p_mf_input->alpha = tnc_calculate_lat_slip_transient_linear(
        p_velocities->slip_velocity.y, p_transient_system->odes[TNC_COMPONENT_ODE_SLIP_STATE_LAT].value,
        p_lateral->relaxation_length, p_lateral->damping, p_lateral->slip_stiffness);
    p_mf_input->alpha_m = p_mf_input->alpha;
    return TNC_SUCCESS;
}

/* system, coefficients, velocities, slips => kappa, alpha, alpha_M from equations 21 and 22; turn slips 0; 0 */
int tnc_determine_slip_states_transient_linear(const tnc_transient_system *p_transient_system,
                                               const tnc_transient_coefs *p_transient_coefs,
                                               const tnc_contact_patch_velocities *p_velocities,
                                               tnc_mf_input *p_mf_input)
{
    tnc_set_lon_slip_transient_linear(p_transient_system, &p_transient_coefs->longitudinal, p_velocities,
                                      p_mf_input);
    tnc_set_lat_slip_transient_linear(p_transient_system, &p_transient_coefs->lateral, p_velocities, p_mf_input);
    // The state equations supply kappa and alpha but no turn slip, so those inputs are cleared as
    // in steady state.
    zero_turn_slips(p_mf_input);
    return TNC_SUCCESS;
}

/* thermal model, mode, tyre, switches, step, result, slips, coefficients => coefficients of the
 * three blocks, relaxation lengths, slips from the slip states; 0 */
int tnc_magic_formula_pre_transient_linear(const tnc_temperature *p_temperature,
                                           const tnc_simulation_mode *p_simulation_mode,
                                           const tnc_tyre_properties *p_tyre_properties,
                                           const tnc_magic_formula_switches *p_switches,
                                           const tnc_step_data *p_step_data, const tnc_result_structure *p_result,
                                           tnc_mf_input *p_mf_input, tnc_transient_coefs *p_transient_coefs)
{
    // This has to run first: the next call reads the stiffnesses, and for some model versions the
    // relaxation length, that it leaves in the blocks.
    tnc_determine_transient_coefs(p_temperature, p_simulation_mode, p_tyre_properties,
                                  &p_step_data->vertical_load_results, p_result, p_switches,
                                  &p_result->contact_patch_dimensions, &p_step_data->scaling_parameters, p_step_data,
                                  p_transient_coefs);
    // Overwrites the longitudinal and lateral lengths with the floored ones. The slips below and
    // the equations in the post step must both see these final values.
    tnc_determine_transient_coefs_transient_linear(p_simulation_mode, p_tyre_properties,
                                                   &p_step_data->contact_patch_velocities,
                                                   &p_result->contact_patch_dimensions, p_transient_coefs);
    // The result is read-only in this step, so the slips use the state values as they stand on
    // entry; equations and derivatives are refreshed after the force model has run.
    tnc_determine_slip_states_transient_linear(&p_result->transient_system, p_transient_coefs,
                                               &p_step_data->contact_patch_velocities, p_mf_input);
    return TNC_SUCCESS;
}

/* Vcx => |Vcx| */
double tnc_calculate_ode_lon_coefs_transient_linear_gain(double vcx)
{
    // The magnitude keeps the gain from going negative, so the state decays in reverse travel as
    // well instead of growing. The direction returns in kappa through rolling_sign.
    return std::fabs(vcx);
}

/* Vcx => |Vcx| */
double tnc_calculate_ode_lat_coefs_transient_linear_gain(double vcx)
{
    return std::fabs(vcx);
}

/* Vsx, sigma => -Vsx sigma */
double tnc_calculate_ode_lon_coefs_transient_linear_rightHandSide(double vsx, double sigma)
{
    // The factor sigma cancels the division in the slip formula. Vsx = -0.5 and sigma = 0.4 give
    // 0.2; at |Vcx| = 10 the state settles at 0.2 / 10 = 0.02, and 0.02 / 0.4 = 0.05 is the
    // steady-state slip -Vsx / |Vcx|.
    return -vsx * sigma;
}

/* Vsy, sigma => Vsy sigma */
double tnc_calculate_ode_lat_coefs_transient_linear_rightHandSide(double vsy, double sigma)
{
    // There is no minus sign, because alpha has the sign of Vsy in steady state too. Vsy = 1 and
    // sigma = 0.4 settle at 0.04 for |Vcx| = 10, so tan(alpha) is 0.1.
    return vsy * sigma;
}

/* sigma => sigma */
double tnc_calculate_ode_lon_coefs_transient_linear_timeConstant(double sigma)
{
    // Despite the name, this is a length. The gain |Vcx| multiplies the state, so the actual lag
    // is sigma / |Vcx|: 0.4 m at 10 m/s gives 0.04 s.
    return sigma;
}

/* sigma => sigma */
double tnc_calculate_ode_lat_coefs_transient_linear_timeConstant(double sigma)
{
    return sigma;
}

/* velocities, longitudinal block, equation 21 => r = -Vsx sigma_x; 0 */
int tnc_set_ode_lon_coefs_transient_linear_rightHandSide(const tnc_contact_patch_velocities *p_velocities,
                                                         const tnc_transient_component_coefs *p_longitudinal,
                                                         tnc_transient_ode *p_ode)
{
    TNC_REQUIRE(p_velocities != NULL && p_longitudinal != NULL && p_ode != NULL);
    // Uses the same floored length as the slip formula; a different sigma here would shift the
    // settled kappa away from -Vsx / Vcx.
    p_ode->rightHandSide = tnc_calculate_ode_lon_coefs_transient_linear_rightHandSide(
        p_velocities->slip_velocity.x, p_longitudinal->relaxation_length);
    return TNC_SUCCESS;
}

/* longitudinal block, equation 21 => T = sigma_x; 0 */
int tnc_set_ode_lon_coefs_transient_linear_timeConstant(const tnc_transient_component_coefs *p_longitudinal,
                                                        tnc_transient_ode *p_ode)
{
    TNC_REQUIRE(p_longitudinal != NULL && p_ode != NULL);
    p_ode->timeConstant = tnc_calculate_ode_lon_coefs_transient_linear_timeConstant(p_longitudinal->relaxation_length);
    return TNC_SUCCESS;
}

/* velocities, lateral block, equation 22 => r = Vsy sigma_y; 0 */
int tnc_set_ode_lat_coefs_transient_linear_rightHandSide(const tnc_contact_patch_velocities *p_velocities,
                                                         const tnc_transient_component_coefs *p_lateral,
                                                         tnc_transient_ode *p_ode)
{
    TNC_REQUIRE(p_velocities != NULL && p_lateral != NULL && p_ode != NULL);
    p_ode->rightHandSide = tnc_calculate_ode_lat_coefs_transient_linear_rightHandSide(p_velocities->slip_velocity.y,
                                                                                      p_lateral->relaxation_length);
    return TNC_SUCCESS;
}

/* lateral block, equation 22 => T = sigma_y; 0 */
int tnc_set_ode_lat_coefs_transient_linear_timeConstant(const tnc_transient_component_coefs *p_lateral,
                                                        tnc_transient_ode *p_ode)
{
    TNC_REQUIRE(p_lateral != NULL && p_ode != NULL);
    p_ode->timeConstant = tnc_calculate_ode_lat_coefs_transient_linear_timeConstant(p_lateral->relaxation_length);
    return TNC_SUCCESS;
}

/* velocities, longitudinal block, equation 21 => time constant, gain |Vcx| and right-hand side; 0 */
int tnc_set_odes_transient_linear_lon(const tnc_contact_patch_velocities *p_velocities,
                                      const tnc_transient_component_coefs *p_longitudinal, tnc_transient_ode *p_ode)
{
    // Time constant, gain and right-hand side belong to one equation and must come from the same
    // velocities and block before a derivative is formed from them.
    tnc_set_ode_lon_coefs_transient_linear_timeConstant(p_longitudinal, p_ode);
    tnc_set_ode_transient_gain(p_velocities, p_ode);
    tnc_set_ode_lon_coefs_transient_linear_rightHandSide(p_velocities, p_longitudinal, p_ode);
    return TNC_SUCCESS;
}

/* velocities, lateral block, equation 22 => time constant, gain |Vcx| and right-hand side; 0 */
int tnc_set_odes_transient_linear_lat(const tnc_contact_patch_velocities *p_velocities,
                                      const tnc_transient_component_coefs *p_lateral, tnc_transient_ode *p_ode)
{
    tnc_set_ode_lat_coefs_transient_linear_timeConstant(p_lateral, p_ode);
    tnc_set_ode_transient_gain(p_velocities, p_ode);
    tnc_set_ode_lat_coefs_transient_linear_rightHandSide(p_velocities, p_lateral, p_ode);
    return TNC_SUCCESS;
}

/* velocities, coefficients, system => time constants, gains and right-hand sides of 21 and 22; 0 */
int tnc_set_odes_transient_linear(const tnc_contact_patch_velocities *p_velocities,
                                  const tnc_transient_coefs *p_transient_coefs,
                                  tnc_transient_system *p_transient_system)
{
    TNC_REQUIRE(p_transient_coefs != NULL && p_transient_system != NULL);
    // The state index and the block must match, because the pre step reads the states back with
    // the same pairing.
    tnc_set_odes_transient_linear_lon(p_velocities, &p_transient_coefs->longitudinal,
                                      &p_transient_system->odes[TNC_COMPONENT_ODE_SLIP_STATE_LON]);
    tnc_set_odes_transient_linear_lat(p_velocities, &p_transient_coefs->lateral,
                                      &p_transient_system->odes[TNC_COMPONENT_ODE_SLIP_STATE_LAT]);
    return TNC_SUCCESS;
}

/* result, switches, system => derivatives of 21 and 22 with the low-speed rate modification 1 - f c^8; 0 */
int tnc_set_ode_derivatives_with_contact(const tnc_result_structure *p_result,
                                         const tnc_magic_formula_switches *p_switches,
                                         tnc_transient_system *p_transient_system)
{
    TNC_REQUIRE(p_transient_system != NULL);
    for (int id : {TNC_COMPONENT_ODE_SLIP_STATE_LON, TNC_COMPONENT_ODE_SLIP_STATE_LAT}) {
        tnc_transient_ode *p_ode = &p_transient_system->odes[id];
        // The modification is set before the derivative is updated, so the update works on an
        // equation that already carries this step's value.
        tnc_set_rate_modification(TNC_DYNAMICS_MODE_TRANSIENT_LINEAR, p_result, p_switches, p_ode);
        tnc_update_state_derivative(p_switches, p_ode);
    }
    return TNC_SUCCESS;
}

/* system => derivatives of 21 and 22 decaying at 30 1/s; 0 */
int tnc_set_ode_derivatives_without_contact(tnc_transient_system *p_transient_system)
{
    TNC_REQUIRE(p_transient_system != NULL);
    // The states fade instead of being cut to zero on lift-off. At a decay rate of 30 1/s, about 5
    // % is left after 0.1 s, since exp(-3) = 0.05.
    tnc_set_state_derivative_no_contact(&p_transient_system->odes[TNC_COMPONENT_ODE_SLIP_STATE_LON]);
    tnc_set_state_derivative_no_contact(&p_transient_system->odes[TNC_COMPONENT_ODE_SLIP_STATE_LAT]);
    return TNC_SUCCESS;
}

/* result, switches, system => derivatives of 21 and 22 by the contact rule; 0 */
int tnc_set_ode_derivatives_transient_linear(const tnc_result_structure *p_result,
                                             const tnc_magic_formula_switches *p_switches,
                                             tnc_transient_system *p_transient_system)
{
    // The contact test reads the tyre loads in the result, so they must be up to date by now. A
    // return value other than TNC_TRUE takes the decay path.
    if (tnc_tyre_has_contact(&p_result->tyre_loads) == TNC_TRUE) {
        return tnc_set_ode_derivatives_with_contact(p_result, p_switches, p_transient_system);
    }
    return tnc_set_ode_derivatives_without_contact(p_transient_system);
}

/* result, switches, velocities, coefficients => corrected aligning moment, equations 21 and 22; 0 */
int tnc_magic_formula_post_transient_linear(const tnc_magic_formula_switches *p_switches,
                                            const tnc_contact_patch_velocities *p_velocities,
                                            const tnc_transient_coefs *p_transient_coefs,
                                            tnc_result_structure *p_result)
{
    tnc_set_Mz_no_correction_required(p_result);
    // The coefficients must be the ones the pre step left, so that the equations and the slips
    // share one sigma. This call also has to precede the derivatives, which are formed from the
    // equations it fills.
    tnc_set_odes_transient_linear(p_velocities, p_transient_coefs, &p_result->transient_system);
    // The system passed last is a member of the result passed first, so the const on the first
    // argument does not stop the call from changing that part of the result.
    tnc_set_ode_derivatives_transient_linear(p_result, p_switches, &p_result->transient_system);
    return TNC_SUCCESS;
}
