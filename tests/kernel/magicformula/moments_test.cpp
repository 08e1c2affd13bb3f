// Overturning and rolling-resistance moments inside the evaluation: form selection and their inputs.
#include <gtest/gtest.h>

#include <cmath>

#include "kernel/magicformula/tnc_overturning_moment.h"
#include "kernel/magicformula/tnc_rolling_resistance_moment.h"
#include "mf_test_fixture.h"

using mf_test::Evaluation;

namespace {

constexpr double kFz = 5000.0;

TEST(OverturningMoment, FormFollowsTheTyreDataFlag)
{
    for (int version : {61, 62, 70}) {
        Evaluation e(version);
        e.tyre.overturning.QSX12 = 0.2;
        e.tyre.overturning.QSX13 = 0.01;
        e.tyre.overturning.QSX14 = 0.05;
        e.evaluate(kFz, 0.0, 0.1, 0.05);
        const double fy = e.fy(); // full load: no low-load factor
        const double normal = tnc_calculate_overturning_moment(&e.tyre.overturning, kFz, kFz, fy, 0.05, 0.0, 0.31,
                                                               4000.0, 1.0, 1.0);
        EXPECT_NEAR(normal, e.mx(), 1e-9 * std::fabs(normal)) << version;
        e.tyre.overturning.overturning_alternative_equation = 1;
        e.evaluate(kFz, 0.0, 0.1, 0.05);
        EXPECT_NEAR(tnc_calculate_overturning_moment_alternative(0.2, 0.01, 0.05, kFz, fy, 0.05, 0.31, 1.0), e.mx(),
                    1e-9)
            << version;
    }
}

TEST(OverturningMoment, UsesTheTyreVerticalForceOutsideAndTheBoundedLoadInside)
{
    // Above FZMAX the bounded load stops growing; the leading factor Fz of the tyre loads does not.
    Evaluation e(62);
    e.tyre.operating_ranges.FZMAX = 5000.0;
    e.tyre.lateral.PDY1 = 0.0; // no lateral force: Mx depends on the loads only
    e.tyre.lateral.PVY1 = e.tyre.lateral.PVY3 = e.tyre.lateral.RVY1 = e.tyre.lateral.RVY3 = 0.0;
    e.evaluate(5000.0, 0.0, 0.0, 0.05);
    const double at_limit = e.mx();
    e.evaluate(10000.0, 0.0, 0.0, 0.05);
    EXPECT_NEAR(2.0 * at_limit, e.mx(), 1e-9 * std::fabs(at_limit));
}

TEST(RollingResistanceMoment, ReducedFormForOldDataWithoutQsy1AndQsy2)
{
    Evaluation e(6, TNC_SLIP_MODE_PURE);
    e.tyre.rolling.QSY1 = e.tyre.rolling.QSY2 = 0.0;
    e.evaluate(kFz, 0.1, 0.0);
    const tnc_force_coefs &x = e.coefs.longitudinal;
    EXPECT_NEAR((e.fx() * x.sh + x.sv) * 0.31, e.my(), 1e-9); // sV = sMy = +1 at speed
}

TEST(RollingResistanceMoment, OldVersionsUseNoPressureTerm)
{
    for (int version : {6, 60}) {
        Evaluation e(version, TNC_SLIP_MODE_PURE);
        e.evaluate(kFz, 0.1, 0.0, 0.1);
        const tnc_tyre_properties_rolling &r = e.tyre.rolling;
        const double v = 20.0 / 16.7;
        const double expected =
            -0.31 * kFz * (r.QSY1 + r.QSY2 * e.fx() / 4000.0 + r.QSY3 * v + r.QSY4 * v * v * v * v);
        EXPECT_NEAR(expected, e.my(), 1e-9 * std::fabs(expected)) << version;
    }
}

TEST(RollingResistanceMoment, PressureAndLoadExponentsFromVersion61)
{
    for (int version : {61, 62, 70}) {
        Evaluation e(version, TNC_SLIP_MODE_PURE);
        e.tyre.rolling.QSY5 = e.tyre.rolling.QSY6 = 0.0;
        e.evaluate(kFz, 0.0, 0.0);
        const double nominal = e.my();
        e.tyre.model.INFLPRES = 2.0 * e.tyre.model.NOMPRES;
        e.evaluate(kFz, 0.0, 0.0);
        EXPECT_NEAR(std::pow(2.0, -0.4), e.my() / nominal, 1e-9) << version;
        // Load exponent: with QSY2 = QSY5 = QSY6 = 0 the moment goes with Fz^0.85.
        e.tyre.model.INFLPRES = e.tyre.model.NOMPRES;
        e.tyre.rolling.QSY2 = 0.0;
        e.evaluate(kFz, 0.0, 0.0);
        const double at5000 = e.my();
        e.evaluate(2.0 * kFz, 0.0, 0.0);
        EXPECT_NEAR(std::pow(2.0, 0.85), e.my() / at5000, 1e-9) << version;
    }
}

TEST(RollingResistanceMoment, LowLoadFactorAndSignSwitchApplyInTheWrittenOrder)
{
    // My := My lambda sMy, left to right. Below FZMIN and VXLOW both factors lie strictly inside (0, 1) and
    // (-1, 1), where grouping them first changes the last digit for many loads. QSY2 = 0 makes My independent
    // of Fx, so the unscaled moment follows from its formula alone.
    Evaluation e(62, TNC_SLIP_MODE_PURE, TNC_DYNAMICS_MODE_TRANSIENT_NONLINEAR);
    e.tyre.rolling.QSY2 = 0.0;
    e.vx = 0.3;
    e.vsx = 0.05;
    for (double fz = 5.0; fz < 100.0; fz += 2.5) {
        e.evaluate(fz, 0.02, 0.0);
        const double lambda = e.step.vertical_load_results.scale_factor;
        const double s_my = e.switches.sign_my;
        ASSERT_LT(lambda, 1.0);
        ASSERT_LT(std::fabs(s_my), 1.0);
        const double unscaled = tnc_calculate_rolling_resistance_moment_6X(
            &e.tyre.rolling, fz, 0.0, e.vx, 0.0, e.tyre.model.UNLOADED_RADIUS, e.tyre.model.FNOMIN, e.tyre.model.LONGVL,
            e.tyre.model.INFLPRES, e.tyre.model.NOMPRES, e.tyre.rolling.LMY, 1);
        EXPECT_EQ(unscaled * lambda * s_my, e.my()) << fz;
    }
}

TEST(RollingResistanceMoment, VanishesAtStandstillThroughTheSignSwitch)
{
    Evaluation e(62, TNC_SLIP_MODE_PURE, TNC_DYNAMICS_MODE_TRANSIENT_LINEAR);
    e.vx = 0.0;
    e.evaluate(kFz, 0.0, 0.0);
    EXPECT_EQ(0.0, e.switches.sign_my);
    EXPECT_EQ(0.0, e.my());
}

TEST(RollingResistanceMoment, ZeroReferenceSpeedIsFloored)
{
    tnc_tyre_properties t;
    mf_test::fill_tyre(t, 62);
    t.rolling.QSY1 = t.rolling.QSY2 = t.rolling.QSY4 = 0.0;
    const double my = tnc_calculate_rolling_resistance_moment_6X(&t.rolling, 4000.0, 0.0, 1e-5, 0.0, 0.31, 4000.0,
                                                                 0.0, 1.0, 1.0, 1.0, 0);
    EXPECT_NEAR(-0.31 * 4000.0 * t.rolling.QSY3 * 1.0, my, 1e-12); // |Vx / 1e-5| = 1
}

} // namespace
