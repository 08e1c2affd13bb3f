// The dispatchers around the force model: slips before it, equations after it, by dynamics
// mode and contact method.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "dynamics_test_tyre.h"
#include "generic/tnc_log.h"
#include "kernel/contact/tnc_contact.h"
#include "kernel/dynamics/tnc_contact_patch_equations.h"
#include "kernel/dynamics/tnc_transient_system.h"
#include "kernel/road/tnc_road.h"
#include "support/log_capture.h"

namespace {

using dyn_test::zeroed;

// Runs the two steps around the force model as a simulation step would: pre forms coefficients and
// slips, post forms the aligning moment and the derivatives of the equations. The force model
// itself is not run; its forces and moment are put into result_ by hand. The tests check which
// derivatives are non-zero, and so which equations each dynamics mode and contact method uses. The
// state lives in result_.transient_system, and coefs_ carries the coefficients from pre to post,
// so pre has to come first. The last test follows the filtered patch sizes into the contact.
class Dispatch : public ::testing::Test {
protected:
    void prepare(int dynamics_mode, int contact_method)
    {
        dyn_test::fill_tyre(tyre_, 61);
        mode_ = dyn_test::make_mode(dynamics_mode);
        mode_.contact_method = contact_method;
        switches_ = zeroed<tnc_magic_formula_switches>();
        step_ = zeroed<tnc_step_data>();
        dyn_test::neutral_scaling(step_.scaling_parameters);
        step_.contact_patch_velocities.translation_velocity.x = 20.0;
        // A slip velocity of -1 at a speed of 20 is driving slip of 0.05.
        step_.contact_patch_velocities.slip_velocity = {-1.0, 0.5, 0.0};
        step_.vertical_load_results.load_bounded = 4000.0;
        step_.loaded_radius = 0.29;
        step_.effective_rolling_radius = 0.3;
        result_ = zeroed<tnc_result_structure>();
        result_.tyre_loads.contact_force = {500.0, -300.0, 4000.0};
        result_.tyre_loads.magic_formula_mz = 25.0;
        result_.contact_patch_dimensions = {0.06, 0.06, 0.06, 0.08};
        // Modes 0 and 9 leave the system zeroed, so the test of unknown modes gets as far as the
        // dispatchers.
        if (dynamics_mode >= 1 && dynamics_mode <= 4) {
            ASSERT_EQ(tnc_initialize_transient_system(&mode_, &result_.transient_system), 0);
        }
        input_ = zeroed<tnc_mf_input>();
        coefs_ = zeroed<tnc_transient_coefs>();
        mf_coefs_ = zeroed<tnc_result_mf_coefs>();
    }

    void pre()
    {
        ASSERT_EQ(tnc_magic_formula_pre(&mode_, &tyre_, &switches_, &step_, nullptr, &input_, &coefs_, &result_), 0);
    }

    // Returns the status instead of checking it, as the test of unknown modes looks at the log and
    // not at this value.
    int post()
    {
        return tnc_magic_formula_post(&mode_, &tyre_, &switches_, &mf_coefs_, &step_, &coefs_, &result_);
    }

    tnc_tyre_properties tyre_;
    tnc_simulation_mode mode_;
    tnc_magic_formula_switches switches_;
    tnc_step_data step_;
    tnc_result_structure result_;
    tnc_mf_input input_;
    tnc_transient_coefs coefs_;
    tnc_result_mf_coefs mf_coefs_;
};

TEST_F(Dispatch, SteadyStateOnTheSmoothRoad)
{
    prepare(1, 1);
    pre();
    // The tolerance covers the 1e-5 that is added to the speed.
    EXPECT_NEAR(input_.kappa, 1.0 / 20.0, 1e-6);
    EXPECT_NEAR(input_.alpha, std::atan2(0.5, 20.0), 1e-6);
    EXPECT_GT(coefs_.longitudinal.slip_stiffness, 1.0);
    EXPECT_EQ(post(), 0);
    EXPECT_EQ(result_.tyre_loads.contact_moment.z, 25.0);
    // no equation is formed: not the filter forces, not the patch size
    for (int id = 0; id < TNC_NUMBER_OF_ODES; ++id) {
        EXPECT_EQ(result_.transient_system.odes[id].derivative, 0.0) << id;
    }
}

TEST_F(Dispatch, TransientLinearFormsSlipStatesAndFilterForcesButNotThePatchSize)
{
    prepare(2, 1);
    pre();
    EXPECT_GT(coefs_.longitudinal.relaxation_length, 0.0);
    // The velocities ask for a slip of 0.05, but this mode takes it from the states, which have
    // not moved yet. The positive derivatives after post show them starting towards it.
    EXPECT_EQ(input_.kappa, 0.0); // states at zero
    EXPECT_EQ(post(), 0);
    EXPECT_EQ(result_.tyre_loads.contact_moment.z, 25.0);
    const tnc_transient_system &system = result_.transient_system;
    EXPECT_GT(system.odes[21].derivative, 0.0);  // driving slip builds up
    EXPECT_GT(system.odes[22].derivative, 0.0);
    // The filter state is 0, so its derivative is the target over the time constant: 0.0125 /
    // 0.001 = 12.5.
    EXPECT_DOUBLE_EQ(system.odes[24].derivative, 0.1 * 500.0 / 4000.0 / 0.001);
    EXPECT_EQ(system.odes[19].derivative, 0.0);
    EXPECT_EQ(system.odes[20].derivative, 0.0);
    EXPECT_EQ(system.odes[23].derivative, 0.0);
}

TEST_F(Dispatch, TransientNonLinearFormsPatchSlipTrailFilterAndSizeEquations)
{
    for (int slip_mode : {2, 3}) {
        prepare(3, 1);
        mode_.slip_mode = slip_mode;
        // prepare has already initialised the system, but with the slip mode from make_mode. It is
        // done again so that the system matches the slip mode set above. The state values follow
        // after it.
        ASSERT_EQ(tnc_initialize_transient_system(&mode_, &result_.transient_system), 0);
        tnc_transient_system &system = result_.transient_system;
        // Equation 22 is set and the trail state 23 stays at 0. This splits alpha from alpha_m
        // below and provides the difference that changes the aligning moment.
        system.odes[22].value = 0.01;
        system.odes[26].value = 0.2; // left over from a run with turn slip when slip_mode is 2
        switches_.zero_velocity = 1.0; // rolling
        mf_coefs_.lateral.d = 3000.0; // peak lateral force
        pre();
        // In this mode the patch has its own equations, so the slips relax over the stability
        // length of 0.06 and not over the length of the whole tyre.
        EXPECT_EQ(coefs_.longitudinal.relaxation_length, 0.06); // the stability length
        EXPECT_EQ(coefs_.lateral.relaxation_length, 0.06);
        EXPECT_EQ(coefs_.rotational.relaxation_length, 0.06);
        EXPECT_GT(coefs_.trail.relaxation_length, 0.0);
        EXPECT_DOUBLE_EQ(input_.alpha, std::atan(0.01));
        EXPECT_EQ(input_.alpha_m, 0.0);
        EXPECT_EQ(post(), 0);
        // the lateral state ahead of the trail state corrects the aligning moment
        EXPECT_NE(result_.tyre_loads.contact_moment.z, 25.0);
        for (int id : {15, 16, 18, 21, 22, 23, 24, 25, 19, 20}) {
            EXPECT_NE(system.odes[id].derivative, 0.0) << id;
            EXPECT_TRUE(std::isfinite(system.odes[id].derivative)) << id;
        }
        EXPECT_EQ(system.odes[17].derivative, 0.0); // radial deflection of motorcycle tyres only
        if (slip_mode == 3) {
            EXPECT_NE(system.odes[26].derivative, 0.0);
            // Twice state 26 less state 27, here 2 * 0.2 - 0, with forward travel.
            EXPECT_EQ(input_.phi, 0.4);
        } else {
            // The 0.2 put into state 26 must be gone, or a leftover would act as turn slip in a
            // mode without it.
            for (int id = 26; id <= 30; ++id) {
                EXPECT_EQ(system.odes[id].value, 0.0) << id;
            }
        }
    }
}

TEST_F(Dispatch, EnvelopingContactFiltersThePatchSizeInEveryMode)
{
    for (int dynamics_mode : {1, 2}) {
        prepare(dynamics_mode, 5);
        // Set after prepare, which clears the result. One state lies below its target and the
        // other above, so the derivatives are about 10 and -10 and the filter is tested in both
        // directions.
        result_.transient_system.odes[19].value = 0.05;
        result_.transient_system.odes[20].value = 0.09;
        pre();
        EXPECT_EQ(post(), 0);
        EXPECT_NEAR(result_.transient_system.odes[19].derivative, (0.06 - 0.05) / 0.001, 1e-9);
        EXPECT_NEAR(result_.transient_system.odes[20].derivative, (0.08 - 0.09) / 0.001, 1e-9);
    }
}

TEST_F(Dispatch, ModesWithoutOperationsAreProgramErrors)
{
    for (int dynamics_mode : {0, 9}) {
        // Created inside the loop, so a message logged for mode 0 cannot satisfy the check for
        // mode 9.
        tnc_test::log_capture log;
        prepare(dynamics_mode, 1);
        // A value no slip formula produced, to show that pre leaves the input alone. Since pre
        // still returns 0 for an unknown mode, the log is where the error shows.
        input_.kappa = 0.25;
        pre();
        EXPECT_EQ(input_.kappa, 0.25); // nothing set
        EXPECT_TRUE(log.contains(TNC_LOG_LEVEL_ERROR, "Program error: unknown dynamics mode encountered."));
        post();
        EXPECT_TRUE(log.contains(TNC_LOG_LEVEL_ERROR, "Not yet implemented"));
    }
}

TEST(ContactPatchHandOver, TheContactGetsTwiceTheFilteredHalfSizes)
{
    tnc_tyre_properties tyre;
    dyn_test::fill_tyre(tyre, 61);
    tnc_road *road = tnc_road_default_flat_create();
    ASSERT_NE(road, nullptr);
    tnc_contact *contact = tnc_contact_create(road, 1, 0, &tyre);
    ASSERT_NE(contact, nullptr);
    tnc_transient_system system = zeroed<tnc_transient_system>();
    // State 19 is half the length and state 20 half the width, so the contact must receive 0.14
    // and 0.2.
    system.odes[19].value = 0.07;
    system.odes[20].value = 0.1;
    EXPECT_EQ(tnc_contact_set_contact_patch_dimensions(contact, &system), 0);
    EXPECT_DOUBLE_EQ(contact->contact_data.contact_patch_length, 0.14);
    EXPECT_DOUBLE_EQ(contact->contact_data.contact_patch_width, 0.2);
    // The contact was created on the road, so it is deleted first.
    tnc_contact_delete(contact);
    tnc_road_delete(road);
}

} // namespace
