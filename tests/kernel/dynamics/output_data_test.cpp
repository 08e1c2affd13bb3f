// Transfer of the evaluation's results into the 55 output values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "dynamics_test_tyre.h"
#include "kernel/dynamics/tnc_output_data.h"

namespace {

using dyn_test::zeroed;

// Calls the output transfers one by one on hand-filled records and checks which slot each value
// lands in, without running an evaluation. Records start zeroed and mostly carry distinct numbers,
// so a swapped source field shows up. Several transfers write into the same output record, where a
// later one replaces the slots it shares with an earlier one and must leave the others alone. The
// tests use this to check both overwriting and non-interference.
TEST(OutputData, VerticalForceNeverBelowZero)
{
    tnc_step_data step = zeroed<tnc_step_data>();
    tnc_output_data out = zeroed<tnc_output_data>();
    // The two loads differ in sign as well as size: the damped -150 must come out as 0, the
    // undamped 300 unchanged.
    step.vertical_load_results.load_damped = -150.0;
    step.vertical_load_results.load_undamped = 300.0;
    tnc_transfer_output_vertical_load_damped(&step, &out);
    EXPECT_EQ(out.values[TNC_OUTPUT_FZ], 0.0);
    // Writes the same slot as the damped transfer, so whichever is called last decides the
    // reported force.
    tnc_transfer_output_vertical_load_undamped(&step, &out);
    EXPECT_EQ(out.values[TNC_OUTPUT_FZ], 300.0);
}

TEST(OutputData, RelaxationLengthsOnlyInTheTransientLinearMode)
{
    tnc_transient_coefs coefs = zeroed<tnc_transient_coefs>();
    coefs.longitudinal.relaxation_length = 0.3;
    coefs.lateral.relaxation_length = 0.5;
    tnc_output_data out = zeroed<tnc_output_data>();
    tnc_transfer_output_data_relaxation_lengths(&coefs, &out);
    EXPECT_EQ(out.values[TNC_OUTPUT_RELAXATION_LENGTH_LON], 0.3);
    EXPECT_EQ(out.values[TNC_OUTPUT_RELAXATION_LENGTH_LAT], 0.5);
    // Runs on the record that still holds 0.3 and 0.5, so the zeros below prove that both slots
    // are actively cleared.
    tnc_transfer_output_data_zero_relaxation_lengths(&out);
    EXPECT_EQ(out.values[TNC_OUTPUT_RELAXATION_LENGTH_LON], 0.0);
    EXPECT_EQ(out.values[TNC_OUTPUT_RELAXATION_LENGTH_LAT], 0.0);
}

TEST(OutputData, BeltFrameInTheWheelFrame)
{
    tnc_step_data step = zeroed<tnc_step_data>();
    tnc_result_structure result = zeroed<tnc_result_structure>();
    // wheel turned by 90 degrees about z: global x is the wheel's -y
    step.transformations.global_to_rim = {{0, 1, 0, -1, 0, 0, 0, 0, 1}};
    // With the belt axes aligned to the global ones, the belt's orientation in the wheel frame is
    // just the global-to-wheel matrix.
    step.transformations.belt_to_global = {{1, 0, 0, 0, 1, 0, 0, 0, 1}};
    // Values 9 to 11 are the belt centre in global axes. The matrix rows (0, 1, 0), (-1, 0, 0) and
    // (0, 0, 1) turn (0.01, 0.002, -0.003) into (0.002, -0.01, -0.003).
    result.transient_system.odes[9].value = 0.01;
    result.transient_system.odes[10].value = 0.002;
    result.transient_system.odes[11].value = -0.003;
    tnc_output_data out = zeroed<tnc_output_data>();
    tnc_transfer_output_belt_frame(&step, &result, &out);
    // Three centre coordinates, then the belt's x axis (0, -1, 0) and y axis (1, 0, 0), which are
    // the first two columns of the rotation. The third column is not part of the output.
    const double expected[9] = {0.002, -0.01, -0.003, 0, -1, 0, 1, 0, 0};
    for (int i = 0; i < 9; ++i) {
        // Relies on the nine belt values lying in consecutive slots from the centre's x onwards.
        EXPECT_DOUBLE_EQ(out.values[TNC_OUTPUT_BELT_CENTER_X + i], expected[i]) << i;
    }
    // The same nine slots still hold the turned frame, so each of them has to be rewritten to give
    // a centred, upright belt.
    tnc_transfer_output_belt_frame_const(&out);
    const double upright[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(out.values[TNC_OUTPUT_BELT_CENTER_X + i], upright[i]) << i;
    }
}

TEST(OutputData, ForceModelLoadsAndSlips)
{
    tnc_result_mf_coefs coefs = zeroed<tnc_result_mf_coefs>();
    coefs.aligning.t = 0.03;
    coefs.longitudinal.mu = 1.1;
    coefs.lateral.mu = 0.9;
    coefs.longitudinal.sv = 12.0;
    coefs.lateral.sv = -8.0;
    // The guarded and the plain stiffness differ only by 0.00001, which an exact comparison still
    // tells apart: the guarded one is reported.
    coefs.lateral.k_guarded = -70000.00001;
    coefs.lateral.k = -70000.0;
    tnc_result_structure result = zeroed<tnc_result_structure>();
    result.tyre_loads.contact_force = {1.0, 2.0, 3.0};
    result.tyre_loads.contact_moment = {4.0, 5.0, 6.0};
    // The second value, 0.045, is the one expected as the curved half length; the others differ
    // from it.
    result.contact_patch_dimensions = {0.05, 0.045, 0.05, 0.07};
    tnc_mf_input input = zeroed<tnc_mf_input>();
    input.kappa = 0.5;
    input.kappa_kin = 0.1;
    input.alpha_kin = 0.2;
    input.phi_kin = 0.3;
    tnc_output_data out = zeroed<tnc_output_data>();
    // Set beforehand so that the load transfer can be caught writing here: its contact force has z
    // = 3, and 77 must survive.
    out.values[TNC_OUTPUT_FZ] = 77.0;
    tnc_transfer_output_data_magic_formula(&coefs, &out);
    tnc_transfer_output_data_load(&result, &out);
    tnc_transfer_output_slip_state(&input, &out);
    tnc_transfer_output_data_contact_patch(&result, &out);
    EXPECT_EQ(out.values[TNC_OUTPUT_PNEUMATIC_TRAIL], 0.03);
    EXPECT_EQ(out.values[TNC_OUTPUT_FRICTION_X], 1.1);
    EXPECT_EQ(out.values[TNC_OUTPUT_FRICTION_Y], 0.9);
    EXPECT_EQ(out.values[TNC_OUTPUT_SVX], 12.0);
    EXPECT_EQ(out.values[TNC_OUTPUT_SVY], -8.0);
    EXPECT_EQ(out.values[TNC_OUTPUT_LATERAL_SLIP_STIFFNESS], -70000.00001);
    EXPECT_EQ(out.values[TNC_OUTPUT_FX], 1.0);
    EXPECT_EQ(out.values[TNC_OUTPUT_FY], 2.0);
    EXPECT_EQ(out.values[TNC_OUTPUT_FZ], 77.0); // from the vertical-load results only
    EXPECT_EQ(out.values[TNC_OUTPUT_MX], 4.0);
    EXPECT_EQ(out.values[TNC_OUTPUT_MY], 5.0);
    EXPECT_EQ(out.values[TNC_OUTPUT_MZ], 6.0);
    EXPECT_EQ(out.values[TNC_OUTPUT_LONGITUDINAL_SLIP], 0.1); // the kinematic slips, not the force model's
    EXPECT_EQ(out.values[TNC_OUTPUT_SLIP_ANGLE], 0.2);
    EXPECT_EQ(out.values[TNC_OUTPUT_TURN_SLIP], 0.3);
    EXPECT_EQ(out.values[TNC_OUTPUT_CURVED_CONTACT_PATCH_HALF_LENGTH], 0.045);
}

TEST(OutputData, TyreStateAndVelocities)
{
    tnc_step_data step = zeroed<tnc_step_data>();
    step.inclination_angle = 0.1;
    step.inclination_angle_raw = 0.4; // the raw angle is reported
    step.loaded_radius = 0.29;
    step.effective_rolling_radius = 0.305;
    step.tyre_deflection = 0.02;
    tnc_contact_patch_velocities v = zeroed<tnc_contact_patch_velocities>();
    v.translation_velocity = {10.0, 1.0, -0.2};
    v.slip_velocity = {0.5, 0.25, 0.0};
    v.yaw_velocity = 0.05;
    tnc_output_data out = zeroed<tnc_output_data>();
    tnc_transfer_output_data_tyre_state(&step, &out);
    tnc_transfer_output_contact_patch_velocity(&v, &out);
    // These values are copied without arithmetic, so exact comparison is right here.
    EXPECT_EQ(out.values[TNC_OUTPUT_INCLINATION_ANGLE], 0.4);
    EXPECT_EQ(out.values[TNC_OUTPUT_LOADED_RADIUS], 0.29);
    EXPECT_EQ(out.values[TNC_OUTPUT_EFFECTIVE_ROLLING_RADIUS], 0.305);
    EXPECT_EQ(out.values[TNC_OUTPUT_TYRE_DEFLECTION], 0.02);
    EXPECT_EQ(out.values[TNC_OUTPUT_VCX], 10.0);
    EXPECT_EQ(out.values[TNC_OUTPUT_VCZ], -0.2);
    EXPECT_EQ(out.values[TNC_OUTPUT_VSX], 0.5);
    EXPECT_EQ(out.values[TNC_OUTPUT_VSY], 0.25);
    EXPECT_EQ(out.values[TNC_OUTPUT_YAW_VELOCITY], 0.05);
}

} // namespace
