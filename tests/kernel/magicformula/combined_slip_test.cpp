// Combined slip: weights, estimate of the combined slip and the slip-mode dispatch.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "generic/tnc_numerics.h"
#include "kernel/magicformula/tnc_combined_slip.h"
#include "kernel/magicformula/tnc_magic_formula_core.h"
#include "mf_test_fixture.h"

using mf_test::Evaluation;

namespace {

// Weighting data whose weights are proper fractions: C <= 1, E <= 1, no weighting shift.
void unshifted_weights(tnc_tyre_properties &t)
{
    // A weight is the cosine term at the current slip divided by the same term at zero slip. With
    // a shift the peak lies away from zero slip, and the quotient could exceed 1.
    t.longitudinal.RHX1 = 0.0;
    t.lateral.RHY1 = 0.0;
    t.lateral.RHY2 = 0.0;
    t.longitudinal.RCX1 = 0.9;
    t.lateral.RCY1 = 1.0;
}

TEST(CombinedSlip, WeightsStayWithinZeroAndOne)
{
    for (int version : mf_test::kVersions) {
        for (bool estimated : {false, true}) {
            Evaluation e(version, TNC_SLIP_MODE_COMBINED);
            unshifted_weights(e.tyre);
            if (estimated) {
                // A zero shape coefficient counts as missing, which makes the switch call below
                // choose the estimate.
                e.tyre.lateral.RCY1 = 0.0;
            }
            // The switch reads the tyre coefficients, so it has to run after they are changed and
            // before the evaluation that uses the mode.
            tnc_set_estimate_combined_slip_switch(&e.tyre, &e.mode);
            ASSERT_EQ(estimated ? TNC_TRUE : TNC_FALSE, e.mode.estimated_combined_slip);
            // 0.125 is exact in binary, so the loop meets 0 and 1 without rounding error: 17
            // values from -1 to 1, including the point where both slips vanish.
            for (double kappa = -1.0; kappa <= 1.0; kappa += 0.125) {
                for (double alpha = -1.0; alpha <= 1.0; alpha += 0.125) {
                    for (double gamma : {-0.2, 0.0, 0.15}) {
                        e.evaluate(4000.0, kappa, alpha, gamma);
                        const double gx = e.coefs.longitudinal.combined.g, gy = e.coefs.lateral.combined.g;
                        EXPECT_GE(gx, 0.0) << version << " " << kappa << " " << alpha;
                        EXPECT_LE(gx, 1.0) << version << " " << kappa << " " << alpha;
                        EXPECT_GE(gy, 0.0) << version << " " << kappa << " " << alpha;
                        EXPECT_LE(gy, 1.0) << version << " " << kappa << " " << alpha;
                    }
                }
            }
        }
    }
}

// Pure slip bypasses the weighting, so the comparisons are exact: the weights are 1, the slips
// arrive unchanged and the lateral shift due to kappa is 0. A small guard term in the quotient, as
// in combined slip, would break these equalities.
TEST(CombinedSlip, PureSlipWeightsAreExactlyOne)
{
    for (int version : mf_test::kVersions) {
        Evaluation e(version, TNC_SLIP_MODE_PURE);
        e.evaluate(4000.0, 0.3, -0.2, 0.1);
        EXPECT_EQ(1.0, e.coefs.longitudinal.combined.g);
        EXPECT_EQ(1.0, e.coefs.lateral.combined.g);
        EXPECT_EQ(0.0, e.coefs.lateral.combined.sv_kappa);
        EXPECT_EQ(0.3, e.coefs.longitudinal.combined.slip);
        EXPECT_EQ(-0.2, e.coefs.lateral.combined.slip);
    }
}

TEST(CombinedSlip, WeightsAreOneJustOffZeroSlip)
{
    // kappa = alpha = 0 and no weighting shift: W0 / (W0 + 1e-5), not exactly 1.
    Evaluation e(62, TNC_SLIP_MODE_COMBINED);
    unshifted_weights(e.tyre);
    e.evaluate(4000.0, 0.0, 0.0, 0.1);
    EXPECT_DOUBLE_EQ(1.0 / (1.0 + TNC_EPS), e.coefs.longitudinal.combined.g);
    EXPECT_DOUBLE_EQ(1.0 / (1.0 + TNC_EPS), e.coefs.lateral.combined.g);
    // A negative Bxa is floored at 0: the weight is flat, 1/(1 + 1e-5) at any slip angle.
    e.tyre.longitudinal.RBX1 = -5.0;
    // With the camber term removed, RBX1 alone decides the sign of the stiffness factor, and the
    // floor is sure to act although the camber is 0.1.
    e.tyre.longitudinal.RBX3 = 0.0;
    // The coefficients in coefs belong to the last evaluation, so each change to the tyre needs a
    // new one before it is checked.
    e.evaluate(4000.0, 0.1, 0.4, 0.1);
    EXPECT_EQ(0.0, e.coefs.longitudinal.combined.b);
    EXPECT_DOUBLE_EQ(1.0 / (1.0 + TNC_EPS), e.coefs.longitudinal.combined.g);
    // REX1 + REX2 dfz = 3: Exa capped at 1.
    e.tyre.longitudinal.REX1 = 3.0;
    e.tyre.longitudinal.REX2 = 0.0;
    e.evaluate(4000.0, 0.1, 0.4, 0.1);
    EXPECT_EQ(1.0, e.coefs.longitudinal.combined.e);
}

// One missing coefficient is enough, but pure slip never asks for the estimate. The rows bracket
// the limit: 1e-6 counts as missing and 2e-5 as present. The row with -1.0 shows that the
// magnitude is compared, not the signed value.
TEST(CombinedSlip, EstimateSwitchNeedsACombinedModeAndAMissingCoefficient)
{
    struct Row {
        int slip_mode;
        double rcx1;
        double rcy1;
        int expected;
    } rows[] = {
        {TNC_SLIP_MODE_PURE, 0.0, 0.0, TNC_FALSE},          {TNC_SLIP_MODE_COMBINED, 0.0, 1.0, TNC_TRUE},
        {TNC_SLIP_MODE_COMBINED_TURN_SLIP, 1.0, 1e-6, TNC_TRUE}, {TNC_SLIP_MODE_COMBINED, 1.0, 1.0, TNC_FALSE},
        {TNC_SLIP_MODE_COMBINED, -1.0, 2e-5, TNC_FALSE},
    };
    for (const Row &r : rows) {
        Evaluation e(62, r.slip_mode);
        e.tyre.longitudinal.RCX1 = r.rcx1;
        e.tyre.lateral.RCY1 = r.rcy1;
        // 7 is neither of the two results, so the row fails if the function leaves the flag
        // untouched instead of writing it in both cases.
        e.mode.estimated_combined_slip = 7;
        EXPECT_EQ(0, tnc_set_estimate_combined_slip_switch(&e.tyre, &e.mode));
        EXPECT_EQ(r.expected, e.mode.estimated_combined_slip) << r.slip_mode << " " << r.rcx1 << " " << r.rcy1;
    }
}

TEST(CombinedSlip, EstimateAtZeroSlipGivesUnitWeightsAndTinySlips)
{
    for (int version : mf_test::kVersions) {
        Evaluation e(version, TNC_SLIP_MODE_COMBINED);
        mf_test::make_symmetric(e.tyre);
        e.tyre.longitudinal.RCX1 = 0.0; // the lateral coefficients are present: both use the estimate
        // The flag must be renewed after RCX1 has been cleared; the evaluation goes by the flag.
        tnc_set_estimate_combined_slip_switch(&e.tyre, &e.mode);
        e.evaluate(4000.0, 0.0, 0.0);
        EXPECT_EQ(1.0, e.coefs.longitudinal.combined.g) << version;
        EXPECT_EQ(1.0, e.coefs.lateral.combined.g) << version;
        // The slip is not 0 but a tiny offset, which keeps the weight a quotient of two equal
        // non-zero numbers, hence exactly 1 above.
        EXPECT_DOUBLE_EQ(TNC_EPS2, e.coefs.longitudinal.combined.slip) << version;
        EXPECT_DOUBLE_EQ(TNC_EPS2, e.coefs.lateral.combined.slip) << version;
        // The estimate works from the slips alone, so the weighting factors of the full formula
        // stay at 0.
        EXPECT_EQ(0.0, e.coefs.longitudinal.combined.b);
        EXPECT_EQ(0.0, e.coefs.lateral.combined.sh);
    }
}

TEST(CombinedSlip, EstimateSplitsTheResultantSlip)
{
    // Equivalent slips 0.3 and 0.4 (no shifts): weights 0.6 and 0.8, resultant slip 0.5.
    EXPECT_NEAR(0.6, tnc_calculate_weight_func_est(0.3, 0.4, TNC_COMBINED_SLIP_EST_LONGITUDINAL), 1e-9);
    EXPECT_NEAR(0.8, tnc_calculate_weight_func_est(0.3, 0.4, TNC_COMBINED_SLIP_EST_LATERAL), 1e-9);
    // The longitudinal result takes the sign of the longitudinal slip and the size of the
    // resultant, so -0.3 and 0.4 give -0.5.
    EXPECT_NEAR(-0.5, tnc_calculate_combined_slip_est(-0.3, 0.4, 0.0, TNC_COMBINED_SLIP_EST_LONGITUDINAL), 1e-9);
    // The lateral result is an angle, so the resultant 0.5 comes back as its arctangent, about
    // 0.464. Its sign follows the lateral slip and is not affected by the negative longitudinal
    // one.
    EXPECT_NEAR(std::atan(0.5), tnc_calculate_combined_slip_est(-0.3, 0.4, 0.0, TNC_COMBINED_SLIP_EST_LATERAL), 1e-9);
    // The third argument is a shift that is taken off the resultant: 0.5 - 0.1 = 0.4.
    EXPECT_NEAR(0.5 - 0.1, tnc_calculate_combined_slip_est(0.3, 0.4, 0.1, TNC_COMBINED_SLIP_EST_LONGITUDINAL), 1e-9);
    // Both equivalent slips zero after the offset: a defined weight, not 0/0.
    const double w = tnc_calculate_weight_func_est(-TNC_EPS2, 0.0, TNC_COMBINED_SLIP_EST_LONGITUDINAL);
    EXPECT_EQ(1.0, w);
}

#if !defined(TNC_EXTRA_CHECKS)
// 2 and -1 match neither selector. Both functions log the error and return 0, so the caller goes
// on with a zero weight or slip. This holds only without TNC_EXTRA_CHECKS.
TEST(CombinedSlip, InvalidSelectorIsAProgramErrorWithZeroWeight)
{
    mf_test::LogCapture log;
    EXPECT_EQ(0.0, tnc_calculate_weight_func_est(0.3, 0.4, 2));
    EXPECT_EQ(0.0, tnc_calculate_combined_slip_est(0.3, 0.4, 0.0, -1));
    EXPECT_EQ(2, log.count(TNC_LOG_LEVEL_ERROR, "Program error: Invalid combined-slip estimation selector."));
    // Each record names the estimation function that met the selector.
    ASSERT_EQ(2u, mf_test::LogCapture::records().size());
    EXPECT_EQ("tnc_calculate_weight_func_est", mf_test::LogCapture::records()[0].function);
    EXPECT_EQ("tnc_calculate_combined_slip_est", mf_test::LogCapture::records()[1].function);
}

TEST(CombinedSlip, UnknownSlipModeLeavesZeroWeightsAndZeroForces)
{
    mf_test::LogCapture log;
    // 4 is not a known slip mode. The evaluation runs to its end all the same, so the zero weights
    // and forces can be checked afterwards.
    Evaluation e(62, 4);
    e.evaluate(4000.0, 0.1, 0.1, 0.05);
    // Longitudinal and lateral block, and the lateral block of the zero-camber copy.
    EXPECT_EQ(3, log.count(TNC_LOG_LEVEL_ERROR, "Program error: Unknown slipmode."));
    // Reported by the longitudinal and the lateral dispatch, in that order.
    std::vector<std::string> functions;
    for (const mf_test::LogCapture::Record &r : mf_test::LogCapture::records()) {
        // Filtering by message keeps other log records out of the comparison, which is about the
        // order of these errors only.
        if (r.message == "Program error: Unknown slipmode.") {
            functions.push_back(r.function);
        }
    }
    const std::vector<std::string> expected = {"tnc_set_coefs_combined_lon", "tnc_set_coefs_combined_lat",
                                               "tnc_set_coefs_combined_lat"};
    EXPECT_EQ(expected, functions);
    EXPECT_EQ(0.0, e.coefs.longitudinal.combined.g);
    EXPECT_EQ(0.0, e.coefs.lateral.combined.g);
    // The zero weights carry through to the forces: the tyre transmits nothing rather than an
    // unweighted pure-slip force.
    EXPECT_EQ(0.0, e.fx());
    EXPECT_EQ(0.0, e.fy());
}
#else
// With TNC_EXTRA_CHECKS the same mode ends the process instead of returning zeros. EXPECT_DEATH
// runs the statement in a child process and looks for the text of the failed check in its error
// output, so the test program itself carries on.
TEST(CombinedSlipDeathTest, UnknownSlipModeStopsTheChecksBuild)
{
    Evaluation e(62, 4);
    EXPECT_DEATH(e.evaluate(4000.0, 0.1, 0.1, 0.05), "1 == 0");
}
#endif

} // namespace
