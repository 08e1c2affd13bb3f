// Hand-computed values of each formula block, from the tyre of the test fixture at Fz = 4800 N (dfz = 0.2),
// dpi = 0.1, camber 0.1 rad, kappa = alpha = 0.05, full speed (s0 = 1, sV = +1).
#include <gtest/gtest.h>

#include <cmath>

#include "generic/tnc_numerics.h"
#include "kernel/magicformula/tnc_aligning_moment.h"
#include "kernel/magicformula/tnc_combined_slip.h"
#include "kernel/magicformula/tnc_lateral_force.h"
#include "kernel/magicformula/tnc_longitudinal_force.h"
#include "kernel/magicformula/tnc_magic_formula_core.h"
#include "kernel/magicformula/tnc_overturning_moment.h"
#include "kernel/magicformula/tnc_rolling_resistance_moment.h"
#include "mf_test_fixture.h"

using mf_test::Evaluation;

namespace {

// One checked value. The fields are filled in the order name, actual, expected, so a row holds the
// call first and the hand value last. The name is printed when the row fails.
struct Case {
    const char *name;
    double actual;
    double expected;
};

// Compares n rows with non-fatal checks, so a wrong coefficient does not hide the ones after it.
// The callers pass sizeof cases / sizeof cases[0], which needs a real array and not a pointer.
void expect_all(const Case *cases, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        // The tolerance is relative with a small absolute part. For Dx = 5337.7536 it is about
        // 5.3e-9. For an expected 0.0 the relative part vanishes and 1e-15 remains, without which
        // rows such as "linear force at zero" would demand an exact match.
        EXPECT_NEAR(cases[i].expected, cases[i].actual, 1e-12 * std::fabs(cases[i].expected) + 1e-15) << cases[i].name;
    }
}

// Runs the whole force model once at the operating point of these tests. The tests then read the
// intermediate coefficients from e.coefs, so a failure points to one block and not just to a wrong
// force.
Evaluation evaluated(int version, int slip_mode)
{
    Evaluation e(version, slip_mode);
    // Set before evaluate so that the pressure terms enter the coefficients. The expected values
    // of the callers hold for this increment and no other.
    e.tyre.derived.pressure_increment = 0.1;
    e.evaluate(4800.0, 0.05, 0.05, 0.1);
    return e;
}

TEST(FormulaBlocks, GenericHelpers)
{
    // Traces: friction = 1.18 * 0.992 * 0.8 * 0.9 = 0.8428032, where 0.8 = 1 - 5 * 0.2^2. At
    // camber 1.0 that factor is -4, so the result is floored at 1e-5. The linear force is 10 * 1.5
    // * 1000 * (0.05 + 0.01) = 900. At slip -0.1 it would be -1500 and is limited to -D = -1000.
    // The stiffness factor adds 1e-5 to C D with the sign of C D, so -1 becomes -1 - 1e-5 and the
    // guard moves the divisor away from zero.
    const Case cases[] = {
        {"force function", tnc_generic_force_func(10, 1.5, 1000, 0.5, 0.05, 20, 0.01), 721.3860759672029},
        {"weight function", tnc_calculate_weight_func(5, 1, 0.2, 0.01, 0.1), 0.8807859216777412},
        {"friction", tnc_generic_pure_slip_friction(1.2, -0.1, 0.2, 1, -0.1, 0.2, 0.1, 1, 0, -5, 0.2, 0.9), 0.8428032},
        {"friction camber floor", tnc_generic_pure_slip_friction(1, 0, 0, 1, 0, 0, 0, 1, 0, -5, 1.0, 1), 1e-5},
        {"curvature factor", tnc_generic_pure_slip_eCoef(0.3, 0.2, -0.1, 0.2, 1, -0.05, 0, 1, 1.1), 0.35112},
        {"linear force", tnc_calculate_linear_force(10, 1.5, 1000, 0.05, 0.01), 900.0},
        {"linear force saturated", tnc_calculate_linear_force(10, 1.5, 1000, -0.1, 0.0), -1000.0},
        {"linear force at zero", tnc_calculate_linear_force(10, 1.5, 1000, -0.01, 0.01), 0.0},
        {"stiffness factor, D = 0", tnc_generic_pure_slip_bCoef(50000, 1.6, 0), 5e9},
        {"stiffness factor, C D < 0", tnc_generic_pure_slip_bCoef(1, 1, -1), 1.0 / (-1.0 - 1e-5)},
        {"relative force", tnc_calculate_force_relative(500, -1000, 0.5), 500.0 / (500.0 + 1e-5)},
        {"relative force, G = D = 0", tnc_calculate_force_relative(2, 0, 0), 2e5},
        {"horizontal shift", tnc_calculate_horizontal_shift(0.1, 1, 4), 0.35},
        {"generic force", tnc_calculate_force_generic(2, 3, 4), 10},
    };
    expect_all(cases, sizeof cases / sizeof cases[0]);
}

TEST(FormulaBlocks, LongitudinalPureSlip)
{
    const Evaluation e = evaluated(62, TNC_SLIP_MODE_PURE);
    // The expected values hang together: Dx = mux Fz = 1.112032 * 4800 = 5337.7536, and Bx = Kx /
    // (Cx Dx) = 103219.22 / 8540.406 = 12.086. A changed friction therefore shows in mux, Dx and
    // Bx at once, and mux is the row to look at first.
    const tnc_force_coefs &x = e.coefs.longitudinal;
    const Case cases[] = {
        {"SHx", x.sh, 0.0011},  {"SVx", x.sv, -48.0}, {"Cx", x.c, 1.6},
        {"mux", x.mu, 1.112032}, {"Dx", x.d, 5337.7536}, {"Kx", x.k, 103219.21988196191},
        {"Kx guarded", x.k_guarded, 103219.21988196191 + 1e-5}, {"Bx", x.b, 12.085985451012352},
        {"Ex", x.e, 0.3192},
    };
    expect_all(cases, sizeof cases / sizeof cases[0]);
    // The component tag decides which output the shared force setter writes, so a wrong tag would
    // send Fx to another place although all coefficients are right.
    EXPECT_EQ(TNC_COMPONENT_X, x.component);
}

TEST(FormulaBlocks, LateralPureSlipByVersion)
{
    // Two versions are evaluated because the camber stiffness Kyg0 and the shift SHy follow
    // different rules in them. The other rows are checked for version 62.
    const Evaluation e62 = evaluated(62, TNC_SLIP_MODE_PURE);
    const Evaluation e6 = evaluated(6, TNC_SLIP_MODE_PURE);
    const tnc_force_coefs &y = e62.coefs.lateral;
    // SHy of version 62 can be traced from the camber terms: (Kyg0 gamma - SVyg) / Kya = (-464.736
    // + 57.6) / -70235.45 = 0.0057967, which with the camber-free 0.0022 gives 0.0079967. Kya is
    // negative with this tyre, and By = Kya / (Cy Dy) takes its sign from it.
    const Case cases[] = {
        {"Kya", y.k, -70235.45097107688},
        {"Kya0 guarded", y.k_alpha0, -72422.75073652867},
        {"Kyg0 (62)", y.k_gamma0, -4647.36},
        {"Kyg0 (6)", e6.coefs.lateral.k_gamma0, -2748.68252209586},
        {"muy", y.mu, 0.914128},
        {"Dy", y.d, 4387.8144},
        {"SHy (62)", y.sh, 0.00799673077218066},
        {"SHy (6)", e6.coefs.lateral.sh, 0.0052},
        {"By", y.b, -11.856987362716602},
        {"SVy", y.sv, 76.8},
        {"Ey", y.e, -1.38184},
        {"Cy", y.c, 1.35},
    };
    expect_all(cases, sizeof cases / sizeof cases[0]);
    EXPECT_EQ(TNC_COMPONENT_Y, y.component);
    // No turn slip: every turn-slip factor 1.
    EXPECT_EQ(1.0, y.turn_slip.zeta0);
    EXPECT_EQ(1.0, y.turn_slip.zeta2);
    EXPECT_EQ(1.0, y.turn_slip.zeta3);
    EXPECT_EQ(1.0, y.turn_slip.zeta4);
}

TEST(FormulaBlocks, CombinedSlipWeights)
{
    // Combined mode fills the weight sets Gxa and Gyk as well as the pure-slip coefficients that
    // they scale.
    const Evaluation e = evaluated(62, TNC_SLIP_MODE_COMBINED);
    const tnc_combined_slip_coefs &x = e.coefs.longitudinal.combined;
    const tnc_combined_slip_coefs &y = e.coefs.lateral.combined;
    const Case cases[] = {
        {"Bxa", x.b, 10.952177277153028}, {"Cxa", x.c, 1.0},     {"Exa", x.e, -0.44},
        {"SHxa", x.sh, 0.002},            {"Gxa", x.g, 0.8605957404137472},
        {"Byk", y.b, 6.960066637793323},  {"Cyk", y.c, 1.0},     {"Eyk", y.e, -0.08},
        {"SHyk", y.sh, 0.0106},           {"SVyk", y.sv_kappa, 102.92317231462718},
        {"Gyk", y.g, 0.9232912395669091}, {"kappa input", x.slip, 0.05}, {"alpha input", y.slip, 0.05},
    };
    expect_all(cases, sizeof cases / sizeof cases[0]);
    // The forces are the pure-slip formula at the slip inputs, weighted, plus SVyk.
    const tnc_force_coefs &lon = e.coefs.longitudinal, &lat = e.coefs.lateral;
    // Fx is rebuilt from the stored coefficients, which ties them to the output force. The load
    // scale factor is not divided out here, so the check also relies on it being 1 at 4800 N.
    EXPECT_NEAR(tnc_generic_force_func(lon.b, lon.c, lon.d, lon.e, 0.05, lon.sv, lon.sh) * x.g, e.fx(), 1e-9);
    // SVyk is added after the weight and is not multiplied by it. Leaving it out would put this
    // check wrong by about 103 N.
    EXPECT_NEAR(tnc_generic_force_func(lat.b, lat.c, lat.d, lat.e, 0.05, lat.sv, lat.sh) * y.g + y.sv_kappa, e.fy(),
                1e-9);
}

TEST(FormulaBlocks, AligningMomentPureSlip)
{
    // In pure slip the trail argument is alpha plus its shift, alpha_t = 0.05 + 0.0154 = 0.0654.
    // The lever arm s of Fx stays 0, so Mz has no Fx term in this mode.
    const Evaluation e = evaluated(62, TNC_SLIP_MODE_PURE);
    const tnc_aligning_moment_coefs &a = e.coefs.aligning;
    const Case cases[] = {
        {"SHt", a.sht, 0.0154}, {"alpha_t", a.alpha_t, 0.0654}, {"Bt", a.bt, 9.7768},
        {"Ct", a.ct, 1.2},      {"Dt", a.dt, 0.03997791},         {"Et", a.et, -1.4758360324120234},
        {"t", a.t, 0.02874325411485151}, {"Br", a.br, 13.399306706033258}, {"Dr", a.dr, -0.9511298479793359},
        {"Mzr", a.mzr, -0.7563547843431991}, {"s (pure slip)", a.s, 0.0},
    };
    expect_all(cases, sizeof cases / sizeof cases[0]);
    // Pure slip, Fy' the zero-camber force (version 62): Mz = -Fy' t + Mzr.
    EXPECT_NEAR(-e.result.tyre_loads.lateral_force_zero_camber * a.t + a.mzr, e.mz(), 1e-9);
}

TEST(FormulaBlocks, GuardsAndLimitsOfTheCoefficients)
{
    // These calls hit the limits directly. The exponent 100 * 0.8 = 80 is cut to 50. Ex = 0.5 * (1
    // - 0.2 sgn) gives 0.4 at zero slip and 0.6 just below it, so the sign of 0 counts as +1. With
    // LMUY = -1e-6 the divisor becomes -1.1e-5, whereas a guard that always added +1e-5 would turn
    // it positive and flip Bt. With PKY2 = 0 the sine argument is close to pi, so Kya0 is about
    // -0.0004.
    const Case cases[] = {
        {"Kx exponent limited to 50", tnc_calculate_pure_slip_lon_K(1, 1, 0, 100, 0.8, 0, 0, 0, 1), std::exp(50.0)},
        {"Kx exponent limited to -50", tnc_calculate_pure_slip_lon_K(1, 1, 0, -100, 0.8, 0, 0, 0, 1), std::exp(-50.0)},
        {"Ex at kappa_x = 0 takes sgn +1", tnc_calculate_pure_slip_lon_eCoef(0.5, 0, 0, 0.2, 0, 0.0, 1, 0), 0.4},
        {"Ex at kappa_x < 0", tnc_calculate_pure_slip_lon_eCoef(0.5, 0, 0, 0.2, 0, -1e-9, 1, 0), 0.6},
        {"Ex capped at 1", tnc_calculate_pure_slip_lon_eCoef(0.5, 0, 0, 0.2, 0, 1, 1, 2.0), 1.0},
        {"Ey at alpha_y = 0 takes s = +1", tnc_calculate_pure_slip_lat_eCoef(-1, 0, 0.2, 0, 0, 0, 0, 0.0, 1, 0), -0.8},
        {"Ey at alpha_y < 0", tnc_calculate_pure_slip_lat_eCoef(-1, 0, 0.2, 0, 0, 0, 0, -1e-9, 1, 0), -1.2},
        {"Kya0 with PKY2 = 0 floors the denominator",
         tnc_calculate_stiffness_lat(-20, 0, 0, 2, 0, 0, 0, 0, 4000, 4000, 0, 1, 1),
         -20.0 * 4000.0 * std::sin(2.0 * std::atan(4000.0 / 1e-5))},
        {"Bt with LMUY = 0", tnc_calculate_pneum_trail_bCoef(1, 0, 10, 0, 0, 0, 0, 0, 0), 10.0 / 1e-5},
        {"Bt with tiny negative LMUY", tnc_calculate_pneum_trail_bCoef(1, -1e-6, 10, 0, 0, 0, 0, 0, 0),
         10.0 / (-1e-6 - 1e-5)},
        {"Br with LMUY = 0", tnc_calculate_residual_moment_bCoef(2, 1, 0, 0, 0, 0, 1), 2.0 / 1e-5},
        {"Ddrphi with sin(pi/2 Cdrphi) = 0", tnc_calculate_turn_slip_momz_dCoef(1.0, 0.0), 1.0 / 1e-5},
    };
    expect_all(cases, sizeof cases / sizeof cases[0]);
    // Version 61 without PKY5: camber acts on Kya only through (1 - PKY3 |gamma|).
    const double k0 = tnc_calculate_stiffness_lat(-20, 1.6, 0.3, 2, 0, 0, 0, 0, 4800, 4000, 0.0, 1, 1);
    // Both calls share load and coefficients, so the ratio cancels everything except the camber
    // factor 1 - 0.3 * 0.2 = 0.94. The negative camber shows that its absolute value is used,
    // since the signed value would give 1.06.
    const double kg = tnc_calculate_stiffness_lat(-20, 1.6, 0.3, 2, 0, 0, 0, 0, 4800, 4000, -0.2, 1, 1);
    EXPECT_NEAR(1.0 - 0.3 * 0.2, kg / k0, 1e-15);
}

TEST(FormulaBlocks, OverturningAndRollingResistanceMoments)
{
    tnc_tyre_properties t;
    // These formulas are called directly with the fixture's version 62 parameters, with no
    // evaluation before them. The forces and speeds are therefore the literal arguments below and
    // not results of the force model.
    mf_test::fill_tyre(t, 62);
    tnc_tyre_properties_rolling r = t.rolling;
    // The reduced My can be traced with the SHx and SVx of the longitudinal test: 0.31 * (-48 +
    // 1000 * 0.0011) = 0.31 * -46.9 = -14.539. The two 6X rows differ in the last argument alone,
    // where 0 drops the influence of the pressure pair 240000 and 220000.
    const Case cases[] = {
        {"Mx normal",
         tnc_calculate_overturning_moment(&t.overturning, 5000, 5000, 2000, 0.05, 0.1, 0.31, 4000, 1, 1),
         -26.57099108384738},
        {"Mx alternative", tnc_calculate_overturning_moment_alternative(0.2, 0.01, 0.05, 5000, 2000, 0.05, 0.31, 1),
         6.975},
        {"My full", tnc_calculate_rolling_resistance_moment_6X(&r, 5000, 1000, 20, 0.05, 0.31, 4000, 16.7, 240000,
                                                               220000, 1, 1),
         -16.23972907267993},
        {"My without pressure terms",
         tnc_calculate_rolling_resistance_moment_6X(&r, 5000, 1000, 20, 0.05, 0.31, 4000, 16.7, 240000, 220000, 1, 0),
         -16.757554786489536},
        {"My reduced", tnc_calculate_rolling_resistance_moment_5X(1000, 0.0011, -48, 0.31, 1), -14.539},
    };
    expect_all(cases, sizeof cases / sizeof cases[0]);
}

TEST(FormulaBlocks, ProductsAreFormedInTheWrittenOrder)
{
    // The inputs are chosen so that another grouping of the same product changes the last digit.
    // zeta3 = cos(atan(PKYP1 (R0 phi)^2)), with cos(atan x) taken as 1 / sqrt(1 + x^2): the square first.
    const double zeta3_rows[][3] = {{0.98, 0.35, 2.79}, {1.84, 0.26, 2.83}, {1.65, 0.34, 2.85}};
    for (const auto &r : zeta3_rows) {
        // Held in a variable so that the same rounded product is squared. Multiplying the factors
        // one after another is equal on paper but can round differently.
        const double r0_phi = r[1] * r[2];
        const double x = r[0] * (r0_phi * r0_phi);
        // EXPECT_EQ and not a tolerance, since the difference sought is in the last digit and
        // expect_all would let it pass.
        EXPECT_EQ(1.0 / std::sqrt(1.0 + x * x), tnc_calculate_turn_slip_lat_zeta3(r[0], r[1], r[2])) << r[0];
    }
    // zeta4 = 1 + DHyphi sin(CHyphi atan(x - EHyphi (x - atan x))) - SVyg' / Kya with x = BHyphi R0 phi, left to right.
    const double zeta4_rows[][3] = {{-1.33, 0.26, 0.14}, {-1.16, 0.34, 2.17}, {-1.83, 0.29, 1.12}};
    for (const auto &r : zeta4_rows) {
        const double x = r[0] * r[1] * r[2];
        // The literals repeat the arguments CHyphi = 1, DHyphi = 0.15 and EHyphi = -4, and have to
        // change together with the call below. The last quotient is zero, so this row tests the
        // sine part alone.
        const double expected = 1.0 + 0.15 * std::sin(1.0 * std::atan(x - -4.0 * (x - std::atan(x)))) - 0.0 / -5e4;
        EXPECT_EQ(expected, tnc_calculate_turn_slip_lat_zeta4(r[0], 1.0, 0.15, -4.0, r[1], r[2], 0.0, -5e4)) << r[0];
    }
}

TEST(FormulaBlocks, TurnSlipFactors)
{
    // Traces: zeta1 = cos(atan(0.5 * 0.31 * 2)) = 1 / sqrt(1.0961) = 0.95516. KyRphi0 divides by 1
    // - 0.5 * (1 + 0.1 * 0.2) = 0.49, and with 1.0 and 0.0 that divisor is zero, so TNC_EPS2 takes
    // its place. Mzphi_inf = 0.2 * 1.1 * 0.31 * 4800 * sqrt(4800 / 4000) = 358.6. zeta7 = (2/pi)
    // acos(0.5) = 2/3, and a ratio of 2 is limited to 1, whose arccosine is 0.
    const Case cases[] = {
        {"Byphi", tnc_calculate_turn_slip_lat_bCoef(0.4, 0.1, 0.2, 0.5, 0.1), 0.40748754772000506},
        {"zeta2", tnc_calculate_turn_slip_lat_zeta2(0.4, 0.31, -0.5, 0.2), 0.9956576941249468},
        {"zeta3", tnc_calculate_turn_slip_lat_zeta3(1.0, 0.31, 0.5), 0.999711524562647},
        {"zeta4", tnc_calculate_turn_slip_lat_zeta4(-2.0, 1.0, 0.15, -4.0, 0.31, 0.5, -57.6, -50000 - 1e-5),
         0.9496013501290211},
        {"KyRphi0", tnc_calculate_turn_slip_lat_Kyrp0(1000, 0.5, 0.1, 0.2), 2040.8163261141192},
        {"KyRphi0, zero denominator", tnc_calculate_turn_slip_lat_Kyrp0(1000, 1.0, 0.0, 0.2), 1000.0 / TNC_EPS2},
        {"zeta0", tnc_calculate_turn_slip_lat_zeta0(), 0.0},
        {"Bxphi", tnc_calculate_turn_slip_lon_bCoef(0.4, 0.1, 2.0, 0.2, 0.1), 0.40007691568189546},
        {"zeta1", tnc_calculate_turn_slip_lon_zeta1(0.5, 0.31, 2.0), 0.9551573261744535},
        {"Mzphi_inf", tnc_calculate_peak_spin_torque_asymp(0.2, 1.1, 0.31, 4800, 4000, 1, 1), 358.6049128497824},
        {"Mzphi_inf floor", tnc_calculate_peak_spin_torque_asymp(0.0, 1.1, 0.31, 4800, 4000, 1, 1), 1e-5},
        {"zeta7", tnc_calculate_turn_slip_zeta7(0.5, 1.0), 0.6666703323011497},
        {"zeta7 at ratio 1 or more", tnc_calculate_turn_slip_zeta7(2.0, 1.0), 0.0},
        {"zeta8", tnc_calculate_turn_slip_zeta8(-0.25), 0.75},
    };
    expect_all(cases, sizeof cases / sizeof cases[0]);
}

} // namespace
