// Loads and equations of motion of the rigid ring's belt.
#include "kernel/dynamics/tnc_belt_loads.h"

#include <cmath>

#include "generic/tnc_checks.h"
#include "generic/tnc_mode_predicates.h"
#include "generic/tnc_types.h"
#include "generic/tnc_vector.h"
#include "kernel/dynamics/tnc_belt_kinematics.h"
#include "kernel/dynamics/tnc_belt_types.h"
#include "kernel/dynamics/tnc_frames.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/dynamics/tnc_transient_coefs.h"
#include "kernel/dynamics/tnc_transient_system.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "platform/generic/tnc_simulation_mode.h"

namespace {

// Smallest in-plane deflection that the spring law divides by (m).
constexpr double k_min_deflection = 1e-5 * 1e-5;
// Bottoming force above which the wheel receives it in place of the in-plane spring force (N).
constexpr double k_bottoming_threshold = 1e-5 * 1e-5;
// Floors of the pressure factor and of the speed-deflection factor of the belt stiffnesses.
constexpr double k_min_pressure_factor = 0.25;
constexpr double k_min_speed_factor = 0.75;

// base stiffness, pressure sensitivity, dpi => stiffness with the pressure factor, floored at 0.25
double pressure_adapted(double base, double sensitivity, double dpi)
{
    const double factor = 1.0 + sensitivity * dpi;
    return base * (factor > k_min_pressure_factor ? factor : k_min_pressure_factor);
}

// equations (9 to 11), frames, Omega, Q_BVX, V0 => speed-deflection factor h of the in-plane stiffnesses
double speed_deflection_factor(const tnc_transient_system *p_transient_system,
                               const tnc_transformations *p_transformations, double spin, double q_bvx, double v0)
{
    TNC_VECTOR e;
    tnc_set_belt_displacement_frame(p_transient_system, &p_transformations->global_to_belt, &e);
    const double h = 1.0 - q_bvx * std::sqrt(std::fabs(std::sqrt(e.x * e.x + e.z * e.z) * spin) / v0);
    // A non-number (zero V0 with the belt centred) leaves the springs as they are.
    if (std::isnan(h)) {
        return 1.0;
    }
    return h > k_min_speed_factor ? h : k_min_speed_factor;
}

} // namespace

/* zeta, k, m => 2 zeta sqrt(k m) */
double tnc_calculate_belt_to_rim_absolute_damping(double zeta, double k, double m)
{
    return 2.0 * zeta * std::sqrt(k * m);
}

/* zeta, k, m, out => out = 2 zeta sqrt(k m); 0 */
int tnc_set_belt_to_rim_damping_impl(double zeta, double k, double m, double *p_out)
{
    TNC_REQUIRE(p_out != NULL);
    *p_out = tnc_calculate_belt_to_rim_absolute_damping(zeta, k, m);
    return TNC_SUCCESS;
}

/* tyre (belt mass), damping ratio, base stiffness, out => translational belt-to-rim damping; 0 */
int tnc_set_belt_to_rim_damping_linear(const tnc_tyre_properties *p_tyre_properties, const double *p_ratio,
                                       const double *p_stiffness, double *p_damping)
{
    TNC_REQUIRE(p_tyre_properties != NULL && p_ratio != NULL && p_stiffness != NULL);
    return tnc_set_belt_to_rim_damping_impl(*p_ratio, *p_stiffness, p_tyre_properties->inertia.BELT_MASS, p_damping);
}

/* tyre => windup damping from DAMP_WINDUP, the base windup stiffness and BELT_IYY; 0 */
int tnc_set_belt_to_rim_damping_windup(tnc_tyre_properties *p_tyre_properties)
{
    TNC_REQUIRE(p_tyre_properties != NULL);
    tnc_tyre_properties_longitudinal_structure &s = p_tyre_properties->longitudinal_structure;
    return tnc_set_belt_to_rim_damping_impl(s.DAMP_WINDUP, s.belt_rim_stiffness_windup,
                                            p_tyre_properties->inertia.BELT_IYY, &s.belt_rim_damping_windup);
}

/* tyre => yaw damping from DAMP_YAW, the base yaw stiffness and BELT_IXX; 0 */
int tnc_set_belt_to_rim_damping_yaw(tnc_tyre_properties *p_tyre_properties)
{
    TNC_REQUIRE(p_tyre_properties != NULL);
    tnc_tyre_properties_lateral_structure &s = p_tyre_properties->lateral_structure;
    return tnc_set_belt_to_rim_damping_impl(s.DAMP_YAW, s.belt_rim_stiffness_yaw, p_tyre_properties->inertia.BELT_IXX,
                                            &s.belt_rim_damping_yaw);
}

/* tyre => the four dampings in the order yaw, windup, longitudinal, lateral; 0 */
int tnc_set_belt_to_rim_dampings(tnc_tyre_properties *p_tyre_properties)
{
    TNC_REQUIRE(p_tyre_properties != NULL);
    tnc_tyre_properties_longitudinal_structure &lon = p_tyre_properties->longitudinal_structure;
    tnc_tyre_properties_lateral_structure &lat = p_tyre_properties->lateral_structure;
    tnc_set_belt_to_rim_damping_yaw(p_tyre_properties);
    tnc_set_belt_to_rim_damping_windup(p_tyre_properties);
    tnc_set_belt_to_rim_damping_linear(p_tyre_properties, &lon.DAMP_LONG, &lon.belt_rim_stiffness_x,
                                       &lon.belt_rim_damping_x);
    tnc_set_belt_to_rim_damping_linear(p_tyre_properties, &lat.DAMP_LAT, &lat.belt_rim_stiffness_y,
                                       &lat.belt_rim_damping_y);
    return TNC_SUCCESS;
}

/* tyre => gravitational belt force (0, 0, BELT_MASS GRAVITY); 0 */
int tnc_set_gravitational_belt_force(tnc_tyre_properties *p_tyre_properties)
{
    TNC_REQUIRE(p_tyre_properties != NULL);
    TNC_VECTOR &g = p_tyre_properties->derived.gravitational_belt_force;
    g.x = 0.0;
    g.y = 0.0;
    g.z = p_tyre_properties->inertia.BELT_MASS * p_tyre_properties->inertia.GRAVITY;
    return TNC_SUCCESS;
}

/* thermal model (or NULL), tyre, equations, step, coefficients => current belt-to-rim stiffnesses
 * in the longitudinal, lateral and rotational blocks; 0 */
int tnc_rigid_ring_set_stiffnesses(const tnc_temperature *p_temperature, const tnc_tyre_properties *p_tyre_properties,
                                   const tnc_transient_system *p_transient_system, const tnc_step_data *p_step_data,
                                   tnc_transient_coefs *p_transient_coefs)
{
    TNC_REQUIRE(p_tyre_properties != NULL && p_transient_system != NULL && p_step_data != NULL);
    TNC_REQUIRE(p_transient_coefs != NULL);
    const tnc_tyre_properties &tp = *p_tyre_properties;
    const double dpi = tnc_transient_coefs_get_dpi(p_temperature, p_tyre_properties);
    // A belt displaced in its plane on a spinning wheel softens the in-plane springs.
    const double h = speed_deflection_factor(p_transient_system, &p_step_data->transformations,
                                             p_step_data->wheel_velocities.rotation_velocity_rim.y,
                                             tp.structural_damping.Q_BVX, tp.model.LONGVL);
    tnc_transient_coefs &c = *p_transient_coefs;
    c.longitudinal.belt_translational_stiffness =
        pressure_adapted(tp.longitudinal_structure.belt_rim_stiffness_x, 0.65, dpi) * h;
    c.longitudinal.belt_rotational_stiffness =
        pressure_adapted(tp.longitudinal_structure.belt_rim_stiffness_windup, 0.69, dpi) * h;
    c.lateral.belt_translational_stiffness = pressure_adapted(tp.lateral_structure.belt_rim_stiffness_y, 0.74, dpi);
    c.lateral.belt_rotational_stiffness = pressure_adapted(tp.lateral_structure.belt_rim_stiffness_yaw, 0.49, dpi);
    c.rotational.belt_rotational_stiffness = c.lateral.belt_rotational_stiffness;
    return TNC_SUCCESS;
}

/* out, V, D, W, status, c_x, c_y, k_in, k_y => W (K o D - C o V), also returned */
TNC_VECTOR tnc_calculate_force_rim_to_belt_impl(TNC_VECTOR *p_out, const TNC_VECTOR *p_velocity,
                                                const TNC_VECTOR *p_displacement, const TNC_MATRIX *p_wheel_plane,
                                                int *p_status, double c_x, double c_y, double k_in, double k_y)
{
    TNC_REQUIRE(p_out != NULL && p_velocity != NULL && p_displacement != NULL && p_wheel_plane != NULL);
    TNC_REQUIRE(p_status != NULL);
    TNC_VECTOR local;
    local.x = k_in * p_displacement->x - c_x * p_velocity->x;
    local.y = k_y * p_displacement->y - c_y * p_velocity->y;
    local.z = k_in * p_displacement->z - c_x * p_velocity->z;
    tnc_multiply_matvec(*p_wheel_plane, local, p_out);
    return *p_out;
}

/* P, delta => P / max(delta, 1e-10) */
double tnc_calculate_force_to_stiffness(double force, double deflection)
{
    return force / (deflection > k_min_deflection ? deflection : k_min_deflection);
}

/* k, delta => k delta */
double tnc_calculate_stiffness_to_force(double stiffness, double deflection)
{
    return stiffness * deflection;
}

/* out, V, D, W, P, delta, c_x, c_y, k_y => the force law for an in-plane spring force P, also returned */
TNC_VECTOR tnc_calculate_force_rim_to_belt(TNC_VECTOR *p_out, const TNC_VECTOR *p_velocity,
                                           const TNC_VECTOR *p_displacement, const TNC_MATRIX *p_wheel_plane,
                                           double in_plane_force, double deflection, double c_x, double c_y,
                                           double k_y)
{
    int status = TNC_SUCCESS;
    // The in-plane translation is isotropic: x and z of the wheel plane share one spring whose
    // force has the given magnitude along the in-plane displacement.
    return tnc_calculate_force_rim_to_belt_impl(p_out, p_velocity, p_displacement, p_wheel_plane, &status, c_x, c_y,
                                                tnc_calculate_force_to_stiffness(in_plane_force, deflection), k_y);
}

/* equations, coefficients, tyre, step, result => rim-to-belt force and the belt's force on the rim; 0 */
int tnc_set_forces_on_wheel_rigid_ring(const tnc_transient_system *p_transient_system,
                                       const tnc_transient_coefs *p_transient_coefs,
                                       const tnc_tyre_properties *p_tyre_properties, tnc_step_data *p_step_data,
                                       tnc_result_structure *p_result)
{
    TNC_REQUIRE(p_transient_coefs != NULL && p_tyre_properties != NULL && p_step_data != NULL && p_result != NULL);
    tnc_belt_geometry *p_belt = &p_step_data->belt_geometry;
    const tnc_transformations *p_frames = &p_step_data->transformations;
    tnc_set_belt_displacement_wheel_plane(p_transient_system, p_frames, p_belt);
    tnc_set_belt_deflection_wheel_plane(p_belt);
    tnc_set_relative_belt_velocity_wheel_plane_frame(p_frames, &p_step_data->wheel_velocities,
                                                     &p_step_data->belt_velocities);

    const double c_x = p_tyre_properties->longitudinal_structure.belt_rim_damping_x;
    const double c_y = p_tyre_properties->lateral_structure.belt_rim_damping_y;
    const double k_x = p_transient_coefs->longitudinal.belt_translational_stiffness;
    const double k_y = p_transient_coefs->lateral.belt_translational_stiffness;
    const double delta = p_belt->deflection_wheel_plane;
    const TNC_VECTOR &v = p_step_data->belt_velocities.relative_velocity_wheel_plane;
    const TNC_VECTOR &d = p_belt->displacement_wheel_plane;
    tnc_rigid_ring_loads *p_loads = &p_result->rigid_ring_loads;
    tnc_calculate_force_rim_to_belt(&p_loads->force_rim_to_belt, &v, &d, &p_frames->wheel_plane_to_global,
                                    tnc_calculate_stiffness_to_force(k_x, delta), delta, c_x, c_y, k_y);
    const double bottoming = p_step_data->vertical_load_results.bottoming_force;
    if (bottoming > k_bottoming_threshold) {
        // While the tyre bottoms the rim takes the bottoming force in place of the in-plane spring.
        TNC_VECTOR on_belt;
        tnc_calculate_force_rim_to_belt(&on_belt, &v, &d, &p_frames->wheel_plane_to_global, bottoming, delta, c_x,
                                        c_y, k_y);
        p_loads->force_on_wheel_rigid_ring = tnc_multiply_scalvec(on_belt, -1.0);
    } else {
        p_loads->force_on_wheel_rigid_ring = tnc_multiply_scalvec(p_loads->force_rim_to_belt, -1.0);
    }
    return TNC_SUCCESS;
}

/* out, w1, w2, theta, c_psi, c_theta, k_psi, k_theta => (c_psi, c_theta, c_psi) o (w1 - w2) +
 * (k_psi, k_theta, k_psi) o theta, also returned */
TNC_VECTOR tnc_calculate_torque_rim_to_belt_road_frame(TNC_VECTOR *p_out, const TNC_VECTOR *p_w1,
                                                       const TNC_VECTOR *p_w2, const TNC_VECTOR *p_theta, double c_psi,
                                                       double c_theta, double k_psi, double k_theta)
{
    TNC_REQUIRE(p_out != NULL && p_w1 != NULL && p_w2 != NULL && p_theta != NULL);
    p_out->x = c_psi * (p_w1->x - p_w2->x) + k_psi * p_theta->x;
    p_out->y = c_theta * (p_w1->y - p_w2->y) + k_theta * p_theta->y;
    p_out->z = c_psi * (p_w1->z - p_w2->z) + k_psi * p_theta->z;
    return *p_out;
}

/* out, I, omega_bb, status, I_xx, I_yy => (I o omega_bb) x omega_bb, also returned */
TNC_VECTOR tnc_calculate_belt_gyroscopic_moment_belt_frame(TNC_VECTOR *p_out, const TNC_VECTOR *p_omega,
                                                           int *p_status, double i_xx, double i_yy)
{
    TNC_REQUIRE(p_out != NULL && p_omega != NULL && p_status != NULL);
    TNC_VECTOR inertia;
    inertia.x = i_xx;
    inertia.y = i_yy;
    inertia.z = i_xx;
    *p_out = tnc_cross_product(tnc_hadamard_mult_vecvec(inertia, *p_omega), *p_omega);
    return *p_out;
}

/* coefficients, tyre, step, result => the four moment fields and the contact force of the
 * rigid-ring loads block; 0 */
int tnc_set_moments_on_wheel_rigid_ring(const tnc_transient_coefs *p_transient_coefs,
                                        const tnc_tyre_properties *p_tyre_properties, const tnc_step_data *p_step_data,
                                        tnc_result_structure *p_result)
{
    TNC_REQUIRE(p_transient_coefs != NULL && p_tyre_properties != NULL && p_step_data != NULL && p_result != NULL);
    const tnc_transformations &t = p_step_data->transformations;
    const tnc_belt_velocities &belt = p_step_data->belt_velocities;
    tnc_rigid_ring_loads *p_loads = &p_result->rigid_ring_loads;
    int status = TNC_SUCCESS;

    // Torque of the rim on the belt: springs on the deflection angles, dampers on the relative
    // angular velocity, both in the wheel-plane frames; the tilt uses the yaw spring and damper.
    TNC_VECTOR w1;
    TNC_VECTOR w2;
    tnc_multiply_matvec(t.global_to_wheel_plane, p_step_data->wheel_velocities.rotation_velocity_global, &w1);
    tnc_multiply_matvec(t.global_to_belt_wheel_plane, belt.rotation_velocity_global, &w2);
    TNC_VECTOR local;
    tnc_calculate_torque_rim_to_belt_road_frame(
        &local, &w1, &w2, &t.deflection_angles_belt_to_rim, p_tyre_properties->lateral_structure.belt_rim_damping_yaw,
        p_tyre_properties->longitudinal_structure.belt_rim_damping_windup,
        p_transient_coefs->lateral.belt_rotational_stiffness, p_transient_coefs->longitudinal.belt_rotational_stiffness);
    TNC_VECTOR torque;
    tnc_multiply_matvec(t.wheel_plane_to_global, local, &torque);
    tnc_multiply_matvec(t.global_to_belt, torque, &p_loads->torque_rim_to_belt_belt_frame);
    p_loads->moment_on_wheel_rigid_ring = tnc_multiply_scalvec(torque, -1.0);

    // The contact loads act on the belt unclamped; about the wheel centre with the rim's lever arm.
    const tnc_tyre_loads &contact = p_result->tyre_loads;
    tnc_multiply_matvec(t.aligned_road_to_global, contact.contact_force, &p_loads->contact_force_global);
    TNC_VECTOR contact_moment_global;
    tnc_multiply_matvec(t.aligned_road_to_global, contact.contact_moment, &contact_moment_global);
    const TNC_VECTOR lever =
        tnc_multiply_scalvec(t.unit_vector_rim_center_to_contact_point, p_step_data->loaded_radius_wheel_frame);
    const TNC_VECTOR about_centre =
        tnc_add_vector(tnc_cross_product(lever, p_loads->contact_force_global), contact_moment_global);
    tnc_multiply_matvec(t.global_to_belt, about_centre, &p_loads->contact_moment_belt_frame);

    tnc_calculate_belt_gyroscopic_moment_belt_frame(&p_loads->belt_gyroscopic_moment, &belt.rotation_velocity_belt,
                                                    &status, p_tyre_properties->inertia.BELT_IXX,
                                                    p_tyre_properties->inertia.BELT_IYY);
    return TNC_SUCCESS;
}

/* equations, coefficients, tyre, step, result => forces then moments of the rigid ring; 0 */
int tnc_apply_loads_on_wheel_rigid_ring(const tnc_transient_system *p_transient_system,
                                        const tnc_transient_coefs *p_transient_coefs,
                                        const tnc_tyre_properties *p_tyre_properties, tnc_step_data *p_step_data,
                                        tnc_result_structure *p_result)
{
    tnc_set_forces_on_wheel_rigid_ring(p_transient_system, p_transient_coefs, p_tyre_properties, p_step_data,
                                       p_result);
    return tnc_set_moments_on_wheel_rigid_ring(p_transient_coefs, p_tyre_properties, p_step_data, p_result);
}

/* belt angular velocity (belt frame), wheel velocities, equation 1 => derivative omega_bb,y - omega_r,y; 0 */
int tnc_set_ode_belt_iom(const TNC_VECTOR *p_belt_rotation, const tnc_wheel_velocities *p_wheel_velocities,
                         tnc_transient_ode *p_ode)
{
    TNC_REQUIRE(p_belt_rotation != NULL && p_wheel_velocities != NULL && p_ode != NULL);
    p_ode->derivative = p_belt_rotation->y - p_wheel_velocities->rotation_velocity_rim.y;
    return TNC_SUCCESS;
}

/* mode, tyre, wheel velocities, frames, loads, belt velocities, equations => equations 1 to 14; 0 */
int tnc_update_odes_belt(const tnc_simulation_mode *p_simulation_mode, const tnc_tyre_properties *p_tyre_properties,
                         const tnc_wheel_velocities *p_wheel_velocities, const tnc_transformations *p_transformations,
                         const tnc_rigid_ring_loads *p_loads, tnc_belt_velocities *p_belt_velocities,
                         tnc_transient_system *p_transient_system)
{
    TNC_REQUIRE(p_simulation_mode != NULL && p_transient_system != NULL && p_belt_velocities != NULL);
    tnc_transient_ode *odes = p_transient_system->odes;
    static const int axes[3] = {TNC_COMPONENT_X, TNC_COMPONENT_Y, TNC_COMPONENT_Z};

    if (tnc_belt_transformation_is_quaternion_based(p_simulation_mode) == TNC_TRUE) {
        tnc_update_odes_belt_to_global_quaternion(
            p_belt_velocities, p_transformations, &odes[TNC_COMPONENT_ODE_BELT_ROTATION_X],
            &odes[TNC_COMPONENT_ODE_BELT_ROTATION_Y], &odes[TNC_COMPONENT_ODE_BELT_ROTATION_Z],
            &odes[TNC_COMPONENT_ODE_BELT_QUATERNION_3]);
        tnc_set_ode_belt_iom(&p_belt_velocities->rotation_velocity_belt, p_wheel_velocities,
                             &odes[TNC_COMPONENT_ODE_BELT_WINDUP]);
    } else {
        tnc_set_rim_rotation_velocity_in_belt_frame(p_transformations, p_wheel_velocities, p_belt_velocities);
        // Equations 5, 4, 3 hold the angles about x, y, z.
        for (int i = 0; i < 3; ++i) {
            tnc_set_ode_angular_displacement(p_belt_velocities, axes[i], &odes[TNC_COMPONENT_ODE_BELT_ROTATION_X - i]);
        }
    }
    for (int i = 0; i < 3; ++i) {
        tnc_transient_ode *p_ode = &odes[TNC_COMPONENT_ODE_BELT_VELOCITY_X + i];
        tnc_set_ode_lin_acc_rhs(p_tyre_properties, p_loads, axes[i], p_ode);
        tnc_set_state_derivative(p_ode);
    }
    for (int i = 0; i < 3; ++i) {
        tnc_transient_ode *p_ode = &odes[TNC_COMPONENT_ODE_BELT_ANGULAR_VELOCITY_X + i];
        tnc_set_ode_rot_acc_rhs(p_loads, axes[i], p_ode);
        tnc_set_state_derivative(p_ode);
    }
    for (int i = 0; i < 3; ++i) {
        tnc_set_ode_linear_displacement(p_belt_velocities, p_wheel_velocities, axes[i],
                                        &odes[TNC_COMPONENT_ODE_BELT_DISPLACEMENT_X + i]);
    }
    return TNC_SUCCESS;
}
