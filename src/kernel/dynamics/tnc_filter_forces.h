#pragma once
/* Filtered horizontal contact forces: equations 24 and 25 carry the normalised forces with a
 * time constant of 1 ms, and the filtered forces are formed back from them for the vertical load. */

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_simulation_mode tnc_simulation_mode;
typedef struct tnc_force_equations tnc_force_equations;
typedef struct tnc_filtered_forces tnc_filtered_forces;
typedef struct tnc_tyre_properties tnc_tyre_properties;
typedef struct tnc_tyre_properties_vertical tnc_tyre_properties_vertical;
typedef struct tnc_transient_system tnc_transient_system;
typedef struct tnc_transient_ode tnc_transient_ode;
typedef struct tnc_step_data tnc_step_data;
typedef struct tnc_result_structure tnc_result_structure;

/* mode, force equations => the delivery operations chosen by the filter-force switch, set; 0 */
int tnc_init_filtered_forces(const tnc_simulation_mode *p_simulation_mode, tnc_force_equations *p_force_equations);

/* tyre, vertical group, step, result, system => equations 24 and 25 complete; 0 */
int tnc_magic_formula_post_filter_force(const tnc_tyre_properties *p_tyre_properties,
                                        const tnc_tyre_properties_vertical *p_vertical,
                                        const tnc_step_data *p_step_data, const tnc_result_structure *p_result,
                                        tnc_transient_system *p_transient_system);
/* tyre, vertical group, step, result, system => right-hand sides, time constants and gains of 24 and 25; 0 */
int tnc_set_odes_filter_force(const tnc_tyre_properties *p_tyre_properties,
                              const tnc_tyre_properties_vertical *p_vertical, const tnc_step_data *p_step_data,
                              const tnc_result_structure *p_result, tnc_transient_system *p_transient_system);
/* tyre, vertical group, step, result, system => right-hand sides of 24 and 25; 0 */
int tnc_set_filter_force_dynamics(const tnc_tyre_properties *p_tyre_properties,
                                  const tnc_tyre_properties_vertical *p_vertical, const tnc_step_data *p_step_data,
                                  const tnc_result_structure *p_result, tnc_transient_system *p_transient_system);
/* tyre, vertical group, result, equation 24 => its right-hand side; 0 */
int tnc_set_longitidinal_force_state(const tnc_tyre_properties *p_tyre_properties,
                                     const tnc_tyre_properties_vertical *p_vertical,
                                     const tnc_result_structure *p_result, tnc_transient_ode *p_ode);
/* tyre, vertical group, step, result, equation 25 => its right-hand side; 0 */
int tnc_set_lateral_force_state(const tnc_tyre_properties *p_tyre_properties,
                                const tnc_tyre_properties_vertical *p_vertical, const tnc_step_data *p_step_data,
                                const tnc_result_structure *p_result, tnc_transient_ode *p_ode);
/* system => time constants 0.001 and gains 1 of 24 and 25; 0 */
int tnc_set_filter_force_variables(tnc_transient_system *p_transient_system);
/* equation => time constant 0.001, gain 1; 0 */
int tnc_set_contact_force_equation(tnc_transient_ode *p_ode);
/* result, system => derivatives of 24 and 25 by the contact rule; 0 */
int tnc_set_ode_derivatives_filter_force(const tnc_result_structure *p_result,
                                         tnc_transient_system *p_transient_system);

/* force equations, tyre, vertical group, system, step, output => filtered forces; 0 */
int tnc_set_filtered_forces_transient(const tnc_force_equations *p_force_equations,
                                      const tnc_tyre_properties *p_tyre_properties,
                                      const tnc_tyre_properties_vertical *p_vertical,
                                      const tnc_transient_system *p_transient_system,
                                      const tnc_step_data *p_step_data, tnc_filtered_forces *p_output);
/* force equations, tyre, vertical group, system, step, output => longitudinal then lateral delivery; 0 */
int tnc_set_horizontal_filtered_forces(const tnc_force_equations *p_force_equations,
                                       const tnc_tyre_properties *p_tyre_properties,
                                       const tnc_tyre_properties_vertical *p_vertical,
                                       const tnc_transient_system *p_transient_system,
                                       const tnc_step_data *p_step_data, tnc_filtered_forces *p_output);
/* one output value => 0; 0 */
int tnc_set_filtered_force_to_zero(double *p_force);
/* tyre, vertical group, system, step, output => filtered Fx = x24 FNOMIN / Q_FCX; 0 */
int tnc_set_filtered_force_lon(const tnc_tyre_properties *p_tyre_properties,
                               const tnc_tyre_properties_vertical *p_vertical,
                               const tnc_transient_system *p_transient_system, const tnc_step_data *p_step_data,
                               tnc_filtered_forces *p_output);
/* tyre, vertical group, system, step, output => filtered Fy from x25; 0 */
int tnc_set_filtered_force_lat(const tnc_tyre_properties *p_tyre_properties,
                               const tnc_tyre_properties_vertical *p_vertical,
                               const tnc_transient_system *p_transient_system, const tnc_step_data *p_step_data,
                               tnc_filtered_forces *p_output);
/* tyre, vertical group, system, step, output => filtered Fx = 0; 0 */
int tnc_set_filtered_force_lon_to_zero(const tnc_tyre_properties *p_tyre_properties,
                                       const tnc_tyre_properties_vertical *p_vertical,
                                       const tnc_transient_system *p_transient_system,
                                       const tnc_step_data *p_step_data, tnc_filtered_forces *p_output);
/* tyre, vertical group, system, step, output => filtered Fy = 0; 0 */
int tnc_set_filtered_force_lat_to_zero(const tnc_tyre_properties *p_tyre_properties,
                                       const tnc_tyre_properties_vertical *p_vertical,
                                       const tnc_transient_system *p_transient_system,
                                       const tnc_step_data *p_step_data, tnc_filtered_forces *p_output);

/* F, FNOMIN, Q => Q F / FNOMIN */
double tnc_calculate_gen_filter_force(double force, double fnomin, double q);
/* Fx, FNOMIN, Q_FCX => Q_FCX Fx / FNOMIN */
double tnc_calculate_lon_filter_force(double force, double fnomin, double q);
/* Fy, FNOMIN, Q_FCY => Q_FCY Fy / FNOMIN */
double tnc_calculate_lat_filter_force_61(double force, double fnomin, double q);
/* Fy, FNOMIN, Q_FCY, Q_FCY2, Q_FYS1..3, R0, Rl, gamma, rho => normalised lateral force of versions 62 and 70 */
double tnc_calculate_lat_filter_force_62(double fy, double fnomin, double q_fcy, double q_fcy2, double q_fys1,
                                         double q_fys2, double q_fys3, double r0, double rl, double gamma,
                                         double rho);
/* x, FNOMIN, Q => x FNOMIN / Q */
double tnc_calculate_gen_force_contact(double x, double fnomin, double q);
/* x, FNOMIN, Q_FCX => x FNOMIN / Q_FCX */
double tnc_calculate_lon_force_contact(double x, double fnomin, double q);
/* x, FNOMIN, Q_FCY, R0, Rl, gamma, Q_FYS1..3, Q_FCY2, rho' => lateral force formed back from x */
double tnc_calculate_lat_force_contact(double x, double fnomin, double q_fcy, double r0, double rl, double gamma,
                                       double q_fys1, double q_fys2, double q_fys3, double q_fcy2, double rho);

#ifdef __cplusplus
}
#endif
