#include "kernel/dynamics/tnc_turn_slip_equations.h"

#include <cmath>

#include "generic/tnc_checks.h"
#include "generic/tnc_mode_predicates.h"
#include "generic/tnc_numerics.h"
#include "generic/tnc_types.h"
#include "kernel/dynamics/tnc_contact_patch_velocities.h"
#include "kernel/dynamics/tnc_frames.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/dynamics/tnc_transient_coefs.h"
#include "kernel/dynamics/tnc_transient_system.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "kernel/vertical_load_module/tnc_vertical_load_module.h"
#include "platform/generic/tnc_simulation_mode.h"

namespace {

/* Fastest pole of a chain equation (1/s). In rolling the stability length (at least |Vcx| / 1000)
 * and the smallest length factor 0.5 keep the chain at or below it; only lateral sliding, where the
 * planar speed runs far ahead of Vcx, can reach it. It stays inside the stability bound of the
 * classical Runge-Kutta step of 1 ms (about 2785 1/s). */
constexpr double kChainPoleLimit = 2000.0;

/* The four lags of the chain, in the order their derivatives are formed. */
constexpr int kChainIds[] = {TNC_COMPONENT_ODE_TURN_SLIP_PHI1, TNC_COMPONENT_ODE_TURN_SLIP_PHI2,
                             TNC_COMPONENT_ODE_TURN_SLIP_PHI3, TNC_COMPONENT_ODE_TURN_SLIP_PHI4};
/* The five equations in the order their rate modification is applied. */
constexpr int kModifiedIds[] = {TNC_COMPONENT_ODE_TURN_SLIP_PHIM, TNC_COMPONENT_ODE_TURN_SLIP_PHI1,
                                TNC_COMPONENT_ODE_TURN_SLIP_PHI2, TNC_COMPONENT_ODE_TURN_SLIP_PHI3,
                                TNC_COMPONENT_ODE_TURN_SLIP_PHI4};

} // namespace

/* sigma, factor => sigma factor */
double tnc_calculate_ode_turn_slip_time_constant(double sigma, double factor)
{
    return sigma * factor;
}

/* psidot, Omega, gamma, dpsi_c, PECP1, PECP2, dfz =>
 * -((1 - PECP1 (1 + PECP2 dfz)) Omega sin(gamma) + psidot + dpsi_c) */
double tnc_calculate_ode_turn_slip_rhs(double psidot, double spin, double camber, double dpsi_c, double pecp1,
                                       double pecp2, double dfz)
{
    /* eps: the part of the camber spin that the tyre does not feel as turn slip */
    const double eps = pecp1 * (1.0 + pecp2 * dfz);
    return -((1.0 - eps) * spin * std::sin(camber) + psidot + dpsi_c);
}

/* d26, d28, d29 => d26 + 4 d28 - 4 d29 */
double tnc_calculate_ode_turn_slip_rhs_phi_m(double d26, double d28, double d29)
{
    return d26 + 4.0 * d28 - 4.0 * d29;
}

/* psidot, Vc, Omega, gamma, PECP1, PECP2, dfz => -(psidot + (1 - PECP1 (1 + PECP2 dfz)) Omega sin(gamma)) / Vc */
double tnc_calculate_total_spin_steady_state(double psidot, double vc, double spin, double camber, double pecp1,
                                             double pecp2, double dfz)
{
    return tnc_calculate_ode_turn_slip_rhs(psidot, spin, camber, 0.0, pecp1, pecp2, dfz) / vc;
}

/* equation => relaxation-length factor of its id: 1, 0.5, 0.5, 0.667 for 26 to 29, else 0 */
double tnc_get_relaxation_length_correction(const tnc_transient_ode *p_ode)
{
    TNC_REQUIRE(p_ode != NULL);
    switch (p_ode->odeComponent) {
    case TNC_COMPONENT_ODE_TURN_SLIP_PHI1:
        return 1.0;
    case TNC_COMPONENT_ODE_TURN_SLIP_PHI2:
    case TNC_COMPONENT_ODE_TURN_SLIP_PHI3:
        return 0.5;
    case TNC_COMPONENT_ODE_TURN_SLIP_PHI4:
        return 0.667; /* as fitted, not 2/3 */
    default:
        return 0.0;
    }
}

/* velocities, longitudinal block, equation => T = sigma_x x factor of the equation, floored; 0 */
int tnc_set_ode_turn_slip_time_constant(const tnc_contact_patch_velocities *p_velocities,
                                        const tnc_transient_component_coefs *p_longitudinal,
                                        tnc_transient_ode *p_ode)
{
    TNC_REQUIRE(p_longitudinal != NULL && p_ode != NULL);
    const double t = tnc_calculate_ode_turn_slip_time_constant(p_longitudinal->relaxation_length,
                                                               tnc_get_relaxation_length_correction(p_ode));
    const double floor = tnc_get_velocity_magnitude(p_velocities) / kChainPoleLimit;
    p_ode->timeConstant = t > floor ? t : floor;
    return TNC_SUCCESS;
}

/* velocities, equation => g = Vc + 1e-5; 0 */
int tnc_set_ode_turn_slip_gain(const tnc_contact_patch_velocities *p_velocities, tnc_transient_ode *p_ode)
{
    TNC_REQUIRE(p_ode != NULL);
    p_ode->gain = tnc_get_velocity_magnitude(p_velocities);
    return TNC_SUCCESS;
}

/* tyre, step, velocities, wheel velocities, vertical-load results, system, equation => r, the turn
 * slip rate of the patch; 0 */
int tnc_set_ode_turn_slip_rhs(const tnc_tyre_properties *p_tyre_properties, const tnc_step_data *p_step_data,
                              const tnc_contact_patch_velocities *p_velocities,
                              const tnc_wheel_velocities *p_wheel_velocities,
                              const tnc_vertical_load_results *p_vertical_load_results,
                              const tnc_transient_system *p_transient_system, tnc_transient_ode *p_ode)
{
    TNC_REQUIRE(p_tyre_properties != NULL && p_step_data != NULL && p_velocities != NULL);
    TNC_REQUIRE(p_wheel_velocities != NULL && p_vertical_load_results != NULL && p_transient_system != NULL);
    TNC_REQUIRE(p_ode != NULL);
    p_ode->rightHandSide = tnc_calculate_ode_turn_slip_rhs(
        p_velocities->yaw_velocity, p_wheel_velocities->rotation_velocity_rim.y, p_step_data->inclination_angle_raw,
        p_transient_system->odes[TNC_COMPONENT_ODE_CONTACT_PATCH_YAW].derivative, p_tyre_properties->general.PECP1,
        p_tyre_properties->general.PECP2, p_vertical_load_results->dfz);
    return TNC_SUCCESS;
}

/* tyre, step, velocities, wheel velocities, vertical-load results, longitudinal block, system,
 * equation (one of 26 to 29) => its time constant, gain and right-hand side; 0 */
int tnc_set_ode_turn_slip_phi_x(const tnc_tyre_properties *p_tyre_properties, const tnc_step_data *p_step_data,
                                const tnc_contact_patch_velocities *p_velocities,
                                const tnc_wheel_velocities *p_wheel_velocities,
                                const tnc_vertical_load_results *p_vertical_load_results,
                                const tnc_transient_component_coefs *p_longitudinal,
                                const tnc_transient_system *p_transient_system, tnc_transient_ode *p_ode)
{
    tnc_set_ode_turn_slip_time_constant(p_velocities, p_longitudinal, p_ode);
    tnc_set_ode_turn_slip_gain(p_velocities, p_ode);
    tnc_set_ode_turn_slip_rhs(p_tyre_properties, p_step_data, p_velocities, p_wheel_velocities,
                              p_vertical_load_results, p_transient_system, p_ode);
    return TNC_SUCCESS;
}

/* equation => T = 1, g = 0 when it is equation 30; 0 */
int tnc_set_ode_turn_slip_phi_m(tnc_transient_ode *p_ode)
{
    TNC_REQUIRE(p_ode != NULL);
    if (p_ode->odeComponent == TNC_COMPONENT_ODE_TURN_SLIP_PHIM) {
        p_ode->timeConstant = 1.0;
        p_ode->gain = 0.0;
    }
    return TNC_SUCCESS;
}

/* system => r30 = d26 + 4 d28 - 4 d29; 0 */
int tnc_set_ode_turn_slip_rhs_phi_m(tnc_transient_system *p_transient_system)
{
    TNC_REQUIRE(p_transient_system != NULL);
    tnc_transient_ode *odes = p_transient_system->odes;
    odes[TNC_COMPONENT_ODE_TURN_SLIP_PHIM].rightHandSide = tnc_calculate_ode_turn_slip_rhs_phi_m(
        odes[TNC_COMPONENT_ODE_TURN_SLIP_PHI1].derivative, odes[TNC_COMPONENT_ODE_TURN_SLIP_PHI3].derivative,
        odes[TNC_COMPONENT_ODE_TURN_SLIP_PHI4].derivative);
    return TNC_SUCCESS;
}

/* result, switches, system => derivatives of 26 to 30 with contact, the chain's low-speed rate
 * modification applied together; 0 */
int tnc_set_ode_turn_slip_derivatives_with_contact(const tnc_result_structure *p_result,
                                                   const tnc_magic_formula_switches *p_switches,
                                                   tnc_transient_system *p_transient_system)
{
    TNC_REQUIRE(p_transient_system != NULL);
    tnc_transient_ode *odes = p_transient_system->odes;
    for (int id : kChainIds) {
        tnc_set_state_derivative(&odes[id]);
    }
    tnc_set_ode_turn_slip_rhs_phi_m(p_transient_system);
    tnc_set_state_derivative(&odes[TNC_COMPONENT_ODE_TURN_SLIP_PHIM]);
    /* One common factor keeps x30 = x26 + 4 x28 - 4 x29; the moment state decides for all five. */
    const tnc_transient_ode &phi_m = odes[TNC_COMPONENT_ODE_TURN_SLIP_PHIM];
    if (tnc_signs_are_equal(phi_m.derivative, phi_m.value) == TNC_TRUE) {
        for (int id : kModifiedIds) {
            tnc_set_rate_modification(TNC_DYNAMICS_MODE_TRANSIENT_NONLINEAR, p_result, p_switches, &odes[id]);
            tnc_modify_state_derivative_always(&odes[id]);
        }
    }
    return TNC_SUCCESS;
}

/* result, switches, system => derivatives of 26 to 30 by the contact rule; 0 */
int tnc_set_ode_turn_slip_derivatives(const tnc_result_structure *p_result,
                                      const tnc_magic_formula_switches *p_switches,
                                      tnc_transient_system *p_transient_system)
{
    TNC_REQUIRE(p_result != NULL && p_transient_system != NULL);
    if (tnc_tyre_has_contact(&p_result->tyre_loads) == TNC_TRUE) {
        return tnc_set_ode_turn_slip_derivatives_with_contact(p_result, p_switches, p_transient_system);
    }
    for (int id : kModifiedIds) {
        tnc_set_state_derivative_no_contact2(&p_transient_system->odes[id]);
    }
    return TNC_SUCCESS;
}

/* tyre, velocities, wheel velocities, step, vertical-load results, result, switches, coefficients,
 * system => coefficients and derivatives of equations 26 to 30 (the derivative of equation 18 must
 * be formed before); 0 */
int tnc_update_non_linear_odes_turnslip(const tnc_tyre_properties *p_tyre_properties,
                                        const tnc_contact_patch_velocities *p_velocities,
                                        const tnc_wheel_velocities *p_wheel_velocities,
                                        const tnc_step_data *p_step_data,
                                        const tnc_vertical_load_results *p_vertical_load_results,
                                        const tnc_result_structure *p_result,
                                        const tnc_magic_formula_switches *p_switches,
                                        const tnc_transient_coefs *p_transient_coefs,
                                        tnc_transient_system *p_transient_system)
{
    TNC_REQUIRE(p_transient_coefs != NULL && p_transient_system != NULL);
    for (int id : kChainIds) {
        tnc_set_ode_turn_slip_phi_x(p_tyre_properties, p_step_data, p_velocities, p_wheel_velocities,
                                    p_vertical_load_results, &p_transient_coefs->longitudinal, p_transient_system,
                                    &p_transient_system->odes[id]);
    }
    tnc_set_ode_turn_slip_phi_m(&p_transient_system->odes[TNC_COMPONENT_ODE_TURN_SLIP_PHIM]);
    tnc_set_ode_turn_slip_derivatives(p_result, p_switches, p_transient_system);
    return TNC_SUCCESS;
}
