// The non-linear slip states: slips formed from the states, the equations settling at the
// kinematic slips, the trail relaxation length, the low-speed rate modification and the decay
// without contact.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "dynamics_test_tyre.h"
#include "kernel/dynamics/tnc_slip_states_nonlinear.h"
#include "kernel/dynamics/tnc_transient_system.h"

namespace {

using dyn_test::zeroed;

class NonLinearSlipStates : public ::testing::Test {
protected:
    void SetUp() override
    {
        mode_ = dyn_test::make_mode(3);
        system_ = zeroed<tnc_transient_system>();
        ASSERT_EQ(tnc_initialize_transient_system(&mode_, &system_), 0);
        result_ = zeroed<tnc_result_structure>();
        result_.tyre_loads.contact_force.z = 4000.0;
        result_.tyre_loads.relative_force_lon = 0.5;
        result_.tyre_loads.relative_force_lat = -0.8;
        switches_ = zeroed<tnc_magic_formula_switches>();
        coefs_ = zeroed<tnc_transient_coefs>();
        coefs_.longitudinal.relaxation_length = 0.07;
        coefs_.lateral.relaxation_length = 0.07;
        coefs_.trail.relaxation_length = 0.03;
        coefs_.longitudinal.slip_stiffness = 80000.0;
        coefs_.lateral.slip_stiffness = 55000.0;
        velocities_ = zeroed<tnc_contact_patch_velocities>();
    }

    void set_velocities(double vcx, double vsx, double vsy)
    {
        velocities_.translation_velocity.x = vcx;
        velocities_.slip_velocity.x = vsx;
        velocities_.slip_velocity.y = vsy;
    }

    void run(double camber = 0.0)
    {
        ASSERT_EQ(tnc_update_non_linear_odes_slip_state(&velocities_, &result_, &switches_, &coefs_, camber, &system_),
                  0);
    }

    tnc_transient_ode &ode(int id) { return system_.odes[id]; }

    tnc_simulation_mode mode_;
    tnc_transient_system system_;
    tnc_result_structure result_;
    tnc_magic_formula_switches switches_;
    tnc_transient_coefs coefs_;
    tnc_contact_patch_velocities velocities_;
};

// At constant speed and slip the states rest at the kinematic slips, forwards and backwards, and
// the trail state rests on the lateral one.
TEST_F(NonLinearSlipStates, StatesRestAtTheKinematicSlips)
{
    for (double vcx : {20.0, -8.0}) {
        set_velocities(vcx, 1.5, -0.7);
        ode(21).value = -1.5 / std::fabs(vcx);
        ode(22).value = -0.7 / std::fabs(vcx);
        ode(23).value = ode(22).value;
        run();
        for (int id : {21, 22, 23}) {
            EXPECT_NEAR(ode(id).derivative, 0.0, 1e-12) << vcx << " " << id;
        }
        tnc_mf_input input = zeroed<tnc_mf_input>();
        ASSERT_EQ(tnc_determine_slip_states_transient_non_linear(&mode_, &velocities_, &system_, &coefs_, &input), 0);
        EXPECT_DOUBLE_EQ(input.kappa, -1.5 / vcx); // the steady-state slip, sign of travel included
        EXPECT_DOUBLE_EQ(input.alpha, std::atan(-0.7 / std::fabs(vcx)));
        EXPECT_EQ(input.alpha_m, input.alpha);
    }
    // the patch's deformation rate takes part: a patch deflecting forwards drives the state like a
    // slip velocity backwards
    set_velocities(20.0, 0.0, 0.0);
    ode(15).derivative = 0.3;
    ode(21).value = 0.0;
    run();
    EXPECT_DOUBLE_EQ(ode(21).derivative, -0.3 / 0.07);
}

TEST_F(NonLinearSlipStates, LowSpeedSlowsGrowingStatesOnly)
{
    switches_.low_speed = 1;
    switches_.fade = 0.5;
    set_velocities(0.3, -0.2, 0.1);
    ode(21).value = 0.01; // growing: reduced by 1 - f c^2
    ode(22).value = -0.01; // shrinking: left alone
    run();
    const double lon = (0.2 - 0.3 * 0.01) / 0.07 * (1.0 - 0.5 * 0.25);
    EXPECT_DOUBLE_EQ(ode(21).derivative, lon);
    EXPECT_DOUBLE_EQ(ode(22).derivative, (0.1 + 0.3 * 0.01) / 0.07);
    EXPECT_EQ(ode(23).rateModification, 1.0);
}

TEST_F(NonLinearSlipStates, WithoutContactTheStatesDecay)
{
    result_.tyre_loads.contact_force.z = 0.0;
    set_velocities(20.0, 1.0, 1.0);
    for (int id : {21, 22, 23}) {
        ode(id).value = 0.1;
    }
    run();
    for (int id : {21, 22, 23}) {
        EXPECT_DOUBLE_EQ(ode(id).derivative, -50.0) << id;
    }
}

TEST_F(NonLinearSlipStates, AMotorcyclePatchMixesLateralAndRadialRates)
{
    set_velocities(10.0, 0.0, 0.2);
    ode(16).derivative = 0.05;
    ode(17).derivative = -0.03;
    run(0.4);
    EXPECT_DOUBLE_EQ(ode(22).rightHandSide, std::cos(0.4) * 0.05 + 0.2 + std::sin(0.4) * 0.03);
    run(0.0);
    EXPECT_DOUBLE_EQ(ode(22).rightHandSide, 0.05 + 0.2);
}

TEST_F(NonLinearSlipStates, TrailLengthAndSpinSign)
{
    // With the stability length as longitudinal length the trail length is R0 QDZ1, floored by speed;
    // a stability length of 0 gives the floor.
    EXPECT_DOUBLE_EQ(tnc_calculate_relaxation_length_pneumatic_trail(0.07, 0.07, 0.3, 0.1, 0.0),
                     0.3 * 0.1 / 0.07 * 0.07);
    EXPECT_DOUBLE_EQ(tnc_calculate_relaxation_length_pneumatic_trail(0.07, 0.07, 0.3, 0.1, 0.5), 0.5);
    EXPECT_EQ(tnc_calculate_relaxation_length_pneumatic_trail(0.0, 0.0, 0.3, 0.1, 0.004), 0.004);
    EXPECT_EQ(tnc_calculate_min_relaxation_length_pneumatic_trail(-25.0), 0.01);
    // a speed within 1e-5 of standstill counts as forwards
    EXPECT_EQ(tnc_calculate_spin_transient_non_linear(-0.5e-5, 0.3, 0.1), 0.5);
    EXPECT_EQ(tnc_calculate_spin_transient_non_linear(-2e-5, 0.3, 0.1), -0.5);
    EXPECT_EQ(tnc_calculate_turn_slip_transient_non_linear(0.5, 0.0), -0.5 / 1e-5);
}

} // namespace
