// Slips for the force model in the steady-state and transient linear modes, and the
// relaxation of the linear slip states.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "dynamics_test_tyre.h"
#include "kernel/contact/tnc_contact_patch_dimensions.h"
#include "kernel/dynamics/tnc_contact_patch_velocities.h"
#include "kernel/dynamics/tnc_slip_states.h"
#include "kernel/dynamics/tnc_transient_coefs.h"
#include "kernel/dynamics/tnc_transient_system.h"

namespace {

using dyn_test::zeroed;

// The tests form slips from chosen velocities and compare them with closed-form values worked out
// in place. In steady state a slip comes straight from the velocities, divided by a speed kept
// away from zero. In the transient linear mode it comes from equations 21 and 22, which the test
// code integrates itself. Each fixture starts from zeroed structures with a few inputs set, so a
// test states just what it changes before its helper makes the kernel call. Expected values are
// exact where the formula is exact and have a tolerance where integration or the 1e-5 speed offset
// takes part.
class SteadyStateSlips : public ::testing::Test {
protected:
    void SetUp() override
    {
        dyn_test::fill_tyre(tyre_, 61);
        mode_ = dyn_test::make_mode(1);
        step_ = zeroed<tnc_step_data>();
        // Both radii enter the pole speed, so changing them moves the point where the pole limit
        // takes over from the speed.
        step_.loaded_radius = 0.3;
        step_.effective_rolling_radius = 0.305;
        velocities_ = zeroed<tnc_contact_patch_velocities>();
        longitudinal_ = zeroed<tnc_transient_component_coefs>();
        longitudinal_.slip_stiffness = 80000.0;
        input_ = zeroed<tnc_mf_input>();
    }

    // The stiffness and the mode switch must be set before this call, as the slips are formed
    // inside it. A failing ASSERT leaves this helper but not the calling test, whose later checks
    // then read stale slips.
    void run(double vcx, double vsx, double vsy)
    {
        velocities_.translation_velocity.x = vcx;
        velocities_.slip_velocity.x = vsx;
        velocities_.slip_velocity.y = vsy;
        // The 7.0 marks the spin inputs, so a later check for 0 proves that the call wrote them
        // and did not merely leave a zeroed field.
        input_.phi = input_.phi_t = input_.phi_m = 7.0;
        ASSERT_EQ(tnc_determine_slip_states_steady_state(&mode_, &tyre_, &velocities_, &step_, &longitudinal_,
                                                         &input_),
                  0);
    }

    tnc_tyre_properties tyre_;
    tnc_simulation_mode mode_;
    tnc_step_data step_;
    tnc_contact_patch_velocities velocities_;
    tnc_transient_component_coefs longitudinal_;
    tnc_mf_input input_;
};

TEST_F(SteadyStateSlips, StandstillUsesTheLowSpeedFloor)
{
    // Vpole = 0.3 * 80000 * 0.305 / (0.7 * 2700) = 3.87: a small stiffness keeps it below VXLOW
    longitudinal_.slip_stiffness = 1000.0;
    // With 1000 the pole speed is 0.3 * 1000 * 0.305 / 1890 = 0.048, well under the floor of 1, so
    // the divisor is 1 and kappa is -0.2 / 1.
    run(0.0, 0.2, 0.0);
    EXPECT_DOUBLE_EQ(input_.kappa, -0.2);
    EXPECT_EQ(input_.phi, 0.0);
    EXPECT_EQ(input_.phi_t, 0.0);
    EXPECT_EQ(input_.phi_m, 0.0);
}

TEST_F(SteadyStateSlips, PoleLimitRaisesTheSpeedWithAStiffTyreAndALightWheel)
{
    // At 80000 the pole speed of 3.87 exceeds the 2 of the wheel, so kappa is -0.2 / 3.87 = -0.052
    // and not -0.1.
    run(2.0, 0.2, 0.0);
    const double v_pole = 0.3 * 80000.0 * 0.305 / (0.7 * 2700.0);
    // Guards the premise: if the numbers were changed so that the pole speed fell below the travel
    // speed, the next check would no longer test the pole limit.
    ASSERT_GT(v_pole, 2.0);
    EXPECT_DOUBLE_EQ(input_.kappa, -0.2 / v_pole);
    // without the limited-poles switch only VXLOW and the speed count
    mode_.limited_poles = 0;
    run(2.0, 0.2, 0.0);
    EXPECT_DOUBLE_EQ(input_.kappa, -0.2 / (2.0 + 1e-5));
}

TEST_F(SteadyStateSlips, RollingBackwardsKeepsTheSlipSign)
{
    longitudinal_.slip_stiffness = 1000.0;
    // Kappa divides by the signed speed, -(-1) / -10.00001 = -0.1, while alpha takes the
    // magnitude. With a signed speed atan2 would give an angle near pi instead of about 0.1.
    run(-10.0, -1.0, 1.0);
    EXPECT_DOUBLE_EQ(input_.kappa, -(-1.0) / (-(10.0 + 1e-5)));
    EXPECT_DOUBLE_EQ(input_.alpha, std::atan2(1.0, 10.0 + 1e-5));
    EXPECT_GT(input_.alpha, 0.0);
}

TEST_F(SteadyStateSlips, LateralSlipAtStandstill)
{
    // The lateral floor is 0.5, half the longitudinal one. The stiffness stays at 80000 here, so
    // the result also shows that the pole speed of 3.87 does not raise the lateral divisor.
    run(0.0, 0.0, 0.5);
    EXPECT_DOUBLE_EQ(input_.alpha, std::atan2(0.5, 0.5));
    // The literal pi / 4 fixes the value without going through the same atan2 call as the line
    // above.
    EXPECT_DOUBLE_EQ(input_.alpha, 0.78539816339744828);
    EXPECT_EQ(input_.alpha_m, input_.alpha);
}

TEST_F(SteadyStateSlips, AtSpeedTheSlipsAreTheKinematicOnes)
{
    longitudinal_.slip_stiffness = 1000.0;
    run(25.0, -0.5, 0.75);
    // The 1e-5 added to the speed shifts a slip of 0.02 at 25 by about 8e-9, which the tolerance
    // of 1e-6 absorbs.
    EXPECT_NEAR(input_.kappa, tnc_calculate_slip_lon_STS(-0.5, 25.0, 1.0), 1e-6);
    EXPECT_NEAR(input_.alpha, tnc_calculate_slip_lat_STS(0.75, 25.0), 1e-6);
}

TEST(SteadyState, CoefficientsAndAligningMoment)
{
    tnc_tyre_properties tyre;
    dyn_test::fill_tyre(tyre, 61);
    tnc_scaling_parameters scaling;
    dyn_test::neutral_scaling(scaling);
    tnc_vertical_load_results loads = zeroed<tnc_vertical_load_results>();
    tnc_transient_coefs coefs = zeroed<tnc_transient_coefs>();
    // Starting at 1.0 lets the zeros expected below show that the call resets both lengths, since
    // a zeroed structure would pass without any write.
    coefs.longitudinal.relaxation_length = coefs.lateral.relaxation_length = 1.0;
    // no load: the slip stiffness is the floor 1/LKX
    ASSERT_EQ(tnc_determine_transient_coefs_steady_state(nullptr, &tyre, &loads, &scaling, &coefs), 0);
    EXPECT_EQ(coefs.longitudinal.slip_stiffness, 1.0);
    EXPECT_EQ(coefs.longitudinal.relaxation_length, 0.0);
    EXPECT_EQ(coefs.lateral.relaxation_length, 0.0);
    loads.load_bounded = 4000.0;
    ASSERT_EQ(tnc_determine_transient_coefs_steady_state(nullptr, &tyre, &loads, &scaling, &coefs), 0);
    EXPECT_DOUBLE_EQ(coefs.longitudinal.slip_stiffness, 4000.0 * 21.7);

    tnc_result_structure result = zeroed<tnc_result_structure>();
    result.tyre_loads.magic_formula_mz = -42.0;
    // The post step hands the moment of the force model over unchanged, sign included.
    ASSERT_EQ(tnc_magic_formula_post_steady_state(&result), 0);
    EXPECT_EQ(result.tyre_loads.contact_moment.z, -42.0);
}

// Holds the slip states in system_ and works on a copy of them in result_, so that the equations
// can be evaluated at trial states. Tests set velocities_ and coefs_ first, then call derivatives,
// step or slips, which read them anew at each call.
class TransientLinear : public ::testing::Test {
protected:
    void SetUp() override
    {
        dyn_test::fill_tyre(tyre_, 61);
        mode_ = dyn_test::make_mode(2);
        velocities_ = zeroed<tnc_contact_patch_velocities>();
        dimensions_ = zeroed<tnc_contact_patch_dimensions>();
        dimensions_.stability_length = 0.07;
        coefs_ = zeroed<tnc_transient_coefs>();
        system_ = zeroed<tnc_transient_system>();
        ASSERT_EQ(tnc_initialize_transient_system(&mode_, &system_), 0);
        result_ = zeroed<tnc_result_structure>();
        // A load keeps the tyre in contact. At zero load the post step replaces the relaxation
        // equations by a plain decay.
        result_.tyre_loads.contact_force.z = 4000.0;
        switches_ = zeroed<tnc_magic_formula_switches>();
    }

    // u, v => their derivatives as the post step forms them
    void derivatives(double u, double v, double *p_du, double *p_dv)
    {
        // The whole system is copied and just the two values are replaced, so system_ stays
        // untouched while the stages of a step try other states.
        result_.transient_system = system_;
        result_.transient_system.odes[21].value = u;
        result_.transient_system.odes[22].value = v;
        tnc_magic_formula_post_transient_linear(&switches_, &velocities_, &coefs_, &result_);
        *p_du = result_.transient_system.odes[21].derivative;
        *p_dv = result_.transient_system.odes[22].derivative;
    }

    // one classical Runge-Kutta step of equations 21 and 22
    void step(double h)
    {
        // The start values are kept in u and v because all four stages are offset from the same
        // point: one at the start, two at h / 2 and one at h. The states are written back only
        // after the last stage.
        double u = system_.odes[21].value;
        double v = system_.odes[22].value;
        double k1u, k1v, k2u, k2v, k3u, k3v, k4u, k4v;
        derivatives(u, v, &k1u, &k1v);
        derivatives(u + 0.5 * h * k1u, v + 0.5 * h * k1v, &k2u, &k2v);
        derivatives(u + 0.5 * h * k2u, v + 0.5 * h * k2v, &k3u, &k3v);
        derivatives(u + h * k3u, v + h * k3v, &k4u, &k4v);
        system_.odes[21].value = u + h / 6.0 * (k1u + 2 * k2u + 2 * k3u + k4u);
        system_.odes[22].value = v + h / 6.0 * (k1v + 2 * k2v + 2 * k3v + k4v);
    }

    // => slips from the current slip states
    tnc_mf_input slips()
    {
        tnc_mf_input input = zeroed<tnc_mf_input>();
        // A marker like the 7.0 of the steady-state fixture: the spin input must come back as 0.
        input.phi = 3.0;
        tnc_determine_slip_states_transient_linear(&system_, &coefs_, &velocities_, &input);
        return input;
    }

    tnc_tyre_properties tyre_;
    tnc_simulation_mode mode_;
    tnc_contact_patch_velocities velocities_;
    tnc_contact_patch_dimensions dimensions_;
    tnc_transient_coefs coefs_;
    tnc_transient_system system_;
    tnc_result_structure result_;
    tnc_magic_formula_switches switches_;
};

TEST_F(TransientLinear, SlipStateRelaxesToTheSteadyStateSlipOverTheRelaxationLength)
{
    const double vcx = 20.0;
    velocities_.translation_velocity.x = vcx;
    velocities_.slip_velocity.x = -1.0; // driving: kinematic slip 0.05
    velocities_.slip_velocity.y = 0.7;
    // The low-speed term of the slips divides by this stiffness. Its damping is zero here, so 1.0
    // makes the term 0 and leaves the pure state slip.
    coefs_.longitudinal.slip_stiffness = coefs_.lateral.slip_stiffness = 1.0;
    coefs_.longitudinal.relaxation_length = 0.4;
    coefs_.lateral.relaxation_length = 0.6;

    const double kappa_ss = tnc_calculate_slip_lon_STS(-1.0, vcx, 1.0);
    const double alpha_ss = std::atan2(0.7, vcx);
    // after rolling one longitudinal relaxation length, 1 - 1/e of the step is reached
    const double h = 1e-4;
    // 0.4 m at 20 m/s takes 0.02 s, or 200 steps. Rounding comes before the cast, which would
    // otherwise cut a quotient just under 200 down to 199.
    const int steps_per_length = static_cast<int>(std::lround(0.4 / vcx / h));
    for (int i = 0; i < steps_per_length; ++i) {
        step(h);
    }
    EXPECT_NEAR(slips().kappa, kappa_ss * (1.0 - std::exp(-1.0)), 1e-9);
    // The lateral state is a deflection, slip times relaxation length, so it heads for 0.035 * 0.6
    // = 0.021. After the same 0.4 m it has covered only 1 - exp(-2/3), about 49 percent, since its
    // own length is 0.6.
    const double v_expected = 0.7 / vcx * 0.6 * (1.0 - std::exp(-0.4 / 0.6));
    EXPECT_NEAR(system_.odes[22].value, v_expected, 1e-9);
    // A further 16 m is almost 27 lateral relaxation lengths. The remainder, about e^-26.7 or
    // 3e-12 of the step, is far below the tolerance.
    for (int i = 0; i < 40 * steps_per_length; ++i) {
        step(h);
    }
    const tnc_mf_input input = slips();
    EXPECT_NEAR(input.kappa, kappa_ss, 1e-9);
    EXPECT_NEAR(input.alpha, alpha_ss, 1e-9);
    EXPECT_EQ(input.alpha_m, input.alpha);
    EXPECT_EQ(input.phi, 0.0);
}

TEST_F(TransientLinear, EquationCoefficients)
{
    velocities_.translation_velocity.x = -8.0;
    velocities_.slip_velocity.x = 0.5;
    velocities_.slip_velocity.y = -0.25;
    coefs_.longitudinal.relaxation_length = 0.3;
    coefs_.lateral.relaxation_length = 0.5;
    // The coefficients stand for timeConstant * u' + gain * u = rightHandSide. The gain is the
    // magnitude of the speed, so the states decay in both directions of travel. At rest u is -0.15
    // / 8 = -0.01875, and divided by the length of 0.3 that is -0.5 / 8. The lateral right-hand
    // side keeps the sign of its slip velocity, the longitudinal one turns it round.
    ASSERT_EQ(tnc_set_odes_transient_linear(&velocities_, &coefs_, &system_), 0);
    EXPECT_EQ(system_.odes[21].timeConstant, 0.3);
    EXPECT_EQ(system_.odes[21].gain, 8.0);
    EXPECT_EQ(system_.odes[21].rightHandSide, -0.5 * 0.3);
    EXPECT_EQ(system_.odes[22].timeConstant, 0.5);
    EXPECT_EQ(system_.odes[22].gain, 8.0);
    EXPECT_EQ(system_.odes[22].rightHandSide, -0.25 * 0.5);
}

TEST_F(TransientLinear, WithoutContactBothStatesDecayAtThirtyPerSecond)
{
    // At standstill without slip velocity the relaxation equation would give a derivative of 0, so
    // the rates below can come from the decay alone: -0.6 and 0.3.
    velocities_.translation_velocity.x = 0.0;
    coefs_.longitudinal.relaxation_length = coefs_.lateral.relaxation_length = 0.3;
    result_.tyre_loads.contact_force.z = 0.0;
    double du = 0.0;
    double dv = 0.0;
    derivatives(0.02, -0.01, &du, &dv);
    EXPECT_DOUBLE_EQ(du, -30.0 * 0.02);
    EXPECT_DOUBLE_EQ(dv, -30.0 * -0.01);
}

TEST_F(TransientLinear, LowSpeedDampingTermOfTheSlips)
{
    velocities_.translation_velocity.x = -0.5;
    velocities_.slip_velocity.x = 0.2;
    velocities_.slip_velocity.y = 0.1;
    system_.odes[21].value = 0.01;
    system_.odes[22].value = 0.02;
    // The initialiser goes by position: damping first, slip stiffness second, relaxation length
    // sixth. Reordering the members of the structure would silently change what this test feeds
    // in.
    coefs_.longitudinal = {2.0, 50000.0, 0, 0, 0, 0.25, 0, 0, 0, 0};
    coefs_.lateral = {3.0, 40000.0, 0, 0, 0, 0.5, 0, 0, 0, 0};
    const tnc_mf_input input = slips();
    // The state gives 0.04 and the damping takes off 8e-6. Backward travel then turns the sign of
    // the whole longitudinal slip, whereas alpha uses the magnitude of the speed and adds its term
    // of 7.5e-6.
    EXPECT_DOUBLE_EQ(input.kappa, -(0.01 / 0.25 - 2.0 * 0.2 / 50000.0));
    EXPECT_DOUBLE_EQ(input.alpha, std::atan2(0.02, 0.5) + 3.0 * 0.1 / 40000.0);
}

TEST_F(TransientLinear, RelaxationLengthByModelVersionWithItsFloor)
{
    // The overall stiffness of 250000 is the same in each row, but version 60 uses the 350000 of
    // the tyre record instead and adds the stability length: 0.143 + 0.07 = 0.213. At a speed of
    // 400 the floor of 0.4 exceeds C / Co = 0.2.
    struct {
        int version;
        double vcx;
        double expected_lon;
    } const cases[] = {
        {61, 0.0, 50000.0 / 250000.0},       // C / Co, no floor at standstill
        {62, 0.0, 50000.0 / 250000.0},
        {70, 0.0, 50000.0 / 250000.0},
        {61, 400.0, 0.4},                    // |Vcx| / 1000 above C / Co
        {60, 0.0, 50000.0 / 350000.0 + 0.07} // C / Cstatic + Ls
    };
    for (const auto &c : cases) {
        dyn_test::fill_tyre(tyre_, c.version);
        velocities_.translation_velocity.x = c.vcx;
        // Cleared for each case, so that a length left by the previous one cannot pass for a
        // result.
        coefs_ = zeroed<tnc_transient_coefs>();
        coefs_.longitudinal.slip_stiffness = 50000.0;
        coefs_.longitudinal.overall_stiffness = 250000.0;
        coefs_.lateral.slip_stiffness = 30000.0;
        coefs_.lateral.overall_stiffness = 100000.0;
        ASSERT_EQ(tnc_determine_transient_coefs_transient_linear(&mode_, &tyre_, &velocities_, &dimensions_, &coefs_),
                  0);
        EXPECT_DOUBLE_EQ(coefs_.longitudinal.relaxation_length, c.expected_lon) << c.version << " " << c.vcx;
    }
}

TEST_F(TransientLinear, RelaxationLengthOfVersionSixAndNonNumbers)
{
    dyn_test::fill_tyre(tyre_, 6);
    velocities_.translation_velocity.x = 30.0;
    // For version 6 this call does not form the lengths but raises them to the floor of 30 / 1000,
    // so 0.5 passes through and 0.01 becomes 0.03.
    coefs_.longitudinal.relaxation_length = 0.5; // set by the version 6 formula
    coefs_.lateral.relaxation_length = 0.01;     // below the floor 0.03
    ASSERT_EQ(tnc_determine_transient_coefs_transient_linear(&mode_, &tyre_, &velocities_, &dimensions_, &coefs_), 0);
    EXPECT_EQ(coefs_.longitudinal.relaxation_length, 0.5);
    EXPECT_DOUBLE_EQ(coefs_.lateral.relaxation_length, 0.03);

    dyn_test::fill_tyre(tyre_, 61);
    coefs_.longitudinal.slip_stiffness = 0.0;
    // The NaN from 0 / 0 must end at the floor. An unguarded NaN would spread through the slip
    // equations.
    coefs_.longitudinal.overall_stiffness = 0.0; // 0 / 0
    ASSERT_EQ(tnc_determine_transient_coefs_transient_linear(&mode_, &tyre_, &velocities_, &dimensions_, &coefs_), 0);
    EXPECT_DOUBLE_EQ(coefs_.longitudinal.relaxation_length, 0.03);

    // without the limited-poles switch the floor is R0 / 20
    mode_.limited_poles = 0;
    // The inputs still give 0 / 0, so the floor is what comes out: 0.3135 / 20 = 0.0157, below the
    // 0.03 that the speed would give.
    ASSERT_EQ(tnc_determine_transient_coefs_transient_linear(&mode_, &tyre_, &velocities_, &dimensions_, &coefs_), 0);
    EXPECT_DOUBLE_EQ(coefs_.longitudinal.relaxation_length, 0.3135 / 20.0);
}

TEST(SlipStatePureForms, Values)
{
    // The offset of 1e-5 goes onto the magnitude and the sign is put back afterwards. At exactly
    // zero the floor is taken with a positive sign.
    EXPECT_DOUBLE_EQ(tnc_calculate_vx_slip_steady_state(0.0, 1.0), 1.0);
    EXPECT_DOUBLE_EQ(tnc_calculate_vx_slip_steady_state(-5.0, 1.0), -(5.0 + 1e-5));
    EXPECT_DOUBLE_EQ(tnc_calculate_vx_slip_lat(0.2, 0.5, 1.0), 0.5);
    EXPECT_DOUBLE_EQ(tnc_calculate_vx_slip_lat(-0.2, 0.5, 1.0), -0.5);
    EXPECT_DOUBLE_EQ(tnc_calculate_lon_slip_steady_state(0.5, -2.0), 0.25);
    EXPECT_DOUBLE_EQ(tnc_calculate_lat_slip_steady_state(1.0, -1.0), std::atan2(1.0, 1.0));
    EXPECT_DOUBLE_EQ(tnc_calculate_turn_slip_steady_state(0.5, 10.0), -0.05);
    EXPECT_DOUBLE_EQ(tnc_calculate_relaxation_length_min_transient_linear(-7.0), 0.007);
    EXPECT_DOUBLE_EQ(tnc_calculate_relaxation_length_min_transient_linear_no_pole_adjustment(0.3), 0.015);
    // The state slip 0.02 / 0.4 = 0.05 takes the sign of the travel, here backwards.
    EXPECT_DOUBLE_EQ(tnc_calculate_lon_slip_transient_linear(-3.0, 0.0, 0.02, 0.4, 0.0, 1.0), -0.05);
}

} // namespace
