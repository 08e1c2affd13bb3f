#pragma once
/* The rigid ring's hooks around the force model: transient coefficients with the residual
 * stiffness between belt and contact patch, the limited relaxation length that keeps the coupled
 * belt and patch modes within reach of the fixed 1 ms step, the contact-patch and slip-state
 * equations, and then the loads and equations of the belt. */

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_simulation_mode tnc_simulation_mode;
typedef struct tnc_tyre_properties tnc_tyre_properties;
typedef struct tnc_temperature tnc_temperature;
typedef struct tnc_magic_formula_switches tnc_magic_formula_switches;
typedef struct tnc_result_mf_coefs tnc_result_mf_coefs;
typedef struct tnc_step_data tnc_step_data;
typedef struct tnc_result_structure tnc_result_structure;
typedef struct tnc_mf_input tnc_mf_input;
typedef struct tnc_transient_coefs tnc_transient_coefs;
typedef struct tnc_transient_component_coefs tnc_transient_component_coefs;
typedef struct tnc_transient_system tnc_transient_system;
typedef struct tnc_transient_ode tnc_transient_ode;
typedef struct tnc_contact_patch_velocities tnc_contact_patch_velocities;
typedef struct tnc_contact_patch_dimensions tnc_contact_patch_dimensions;
typedef struct tnc_tyre_loads tnc_tyre_loads;

/* Limited relaxation length */

/* L, theta, xi => L max(1 - theta xi, 0.1) */
double tnc_calculate_limited_relaxation_length_theta_ksi(double length, double theta, double xi);
/* R0 => 0.05 R0 */
double tnc_calculate_limited_relaxation_length_unloaded_radius(double r0);
/* Vcx => 0.001 |Vcx| */
double tnc_calculate_limited_relaxation_length_velocity_lon(double vcx);
/* a, b, c, d, e => a / ((e / 0.001) c (d / 0.001 - 0.5 b / c)); 0 when the bracket is not positive */
double tnc_calculate_limited_relaxation_length_impl(double a, double b, double c, double d, double e);
/* Rl, m, C, d => C (1 + Rl) / (1200 m (2700 - 0.5 d / m)) */
double tnc_calculate_limited_relaxation_length_linear_lon(double rl, double m, double c, double d);
/* the same for the lateral mode */
double tnc_calculate_limited_relaxation_length_linear_lat(double rl, double m, double c, double d);
/* Rl, I, C, d => C Rl (1 + Rl) / (1200 I (2700 - 0.5 d / I)) */
double tnc_calculate_limited_relaxation_length_rotational_lon(double rl, double inertia, double c, double d);
/* the same for the tilt mode */
double tnc_calculate_limited_relaxation_length_rotational_lat(double rl, double inertia, double c, double d);
/* I, C, d => 2 C / (200 I (2700 - 0.5 d / I)) */
double tnc_calculate_limited_relaxation_length_rotational_vertical(double inertia, double c, double d);
/* Ls, theta, xi, R0, Vcx, Rl, m, Iby, Ibx, Cx, Cy, Cpsi, dx, dy, dtheta, dpsi => largest of the car candidates */
double tnc_calculate_limited_relaxation_length(double ls, double theta, double xi, double r0, double vcx, double rl,
                                               double m, double i_y, double i_x, double c_x, double c_y,
                                               double c_psi, double d_x, double d_y, double d_theta, double d_psi);
/* the same arguments => largest of the motorcycle candidates (no lateral belt terms) */
double tnc_calculate_limited_relaxation_length_motorcycle(double ls, double theta, double xi, double r0, double vcx,
                                                          double rl, double m, double i_y, double i_x, double c_x,
                                                          double c_y, double c_psi, double d_x, double d_y,
                                                          double d_theta, double d_psi);
/* tyre, step, patch dimensions, velocities, coefficients => limited length into the longitudinal,
 * lateral and rotational blocks; 0 */
int tnc_set_limit_contact_patch_length(const tnc_tyre_properties *p_tyre_properties, const tnc_step_data *p_step_data,
                                       const tnc_contact_patch_dimensions *p_dimensions,
                                       const tnc_contact_patch_velocities *p_velocities,
                                       tnc_transient_coefs *p_transient_coefs);
/* mode, tyre, step, patch dimensions, velocities, coefficients => relaxation lengths of the three
 * blocks and of the trail; 0 */
int tnc_determine_transient_coefs_transient_rigid_ring(const tnc_simulation_mode *p_simulation_mode,
                                                       const tnc_tyre_properties *p_tyre_properties,
                                                       const tnc_step_data *p_step_data,
                                                       const tnc_contact_patch_dimensions *p_dimensions,
                                                       const tnc_contact_patch_velocities *p_velocities,
                                                       tnc_transient_coefs *p_transient_coefs);

/* Contact-patch equations */

/* mode, velocities, tyre, block, equation => T of equation 15; 0 */
int tnc_set_rigid_ring_ode_contact_patch_time_constant_lon(const tnc_simulation_mode *p_simulation_mode,
                                                           const tnc_contact_patch_velocities *p_velocities,
                                                           const tnc_tyre_properties *p_tyre_properties,
                                                           const tnc_transient_component_coefs *p_block,
                                                           tnc_transient_ode *p_ode);
/* mode, velocities, tyre, block, equation => T of equation 16; 0 */
int tnc_set_rigid_ring_ode_contact_patch_time_constant_lat(const tnc_simulation_mode *p_simulation_mode,
                                                           const tnc_contact_patch_velocities *p_velocities,
                                                           const tnc_tyre_properties *p_tyre_properties,
                                                           const tnc_transient_component_coefs *p_block,
                                                           tnc_transient_ode *p_ode);
/* mode, velocities, tyre, block, equation => T of equation 18; 0 */
int tnc_set_rigid_ring_ode_contact_patch_time_constant_rot(const tnc_simulation_mode *p_simulation_mode,
                                                           const tnc_contact_patch_velocities *p_velocities,
                                                           const tnc_tyre_properties *p_tyre_properties,
                                                           const tnc_transient_component_coefs *p_block,
                                                           tnc_transient_ode *p_ode);
/* block, equation => T = f_r k_r; 0 */
int tnc_set_ode_rigid_ring_time_constant_mc(const tnc_transient_component_coefs *p_block, tnc_transient_ode *p_ode);
/* block, equation => gain = k_r; 0 */
int tnc_set_rigid_ring_ode_contact_patch_gain(const tnc_transient_component_coefs *p_block, tnc_transient_ode *p_ode);
/* gamma, C, k_r,z, k_r,y => C/k_r,y cos^2 gamma + C/k_r,z sin^2 gamma */
double tnc_calculate_carcass_stiffness_radial_rigid_ring(double gamma, double c, double k_z, double k_y);
/* sigma, gamma, K, Vcx, Rl, s => (|cos gamma| + K + |sin gamma|) 0.4 / (1000 s sigma - (|Vcx| + Rl + 1)) */
double tnc_calculate_damp_min_contact_patch_radial_mc_rigid_ring(double sigma, double gamma, double k, double vcx,
                                                                 double rl, double s);
/* mode, velocities, tyre, step, lateral block, vertical block => radial damping factor f_r; 0 */
int tnc_set_ode_contact_patch_time_constant_radial_rigid_ring(const tnc_simulation_mode *p_simulation_mode,
                                                              const tnc_contact_patch_velocities *p_velocities,
                                                              const tnc_tyre_properties *p_tyre_properties,
                                                              const tnc_step_data *p_step_data,
                                                              tnc_transient_component_coefs *p_lateral,
                                                              tnc_transient_component_coefs *p_vertical);
/* mode, velocities, tyre, tyre loads, coefficients, system => equations 15, 16, 18 (car); 0 */
int tnc_update_rigid_ring_odes_contact_patch(const tnc_simulation_mode *p_simulation_mode,
                                             const tnc_contact_patch_velocities *p_velocities,
                                             const tnc_tyre_properties *p_tyre_properties,
                                             const tnc_tyre_loads *p_forces, tnc_transient_coefs *p_transient_coefs,
                                             tnc_transient_system *p_transient_system);
/* mode, velocities, tyre, step, coefficients, tyre loads, system => equations 15, 18, 16, 17 (motorcycle); 0 */
int tnc_update_rigid_ring_odes_contact_patch_motorcycle(const tnc_simulation_mode *p_simulation_mode,
                                                        const tnc_contact_patch_velocities *p_velocities,
                                                        const tnc_tyre_properties *p_tyre_properties,
                                                        const tnc_step_data *p_step_data,
                                                        tnc_transient_coefs *p_transient_coefs,
                                                        tnc_tyre_loads *p_forces,
                                                        tnc_transient_system *p_transient_system);

/* Slip-state equations */

/* result, switches, equation => low-speed correction with factor 1 - f c^2; 0 */
int tnc_correct_state_derivative_rigid_ring(const tnc_result_structure *p_result,
                                            const tnc_magic_formula_switches *p_switches, tnc_transient_ode *p_ode);
/* velocities, tyre, result, switches, equation 22 => derivative with contact; 0 */
int tnc_set_ode_derivative_with_contact_rigid_ring(const tnc_contact_patch_velocities *p_velocities,
                                                   const tnc_tyre_properties *p_tyre_properties,
                                                   const tnc_result_structure *p_result,
                                                   const tnc_magic_formula_switches *p_switches,
                                                   tnc_transient_ode *p_ode);
/* result, switches, velocities, tyre, equation 22 => derivative with the no-contact rule; 0 */
int tnc_set_ode_derivative_rigid_ring(const tnc_result_structure *p_result,
                                      const tnc_magic_formula_switches *p_switches,
                                      const tnc_contact_patch_velocities *p_velocities,
                                      const tnc_tyre_properties *p_tyre_properties, tnc_transient_ode *p_ode);
/* velocities, tyre, result, switches, coefficients, camber, system => equations 21, 22, 23; 0 */
int tnc_update_rigid_ring_odes_slip_state(const tnc_contact_patch_velocities *p_velocities,
                                          const tnc_tyre_properties *p_tyre_properties,
                                          const tnc_result_structure *p_result,
                                          const tnc_magic_formula_switches *p_switches,
                                          const tnc_transient_coefs *p_transient_coefs, const double *p_camber,
                                          tnc_transient_system *p_transient_system);

/* The two hooks */

/* thermal model, mode, tyre, switches, step, result, slips, coefficients => transient coefficients
 * and the slips from the slip states; 0 */
int tnc_magic_formula_pre_rigid_ring(const tnc_temperature *p_temperature, const tnc_simulation_mode *p_simulation_mode,
                                     const tnc_tyre_properties *p_tyre_properties,
                                     const tnc_magic_formula_switches *p_switches, tnc_step_data *p_step_data,
                                     tnc_result_structure *p_result, tnc_mf_input *p_mf_input,
                                     tnc_transient_coefs *p_transient_coefs);
/* mode, tyre, switches, force-model coefficients, step, coefficients, result => corrected aligning
 * moment, the patch, slip-state, turn-slip and belt equations and the rim-belt loads; 0 or -1 */
int tnc_magic_formula_post_rigid_ring(const tnc_simulation_mode *p_simulation_mode,
                                      const tnc_tyre_properties *p_tyre_properties,
                                      const tnc_magic_formula_switches *p_switches,
                                      const tnc_result_mf_coefs *p_mf_coefs, tnc_step_data *p_step_data,
                                      tnc_transient_coefs *p_transient_coefs, tnc_result_structure *p_result);

#ifdef __cplusplus
}
#endif
