// Kinematics of the rigid ring's belt: orientation, frames, displacement and velocities.
#include "kernel/dynamics/tnc_belt_kinematics.h"

#include <cmath>

#include "generic/tnc_checks.h"
#include "generic/tnc_mode_predicates.h"
#include "generic/tnc_quaternion.h"
#include "generic/tnc_types.h"
#include "generic/tnc_vector.h"
#include "kernel/contact/tnc_contact.h"
#include "kernel/dynamics/tnc_belt_types.h"
#include "kernel/dynamics/tnc_contact_patch_velocities.h"
#include "kernel/dynamics/tnc_frames.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/dynamics/tnc_transient_system.h"

namespace {

// Gain that drives the squared norm of the quaternion states back to 1 (1/s).
constexpr double k_quaternion_norm_gain = 10.0;
// Largest element difference between a rotation matrix and the matrix rebuilt from a quaternion
// candidate for the candidate to describe the same rotation.
constexpr double k_rebuild_tolerance = 1e-6;

// matrix, row, column => element
double at(const TNC_MATRIX &m, int row, int column)
{
    return m.m[3 * row + column];
}

// matrix, selector => column
TNC_VECTOR column_of(const TNC_MATRIX &m, int selector)
{
    int status = TNC_SUCCESS;
    return tnc_get_matrix_column(&m, selector, &status);
}

// value => its square root, 0 when the value is not positive
double root_or_zero(double value)
{
    return value > 0.0 ? std::sqrt(value) : 0.0;
}

// matrix => the quaternion built from the diagonal alone: every member non-negative, member 0
// negated when the rebuilt matrix disagrees in sign with the given one
TNC_QUATERNION diagonal_quaternion(const TNC_MATRIX &m)
{
    const double t = at(m, 0, 0) + at(m, 1, 1) + at(m, 2, 2);
    const double c = (1.0 - t) / 4.0;
    TNC_QUATERNION q;
    q.q[0] = t + 1.0 > 0.0 ? std::sqrt((t + 1.0) / 4.0) : 0.0;
    q.q[1] = root_or_zero(at(m, 0, 0) / 2.0 + c);
    q.q[2] = root_or_zero(at(m, 1, 1) / 2.0 + c);
    q.q[3] = root_or_zero(at(m, 2, 2) / 2.0 + c);
    TNC_MATRIX rebuilt;
    tnc_quaternion_to_rotation_matrix(&q, &rebuilt);
    for (int i = 0; i < 9; ++i) {
        if (rebuilt.m[i] * m.m[i] < 0.0) {
            q.q[0] = -q.q[0];
            break;
        }
    }
    return q;
}

// matrix => the quaternion by the largest of the four squared members (robust for any rotation)
TNC_QUATERNION full_quaternion(const TNC_MATRIX &m)
{
    const double m00 = at(m, 0, 0);
    const double m11 = at(m, 1, 1);
    const double m22 = at(m, 2, 2);
    const double trace = m00 + m11 + m22;
    TNC_QUATERNION q;
    if (trace >= m00 && trace >= m11 && trace >= m22) {
        const double s = 2.0 * std::sqrt(1.0 + trace);
        q.q[0] = s / 4.0;
        q.q[1] = (at(m, 2, 1) - at(m, 1, 2)) / s;
        q.q[2] = (at(m, 0, 2) - at(m, 2, 0)) / s;
        q.q[3] = (at(m, 1, 0) - at(m, 0, 1)) / s;
    } else if (m00 >= m11 && m00 >= m22) {
        const double s = 2.0 * std::sqrt(1.0 + m00 - m11 - m22);
        q.q[0] = (at(m, 2, 1) - at(m, 1, 2)) / s;
        q.q[1] = s / 4.0;
        q.q[2] = (at(m, 0, 1) + at(m, 1, 0)) / s;
        q.q[3] = (at(m, 0, 2) + at(m, 2, 0)) / s;
    } else if (m11 >= m22) {
        const double s = 2.0 * std::sqrt(1.0 + m11 - m00 - m22);
        q.q[0] = (at(m, 0, 2) - at(m, 2, 0)) / s;
        q.q[1] = (at(m, 0, 1) + at(m, 1, 0)) / s;
        q.q[2] = s / 4.0;
        q.q[3] = (at(m, 1, 2) + at(m, 2, 1)) / s;
    } else {
        const double s = 2.0 * std::sqrt(1.0 + m22 - m00 - m11);
        q.q[0] = (at(m, 1, 0) - at(m, 0, 1)) / s;
        q.q[1] = (at(m, 0, 2) + at(m, 2, 0)) / s;
        q.q[2] = (at(m, 1, 2) + at(m, 2, 1)) / s;
        q.q[3] = s / 4.0;
    }
    return q;
}

// quaternion, matrix => true when the quaternion's matrix is the given one
bool rebuilds(const TNC_QUATERNION &q, const TNC_MATRIX &m)
{
    TNC_MATRIX rebuilt;
    tnc_quaternion_to_rotation_matrix(&q, &rebuilt);
    for (int i = 0; i < 9; ++i) {
        if (!(std::fabs(rebuilt.m[i] - m.m[i]) <= k_rebuild_tolerance)) {
            return false;
        }
    }
    return true;
}

// equations 5, 4, 3, 2 => the quaternion of their values (scalar member first)
TNC_QUATERNION quaternion_of_states(const tnc_transient_ode *p_ode_0, const tnc_transient_ode *p_ode_1,
                                    const tnc_transient_ode *p_ode_2, const tnc_transient_ode *p_ode_3)
{
    return tnc_create_quaternion(p_ode_0->value, p_ode_1->value, p_ode_2->value, p_ode_3->value);
}

// system => (X6, X7, X8) or (X12, X13, X14) from the first id
TNC_VECTOR states_from(const tnc_transient_system *p_transient_system, int first)
{
    TNC_VECTOR v;
    v.x = p_transient_system->odes[first].value;
    v.y = p_transient_system->odes[first + 1].value;
    v.z = p_transient_system->odes[first + 2].value;
    return v;
}

} // namespace

/* out, ax, ay, az => Rx(ax) Ry(ay) Rz(az), also returned */
TNC_MATRIX tnc_calculate_transform_belt_to_rim(TNC_MATRIX *p_out, double ax, double ay, double az)
{
    TNC_REQUIRE(p_out != NULL);
    const double cx = std::cos(ax);
    const double sx = std::sin(ax);
    const double cy = std::cos(ay);
    const double sy = std::sin(ay);
    const double cz = std::cos(az);
    const double sz = std::sin(az);
    double *m = p_out->m;
    m[0] = cz * cy;
    m[1] = -sz * cy;
    m[2] = sy;
    m[3] = cz * sy * sx + cx * sz;
    m[4] = cz * cx - sz * sy * sx;
    m[5] = -cy * sx;
    m[6] = -cz * sy * cx + sz * sx;
    m[7] = cz * sx + cx * sz * sy;
    m[8] = cy * cx;
    return *p_out;
}

/* equations 5, 4, 3 => belt-to-rim matrix of their values and its transpose; 0 */
int tnc_set_transform_belt_to_rim(const tnc_transient_ode *p_ode_x, const tnc_transient_ode *p_ode_y,
                                  const tnc_transient_ode *p_ode_z, TNC_MATRIX *p_out, TNC_MATRIX *p_out_transposed)
{
    TNC_REQUIRE(p_ode_x != NULL && p_ode_y != NULL && p_ode_z != NULL && p_out != NULL && p_out_transposed != NULL);
    tnc_calculate_transform_belt_to_rim(p_out, p_ode_x->value, p_ode_y->value, p_ode_z->value);
    tnc_transpose_mat(*p_out, p_out_transposed);
    return TNC_SUCCESS;
}

/* belt-to-rim, rim-to-global => belt-to-global and its transpose; 0 */
int tnc_set_transform_belt_to_global(const TNC_MATRIX *p_belt_to_rim, const TNC_MATRIX *p_rim_to_global,
                                     TNC_MATRIX *p_out, TNC_MATRIX *p_out_transposed)
{
    TNC_REQUIRE(p_belt_to_rim != NULL && p_rim_to_global != NULL && p_out != NULL && p_out_transposed != NULL);
    *p_out = tnc_multiply_matmat(*p_rim_to_global, *p_belt_to_rim);
    tnc_transpose_mat(*p_out, p_out_transposed);
    return TNC_SUCCESS;
}

/* equations 5, 4, 3, frames => three-angle belt: belt_to_rim, belt_to_global with transposes; 0 */
int tnc_update_transform_belt_to_global(const tnc_transient_ode *p_ode_x, const tnc_transient_ode *p_ode_y,
                                        const tnc_transient_ode *p_ode_z, tnc_transformations *p_transformations)
{
    TNC_REQUIRE(p_transformations != NULL);
    tnc_transformations *t = p_transformations;
    tnc_set_transform_belt_to_rim(p_ode_x, p_ode_y, p_ode_z, &t->belt_to_rim, &t->rim_to_belt);
    return tnc_set_transform_belt_to_global(&t->belt_to_rim, &t->rim_to_global, &t->belt_to_global,
                                            &t->global_to_belt);
}

/* equations 5, 4, 3, 2, frames => quaternion belt: unit quaternion, its squared state norm and
 * belt_to_global with transpose; 0 */
int tnc_update_transform_belt_to_global_with_quaternion(const tnc_transient_ode *p_ode_0,
                                                        const tnc_transient_ode *p_ode_1,
                                                        const tnc_transient_ode *p_ode_2,
                                                        const tnc_transient_ode *p_ode_3,
                                                        tnc_transformations *p_transformations)
{
    TNC_REQUIRE(p_ode_0 != NULL && p_ode_1 != NULL && p_ode_2 != NULL && p_ode_3 != NULL);
    TNC_REQUIRE(p_transformations != NULL);
    const TNC_QUATERNION q = quaternion_of_states(p_ode_0, p_ode_1, p_ode_2, p_ode_3);
    const double s = tnc_quaternion_dot_product(&q, &q);
    // Normalised exactly, however small the states: a host solver starting from zero states must
    // still see a rotation, not a scaled identity. Only a vanishing quaternion has no direction;
    // the belt then takes the global orientation.
    TNC_QUATERNION unit = tnc_create_quaternion(1.0, 0.0, 0.0, 0.0);
    if (s > 0.0) {
        unit = tnc_scale_quaternion(q, 1.0 / std::sqrt(s));
    }
    p_transformations->belt_quaternion = unit;
    p_transformations->belt_quaternion_norm_squared = s;
    tnc_quaternion_to_rotation_matrix(&unit, &p_transformations->belt_to_global);
    tnc_transpose_mat(p_transformations->belt_to_global, &p_transformations->global_to_belt);
    return TNC_SUCCESS;
}

/* quaternion (w, x, y, z), not normalised, out => its rotation matrix; 0 */
int tnc_quaternion_to_rotation_matrix(const TNC_QUATERNION *p_quaternion, TNC_MATRIX *p_out)
{
    TNC_REQUIRE(p_quaternion != NULL && p_out != NULL);
    const double w = p_quaternion->q[0];
    const double x = p_quaternion->q[1];
    const double y = p_quaternion->q[2];
    const double z = p_quaternion->q[3];
    double *m = p_out->m;
    m[0] = 2.0 * (x * x + w * w) - 1.0;
    m[1] = 2.0 * (x * y - w * z);
    m[2] = 2.0 * (x * z + w * y);
    m[3] = 2.0 * (x * y + w * z);
    m[4] = 2.0 * (y * y + w * w) - 1.0;
    m[5] = 2.0 * (y * z - w * x);
    m[6] = 2.0 * (x * z - w * y);
    m[7] = 2.0 * (w * x + y * z);
    m[8] = 2.0 * (z * z + w * w) - 1.0;
    return TNC_SUCCESS;
}

/* out, rotation matrix, status => the quaternion of the matrix, also returned; status -1 (identity)
 * for a matrix that is no rotation */
TNC_QUATERNION tnc_rotation_matrix_to_quaternion(TNC_QUATERNION *p_out, const TNC_MATRIX *p_matrix, int *p_status)
{
    TNC_REQUIRE(p_out != NULL && p_matrix != NULL && p_status != NULL);
    // The quaternion from the diagonal alone has the right magnitudes but, for a rotation about
    // more than one axis, not always the right signs: it stands wherever it rebuilds the matrix,
    // else the full conversion replaces it, signed like it.
    const TNC_QUATERNION candidate = diagonal_quaternion(*p_matrix);
    if (rebuilds(candidate, *p_matrix)) {
        *p_out = candidate;
        return *p_out;
    }
    TNC_QUATERNION q = full_quaternion(*p_matrix);
    if (tnc_quaternion_dot_product(&q, &candidate) < 0.0) {
        q = tnc_scale_quaternion(q, -1.0);
    }
    if (!rebuilds(q, *p_matrix)) {
        *p_status = TNC_FAILURE;
        q = tnc_create_quaternion(1.0, 0.0, 0.0, 0.0);
    }
    *p_out = q;
    return *p_out;
}

/* frames (rim_to_global), equations 5, 4, 3, 2 => their values from the rim orientation; 0 */
int tnc_initialize_quaternion_states(const tnc_transformations *p_transformations, tnc_transient_ode *p_ode_0,
                                     tnc_transient_ode *p_ode_1, tnc_transient_ode *p_ode_2,
                                     tnc_transient_ode *p_ode_3)
{
    TNC_REQUIRE(p_transformations != NULL);
    TNC_REQUIRE(p_ode_0 != NULL && p_ode_1 != NULL && p_ode_2 != NULL && p_ode_3 != NULL);
    int status = TNC_SUCCESS;
    TNC_QUATERNION q;
    tnc_rotation_matrix_to_quaternion(&q, &p_transformations->rim_to_global, &status);
    p_ode_0->value = q.q[0];
    p_ode_1->value = q.q[1];
    p_ode_2->value = q.q[2];
    p_ode_3->value = q.q[3];
    return TNC_SUCCESS;
}

/* belt velocities, frames, equations 5, 4, 3, 2 => their derivatives; 0 */
int tnc_update_odes_belt_to_global_quaternion(const tnc_belt_velocities *p_belt_velocities,
                                              const tnc_transformations *p_transformations,
                                              tnc_transient_ode *p_ode_0, tnc_transient_ode *p_ode_1,
                                              tnc_transient_ode *p_ode_2, tnc_transient_ode *p_ode_3)
{
    TNC_REQUIRE(p_belt_velocities != NULL && p_transformations != NULL);
    TNC_REQUIRE(p_ode_0 != NULL && p_ode_1 != NULL && p_ode_2 != NULL && p_ode_3 != NULL);
    const TNC_VECTOR &omega = p_belt_velocities->rotation_velocity_belt;
    const TNC_QUATERNION &q_n = p_transformations->belt_quaternion;
    const double s = p_transformations->belt_quaternion_norm_squared;
    const TNC_QUATERNION p = tnc_create_quaternion(0.0, omega.x / 2.0, omega.y / 2.0, omega.z / 2.0);
    const TNC_QUATERNION qd = tnc_multiply_quaternions(&q_n, &p);
    const double e = tnc_quaternion_dot_product(&qd, &q_n);
    const TNC_QUATERNION rate = tnc_add_quaternions(1.0, &qd, -(e + k_quaternion_norm_gain * (s - 1.0)), &q_n);
    p_ode_0->derivative = rate.q[0];
    p_ode_1->derivative = rate.q[1];
    p_ode_2->derivative = rate.q[2];
    p_ode_3->derivative = rate.q[3];
    return TNC_SUCCESS;
}

/* windup equation, frames => rim and belt wheel-plane frames and the deflection angles; 0 or -1 */
int tnc_set_wheel_plane_transformations(const tnc_transient_ode *p_windup, tnc_transformations *p_transformations)
{
    TNC_REQUIRE(p_transformations != NULL);
    tnc_transformations *t = p_transformations;
    tnc_set_wheel_plane_transformation_matrix(&t->rim_to_global, &t->aligned_road_to_global,
                                              &t->unit_vector_rim_center_to_contact_point, &t->wheel_plane_to_global,
                                              &t->global_to_wheel_plane);
    tnc_set_wheel_plane_transformation_matrix(&t->belt_to_global, &t->belt_aligned_road_to_global,
                                              &t->unit_vector_belt_center_to_contact_point,
                                              &t->belt_wheel_plane_to_global, &t->global_to_belt_wheel_plane);
    return tnc_set_defl_angle_belt_to_rim(p_windup, p_transformations);
}

/* windup equation, frames (wheel-plane frames built) => deflection angles; 0, or -1 with the
 * angles unchanged */
int tnc_set_defl_angle_belt_to_rim(const tnc_transient_ode *p_windup, tnc_transformations *p_transformations)
{
    TNC_REQUIRE(p_windup != NULL && p_transformations != NULL);
    const TNC_MATRIX &w = p_transformations->wheel_plane_to_global;
    const TNC_MATRIX &wb = p_transformations->belt_wheel_plane_to_global;
    int status = TNC_SUCCESS;
    // A belt tilted, wound up or yawed by a small positive angle gives minus that angle, so that
    // the springs between rim and belt pull it back.
    const double tilt = -tnc_calculate_angle_between_unit_vectors(column_of(w, TNC_COMPONENT_Z),
                                                                  column_of(wb, TNC_COMPONENT_Y), &status);
    const double yaw = -tnc_calculate_angle_between_unit_vectors(column_of(w, TNC_COMPONENT_Y),
                                                                 column_of(wb, TNC_COMPONENT_X), &status);
    if (status != TNC_SUCCESS) {
        return TNC_FAILURE;
    }
    p_transformations->deflection_angles_belt_to_rim.x = tilt;
    p_transformations->deflection_angles_belt_to_rim.y = -p_windup->value;
    p_transformations->deflection_angles_belt_to_rim.z = yaw;
    return TNC_SUCCESS;
}

/* contact (road normal), frames (belt_to_global) => belt-aligned contact frame both ways; 0 */
int tnc_set_matrix_belt_aligned_road_to_global(const tnc_contact *p_contact, tnc_transformations *p_transformations)
{
    TNC_REQUIRE(p_contact != NULL && p_transformations != NULL);
    const TNC_VECTOR normal = tnc_contact_get_effective_road_normal(p_contact);
    return tnc_set_matrix_aligned_road_to_global(&normal, &p_transformations->belt_to_global,
                                                 &p_transformations->global_to_belt_aligned_road,
                                                 &p_transformations->belt_aligned_road_to_global);
}

/* frames => unit vector from belt centre to contact point, written only on success; 0 or -1 */
int tnc_set_vector_belt_center_to_contact_point(tnc_transformations *p_transformations)
{
    TNC_REQUIRE(p_transformations != NULL);
    return tnc_set_unit_vector_center_to_contact_point(&p_transformations->belt_to_global,
                                                       &p_transformations->belt_aligned_road_to_global,
                                                       &p_transformations->unit_vector_belt_center_to_contact_point);
}

/* out, a, b => a + b, also returned */
TNC_VECTOR tnc_calculate_belt_displacement(TNC_VECTOR *p_out, const TNC_VECTOR *p_a, const TNC_VECTOR *p_b)
{
    TNC_REQUIRE(p_out != NULL && p_a != NULL && p_b != NULL);
    *p_out = tnc_add_vector(*p_a, *p_b);
    return *p_out;
}

/* wheel input, equations, belt geometry => belt centre = wheel centre + displacement; 0 */
int tnc_set_belt_displacement(const tnc_wheel_input *p_wheel_input, const tnc_transient_system *p_transient_system,
                              tnc_belt_geometry *p_belt_geometry)
{
    TNC_REQUIRE(p_wheel_input != NULL && p_transient_system != NULL && p_belt_geometry != NULL);
    const TNC_VECTOR d = tnc_get_belt_linear_displacement(p_transient_system);
    tnc_calculate_belt_displacement(&p_belt_geometry->belt_center_position, &p_wheel_input->position, &d);
    return TNC_SUCCESS;
}

/* equations, matrix M, out => M (-d); 0 */
int tnc_set_belt_displacement_frame(const tnc_transient_system *p_transient_system, const TNC_MATRIX *p_matrix,
                                    TNC_VECTOR *p_out)
{
    TNC_REQUIRE(p_transient_system != NULL && p_matrix != NULL && p_out != NULL);
    const TNC_VECTOR d = tnc_get_belt_linear_displacement(p_transient_system);
    tnc_multiply_matvec(*p_matrix, tnc_multiply_scalvec(d, -1.0), p_out);
    return TNC_SUCCESS;
}

/* equations, frames, belt geometry => displacement_wheel_plane; 0 */
int tnc_set_belt_displacement_wheel_plane(const tnc_transient_system *p_transient_system,
                                          const tnc_transformations *p_transformations,
                                          tnc_belt_geometry *p_belt_geometry)
{
    TNC_REQUIRE(p_transformations != NULL && p_belt_geometry != NULL);
    return tnc_set_belt_displacement_frame(p_transient_system, &p_transformations->global_to_wheel_plane,
                                           &p_belt_geometry->displacement_wheel_plane);
}

/* D => length of (D_x, 0, D_z) */
double tnc_calculate_belt_deflection_wheel_plane(const TNC_VECTOR *p_displacement)
{
    TNC_REQUIRE(p_displacement != NULL);
    return tnc_vector_length_d(p_displacement->x, 0.0, p_displacement->z);
}

/* belt geometry => deflection_wheel_plane; 0 */
int tnc_set_belt_deflection_wheel_plane(tnc_belt_geometry *p_belt_geometry)
{
    TNC_REQUIRE(p_belt_geometry != NULL);
    p_belt_geometry->deflection_wheel_plane =
        tnc_calculate_belt_deflection_wheel_plane(&p_belt_geometry->displacement_wheel_plane);
    return TNC_SUCCESS;
}

/* out, contact point, belt centre, status, Fx, Fy, k_x, k_y, gamma => loaded belt radius vector,
 * also returned */
TNC_VECTOR tnc_calculate_loaded_belt_radius_vector(TNC_VECTOR *p_out, const TNC_VECTOR *p_contact_point,
                                                   const TNC_VECTOR *p_belt_center, int *p_status, double fx,
                                                   double fy, double k_x, double k_y, double gamma)
{
    TNC_REQUIRE(p_out != NULL && p_contact_point != NULL && p_belt_center != NULL && p_status != NULL);
    // The filtered forces deflect the belt on its springs: the radius is taken to the deflected
    // belt, whose lateral deflection tilts with the camber between the lateral and in-plane springs.
    const double c = std::cos(gamma);
    const double s = std::sin(gamma);
    p_out->x = (p_contact_point->x - p_belt_center->x) + fx / k_x;
    p_out->y = (p_contact_point->y - p_belt_center->y) + fy * (c * c / k_y + s * s / k_x);
    p_out->z = (p_contact_point->z - p_belt_center->z) + fy * s * c * (1.0 / k_y - 1.0 / k_x);
    return *p_out;
}

/* contact point, belt centre, Fx, Fy, k_x, k_y, gamma, sign => length of that vector, negated for sign < 0 */
double tnc_calculate_loaded_belt_radius(const TNC_VECTOR *p_contact_point, const TNC_VECTOR *p_belt_center, double fx,
                                        double fy, double k_x, double k_y, double gamma, double sign)
{
    int status = TNC_SUCCESS;
    TNC_VECTOR radius;
    tnc_calculate_loaded_belt_radius_vector(&radius, p_contact_point, p_belt_center, &status, fx, fy, k_x, k_y,
                                            gamma);
    const double length = tnc_vector_length(radius);
    return sign < 0.0 ? -length : length;
}

/* equations, belt velocities => entry 1 (X12, X13, X14); 0 */
int tnc_set_belt_rotation_velocity_in_belt_frame(const tnc_transient_system *p_transient_system,
                                                 tnc_belt_velocities *p_belt_velocities)
{
    TNC_REQUIRE(p_transient_system != NULL && p_belt_velocities != NULL);
    p_belt_velocities->rotation_velocity_belt =
        states_from(p_transient_system, TNC_COMPONENT_ODE_BELT_ANGULAR_VELOCITY_X);
    return TNC_SUCCESS;
}

/* equations, belt velocities => entry 4 (X6, X7, X8); 0 */
int tnc_set_belt_translation_velocity_in_global_frame(const tnc_transient_system *p_transient_system,
                                                      tnc_belt_velocities *p_belt_velocities)
{
    TNC_REQUIRE(p_transient_system != NULL && p_belt_velocities != NULL);
    p_belt_velocities->translation_velocity_global = states_from(p_transient_system, TNC_COMPONENT_ODE_BELT_VELOCITY_X);
    return TNC_SUCCESS;
}

/* frames, belt velocities => entry 2 = B entry 1; 0 */
int tnc_set_belt_rotation_velocity_in_global_frame(const tnc_transformations *p_transformations,
                                                   tnc_belt_velocities *p_belt_velocities)
{
    TNC_REQUIRE(p_transformations != NULL && p_belt_velocities != NULL);
    tnc_multiply_matvec(p_transformations->belt_to_global, p_belt_velocities->rotation_velocity_belt,
                        &p_belt_velocities->rotation_velocity_global);
    return TNC_SUCCESS;
}

/* frames, belt velocities => entry 3 = Gba entry 2; 0 */
int tnc_set_belt_rotation_velocity_in_contact_patch_frame(const tnc_transformations *p_transformations,
                                                          tnc_belt_velocities *p_belt_velocities)
{
    TNC_REQUIRE(p_transformations != NULL && p_belt_velocities != NULL);
    tnc_multiply_matvec(p_transformations->global_to_belt_aligned_road, p_belt_velocities->rotation_velocity_global,
                        &p_belt_velocities->rotation_velocity_contact_patch);
    return TNC_SUCCESS;
}

/* frames, belt velocities => entry 5 = Gba entry 4; 0 */
int tnc_set_belt_translation_velocity_in_contact_patch_frame(const tnc_transformations *p_transformations,
                                                             tnc_belt_velocities *p_belt_velocities)
{
    TNC_REQUIRE(p_transformations != NULL && p_belt_velocities != NULL);
    tnc_multiply_matvec(p_transformations->global_to_belt_aligned_road,
                        p_belt_velocities->translation_velocity_global,
                        &p_belt_velocities->translation_velocity_contact_patch);
    return TNC_SUCCESS;
}

/* frames, step (Re), belt velocities => entry 6 = Gba (entry 2 x Re u_b); 0 */
int tnc_set_belt_frame_rotation_velocity_in_global_frame(const tnc_transformations *p_transformations,
                                                         const tnc_step_data *p_step_data,
                                                         tnc_belt_velocities *p_belt_velocities)
{
    TNC_REQUIRE(p_transformations != NULL && p_step_data != NULL && p_belt_velocities != NULL);
    return tnc_set_frame_rotation_induced_velocity_in_global_frame(
        &p_transformations->global_to_belt_aligned_road, &p_belt_velocities->rotation_velocity_global,
        &p_transformations->unit_vector_belt_center_to_contact_point, p_step_data->effective_rolling_radius,
        &p_belt_velocities->rotation_induced_velocity_contact_patch);
}

/* frames, road velocity, belt velocities => entry 9; 0 */
int tnc_set_road_translation_velocity_in_belt_contact_patch_frame(const tnc_transformations *p_transformations,
                                                                  const TNC_VECTOR *p_road_velocity,
                                                                  tnc_belt_velocities *p_belt_velocities)
{
    TNC_REQUIRE(p_transformations != NULL && p_road_velocity != NULL && p_belt_velocities != NULL);
    tnc_multiply_matvec(p_transformations->global_to_belt_aligned_road, *p_road_velocity,
                        &p_belt_velocities->road_translation_velocity_contact_patch);
    return TNC_SUCCESS;
}

/* frames, road angular velocity, belt velocities => entry 10; 0 */
int tnc_set_road_angular_velocity_in_belt_contact_patch_frame(const tnc_transformations *p_transformations,
                                                              const TNC_VECTOR *p_road_angular_velocity,
                                                              tnc_belt_velocities *p_belt_velocities)
{
    TNC_REQUIRE(p_transformations != NULL && p_road_angular_velocity != NULL && p_belt_velocities != NULL);
    tnc_multiply_matvec(p_transformations->global_to_belt_aligned_road, *p_road_angular_velocity,
                        &p_belt_velocities->road_rotation_velocity_contact_patch);
    return TNC_SUCCESS;
}

/* out, M, v_wheel, v_belt => M (v_belt - v_wheel), also returned */
TNC_VECTOR tnc_calculate_relative_belt_velocity_wheel_plane_frame(TNC_VECTOR *p_out, const TNC_MATRIX *p_matrix,
                                                                  const TNC_VECTOR *p_wheel_velocity,
                                                                  const TNC_VECTOR *p_belt_velocity)
{
    TNC_REQUIRE(p_out != NULL && p_matrix != NULL && p_wheel_velocity != NULL && p_belt_velocity != NULL);
    tnc_multiply_matvec(*p_matrix, tnc_add_vecvec(1.0, *p_belt_velocity, -1.0, *p_wheel_velocity), p_out);
    return *p_out;
}

/* frames, wheel velocities, belt velocities => entry 7; 0 */
int tnc_set_relative_belt_velocity_wheel_plane_frame(const tnc_transformations *p_transformations,
                                                     const tnc_wheel_velocities *p_wheel_velocities,
                                                     tnc_belt_velocities *p_belt_velocities)
{
    TNC_REQUIRE(p_transformations != NULL && p_wheel_velocities != NULL && p_belt_velocities != NULL);
    tnc_calculate_relative_belt_velocity_wheel_plane_frame(
        &p_belt_velocities->relative_velocity_wheel_plane, &p_transformations->global_to_wheel_plane,
        &p_wheel_velocities->translation_velocity_global, &p_belt_velocities->translation_velocity_global);
    return TNC_SUCCESS;
}

/* frames, wheel velocities, belt velocities => entry 8 = rim_to_belt (rim angular velocity); 0 */
int tnc_set_rim_rotation_velocity_in_belt_frame(const tnc_transformations *p_transformations,
                                                const tnc_wheel_velocities *p_wheel_velocities,
                                                tnc_belt_velocities *p_belt_velocities)
{
    TNC_REQUIRE(p_transformations != NULL && p_wheel_velocities != NULL && p_belt_velocities != NULL);
    tnc_multiply_matvec(p_transformations->rim_to_belt, p_wheel_velocities->rotation_velocity_rim,
                        &p_belt_velocities->rim_rotation_velocity_belt);
    return TNC_SUCCESS;
}

/* contact, frames, equations, step, belt velocities => entries 1, 4, 2, 3, 5, 6, 9, 10; 0 */
int tnc_set_belt_velocities(const tnc_contact *p_contact, const tnc_transformations *p_transformations,
                            const tnc_transient_system *p_transient_system, const tnc_step_data *p_step_data,
                            tnc_belt_velocities *p_belt_velocities)
{
    TNC_REQUIRE(p_contact != NULL);
    tnc_set_belt_rotation_velocity_in_belt_frame(p_transient_system, p_belt_velocities);
    tnc_set_belt_translation_velocity_in_global_frame(p_transient_system, p_belt_velocities);
    tnc_set_belt_rotation_velocity_in_global_frame(p_transformations, p_belt_velocities);
    tnc_set_belt_rotation_velocity_in_contact_patch_frame(p_transformations, p_belt_velocities);
    tnc_set_belt_translation_velocity_in_contact_patch_frame(p_transformations, p_belt_velocities);
    tnc_set_belt_frame_rotation_velocity_in_global_frame(p_transformations, p_step_data, p_belt_velocities);
    const TNC_VECTOR road_velocity = tnc_contact_get_road_total_velocity(p_contact);
    const TNC_VECTOR road_angular_velocity = tnc_contact_get_road_angular_velocity(p_contact);
    tnc_set_road_translation_velocity_in_belt_contact_patch_frame(p_transformations, &road_velocity,
                                                                  p_belt_velocities);
    tnc_set_road_angular_velocity_in_belt_contact_patch_frame(p_transformations, &road_angular_velocity,
                                                              p_belt_velocities);
    return TNC_SUCCESS;
}

/* wheel contact-patch velocities, out => translation velocity copied; 0 */
int tnc_set_contact_patch_translation_velocity_rigid_ring(const tnc_contact_patch_velocities *p_wheel_patch,
                                                          tnc_contact_patch_velocities *p_out)
{
    TNC_REQUIRE(p_wheel_patch != NULL && p_out != NULL);
    // The contact point moves with the wheel; only slip and rotation follow the belt.
    p_out->translation_velocity = p_wheel_patch->translation_velocity;
    return TNC_SUCCESS;
}

/* belt velocities, out => rotation velocity of the belt relative to the road; 0 */
int tnc_set_contact_patch_rotation_velocity_rigid_ring(const tnc_belt_velocities *p_belt_velocities,
                                                       tnc_contact_patch_velocities *p_out)
{
    TNC_REQUIRE(p_belt_velocities != NULL && p_out != NULL);
    p_out->rotation_velocity = tnc_add_vecvec(1.0, p_belt_velocities->rotation_velocity_contact_patch, -1.0,
                                              p_belt_velocities->road_rotation_velocity_contact_patch);
    return TNC_SUCCESS;
}

/* belt velocities, out => slip velocity of the belt's contact point; 0 */
int tnc_set_contact_patch_slip_velocity_rigid_ring(const tnc_belt_velocities *p_belt_velocities,
                                                   tnc_contact_patch_velocities *p_out)
{
    TNC_REQUIRE(p_belt_velocities != NULL && p_out != NULL);
    return tnc_set_slip_velocity_in_contact_point_impl(&p_belt_velocities->translation_velocity_contact_patch,
                                                       &p_belt_velocities->rotation_induced_velocity_contact_patch,
                                                       &p_belt_velocities->road_translation_velocity_contact_patch,
                                                       &p_out->slip_velocity);
}

/* belt velocities, wheel velocities, wheel contact-patch velocities, step, out => the rigid ring's
 * contact-patch velocities; 0 */
int tnc_set_contact_patch_velocities_rigid_ring(const tnc_belt_velocities *p_belt_velocities,
                                                const tnc_wheel_velocities *p_wheel_velocities,
                                                const tnc_contact_patch_velocities *p_wheel_patch,
                                                const tnc_step_data *p_step_data,
                                                tnc_contact_patch_velocities *p_out)
{
    TNC_REQUIRE(p_wheel_velocities != NULL && p_step_data != NULL && p_out != NULL);
    tnc_set_contact_patch_translation_velocity_rigid_ring(p_wheel_patch, p_out);
    tnc_set_contact_patch_rotation_velocity_rigid_ring(p_belt_velocities, p_out);
    tnc_set_contact_patch_slip_velocity_rigid_ring(p_belt_velocities, p_out);
    p_out->yaw_velocity = tnc_calculate_tyre_yaw_velocity(
        p_out->rotation_velocity.z, p_wheel_velocities->rotation_velocity_rim.y, p_step_data->inclination_angle_raw);
    tnc_set_velocity_magnitude_contact_point(p_out);
    return TNC_SUCCESS;
}
