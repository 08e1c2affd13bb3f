// Filtered horizontal contact forces: equations 24 and 25 and the forces formed back from them.
#include <gtest/gtest.h>

#include <cmath>

#include "dynamics_test_tyre.h"
#include "kernel/dynamics/tnc_filter_forces.h"
#include "kernel/dynamics/tnc_transient_system.h"

namespace {

using dyn_test::zeroed;

// The fixture runs the two halves of the force filter in turn: post() turns contact forces into
// right-hand sides and derivatives of states 24 (longitudinal) and 25 (lateral), and deliver()
// turns the state values back into forces. Nothing integrates between them, so a test writes the
// state values itself.
class FilterForces : public ::testing::Test {
protected:
    // Must run first in each test, since it fills the tyre, mode, step and result. The switch is
    // stored before tnc_init_filtered_forces because that call reads it to pick the delivery
    // functions.
    void prepare(int version, int filter_switch)
    {
        dyn_test::fill_tyre(tyre_, version);
        mode_ = dyn_test::make_mode(2);
        mode_.filter_forces = filter_switch;
        ASSERT_EQ(tnc_init_filtered_forces(&mode_, &mode_.force_equations), 0);
        ASSERT_EQ(tnc_initialize_transient_system(&mode_, &system_), 0);
        step_ = zeroed<tnc_step_data>();
        step_.loaded_radius = 0.29;
        step_.inclination_angle_raw = 0.05;
        // Both deflections start equal. post() responds to the first and deliver() to the second,
        // so tests change them one at a time.
        step_.tyre_deflection = 0.02;
        step_.deflection_free_rolling = 0.02;
        result_ = zeroed<tnc_result_structure>();
        result_.tyre_loads.contact_force = {1200.0, -800.0, 4000.0};
    }

    void post()
    {
        ASSERT_EQ(tnc_magic_formula_post_filter_force(&tyre_, &tyre_.vertical, &step_, &result_, &system_), 0);
    }

    // Starts from 99 so that a zero result proves the call wrote it. EXPECT is used because
    // gtest's ASSERT macros cannot appear in a function that returns a value.
    tnc_filtered_forces deliver()
    {
        tnc_filtered_forces out = {99.0, 99.0};
        EXPECT_EQ(tnc_set_filtered_forces_transient(&mode_.force_equations, &tyre_, &tyre_.vertical, &system_, &step_,
                                                    &out),
                  0);
        return out;
    }

    tnc_tyre_properties tyre_;
    tnc_simulation_mode mode_;
    // Zeroed here because prepare() passes it to the initialiser without clearing it, unlike step_
    // and result_.
    tnc_transient_system system_ = zeroed<tnc_transient_system>();
    tnc_step_data step_;
    tnc_result_structure result_;
};

TEST_F(FilterForces, OlderVersionsFollowTheForcesButDeliverNothing)
{
    prepare(61, 0);
    post();
    const tnc_transient_ode &lon = system_.odes[24];
    const tnc_transient_ode &lat = system_.odes[25];
    // 0.1 * 1200 / 4000 = 0.03, and the lateral state gets -0.02. Neither deflection nor
    // inclination enters for version 61.
    EXPECT_DOUBLE_EQ(lon.rightHandSide, 0.1 * 1200.0 / 4000.0);
    EXPECT_DOUBLE_EQ(lat.rightHandSide, 0.1 * -800.0 / 4000.0);
    EXPECT_EQ(lon.timeConstant, 0.001);
    EXPECT_EQ(lon.gain, 1.0);
    EXPECT_DOUBLE_EQ(lon.derivative, (lon.rightHandSide - lon.value) / 0.001);
    // Non-zero states show that the zero forces below do not come from empty states.
    system_.odes[24].value = 0.5;
    system_.odes[25].value = 0.5;
    const tnc_filtered_forces out = deliver();
    EXPECT_EQ(out.force_lon, 0.0);
    EXPECT_EQ(out.force_lat, 0.0);
}

TEST_F(FilterForces, VersionSixtyTwoRoundTripsTheForces)
{
    prepare(62, 1);
    post();
    // with the states at their right-hand sides the delivered forces are the contact forces
    system_.odes[24].value = system_.odes[24].rightHandSide;
    system_.odes[25].value = system_.odes[25].rightHandSide;
    const tnc_filtered_forces out = deliver();
    EXPECT_NEAR(out.force_lon, 1200.0, 1e-9);
    EXPECT_NEAR(out.force_lat, -800.0, 1e-9);

    // Version 62 subtracts an inclination term from the lateral force and scales it by the root of
    // the relative deflection. Here l is about 0.925, s about 0.0168 and the root about 0.253,
    // giving roughly -0.00505 instead of version 61's -0.02.
    const double l = 0.29 / 0.3135;
    const double s = 0.05 * (0.2 + 0.1 * l + 0.05 * l * l);
    EXPECT_DOUBLE_EQ(system_.odes[25].rightHandSide, std::pow(0.02 / 0.3135, 0.5) * (-800.0 - s) * 0.1 / 4000.0);
}

TEST_F(FilterForces, VersionSixtyTwoOffTheRoadHasNoLateralInput)
{
    prepare(62, 1);
    step_.tyre_deflection = 0.0;
    post();
    EXPECT_EQ(system_.odes[25].rightHandSide, 0.0);
}

TEST_F(FilterForces, NoFreeRollingDeflectionDeliversZero)
{
    prepare(62, 1);
    system_.odes[24].value = 0.03;
    system_.odes[25].value = -0.02;
    step_.deflection_free_rolling = 1e-5; // not above the threshold
    tnc_filtered_forces out = deliver();
    EXPECT_EQ(out.force_lon, 0.0);
    EXPECT_EQ(out.force_lat, 0.0);
    // Together the two values place the threshold at or above 1e-5 and below 2e-5. Past it, 0.03 *
    // 4000 / 0.1 gives 1200 again.
    step_.deflection_free_rolling = 2e-5;
    out = deliver();
    EXPECT_DOUBLE_EQ(out.force_lon, 0.03 * 4000.0 / 0.1);
}

TEST_F(FilterForces, UnsetChoiceDeliversZero)
{
    prepare(62, 1);
    // Zeroed means isSet is 0 and both function pointers are null, so delivery has to write zeros
    // without calling through them.
    tnc_force_equations unset = zeroed<tnc_force_equations>();
    tnc_filtered_forces out = {1.0, 1.0};
    EXPECT_EQ(tnc_set_filtered_forces_transient(&unset, &tyre_, &tyre_.vertical, &system_, &step_, &out), 0);
    EXPECT_EQ(out.force_lon, 0.0);
    EXPECT_EQ(out.force_lat, 0.0);
}

TEST_F(FilterForces, StepResponseReachesSixtyThreePercentInOneMillisecond)
{
    prepare(62, 1);
    const double target = 0.1 * 1200.0 / 4000.0;
    const double h = 1e-5;
    // The derivative depends on the stored state, so each Runge-Kutta stage writes its trial value
    // and runs post() again. The accepted value stays in x because the state is left holding the
    // last trial.
    auto derivative = [&](double x) {
        system_.odes[24].value = x;
        post();
        return system_.odes[24].derivative;
    };
    double x = 0.0;
    // 100 steps of 1e-5 s make 1e-3 s, exactly one time constant, where a first-order lag from
    // zero has covered 1 - 1/e, about 63.2 percent.
    for (int i = 0; i < 100; ++i) {
        const double k1 = derivative(x);
        const double k2 = derivative(x + 0.5 * h * k1);
        const double k3 = derivative(x + 0.5 * h * k2);
        const double k4 = derivative(x + h * k3);
        x += h / 6.0 * (k1 + 2.0 * k2 + 2.0 * k3 + k4);
    }
    EXPECT_NEAR(x / target, 1.0 - std::exp(-1.0), 1e-9);
}

TEST_F(FilterForces, WithoutContactTheStatesDecay)
{
    prepare(62, 1);
    result_.tyre_loads.contact_force.z = 0.0;
    system_.odes[24].value = 0.2;
    system_.odes[25].value = -0.1;
    post();
    // With no vertical load the states fall at 30 per second times their value: -30 * 0.2 = -6 and
    // -30 * -0.1 = 3. The 1 ms time constant would have given -200 for the first.
    EXPECT_DOUBLE_EQ(system_.odes[24].derivative, -6.0);
    EXPECT_DOUBLE_EQ(system_.odes[25].derivative, 3.0);
}

TEST(FilterForceChoice, FollowsTheSwitch)
{
    tnc_simulation_mode mode = dyn_test::make_mode(2);
    mode.filter_forces = 1;
    ASSERT_EQ(tnc_init_filtered_forces(&mode, &mode.force_equations), 0);
    EXPECT_EQ(mode.force_equations.isSet, 1);
    EXPECT_EQ(mode.force_equations.filtered_force_lon, &tnc_set_filtered_force_lon);
    EXPECT_EQ(mode.force_equations.filtered_force_lat, &tnc_set_filtered_force_lat);
    // Initialising the same structure again has to replace the earlier choice, not keep it because
    // isSet is already 1.
    mode.filter_forces = 0;
    ASSERT_EQ(tnc_init_filtered_forces(&mode, &mode.force_equations), 0);
    EXPECT_EQ(mode.force_equations.filtered_force_lon, &tnc_set_filtered_force_lon_to_zero);
    EXPECT_EQ(mode.force_equations.filtered_force_lat, &tnc_set_filtered_force_lat_to_zero);
}

} // namespace
