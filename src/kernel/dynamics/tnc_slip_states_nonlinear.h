#pragma once
/* Slips and slip-state equations of the transient non-linear mode: the slips handed to the force
 * model are states that relax over the stability length of the contact patch, driven by the slip
 * velocities and the deformation rates of the patch; the post step of the mode runs them with the
 * aligning-moment correction, the contact-patch equations and the turn-slip chain. */

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_simulation_mode tnc_simulation_mode;
typedef struct tnc_tyre_properties tnc_tyre_properties;
typedef struct tnc_temperature tnc_temperature;
typedef struct tnc_contact_patch_velocities tnc_contact_patch_velocities;
typedef struct tnc_contact_patch_dimensions tnc_contact_patch_dimensions;
typedef struct tnc_step_data tnc_step_data;
typedef struct tnc_transient_coefs tnc_transient_coefs;
typedef struct tnc_transient_component_coefs tnc_transient_component_coefs;
typedef struct tnc_transient_system tnc_transient_system;
typedef struct tnc_transient_ode tnc_transient_ode;
typedef struct tnc_mf_input tnc_mf_input;
typedef struct tnc_magic_formula_switches tnc_magic_formula_switches;
typedef struct tnc_result_mf_coefs tnc_result_mf_coefs;
typedef struct tnc_result_structure tnc_result_structure;

/* ---- initialisation ---- */

/* tyre => ERROR naming each property that the non-linear slip-state equations cannot run with; 0 or -1 */
int tnc_check_non_linear_transient_properties(const tnc_tyre_properties *p_tyre_properties);

/* ---- pre step ---- */

/* thermal model, mode, tyre, switches, step, result, slips, coefficients => coefficients of the
 * three blocks, relaxation lengths, slips from the slip states; 0 */
int tnc_magic_formula_pre_transient_non_linear(const tnc_temperature *p_temperature,
                                               const tnc_simulation_mode *p_simulation_mode,
                                               const tnc_tyre_properties *p_tyre_properties,
                                               const tnc_magic_formula_switches *p_switches,
                                               const tnc_step_data *p_step_data, const tnc_result_structure *p_result,
                                               tnc_mf_input *p_mf_input, tnc_transient_coefs *p_transient_coefs);
/* mode, tyre, patch dimensions, velocities, coefficients => relaxation lengths of the longitudinal,
 * lateral and rotational blocks = Ls, trail relaxation length; 0 */
int tnc_determine_transient_coefs_transient_non_linear(const tnc_simulation_mode *p_simulation_mode,
                                                       const tnc_tyre_properties *p_tyre_properties,
                                                       const tnc_contact_patch_dimensions *p_dimensions,
                                                       const tnc_contact_patch_velocities *p_velocities,
                                                       tnc_transient_coefs *p_transient_coefs);
/* mode, tyre, patch dimensions, velocities, coefficients (sigma_x set) => trail relaxation length; 0 */
int tnc_set_relaxation_length_pneumatic_trail(const tnc_simulation_mode *p_simulation_mode,
                                              const tnc_tyre_properties *p_tyre_properties,
                                              const tnc_contact_patch_dimensions *p_dimensions,
                                              const tnc_contact_patch_velocities *p_velocities,
                                              tnc_transient_coefs *p_transient_coefs);
/* mode, velocities, system, coefficients, slips => kappa, alpha, alpha_M and, with turn slip, phi,
 * phi_M, phi_t from the states; 0 */
int tnc_determine_slip_states_transient_non_linear(const tnc_simulation_mode *p_simulation_mode,
                                                   const tnc_contact_patch_velocities *p_velocities,
                                                   const tnc_transient_system *p_transient_system,
                                                   const tnc_transient_coefs *p_transient_coefs,
                                                   tnc_mf_input *p_mf_input);
/* velocities, system, longitudinal block, slips => kappa from equation 21; 0 */
int tnc_set_slip_state_lon(const tnc_contact_patch_velocities *p_velocities,
                           const tnc_transient_system *p_transient_system,
                           const tnc_transient_component_coefs *p_longitudinal, tnc_mf_input *p_mf_input);
/* velocities, system, lateral block, slips => alpha from equation 22; 0 */
int tnc_set_slip_state_lat(const tnc_contact_patch_velocities *p_velocities,
                           const tnc_transient_system *p_transient_system,
                           const tnc_transient_component_coefs *p_lateral, tnc_mf_input *p_mf_input);
/* system, slips => alpha_M from equation 23; 0 */
int tnc_set_slip_state_moment_lat(const tnc_transient_system *p_transient_system, tnc_mf_input *p_mf_input);
/* velocities, system, slips => phi = (2 x26 - x27) s'; 0 */
int tnc_set_slip_state_turnslip_spin(const tnc_contact_patch_velocities *p_velocities,
                                     const tnc_transient_system *p_transient_system, tnc_mf_input *p_mf_input);
/* system, slips => phi_M = x30; 0 */
int tnc_set_slip_state_turnslip_spinM(const tnc_transient_system *p_transient_system, tnc_mf_input *p_mf_input);
/* velocities, slips => phi_t = -psidot / (Vc + 1e-5); 0 */
int tnc_set_slip_state_turnslip(const tnc_contact_patch_velocities *p_velocities, tnc_mf_input *p_mf_input);

/* ---- post step ---- */

/* mode, tyre, switches, force-model coefficients, step, coefficients, result => corrected aligning
 * moment, equations 15 to 18, 21 to 23 and 26 to 30; 0 */
int tnc_magic_formula_post_transient_non_linear(const tnc_simulation_mode *p_simulation_mode,
                                                const tnc_tyre_properties *p_tyre_properties,
                                                const tnc_magic_formula_switches *p_switches,
                                                const tnc_result_mf_coefs *p_mf_coefs, const tnc_step_data *p_step_data,
                                                tnc_transient_coefs *p_transient_coefs,
                                                tnc_result_structure *p_result);
/* velocities, result, switches, coefficients, camber of the motorcycle contour (0 for a car tyre),
 * system => equations 21, 22 and 23, each completed before the next (the derivatives of 15 to 17
 * must be formed before); 0 */
int tnc_update_non_linear_odes_slip_state(const tnc_contact_patch_velocities *p_velocities,
                                          const tnc_result_structure *p_result,
                                          const tnc_magic_formula_switches *p_switches,
                                          const tnc_transient_coefs *p_transient_coefs, double camber,
                                          tnc_transient_system *p_transient_system);
/* block, equation => T = sigma of the block; 0 */
int tnc_set_ode_slip_state_time_constant(const tnc_transient_component_coefs *p_block, tnc_transient_ode *p_ode);
/* velocities, equation 15, equation 21 => r = -Vsx - ud; 0 */
int tnc_set_ode_slip_state_rhs_lon(const tnc_contact_patch_velocities *p_velocities,
                                   const tnc_transient_ode *p_patch_x, tnc_transient_ode *p_ode);
/* velocities, camber, system, equation 22 => r = cos(gamma) vd + Vsy - sin(gamma) wd; 0 */
int tnc_set_ode_slip_state_rhs_lateral(const tnc_contact_patch_velocities *p_velocities, double camber,
                                       const tnc_transient_system *p_transient_system, tnc_transient_ode *p_ode);
/* trail block, equation 23 => T = sigma_t; 0 */
int tnc_set_ode_slip_state_trail_time_constant(const tnc_transient_component_coefs *p_trail, tnc_transient_ode *p_ode);
/* velocities, equation 23 => g = |Vcx|; 0 */
int tnc_set_ode_slip_state_trail_gain(const tnc_contact_patch_velocities *p_velocities, tnc_transient_ode *p_ode);
/* velocities, system, equation 23 => r = |Vcx| v; 0 */
int tnc_set_ode_slip_state_trail_rhs(const tnc_contact_patch_velocities *p_velocities,
                                     const tnc_transient_system *p_transient_system, tnc_transient_ode *p_ode);

/* ---- pure forms ---- */

/* Vcx, Vsx, u, k, C => (u - k Vsx / C) s */
double tnc_calculate_lon_slip_transient_non_linear(double vcx, double vsx, double u, double k, double c);
/* v, Vsy, k, C => atan(v) + k Vsy / C */
double tnc_calculate_lat_slip_transient_non_linear(double v, double vsy, double k, double c);
/* v_t => atan(v_t) */
double tnc_calculate_lat_slip_moment_transient_nonlinear(double v_t);
/* Vcx, x26, x27 => (2 x26 - x27) s', s' = -1 only below -1e-5 */
double tnc_calculate_spin_transient_non_linear(double vcx, double x26, double x27);
/* psidot, Vc => -psidot / (Vc + 1e-5) */
double tnc_calculate_turn_slip_transient_non_linear(double psidot, double vc);
/* Vsx, ud => -Vsx - ud */
double tnc_calculate_slip_state_rhs_lon(double vsx, double ud);
/* gamma, Vsy, vd, wd => cos(gamma) vd + Vsy - sin(gamma) wd */
double tnc_calculate_slip_state_rhs_lat_camber(double camber, double vsy, double vd, double wd);
/* Vcx => |Vcx| */
double tnc_calculate_slip_state_trail_gain(double vcx);
/* Vcx, v => |Vcx| v */
double tnc_calculate_slip_state_trail_rhs(double vcx, double v);
/* Vcx => |Vcx| / 2500 */
double tnc_calculate_min_relaxation_length_pneumatic_trail(double vcx);
/* sigma, sigma_x, R0, QDZ1, floor => max(R0 QDZ1 / sigma sigma_x, floor) */
double tnc_calculate_relaxation_length_pneumatic_trail(double sigma, double sigma_x, double r0, double qdz1,
                                                       double floor);

#ifdef __cplusplus
}
#endif
