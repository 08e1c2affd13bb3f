// Belt kinematics of the rigid ring: quaternion conversions and normalisation, the three-angle
// orientation, deflection angles and the belt's geometric quantities.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "generic/tnc_types.h"
#include "kernel/dynamics/tnc_belt_kinematics.h"
#include "kernel/dynamics/tnc_belt_types.h"
#include "kernel/dynamics/tnc_frames.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/dynamics/tnc_transient_system.h"
#include "kernel/dynamics/rotation_test_helpers.h"

namespace {

using namespace rotation_test;

tnc_transient_ode ode_with(double value)
{
    tnc_transient_ode ode;
    std::memset(&ode, 0, sizeof ode);
    ode.value = value;
    return ode;
}

double largest_difference(const TNC_MATRIX &a, const TNC_MATRIX &b)
{
    double d = 0.0;
    for (int i = 0; i < 9; ++i) {
        d = std::fmax(d, std::fabs(a.m[i] - b.m[i]));
    }
    return d;
}

// rim orientation => the belt orientation the start gives it (quaternion belt)
TNC_MATRIX belt_started_on(const TNC_MATRIX &rim)
{
    tnc_transformations frames;
    std::memset(&frames, 0, sizeof frames);
    frames.rim_to_global = rim;
    tnc_transient_ode q0 = ode_with(0.0), q1 = ode_with(0.0), q2 = ode_with(0.0), q3 = ode_with(0.0);
    tnc_initialize_quaternion_states(&frames, &q0, &q1, &q2, &q3);
    tnc_update_transform_belt_to_global_with_quaternion(&q0, &q1, &q2, &q3, &frames);
    return frames.belt_to_global;
}

// The belt starts aligned with the rim whatever the rim's rotation: yawed and cambered wheels
// included, where the diagonal of the matrix alone does not fix the quaternion's signs.
TEST(BeltQuaternion, BeltStartsAlignedWithTheRimForRandomRotations)
{
    std::mt19937 generator(11);
    std::uniform_real_distribution<double> angle(-pi, pi);
    for (int i = 0; i < 2000; ++i) {
        const TNC_MATRIX rim =
            multiply(rotation_z(angle(generator)), multiply(rotation_y(angle(generator)), rotation_x(angle(generator))));
        ASSERT_LT(largest_difference(rim, belt_started_on(rim)), 1e-12) << "rotation " << i;
    }
    // The case that the diagonal alone gets wrong: 90 degrees about z, then 30 degrees about y.
    const TNC_MATRIX yawed_and_cambered = multiply(rotation_z(pi / 2.0), rotation_y(pi / 6.0));
    EXPECT_LT(largest_difference(yawed_and_cambered, belt_started_on(yawed_and_cambered)), 1e-12);
}

// Where the diagonal already rebuilds the matrix its quaternion stands: +-30 degrees about y and
// 90 degrees about z.
TEST(BeltQuaternion, SingleAxisRotationsKeepTheirSignConvention)
{
    const double c15 = std::cos(pi / 12.0);
    const double s15 = std::sin(pi / 12.0);
    struct {
        TNC_MATRIX rim;
        double expected[4];
    } cases[] = {
        {rotation_y(pi / 6.0), {c15, 0.0, s15, 0.0}},
        {rotation_y(-pi / 6.0), {-c15, 0.0, s15, 0.0}},
        {rotation_z(pi / 2.0), {std::sqrt(0.5), 0.0, 0.0, std::sqrt(0.5)}},
    };
    for (const auto &c : cases) {
        int status = TNC_SUCCESS;
        TNC_QUATERNION q;
        tnc_rotation_matrix_to_quaternion(&q, &c.rim, &status);
        EXPECT_EQ(TNC_SUCCESS, status);
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(c.expected[k], q.q[k], 1e-12) << k;
        }
    }
}

// Normalisation is exact for any size of state: a host solver starting from tiny states gets a
// rotation, and only the zero quaternion falls back to the global orientation.
TEST(BeltQuaternion, StatesOfAnySizeGiveAUnitQuaternion)
{
    const TNC_MATRIX rim = multiply(rotation_z(0.7), rotation_x(-0.2));
    int status = TNC_SUCCESS;
    TNC_QUATERNION q;
    tnc_rotation_matrix_to_quaternion(&q, &rim, &status);
    for (double scale : {1e-9, 1e-3, 0.5, 1.0, 2.0, 1e3}) {
        tnc_transient_ode q0 = ode_with(scale * q.q[0]), q1 = ode_with(scale * q.q[1]);
        tnc_transient_ode q2 = ode_with(scale * q.q[2]), q3 = ode_with(scale * q.q[3]);
        tnc_transformations frames;
        std::memset(&frames, 0, sizeof frames);
        tnc_update_transform_belt_to_global_with_quaternion(&q0, &q1, &q2, &q3, &frames);
        EXPECT_LT(largest_difference(rim, frames.belt_to_global), 1e-12) << scale;
        EXPECT_NEAR(scale * scale, frames.belt_quaternion_norm_squared, 1e-12 * scale * scale);
        EXPECT_LT(largest_difference(transposed(rim), frames.global_to_belt), 1e-12);
    }
    tnc_transient_ode zero = ode_with(0.0);
    tnc_transformations frames;
    std::memset(&frames, 0, sizeof frames);
    tnc_update_transform_belt_to_global_with_quaternion(&zero, &zero, &zero, &zero, &frames);
    EXPECT_EQ(1.0, frames.belt_quaternion.q[0]);
    EXPECT_EQ(0.0, frames.belt_quaternion_norm_squared);
    EXPECT_LT(largest_difference(rotation_x(0.0), frames.belt_to_global), 1e-15);
}

// The norm gain drives the squared norm back to 1: +10 on member 0 from zero states, -30 from (2, 0, 0, 0);
// at unit norm the rate is the kinematic one, orthogonal to the quaternion.
TEST(BeltQuaternion, NormGainAndKinematicRate)
{
    tnc_belt_velocities belt;
    std::memset(&belt, 0, sizeof belt);
    struct {
        double q0;
        double expected_rate;
    } cases[] = {{0.0, 10.0}, {2.0, -30.0}};
    for (const auto &c : cases) {
        tnc_transient_ode q0 = ode_with(c.q0), q1 = ode_with(0.0), q2 = ode_with(0.0), q3 = ode_with(0.0);
        tnc_transformations frames;
        std::memset(&frames, 0, sizeof frames);
        tnc_update_transform_belt_to_global_with_quaternion(&q0, &q1, &q2, &q3, &frames);
        tnc_update_odes_belt_to_global_quaternion(&belt, &frames, &q0, &q1, &q2, &q3);
        EXPECT_DOUBLE_EQ(c.expected_rate, q0.derivative);
    }
    belt.rotation_velocity_belt = {0.3, 50.0, -0.2};
    const TNC_MATRIX rim = rotation_y(0.4);
    int status = TNC_SUCCESS;
    TNC_QUATERNION q;
    tnc_rotation_matrix_to_quaternion(&q, &rim, &status);
    tnc_transient_ode q0 = ode_with(q.q[0]), q1 = ode_with(q.q[1]), q2 = ode_with(q.q[2]), q3 = ode_with(q.q[3]);
    tnc_transformations frames;
    std::memset(&frames, 0, sizeof frames);
    tnc_update_transform_belt_to_global_with_quaternion(&q0, &q1, &q2, &q3, &frames);
    tnc_update_odes_belt_to_global_quaternion(&belt, &frames, &q0, &q1, &q2, &q3);
    const double dot = q0.derivative * q.q[0] + q1.derivative * q.q[1] + q2.derivative * q.q[2] +
                       q3.derivative * q.q[3];
    EXPECT_NEAR(0.0, dot, 1e-12);
    // Spin about the belt's own y axis: d/dt of a rotation about y by angle a is (-sin(a/2), 0, cos(a/2), 0) w/2.
    EXPECT_NEAR(25.0 * std::cos(0.2), q2.derivative, 0.3);
}

// Three-angle belt: zero angles give the rim's frame; the matrix is Rx Ry Rz of the states.
TEST(BeltOrientation, ThreeAngleBeltFollowsTheRim)
{
    tnc_transformations frames;
    std::memset(&frames, 0, sizeof frames);
    frames.rim_to_global = rotation_z(0.3);
    tnc_transient_ode ax = ode_with(0.0), ay = ode_with(0.0), az = ode_with(0.0);
    tnc_update_transform_belt_to_global(&ax, &ay, &az, &frames);
    EXPECT_LT(largest_difference(frames.rim_to_global, frames.belt_to_global), 1e-15);
    ax.value = 0.1;
    ay.value = -0.2;
    az.value = 0.05;
    tnc_update_transform_belt_to_global(&ax, &ay, &az, &frames);
    const TNC_MATRIX expected = multiply(rotation_x(0.1), multiply(rotation_y(-0.2), rotation_z(0.05)));
    EXPECT_LT(largest_difference(expected, frames.belt_to_rim), 1e-15);
    EXPECT_LT(largest_difference(multiply(rotation_z(0.3), expected), frames.belt_to_global), 1e-15);
    EXPECT_LT(largest_difference(transposed(frames.belt_to_global), frames.global_to_belt), 1e-15);
}

// frames with rim = identity and a belt turned by the given matrix, both on a flat road
tnc_transformations frames_with_belt(const TNC_MATRIX &belt)
{
    tnc_transformations frames;
    std::memset(&frames, 0, sizeof frames);
    frames.rim_to_global = rotation_x(0.0);
    frames.belt_to_global = belt;
    const TNC_VECTOR up = {0.0, 0.0, 1.0};
    tnc_set_matrix_aligned_road_to_global(&up, &frames.rim_to_global, &frames.global_to_aligned_road,
                                          &frames.aligned_road_to_global);
    tnc_set_matrix_aligned_road_to_global(&up, &frames.belt_to_global, &frames.global_to_belt_aligned_road,
                                          &frames.belt_aligned_road_to_global);
    tnc_set_vector_rim_center_to_contact_point(&frames);
    tnc_set_vector_belt_center_to_contact_point(&frames);
    return frames;
}

// Small tilt, windup and yaw of the belt give minus those angles, so that the springs restore.
TEST(BeltOrientation, DeflectionAnglesAreRestoringForSmallRotations)
{
    const double a = 0.01;
    struct {
        TNC_MATRIX belt;
        double windup;
        TNC_VECTOR expected;
    } cases[] = {
        {rotation_x(a), 0.0, {-a, 0.0, 0.0}},
        {rotation_z(a), 0.0, {0.0, 0.0, -a}},
        {rotation_x(0.0), a, {0.0, -a, 0.0}},
    };
    for (const auto &c : cases) {
        tnc_transformations frames = frames_with_belt(c.belt);
        tnc_transient_ode windup = ode_with(c.windup);
        ASSERT_EQ(TNC_SUCCESS, tnc_set_wheel_plane_transformations(&windup, &frames));
        EXPECT_NEAR(c.expected.x, frames.deflection_angles_belt_to_rim.x, 1e-6);
        EXPECT_NEAR(c.expected.y, frames.deflection_angles_belt_to_rim.y, 1e-15);
        EXPECT_NEAR(c.expected.z, frames.deflection_angles_belt_to_rim.z, 1e-6);
    }
}

// A belt displaced upwards by 1 cm on an upright wheel: the wheel centre lies 1 cm below it in
// the wheel plane; a belt radius vector without forces is the plain centre-to-point vector.
TEST(BeltGeometry, DisplacementInTheWheelPlaneAndBeltRadius)
{
    tnc_transient_system system;
    std::memset(&system, 0, sizeof system);
    system.odes[TNC_COMPONENT_ODE_BELT_DISPLACEMENT_Z].value = 0.01;
    tnc_transformations frames = frames_with_belt(rotation_x(0.0));
    tnc_transient_ode windup = ode_with(0.0);
    tnc_set_wheel_plane_transformations(&windup, &frames);
    tnc_belt_geometry belt;
    std::memset(&belt, 0, sizeof belt);
    tnc_set_belt_displacement_wheel_plane(&system, &frames, &belt);
    tnc_set_belt_deflection_wheel_plane(&belt);
    EXPECT_NEAR(0.0, belt.displacement_wheel_plane.x, 1e-15);
    EXPECT_NEAR(-0.01, belt.displacement_wheel_plane.z, 1e-15);
    EXPECT_NEAR(0.01, belt.deflection_wheel_plane, 1e-15);

    const TNC_VECTOR point = {0.1, 0.0, 0.0};
    const TNC_VECTOR centre = {0.0, 0.0, 0.3};
    EXPECT_NEAR(std::sqrt(0.01 + 0.09), tnc_calculate_loaded_belt_radius(&point, &centre, 0.0, 0.0, 1e5, 1e5, 0.1, 1.0),
                1e-15);
    EXPECT_NEAR(-std::sqrt(0.1), tnc_calculate_loaded_belt_radius(&point, &centre, 0.0, 0.0, 1e5, 1e5, 0.1, -1.0),
                1e-15);
    // The filtered forces shift the point by their deflection of the belt springs.
    int status = TNC_SUCCESS;
    TNC_VECTOR radius;
    tnc_calculate_loaded_belt_radius_vector(&radius, &point, &centre, &status, 1000.0, 500.0, 1e5, 2e5, 0.0);
    EXPECT_NEAR(0.1 + 0.01, radius.x, 1e-15);
    EXPECT_NEAR(0.0025, radius.y, 1e-15);
    EXPECT_NEAR(-0.3, radius.z, 1e-15);
}

// The rigid ring's patch velocities: the contact point moves with the wheel; slip and rotation
// follow the belt.
TEST(BeltVelocities, ContactPatchVelocitiesFollowTheBelt)
{
    tnc_belt_velocities belt;
    std::memset(&belt, 0, sizeof belt);
    belt.translation_velocity_contact_patch = {20.0, 1.0, 0.5};
    belt.rotation_induced_velocity_contact_patch = {-19.0, 0.0, 0.0};
    belt.road_translation_velocity_contact_patch = {0.5, 0.0, 0.0};
    belt.rotation_velocity_contact_patch = {0.0, 60.0, 0.3};
    belt.road_rotation_velocity_contact_patch = {0.0, 0.0, 0.1};
    tnc_wheel_velocities wheel;
    std::memset(&wheel, 0, sizeof wheel);
    wheel.rotation_velocity_rim.y = 60.0;
    tnc_step_data step;
    std::memset(&step, 0, sizeof step);
    step.inclination_angle_raw = 0.1;
    tnc_contact_patch_velocities wheel_patch;
    std::memset(&wheel_patch, 0, sizeof wheel_patch);
    wheel_patch.translation_velocity = {19.5, 0.2, 0.0};
    tnc_contact_patch_velocities out;
    std::memset(&out, 0, sizeof out);
    tnc_set_contact_patch_velocities_rigid_ring(&belt, &wheel, &wheel_patch, &step, &out);
    EXPECT_EQ(19.5, out.translation_velocity.x);
    EXPECT_DOUBLE_EQ(0.5, out.slip_velocity.x);
    EXPECT_DOUBLE_EQ(1.0, out.slip_velocity.y);
    EXPECT_EQ(0.0, out.slip_velocity.z);
    EXPECT_DOUBLE_EQ(0.2, out.rotation_velocity.z);
    EXPECT_DOUBLE_EQ(0.2 - std::sin(0.1) * 60.0, out.yaw_velocity);
    EXPECT_DOUBLE_EQ(std::sqrt(19.5 * 19.5 + 1.0), out.velocity_magnitude);
}

} // namespace
