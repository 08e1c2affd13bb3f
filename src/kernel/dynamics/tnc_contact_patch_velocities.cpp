/*
 * Combines wheel, rotation and road velocities into the motion of the contact point relative to
 * the road, then turns that motion into three kinematic slips. One entry point fills the velocity
 * record; a second reads it and writes longitudinal slip, slip angle and turn slip, so the record
 * has to be filled first. The setters pick fields out of the structures and leave the arithmetic
 * to functions that take plain vectors or doubles and hold no state. Floors on the speed keep the
 * slips bounded near standstill.
 */
#include "kernel/dynamics/tnc_contact_patch_velocities.h"

#include <algorithm>
#include <cmath>

#include "generic/tnc_checks.h"
#include "generic/tnc_numerics.h"
#include "generic/tnc_types.h"
#include "generic/tnc_vector.h"
#include "kernel/dynamics/tnc_frames.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/magicformula/tnc_magic_formula_types.h"
#include "kernel/parser/tnc_tyre_properties.h"

namespace {

/* Vcx => -1 when rolling backwards, else +1 (standstill counts as forward) */
double rolling_sign(double vcx)
{
    // A sign of zero at standstill would cancel the speed floor in the longitudinal slip and make
    // its denominator zero.
    return vcx < 0.0 ? -1.0 : 1.0;
}

} // namespace

/* wheel velocities, step => translation, slip, rotation velocity, magnitude, yaw velocity; 0 */
int tnc_set_velocities_in_contact_patch(const tnc_wheel_velocities *p_wheel_velocities,
                                        const tnc_step_data *p_step_data,
                                        tnc_contact_patch_velocities *p_velocities)
{
    // The slip, rotation, magnitude and yaw setters called below dereference their arguments
    // without testing them, so the null tests are made here.
    TNC_REQUIRE(p_wheel_velocities != NULL);
    TNC_REQUIRE(p_step_data != NULL);
    TNC_REQUIRE(p_velocities != NULL);
    /* The magnitude needs Vcx and Vsy, the yaw velocity the rotation velocity: the order is fixed. */
    tnc_set_translation_velocity_contact_point(p_wheel_velocities, p_velocities);
    tnc_set_slip_velocity_contact_point(p_wheel_velocities, p_velocities);
    tnc_set_rotation_velocity_contact_point(p_wheel_velocities, p_velocities);
    tnc_set_velocity_magnitude_contact_point(p_velocities);
    tnc_set_tyre_yaw_velocity_contact_point(p_step_data, p_wheel_velocities, p_velocities);
    return TNC_SUCCESS;
}

/* wheel velocities => slip_velocity; 0 */
int tnc_set_slip_velocity_contact_point(const tnc_wheel_velocities *p_wheel_velocities,
                                        tnc_contact_patch_velocities *p_velocities)
{
    // In free rolling the rotation-induced part cancels the forward speed: 20 + (-20) - 0 gives no
    // slip. A wheel turning too slowly, with -19, leaves Vsx = 1.
    return tnc_set_slip_velocity_in_contact_point_impl(&p_wheel_velocities->translation_velocity_contact_patch,
                                                       &p_wheel_velocities->rotation_induced_velocity_contact_patch,
                                                       &p_wheel_velocities->road_translation_velocity_contact_patch,
                                                       &p_velocities->slip_velocity);
}

/* a, b, c => out = a + b - c with z = 0; 0 */
int tnc_set_slip_velocity_in_contact_point_impl(const TNC_VECTOR *p_a, const TNC_VECTOR *p_b, const TNC_VECTOR *p_c,
                                                TNC_VECTOR *p_out)
{
    tnc_calculate_slip_velocity_contact_point(p_out, p_a, p_b, p_c);
    return TNC_SUCCESS;
}

/* wheel velocities => rotation_velocity; 0 */
int tnc_set_rotation_velocity_contact_point(const tnc_wheel_velocities *p_wheel_velocities,
                                            tnc_contact_patch_velocities *p_velocities)
{
    // The weights 1 and -1 turn the vector sum into a difference, wheel minus road.
    p_velocities->rotation_velocity = tnc_add_vecvec(1.0, p_wheel_velocities->rotation_velocity_contact_patch, -1.0,
                                                     p_wheel_velocities->road_rotation_velocity_contact_patch);
    return TNC_SUCCESS;
}

/* own translation x and slip y => velocity_magnitude; 0 */
int tnc_set_velocity_magnitude_contact_point(tnc_contact_patch_velocities *p_velocities)
{
    // Mixes two vectors on purpose: x comes from the translation, y from the slip velocity, so
    // both fields have to be current.
    return tnc_set_velocity_magnitude_in_contact_point_frame(p_velocities->translation_velocity.x,
                                                             &p_velocities->slip_velocity,
                                                             &p_velocities->velocity_magnitude);
}

/* step, wheel velocities, rotation_velocity => yaw_velocity; 0 */
int tnc_set_tyre_yaw_velocity_contact_point(const tnc_step_data *p_step_data,
                                            const tnc_wheel_velocities *p_wheel_velocities,
                                            tnc_contact_patch_velocities *p_velocities)
{
    // Reads the z component of the relative rotation stored just before, but the spin about y
    // straight from the rim.
    p_velocities->yaw_velocity =
        tnc_calculate_tyre_yaw_velocity(p_velocities->rotation_velocity.z,
                                        p_wheel_velocities->rotation_velocity_rim.y,
                                        p_step_data->inclination_angle_raw);
    return TNC_SUCCESS;
}

/* velocities => Vcx */
double tnc_get_translation_velocity_x(const tnc_contact_patch_velocities *p_velocities)
{
    TNC_REQUIRE(p_velocities != NULL);
    return p_velocities->translation_velocity.x;
}

/* velocities => Vc + 1e-5 */
double tnc_get_velocity_magnitude(const tnc_contact_patch_velocities *p_velocities)
{
    TNC_REQUIRE(p_velocities != NULL);
    // The offset is added only on reading, so a caller gets 1e-5 at standstill and not zero, while
    // the stored field keeps the plain magnitude.
    return p_velocities->velocity_magnitude + TNC_EPS;
}

/* V, Vrot, Vr => out = V - Vr with z = (Vz - Vrz) + Vrot_z */
void tnc_calculate_translation_velocity_contact_point(TNC_VECTOR *p_out, const TNC_VECTOR *p_v,
                                                      const TNC_VECTOR *p_v_rot, const TNC_VECTOR *p_v_road)
{
    // The rotation-induced velocity is left out of x and y, where it counts towards slip; only z
    // takes it in.
    p_out->x = p_v->x - p_v_road->x;
    p_out->y = p_v->y - p_v_road->y;
    p_out->z = (p_v->z - p_v_road->z) + p_v_rot->z;
}

/* a, b, c => out = a + b - c with z = 0 */
void tnc_calculate_slip_velocity_contact_point(TNC_VECTOR *p_out, const TNC_VECTOR *p_a, const TNC_VECTOR *p_b,
                                               const TNC_VECTOR *p_c)
{
    // Each output component depends only on the same component of the inputs, so the output may be
    // one of the input vectors.
    p_out->x = p_a->x + p_b->x - p_c->x;
    p_out->y = p_a->y + p_b->y - p_c->y;
    p_out->z = 0.0;
}

/* M1, M2, v => out = M2 (M1 v) */
void tnc_calculate_rotation_velocity_contact_point(TNC_VECTOR *p_out, const TNC_MATRIX *p_m1,
                                                   const TNC_MATRIX *p_m2, const TNC_VECTOR *p_v)
{
    TNC_VECTOR intermediate = {0.0, 0.0, 0.0};
    // M1 has to act first: matrix products do not commute, so exchanging the two would give a
    // different vector.
    tnc_multiply_matvec(*p_m1, *p_v, &intermediate);
    tnc_multiply_matvec(*p_m2, intermediate, p_out);
}

/* omega_z, Omega, gamma => omega_z - sin(gamma) Omega */
double tnc_calculate_tyre_yaw_velocity(double omega_z, double spin, double camber)
{
    // A cambered wheel's spin has a part along the vertical. With omega_z = 0, a spin of 50 rad/s
    // and a camber of 0.1 rad the result is about -4.99 rad/s; without camber it is omega_z
    // itself.
    return omega_z - std::sin(camber) * spin;
}

/* Vsx, Vcx, VXLOW => -Vsx / (max(VXLOW, |Vcx|) s) */
double tnc_calculate_slip_lon_STS(double vsx, double vcx, double vxlow)
{
    // The floor acts on the magnitude and the sign is put back afterwards, so slow reverse rolling
    // keeps its direction. With VXLOW = 1, Vsx = 1 gives -0.05 at Vcx = 20 and +0.05 at Vcx = -20.
    // VXLOW has to be positive for a finite result at standstill.
    return -vsx / (std::max(vxlow, std::fabs(vcx)) * rolling_sign(vcx));
}

/* Vsy, Vcx => atan2(Vsy, max(|Vcx|, 1e-10)) */
double tnc_calculate_slip_lat_STS(double vsy, double vcx)
{
    // Taking |Vcx| keeps the angle within a quarter turn either way, so Vsy = 1 gives about 0.0997
    // rad at Vcx = 10 and at Vcx = -10. At standstill without side slip the floor gives 0.
    return std::atan2(vsy, std::max(std::fabs(vcx), TNC_EPS2));
}

/* Vcx, Vsy, VXLOW, psidot => -psidot / max(VXLOW, sqrt(Vcx^2 + Vsy^2)) */
double tnc_calculate_slip_turn_STS(double vcx, double vsy, double vxlow, double psidot)
{
    // Sideways motion counts towards the speed and the rolling direction does not. With Vcx = 3,
    // Vsy = 4, VXLOW = 1 and psidot = 0.5 the speed is 5 and the result -0.1.
    return -psidot / std::max(vxlow, std::sqrt(vcx * vcx + vsy * vsy));
}

/* tyre, velocities => kinematic longitudinal slip; 0 */
int tnc_set_slip_lon_STS(const tnc_tyre_properties *p_tyre_properties,
                         const tnc_contact_patch_velocities *p_velocities, tnc_mf_input *p_mf_input)
{
    TNC_REQUIRE(p_tyre_properties != NULL && p_velocities != NULL && p_mf_input != NULL);
    p_mf_input->kappa_kin = tnc_calculate_slip_lon_STS(p_velocities->slip_velocity.x,
                                                       p_velocities->translation_velocity.x,
                                                       p_tyre_properties->model_settings.VXLOW);
    return TNC_SUCCESS;
}

/* velocities => kinematic slip angle; 0 */
int tnc_set_slip_lat_STS(const tnc_tyre_properties *p_tyre_properties,
                         const tnc_contact_patch_velocities *p_velocities, tnc_mf_input *p_mf_input)
{
    (void)p_tyre_properties;
    // The tyre record may be null here, since the slip angle uses a fixed floor and not VXLOW.
    TNC_REQUIRE(p_velocities != NULL && p_mf_input != NULL);
    p_mf_input->alpha_kin =
        tnc_calculate_slip_lat_STS(p_velocities->slip_velocity.y, p_velocities->translation_velocity.x);
    return TNC_SUCCESS;
}

/* tyre, velocities => kinematic turn slip; 0 */
int tnc_set_slip_turn_STS(const tnc_tyre_properties *p_tyre_properties,
                          const tnc_contact_patch_velocities *p_velocities, tnc_mf_input *p_mf_input)
{
    TNC_REQUIRE(p_tyre_properties != NULL && p_velocities != NULL && p_mf_input != NULL);
    // Needs the yaw velocity, which is the last field the velocity update fills.
    p_mf_input->phi_kin = tnc_calculate_slip_turn_STS(p_velocities->translation_velocity.x,
                                                      p_velocities->slip_velocity.y,
                                                      p_tyre_properties->model_settings.VXLOW,
                                                      p_velocities->yaw_velocity);
    return TNC_SUCCESS;
}

/* tyre, velocities => kinematic longitudinal slip, slip angle and turn slip into the slips; 0 */
int tnc_set_slip_STS(const tnc_tyre_properties *p_tyre_properties, const tnc_contact_patch_velocities *p_velocities,
                     tnc_mf_input *p_mf_input)
{
    // The three calls write separate fields and read none of each other's results, so their order
    // is free.
    tnc_set_slip_lon_STS(p_tyre_properties, p_velocities, p_mf_input);
    tnc_set_slip_lat_STS(p_tyre_properties, p_velocities, p_mf_input);
    tnc_set_slip_turn_STS(p_tyre_properties, p_velocities, p_mf_input);
    return TNC_SUCCESS;
}
