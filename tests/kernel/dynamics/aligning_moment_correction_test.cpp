// The aligning-moment correction of the non-linear slip states: zero in steady state, limited by
// theta xi, absent without moment components, and an aligning moment of exactly 0 without contact.
#include <gtest/gtest.h>

#include <cmath>

#include "dynamics_test_tyre.h"
#include "generic/tnc_log.h"
#include "kernel/dynamics/tnc_aligning_moment_correction.h"
#include "kernel/dynamics/tnc_transient_system.h"
#include "support/log_capture.h"

namespace {

using dyn_test::zeroed;

// Fixture holding one complete input set for the correction. Tests change single fields of it
// between calls, so states, switches and coefficients carry over from one call to the next within
// a test.
class MomentCorrection : public ::testing::Test {
protected:
    void SetUp() override
    {
        dyn_test::fill_tyre(tyre_, 61);
        mode_ = dyn_test::make_mode(3);
        system_ = zeroed<tnc_transient_system>();
        ASSERT_EQ(tnc_initialize_transient_system(&mode_, &system_), 0);
        dimensions_ = zeroed<tnc_contact_patch_dimensions>();
        dimensions_.stability_length = 0.07;
        mf_ = zeroed<tnc_result_mf_coefs>();
        mf_.lateral.d = 3600.0;
        // Only the sign of this stiffness shows up in the expected values: the signed result is
        // -55000, with the size taken from the lateral slip stiffness below.
        mf_.lateral.k_guarded = -60000.0;
        switches_ = zeroed<tnc_magic_formula_switches>();
        switches_.zero_velocity = 1.0;
        coefs_ = zeroed<tnc_transient_coefs>();
        coefs_.lateral.slip_stiffness = 55000.0;
        coefs_.longitudinal.slip_stiffness = 80000.0;
        result_ = zeroed<tnc_result_structure>();
        // A non-zero vertical load counts as contact; with 0 the moment is forced to 0 and no
        // correction could be seen.
        result_.tyre_loads.contact_force.z = 4000.0;
        result_.tyre_loads.magic_formula_mz = 30.0;
    }

    // lateral and trail states => corrected aligning moment minus the force model's
    double correction(double v, double v_t)
    {
        // State 22 is the lateral state and 23 the trail state; the correction scales with 22
        // minus 23.
        system_.odes[22].value = v;
        system_.odes[23].value = v_t;
        // The status must be 0 on every call, including the one with an unknown components mode.
        // The call also leaves theta, ksi and the signed stiffness in coefs_, where tests read
        // them afterwards.
        EXPECT_EQ(tnc_set_corrected_Mz_non_linear(&mode_, &system_, &dimensions_, &mf_, &switches_, &tyre_,
                                                  &tyre_.aligning, &coefs_, &result_),
                  0);
        return result_.tyre_loads.contact_moment.z - 30.0;
    }

    tnc_tyre_properties tyre_;
    tnc_simulation_mode mode_;
    tnc_transient_system system_;
    tnc_contact_patch_dimensions dimensions_;
    tnc_result_mf_coefs mf_;
    tnc_magic_formula_switches switches_;
    tnc_transient_coefs coefs_;
    tnc_result_structure result_;
};

TEST_F(MomentCorrection, TheLateralStateAheadOfTheTrailStateShiftsTheMoment)
{
    EXPECT_EQ(correction(0.02, 0.02), 0.0); // steady state
    // cs takes the sign of the force model's cornering stiffness
    EXPECT_EQ(coefs_.signed_cornering_stiffness, -55000.0);
    // About 5.09 here; the small term keeps the division finite when the peak force d is 0.
    EXPECT_DOUBLE_EQ(coefs_.theta, 55000.0 / (3.0 * 3600.0 + 1e-5));
    const double ahead = correction(0.02, 0.01);
    // Taken before the next call to correction(), which overwrites ksi.
    const double xi = coefs_.ksi;
    EXPECT_NEAR(xi, 0.02 * (1.0 - 0.0), 1e-15); // no longitudinal or turn slip
    // With theta xi about 0.102 and a state difference of 0.01 this comes to about -15.5. Swapping
    // the two states flips the sign.
    EXPECT_DOUBLE_EQ(ahead, -55000.0 * 1.0 * 0.1 * 0.3135 * (1.0 - coefs_.theta * xi) * 0.01);
    EXPECT_LT(ahead, 0.0);
    EXPECT_GT(correction(0.01, 0.02), 0.0);
    // large slip: theta xi above 1 removes the correction
    EXPECT_EQ(correction(0.5, 0.2), 0.0);
    // standing still (s0 = 0) no correction
    switches_.zero_velocity = 0.0;
    EXPECT_EQ(correction(0.02, 0.01), 0.0);
}

TEST_F(MomentCorrection, OnlyTheMomentComponentsAreCorrected)
{
    mode_.components_mode = 2; // longitudinal only
    EXPECT_EQ(correction(0.02, 0.01), 0.0);
    EXPECT_EQ(coefs_.signed_cornering_stiffness, 0.0);
    EXPECT_EQ(coefs_.theta, 0.0);
    mode_.components_mode = 3; // lateral and moments: no longitudinal stiffness in xi
    // A large longitudinal state makes the mode visible: ksi stays at 0.02 in mode 3 and grows in
    // mode 4.
    system_.odes[21].value = 0.3;
    (void)correction(0.02, 0.01);
    EXPECT_NEAR(coefs_.ksi, 0.02, 1e-15);
    mode_.components_mode = 4;
    (void)correction(0.02, 0.01);
    EXPECT_GT(coefs_.ksi, 0.02);
    // Must exist before the call with the unknown mode so that it catches both error messages.
    tnc_test::log_capture log;
    mode_.components_mode = 7;
    EXPECT_EQ(correction(0.02, 0.01), 0.0);
    EXPECT_EQ(coefs_.ksi, 0.0);
    EXPECT_TRUE(log.contains(TNC_LOG_LEVEL_ERROR, "Program error: Unknown components mode"));
    EXPECT_TRUE(log.contains(TNC_LOG_LEVEL_ERROR, "Program error: Incorrect component mode selected."));
}

TEST_F(MomentCorrection, TurnSlipStatesWidenXiOnlyWithTurnSlip)
{
    system_.odes[26].value = 0.1;
    system_.odes[28].value = 0.05;
    system_.odes[29].value = -0.05;
    (void)correction(0.02, 0.01);
    const double without = coefs_.ksi;
    mode_.slip_mode = 3;
    (void)correction(0.02, 0.01);
    EXPECT_GT(coefs_.ksi, without);
    // a is 0.048 and b about 0.0199, giving a ksi of about 0.052 against 0.02 without turn slip.
    const double a = 0.02 + 4.0 * 0.07 * 0.1;
    const double b = (2.0 * 0.205 * 0.1 / 3.0) * 80000.0 / (55000.0 + 1e-5);
    EXPECT_NEAR(coefs_.ksi, std::sqrt(a * a + b * b), 1e-12);
}

TEST_F(MomentCorrection, WithoutContactTheMomentIsZero)
{
    result_.tyre_loads.contact_force.z = 0.0;
    system_.odes[22].value = 0.02;
    // Called directly because correction() subtracts the force model's 30, while here the whole
    // moment must vanish, that 30 included, although the lateral state is ahead of the trail
    // state.
    EXPECT_EQ(tnc_set_corrected_Mz_non_linear(&mode_, &system_, &dimensions_, &mf_, &switches_, &tyre_,
                                              &tyre_.aligning, &coefs_, &result_),
              0);
    EXPECT_EQ(result_.tyre_loads.contact_moment.z, 0.0);
}

} // namespace
