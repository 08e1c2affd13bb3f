#pragma once
/* Loads and equations of motion of the rigid ring's belt: the spring-dampers between rim and
 * belt (dampings set at start, stiffnesses adapted every evaluation), the belt's weight, the
 * loads between rim, belt and road, and the right-hand sides of the belt equations 1 to 14. */

#include "generic/tnc_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_simulation_mode tnc_simulation_mode;
typedef struct tnc_tyre_properties tnc_tyre_properties;
typedef struct tnc_temperature tnc_temperature;
typedef struct tnc_transient_system tnc_transient_system;
typedef struct tnc_transient_ode tnc_transient_ode;
typedef struct tnc_transient_coefs tnc_transient_coefs;
typedef struct tnc_step_data tnc_step_data;
typedef struct tnc_result_structure tnc_result_structure;
typedef struct tnc_rigid_ring_loads tnc_rigid_ring_loads;
typedef struct tnc_wheel_velocities tnc_wheel_velocities;
typedef struct tnc_belt_velocities tnc_belt_velocities;
typedef struct tnc_transformations tnc_transformations;

/* Constitutive values */

/* zeta, k, m => 2 zeta sqrt(k m) */
double tnc_calculate_belt_to_rim_absolute_damping(double zeta, double k, double m);
/* zeta, k, m, out => out = 2 zeta sqrt(k m); 0 */
int tnc_set_belt_to_rim_damping_impl(double zeta, double k, double m, double *p_out);
/* tyre (belt mass), damping ratio, base stiffness, out => translational belt-to-rim damping; 0 */
int tnc_set_belt_to_rim_damping_linear(const tnc_tyre_properties *p_tyre_properties, const double *p_ratio,
                                       const double *p_stiffness, double *p_damping);
/* tyre => windup damping from DAMP_WINDUP, the base windup stiffness and BELT_IYY; 0 */
int tnc_set_belt_to_rim_damping_windup(tnc_tyre_properties *p_tyre_properties);
/* tyre => yaw damping from DAMP_YAW, the base yaw stiffness and BELT_IXX; 0 */
int tnc_set_belt_to_rim_damping_yaw(tnc_tyre_properties *p_tyre_properties);
/* tyre => the four dampings in the order yaw, windup, longitudinal, lateral; 0 */
int tnc_set_belt_to_rim_dampings(tnc_tyre_properties *p_tyre_properties);
/* tyre => gravitational belt force (0, 0, BELT_MASS GRAVITY); 0 */
int tnc_set_gravitational_belt_force(tnc_tyre_properties *p_tyre_properties);
/* thermal model (or NULL), tyre, equations, step, coefficients => current belt-to-rim stiffnesses
 * in the longitudinal, lateral and rotational blocks; 0 */
int tnc_rigid_ring_set_stiffnesses(const tnc_temperature *p_temperature, const tnc_tyre_properties *p_tyre_properties,
                                   const tnc_transient_system *p_transient_system, const tnc_step_data *p_step_data,
                                   tnc_transient_coefs *p_transient_coefs);

/* Loads between rim, belt and road */

/* out, V, D, W, status, c_x, c_y, k_in, k_y => W (K o D - C o V), also returned */
TNC_VECTOR tnc_calculate_force_rim_to_belt_impl(TNC_VECTOR *p_out, const TNC_VECTOR *p_velocity,
                                                const TNC_VECTOR *p_displacement, const TNC_MATRIX *p_wheel_plane,
                                                int *p_status, double c_x, double c_y, double k_in, double k_y);
/* P, delta => P / max(delta, 1e-10) */
double tnc_calculate_force_to_stiffness(double force, double deflection);
/* k, delta => k delta */
double tnc_calculate_stiffness_to_force(double stiffness, double deflection);
/* out, V, D, W, P, delta, c_x, c_y, k_y => the force law for an in-plane spring force P, also returned */
TNC_VECTOR tnc_calculate_force_rim_to_belt(TNC_VECTOR *p_out, const TNC_VECTOR *p_velocity,
                                           const TNC_VECTOR *p_displacement, const TNC_MATRIX *p_wheel_plane,
                                           double in_plane_force, double deflection, double c_x, double c_y,
                                           double k_y);
/* equations, coefficients, tyre, step, result => rim-to-belt force and the belt's force on the rim; 0 */
int tnc_set_forces_on_wheel_rigid_ring(const tnc_transient_system *p_transient_system,
                                       const tnc_transient_coefs *p_transient_coefs,
                                       const tnc_tyre_properties *p_tyre_properties, tnc_step_data *p_step_data,
                                       tnc_result_structure *p_result);
/* out, w1, w2, theta, c_psi, c_theta, k_psi, k_theta => (c_psi, c_theta, c_psi) o (w1 - w2) +
 * (k_psi, k_theta, k_psi) o theta, also returned */
TNC_VECTOR tnc_calculate_torque_rim_to_belt_road_frame(TNC_VECTOR *p_out, const TNC_VECTOR *p_w1,
                                                       const TNC_VECTOR *p_w2, const TNC_VECTOR *p_theta, double c_psi,
                                                       double c_theta, double k_psi, double k_theta);
/* out, I, omega_bb, status, I_xx, I_yy => (I o omega_bb) x omega_bb, also returned */
TNC_VECTOR tnc_calculate_belt_gyroscopic_moment_belt_frame(TNC_VECTOR *p_out, const TNC_VECTOR *p_omega,
                                                           int *p_status, double i_xx, double i_yy);
/* coefficients, tyre, step, result => the four moment fields and the contact force of the
 * rigid-ring loads block; 0 */
int tnc_set_moments_on_wheel_rigid_ring(const tnc_transient_coefs *p_transient_coefs,
                                        const tnc_tyre_properties *p_tyre_properties, const tnc_step_data *p_step_data,
                                        tnc_result_structure *p_result);
/* equations, coefficients, tyre, step, result => forces then moments of the rigid ring; 0 */
int tnc_apply_loads_on_wheel_rigid_ring(const tnc_transient_system *p_transient_system,
                                        const tnc_transient_coefs *p_transient_coefs,
                                        const tnc_tyre_properties *p_tyre_properties, tnc_step_data *p_step_data,
                                        tnc_result_structure *p_result);

/* Belt equations */

/* belt angular velocity (belt frame), wheel velocities, equation 1 => derivative omega_bb,y - omega_r,y; 0 */
int tnc_set_ode_belt_iom(const TNC_VECTOR *p_belt_rotation, const tnc_wheel_velocities *p_wheel_velocities,
                         tnc_transient_ode *p_ode);
/* mode, tyre, wheel velocities, frames, loads, belt velocities, equations => equations 1 to 14; 0 */
int tnc_update_odes_belt(const tnc_simulation_mode *p_simulation_mode, const tnc_tyre_properties *p_tyre_properties,
                         const tnc_wheel_velocities *p_wheel_velocities, const tnc_transformations *p_transformations,
                         const tnc_rigid_ring_loads *p_loads, tnc_belt_velocities *p_belt_velocities,
                         tnc_transient_system *p_transient_system);

#ifdef __cplusplus
}
#endif
