#pragma once
/* Kinematics of the rigid ring's belt: its orientation (three angles relative to the rim or a
 * unit quaternion relative to the global frame), its frames, position, displacement and
 * velocities, the deflection angles between belt and rim and the contact-patch velocities that
 * the belt carries. */

#include "generic/tnc_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_transient_ode tnc_transient_ode;
typedef struct tnc_transient_system tnc_transient_system;
typedef struct tnc_transformations tnc_transformations;
typedef struct tnc_wheel_input tnc_wheel_input;
typedef struct tnc_wheel_velocities tnc_wheel_velocities;
typedef struct tnc_belt_geometry tnc_belt_geometry;
typedef struct tnc_belt_velocities tnc_belt_velocities;
typedef struct tnc_contact tnc_contact;
typedef struct tnc_step_data tnc_step_data;
typedef struct tnc_contact_patch_velocities tnc_contact_patch_velocities;

/* Orientation */

/* out, ax, ay, az => Rx(ax) Ry(ay) Rz(az), also returned */
TNC_MATRIX tnc_calculate_transform_belt_to_rim(TNC_MATRIX *p_out, double ax, double ay, double az);
/* equations 5, 4, 3 => belt-to-rim matrix of their values and its transpose; 0 */
int tnc_set_transform_belt_to_rim(const tnc_transient_ode *p_ode_x, const tnc_transient_ode *p_ode_y,
                                  const tnc_transient_ode *p_ode_z, TNC_MATRIX *p_out, TNC_MATRIX *p_out_transposed);
/* belt-to-rim, rim-to-global => belt-to-global and its transpose; 0 */
int tnc_set_transform_belt_to_global(const TNC_MATRIX *p_belt_to_rim, const TNC_MATRIX *p_rim_to_global,
                                     TNC_MATRIX *p_out, TNC_MATRIX *p_out_transposed);
/* equations 5, 4, 3, frames => three-angle belt: belt_to_rim, belt_to_global with transposes; 0 */
int tnc_update_transform_belt_to_global(const tnc_transient_ode *p_ode_x, const tnc_transient_ode *p_ode_y,
                                        const tnc_transient_ode *p_ode_z, tnc_transformations *p_transformations);
/* equations 5, 4, 3, 2, frames => quaternion belt: unit quaternion, its squared state norm and
 * belt_to_global with transpose; 0 */
int tnc_update_transform_belt_to_global_with_quaternion(const tnc_transient_ode *p_ode_0,
                                                        const tnc_transient_ode *p_ode_1,
                                                        const tnc_transient_ode *p_ode_2,
                                                        const tnc_transient_ode *p_ode_3,
                                                        tnc_transformations *p_transformations);
/* quaternion (w, x, y, z), not normalised, out => its rotation matrix; 0 */
int tnc_quaternion_to_rotation_matrix(const TNC_QUATERNION *p_quaternion, TNC_MATRIX *p_out);
/* out, rotation matrix, status => the quaternion of the matrix, also returned; status -1 (identity)
 * for a matrix that is no rotation */
TNC_QUATERNION tnc_rotation_matrix_to_quaternion(TNC_QUATERNION *p_out, const TNC_MATRIX *p_matrix, int *p_status);
/* frames (rim_to_global), equations 5, 4, 3, 2 => their values from the rim orientation; 0 */
int tnc_initialize_quaternion_states(const tnc_transformations *p_transformations, tnc_transient_ode *p_ode_0,
                                     tnc_transient_ode *p_ode_1, tnc_transient_ode *p_ode_2,
                                     tnc_transient_ode *p_ode_3);
/* belt velocities, frames, equations 5, 4, 3, 2 => their derivatives; 0 */
int tnc_update_odes_belt_to_global_quaternion(const tnc_belt_velocities *p_belt_velocities,
                                              const tnc_transformations *p_transformations,
                                              tnc_transient_ode *p_ode_0, tnc_transient_ode *p_ode_1,
                                              tnc_transient_ode *p_ode_2, tnc_transient_ode *p_ode_3);

/* Frames and angles */

/* windup equation, frames => rim and belt wheel-plane frames and the deflection angles; 0 or -1 */
int tnc_set_wheel_plane_transformations(const tnc_transient_ode *p_windup, tnc_transformations *p_transformations);
/* windup equation, frames (wheel-plane frames built) => deflection angles; 0, or -1 with the
 * angles unchanged */
int tnc_set_defl_angle_belt_to_rim(const tnc_transient_ode *p_windup, tnc_transformations *p_transformations);
/* contact (road normal), frames (belt_to_global) => belt-aligned contact frame both ways; 0 */
int tnc_set_matrix_belt_aligned_road_to_global(const tnc_contact *p_contact, tnc_transformations *p_transformations);
/* frames => unit vector from belt centre to contact point, written only on success; 0 or -1 */
int tnc_set_vector_belt_center_to_contact_point(tnc_transformations *p_transformations);

/* Position and displacement */

/* out, a, b => a + b, also returned */
TNC_VECTOR tnc_calculate_belt_displacement(TNC_VECTOR *p_out, const TNC_VECTOR *p_a, const TNC_VECTOR *p_b);
/* wheel input, equations, belt geometry => belt centre = wheel centre + displacement; 0 */
int tnc_set_belt_displacement(const tnc_wheel_input *p_wheel_input, const tnc_transient_system *p_transient_system,
                              tnc_belt_geometry *p_belt_geometry);
/* equations, matrix M, out => M (-d); 0 */
int tnc_set_belt_displacement_frame(const tnc_transient_system *p_transient_system, const TNC_MATRIX *p_matrix,
                                    TNC_VECTOR *p_out);
/* equations, frames, belt geometry => displacement_wheel_plane; 0 */
int tnc_set_belt_displacement_wheel_plane(const tnc_transient_system *p_transient_system,
                                          const tnc_transformations *p_transformations,
                                          tnc_belt_geometry *p_belt_geometry);
/* D => length of (D_x, 0, D_z) */
double tnc_calculate_belt_deflection_wheel_plane(const TNC_VECTOR *p_displacement);
/* belt geometry => deflection_wheel_plane; 0 */
int tnc_set_belt_deflection_wheel_plane(tnc_belt_geometry *p_belt_geometry);
/* out, contact point, belt centre, status, Fx, Fy, k_x, k_y, gamma => loaded belt radius vector,
 * also returned */
TNC_VECTOR tnc_calculate_loaded_belt_radius_vector(TNC_VECTOR *p_out, const TNC_VECTOR *p_contact_point,
                                                   const TNC_VECTOR *p_belt_center, int *p_status, double fx,
                                                   double fy, double k_x, double k_y, double gamma);
/* contact point, belt centre, Fx, Fy, k_x, k_y, gamma, sign => length of that vector, negated for sign < 0 */
double tnc_calculate_loaded_belt_radius(const TNC_VECTOR *p_contact_point, const TNC_VECTOR *p_belt_center, double fx,
                                        double fy, double k_x, double k_y, double gamma, double sign);

/* Velocities */

/* equations, belt velocities => entry 1 (X12, X13, X14); 0 */
int tnc_set_belt_rotation_velocity_in_belt_frame(const tnc_transient_system *p_transient_system,
                                                 tnc_belt_velocities *p_belt_velocities);
/* equations, belt velocities => entry 4 (X6, X7, X8); 0 */
int tnc_set_belt_translation_velocity_in_global_frame(const tnc_transient_system *p_transient_system,
                                                      tnc_belt_velocities *p_belt_velocities);
/* frames, belt velocities => entry 2 = B entry 1; 0 */
int tnc_set_belt_rotation_velocity_in_global_frame(const tnc_transformations *p_transformations,
                                                   tnc_belt_velocities *p_belt_velocities);
/* frames, belt velocities => entry 3 = Gba entry 2; 0 */
int tnc_set_belt_rotation_velocity_in_contact_patch_frame(const tnc_transformations *p_transformations,
                                                          tnc_belt_velocities *p_belt_velocities);
/* frames, belt velocities => entry 5 = Gba entry 4; 0 */
int tnc_set_belt_translation_velocity_in_contact_patch_frame(const tnc_transformations *p_transformations,
                                                             tnc_belt_velocities *p_belt_velocities);
/* frames, step (Re), belt velocities => entry 6 = Gba (entry 2 x Re u_b); 0 */
int tnc_set_belt_frame_rotation_velocity_in_global_frame(const tnc_transformations *p_transformations,
                                                         const tnc_step_data *p_step_data,
                                                         tnc_belt_velocities *p_belt_velocities);
/* frames, road velocity, belt velocities => entry 9; 0 */
int tnc_set_road_translation_velocity_in_belt_contact_patch_frame(const tnc_transformations *p_transformations,
                                                                  const TNC_VECTOR *p_road_velocity,
                                                                  tnc_belt_velocities *p_belt_velocities);
/* frames, road angular velocity, belt velocities => entry 10; 0 */
int tnc_set_road_angular_velocity_in_belt_contact_patch_frame(const tnc_transformations *p_transformations,
                                                              const TNC_VECTOR *p_road_angular_velocity,
                                                              tnc_belt_velocities *p_belt_velocities);
/* out, M, v_wheel, v_belt => M (v_belt - v_wheel), also returned */
TNC_VECTOR tnc_calculate_relative_belt_velocity_wheel_plane_frame(TNC_VECTOR *p_out, const TNC_MATRIX *p_matrix,
                                                                  const TNC_VECTOR *p_wheel_velocity,
                                                                  const TNC_VECTOR *p_belt_velocity);
/* frames, wheel velocities, belt velocities => entry 7; 0 */
int tnc_set_relative_belt_velocity_wheel_plane_frame(const tnc_transformations *p_transformations,
                                                     const tnc_wheel_velocities *p_wheel_velocities,
                                                     tnc_belt_velocities *p_belt_velocities);
/* frames, wheel velocities, belt velocities => entry 8 = rim_to_belt (rim angular velocity); 0 */
int tnc_set_rim_rotation_velocity_in_belt_frame(const tnc_transformations *p_transformations,
                                                const tnc_wheel_velocities *p_wheel_velocities,
                                                tnc_belt_velocities *p_belt_velocities);
/* contact, frames, equations, step, belt velocities => entries 1, 4, 2, 3, 5, 6, 9, 10; 0 */
int tnc_set_belt_velocities(const tnc_contact *p_contact, const tnc_transformations *p_transformations,
                            const tnc_transient_system *p_transient_system, const tnc_step_data *p_step_data,
                            tnc_belt_velocities *p_belt_velocities);

/* wheel contact-patch velocities, out => translation velocity copied; 0 */
int tnc_set_contact_patch_translation_velocity_rigid_ring(const tnc_contact_patch_velocities *p_wheel_patch,
                                                          tnc_contact_patch_velocities *p_out);
/* belt velocities, out => rotation velocity of the belt relative to the road; 0 */
int tnc_set_contact_patch_rotation_velocity_rigid_ring(const tnc_belt_velocities *p_belt_velocities,
                                                       tnc_contact_patch_velocities *p_out);
/* belt velocities, out => slip velocity of the belt's contact point; 0 */
int tnc_set_contact_patch_slip_velocity_rigid_ring(const tnc_belt_velocities *p_belt_velocities,
                                                   tnc_contact_patch_velocities *p_out);
/* belt velocities, wheel velocities, wheel contact-patch velocities, step, out => the rigid ring's
 * contact-patch velocities; 0 */
int tnc_set_contact_patch_velocities_rigid_ring(const tnc_belt_velocities *p_belt_velocities,
                                                const tnc_wheel_velocities *p_wheel_velocities,
                                                const tnc_contact_patch_velocities *p_wheel_patch,
                                                const tnc_step_data *p_step_data,
                                                tnc_contact_patch_velocities *p_out);

#ifdef __cplusplus
}
#endif
