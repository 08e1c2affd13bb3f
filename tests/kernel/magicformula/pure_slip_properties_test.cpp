// Properties of the pure-slip curves for every model version: symmetry, the point (-SH, SV), the peak D,
// the slope at the origin and the effect of the peak scaling.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "mf_test_fixture.h"

using mf_test::Evaluation;

namespace {

// Checks the shape of the force curves without reference data, by comparing evaluations of one
// tyre with each other and with short hand formulas. Each test takes its model version from
// GetParam(), builds an Evaluation for it and reads forces and coefficients after each evaluate().
// Most tests first evaluate once to learn the shifts or a reference force and then evaluate again
// at slips or loads chosen from it. The flying-tyre test calls the model directly, because
// evaluate() would wipe the byte patterns it looks for.
class PureSlipProperties : public ::testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(AllVersions, PureSlipProperties, ::testing::ValuesIn(mf_test::kVersions));

// 20 % above the nominal 4000, so dfz is 0.2 and the load-dependent terms take part, while the
// load stays between FZMIN and FZMAX and is neither bounded nor scaled.
constexpr double kFz = 4800.0;

// Hand value of the longitudinal slip stiffness at zero pressure increment.
double hand_kx(const tnc_tyre_properties &t, double fz)
{
    // At 4800 this is 4800 * (22 + 12 * 0.2) * exp(-0.1), about 105975.
    const tnc_tyre_properties_longitudinal &x = t.longitudinal;
    const double dfz = (fz - t.model.FNOMIN) / t.model.FNOMIN;
    return fz * (x.PKX1 + x.PKX2 * dfz) * std::exp(x.PKX3 * dfz) * x.LKX;
}

// Hand value of the cornering stiffness at zero camber and zero pressure increment.
double hand_ky(const tnc_tyre_properties &t, double fz)
{
    // At 4800 the arctangent argument is 0.75 and the sine is 0.96, giving -20 * 4000 * 0.96 =
    // -76800.
    const tnc_tyre_properties_lateral &y = t.lateral;
    return y.PKY1 * t.model.FNOMIN * std::sin(y.PKY4 * std::atan(fz / (y.PKY2 * t.model.FNOMIN))) * y.LKY;
}

TEST_P(PureSlipProperties, SymmetricTyreGivesOddAndEvenForces)
{
    // Pure slip, combined slip with the weighting coefficients and with the estimate; no camber, no turn slip.
    // The estimate offsets its equivalent slips by 1e-10, which breaks the symmetry in the eighth digit and, at
    // zero slip angle, leaves a lateral force of some 1e-5 N of one sign.
    struct Variant {
        int slip_mode;
        bool estimated;
        double relative;
        double absolute;
    } const variants[] = {{TNC_SLIP_MODE_PURE, false, 1e-9, 1e-9},
                          {TNC_SLIP_MODE_COMBINED, false, 1e-9, 1e-9},
                          {TNC_SLIP_MODE_COMBINED, true, 1e-7, 1e-4}};
    for (const Variant &v : variants) {
        Evaluation e(GetParam(), v.slip_mode);
        mf_test::make_symmetric(e.tyre);
        // evaluate() does not clear the mode, so the flag holds for all slips of this variant.
        e.mode.estimated_combined_slip = v.estimated ? TNC_TRUE : TNC_FALSE;
        const double kappas[] = {0.01, 0.05, 0.2, 0.8};
        const double alphas[] = {0.0, 0.02, 0.1, 0.4};
        for (double kappa : kappas) {
            for (double alpha : alphas) {
                e.evaluate(kFz, kappa, alpha);
                const double fx = e.fx(), fy = e.fy(), mz = e.mz();
                // The absolute part is needed where the expected value is zero or nearly so, as
                // the lateral force is at zero slip angle.
                auto tol = [&](double value) { return v.relative * std::fabs(value) + v.absolute; };
                e.evaluate(kFz, -kappa, alpha);
                // Fx is odd in kappa; the checks below add that it is even in alpha, while Fy and
                // Mz are odd in alpha.
                EXPECT_NEAR(-fx, e.fx(), tol(fx)) << v.slip_mode << v.estimated << " " << kappa << " " << alpha;
                e.evaluate(kFz, kappa, -alpha);
                EXPECT_NEAR(fx, e.fx(), tol(fx)) << v.slip_mode << v.estimated << " " << kappa << " " << alpha;
                EXPECT_NEAR(-fy, e.fy(), tol(fy)) << v.slip_mode << v.estimated << " " << kappa << " " << alpha;
                EXPECT_NEAR(-mz, e.mz(), tol(mz)) << v.slip_mode << v.estimated << " " << kappa << " " << alpha;
            }
        }
    }
}

TEST_P(PureSlipProperties, CurvesPassThroughTheShiftedOrigin)
{
    Evaluation e(GetParam(), TNC_SLIP_MODE_PURE);
    // This call only serves to read the shifts. They depend on load and camber, so the second call
    // must use the same values of both.
    e.evaluate(kFz, 0.0, 0.0, 0.05);
    const double shx = e.coefs.longitudinal.sh, svx = e.coefs.longitudinal.sv;
    const double shy = e.coefs.lateral.sh, svy = e.coefs.lateral.sv;
    // Without nonzero shifts the check below would reduce to zero force at zero slip and prove
    // little.
    ASSERT_NE(0.0, shx);
    ASSERT_NE(0.0, svy);
    // At slip -SH the shifted slip is zero, the sine term vanishes and only SV remains.
    e.evaluate(kFz, -shx, -shy, 0.05);
    EXPECT_NEAR(svx, e.fx(), 1e-9);
    EXPECT_NEAR(svy, e.fy(), 1e-9);
}

TEST_P(PureSlipProperties, PeakIsFrictionTimesLoad)
{
    Evaluation e(GetParam(), TNC_SLIP_MODE_PURE);
    const tnc_tyre_properties &t = e.tyre;
    const double gamma = 0.1;
    const double dfz = (kFz - t.model.FNOMIN) / t.model.FNOMIN;
    // With dfz = 0.2 and camber 0.1 this is 1.18 * 0.95 = 1.121, a peak of 5380.8; the lateral
    // value is 0.97 * 0.95 = 0.9215, a peak of 4423.2.
    const double mux = (t.longitudinal.PDX1 + t.longitudinal.PDX2 * dfz) * (1.0 - t.longitudinal.PDX3 * gamma * gamma);
    const double muy = (t.lateral.PDY1 + t.lateral.PDY2 * dfz) * (1.0 - t.lateral.PDY3 * gamma * gamma);
    double peak_x = 0.0, peak_y = 0.0, svx = 0.0, svy = 0.0;
    for (int i = 1; i <= 4000; ++i) {
        const double s = 1.2 * i / 4000.0;
        // One sweep serves both curves, since in pure slip each force depends on its own slip
        // only.
        e.evaluate(kFz, s, s, gamma);
        svx = e.coefs.longitudinal.sv;
        svy = e.coefs.lateral.sv;
        // The curve swings by D around SV, not around zero, so SV is taken off first.
        peak_x = std::max(peak_x, std::fabs(e.fx() - svx));
        peak_y = std::max(peak_y, std::fabs(e.fy() - svy));
    }
    // The steps of 0.0003 seldom hit the peak itself, hence the looser tolerance than for the
    // coefficient d below.
    EXPECT_NEAR(mux * kFz, peak_x, 1e-4 * mux * kFz);
    EXPECT_NEAR(muy * kFz, peak_y, 1e-4 * muy * kFz);
    EXPECT_NEAR(mux * kFz, e.coefs.longitudinal.d, 1e-9 * kFz);
    EXPECT_NEAR(muy * kFz, e.coefs.lateral.d, 1e-9 * kFz);
}

TEST_P(PureSlipProperties, SlopeAtTheOriginIsTheSlipStiffness)
{
    Evaluation e(GetParam(), TNC_SLIP_MODE_PURE);
    const double h = 1e-6;
    e.evaluate(kFz, 0.0, 0.0);
    const double shx = e.coefs.longitudinal.sh, shy = e.coefs.lateral.sh;
    // The central difference is taken around the shifted origin, where the slope is B C D; around
    // zero slip the shifts would already have moved it along the curve.
    e.evaluate(kFz, -shx + h, -shy + h);
    const double fx_plus = e.fx(), fy_plus = e.fy();
    e.evaluate(kFz, -shx - h, -shy - h);
    const double slope_x = (fx_plus - e.fx()) / (2.0 * h);
    const double slope_y = (fy_plus - e.fy()) / (2.0 * h);
    // B C D equals K up to the 1e-5 guard of the product C D.
    const tnc_force_coefs &lon = e.coefs.longitudinal, &lat = e.coefs.lateral;
    EXPECT_NEAR(lon.b * lon.c * lon.d, slope_x, 1e-5 * std::fabs(slope_x));
    EXPECT_NEAR(lat.b * lat.c * lat.d, slope_y, 1e-5 * std::fabs(slope_y));
    // The hand formulas leave out camber and pressure, so this holds only because camber is 0 and
    // the pressure increment is 0.
    EXPECT_NEAR(hand_kx(e.tyre, kFz), slope_x, 1e-5 * std::fabs(slope_x));
    EXPECT_NEAR(hand_ky(e.tyre, kFz), slope_y, 1e-5 * std::fabs(slope_y));
}

TEST_P(PureSlipProperties, PeakScalingChangesThePeakNotTheStiffness)
{
    // LMUX for the longitudinal force, LMUY for the lateral force (whose curve runs to negative forces).
    Evaluation e(GetParam(), TNC_SLIP_MODE_PURE);
    // Needed by the one-sided slope below, which divides a single force by h and so assumes zero
    // force at zero slip.
    mf_test::make_symmetric(e.tyre);
    const double h = 1e-6;
    auto measure = [&](bool lateral, double *slope, double *peak) {
        e.evaluate(kFz, lateral ? 0.0 : h, lateral ? h : 0.0);
        *slope = (lateral ? e.fy() : e.fx()) / h;
        *peak = 0.0;
        for (int i = 1; i <= 2000; ++i) {
            const double s = 1.0 * i / 2000.0;
            e.evaluate(kFz, lateral ? 0.0 : s, lateral ? s : 0.0);
            *peak = std::max(*peak, std::fabs(lateral ? e.fy() : e.fx()));
        }
    };
    for (bool lateral : {false, true}) {
        double slope1, peak1, slope2, peak2;
        measure(lateral, &slope1, &peak1);
        (lateral ? e.tyre.lateral.LMUY : e.tyre.longitudinal.LMUX) = 0.6;
        // The changed factor reaches the model because evaluate() refreshes the scaling
        // parameters. D falls to 0.6 of its value and B rises to match, which leaves B C D as it
        // was.
        measure(lateral, &slope2, &peak2);
        EXPECT_NEAR(0.6 * peak1, peak2, 1e-3 * peak1) << lateral;
        EXPECT_NEAR(slope1, slope2, 1e-4 * std::fabs(slope1)) << lateral;
    }
}

TEST_P(PureSlipProperties, LowLoadScalingIsLinearBelowTheMinimumLoad)
{
    Evaluation e(GetParam(), TNC_SLIP_MODE_COMBINED);
    const double fzmin = e.tyre.operating_ranges.FZMIN;
    // At exactly FZMIN the scale factor is still 1, which makes this the reference.
    e.evaluate(fzmin, 0.05, 0.05, 0.02);
    const double fx = e.fx(), fy = e.fy(), mz = e.mz();
    for (double fraction : {0.75, 0.5, 0.1}) {
        // Below FZMIN the bounded load stays at 100 and only the scale factor moves: 75 gives 0.75
        // of the reference force.
        e.evaluate(fraction * fzmin, 0.05, 0.05, 0.02);
        EXPECT_DOUBLE_EQ(fraction * fx, e.fx()) << fraction;
        EXPECT_DOUBLE_EQ(fraction * fy, e.fy()) << fraction;
        EXPECT_NEAR(fraction * mz, e.mz(), 1e-12 * std::fabs(mz)) << fraction;
    }
}

TEST_P(PureSlipProperties, FlyingTyreGivesFiveExactZeros)
{
    for (int slip_mode : {TNC_SLIP_MODE_PURE, TNC_SLIP_MODE_COMBINED, TNC_SLIP_MODE_COMBINED_TURN_SLIP}) {
        for (double fz : {0.0, -50.0}) {
            Evaluation e(GetParam(), slip_mode);
            // The byte pattern marks fields the model does not write. The vertical force has to be
            // stored after this fill, or it would be overwritten.
            std::memset(&e.result, 0x5a, sizeof e.result);
            e.set_load(fz);
            e.result.tyre_loads.contact_force.z = fz;
            e.input.kappa = 0.1;
            e.input.alpha = 0.1;
            std::memset(&e.coefs, 0x5a, sizeof e.coefs);
            tnc_result_mf_coefs pattern;
            std::memset(&pattern, 0x5a, sizeof pattern);
            const double relative_lon = e.result.tyre_loads.relative_force_lon;
            EXPECT_EQ(0, tnc_magic_formula(nullptr, &e.mode, &e.tyre, &e.switches, &e.step, &e.input, &e.coefs,
                                           &e.result));
            EXPECT_EQ(0.0, e.fx()) << slip_mode;
            EXPECT_EQ(0.0, e.fy()) << slip_mode;
            EXPECT_EQ(0.0, e.mx()) << slip_mode;
            EXPECT_EQ(0.0, e.my()) << slip_mode;
            EXPECT_EQ(0.0, e.mz()) << slip_mode;
            EXPECT_EQ(0.0, e.coefs.lateral.d);
            EXPECT_EQ(0.0, e.coefs.aligning.t);
            // No coefficient is computed and the relative forces are left as they were.
            EXPECT_EQ(0, std::memcmp(&pattern.longitudinal.b, &e.coefs.longitudinal.b, sizeof(double)));
            EXPECT_EQ(0, std::memcmp(&pattern.aligning.mzr, &e.coefs.aligning.mzr, sizeof(double)));
            EXPECT_EQ(0, std::memcmp(&relative_lon, &e.result.tyre_loads.relative_force_lon, sizeof(double)));
        }
    }
}

} // namespace
