#pragma once
/* Frames of one evaluation: rim, spin rotation, road-aligned contact frame, wheel-plane
 * frame, belt frames, and the wheel-centre velocities expressed in them.
 * A matrix named A_to_B holds the axes of frame A, in B coordinates, as its columns
 * (b = M a); its transpose B_to_A is stored beside it, so nothing transposes at use. */

#include "generic/tnc_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_wheel_input tnc_wheel_input;
typedef struct tnc_step_data tnc_step_data;
typedef struct tnc_contact tnc_contact;
typedef struct tnc_tyre_properties tnc_tyre_properties;
typedef struct tnc_contact_patch_velocities tnc_contact_patch_velocities;

typedef struct tnc_transformations {
    TNC_VECTOR unit_vector_rim_center_to_contact_point;  /* global components */
    TNC_VECTOR unit_vector_belt_center_to_contact_point; /* rigid ring */
    TNC_VECTOR deflection_angles_belt_to_rim;            /* tilt, windup, yaw (rad) */
    TNC_MATRIX rim_to_global;
    TNC_MATRIX spin_rotation; /* Ry(theta) in carrier mode, else identity */
    TNC_MATRIX aligned_road_to_global;
    TNC_MATRIX belt_aligned_road_to_global;
    TNC_MATRIX wheel_plane_to_global;
    TNC_MATRIX belt_wheel_plane_to_global;
    TNC_MATRIX belt_to_global;
    TNC_MATRIX belt_to_rim;
    TNC_MATRIX global_to_rim;
    TNC_MATRIX spin_rotation_transposed;
    TNC_MATRIX global_to_aligned_road;
    TNC_MATRIX global_to_belt_aligned_road;
    TNC_MATRIX global_to_wheel_plane;
    TNC_MATRIX global_to_belt_wheel_plane;
    TNC_MATRIX global_to_belt;
    TNC_MATRIX rim_to_belt;
    TNC_QUATERNION belt_quaternion; /* scalar member first */
    double belt_quaternion_norm_squared;
} tnc_transformations;

typedef struct tnc_wheel_velocities {
    TNC_VECTOR translation_velocity_rim;
    TNC_VECTOR translation_velocity_global;
    TNC_VECTOR translation_velocity_contact_patch;
    TNC_VECTOR rotation_velocity_rim; /* spin rate included */
    TNC_VECTOR rotation_velocity_global;
    TNC_VECTOR rotation_velocity_contact_patch;
    TNC_VECTOR rotation_induced_velocity_contact_patch;
    TNC_VECTOR road_translation_velocity_contact_patch;
    TNC_VECTOR road_rotation_velocity_contact_patch;
} tnc_wheel_velocities;

/* Frame construction */

/* wheel input => rim frame, spin rotation, rim-frame translational and angular velocity */
int tnc_set_transformations(const tnc_wheel_input *p_wheel_input,
                            tnc_wheel_velocities *p_wheel_velocities,
                            tnc_transformations *p_transformations);
/* wheel input => rim_to_global and global_to_rim */
int tnc_set_transformation_matrix(const tnc_wheel_input *p_wheel_input,
                                  tnc_transformations *p_transformations);
/* wheel input => spin_rotation and its transpose */
int tnc_set_transformation_matrix_3(const tnc_wheel_input *p_wheel_input,
                                    tnc_transformations *p_transformations);
/* wheel input => Ry(rotation angle), whether or not carrier mode holds */
TNC_MATRIX tnc_get_rotation_matrix(const tnc_wheel_input *p_wheel_input);
/* wheel input => TNC_TRUE when the orientation describes a non-spinning wheel carrier */
int tnc_non_rotating_coordinate_system(const tnc_wheel_input *p_wheel_input);
/* road normal, frame-to-global matrix (spin axis = 2nd column) => road-aligned frame both ways */
int tnc_set_matrix_aligned_road_to_global(const TNC_VECTOR *p_normal,
                                          const TNC_MATRIX *p_frame_to_global,
                                          TNC_MATRIX *p_global_to_frame,
                                          TNC_MATRIX *p_frame_to_global_out);
/* spin axis, road normal => global-to-road matrix, rows (x, y', n); -1 when an axis degenerates */
int tnc_calculate_transformation_road_to_global(TNC_MATRIX *p_out, const TNC_VECTOR *p_spin_axis,
                                                const TNC_VECTOR *p_normal);
/* contact's road normal, rim spin axis => aligned_road_to_global and its transpose */
int tnc_set_matrix_rim_aligned_road_to_global(const tnc_contact *p_contact,
                                              tnc_transformations *p_transformations);
/* frame-to-global B, contact frame C => unit(2nd column of B x 1st column of C); status -1, zero on failure */
TNC_VECTOR tnc_calculate_unit_radius(TNC_VECTOR *p_out, const TNC_MATRIX *p_frame_to_global,
                                     const TNC_MATRIX *p_contact_to_global, int *p_status);
/* B, C => unit radius written to out only on success; 0 or -1 */
int tnc_set_unit_vector_center_to_contact_point(const TNC_MATRIX *p_frame_to_global,
                                                const TNC_MATRIX *p_contact_to_global,
                                                TNC_VECTOR *p_out);
/* frames => unit_vector_rim_center_to_contact_point, written only on success; 0 or -1 */
int tnc_set_vector_rim_center_to_contact_point(tnc_transformations *p_transformations);
/* B, C, u => wheel-plane frame, rows (1st column of C, 2nd column of B, -u), both ways */
int tnc_set_wheel_plane_transformation_matrix(const TNC_MATRIX *p_frame_to_global,
                                              const TNC_MATRIX *p_contact_to_global,
                                              const TNC_VECTOR *p_unit_vector,
                                              TNC_MATRIX *p_wheel_plane_to_global,
                                              TNC_MATRIX *p_global_to_wheel_plane);
/* matrix M, direction v => columns (x', s, z') with s the 2nd column of M; status -1 on failure */
TNC_MATRIX tnc_construct_rotation_matrix(TNC_MATRIX *p_out, const TNC_MATRIX *p_matrix,
                                         const TNC_VECTOR *p_direction, int *p_status);
/* frames, global vector => the vector's components in the wheel carrier frame */
int tnc_transform_global_to_wheel_carrier_frame(const tnc_transformations *p_transformations,
                                                const TNC_VECTOR *p_vector, TNC_VECTOR *p_out);
/* tyre properties, step data => unclamped camber for a motorcycle tyre, else 0 */
double tnc_get_camber_angle(const tnc_tyre_properties *p_tyre_properties,
                            const tnc_step_data *p_step_data);

/* Velocities */

/* wheel input, frames => wheel-centre velocity in the rim frame */
int tnc_set_translation_velocity_WC(const tnc_wheel_input *p_wheel_input,
                                    const tnc_transformations *p_transformations,
                                    TNC_VECTOR *p_out);
/* wheel input, frames => rotation_velocity_rim, spin rate added about y */
int tnc_set_rotation_velocity_WC(const tnc_wheel_input *p_wheel_input,
                                 const tnc_transformations *p_transformations,
                                 tnc_wheel_velocities *p_wheel_velocities);
/* frames, rim velocity => translation_velocity_global */
int tnc_set_translation_velocity_global_frame(const tnc_transformations *p_transformations,
                                              tnc_wheel_velocities *p_wheel_velocities);
/* frames, global velocity => translation_velocity_contact_patch */
int tnc_set_translation_velocity_contact_patch_frame(const tnc_transformations *p_transformations,
                                                     tnc_wheel_velocities *p_wheel_velocities);
/* frames, rim angular velocity => rotation_velocity_global */
int tnc_set_rotation_velocity_rim_global(const tnc_transformations *p_transformations,
                                         tnc_wheel_velocities *p_wheel_velocities);
/* frames, global angular velocity => rotation_velocity_contact_patch */
int tnc_set_rotation_velocity_contact_patch_frame(const tnc_transformations *p_transformations,
                                                  tnc_wheel_velocities *p_wheel_velocities);
/* frames, step (effective rolling radius) => rotation_induced_velocity_contact_patch */
int tnc_set_angular_velocity_rim_frame(const tnc_transformations *p_transformations,
                                       const tnc_step_data *p_step_data,
                                       tnc_wheel_velocities *p_wheel_velocities);
/* frames, road velocity (global) => road_translation_velocity_contact_patch */
int tnc_set_road_translation_velocity_contact_patch_frame(const tnc_transformations *p_transformations,
                                                          const TNC_VECTOR *p_road_velocity,
                                                          tnc_wheel_velocities *p_wheel_velocities);
/* frames, road angular velocity (global) => road_rotation_velocity_contact_patch */
int tnc_set_road_angular_velocity_contact_patch_frame(const tnc_transformations *p_transformations,
                                                      const TNC_VECTOR *p_road_angular_velocity,
                                                      tnc_wheel_velocities *p_wheel_velocities);
/* M, w, u, r => M (w x (r u)) */
int tnc_set_frame_rotation_induced_velocity_in_global_frame(const TNC_MATRIX *p_matrix,
                                                            const TNC_VECTOR *p_angular_velocity,
                                                            const TNC_VECTOR *p_unit_vector,
                                                            double radius, TNC_VECTOR *p_out);
/* out, M, u, w, r => M (w x (r u)), also returned */
TNC_VECTOR tnc_calculate_frame_rotation_induced_velocity(TNC_VECTOR *p_out, const TNC_MATRIX *p_matrix,
                                                         const TNC_VECTOR *p_unit_vector,
                                                         const TNC_VECTOR *p_angular_velocity,
                                                         double radius);
/* wheel velocities => translation_velocity of the contact point (wheel minus road, rotation in z) */
int tnc_set_translation_velocity_contact_point(const tnc_wheel_velocities *p_wheel_velocities,
                                               tnc_contact_patch_velocities *p_contact_patch_velocities);
/* x, v => sqrt(x^2 + v_y^2) */
int tnc_set_velocity_magnitude_in_contact_point_frame(double x, const TNC_VECTOR *p_vector, double *p_out);

#ifdef __cplusplus
}
#endif
