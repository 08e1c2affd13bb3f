#pragma once
/* The turn-slip chain of the non-linear transient modes: four first-order lags of the patch's turn
 * slip with different relaxation lengths (equations 26 to 29) and the moment state that integrates a
 * combination of their rates (equation 30). */

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_tyre_properties tnc_tyre_properties;
typedef struct tnc_contact_patch_velocities tnc_contact_patch_velocities;
typedef struct tnc_wheel_velocities tnc_wheel_velocities;
typedef struct tnc_step_data tnc_step_data;
typedef struct tnc_vertical_load_results tnc_vertical_load_results;
typedef struct tnc_result_structure tnc_result_structure;
typedef struct tnc_magic_formula_switches tnc_magic_formula_switches;
typedef struct tnc_transient_coefs tnc_transient_coefs;
typedef struct tnc_transient_component_coefs tnc_transient_component_coefs;
typedef struct tnc_transient_system tnc_transient_system;
typedef struct tnc_transient_ode tnc_transient_ode;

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
                                        tnc_transient_system *p_transient_system);
/* tyre, step, velocities, wheel velocities, vertical-load results, longitudinal block, system,
 * equation (one of 26 to 29) => its time constant, gain and right-hand side; 0 */
int tnc_set_ode_turn_slip_phi_x(const tnc_tyre_properties *p_tyre_properties, const tnc_step_data *p_step_data,
                                const tnc_contact_patch_velocities *p_velocities,
                                const tnc_wheel_velocities *p_wheel_velocities,
                                const tnc_vertical_load_results *p_vertical_load_results,
                                const tnc_transient_component_coefs *p_longitudinal,
                                const tnc_transient_system *p_transient_system, tnc_transient_ode *p_ode);
/* equation => T = 1, g = 0 when it is equation 30; 0 */
int tnc_set_ode_turn_slip_phi_m(tnc_transient_ode *p_ode);
/* velocities, longitudinal block, equation => T = sigma_x x factor of the equation, floored; 0 */
int tnc_set_ode_turn_slip_time_constant(const tnc_contact_patch_velocities *p_velocities,
                                        const tnc_transient_component_coefs *p_longitudinal,
                                        tnc_transient_ode *p_ode);
/* velocities, equation => g = Vc + 1e-5; 0 */
int tnc_set_ode_turn_slip_gain(const tnc_contact_patch_velocities *p_velocities, tnc_transient_ode *p_ode);
/* tyre, step, velocities, wheel velocities, vertical-load results, system, equation => r, the turn
 * slip rate of the patch; 0 */
int tnc_set_ode_turn_slip_rhs(const tnc_tyre_properties *p_tyre_properties, const tnc_step_data *p_step_data,
                              const tnc_contact_patch_velocities *p_velocities,
                              const tnc_wheel_velocities *p_wheel_velocities,
                              const tnc_vertical_load_results *p_vertical_load_results,
                              const tnc_transient_system *p_transient_system, tnc_transient_ode *p_ode);
/* result, switches, system => derivatives of 26 to 30 by the contact rule; 0 */
int tnc_set_ode_turn_slip_derivatives(const tnc_result_structure *p_result,
                                      const tnc_magic_formula_switches *p_switches,
                                      tnc_transient_system *p_transient_system);
/* result, switches, system => derivatives of 26 to 30 with contact, the chain's low-speed rate
 * modification applied together; 0 */
int tnc_set_ode_turn_slip_derivatives_with_contact(const tnc_result_structure *p_result,
                                                   const tnc_magic_formula_switches *p_switches,
                                                   tnc_transient_system *p_transient_system);
/* system => r30 = d26 + 4 d28 - 4 d29; 0 */
int tnc_set_ode_turn_slip_rhs_phi_m(tnc_transient_system *p_transient_system);
/* equation => relaxation-length factor of its id: 1, 0.5, 0.5, 0.667 for 26 to 29, else 0 */
double tnc_get_relaxation_length_correction(const tnc_transient_ode *p_ode);

/* sigma, factor => sigma factor */
double tnc_calculate_ode_turn_slip_time_constant(double sigma, double factor);
/* psidot, Omega, gamma, dpsi_c, PECP1, PECP2, dfz =>
 * -((1 - PECP1 (1 + PECP2 dfz)) Omega sin(gamma) + psidot + dpsi_c) */
double tnc_calculate_ode_turn_slip_rhs(double psidot, double spin, double camber, double dpsi_c, double pecp1,
                                       double pecp2, double dfz);
/* d26, d28, d29 => d26 + 4 d28 - 4 d29 */
double tnc_calculate_ode_turn_slip_rhs_phi_m(double d26, double d28, double d29);
/* psidot, Vc, Omega, gamma, PECP1, PECP2, dfz => -(psidot + (1 - PECP1 (1 + PECP2 dfz)) Omega sin(gamma)) / Vc */
double tnc_calculate_total_spin_steady_state(double psidot, double vc, double spin, double camber, double pecp1,
                                             double pecp2, double dfz);

#ifdef __cplusplus
}
#endif
