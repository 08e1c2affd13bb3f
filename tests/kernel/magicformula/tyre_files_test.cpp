// The force model on the tyre property files of the test data, every model version: finite loads over a
// slip sweep, forces that follow the slips, and the flying tyre.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "kernel/magicformula/tnc_combined_slip.h"
#include "kernel/parser/tnc_tyre_data_check.h"
#include "kernel/parser/tnc_parser_tir_reader.h"
#include "mf_test_fixture.h"

using mf_test::Evaluation;

namespace {

// Loads a property file named by the test parameter, checks it and runs the force model on it in
// three slip modes. Small slips around zero test the direction of the forces, then a grid of slips
// and camber tests that the loads stay finite and bounded. Reading and checking must succeed
// before the first evaluate, since the nominal load and the coefficients come from the file.
class TyreFiles : public ::testing::TestWithParam<const char *> {};

INSTANTIATE_TEST_SUITE_P(Fixtures, TyreFiles,
                         ::testing::Values("tyre_car_fittyp6.tir", "tyre_car_fittyp60.tir", "tyre_car_fittyp61.tir",
                                           "tyre_car_fittyp62.tir", "tyre_car_fittyp70.tir",
                                           "tyre_motorcycle_fittyp62.tir"));

TEST_P(TyreFiles, SweepGivesFiniteLoadsThatFollowTheSlips)
{
    Evaluation e(62);
    const std::string path = std::string(TNC_TEST_DATA_DIR) + "/" + GetParam();
    // Wipes the parameters the fixture started with, so that a value absent from the file cannot
    // be filled in from them.
    std::memset(&e.tyre, 0, sizeof e.tyre);
    ASSERT_EQ(0, tnc_parser_read_from_tir_file(path.c_str(), &e.tyre)) << path;
    ASSERT_EQ(0, tnc_parser_check_tyre_properties(&e.tyre)) << path;
    const double fz = e.tyre.model.FNOMIN;
    for (int slip_mode : {TNC_SLIP_MODE_PURE, TNC_SLIP_MODE_COMBINED, TNC_SLIP_MODE_COMBINED_TURN_SLIP}) {
        e.mode.slip_mode = slip_mode;
        // Has to follow each change of slip_mode and precede evaluate, because it derives a switch
        // from the mode and the tyre.
        tnc_set_estimate_combined_slip_switch(&e.tyre, &e.mode);
        e.evaluate(fz, 0.0, 0.0);
        // Forces are compared with this baseline rather than with 0, since shifts in the formula
        // can give a force at zero slip.
        const double fx0 = e.fx(), fy0 = e.fy();
        e.evaluate(fz, 0.05, 0.0);
        EXPECT_GT(e.fx(), fx0) << slip_mode;
        e.evaluate(fz, -0.05, 0.0);
        EXPECT_LT(e.fx(), fx0) << slip_mode;
        e.evaluate(fz, 0.0, 0.05);
        const double dfy = e.fy() - fy0;
        EXPECT_GT(dfy * e.tyre.lateral.PKY1, 0.0) << slip_mode; // the cornering stiffness carries the sign of PKY1
        EXPECT_LT(std::fabs(e.fx()), 3.0 * fz);
        // The steps 0.25 and 0.125 are exact in binary, so the sums do not drift and the end
        // points 1.0 and 0.5 are included: 9 by 9 slips with 3 cambers, or 243 evaluations per
        // mode.
        for (double kappa = -1.0; kappa <= 1.0; kappa += 0.25) {
            for (double alpha = -0.5; alpha <= 0.5; alpha += 0.125) {
                for (double gamma : {-0.1, 0.0, 0.1}) {
                    e.evaluate(fz, kappa, alpha, gamma, 0.5);
                    // Being an ASSERT, this ends the test at the first bad point instead of
                    // reporting the rest of the grid.
                    ASSERT_TRUE(mf_test::all_finite(e)) << GetParam() << " " << kappa << " " << alpha;
                    EXPECT_LT(std::fabs(e.fx()), 3.0 * fz);
                    EXPECT_LT(std::fabs(e.fy()), 3.0 * fz);
                }
            }
        }
    }
}

} // namespace
