#pragma once
/* The contact patch as a body of its own on the carcass: the deflection equations 15 to 18 of the
 * transient non-linear mode, their pole-limited damping, and the hand-over of the filtered
 * contact-patch size to the contact. */

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_contact tnc_contact;
typedef struct tnc_simulation_mode tnc_simulation_mode;
typedef struct tnc_tyre_properties tnc_tyre_properties;
typedef struct tnc_step_data tnc_step_data;
typedef struct tnc_tyre_loads tnc_tyre_loads;
typedef struct tnc_contact_patch_velocities tnc_contact_patch_velocities;
typedef struct tnc_transient_coefs tnc_transient_coefs;
typedef struct tnc_transient_component_coefs tnc_transient_component_coefs;
typedef struct tnc_transient_system tnc_transient_system;
typedef struct tnc_transient_ode tnc_transient_ode;

/* contact, system => the contact's patch length 2 x19 and width 2 x20; 0 */
int tnc_contact_set_contact_patch_dimensions(tnc_contact *p_contact, const tnc_transient_system *p_transient_system);

/* mode, velocities, tyre, tyre loads, coefficients, system => equations 15, 16 and 18 (car tyre); 0 */
int tnc_update_non_linear_odes_contact_patch(const tnc_simulation_mode *p_simulation_mode,
                                             const tnc_contact_patch_velocities *p_velocities,
                                             const tnc_tyre_properties *p_tyre_properties,
                                             const tnc_tyre_loads *p_forces, tnc_transient_coefs *p_transient_coefs,
                                             tnc_transient_system *p_transient_system);
/* mode, velocities, tyre, step (camber), coefficients, tyre loads, system => equations 15, 18, 16
 * and 17 (motorcycle tyre), the radial patch damping stored in the radial and lateral blocks; 0 */
int tnc_update_non_linear_odes_contact_patch_motorcycle(const tnc_simulation_mode *p_simulation_mode,
                                                        const tnc_contact_patch_velocities *p_velocities,
                                                        const tnc_tyre_properties *p_tyre_properties,
                                                        const tnc_step_data *p_step_data,
                                                        tnc_transient_coefs *p_transient_coefs,
                                                        const tnc_tyre_loads *p_forces,
                                                        tnc_transient_system *p_transient_system);

/* Time constants T = d Cc with the damping time d = max(DAMP_RESIDUAL, pole-limit minimum). */
/* mode, velocities, tyre, longitudinal block, equation => T of equation 15; 0 */
int tnc_set_ode_contact_patch_time_constant_lon(const tnc_simulation_mode *p_simulation_mode,
                                                const tnc_contact_patch_velocities *p_velocities,
                                                const tnc_tyre_properties *p_tyre_properties,
                                                const tnc_transient_component_coefs *p_block,
                                                tnc_transient_ode *p_ode);
/* mode, velocities, tyre, lateral block, equation => T of equation 16; 0 */
int tnc_set_ode_contact_patch_time_constant_lat(const tnc_simulation_mode *p_simulation_mode,
                                                const tnc_contact_patch_velocities *p_velocities,
                                                const tnc_tyre_properties *p_tyre_properties,
                                                const tnc_transient_component_coefs *p_block,
                                                tnc_transient_ode *p_ode);
/* mode, velocities, tyre, rotational block, equation => T of equation 18; 0 */
int tnc_set_ode_contact_patch_time_constant_rot(const tnc_simulation_mode *p_simulation_mode,
                                                const tnc_contact_patch_velocities *p_velocities,
                                                const tnc_tyre_properties *p_tyre_properties,
                                                const tnc_transient_component_coefs *p_block,
                                                tnc_transient_ode *p_ode);
/* block, equation => T = patch_damping Cc; 0 */
int tnc_set_ode_contact_patch_time_constant_mc(const tnc_transient_component_coefs *p_block, tnc_transient_ode *p_ode);
/* mode, velocities, tyre, step (camber), lateral block, radial block => patch_damping of the radial
 * block: max(DAMP_RESIDUAL, pole-limit minimum of the cambered lateral-radial pair); 0 */
int tnc_set_ode_contact_patch_time_constant_radial(const tnc_simulation_mode *p_simulation_mode,
                                                   const tnc_contact_patch_velocities *p_velocities,
                                                   const tnc_tyre_properties *p_tyre_properties,
                                                   const tnc_step_data *p_step_data,
                                                   const tnc_transient_component_coefs *p_lateral,
                                                   tnc_transient_component_coefs *p_radial);
/* block, equation => gain = Cc; 0 */
int tnc_set_ode_contact_patch_gain(const tnc_transient_component_coefs *p_block, tnc_transient_ode *p_ode);

/* Right-hand sides of the deflection equations. */
/* tyre loads, equation => r = Fx; 0 */
int tnc_set_ode_contact_patch_rhs_x(const tnc_tyre_loads *p_forces, tnc_transient_ode *p_ode);
/* tyre loads, equation => r = Fy; 0 */
int tnc_set_ode_contact_patch_rhs_y(const tnc_tyre_loads *p_forces, tnc_transient_ode *p_ode);
/* tyre loads, equation => r = Mz (corrected); 0 */
int tnc_set_ode_contact_patch_rhs_p(const tnc_tyre_loads *p_forces, tnc_transient_ode *p_ode);
/* tyre loads, camber, equation => r = Fy cos(gamma) + Fz sin(gamma), the lateral force in the wheel plane; 0 */
int tnc_set_ode_contact_patch_rhs_mc_y(const tnc_tyre_loads *p_forces, double camber, tnc_transient_ode *p_ode);
/* tyre loads, camber, equation => r = Fz cos(gamma) - Fy sin(gamma), the radial force in the wheel plane; 0 */
int tnc_set_ode_contact_patch_rhs_mc_z(const tnc_tyre_loads *p_forces, double camber, tnc_transient_ode *p_ode);
/* value, equation => r = value; 0 */
int tnc_set_ode_contact_patch_rhs_temp(double value, tnc_transient_ode *p_ode);

/* id, equation, T, g, rate modification, r => all coefficients of one equation, flag 1; 0 */
int tnc_contact_patch_set_ode_factors(int id, tnc_transient_ode *p_ode, double time_constant, double gain,
                                      double rate_modification, double right_hand_side);

/* d, Cc => d Cc */
double tnc_calculate_contact_patch_time_constant(double damping, double carcass_stiffness);
/* sigma, C, Cc, V, e, f, g, h => (f sigma + g C / Cc) / ((e / 0.001) h sigma - |V|) */
double tnc_calculate_damp_min_contact_patch(double sigma, double c, double cc, double v, double e, double f, double g,
                                            double h);
/* sigma, C, Cc, V, e => (sigma + C / Cc) / ((e / 0.001) sigma - |V|) */
double tnc_calculate_damp_min_contact_patch_hor(double sigma, double c, double cc, double v, double e);
/* sigma, C, Cc, V, e => (0.5 sigma + 4 C / Cc) / ((e / 0.001) 0.5 sigma - |V|) */
double tnc_calculate_damp_min_contact_patch_rot(double sigma, double c, double cc, double v, double e);
/* gamma, Cc_z, Cc_y => 1 / (sin^2 gamma / Cc_z + cos^2 gamma / Cc_y) */
double tnc_calculate_carcass_stiffness_radial(double camber, double cc_z, double cc_y);
/* sigma, C, K, Vcx, s => (2 sigma + C / K) / (1000 s sigma - |Vcx|) */
double tnc_calculate_damp_min_contact_patch_radial_mc(double sigma, double c, double k, double vcx, double s);
/* DAMP_RESIDUAL, pole-limit minimum => the damping time of a patch equation, never below the time
 * that keeps the patch's own pole inside the fixed step's reach */
double tnc_calculate_contact_patch_damping(double damp_residual, double damp_min);

#ifdef __cplusplus
}
#endif
