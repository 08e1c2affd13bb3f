// The turn-slip chain: its lags settle on the patch's turn slip, the moment state integrates the
// combination of their rates, the low-speed rate modification acts on all five together, and the
// chain decays without contact.
#include <gtest/gtest.h>

#include <cmath>

#include "dynamics_test_tyre.h"
#include "kernel/dynamics/tnc_transient_system.h"
#include "kernel/dynamics/tnc_turn_slip_equations.h"

namespace {

using dyn_test::zeroed;

class TurnSlipChain : public ::testing::Test {
protected:
    void SetUp() override
    {
        dyn_test::fill_tyre(tyre_, 61);
        mode_ = dyn_test::make_mode(3);
        mode_.slip_mode = 3;
        system_ = zeroed<tnc_transient_system>();
        ASSERT_EQ(tnc_initialize_transient_system(&mode_, &system_), 0);
        step_ = zeroed<tnc_step_data>();
        result_ = zeroed<tnc_result_structure>();
        result_.tyre_loads.contact_force.z = 4000.0;
        result_.tyre_loads.turn_slip_moment_ratio = 0.5;
        switches_ = zeroed<tnc_magic_formula_switches>();
        coefs_ = zeroed<tnc_transient_coefs>();
        coefs_.longitudinal.relaxation_length = 0.1;
        set_speed(10.0, 0.0);
        step_.wheel_velocities.rotation_velocity_rim.y = 10.0 / 0.3;
    }

    void set_speed(double vcx, double vsy)
    {
        velocities_ = zeroed<tnc_contact_patch_velocities>();
        velocities_.translation_velocity.x = vcx;
        velocities_.slip_velocity.y = vsy;
        velocities_.velocity_magnitude = std::hypot(vcx, vsy);
    }

    void run()
    {
        ASSERT_EQ(tnc_update_non_linear_odes_turnslip(&tyre_, &velocities_, &step_.wheel_velocities, &step_,
                                                      &step_.vertical_load_results, &result_, &switches_, &coefs_,
                                                      &system_),
                  0);
    }

    tnc_transient_ode &ode(int id) { return system_.odes[id]; }

    tnc_tyre_properties tyre_;
    tnc_simulation_mode mode_;
    tnc_transient_system system_;
    tnc_step_data step_;
    tnc_result_structure result_;
    tnc_magic_formula_switches switches_;
    tnc_transient_coefs coefs_;
    tnc_contact_patch_velocities velocities_;
};

TEST_F(TurnSlipChain, LagsSettleOnThePatchTurnSlipOverTheirOwnLengths)
{
    const double factors[] = {1.0, 0.5, 0.5, 0.667, 0.0};
    for (int id = 26; id <= 30; ++id) {
        EXPECT_EQ(tnc_get_relaxation_length_correction(&ode(id)), factors[id - 26]) << id;
    }
    EXPECT_EQ(tnc_get_relaxation_length_correction(&ode(21)), 0.0);

    // a yawing wheel: the lags' target is -psidot / (Vc + 1e-5); at the target nothing moves
    velocities_.yaw_velocity = 0.4;
    const double target = -0.4 / (10.0 + 1e-5);
    for (int id = 26; id <= 29; ++id) {
        ode(id).value = target;
    }
    ode(30).value = target * (1.0 + 4.0 - 4.0);
    run();
    for (int id = 26; id <= 30; ++id) {
        EXPECT_NEAR(ode(id).derivative, 0.0, 1e-12) << id;
    }
    for (int id = 26; id <= 29; ++id) {
        EXPECT_DOUBLE_EQ(ode(id).timeConstant, 0.1 * factors[id - 26]) << id;
    }

    // a cambered wheel rolling straight (psidot = 0): the camber spin less its reduction eps
    step_.inclination_angle_raw = 0.1;
    velocities_.yaw_velocity = 0.0;
    step_.vertical_load_results.dfz = 0.2;
    const double eps = 0.5 * (1.0 + 0.1 * 0.2);
    const double spin = -(1.0 - eps) * (10.0 / 0.3) * std::sin(0.1);
    EXPECT_DOUBLE_EQ(tnc_calculate_total_spin_steady_state(0.0, 10.0, 10.0 / 0.3, 0.1, 0.5, 0.1, 0.2), spin / 10.0);
    run();
    EXPECT_DOUBLE_EQ(ode(26).rightHandSide, spin);
}

TEST_F(TurnSlipChain, TheMomentStateIntegratesTheLagRatesAndSharesTheirRateModification)
{
    velocities_.yaw_velocity = 0.4;
    switches_.fade = 0.6;
    // growing from zero: d30 x x30 is 0, nothing is modified
    run();
    EXPECT_DOUBLE_EQ(ode(30).derivative, ode(26).derivative + 4.0 * ode(28).derivative - 4.0 * ode(29).derivative);
    const double unmodified[] = {ode(26).derivative, ode(27).derivative, ode(28).derivative, ode(29).derivative};

    // the same with x30 on the side it moves to: all five reduced by 1 - f c^2
    ode(30).value = ode(30).derivative * 1e-3;
    run();
    const double factor = 1.0 - 0.6 * 0.5 * 0.5;
    for (int id = 26; id <= 29; ++id) {
        EXPECT_DOUBLE_EQ(ode(id).derivative, unmodified[id - 26] * factor) << id;
        EXPECT_EQ(ode(id).rateModification, factor);
    }
    EXPECT_EQ(ode(30).rateModification, factor);

    // x30 on the other side: the moment state shrinks, nothing is reduced
    ode(30).value = -ode(30).value;
    run();
    for (int id = 26; id <= 29; ++id) {
        EXPECT_DOUBLE_EQ(ode(id).derivative, unmodified[id - 26]) << id;
    }
}

TEST_F(TurnSlipChain, WithoutContactAllFiveDecay)
{
    result_.tyre_loads.contact_force.z = 0.0;
    for (int id = 26; id <= 30; ++id) {
        ode(id).value = 0.01 * id;
    }
    run();
    for (int id = 26; id <= 30; ++id) {
        EXPECT_DOUBLE_EQ(ode(id).derivative, -500.0 * 0.01 * id) << id;
    }
}

// Sliding sideways on a short patch the planar speed runs far ahead of the stability length: the
// lags' time constants are floored so that no lag is faster than the 1 ms step can follow.
TEST_F(TurnSlipChain, SlidingKeepsTheLagsWithinTheReachOfTheFixedStep)
{
    coefs_.longitudinal.relaxation_length = 0.005;
    set_speed(0.5, 15.0);
    run();
    for (int id = 26; id <= 29; ++id) {
        EXPECT_LE(ode(id).gain / ode(id).timeConstant, 2000.0 * (1.0 + 1e-12)) << id;
    }
    // rolling, the floor does not bind
    coefs_.longitudinal.relaxation_length = 0.1;
    set_speed(30.0, 0.5);
    run();
    EXPECT_DOUBLE_EQ(ode(27).timeConstant, 0.05);
}

} // namespace
