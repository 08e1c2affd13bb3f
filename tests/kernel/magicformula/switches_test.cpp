// Per-step switches of the force model and the low-speed blend of the generic formula.
#include <gtest/gtest.h>

#include <cmath>

#include "kernel/magicformula/tnc_magic_formula_core.h"
#include "kernel/magicformula/tnc_magic_formula_switches.h"
#include "mf_test_fixture.h"

using mf_test::Evaluation;

namespace {

// Feeds contact-patch velocities to the switch calculation and slips to the force model, and
// compares both results with closed formulas. The first three tests call the switch functions
// directly, while the blend tests set a forward speed on the fixture and let evaluate run the
// model. After evaluate, the coefficients b, c, d, e and the switches can be read back from the
// fixture, so the expected force is rebuilt from the values the model itself used. That read-back
// is valid only after the evaluate call it belongs to.
struct SwitchRow {
    int dynamics_mode;
    double vx;
    double vsx;
    double sv;
    double s_my;
    double s0;
    double fade;
    int low_speed;
};

TEST(MagicFormulaSwitches, FollowTheSpeedWithVxlowOne)
{
    const int ss = TNC_DYNAMICS_MODE_STEADY_STATE, tr = TNC_DYNAMICS_MODE_TRANSIENT_LINEAR;
    // The expected values are written with the rounded constants 1.57079635 and 3.1415927 on
    // purpose: a more exact pi would shift the sines by about 1e-8, far outside the 1e-12
    // tolerance below. In the row with vx = -0.2, s0 is 0.5 * sin(-0.3 pi) + 0.5 = 0.0955 and the
    // fade is (1 + cos(-0.2 pi)) / 2 = 0.9045.
    const SwitchRow rows[] = {
        // standstill, transient: f = 1, s0 = 0, sV = +1, low speed
        {tr, 0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 1},
        // standstill, steady state: no fade
        {ss, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1},
        // exactly VXLOW: fade 0, flag clear, s0 = 1
        {tr, 1.0, 0.0, 1.0, 1.0, 1.0, 0.0, 0},
        // half VXLOW: s0 = 0.5, fade = (1 + cos(pi/2)) / 2
        {tr, 0.5, 0.0, 1.0, std::sin(1.57079635 * 0.5), 0.5, (1.0 + std::cos(3.1415927 * 0.5)) / 2.0, 1},
        // Vx - Vsx = -VXLOW/2: sMy = -0.7071 (half-sine step)
        {tr, -0.2, 0.3, -1.0, -1.0 + 2.0 * (0.5 * std::sin(-1.57079635 * 0.5) + 0.5),
         0.5 * std::sin(1.57079635 * (0.2 - 0.5) / 0.5) + 0.5,
         (1.0 + std::cos(3.1415927 * -0.2)) / 2.0, 1},
        // driving backwards fast
        {tr, -20.0, 1.0, -1.0, -1.0, 1.0, 0.0, 0},
    };
    for (const SwitchRow &r : rows) {
        Evaluation e(62, TNC_SLIP_MODE_COMBINED, r.dynamics_mode);
        tnc_contact_patch_velocities v{};
        v.translation_velocity.x = r.vx;
        v.slip_velocity.x = r.vsx;
        tnc_magic_formula_switches s{};
        ASSERT_EQ(0, tnc_set_magic_formula_switches(&e.mode, &e.tyre, &v, &s));
        EXPECT_EQ(r.sv, s.rolling_direction) << r.vx;
        EXPECT_NEAR(r.s_my, s.sign_my, 1e-12) << r.vx;
        EXPECT_NEAR(r.s0, s.zero_velocity, 1e-12) << r.vx;
        EXPECT_NEAR(r.fade, s.fade, 1e-12) << r.vx;
        EXPECT_EQ(r.low_speed, s.low_speed) << r.vx;
    }
    // Ties the formula used in the table to a plain number: the half-sine step at half the range
    // reduces to sin(-pi/4).
    EXPECT_NEAR(-0.70710678, -1.0 + 2.0 * (0.5 * std::sin(-1.57079635 * 0.5) + 0.5), 1e-7);
}

TEST(MagicFormulaSwitches, NegativeVxlowFailsAndLeavesTheStepSwitchesUnwritten)
{
    Evaluation e(62, TNC_SLIP_MODE_COMBINED, TNC_DYNAMICS_MODE_TRANSIENT_LINEAR);
    e.tyre.model_settings.VXLOW = -1.0;
    tnc_contact_patch_velocities v{};
    v.translation_velocity.x = -3.0;
    tnc_magic_formula_switches s{};
    // 7.0 lies outside the range of both switches, so a write before the failure would show.
    s.zero_velocity = 7.0;
    s.sign_my = 7.0;
    EXPECT_EQ(-1, tnc_set_magic_formula_switches(&e.mode, &e.tyre, &v, &s));
    EXPECT_EQ(7.0, s.zero_velocity);
    EXPECT_EQ(7.0, s.sign_my);
    EXPECT_EQ(-1.0, s.rolling_direction); // the other switches are still set
    EXPECT_EQ(0, s.low_speed);
}

TEST(MagicFormulaSwitches, DrivingDirectionAndLowSpeedHelpers)
{
    EXPECT_EQ(-1, tnc_determine_driving_direction(-1e-12));
    EXPECT_EQ(1, tnc_determine_driving_direction(0.0));
    // A comparison with NaN is false, so NaN has to land on the same side as zero.
    EXPECT_EQ(1, tnc_determine_driving_direction(std::nan("")));
    EXPECT_EQ(TNC_TRUE, tnc_inside_low_speed_regime(-0.99, 1.0));
    // The limit itself belongs to the normal regime, while -0.99 is inside because the magnitude
    // counts.
    EXPECT_EQ(TNC_FALSE, tnc_inside_low_speed_regime(1.0, 1.0));
    EXPECT_EQ(1.0, tnc_calculate_low_speed_hysteresis(0.0, 2.0));
    EXPECT_EQ(0.0, tnc_calculate_low_speed_hysteresis(2.0, 2.0));
    // With a limit of 0 the ratio of speed to limit would be infinite and its cosine NaN, so this
    // case needs a defined answer.
    EXPECT_EQ(0.0, tnc_calculate_low_speed_hysteresis(1.0, 0.0)); // no low-speed range at all
}

TEST(LowSpeedBlend, StandstillInATransientModeGivesTheLinearForce)
{
    for (int version : mf_test::kVersions) {
        Evaluation e(version, TNC_SLIP_MODE_PURE, TNC_DYNAMICS_MODE_TRANSIENT_LINEAR);
        e.vx = 0.0;
        for (double kappa : {0.0, 0.001, -0.002, 0.5}) {
            e.evaluate(4000.0, kappa, 0.0);
            const tnc_force_coefs &x = e.coefs.longitudinal;
            EXPECT_EQ(0.0, x.sh); // s0 = 0
            EXPECT_EQ(0.0, x.sv);
            // The linear force grows with slope b * c * d but is capped at the peak d, and
            // copysign puts the sign back after the cap. With b = 10 and c = 1.5, a kappa of 0.001
            // gives 0.015 * d, while 0.5 gives 7.5, which is cut to 1 and so yields d.
            const double slope_limited = std::copysign(std::fmin(x.c * std::fabs(x.b * kappa), 1.0), x.b * kappa);
            EXPECT_NEAR(slope_limited * x.d, e.fx(), 1e-9 * x.d) << version << " " << kappa;
        }
        // Zero slip has to give exactly zero, not merely a small force, because a remaining shift
        // would push a standing tyre.
        e.evaluate(4000.0, 0.0, 0.0);
        EXPECT_EQ(0.0, e.fx()) << version;
        EXPECT_EQ(0.0, e.fy()) << version;
    }
}

TEST(LowSpeedBlend, SteadyStateUsesTheFullFormulaAtStandstill)
{
    Evaluation e(62, TNC_SLIP_MODE_PURE, TNC_DYNAMICS_MODE_STEADY_STATE);
    e.vx = 0.0;
    e.evaluate(4000.0, 0.5, 0.0);
    const tnc_force_coefs &x = e.coefs.longitudinal;
    // Both shifts are passed as 0 because the zero-velocity factor removes them at standstill in
    // this mode too.
    EXPECT_NEAR(tnc_generic_force_func(x.b, x.c, x.d, x.e, 0.5, 0.0, 0.0), e.fx(), 1e-9);
    // The linear force reaches d as soon as b * c * 0.5 is 1 or more, so a force strictly below d
    // points to the curved formula.
    EXPECT_LT(std::fabs(e.fx()), x.d);
}

TEST(LowSpeedBlend, FadesBetweenTheLinearAndTheFullForce)
{
    Evaluation e(61, TNC_SLIP_MODE_PURE, TNC_DYNAMICS_MODE_TRANSIENT_NONLINEAR);
    e.vx = 0.3;
    e.evaluate(4000.0, 0.3, 0.0);
    const tnc_force_coefs &x = e.coefs.longitudinal;
    const double f = e.switches.fade;
    // Guards the test itself: at a fade of exactly 0 or 1 one of the two forces would drop out and
    // the mix would go unchecked. With VXLOW = 1 a speed of 0.3 gives (1 + cos(0.3 pi)) / 2 =
    // 0.794.
    ASSERT_GT(f, 0.0);
    ASSERT_LT(f, 1.0);
    // The vertical shift comes before the horizontal one in this call, and the linear force takes
    // the horizontal shift only.
    const double full = tnc_generic_force_func(x.b, x.c, x.d, x.e, 0.3, x.sv, x.sh);
    const double linear = tnc_calculate_linear_force(x.b, x.c, x.d, 0.3, x.sh);
    EXPECT_NEAR((1.0 - f) * full + f * linear, e.fx(), 1e-9 * x.d);
}

} // namespace
