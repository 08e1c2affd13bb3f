#pragma once
/* Slips handed to the force model and the slip-state equations, for the steady-state and
 * the transient linear dynamics modes. */

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_simulation_mode tnc_simulation_mode;
typedef struct tnc_tyre_properties tnc_tyre_properties;
typedef struct tnc_temperature tnc_temperature;
typedef struct tnc_contact_patch_velocities tnc_contact_patch_velocities;
typedef struct tnc_contact_patch_dimensions tnc_contact_patch_dimensions;
typedef struct tnc_step_data tnc_step_data;
typedef struct tnc_vertical_load_results tnc_vertical_load_results;
typedef struct tnc_scaling_parameters tnc_scaling_parameters;
typedef struct tnc_transient_coefs tnc_transient_coefs;
typedef struct tnc_transient_component_coefs tnc_transient_component_coefs;
typedef struct tnc_transient_system tnc_transient_system;
typedef struct tnc_transient_ode tnc_transient_ode;
typedef struct tnc_mf_input tnc_mf_input;
typedef struct tnc_magic_formula_switches tnc_magic_formula_switches;
typedef struct tnc_result_structure tnc_result_structure;

/* ---- steady state ---- */

/* thermal model, mode, tyre, velocities, step, vertical-load results, coefficients, slips =>
 * longitudinal slip stiffness, zero relaxation lengths, slips following the velocities; 0 */
int tnc_magic_formula_pre_steady_state(const tnc_temperature *p_temperature,
                                       const tnc_simulation_mode *p_simulation_mode,
                                       const tnc_tyre_properties *p_tyre_properties,
                                       const tnc_contact_patch_velocities *p_velocities,
                                       const tnc_step_data *p_step_data,
                                       const tnc_vertical_load_results *p_vertical_load_results,
                                       tnc_transient_coefs *p_transient_coefs, tnc_mf_input *p_mf_input);
/* thermal model, tyre, vertical-load results, scaling, coefficients => longitudinal slip
 * stiffness, both relaxation lengths 0; 0 */
int tnc_determine_transient_coefs_steady_state(const tnc_temperature *p_temperature,
                                               const tnc_tyre_properties *p_tyre_properties,
                                               const tnc_vertical_load_results *p_vertical_load_results,
                                               const tnc_scaling_parameters *p_scaling,
                                               tnc_transient_coefs *p_transient_coefs);
/* mode, tyre, velocities, step, longitudinal block, slips => kappa, alpha, alpha_M; turn slips 0; 0 */
int tnc_determine_slip_states_steady_state(const tnc_simulation_mode *p_simulation_mode,
                                           const tnc_tyre_properties *p_tyre_properties,
                                           const tnc_contact_patch_velocities *p_velocities,
                                           const tnc_step_data *p_step_data,
                                           const tnc_transient_component_coefs *p_longitudinal,
                                           tnc_mf_input *p_mf_input);
/* mode, tyre, velocities, step, longitudinal block, slips => kappa; 0 */
int tnc_set_slip_lon_steady_state(const tnc_simulation_mode *p_simulation_mode,
                                  const tnc_tyre_properties *p_tyre_properties,
                                  const tnc_contact_patch_velocities *p_velocities, const tnc_step_data *p_step_data,
                                  const tnc_transient_component_coefs *p_longitudinal, tnc_mf_input *p_mf_input);
/* tyre, velocities, slips => alpha and alpha_M; 0 */
int tnc_set_slip_lat_steady_state(const tnc_tyre_properties *p_tyre_properties,
                                  const tnc_contact_patch_velocities *p_velocities, tnc_mf_input *p_mf_input);
/* slips => phi_t = 0; 0 */
int tnc_set_to_zero_turn_slip(tnc_mf_input *p_mf_input);
/* slips => phi = 0; 0 */
int tnc_set_to_zero_spin_force(tnc_mf_input *p_mf_input);
/* slips => phi_M = 0; 0 */
int tnc_set_to_zero_spin_moment(tnc_mf_input *p_mf_input);
/* result => corrected aligning moment = the force model's; 0 */
int tnc_magic_formula_post_steady_state(tnc_result_structure *p_result);
/* result => corrected aligning moment = the force model's; 0 */
int tnc_set_Mz_no_correction_required(tnc_result_structure *p_result);

/* Vcx, VXLOW, Rl, Re, C, IYY => s max(|Vcx'|, VXLOW, Rl C Re / (IYY 2700)) */
double tnc_calculate_vx_slip_lon(double vcx, double vxlow, double rl, double re, double c, double iyy);
/* Vcx, VXLOW => s max(|Vcx'|, VXLOW) */
double tnc_calculate_vx_slip_steady_state(double vcx, double vxlow);
/* Vcx, Vsy, VXLOW => s max(|Vcx'|, VXLOW - |Vsy|) */
double tnc_calculate_vx_slip_lat(double vcx, double vsy, double vxlow);
/* Vsx, V => -Vsx / V */
double tnc_calculate_lon_slip_steady_state(double vsx, double v);
/* Vsy, V => atan2(Vsy, |V|) */
double tnc_calculate_lat_slip_steady_state(double vsy, double v);
/* psidot, V => -psidot / V */
double tnc_calculate_turn_slip_steady_state(double psidot, double v);

/* ---- transient linear ---- */

/* thermal model, mode, tyre, switches, step, result, slips, coefficients => coefficients of the
 * three blocks, relaxation lengths, slips from the slip states; 0 */
int tnc_magic_formula_pre_transient_linear(const tnc_temperature *p_temperature,
                                           const tnc_simulation_mode *p_simulation_mode,
                                           const tnc_tyre_properties *p_tyre_properties,
                                           const tnc_magic_formula_switches *p_switches,
                                           const tnc_step_data *p_step_data, const tnc_result_structure *p_result,
                                           tnc_mf_input *p_mf_input, tnc_transient_coefs *p_transient_coefs);
/* mode, tyre, velocities, patch dimensions, coefficients => longitudinal and lateral relaxation lengths; 0 */
int tnc_determine_transient_coefs_transient_linear(const tnc_simulation_mode *p_simulation_mode,
                                                   const tnc_tyre_properties *p_tyre_properties,
                                                   const tnc_contact_patch_velocities *p_velocities,
                                                   const tnc_contact_patch_dimensions *p_dimensions,
                                                   tnc_transient_coefs *p_transient_coefs);
/* mode, tyre, velocities, patch dimensions, static carcass stiffness of the component, block =>
 * the block's relaxation length with its floor; 0 */
int tnc_set_relaxation_length_transient_linear(const tnc_simulation_mode *p_simulation_mode,
                                               const tnc_tyre_properties *p_tyre_properties,
                                               const tnc_contact_patch_velocities *p_velocities,
                                               const tnc_contact_patch_dimensions *p_dimensions,
                                               double static_carcass_stiffness,
                                               tnc_transient_component_coefs *p_block);
/* system, coefficients, velocities, slips => kappa, alpha, alpha_M from equations 21 and 22; turn slips 0; 0 */
int tnc_determine_slip_states_transient_linear(const tnc_transient_system *p_transient_system,
                                               const tnc_transient_coefs *p_transient_coefs,
                                               const tnc_contact_patch_velocities *p_velocities,
                                               tnc_mf_input *p_mf_input);
/* system, longitudinal block, velocities, slips => kappa from equation 21; 0 */
int tnc_set_lon_slip_transient_linear(const tnc_transient_system *p_transient_system,
                                      const tnc_transient_component_coefs *p_longitudinal,
                                      const tnc_contact_patch_velocities *p_velocities, tnc_mf_input *p_mf_input);
/* system, lateral block, velocities, slips => alpha and alpha_M from equation 22; 0 */
int tnc_set_lat_slip_transient_linear(const tnc_transient_system *p_transient_system,
                                      const tnc_transient_component_coefs *p_lateral,
                                      const tnc_contact_patch_velocities *p_velocities, tnc_mf_input *p_mf_input);
/* result, switches, velocities, coefficients => corrected aligning moment, equations 21 and 22; 0 */
int tnc_magic_formula_post_transient_linear(const tnc_magic_formula_switches *p_switches,
                                            const tnc_contact_patch_velocities *p_velocities,
                                            const tnc_transient_coefs *p_transient_coefs,
                                            tnc_result_structure *p_result);
/* velocities, coefficients, system => time constants, gains and right-hand sides of 21 and 22; 0 */
int tnc_set_odes_transient_linear(const tnc_contact_patch_velocities *p_velocities,
                                  const tnc_transient_coefs *p_transient_coefs,
                                  tnc_transient_system *p_transient_system);
/* velocities, longitudinal block, equation 21 => time constant, gain |Vcx| and right-hand side; 0 */
int tnc_set_odes_transient_linear_lon(const tnc_contact_patch_velocities *p_velocities,
                                      const tnc_transient_component_coefs *p_longitudinal, tnc_transient_ode *p_ode);
/* velocities, lateral block, equation 22 => time constant, gain |Vcx| and right-hand side; 0 */
int tnc_set_odes_transient_linear_lat(const tnc_contact_patch_velocities *p_velocities,
                                      const tnc_transient_component_coefs *p_lateral, tnc_transient_ode *p_ode);
/* velocities, longitudinal block, equation 21 => r = -Vsx sigma_x; 0 */
int tnc_set_ode_lon_coefs_transient_linear_rightHandSide(const tnc_contact_patch_velocities *p_velocities,
                                                         const tnc_transient_component_coefs *p_longitudinal,
                                                         tnc_transient_ode *p_ode);
/* longitudinal block, equation 21 => T = sigma_x; 0 */
int tnc_set_ode_lon_coefs_transient_linear_timeConstant(const tnc_transient_component_coefs *p_longitudinal,
                                                        tnc_transient_ode *p_ode);
/* velocities, lateral block, equation 22 => r = Vsy sigma_y; 0 */
int tnc_set_ode_lat_coefs_transient_linear_rightHandSide(const tnc_contact_patch_velocities *p_velocities,
                                                         const tnc_transient_component_coefs *p_lateral,
                                                         tnc_transient_ode *p_ode);
/* lateral block, equation 22 => T = sigma_y; 0 */
int tnc_set_ode_lat_coefs_transient_linear_timeConstant(const tnc_transient_component_coefs *p_lateral,
                                                        tnc_transient_ode *p_ode);
/* result, switches, system => derivatives of 21 and 22 with the low-speed rate modification 1 - f c^8; 0 */
int tnc_set_ode_derivatives_with_contact(const tnc_result_structure *p_result,
                                         const tnc_magic_formula_switches *p_switches,
                                         tnc_transient_system *p_transient_system);
/* system => derivatives of 21 and 22 decaying at 30 1/s; 0 */
int tnc_set_ode_derivatives_without_contact(tnc_transient_system *p_transient_system);
/* result, switches, system => derivatives of 21 and 22 by the contact rule; 0 */
int tnc_set_ode_derivatives_transient_linear(const tnc_result_structure *p_result,
                                             const tnc_magic_formula_switches *p_switches,
                                             tnc_transient_system *p_transient_system);

/* Vcx, Vsx, u, sigma, k, C => (u / sigma - k Vsx / C) s */
double tnc_calculate_lon_slip_transient_linear(double vcx, double vsx, double u, double sigma, double k, double c);
/* Vsy, v, sigma, k, C => atan2(v, sigma) + k Vsy / C */
double tnc_calculate_lat_slip_transient_linear(double vsy, double v, double sigma, double k, double c);
/* Vcx => |Vcx| */
double tnc_calculate_ode_lon_coefs_transient_linear_gain(double vcx);
/* Vcx => |Vcx| */
double tnc_calculate_ode_lat_coefs_transient_linear_gain(double vcx);
/* Vsx, sigma => -Vsx sigma */
double tnc_calculate_ode_lon_coefs_transient_linear_rightHandSide(double vsx, double sigma);
/* Vsy, sigma => Vsy sigma */
double tnc_calculate_ode_lat_coefs_transient_linear_rightHandSide(double vsy, double sigma);
/* sigma => sigma */
double tnc_calculate_ode_lon_coefs_transient_linear_timeConstant(double sigma);
/* sigma => sigma */
double tnc_calculate_ode_lat_coefs_transient_linear_timeConstant(double sigma);
/* Vcx => |Vcx| / 1000 */
double tnc_calculate_relaxation_length_min_transient_linear(double vcx);
/* R0 => R0 / 20 */
double tnc_calculate_relaxation_length_min_transient_linear_no_pole_adjustment(double r0);

#ifdef __cplusplus
}
#endif
