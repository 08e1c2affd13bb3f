// The evaluation sequence as a whole: component selection, reverse rolling, input limits, turn slip,
// the lateral force for the aligning moment, and tyre data with zero divisors.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "generic/tnc_numerics.h"
#include "kernel/magicformula/tnc_aligning_moment.h"
#include "kernel/magicformula/tnc_lateral_force.h"
#include "kernel/magicformula/tnc_magic_formula_core.h"
#include "kernel/magicformula/tnc_magic_formula_limits.h"
#include "mf_test_fixture.h"

using mf_test::Evaluation;

namespace {

// Marks outputs that a run must not write. The value is exactly representable, so an untouched
// output can be compared with EXPECT_EQ.
constexpr double kSentinel = 12345.0;

// Re-runs the force model on the evaluation's state with every output preset to a sentinel.
void rerun_with_sentinels(Evaluation &e, double kappa, double alpha)
{
    // The run settings, the step state and the switches stay as the preceding evaluate left them,
    // so that call has to come first. Only the outputs, the coefficients and the three slips are
    // reset here.
    tnc_tyre_loads &l = e.result.tyre_loads;
    l.contact_force.x = l.contact_force.y = kSentinel;
    l.contact_moment.x = l.contact_moment.y = kSentinel;
    l.magic_formula_mz = l.relative_force_lon = l.relative_force_lat = kSentinel;
    // With the coefficients cleared, one that is still 0.0 afterwards was not computed in this
    // run. Without this the values of the first evaluation would remain and look like new ones.
    std::memset(&e.coefs, 0, sizeof e.coefs);
    e.input.kappa = kappa;
    e.input.alpha = alpha;
    e.input.alpha_m = alpha;
    // A fatal assertion leaves this helper but not the calling test, and it needs a function that
    // returns void.
    ASSERT_EQ(0, tnc_magic_formula(nullptr, &e.mode, &e.tyre, &e.switches, &e.step, &e.input, &e.coefs, &e.result));
}

TEST(MagicFormulaSequence, LateralOnlySelectionLeavesTheLongitudinalOutputs)
{
    Evaluation e(62);
    // The selection is set before evaluate so that both the first run and the rerun use it.
    e.mode.components_mode = TNC_COMPONENTS_MODE_OUT_OF_PLANE;
    e.evaluate(4000.0, 0.1, 0.1, 0.05);
    rerun_with_sentinels(e, 0.1, 0.1);
    // Exact equality shows that the in-plane outputs were neither computed nor reset to zero, so a
    // caller still finds in them whatever was there before.
    EXPECT_EQ(kSentinel, e.fx());
    EXPECT_EQ(kSentinel, e.my());
    EXPECT_EQ(kSentinel, e.result.tyre_loads.relative_force_lon);
    EXPECT_NE(kSentinel, e.fy());
    EXPECT_NE(kSentinel, e.mx());
    EXPECT_NE(kSentinel, e.mz());
    // Zero here comes from the memset in the rerun, which shows that the longitudinal coefficients
    // were skipped and not just their output.
    EXPECT_EQ(0.0, e.coefs.longitudinal.mu);
    EXPECT_EQ(0.0, e.coefs.longitudinal.d);
}

TEST(MagicFormulaSequence, LongitudinalOnlySelectionZeroesTheAligningMoment)
{
    Evaluation e(62);
    e.mode.components_mode = TNC_COMPONENTS_MODE_IN_PLANE;
    e.evaluate(4000.0, 0.1, 0.1, 0.05);
    rerun_with_sentinels(e, 0.1, 0.1);
    // Unlike Mx, which keeps its sentinel, Mz is actively written as zero when the lateral side is
    // not selected.
    EXPECT_EQ(0.0, e.mz());
    EXPECT_EQ(0.0, e.coefs.aligning.t);
    EXPECT_EQ(kSentinel, e.mx());
    // The load scale factor is applied to Fy even when this selection does not compute Fy, so the
    // sentinel comes back multiplied by it.
    EXPECT_EQ(kSentinel * e.step.vertical_load_results.scale_factor, e.fy());
    EXPECT_NE(kSentinel, e.fx());
    EXPECT_NE(kSentinel, e.my());
    EXPECT_EQ(0.0, e.coefs.lateral.mu);
    EXPECT_EQ(0.0, e.coefs.lateral.sv);
}

TEST(MagicFormulaSequence, ReverseRollingReversesFxMyAndMzOnly)
{
    for (int version : mf_test::kVersions) {
        for (int slip_mode : {TNC_SLIP_MODE_PURE, TNC_SLIP_MODE_COMBINED, TNC_SLIP_MODE_COMBINED_TURN_SLIP}) {
            Evaluation e(version, slip_mode);
            e.vx = 20.0;
            e.evaluate(4500.0, 0.08, -0.06, 0.04, 0.2);
            // Copied out because the second evaluate writes its results into the same object.
            const double fx = e.fx(), fy = e.fy(), mx = e.mx(), my = e.my(), mz = e.mz();
            // Only the direction of travel changes, with slips, camber and spin the same. An Fx of
            // 1000 N forwards must then be -1000 N within 1e-6 N, while Fy and Mx keep their sign.
            e.vx = -20.0;
            e.evaluate(4500.0, 0.08, -0.06, 0.04, 0.2);
            EXPECT_NEAR(-fx, e.fx(), 1e-9 * std::fabs(fx)) << version << " " << slip_mode;
            EXPECT_NEAR(fy, e.fy(), 1e-9 * std::fabs(fy)) << version << " " << slip_mode;
            EXPECT_NEAR(mx, e.mx(), 1e-9 * std::fabs(mx)) << version << " " << slip_mode;
            EXPECT_NEAR(-my, e.my(), 1e-9 * std::fabs(my)) << version << " " << slip_mode;
            if (slip_mode != TNC_SLIP_MODE_COMBINED_TURN_SLIP) { // DHyphi and the spin torque follow sV too
                EXPECT_NEAR(-mz, e.mz(), 1e-9 * std::fabs(mz)) << version << " " << slip_mode;
            }
        }
    }
}

TEST(MagicFormulaSequence, SlipsAreClampedWithOneWarningPerSide)
{
    // Has to exist before the first evaluation, or the warnings to be counted would be lost.
    mf_test::LogCapture log;
    Evaluation e(61);
    e.evaluate(4000.0, 2.0, 0.1);
    // The limit is written back into the input, so later steps of the sequence see 1.5 and not the
    // 2.0 that was asked for.
    EXPECT_EQ(1.5, e.input.kappa);
    const double fx = e.fx();
    e.evaluate(4000.0, 1.5, 0.1);
    // Clamping leaves no trace of the excess: 2.0 and 1.5 give the same force bit for bit.
    EXPECT_EQ(fx, e.fx());
    // The longitudinal slip passes its upper limit for the second time, which must not add a
    // warning. The slip angle goes below its lower limit for the first time, which must add one.
    // Both counts below are therefore 1.
    e.evaluate(4000.0, 3.0, -2.0);
    EXPECT_EQ(-1.5, e.input.alpha);
    EXPECT_EQ(-1.5, e.input.alpha_m);
    EXPECT_EQ(1, log.count(TNC_LOG_LEVEL_WARNING, "Longitudinal slip"));
    EXPECT_EQ(1, log.count(TNC_LOG_LEVEL_WARNING, "Slip angle"));
}

TEST(MagicFormulaSequence, CamberIsClampedIntoItsRange)
{
    Evaluation e(62);
    e.step.inclination_angle_raw = 0.7;
    // The check reads the raw angle and writes the limited one to a separate field, so 0.7 becomes
    // 0.3 while the raw value is kept. An angle inside the range, such as -0.1, passes with its
    // sign.
    EXPECT_EQ(0, tnc_check_bounds_camber(&e.tyre, &e.step));
    EXPECT_EQ(0.3, e.step.inclination_angle);
    e.step.inclination_angle_raw = -0.1;
    tnc_check_bounds_camber(&e.tyre, &e.step);
    EXPECT_EQ(-0.1, e.step.inclination_angle);
}

// Tyre data that set a divisor to zero; the tyre-data check refuses such files, but the force model must
// stay finite if it meets them.
struct ZeroDivisor {
    const char *name;
    // A plain function pointer, which works because the lambdas in the table capture nothing. It
    // changes the tyre in place and has to run before the evaluation.
    void (*apply)(tnc_tyre_properties &);
};

// Some rows need more than one parameter. PECP1 = 1 zeroes 1 - PECP1 (1 + PECP2 dfz) at every load
// only if PECP2 is 0 too. LCX and LCY go together so that both force directions meet a zero shape
// factor. The negative FNOMIN covers a sign that a test for exactly zero would miss.
const ZeroDivisor kZeroDivisors[] = {
    {"FNOMIN", [](tnc_tyre_properties &t) { t.model.FNOMIN = 0.0; }},
    {"negative FNOMIN", [](tnc_tyre_properties &t) { t.model.FNOMIN = -4000.0; }},
    {"LFZO", [](tnc_tyre_properties &t) { t.general.LFZO = 0.0; }},
    {"LKX", [](tnc_tyre_properties &t) { t.longitudinal.LKX = 0.0; }},
    {"LKY", [](tnc_tyre_properties &t) { t.lateral.LKY = 0.0; }},
    {"LKZC", [](tnc_tyre_properties &t) { t.aligning.LKZC = 0.0; }},
    {"LMUX", [](tnc_tyre_properties &t) { t.longitudinal.LMUX = 0.0; }},
    {"LMUY", [](tnc_tyre_properties &t) { t.lateral.LMUY = 0.0; }},
    {"LCX and LCY", [](tnc_tyre_properties &t) { t.longitudinal.LCX = t.lateral.LCY = 0.0; }},
    {"NOMPRES", [](tnc_tyre_properties &t) { t.model.NOMPRES = 0.0; }},
    {"LONGVL", [](tnc_tyre_properties &t) { t.model.LONGVL = 0.0; }},
    {"PKY2", [](tnc_tyre_properties &t) { t.lateral.PKY2 = 0.0; }},
    {"PECP1 = 1", [](tnc_tyre_properties &t) { t.general.PECP1 = 1.0, t.general.PECP2 = 0.0; }},
    {"QDRP1", [](tnc_tyre_properties &t) { t.aligning.QDRP1 = 0.0; }},
    {"PHYP1", [](tnc_tyre_properties &t) { t.lateral.PHYP1 = 0.0; }},
    {"UNLOADED_RADIUS", [](tnc_tyre_properties &t) { t.model.UNLOADED_RADIUS = 0.0; }},
    {"VXLOW", [](tnc_tyre_properties &t) { t.model_settings.VXLOW = 0.0; }},
};

TEST(MagicFormulaSequence, ZeroDivisorsInTheTyreDataGiveFiniteLoads)
{
    for (const ZeroDivisor &z : kZeroDivisors) {
        for (int version : mf_test::kVersions) {
            for (int slip_mode : {TNC_SLIP_MODE_PURE, TNC_SLIP_MODE_COMBINED, TNC_SLIP_MODE_COMBINED_TURN_SLIP}) {
                // Standstill, a speed in the low-speed range and normal driving, so that the
                // formulas run with different amounts of low-speed fade.
                for (double vx : {0.0, 0.4, 20.0}) {
                    // A new object for each combination, so that no earlier tyre change or state
                    // carries over and a failure belongs to the named row alone.
                    Evaluation e(version, slip_mode, TNC_DYNAMICS_MODE_TRANSIENT_NONLINEAR);
                    z.apply(e.tyre);
                    e.tyre.derived.pressure_increment = 0.1;
                    e.vx = vx;
                    e.phi_t = 0.5;
                    // Both signs and exactly zero, because zero slip is where sign functions and
                    // quotients of slips are most easily undefined.
                    for (double kappa : {-0.3, 0.0, 0.05}) {
                        e.evaluate(3000.0, kappa, 0.1, 0.05, 0.5);
                        EXPECT_TRUE(mf_test::all_finite(e))
                            << z.name << " version " << version << " slip mode " << slip_mode << " vx " << vx;
                    }
                }
            }
        }
    }
}

TEST(MagicFormulaSequence, NominalLoadZeroKeepsTheSpinTorqueAndTheMomentsFinite)
{
    // With a nominal load of 0 the quotient Fz / Fz0 has no finite value unless the divisor is
    // guarded.
    const double zero_load = tnc_calculate_peak_spin_torque_asymp(0.2, 1.0, 0.3, 4000.0, 0.0, 1.0, 1.0);
    EXPECT_TRUE(std::isfinite(zero_load));
    EXPECT_GE(zero_load, TNC_EPS);
    // A negative nominal load makes the load ratio -1, whose square root is not a number. The
    // result must then be exactly the floor TNC_EPS, not merely finite.
    EXPECT_EQ(TNC_EPS, tnc_calculate_peak_spin_torque_asymp(0.2, 1.0, 0.3, 4000.0, -4000.0, 1.0, 1.0));
    EXPECT_TRUE(std::isfinite(tnc_calculate_moment_arm_Fx(0.3, 1, 0.02, 0.03, 2000.0, 0.0, 0.4, -0.3, 0.1, 0.05)));
    EXPECT_TRUE(std::isfinite(tnc_calculate_pneum_trail_dCoef_60(0.09, 0, 0, 0, 0, 0, 4000, 0.3, 0.0, 1, 1, 1, 0, 0)));
}

TEST(TurnSlipMoment, ArccosineRatioBelowMinusOneIsLimited)
{
    // A negative Mzphi90 larger than |Drphi| (negative QCRP2) lies outside the arccosine: limited to -1.
    EXPECT_DOUBLE_EQ(TNC_TWO_OVER_PI * std::acos(-1.0), tnc_calculate_turn_slip_zeta7(-5.0, 1.0));
    // acos(-1) is pi, so zeta7 reaches its upper end of 2. The tolerance allows for the rounded
    // constant behind TNC_TWO_OVER_PI.
    EXPECT_NEAR(2.0, tnc_calculate_turn_slip_zeta7(-5.0, 1.0), 1e-7);
    // Both arguments zero gives 0 over a guarded divisor, which is a ratio of 0 and hence a factor
    // of 1, the neutral value.
    EXPECT_NEAR(1.0, tnc_calculate_turn_slip_zeta7(0.0, 0.0), 1e-7); // (2/pi) acos(0) with the stored pi
    for (int version : mf_test::kVersions) {
        Evaluation e(version, TNC_SLIP_MODE_COMBINED_TURN_SLIP, TNC_DYNAMICS_MODE_TRANSIENT_NONLINEAR);
        e.tyre.aligning.QCRP2 = -50.0;
        e.phi_t = 3.0;
        e.evaluate(4000.0, 0.05, 0.1, 0.02, 0.1);
        const tnc_turn_slip_moment_coefs &t = e.coefs.aligning.turn_slip;
        // Precondition of the check below: the ratio must really lie under -1, even with the guard
        // in its divisor. Otherwise zeta7 could pass without the limit having acted.
        ASSERT_LT(t.mz_phi90, -std::fabs(t.dr_phi) - TNC_EPS) << version;
        EXPECT_NEAR(2.0, t.zeta7, 1e-7) << version;
        EXPECT_TRUE(mf_test::all_finite(e)) << version;
    }
}

TEST(TurnSlipMoment, NoSpinGivesNeutralFactors)
{
    Evaluation e(62, TNC_SLIP_MODE_COMBINED_TURN_SLIP);
    e.evaluate(4000.0, 0.05, 0.1, 0.02, 0.0);
    const tnc_turn_slip_moment_coefs &t = e.coefs.aligning.turn_slip;
    EXPECT_EQ(1.0, t.zeta5);
    EXPECT_EQ(1.0, t.zeta6);
    EXPECT_EQ(0.0, t.dr_phi);
    EXPECT_EQ(1.0, t.zeta8);
    EXPECT_EQ(0.0, t.mz_phi90);
    // Needs a tolerance, unlike the exact factors around it, because it comes from an arccosine
    // times the stored constant.
    EXPECT_NEAR(1.0, t.zeta7, 1e-7);
    EXPECT_EQ(0.0, e.result.tyre_loads.turn_slip_moment_ratio);
    // Lateral turn-slip factors at phi = 0: zeta2 = zeta3 = 1, zeta0 = 0, zeta4 = 1 - SVyg'/Kya.
    const tnc_turn_slip_coefs &y = e.coefs.lateral.turn_slip;
    EXPECT_EQ(1.0, y.zeta2);
    EXPECT_EQ(1.0, y.zeta3);
    EXPECT_EQ(0.0, y.zeta0);
    const tnc_tyre_properties_lateral &q = e.tyre.lateral;
    const double dfz = e.step.vertical_load_results.dfz_bounded;
    // 0.02 and 4000.0 repeat the camber and the load passed to evaluate above, and have to change
    // with them.
    const double svyg = (q.PVY3 + q.PVY4 * dfz) * 0.02 * 4000.0;
    EXPECT_NEAR(1.0 - svyg / e.coefs.lateral.k_guarded, y.zeta4, 1e-12);
    // The longitudinal set equals that of combined slip without turn slip (zeta1 = 1).
    Evaluation c(62, TNC_SLIP_MODE_COMBINED);
    // The same operating point without turn slip. The comparison can be exact because multiplying
    // by zeta1 = 1.0 does not alter a floating-point value.
    c.evaluate(4000.0, 0.05, 0.1, 0.02, 0.0);
    EXPECT_EQ(c.coefs.longitudinal.d, e.coefs.longitudinal.d);
    EXPECT_EQ(c.coefs.longitudinal.b, e.coefs.longitudinal.b);
    EXPECT_EQ(c.coefs.longitudinal.sv, e.coefs.longitudinal.sv);
}

TEST(TurnSlip, LowSpeedBlendsTowardTheKinematicSlips)
{
    // Below VXLOW in a transient mode every turn-slip factor blends with the fade f: Bxphi toward kappa_kin,
    // Byphi toward alpha_kin and zeta2 toward phi_t, zeta5 toward phi_t, Drphi toward its linear form.
    // The kinematic inputs differ from the force inputs here, so a missing blend shows.
    for (int version : mf_test::kVersions) {
        Evaluation e(version, TNC_SLIP_MODE_COMBINED_TURN_SLIP, TNC_DYNAMICS_MODE_TRANSIENT_NONLINEAR);
        e.vx = 0.4;
        // Run for its side effects: it fills the load results, the switches and the fade that the
        // direct call below needs. Its coefficients are thrown away.
        e.evaluate(4400.0, 0.0, 0.0, 0.03);
        const double f = e.switches.fade;
        // The fade must lie strictly between 0 and 1. At either end one side of the blend has no
        // weight, and an error in it would go unnoticed.
        ASSERT_GT(f, 0.0);
        ASSERT_LT(f, 1.0);
        tnc_mf_input &in = e.input;
        // Written directly into the input and passed to tnc_magic_formula, as another evaluate
        // would fill the input again from its own arguments. kappa and phi differ from their
        // kinematic partners in sign as well as in size.
        in.kappa = 0.1, in.kappa_kin = -0.05, in.alpha = 0.08, in.alpha_kin = 0.02, in.alpha_m = 0.08;
        in.phi = 0.6, in.phi_t = -0.3, in.phi_m = 0.4;
        std::memset(&e.coefs, 0, sizeof e.coefs);
        ASSERT_EQ(0, tnc_magic_formula(nullptr, &e.mode, &e.tyre, &e.switches, &e.step, &in, &e.coefs, &e.result));

        const tnc_tyre_properties &t = e.tyre;
        const double r0 = t.model.UNLOADED_RADIUS, dfz = e.step.vertical_load_results.dfz_bounded;
        const double fz = e.step.vertical_load_results.load_bounded;
        auto cos_atan = [](double x) { return std::cos(std::atan(x)); };
        // With f = 0 this is the value at the force input and with f = 1 the value at the
        // kinematic input. At f = 0.25, for example, 0.1 and -0.05 blend to 0.0625.
        auto blend = [f](double a, double b) { return (1.0 - f) * a + f * b; };
        const tnc_tyre_properties_longitudinal &x = t.longitudinal;
        auto bx_phi = [&](double k) { return x.PDXP1 * (1.0 + x.PDXP2 * dfz) * cos_atan(x.PDXP3 * k); };
        // Here the blend is applied to Bxphi, inside the cosine, and not to zeta1. The two orders
        // give different numbers because the cosine is not linear.
        const double zeta1 = cos_atan(blend(bx_phi(in.kappa), bx_phi(in.kappa_kin)) * r0 * in.phi);
        // zeta1 is not compared by itself, so it is checked through the peak force, which is mux
        // Fz zeta1.
        EXPECT_NEAR(e.coefs.longitudinal.mu * fz * zeta1, e.coefs.longitudinal.d, 1e-9) << version;

        const tnc_tyre_properties_lateral &y = t.lateral;
        auto by_phi = [&](double a) { return y.PDYP1 * (1.0 + y.PDYP2 * dfz) * cos_atan(y.PDYP3 * std::tan(a)); };
        // Byphi is blended once and this one value serves both zeta2 terms below. zeta2 is then
        // blended again over the spin, so the fade enters it twice.
        const double by = blend(by_phi(in.alpha), by_phi(in.alpha_kin));
        auto zeta2 = [&](double p) {
            // The absolute value is needed because phi_t is negative here, and the square root of
            // a negative number is not a number.
            const double r = r0 * std::fabs(p);
            return cos_atan(by * r + y.PDYP4 * by * std::sqrt(r));
        };
        EXPECT_NEAR(blend(zeta2(in.phi), zeta2(in.phi_t)), e.coefs.lateral.turn_slip.zeta2, 1e-14) << version;

        const tnc_turn_slip_moment_coefs &m = e.coefs.aligning.turn_slip;
        const double qdtp1 = t.aligning.QDTP1;
        EXPECT_NEAR(blend(cos_atan(qdtp1 * r0 * in.phi_m), cos_atan(qdtp1 * r0 * in.phi_t)), m.zeta5, 1e-14) << version;
        const double v = m.bdr_phi * m.cdr_phi * r0 * in.phi_m;
        // The linear form has the slope of the sine curve at zero spin, limited to the peak. A v
        // of -1.4 gives -1 times Ddrphi, and a v of 0.3 gives 0.3 times it.
        const double dr_linear = (v < 0.0 ? -1.0 : 1.0) * std::fmin(std::fabs(v), 1.0) * m.ddr_phi;
        const double dr = m.ddr_phi * std::sin(m.cdr_phi * std::atan(m.bdr_phi * r0 * in.phi_m));
        EXPECT_NEAR(blend(dr, dr_linear), m.dr_phi, 1e-12 * std::fabs(m.ddr_phi)) << version;
    }
}

TEST(TurnSlip, SpinReducesThePeakForces)
{
    for (int version : {60, 61, 62, 70}) {
        Evaluation e(version, TNC_SLIP_MODE_COMBINED_TURN_SLIP);
        e.evaluate(4000.0, 0.1, 0.1, 0.0, 0.0);
        const double dx = e.coefs.longitudinal.d, dy = e.coefs.lateral.d;
        // The object is evaluated again with spin 2.0 in place of 0.0 and nothing else changed, so
        // any drop of the peaks comes from the turn-slip factors. They must stay above zero, since
        // a reduction must not reverse a force.
        e.evaluate(4000.0, 0.1, 0.1, 0.0, 2.0);
        EXPECT_LT(e.coefs.longitudinal.d, dx) << version;
        EXPECT_LT(e.coefs.lateral.d, dy) << version;
        EXPECT_GT(e.coefs.longitudinal.d, 0.0) << version;
        EXPECT_GT(e.result.tyre_loads.turn_slip_moment_ratio, 0.0) << version;
    }
}

TEST(CamberShift, CamberVerticalShiftEntersTheHorizontalShiftWithoutTurnSlip)
{
    // With PKY6 = PVY3 (and PKY7 = PVY4 = 0, dpi = 0) the camber stiffness term and the camber vertical shift
    // cancel in SHy: only the camber-free part remains. Were SVyg' left out without turn slip, SHy would keep
    // Kyg0 gamma / Kya.
    for (int version : {60, 61, 62, 70}) {
        for (int slip_mode : {TNC_SLIP_MODE_PURE, TNC_SLIP_MODE_COMBINED}) {
            Evaluation e(version, slip_mode);
            // In numbers, both camber terms are -0.7 * 4800 * 0.1 = -336 N, so their difference is
            // zero and Kya no longer matters. The parameters have to be changed before evaluate.
            e.tyre.lateral.PKY6 = e.tyre.lateral.PVY3 = -0.7;
            e.tyre.lateral.PKY7 = e.tyre.lateral.PVY4 = 0.0;
            e.evaluate(4800.0, 0.0, 0.05, 0.1);
            const double dfz = e.step.vertical_load_results.dfz_bounded;
            EXPECT_NEAR((e.tyre.lateral.PHY1 + e.tyre.lateral.PHY2 * dfz), e.coefs.lateral.sh, 1e-15) << version;
        }
    }
}

TEST(ZeroCamberLateralForce, MatchesTheFullCopyAtZeroCamber)
{
    // At zero camber without turn slip the real lateral set is reused; it must agree with the pass on copies,
    // which runs at any camber different from zero.
    for (int version : mf_test::kVersions) {
        for (int slip_mode : {TNC_SLIP_MODE_PURE, TNC_SLIP_MODE_COMBINED}) {
            for (bool estimated : {false, true}) {
                Evaluation e(version, slip_mode);
                // The estimated variant applies to combined slip, so in pure slip both passes of
                // this loop run with it off.
                e.mode.estimated_combined_slip = estimated && slip_mode != TNC_SLIP_MODE_PURE;
                e.evaluate(4500.0, 0.07, -0.12, 0.0);
                // Saved before the second evaluation overwrites it.
                const double shortcut = e.result.tyre_loads.lateral_force_zero_camber;
                const double mz = e.mz();
                // A camber of 1e-300 is not equal to zero and so takes the path with the copies,
                // yet it is lost when added to any term of ordinary size. Both paths therefore
                // compute the same physical case.
                e.evaluate(4500.0, 0.07, -0.12, 1e-300);
                EXPECT_NEAR(shortcut, e.result.tyre_loads.lateral_force_zero_camber, 1e-9 * std::fabs(shortcut))
                    << version << " " << slip_mode << " " << estimated;
                EXPECT_NEAR(mz, e.mz(), 1e-9 * std::fabs(mz)) << version << " " << slip_mode << " " << estimated;
            }
        }
    }
}

TEST(ZeroCamberLateralForce, IsTheLateralForceWithoutCamberAndWithoutSVyk)
{
    // Combined slip, version 62: Fy' equals Fy of the same tyre at zero camber, less SVyk, with the real weight.
    Evaluation cambered(62, TNC_SLIP_MODE_COMBINED);
    cambered.tyre.longitudinal.RBX3 = 0.0;
    cambered.tyre.lateral.RBY4 = 0.0; // weights independent of camber
    cambered.evaluate(4500.0, 0.07, -0.12, 0.1);
    // Copied after the parameter changes so that both objects have the same tyre. Evaluating the
    // copy leaves the results in cambered as they are.
    Evaluation upright = cambered;
    upright.evaluate(4500.0, 0.07, -0.12, 0.0);
    // SVyk is taken off because Fy contains it and the zero-camber force does not. Without this
    // the two would differ by the whole kappa-induced side force.
    const double expected = upright.fy() - upright.coefs.lateral.combined.sv_kappa;
    EXPECT_NEAR(expected, cambered.result.tyre_loads.lateral_force_zero_camber, 1e-9 * std::fabs(expected));
}

TEST(AligningMoment, OlderVersionsUseTheLateralForceLessSVyk)
{
    Evaluation e(6, TNC_SLIP_MODE_COMBINED);
    e.evaluate(4500.0, 0.07, -0.12, 0.1);
    const tnc_aligning_moment_coefs &a = e.coefs.aligning;
    // Mz is formed from the unscaled forces, so the load scale factor in the outputs has to be
    // divided out first.
    const double fy = e.fy() / e.step.vertical_load_results.scale_factor;
    const double fx = e.fx() / e.step.vertical_load_results.scale_factor; // sV = +1
    // The trail acts on Fy less SVyk, taken at the actual camber. Version 62 uses the separate
    // zero-camber force in this place.
    const double expected = fx * a.s - (fy - e.coefs.lateral.combined.sv_kappa) * a.t + a.mzr;
    EXPECT_NEAR(expected, e.mz(), 1e-9 * std::fabs(expected));
}

#if !defined(TNC_EXTRA_CHECKS)
TEST(MagicFormulaSequence, VersionWithoutLateralShiftRuleIsAProgramError)
{
    mf_test::LogCapture log;
    // A version for which the setter of SHy has no rule. The camber of 0.1 in the next line is
    // needed, as a camber term that slipped into SHy would not show at zero.
    Evaluation e(21, TNC_SLIP_MODE_PURE);
    e.evaluate(4000.0, 0.0, 0.0, 0.1);
    // At least one and not exactly one, since the message does not say which step logged it. The
    // loop below finds out from the recorded function name.
    EXPECT_GE(log.count(TNC_LOG_LEVEL_ERROR, "Program error: Incorrect fit type."), 1);
    bool from_setter = false;
    for (const auto &r : mf_test::LogCapture::records()) {
        from_setter = from_setter || r.function == "tnc_set_pure_slip_lat_SHy";
    }
    EXPECT_TRUE(from_setter);
    const tnc_tyre_properties_lateral &q = e.tyre.lateral;
    // After the error the shift still has a defined value, its camber-free part, and the
    // evaluation goes on.
    EXPECT_NEAR((q.PHY1 + q.PHY2 * e.step.vertical_load_results.dfz_bounded), e.coefs.lateral.sh, 1e-15);
}

TEST(MagicFormulaSequence, UnknownComponentIsAProgramError)
{
    mf_test::LogCapture log;
    Evaluation e(62);
    e.evaluate(4000.0, 0.1, 0.1);
    // A copy of a valid set in which just the tag is changed, so nothing else can cause the error.
    tnc_force_coefs set = e.coefs.longitudinal;
    set.component = TNC_COMPONENT_Z;
    e.result.tyre_loads.contact_force.x = kSentinel;
    // The setters log the error but still return 0, so a caller cannot detect it from the return
    // value. The sentinel shows that no force was written.
    EXPECT_EQ(0, tnc_set_force(&set, &e.mode, &e.switches, &e.result.tyre_loads));
    EXPECT_EQ(0, tnc_set_force_relative(&set, &e.result.tyre_loads));
    EXPECT_EQ(kSentinel, e.result.tyre_loads.contact_force.x);
    // One message from each of the two calls above.
    EXPECT_EQ(2, log.count(TNC_LOG_LEVEL_ERROR, "Program error: Unknown component."));
}
#endif

} // namespace
