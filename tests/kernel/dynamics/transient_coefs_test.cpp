// Slip stiffnesses, relaxation lengths and the stiffnesses of carcass, patch and tyre.
#include <gtest/gtest.h>

#include <cmath>

#include "dynamics_test_tyre.h"
#include "kernel/contact/tnc_contact_patch_dimensions.h"
#include "kernel/dynamics/tnc_transient_coefs.h"

namespace {

using dyn_test::zeroed;

// The tests set a tyre record, a load and a patch size, compute the longitudinal, lateral and
// rotational coefficient blocks in one call and compare them with the formulas written out. Within
// a block the values build on each other: slip stiffness gives patch stiffness, patch and overall
// stiffness give the carcass stiffness, and from that follow damping or residual stiffness. Most
// limits are therefore tested by pushing one early input out of range. The model version and the
// dynamics mode decide which formulas apply, so tests of other versions call prepare again before
// run. The last test checks single formulas without the fixture.
class TransientCoefs : public ::testing::Test {
protected:
    void SetUp() override { prepare(61, 2); }

    // Rebuilds every input and clears the results, so changes made to the tyre or the scaling
    // before this call are lost. Make them afterwards.
    void prepare(int version, int dynamics_mode)
    {
        dyn_test::fill_tyre(tyre_, version);
        mode_ = dyn_test::make_mode(dynamics_mode);
        loads_ = zeroed<tnc_vertical_load_results>();
        loads_.load_bounded = 4000.0;
        switches_ = zeroed<tnc_magic_formula_switches>();
        // A value other than 0 or 1 makes the factor visible in the damping.
        switches_.fade = 0.5;
        dimensions_ = zeroed<tnc_contact_patch_dimensions>();
        dimensions_.stability_length = 0.08;
        dyn_test::neutral_scaling(scaling_);
        step_ = zeroed<tnc_step_data>();
        result_ = zeroed<tnc_result_structure>();
        result_.tyre_loads.contact_force.z = 4000.0;
        coefs_ = zeroed<tnc_transient_coefs>();
    }

    // Can be called repeatedly within a test after changing an input. The coefficients are not
    // cleared in between.
    void run()
    {
        ASSERT_EQ(tnc_determine_transient_coefs(nullptr, &mode_, &tyre_, &loads_, &result_, &switches_, &dimensions_,
                                                &scaling_, &step_, &coefs_),
                  0);
    }

    tnc_tyre_properties tyre_;
    tnc_simulation_mode mode_;
    tnc_vertical_load_results loads_;
    tnc_magic_formula_switches switches_;
    tnc_contact_patch_dimensions dimensions_;
    tnc_scaling_parameters scaling_;
    tnc_step_data step_;
    tnc_result_structure result_;
    tnc_transient_coefs coefs_;
};

TEST_F(TransientCoefs, LongitudinalBlockAtNominalLoad)
{
    run();
    const tnc_transient_component_coefs &lon = coefs_.longitudinal;
    EXPECT_DOUBLE_EQ(lon.slip_stiffness, 4000.0 * 21.7);
    EXPECT_DOUBLE_EQ(lon.overall_stiffness, 300000.0);
    // 86800 / 0.08 = 1085000. Against an overall stiffness of 300000 the carcass then comes to
    // about 414650, stiffer than the whole as a part in series must be.
    EXPECT_DOUBLE_EQ(lon.patch_stiffness, 4000.0 * 21.7 / 0.08);
    EXPECT_DOUBLE_EQ(lon.carcass_stiffness,
                     lon.overall_stiffness * lon.patch_stiffness / (lon.patch_stiffness - lon.overall_stiffness));
    // the carcass and the patch in series give the overall stiffness
    EXPECT_NEAR(1.0 / lon.carcass_stiffness + 1.0 / lon.patch_stiffness, 1.0 / lon.overall_stiffness, 1e-15);
    // 0.001 * 414650 * 0.5 is about 207.
    EXPECT_DOUBLE_EQ(lon.damping, 0.001 * lon.carcass_stiffness * 0.5);
    EXPECT_EQ(lon.relaxation_length, 0.0); // set by the dynamics modes for this version
}

TEST_F(TransientCoefs, NoLoadGivesTheScalingFloor)
{
    loads_.load_bounded = 0.0;
    run();
    EXPECT_EQ(coefs_.longitudinal.slip_stiffness, 1.0);
    EXPECT_EQ(coefs_.lateral.slip_stiffness, 1.0);
    EXPECT_EQ(coefs_.rotational.slip_stiffness, 1.0);
    // The floor is 1 / LKX, so halving the scaling factor doubles it to 2.
    scaling_.longitudinal.LKX = 0.5;
    run();
    EXPECT_EQ(coefs_.longitudinal.slip_stiffness, 2.0);
}

TEST_F(TransientCoefs, ExponentOfTheLongitudinalStiffnessIsClamped)
{
    // An exponent of 80 is cut to 50, on either side of zero, which bounds the result for extreme
    // loads. The third call stays inside the range: 2 * (3 + 1) * exp(0.5) * 1.1.
    EXPECT_DOUBLE_EQ(tnc_calculate_transient_stiffness_lon(1.0, 1.0, 0.0, 80.0, 1.0, 0.0, 0.0, 0.0), std::exp(50.0));
    EXPECT_DOUBLE_EQ(tnc_calculate_transient_stiffness_lon(1.0, 1.0, 0.0, -80.0, 1.0, 0.0, 0.0, 0.0),
                     std::exp(-50.0));
    EXPECT_DOUBLE_EQ(tnc_calculate_transient_stiffness_lon(2.0, 3.0, 1.0, 0.5, 1.0, 0.1, 0.2, 0.5),
                     2.0 * 4.0 * std::exp(0.5) * (1.0 + 0.05 + 0.05));
}

TEST_F(TransientCoefs, OverallStiffnessIsClampedToTenTimesTheScaledStiffness)
{
    // The other two coefficients are cleared so that the load term alone makes the factor. The 20
    // is cut to 10, giving 6000000.
    tyre_.longitudinal_structure.PCFX1 = 19.0; // 1 + 19 dfz_u = 20 at dfz_u = 1
    tyre_.longitudinal_structure.PCFX2 = 0.0;
    tyre_.longitudinal_structure.PCFX3 = 0.0;
    loads_.dfz = 1.0;
    scaling_.longitudinal.stiffness_scaling = 2.0;
    run();
    EXPECT_DOUBLE_EQ(coefs_.longitudinal.overall_stiffness, 10.0 * 300000.0 * 2.0);
    // The factor becomes 1 - 5 = -4 and is raised to 0.1, giving 60000. Without the lower limit
    // the stiffness would be negative.
    tyre_.longitudinal_structure.PCFX1 = -5.0;
    run();
    EXPECT_DOUBLE_EQ(coefs_.longitudinal.overall_stiffness, 0.1 * 300000.0 * 2.0);
}

TEST_F(TransientCoefs, PatchStiffnessStaysAboveTheOverallStiffness)
{
    // C / Ls falls to 86800 / 10 = 8680, below the overall stiffness. Two springs in series cannot
    // be stiffer together than one alone, so the patch is raised to 1.01 times the overall value.
    // The carcass is then k * 1.01 k / (0.01 k) = 101 k, instead of negative or infinite.
    dimensions_.stability_length = 10.0; // a long patch makes C / Ls small
    run();
    for (const tnc_transient_component_coefs *p : {&coefs_.longitudinal, &coefs_.lateral, &coefs_.rotational}) {
        EXPECT_DOUBLE_EQ(p->patch_stiffness, 1.01 * p->overall_stiffness);
        // The tolerance is relative because the small difference of 0.01 k in the divisor costs
        // digits.
        EXPECT_NEAR(p->carcass_stiffness, 101.0 * p->overall_stiffness, 1e-6 * p->carcass_stiffness);
        EXPECT_TRUE(std::isfinite(p->carcass_stiffness));
    }
}

TEST_F(TransientCoefs, VersionSixRelaxationLengths)
{
    prepare(6, 2);
    // PTX1 = 0: C / Cstatic + Ls, and the overall stiffness is the property itself
    run();
    // Kept for the second run, whose load is the same and whose slip stiffness does not depend on
    // the PTX values.
    const double c = coefs_.longitudinal.slip_stiffness;
    EXPECT_DOUBLE_EQ(coefs_.longitudinal.relaxation_length, c / 350000.0 + 0.08);
    EXPECT_DOUBLE_EQ(coefs_.longitudinal.overall_stiffness, 300000.0);
    EXPECT_DOUBLE_EQ(coefs_.rotational.overall_stiffness, 5000.0);

    tyre_.longitudinal.PTX1 = 2.0;
    tyre_.longitudinal.PTX2 = 0.5;
    tyre_.longitudinal.PTX3 = 0.1;
    // With a load deviation of 0 the PTX2 and PTX3 terms drop out, leaving 0.3135 * 2 = 0.627 for
    // the length.
    loads_.dfz_bounded = 0.0;
    run();
    EXPECT_DOUBLE_EQ(coefs_.longitudinal.relaxation_length, 4000.0 * 0.3135 / 4000.0 * 2.0);
    // A non-zero PTX1 turns the relation round: the overall stiffness now follows from the length,
    // c / 0.627 or about 138400, held between 0.1 and 10 times the 300000 of the record.
    EXPECT_DOUBLE_EQ(coefs_.longitudinal.overall_stiffness,
                     std::min(std::max(c / 1.0 / (0.3135 * 2.0), 30000.0), 3000000.0));

    tyre_.lateral.PTY1 = 2.5;
    tyre_.lateral.PTY2 = 1.5;
    run();
    EXPECT_DOUBLE_EQ(coefs_.lateral.relaxation_length,
                     2.5 * std::sin(2.0 * std::atan(4000.0 / (1.5 * 4000.0 + 1e-5))) * 0.3135);
}

TEST_F(TransientCoefs, LateralAndRotationalSlipStiffness)
{
    step_.inclination_angle = 0.05;
    run();
    const double h = 4000.0;
    // The inclination adds 0.1 * 0.0025 * 4000 = 1 to 8400, and a further factor 1 - 0.7 * 0.05 =
    // 0.965 lowers the result to about 45850. The absolute value is needed because the leading
    // coefficient is negative.
    const double m = (2.1 * h + 0.1 * 0.05 * 0.05 * h) * 1.0;
    const double kya = std::fabs(-15.3 * h * std::sin(2.0 * std::atan(4000.0 / m)) * (1.0 - 0.7 * 0.05));
    EXPECT_DOUBLE_EQ(coefs_.lateral.slip_stiffness, kya);
    const double denominator = 1.0 - 0.5 * (1.0 + 0.1 * 0.0);
    const double cpsi = std::fabs(-0.1 * 4000.0 * 0.3135 * 0.3135 / (denominator + 1e-10));
    EXPECT_DOUBLE_EQ(coefs_.rotational.slip_stiffness, cpsi);
    // the rotational patch acts over a third of the stability length
    EXPECT_DOUBLE_EQ(coefs_.rotational.patch_stiffness,
                     std::max(cpsi / (0.333 * 0.08), 1.01 * coefs_.rotational.overall_stiffness));
    EXPECT_EQ(coefs_.rotational.relaxation_length, 0.0);
}

TEST_F(TransientCoefs, VersionSixtyTakesCarcassAndResidualStiffnessFromTheRecord)
{
    // For this version the carcass stiffness is read from the record and not derived from patch
    // and overall stiffness, and the damping stays 0.
    prepare(60, 4);
    run();
    EXPECT_EQ(coefs_.longitudinal.carcass_stiffness, 350000.0);
    EXPECT_EQ(coefs_.lateral.carcass_stiffness, 120000.0);
    EXPECT_EQ(coefs_.rotational.carcass_stiffness, 6000.0);
    EXPECT_EQ(coefs_.longitudinal.residual_stiffness, 900000.0);
    EXPECT_EQ(coefs_.lateral.residual_stiffness, 400000.0);
    EXPECT_EQ(coefs_.rotational.residual_stiffness, 20000.0);
    EXPECT_EQ(coefs_.longitudinal.damping, 0.0);
}

TEST_F(TransientCoefs, RigidRingWithoutBeltStiffnessesUsesTheResidualFloor)
{
    // The belt stiffnesses are still zero, so their series value is replaced by 1.01 Cc, which
    // gives Cc * 1.01 Cc / (0.01 Cc) = 101 Cc.
    prepare(62, 4);
    run();
    for (const tnc_transient_component_coefs *p : {&coefs_.longitudinal, &coefs_.lateral, &coefs_.rotational}) {
        EXPECT_NEAR(p->residual_stiffness, 101.0 * p->carcass_stiffness, 1e-6 * p->residual_stiffness);
        EXPECT_EQ(p->damping, 0.0);
    }
    // with belt stiffnesses the series stiffness H counts once it exceeds 1.01 Cc
    coefs_ = zeroed<tnc_transient_coefs>();
    // These must be set after the block is cleared and before the call, which reads them from the
    // same structure it fills.
    coefs_.longitudinal.belt_translational_stiffness = 1e9;
    coefs_.longitudinal.belt_rotational_stiffness = 1e9;
    ASSERT_EQ(tnc_determine_transient_coefs_lon(nullptr, &mode_, &tyre_, &loads_, &switches_, &dimensions_,
                                                &scaling_, &coefs_.longitudinal),
              0);
    // The series value is about 9.1e8. The residual stiffness is what, in series with it, gives Cc
    // again: 1 / Cr = 1 / Cc - 1 / H.
    const double h = 1e9 * 1e9 / (1e9 * 0.3135 * 0.3135 + 1e9);
    const double cc = coefs_.longitudinal.carcass_stiffness;
    EXPECT_DOUBLE_EQ(coefs_.longitudinal.residual_stiffness, cc * h / (h - cc));
}

TEST(TransientCoefsPureForms, Values)
{
    // 10 / (2 * 0.5) = 10 lies above 1.01 times the overall stiffness of 1 and is kept. In the
    // next call 1 / 2 lies below it and is raised to 1.01.
    EXPECT_DOUBLE_EQ(tnc_calculate_patch_stiffness(10.0, 2.0, 1.0, 0.5), 10.0);
    EXPECT_DOUBLE_EQ(tnc_calculate_patch_stiffness(1.0, 2.0, 1.0, 1.0), 1.01);
    EXPECT_DOUBLE_EQ(tnc_calculate_carcass_stiffness(2.0, 6.0), 3.0);
    EXPECT_DOUBLE_EQ(tnc_calculate_damping(2.0, 3.0, 0.5), 3.0);
    EXPECT_DOUBLE_EQ(tnc_calculate_relaxation_length(10.0, 100.0, 0.05), 0.15);
    EXPECT_DOUBLE_EQ(tnc_calculate_overall_stiffness_contact_rot(1000.0, 8000.0, 4000.0, 0.0, 0.0), 2000.0);
    // The tiny relaxation length would give a stiffness of 1e11, which is cut to ten times the 5
    // of the record.
    EXPECT_DOUBLE_EQ(tnc_calculate_overall_stiffness_contact_06(100.0, 1.0, 1e-9, 5.0), 50.0);
    EXPECT_DOUBLE_EQ(tnc_calculate_transient_stiffness_Kzyr0_06(1000.0, 0.1, 0.2, 0.3, 2.0, 0.5), 1000.0 * 0.3 * 2.0 * 0.2);
    // a vanishing denominator is moved away from zero on its own side
    EXPECT_DOUBLE_EQ(tnc_calculate_stiffness_rot(1.0, 0.0, 1.0, 0.0, 1.0), 1.0 / 1e-10);
    EXPECT_DOUBLE_EQ(tnc_calculate_stiffness_rot(2.0, 0.0, 1.0, 0.0, 1.0), 1.0 / (-1.0 - 1e-10));
    // A series stiffness that is not a number falls back to the floor: 101 * 10.
    EXPECT_NEAR(tnc_calculate_residual_stiffness(10.0, std::nan("")), 1010.0, 1e-9);
    // The exponent of 200 is cut to 100, a wider limit than the 50 of the slip stiffness.
    EXPECT_DOUBLE_EQ(tnc_calculate_relaxation_length_lon_06(4000.0, 1.0, 0.3, 4000.0, 1.0, 0.0, -200.0, 1.0),
                     0.3 * std::exp(100.0));
}

} // namespace
