// Contact-point velocities relative to the road and the kinematic slips derived from them.
#include <gtest/gtest.h>

#include <cmath>

#include "dynamics_test_tyre.h"
#include "kernel/dynamics/tnc_contact_patch_velocities.h"
#include "kernel/dynamics/tnc_frames.h"

namespace {

using dyn_test::zeroed;

// Checks how contact-point velocities are formed and how the kinematic slips follow from them. The
// first test runs the whole setter on a hand-filled wheel record, and the next two call the vector
// helpers alone with values exact in binary, so strict equality holds. The parameterised test
// feeds ready-made velocities to the slip setter, and the last one passes a yaw velocity on to the
// turn slip. The tests share no state, so their order is free.
TEST(ContactPatchVelocities, FromTheWheelVelocities)
{
    tnc_wheel_velocities wheel = zeroed<tnc_wheel_velocities>();
    wheel.translation_velocity_contact_patch = {10.0, 1.0, 0.2};
    wheel.rotation_induced_velocity_contact_patch = {-9.5, 0.0, 0.05};
    wheel.road_translation_velocity_contact_patch = {0.5, 0.1, 0.1};
    wheel.rotation_velocity_contact_patch = {0.1, -30.0, 0.3};
    wheel.road_rotation_velocity_contact_patch = {0.0, 0.0, 0.1};
    // The rim spin differs from the patch value of -30.0, so the yaw check shows which of the two
    // is used.
    wheel.rotation_velocity_rim = {0.0, -32.0, 0.0};
    tnc_step_data step = zeroed<tnc_step_data>();
    step.inclination_angle_raw = 0.1;
    step.inclination_angle = 0.05; // the limited angle must not be used

    tnc_contact_patch_velocities v = zeroed<tnc_contact_patch_velocities>();
    ASSERT_EQ(tnc_set_velocities_in_contact_patch(&wheel, &step, &v), 0);
    EXPECT_DOUBLE_EQ(v.translation_velocity.x, 9.5);
    EXPECT_DOUBLE_EQ(v.translation_velocity.y, 0.9);
    EXPECT_DOUBLE_EQ(v.translation_velocity.z, (0.2 - 0.1) + 0.05);
    // The sum is 10.0 - 9.5 - 0.5, which is free rolling: no slip although the patch travels at
    // 9.5.
    EXPECT_NEAR(v.slip_velocity.x, 0.0, 1e-15);
    EXPECT_DOUBLE_EQ(v.slip_velocity.y, 0.9);
    EXPECT_EQ(v.slip_velocity.z, 0.0);
    EXPECT_DOUBLE_EQ(v.rotation_velocity.x, 0.1);
    EXPECT_DOUBLE_EQ(v.rotation_velocity.y, -30.0);
    EXPECT_DOUBLE_EQ(v.rotation_velocity.z, 0.2);
    // Only the planar parts count; the vertical 0.15 is left out.
    EXPECT_DOUBLE_EQ(v.velocity_magnitude, std::sqrt(9.5 * 9.5 + 0.9 * 0.9));
    // Camber turns part of the rim spin into yaw: 0.2 + 0.0998 * 32 is about 3.39.
    EXPECT_DOUBLE_EQ(v.yaw_velocity, 0.2 - std::sin(0.1) * -32.0);
    EXPECT_DOUBLE_EQ(tnc_get_translation_velocity_x(&v), 9.5);
    // The getter adds 1e-5 to the stored magnitude, so its result stays above zero at standstill.
    EXPECT_DOUBLE_EQ(tnc_get_velocity_magnitude(&v), v.velocity_magnitude + 1e-5);
}

TEST(ContactPatchVelocities, SlipVelocityHasNoVerticalPart)
{
    const TNC_VECTOR a = {1.0, 2.0, 30.0};
    const TNC_VECTOR b = {0.5, -1.0, -7.0};
    const TNC_VECTOR c = {0.25, 0.5, 4.0};
    // The nines prove that each component is overwritten, z included: the plain sum there would be
    // 30 - 7 - 4 = 19.
    TNC_VECTOR out = {9.0, 9.0, 9.0};
    tnc_calculate_slip_velocity_contact_point(&out, &a, &b, &c);
    EXPECT_EQ(out.x, 1.25);
    EXPECT_EQ(out.y, 0.5);
    EXPECT_EQ(out.z, 0.0);
}

TEST(ContactPatchVelocities, RotationVelocityPureForm)
{
    TNC_MATRIX swap_xy = {{0, 1, 0, 1, 0, 0, 0, 0, 1}};
    TNC_MATRIX twice = {{2, 0, 0, 0, 2, 0, 0, 0, 2}};
    const TNC_VECTOR v = {1.0, 2.0, 3.0};
    TNC_VECTOR out = {0.0, 0.0, 0.0};
    // Swapping gives (2, 1, 3) and doubling gives (4, 2, 6).
    tnc_calculate_rotation_velocity_contact_point(&out, &swap_xy, &twice, &v);
    EXPECT_EQ(out.x, 4.0);
    EXPECT_EQ(out.y, 2.0);
    EXPECT_EQ(out.z, 6.0);
}

// The first four fields are inputs, the last three the expected slips.
struct slip_case {
    double vcx;
    double vsx;
    double vsy;
    double psidot;
    double kappa;
    double alpha;
    double phi;
};

class KinematicSlips : public ::testing::TestWithParam<slip_case> {};

TEST_P(KinematicSlips, WithTheirStandstillGuards)
{
    const slip_case c = GetParam();
    tnc_tyre_properties tyre;
    dyn_test::fill_tyre(tyre, 61); // VXLOW = 1
    tnc_contact_patch_velocities v = zeroed<tnc_contact_patch_velocities>();
    // velocity_magnitude stays 0, so the setter has to get its speed from the components set here.
    v.translation_velocity.x = c.vcx;
    v.slip_velocity.x = c.vsx;
    v.slip_velocity.y = c.vsy;
    v.yaw_velocity = c.psidot;
    tnc_mf_input input = zeroed<tnc_mf_input>();
    ASSERT_EQ(tnc_set_slip_STS(&tyre, &v, &input), 0);
    EXPECT_DOUBLE_EQ(input.kappa_kin, c.kappa);
    EXPECT_DOUBLE_EQ(input.alpha_kin, c.alpha);
    EXPECT_DOUBLE_EQ(input.phi_kin, c.phi);
    // the slips for the forces are not touched
    EXPECT_EQ(input.kappa, 0.0);
    EXPECT_EQ(input.alpha, 0.0);
}

// In the second row -(-1.0) / 10 is 0.1, and the backward sign makes it -0.1. In the last row the
// planar speed 0.5 lies below the floor of 1, so the turn slip is -0.2 / 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, KinematicSlips,
    ::testing::Values(
        // standing wheel: the speed floor VXLOW
        slip_case{0.0, 0.1, 0.0, 0.0, -0.1, 0.0, 0.0},
        // rolling backwards: the sign of Vcx is applied to the longitudinal slip
        slip_case{-10.0, -1.0, 0.0, 0.0, -0.1, 0.0, 0.0},
        // lateral slip at standstill: close to +pi/2
        slip_case{0.0, 0.0, 0.5, 0.0, 0.0, std::atan2(0.5, 1e-10), 0.0},
        // rolling backwards with lateral slip: the angle of a forward-rolling wheel
        slip_case{-10.0, 0.0, 1.0, 0.0, 0.0, std::atan(0.1), 0.0},
        // turn slip: yaw over the planar speed, floored at VXLOW
        slip_case{20.0, 0.0, 0.0, 0.5, 0.0, 0.0, -0.025}, slip_case{0.3, 0.0, 0.4, 0.2, 0.0, std::atan2(0.4, 0.3), -0.2}));

// A plain TEST, listed without the Cases/ prefix of the parameterised runs, so a test filter must
// name both.
TEST(KinematicSlips, CamberedWheelSpinningWithoutYawHasTurnSlip)
{
    const double gamma = 0.1;
    const double spin = -50.0;
    const double psidot = tnc_calculate_tyre_yaw_velocity(0.0, spin, gamma);
    EXPECT_DOUBLE_EQ(psidot, -std::sin(gamma) * spin);
    EXPECT_NE(tnc_calculate_slip_turn_STS(15.0, 0.0, 1.0, psidot), 0.0);
}

} // namespace
