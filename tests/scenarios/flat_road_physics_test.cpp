// Whole-tyre scenarios on the flat road through the exported interface, checked against physical
// expectations: the load-deflection law of a wheel held at a height, free rolling, and the
// mirror symmetry of a tyre mounted on the other side.
#include <gtest/gtest.h>

#include <cmath>

#include "interface/tnc/api_test_support.h"
#include "tnc_api.h"

namespace {

using api_test::ApiTest;
using api_test::read_output;
using api_test::step_output;
using api_test::wheel_state;

// height => vertical force of the load-deflection law at rest (no speed, no camber, nominal
// pressure: correction factor 1), from the properties of tyre_car_fittyp62.tir
double load_deflection_law(double z)
{
    const double r0 = api_test::k_unloaded_radius;
    const double fz0 = api_test::k_fnomin;
    const double ratio = r0 * api_test::k_vertical_stiffness / fz0;
    const double q_fz1 = std::sqrt(ratio * ratio - 4.0 * api_test::k_q_fz2);
    const double free_radius = r0 * api_test::k_q_re0;
    const double x = (free_radius - z) / r0;
    return x > 0.0 ? fz0 * (q_fz1 * x + api_test::k_q_fz2 * x * x) : 0.0;
}

class HeldWheel : public ApiTest, public ::testing::WithParamInterface<int> {};

TEST_P(HeldWheel, VerticalForceFollowsTheLoadDeflectionLaw)
{
    tnc_api_tire *tire = make_initialised_tire(GetParam());
    ASSERT_NE(nullptr, tire);
    double time = 0.0;
    for (double z : {0.305, 0.30, 0.295, 0.29, 0.28}) {
        wheel_state s;
        s.time = time;
        s.z = z;
        time += 0.01;
        ASSERT_EQ(1, step(tire, s));
        const step_output out = read_output(tire);
        const double expected = load_deflection_law(z);
        EXPECT_GT(expected, 0.0);
        EXPECT_NEAR(expected, out.varinf[2], 1e-9 * expected) << "height " << z;
        EXPECT_NEAR(expected, out.force[2], 1e-9 * expected) << "height " << z;
        EXPECT_NEAR(z, out.varinf[11], 1e-12) << "loaded radius at " << z;
        EXPECT_NEAR(api_test::k_unloaded_radius * api_test::k_q_re0 - z, out.varinf[13], 1e-12);
    }
    // Lifted above the free radius: no contact, no force, no moment.
    wheel_state lifted;
    lifted.time = time;
    lifted.z = 0.32;
    lifted.vx = 5.0;
    ASSERT_EQ(1, step(tire, lifted));
    const step_output out = read_output(tire);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(0.0, out.force[i]);
        EXPECT_EQ(0.0, out.moment[i]);
    }
    EXPECT_EQ(0.0, out.varinf[2]);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, HeldWheel, ::testing::Values(11104, 11114, 13103));

class RollingTest : public ApiTest {
protected:
    // tyre, speed => outputs after rolling freely: the spin follows the tyre's own effective radius
    step_output roll_freely(tnc_api_tire *tire, double speed)
    {
        double effective_radius = 0.3;
        step_output out{};
        for (int k = 0; k < 400; ++k) {
            wheel_state s;
            s.time = 0.001 * k;
            s.x = speed * s.time;
            s.vx = speed;
            s.omega = speed / effective_radius;
            EXPECT_EQ(1, step(tire, s));
            out = read_output(tire);
            effective_radius = out.varinf[12];
        }
        return out;
    }
};

TEST_F(RollingTest, FreeRollingGivesNearZeroHorizontalForces)
{
    for (int use_mode : {11104, 11114, 13104}) {
        tnc_api_tire *tire = make_initialised_tire(use_mode);
        ASSERT_NE(nullptr, tire);
        const step_output out = roll_freely(tire, 20.0);
        const double fz = out.varinf[2];
        EXPECT_GT(fz, 1000.0);
        EXPECT_LT(std::fabs(out.varinf[6]), 1e-6) << use_mode; // slip ratio
        EXPECT_LT(std::fabs(out.force[0]), 0.01 * fz) << use_mode;
        EXPECT_LT(std::fabs(out.force[1]), 0.01 * fz) << use_mode;
        if (use_mode == 13104) {
            // Symmetric data: nothing pulls sideways at zero slip.
            EXPECT_LT(std::fabs(out.force[1]), 1e-6 * fz);
        }
        // Rolling resistance brakes the wheel.
        EXPECT_LT(out.varinf[4], 0.0) << use_mode;
    }
}

TEST_F(RollingTest, BrakingAndCorneringForcesOpposeTheSlip)
{
    tnc_api_tire *tire = make_initialised_tire(13104);
    ASSERT_NE(nullptr, tire);
    wheel_state braking;
    braking.vx = 20.0;
    braking.omega = 20.0 * 0.9 / 0.305;
    ASSERT_EQ(1, step(tire, braking));
    step_output out = read_output(tire);
    EXPECT_LT(out.varinf[6], -0.05);
    EXPECT_LT(out.force[0], -0.5 * out.varinf[2]);
    wheel_state cornering;
    cornering.time = 0.01;
    cornering.vx = 20.0;
    cornering.vy = 1.0; // moving to the left: the road pushes the tyre to the right
    cornering.omega = 20.0 / 0.305;
    ASSERT_EQ(1, step(tire, cornering));
    out = read_output(tire);
    EXPECT_LT(out.force[1], -0.3 * out.varinf[2]);
}

// The same tyre on the other side of the vehicle, driven through the mirrored manoeuvre, gives
// the mirrored forces and moments.
TEST_F(ApiTest, AMirroredTyreGivesTheMirroredLateralForce)
{
    tnc_api_tire *left = make_initialised_tire(11104);
    tnc_api_tire *mirrored = make_initialised_tire(14104);
    ASSERT_NE(nullptr, left);
    ASSERT_NE(nullptr, mirrored);
    const double lateral_speeds[] = {0.0, 0.3, -0.8, 1.5};
    const double cambers[] = {0.0, 0.03, -0.05};
    double time = 0.0;
    for (double vy : lateral_speeds) {
        for (double camber : cambers) {
            wheel_state s;
            s.time = time;
            time += 0.01;
            s.vx = 18.0;
            s.vy = vy;
            s.omega = 18.0 * 0.98 / 0.305;
            s.camber = camber;
            s.z = 0.29;
            wheel_state m = s;
            m.vy = -vy;
            m.camber = -camber;
            ASSERT_EQ(1, step(left, s));
            ASSERT_EQ(1, step(mirrored, m));
            const step_output a = read_output(left);
            const step_output b = read_output(mirrored);
            const double scale = 1e-9 * a.varinf[2];
            EXPECT_NEAR(a.force[0], b.force[0], scale) << vy << " " << camber;
            EXPECT_NEAR(a.force[1], -b.force[1], scale) << vy << " " << camber;
            EXPECT_NEAR(a.force[2], b.force[2], scale) << vy << " " << camber;
            EXPECT_NEAR(a.moment[0], -b.moment[0], scale) << vy << " " << camber;
            EXPECT_NEAR(a.moment[2], -b.moment[2], scale) << vy << " " << camber;
            EXPECT_NEAR(a.varinf[7], -b.varinf[7], 1e-12) << vy << " " << camber;
        }
    }
}

} // namespace
