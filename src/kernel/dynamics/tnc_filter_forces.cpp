#include "kernel/dynamics/tnc_filter_forces.h"

#include <cmath>

#include "generic/tnc_checks.h"
#include "generic/tnc_mode_predicates.h"
#include "generic/tnc_numerics.h"
#include "generic/tnc_types.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/dynamics/tnc_transient_system.h"
#include "kernel/magicformula/tnc_model_version.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "platform/generic/tnc_simulation_mode.h"

namespace {

/* Time constant of the force filters (s). */
constexpr double kFilterTimeConstant = 0.001;

/* R0, Rl, gamma, Q_FYS1..3 => camber part gamma (Q_FYS1 + Q_FYS2 l + Q_FYS3 l^2), l = Rl / R0 */
double camber_force(double r0, double rl, double gamma, double q_fys1, double q_fys2, double q_fys3)
{
    const double l = rl / r0;
    return gamma * (q_fys1 + q_fys2 * l + q_fys3 * l * l);
}

} // namespace

/* F, FNOMIN, Q => Q F / FNOMIN */
double tnc_calculate_gen_filter_force(double force, double fnomin, double q)
{
    return q * force / fnomin;
}

/* Fx, FNOMIN, Q_FCX => Q_FCX Fx / FNOMIN */
double tnc_calculate_lon_filter_force(double force, double fnomin, double q)
{
    return tnc_calculate_gen_filter_force(force, fnomin, q);
}

/* Fy, FNOMIN, Q_FCY => Q_FCY Fy / FNOMIN */
double tnc_calculate_lat_filter_force_61(double force, double fnomin, double q)
{
    return tnc_calculate_gen_filter_force(force, fnomin, q);
}

/* Fy, FNOMIN, Q_FCY, Q_FCY2, Q_FYS1..3, R0, Rl, gamma, rho => normalised lateral force of versions 62 and 70 */
double tnc_calculate_lat_filter_force_62(double fy, double fnomin, double q_fcy, double q_fcy2, double q_fys1,
                                         double q_fys2, double q_fys3, double r0, double rl, double gamma,
                                         double rho)
{
    if (!(rho > TNC_EPS)) {
        return 0.0;
    }
    const double s = camber_force(r0, rl, gamma, q_fys1, q_fys2, q_fys3);
    return std::pow(rho / r0, q_fcy2) * (fy - s) * q_fcy / fnomin;
}

/* x, FNOMIN, Q => x FNOMIN / Q */
double tnc_calculate_gen_force_contact(double x, double fnomin, double q)
{
    return x * fnomin / q;
}

/* x, FNOMIN, Q_FCX => x FNOMIN / Q_FCX */
double tnc_calculate_lon_force_contact(double x, double fnomin, double q)
{
    return tnc_calculate_gen_force_contact(x, fnomin, q);
}

/* x, FNOMIN, Q_FCY, R0, Rl, gamma, Q_FYS1..3, Q_FCY2, rho' => lateral force formed back from x */
double tnc_calculate_lat_force_contact(double x, double fnomin, double q_fcy, double r0, double rl, double gamma,
                                       double q_fys1, double q_fys2, double q_fys3, double q_fcy2, double rho)
{
    return camber_force(r0, rl, gamma, q_fys1, q_fys2, q_fys3) +
           x * fnomin / q_fcy / std::pow(rho / r0, q_fcy2);
}

/* mode, force equations => the delivery operations chosen by the filter-force switch, set; 0 */
int tnc_init_filtered_forces(const tnc_simulation_mode *p_simulation_mode, tnc_force_equations *p_force_equations)
{
    TNC_REQUIRE(p_simulation_mode != NULL && p_force_equations != NULL);
    if (tnc_contact_patch_forces_are_filtered(p_simulation_mode) == TNC_TRUE) {
        p_force_equations->filtered_force_lon = tnc_set_filtered_force_lon;
        p_force_equations->filtered_force_lat = tnc_set_filtered_force_lat;
    } else {
        p_force_equations->filtered_force_lon = tnc_set_filtered_force_lon_to_zero;
        p_force_equations->filtered_force_lat = tnc_set_filtered_force_lat_to_zero;
    }
    p_force_equations->isSet = TNC_TRUE;
    return TNC_SUCCESS;
}

/* tyre, vertical group, result, equation 24 => its right-hand side; 0 */
int tnc_set_longitidinal_force_state(const tnc_tyre_properties *p_tyre_properties,
                                     const tnc_tyre_properties_vertical *p_vertical,
                                     const tnc_result_structure *p_result, tnc_transient_ode *p_ode)
{
    p_ode->rightHandSide = tnc_calculate_lon_filter_force(p_result->tyre_loads.contact_force.x,
                                                          p_tyre_properties->model.FNOMIN, p_vertical->Q_FCX);
    return TNC_SUCCESS;
}

/* tyre, vertical group, step, result, equation 25 => its right-hand side; 0 */
int tnc_set_lateral_force_state(const tnc_tyre_properties *p_tyre_properties,
                                const tnc_tyre_properties_vertical *p_vertical, const tnc_step_data *p_step_data,
                                const tnc_result_structure *p_result, tnc_transient_ode *p_ode)
{
    const double fy = p_result->tyre_loads.contact_force.y;
    const double fnomin = p_tyre_properties->model.FNOMIN;
    const int version = tnc_get_model_version(&p_tyre_properties->model.fittype_enum);
    if (tnc_check_pelmar_version_ge_62(version) == TNC_TRUE) {
        p_ode->rightHandSide = tnc_calculate_lat_filter_force_62(
            fy, fnomin, p_vertical->Q_FCY, p_vertical->Q_FCY2, p_vertical->Q_FYS1, p_vertical->Q_FYS2,
            p_vertical->Q_FYS3, p_tyre_properties->model.UNLOADED_RADIUS, p_step_data->loaded_radius,
            p_step_data->inclination_angle_raw, p_step_data->tyre_deflection);
    } else {
        p_ode->rightHandSide = tnc_calculate_lat_filter_force_61(fy, fnomin, p_vertical->Q_FCY);
    }
    return TNC_SUCCESS;
}

/* tyre, vertical group, step, result, system => right-hand sides of 24 and 25; 0 */
int tnc_set_filter_force_dynamics(const tnc_tyre_properties *p_tyre_properties,
                                  const tnc_tyre_properties_vertical *p_vertical, const tnc_step_data *p_step_data,
                                  const tnc_result_structure *p_result, tnc_transient_system *p_transient_system)
{
    tnc_set_longitidinal_force_state(p_tyre_properties, p_vertical, p_result,
                                     &p_transient_system->odes[TNC_COMPONENT_ODE_FILTER_FORCE_LON]);
    tnc_set_lateral_force_state(p_tyre_properties, p_vertical, p_step_data, p_result,
                                &p_transient_system->odes[TNC_COMPONENT_ODE_FILTER_FORCE_LAT]);
    return TNC_SUCCESS;
}

/* equation => time constant 0.001, gain 1; 0 */
int tnc_set_contact_force_equation(tnc_transient_ode *p_ode)
{
    p_ode->timeConstant = kFilterTimeConstant;
    p_ode->gain = 1.0;
    return TNC_SUCCESS;
}

/* system => time constants 0.001 and gains 1 of 24 and 25; 0 */
int tnc_set_filter_force_variables(tnc_transient_system *p_transient_system)
{
    tnc_set_contact_force_equation(&p_transient_system->odes[TNC_COMPONENT_ODE_FILTER_FORCE_LON]);
    tnc_set_contact_force_equation(&p_transient_system->odes[TNC_COMPONENT_ODE_FILTER_FORCE_LAT]);
    return TNC_SUCCESS;
}

/* tyre, vertical group, step, result, system => right-hand sides, time constants and gains of 24 and 25; 0 */
int tnc_set_odes_filter_force(const tnc_tyre_properties *p_tyre_properties,
                              const tnc_tyre_properties_vertical *p_vertical, const tnc_step_data *p_step_data,
                              const tnc_result_structure *p_result, tnc_transient_system *p_transient_system)
{
    tnc_set_filter_force_dynamics(p_tyre_properties, p_vertical, p_step_data, p_result, p_transient_system);
    tnc_set_filter_force_variables(p_transient_system);
    return TNC_SUCCESS;
}

/* result, system => derivatives of 24 and 25 by the contact rule; 0 */
int tnc_set_ode_derivatives_filter_force(const tnc_result_structure *p_result,
                                         tnc_transient_system *p_transient_system)
{
    tnc_transient_ode *p_lon = &p_transient_system->odes[TNC_COMPONENT_ODE_FILTER_FORCE_LON];
    tnc_transient_ode *p_lat = &p_transient_system->odes[TNC_COMPONENT_ODE_FILTER_FORCE_LAT];
    if (tnc_tyre_has_contact(&p_result->tyre_loads) == TNC_TRUE) {
        tnc_set_state_derivative_force(p_lon);
        tnc_set_state_derivative_force(p_lat);
    } else {
        tnc_set_state_derivative_filter_force_no_contact(p_lon);
        tnc_set_state_derivative_filter_force_no_contact(p_lat);
    }
    return TNC_SUCCESS;
}

/* tyre, vertical group, step, result, system => equations 24 and 25 complete; 0 */
int tnc_magic_formula_post_filter_force(const tnc_tyre_properties *p_tyre_properties,
                                        const tnc_tyre_properties_vertical *p_vertical,
                                        const tnc_step_data *p_step_data, const tnc_result_structure *p_result,
                                        tnc_transient_system *p_transient_system)
{
    tnc_set_odes_filter_force(p_tyre_properties, p_vertical, p_step_data, p_result, p_transient_system);
    tnc_set_ode_derivatives_filter_force(p_result, p_transient_system);
    return TNC_SUCCESS;
}

/* one output value => 0; 0 */
int tnc_set_filtered_force_to_zero(double *p_force)
{
    *p_force = 0.0;
    return TNC_SUCCESS;
}

/* tyre, vertical group, system, step, output => filtered Fx = x24 FNOMIN / Q_FCX; 0 */
int tnc_set_filtered_force_lon(const tnc_tyre_properties *p_tyre_properties,
                               const tnc_tyre_properties_vertical *p_vertical,
                               const tnc_transient_system *p_transient_system, const tnc_step_data *p_step_data,
                               tnc_filtered_forces *p_output)
{
    (void)p_step_data;
    p_output->force_lon =
        tnc_calculate_lon_force_contact(p_transient_system->odes[TNC_COMPONENT_ODE_FILTER_FORCE_LON].value,
                                        p_tyre_properties->model.FNOMIN, p_vertical->Q_FCX);
    return TNC_SUCCESS;
}

/* tyre, vertical group, system, step, output => filtered Fy from x25; 0 */
int tnc_set_filtered_force_lat(const tnc_tyre_properties *p_tyre_properties,
                               const tnc_tyre_properties_vertical *p_vertical,
                               const tnc_transient_system *p_transient_system, const tnc_step_data *p_step_data,
                               tnc_filtered_forces *p_output)
{
    /* The power uses the free-rolling deflection, the right-hand side of 25 the tyre deflection. */
    p_output->force_lat = tnc_calculate_lat_force_contact(
        p_transient_system->odes[TNC_COMPONENT_ODE_FILTER_FORCE_LAT].value, p_tyre_properties->model.FNOMIN,
        p_vertical->Q_FCY, p_tyre_properties->model.UNLOADED_RADIUS, p_step_data->loaded_radius,
        p_step_data->inclination_angle_raw, p_vertical->Q_FYS1, p_vertical->Q_FYS2, p_vertical->Q_FYS3,
        p_vertical->Q_FCY2, p_step_data->deflection_free_rolling);
    return TNC_SUCCESS;
}

/* tyre, vertical group, system, step, output => filtered Fx = 0; 0 */
int tnc_set_filtered_force_lon_to_zero(const tnc_tyre_properties *p_tyre_properties,
                                       const tnc_tyre_properties_vertical *p_vertical,
                                       const tnc_transient_system *p_transient_system,
                                       const tnc_step_data *p_step_data, tnc_filtered_forces *p_output)
{
    (void)p_tyre_properties;
    (void)p_vertical;
    (void)p_transient_system;
    (void)p_step_data;
    return tnc_set_filtered_force_to_zero(&p_output->force_lon);
}

/* tyre, vertical group, system, step, output => filtered Fy = 0; 0 */
int tnc_set_filtered_force_lat_to_zero(const tnc_tyre_properties *p_tyre_properties,
                                       const tnc_tyre_properties_vertical *p_vertical,
                                       const tnc_transient_system *p_transient_system,
                                       const tnc_step_data *p_step_data, tnc_filtered_forces *p_output)
{
    (void)p_tyre_properties;
    (void)p_vertical;
    (void)p_transient_system;
    (void)p_step_data;
    return tnc_set_filtered_force_to_zero(&p_output->force_lat);
}

/* force equations, tyre, vertical group, system, step, output => longitudinal then lateral delivery; 0 */
int tnc_set_horizontal_filtered_forces(const tnc_force_equations *p_force_equations,
                                       const tnc_tyre_properties *p_tyre_properties,
                                       const tnc_tyre_properties_vertical *p_vertical,
                                       const tnc_transient_system *p_transient_system,
                                       const tnc_step_data *p_step_data, tnc_filtered_forces *p_output)
{
    p_force_equations->filtered_force_lon(p_tyre_properties, p_vertical, p_transient_system, p_step_data, p_output);
    p_force_equations->filtered_force_lat(p_tyre_properties, p_vertical, p_transient_system, p_step_data, p_output);
    return TNC_SUCCESS;
}

/* force equations, tyre, vertical group, system, step, output => filtered forces; 0 */
int tnc_set_filtered_forces_transient(const tnc_force_equations *p_force_equations,
                                      const tnc_tyre_properties *p_tyre_properties,
                                      const tnc_tyre_properties_vertical *p_vertical,
                                      const tnc_transient_system *p_transient_system,
                                      const tnc_step_data *p_step_data, tnc_filtered_forces *p_output)
{
    TNC_REQUIRE(p_force_equations != NULL && p_output != NULL);
    /* An unset choice delivers nothing rather than calling through empty slots. */
    const bool usable = p_force_equations->isSet == TNC_TRUE && p_force_equations->filtered_force_lon != NULL &&
                        p_force_equations->filtered_force_lat != NULL;
    if (usable && p_step_data->deflection_free_rolling > TNC_EPS) {
        return tnc_set_horizontal_filtered_forces(p_force_equations, p_tyre_properties, p_vertical,
                                                  p_transient_system, p_step_data, p_output);
    }
    tnc_set_filtered_force_to_zero(&p_output->force_lon);
    tnc_set_filtered_force_to_zero(&p_output->force_lat);
    return TNC_SUCCESS;
}
