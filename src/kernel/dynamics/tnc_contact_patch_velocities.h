#pragma once
/* Velocities of the contact point relative to the road, in the road-aligned contact
 * frame, and the kinematic slips derived from them. */

#include "generic/tnc_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_wheel_velocities tnc_wheel_velocities;
typedef struct tnc_step_data tnc_step_data;
typedef struct tnc_tyre_properties tnc_tyre_properties;
typedef struct tnc_mf_input tnc_mf_input;

typedef struct tnc_contact_patch_velocities {
    TNC_VECTOR translation_velocity; /* Vc: contact-point velocity relative to the road (m/s) */
    TNC_VECTOR rotation_velocity;    /* omega - omega_road (rad/s) */
    TNC_VALUE yaw_velocity;          /* psidot (rad/s) */
    TNC_VECTOR slip_velocity;        /* Vs, z always 0 (m/s) */
    TNC_VALUE velocity_magnitude;    /* sqrt(Vcx^2 + Vsy^2) (m/s) */
} tnc_contact_patch_velocities;

/* wheel velocities, step => translation, slip, rotation velocity, magnitude, yaw velocity; 0 */
int tnc_set_velocities_in_contact_patch(const tnc_wheel_velocities *p_wheel_velocities,
                                        const tnc_step_data *p_step_data,
                                        tnc_contact_patch_velocities *p_velocities);
/* wheel velocities => slip_velocity; 0 */
int tnc_set_slip_velocity_contact_point(const tnc_wheel_velocities *p_wheel_velocities,
                                        tnc_contact_patch_velocities *p_velocities);
/* a, b, c => out = a + b - c with z = 0; 0 */
int tnc_set_slip_velocity_in_contact_point_impl(const TNC_VECTOR *p_a, const TNC_VECTOR *p_b, const TNC_VECTOR *p_c,
                                                TNC_VECTOR *p_out);
/* wheel velocities => rotation_velocity; 0 */
int tnc_set_rotation_velocity_contact_point(const tnc_wheel_velocities *p_wheel_velocities,
                                            tnc_contact_patch_velocities *p_velocities);
/* own translation x and slip y => velocity_magnitude; 0 */
int tnc_set_velocity_magnitude_contact_point(tnc_contact_patch_velocities *p_velocities);
/* step, wheel velocities, rotation_velocity => yaw_velocity; 0 */
int tnc_set_tyre_yaw_velocity_contact_point(const tnc_step_data *p_step_data,
                                            const tnc_wheel_velocities *p_wheel_velocities,
                                            tnc_contact_patch_velocities *p_velocities);

/* velocities => Vcx */
double tnc_get_translation_velocity_x(const tnc_contact_patch_velocities *p_velocities);
/* velocities => Vc + 1e-5 */
double tnc_get_velocity_magnitude(const tnc_contact_patch_velocities *p_velocities);

/* V, Vrot, Vr => out = V - Vr with z = (Vz - Vrz) + Vrot_z */
void tnc_calculate_translation_velocity_contact_point(TNC_VECTOR *p_out, const TNC_VECTOR *p_v,
                                                      const TNC_VECTOR *p_v_rot, const TNC_VECTOR *p_v_road);
/* a, b, c => out = a + b - c with z = 0 */
void tnc_calculate_slip_velocity_contact_point(TNC_VECTOR *p_out, const TNC_VECTOR *p_a, const TNC_VECTOR *p_b,
                                               const TNC_VECTOR *p_c);
/* M1, M2, v => out = M2 (M1 v) */
void tnc_calculate_rotation_velocity_contact_point(TNC_VECTOR *p_out, const TNC_MATRIX *p_m1,
                                                   const TNC_MATRIX *p_m2, const TNC_VECTOR *p_v);
/* omega_z, Omega, gamma => omega_z - sin(gamma) Omega */
double tnc_calculate_tyre_yaw_velocity(double omega_z, double spin, double camber);

/* tyre, velocities => kinematic longitudinal slip, slip angle and turn slip into the slips; 0 */
int tnc_set_slip_STS(const tnc_tyre_properties *p_tyre_properties, const tnc_contact_patch_velocities *p_velocities,
                     tnc_mf_input *p_mf_input);
/* tyre, velocities => kinematic longitudinal slip; 0 */
int tnc_set_slip_lon_STS(const tnc_tyre_properties *p_tyre_properties,
                         const tnc_contact_patch_velocities *p_velocities, tnc_mf_input *p_mf_input);
/* velocities => kinematic slip angle; 0 */
int tnc_set_slip_lat_STS(const tnc_tyre_properties *p_tyre_properties,
                         const tnc_contact_patch_velocities *p_velocities, tnc_mf_input *p_mf_input);
/* tyre, velocities => kinematic turn slip; 0 */
int tnc_set_slip_turn_STS(const tnc_tyre_properties *p_tyre_properties,
                          const tnc_contact_patch_velocities *p_velocities, tnc_mf_input *p_mf_input);

/* Vsx, Vcx, VXLOW => -Vsx / (max(VXLOW, |Vcx|) s) */
double tnc_calculate_slip_lon_STS(double vsx, double vcx, double vxlow);
/* Vsy, Vcx => atan2(Vsy, max(|Vcx|, 1e-10)) */
double tnc_calculate_slip_lat_STS(double vsy, double vcx);
/* Vcx, Vsy, VXLOW, psidot => -psidot / max(VXLOW, sqrt(Vcx^2 + Vsy^2)) */
double tnc_calculate_slip_turn_STS(double vcx, double vsy, double vxlow, double psidot);

#ifdef __cplusplus
}
#endif
