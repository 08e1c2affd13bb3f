#include "kernel/dynamics/tnc_contact_patch_equations.h"

#include <algorithm>
#include <cmath>

#include "generic/tnc_checks.h"
#include "generic/tnc_mode_predicates.h"
#include "generic/tnc_types.h"
#include "kernel/contact/tnc_contact.h"
#include "kernel/contact/tnc_motorcycle_contact.h"
#include "kernel/dynamics/tnc_contact_patch_velocities.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/dynamics/tnc_transient_coefs.h"
#include "kernel/dynamics/tnc_transient_system.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "platform/generic/tnc_simulation_mode.h"

namespace {

/* Pole-limit factor of the kernel: e / 0.001 = 1000 s = 2500 1/s is the fastest mode the fixed step
 * follows. */
constexpr double kPoleFactor = 2.5;
/* Shortest damping time of a patch equation (s): its own pole 1/d then stays at 2500 1/s, inside the
 * stability bound of the classical Runge-Kutta step of 1 ms (about 2785 1/s). The pole-limit minimum
 * never falls below it while its denominator is positive; it binds only where the minimum has no
 * solution (speed above the limit for the patch length). */
constexpr double kMinimumDampingTime = 1.0 / 2500.0;

/* mode, DAMP_RESIDUAL, pole-limit minimum (used only with the pole limit) => damping time */
double damping_time(const tnc_simulation_mode *p_simulation_mode, double damp_residual, double damp_min)
{
    const double minimum = tnc_has_limited_poles(p_simulation_mode) != TNC_FALSE ? damp_min : 0.0;
    return tnc_calculate_contact_patch_damping(damp_residual, minimum);
}

/* setter of the time constant, block, setter of the right-hand side, equation => one deflection
 * equation complete: time constant, gain Cc, right-hand side, derivative */
template <typename TimeConstant, typename RightHandSide>
void set_ode_contact_patch(TimeConstant set_time_constant, const tnc_transient_component_coefs *p_block,
                           RightHandSide set_right_hand_side, tnc_transient_ode *p_ode)
{
    set_time_constant(p_ode);
    tnc_set_ode_contact_patch_gain(p_block, p_ode);
    set_right_hand_side(p_ode);
    tnc_set_state_derivative(p_ode);
}

/* mode, velocities, tyre, longitudinal block, tyre loads, equation => the longitudinal deflection
 * equation, alike for car and motorcycle tyres */
void set_ode_contact_patch_lon(const tnc_simulation_mode *p_simulation_mode,
                               const tnc_contact_patch_velocities *p_velocities,
                               const tnc_tyre_properties *p_tyre_properties, const tnc_transient_component_coefs *p_lon,
                               const tnc_tyre_loads *p_forces, tnc_transient_ode *p_ode)
{
    set_ode_contact_patch(
        [&](tnc_transient_ode *p) {
            tnc_set_ode_contact_patch_time_constant_lon(p_simulation_mode, p_velocities, p_tyre_properties, p_lon, p);
        },
        p_lon, [&](tnc_transient_ode *p) { tnc_set_ode_contact_patch_rhs_x(p_forces, p); },
        p_ode);
}

/* mode, velocities, tyre, rotational block, tyre loads, equation => the yaw deflection equation,
 * alike for car and motorcycle tyres */
void set_ode_contact_patch_rot(const tnc_simulation_mode *p_simulation_mode,
                               const tnc_contact_patch_velocities *p_velocities,
                               const tnc_tyre_properties *p_tyre_properties, const tnc_transient_component_coefs *p_rot,
                               const tnc_tyre_loads *p_forces, tnc_transient_ode *p_ode)
{
    set_ode_contact_patch(
        [&](tnc_transient_ode *p) {
            tnc_set_ode_contact_patch_time_constant_rot(p_simulation_mode, p_velocities, p_tyre_properties, p_rot, p);
        },
        p_rot, [&](tnc_transient_ode *p) { tnc_set_ode_contact_patch_rhs_p(p_forces, p); },
        p_ode);
}

} // namespace

/* d, Cc => d Cc */
double tnc_calculate_contact_patch_time_constant(double damping, double carcass_stiffness)
{
    return damping * carcass_stiffness;
}

/* sigma, C, Cc, V, e, f, g, h => (f sigma + g C / Cc) / ((e / 0.001) h sigma - |V|) */
double tnc_calculate_damp_min_contact_patch(double sigma, double c, double cc, double v, double e, double f, double g,
                                            double h)
{
    return (f * sigma + g * c / cc) / ((e / 0.001) * h * sigma - std::fabs(v));
}

/* sigma, C, Cc, V, e => (sigma + C / Cc) / ((e / 0.001) sigma - |V|) */
double tnc_calculate_damp_min_contact_patch_hor(double sigma, double c, double cc, double v, double e)
{
    return tnc_calculate_damp_min_contact_patch(sigma, c, cc, v, e, 1.0, 1.0, 1.0);
}

/* sigma, C, Cc, V, e => (0.5 sigma + 4 C / Cc) / ((e / 0.001) 0.5 sigma - |V|) */
double tnc_calculate_damp_min_contact_patch_rot(double sigma, double c, double cc, double v, double e)
{
    return tnc_calculate_damp_min_contact_patch(sigma, c, cc, v, e, 0.5, 4.0, 0.5);
}

/* gamma, Cc_z, Cc_y => 1 / (sin^2 gamma / Cc_z + cos^2 gamma / Cc_y) */
double tnc_calculate_carcass_stiffness_radial(double camber, double cc_z, double cc_y)
{
    const double s = std::sin(camber);
    const double c = std::cos(camber);
    return 1.0 / (s * s / cc_z + c * c / cc_y);
}

/* sigma, C, K, Vcx, s => (2 sigma + C / K) / (1000 s sigma - |Vcx|) */
double tnc_calculate_damp_min_contact_patch_radial_mc(double sigma, double c, double k, double vcx, double s)
{
    return (2.0 * sigma + c / k) / (1000.0 * s * sigma - std::fabs(vcx));
}

/* DAMP_RESIDUAL, pole-limit minimum => the damping time of a patch equation, never below the time
 * that keeps the patch's own pole inside the fixed step's reach */
double tnc_calculate_contact_patch_damping(double damp_residual, double damp_min)
{
    /* A minimum that is not finite (its denominator exactly 0) has no solution, like a negative one:
     * DAMP_RESIDUAL stands. */
    const double d = std::isfinite(damp_min) && damp_min > damp_residual ? damp_min : damp_residual;
    return d > kMinimumDampingTime ? d : kMinimumDampingTime;
}

/* block, equation => gain = Cc; 0 */
int tnc_set_ode_contact_patch_gain(const tnc_transient_component_coefs *p_block, tnc_transient_ode *p_ode)
{
    TNC_REQUIRE(p_block != NULL && p_ode != NULL);
    p_ode->gain = tnc_get_carcass_stiffness(p_block);
    return TNC_SUCCESS;
}

/* mode, velocities, tyre, longitudinal block, equation => T of equation 15; 0 */
int tnc_set_ode_contact_patch_time_constant_lon(const tnc_simulation_mode *p_simulation_mode,
                                                const tnc_contact_patch_velocities *p_velocities,
                                                const tnc_tyre_properties *p_tyre_properties,
                                                const tnc_transient_component_coefs *p_block,
                                                tnc_transient_ode *p_ode)
{
    TNC_REQUIRE(p_velocities != NULL && p_tyre_properties != NULL && p_block != NULL && p_ode != NULL);
    const double cc = tnc_get_carcass_stiffness(p_block);
    const double d_min =
        tnc_calculate_damp_min_contact_patch_hor(p_block->relaxation_length, p_block->slip_stiffness, cc,
                                                 tnc_get_translation_velocity_x(p_velocities), kPoleFactor);
    const double d =
        damping_time(p_simulation_mode, p_tyre_properties->structural_damping.DAMP_RESIDUAL, d_min);
    p_ode->timeConstant = tnc_calculate_contact_patch_time_constant(d, cc);
    return TNC_SUCCESS;
}

/* mode, velocities, tyre, lateral block, equation => T of equation 16; 0 */
int tnc_set_ode_contact_patch_time_constant_lat(const tnc_simulation_mode *p_simulation_mode,
                                                const tnc_contact_patch_velocities *p_velocities,
                                                const tnc_tyre_properties *p_tyre_properties,
                                                const tnc_transient_component_coefs *p_block,
                                                tnc_transient_ode *p_ode)
{
    return tnc_set_ode_contact_patch_time_constant_lon(p_simulation_mode, p_velocities, p_tyre_properties, p_block,
                                                       p_ode);
}

/* mode, velocities, tyre, rotational block, equation => T of equation 18; 0 */
int tnc_set_ode_contact_patch_time_constant_rot(const tnc_simulation_mode *p_simulation_mode,
                                                const tnc_contact_patch_velocities *p_velocities,
                                                const tnc_tyre_properties *p_tyre_properties,
                                                const tnc_transient_component_coefs *p_block,
                                                tnc_transient_ode *p_ode)
{
    TNC_REQUIRE(p_velocities != NULL && p_tyre_properties != NULL && p_block != NULL && p_ode != NULL);
    const double cc = tnc_get_carcass_stiffness(p_block);
    /* The yaw limit works on the planar speed, lateral sliding included. */
    const double d_min = tnc_calculate_damp_min_contact_patch_rot(p_block->relaxation_length, p_block->slip_stiffness,
                                                                  cc, tnc_get_velocity_magnitude(p_velocities),
                                                                  kPoleFactor);
    const double d =
        damping_time(p_simulation_mode, p_tyre_properties->structural_damping.DAMP_RESIDUAL, d_min);
    p_ode->timeConstant = tnc_calculate_contact_patch_time_constant(d, cc);
    return TNC_SUCCESS;
}

/* block, equation => T = patch_damping Cc; 0 */
int tnc_set_ode_contact_patch_time_constant_mc(const tnc_transient_component_coefs *p_block, tnc_transient_ode *p_ode)
{
    TNC_REQUIRE(p_block != NULL && p_ode != NULL);
    p_ode->timeConstant = tnc_calculate_contact_patch_time_constant(p_block->patch_damping,
                                                                    tnc_get_carcass_stiffness(p_block));
    return TNC_SUCCESS;
}

/* mode, velocities, tyre, step (camber), lateral block, radial block => patch_damping of the radial
 * block: max(DAMP_RESIDUAL, pole-limit minimum of the cambered lateral-radial pair); 0 */
int tnc_set_ode_contact_patch_time_constant_radial(const tnc_simulation_mode *p_simulation_mode,
                                                   const tnc_contact_patch_velocities *p_velocities,
                                                   const tnc_tyre_properties *p_tyre_properties,
                                                   const tnc_step_data *p_step_data,
                                                   const tnc_transient_component_coefs *p_lateral,
                                                   tnc_transient_component_coefs *p_radial)
{
    TNC_REQUIRE(p_step_data != NULL && p_lateral != NULL && p_radial != NULL && p_tyre_properties != NULL);
    double d_min = 0.0;
    if (tnc_has_limited_poles(p_simulation_mode) != TNC_FALSE) {
        const double k = tnc_calculate_carcass_stiffness_radial(p_step_data->inclination_angle_raw,
                                                                tnc_get_carcass_stiffness(p_radial),
                                                                tnc_get_carcass_stiffness(p_lateral));
        d_min = tnc_calculate_damp_min_contact_patch_radial_mc(p_lateral->relaxation_length,
                                                               p_lateral->slip_stiffness, k,
                                                               tnc_get_translation_velocity_x(p_velocities),
                                                               kPoleFactor);
    }
    p_radial->patch_damping =
        tnc_calculate_contact_patch_damping(p_tyre_properties->structural_damping.DAMP_RESIDUAL, d_min);
    return TNC_SUCCESS;
}

/* tyre loads, equation => r = Fx; 0 */
int tnc_set_ode_contact_patch_rhs_x(const tnc_tyre_loads *p_forces, tnc_transient_ode *p_ode)
{
    return tnc_set_ode_contact_patch_rhs_temp(p_forces->contact_force.x, p_ode);
}

/* tyre loads, equation => r = Fy; 0 */
int tnc_set_ode_contact_patch_rhs_y(const tnc_tyre_loads *p_forces, tnc_transient_ode *p_ode)
{
    return tnc_set_ode_contact_patch_rhs_temp(p_forces->contact_force.y, p_ode);
}

/* tyre loads, equation => r = Mz (corrected); 0 */
int tnc_set_ode_contact_patch_rhs_p(const tnc_tyre_loads *p_forces, tnc_transient_ode *p_ode)
{
    return tnc_set_ode_contact_patch_rhs_temp(p_forces->contact_moment.z, p_ode);
}

/* tyre loads, camber, equation => r = Fy cos(gamma) + Fz sin(gamma), the lateral force in the wheel plane; 0 */
int tnc_set_ode_contact_patch_rhs_mc_y(const tnc_tyre_loads *p_forces, double camber, tnc_transient_ode *p_ode)
{
    const TNC_VECTOR &f = p_forces->contact_force;
    return tnc_set_ode_contact_patch_rhs_temp(tnc_calculate_contact_point_force_motorcycle_y(camber, f.y, f.z), p_ode);
}

/* tyre loads, camber, equation => r = Fz cos(gamma) - Fy sin(gamma), the radial force in the wheel plane; 0 */
int tnc_set_ode_contact_patch_rhs_mc_z(const tnc_tyre_loads *p_forces, double camber, tnc_transient_ode *p_ode)
{
    const TNC_VECTOR &f = p_forces->contact_force;
    return tnc_set_ode_contact_patch_rhs_temp(tnc_calculate_contact_point_force_motorcycle_z(camber, f.y, f.z), p_ode);
}

/* value, equation => r = value; 0 */
int tnc_set_ode_contact_patch_rhs_temp(double value, tnc_transient_ode *p_ode)
{
    TNC_REQUIRE(p_ode != NULL);
    p_ode->rightHandSide = value;
    return TNC_SUCCESS;
}

/* id, equation, T, g, rate modification, r => all coefficients of one equation, flag 1; 0 */
int tnc_contact_patch_set_ode_factors(int id, tnc_transient_ode *p_ode, double time_constant, double gain,
                                      double rate_modification, double right_hand_side)
{
    TNC_REQUIRE(p_ode != NULL);
    p_ode->odeComponent = id;
    p_ode->timeConstant = time_constant;
    p_ode->gain = gain;
    p_ode->rateModification = rate_modification;
    p_ode->rightHandSide = right_hand_side;
    p_ode->isSet = TNC_TRUE;
    return TNC_SUCCESS;
}

/* mode, velocities, tyre, tyre loads, coefficients, system => equations 15, 16 and 18 (car tyre); 0 */
int tnc_update_non_linear_odes_contact_patch(const tnc_simulation_mode *p_simulation_mode,
                                             const tnc_contact_patch_velocities *p_velocities,
                                             const tnc_tyre_properties *p_tyre_properties,
                                             const tnc_tyre_loads *p_forces, tnc_transient_coefs *p_transient_coefs,
                                             tnc_transient_system *p_transient_system)
{
    TNC_REQUIRE(p_transient_coefs != NULL && p_transient_system != NULL && p_forces != NULL);
    tnc_transient_ode *odes = p_transient_system->odes;
    const tnc_transient_component_coefs *p_lon = &p_transient_coefs->longitudinal;
    const tnc_transient_component_coefs *p_lat = &p_transient_coefs->lateral;
    const tnc_transient_component_coefs *p_rot = &p_transient_coefs->rotational;

    set_ode_contact_patch_lon(p_simulation_mode, p_velocities, p_tyre_properties, p_lon, p_forces,
                              &odes[TNC_COMPONENT_ODE_CONTACT_PATCH_X]);
    set_ode_contact_patch(
        [&](tnc_transient_ode *p) {
            tnc_set_ode_contact_patch_time_constant_lat(p_simulation_mode, p_velocities, p_tyre_properties, p_lat, p);
        },
        p_lat, [&](tnc_transient_ode *p) { tnc_set_ode_contact_patch_rhs_y(p_forces, p); },
        &odes[TNC_COMPONENT_ODE_CONTACT_PATCH_Y]);
    set_ode_contact_patch_rot(p_simulation_mode, p_velocities, p_tyre_properties, p_rot, p_forces,
                              &odes[TNC_COMPONENT_ODE_CONTACT_PATCH_YAW]);
    return TNC_SUCCESS;
}

/* mode, velocities, tyre, step (camber), coefficients, tyre loads, system => equations 15, 18, 16
 * and 17 (motorcycle tyre), the radial patch damping stored in the radial and lateral blocks; 0 */
int tnc_update_non_linear_odes_contact_patch_motorcycle(const tnc_simulation_mode *p_simulation_mode,
                                                        const tnc_contact_patch_velocities *p_velocities,
                                                        const tnc_tyre_properties *p_tyre_properties,
                                                        const tnc_step_data *p_step_data,
                                                        tnc_transient_coefs *p_transient_coefs,
                                                        const tnc_tyre_loads *p_forces,
                                                        tnc_transient_system *p_transient_system)
{
    TNC_REQUIRE(p_transient_coefs != NULL && p_transient_system != NULL && p_forces != NULL && p_step_data != NULL);
    tnc_transient_ode *odes = p_transient_system->odes;
    const tnc_transient_component_coefs *p_lon = &p_transient_coefs->longitudinal;
    tnc_transient_component_coefs *p_lat = &p_transient_coefs->lateral;
    tnc_transient_component_coefs *p_radial = &p_transient_coefs->radial;
    const tnc_transient_component_coefs *p_rot = &p_transient_coefs->rotational;
    const double camber = p_step_data->inclination_angle_raw;

    set_ode_contact_patch_lon(p_simulation_mode, p_velocities, p_tyre_properties, p_lon, p_forces,
                              &odes[TNC_COMPONENT_ODE_CONTACT_PATCH_X]);
    set_ode_contact_patch_rot(p_simulation_mode, p_velocities, p_tyre_properties, p_rot, p_forces,
                              &odes[TNC_COMPONENT_ODE_CONTACT_PATCH_YAW]);

    /* The lateral and radial deflections lie in the plane of the cambered wheel; the contact force
     * itself stays in the road frame, as the wheel loads and outputs expect it. */
    tnc_set_ode_contact_patch_time_constant_radial(p_simulation_mode, p_velocities, p_tyre_properties, p_step_data,
                                                   p_lat, p_radial);
    p_lat->patch_damping = p_radial->patch_damping;
    set_ode_contact_patch([&](tnc_transient_ode *p) { tnc_set_ode_contact_patch_time_constant_mc(p_lat, p); }, p_lat,
                          [&](tnc_transient_ode *p) { tnc_set_ode_contact_patch_rhs_mc_y(p_forces, camber, p); },
                          &odes[TNC_COMPONENT_ODE_CONTACT_PATCH_Y]);
    set_ode_contact_patch([&](tnc_transient_ode *p) { tnc_set_ode_contact_patch_time_constant_mc(p_radial, p); },
                          p_radial,
                          [&](tnc_transient_ode *p) { tnc_set_ode_contact_patch_rhs_mc_z(p_forces, camber, p); },
                          &odes[TNC_COMPONENT_ODE_CONTACT_PATCH_Z]);
    return TNC_SUCCESS;
}

/* contact, system => the contact's patch length 2 x19 and width 2 x20; 0 */
int tnc_contact_set_contact_patch_dimensions(tnc_contact *p_contact, const tnc_transient_system *p_transient_system)
{
    TNC_REQUIRE(p_contact != NULL && p_transient_system != NULL);
    tnc_contact_set_contact_patch_length(
        p_contact, p_transient_system->odes[TNC_COMPONENT_ODE_CONTACT_PATCH_HALF_LENGTH].value);
    tnc_contact_set_contact_patch_width(p_contact,
                                        p_transient_system->odes[TNC_COMPONENT_ODE_CONTACT_PATCH_HALF_WIDTH].value);
    return TNC_SUCCESS;
}
