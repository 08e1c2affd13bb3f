// The equation set of a tyre: active ranges by mode, derivative forms, the low-speed rate
// modification and the no-contact decay.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "generic/tnc_log.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/dynamics/tnc_transient_system.h"
#include "kernel/magicformula/tnc_magic_formula_types.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "platform/generic/tnc_simulation_mode.h"
#include "support/log_capture.h"

namespace {

// Checks the state equations of a tyre on hand-filled records, without running a whole tyre step:
// which ids are active, how right-hand side, gain and time constant become a derivative, and how
// rate modification and loss of contact change it. The make_ helpers zero a record and fill in the
// fields the call under test needs, so other input reads as 0. Several tests pass one equation
// record through a chain of calls that overwrite its fields, so the order of statements inside
// them matters. Expected numbers are worked out in the test itself, and refusals are observed
// through a log capture declared before the failing call.
tnc_simulation_mode make_mode(int dynamics_mode, int slip_mode, int quaternion_belt = 0)
{
    tnc_simulation_mode mode;
    std::memset(&mode, 0, sizeof mode);
    mode.dynamics_mode = dynamics_mode;
    mode.slip_mode = slip_mode;
    mode.quaternion_belt = quaternion_belt;
    mode.contact_method = 1;
    return mode;
}

// The range is half open: first is active, end is not. {2, 1, 0, 19, 26} means ids 19 to 25, which
// are 26 - 19 = 7 states.
struct range_case {
    int dynamics_mode;
    int slip_mode;
    int quaternion_belt;
    int first;
    int end;
};

class ActiveRange : public ::testing::TestWithParam<range_case> {};

TEST_P(ActiveRange, ByDynamicsModeTurnSlipAndBelt)
{
    const range_case c = GetParam();
    const tnc_simulation_mode mode = make_mode(c.dynamics_mode, c.slip_mode, c.quaternion_belt);
    tnc_transient_system system;
    // The zeroed record gives the reference for ids outside the range: odeComponent and isSet are
    // expected to be still 0 there, which shows that initialisation left them alone.
    std::memset(&system, 0, sizeof system);
    // values left from earlier use are cleared inside the range only
    for (int id = 0; id < TNC_NUMBER_OF_ODES; ++id) {
        system.odes[id].value = 9.0;
    }
    ASSERT_EQ(tnc_initialize_transient_system(&mode, &system), 0);
    EXPECT_EQ(system.firstOde, c.first);
    EXPECT_EQ(system.endOde, c.end);
    EXPECT_EQ(system.numberOfStates, c.end - c.first);
    EXPECT_EQ(system.lastStepIndex, -1);
    EXPECT_EQ(system.isSet, 1);
    for (int id = 0; id < TNC_NUMBER_OF_ODES; ++id) {
        const bool inside = id >= c.first && id < c.end;
        // Outside the range the marker 9.0 must survive. A caller cannot rely on initialisation to
        // clear an equation that the chosen mode does not use.
        EXPECT_EQ(system.odes[id].value, inside ? 0.0 : 9.0) << "id " << id;
        EXPECT_EQ(system.odes[id].odeComponent, inside ? id : 0) << "id " << id;
        EXPECT_EQ(system.odes[id].isSet, inside ? 1 : 0) << "id " << id;
    }
}

// Slip mode 3 moves the end from 26 to 31 in dynamics modes 3 and 4 but changes nothing in mode 1
// or 2. The start falls as the dynamics mode rises (19, 19, 15, 3), and in mode 4 the quaternion
// belt flag lowers it further, from 3 to 1.
INSTANTIATE_TEST_SUITE_P(Modes, ActiveRange,
                         ::testing::Values(range_case{1, 2, 0, 19, 21}, range_case{1, 3, 0, 19, 21},
                                           range_case{2, 1, 0, 19, 26}, range_case{2, 3, 0, 19, 26},
                                           range_case{3, 2, 0, 15, 26}, range_case{3, 3, 0, 15, 31},
                                           range_case{4, 2, 0, 3, 26}, range_case{4, 3, 0, 3, 31},
                                           range_case{4, 2, 1, 1, 26}, range_case{4, 3, 1, 1, 31}));

// 0 and 5 lie just outside the accepted modes 1 to 4. The capture is created inside the loop, so
// the count of one error holds for each mode separately, and isSet staying 0 marks the system as
// unusable after the refusal.
TEST(TransientSystem, UnknownDynamicsModeIsRefusedOnce)
{
    for (int dynamics_mode : {0, 5}) {
        tnc_test::log_capture log;
        const tnc_simulation_mode mode = make_mode(dynamics_mode, 2);
        tnc_transient_system system;
        std::memset(&system, 0, sizeof system);
        EXPECT_EQ(tnc_initialize_transient_system(&mode, &system), -1);
        EXPECT_EQ(log.count(TNC_LOG_LEVEL_ERROR), 1u);
        EXPECT_TRUE(log.contains(TNC_LOG_LEVEL_ERROR, "Program error: unknown dynamics mode selected."));
        EXPECT_EQ(system.isSet, 0);
    }
}

// The system is only zeroed here, never initialised, so the reset has to work on the fixed ids 26
// to 30 and not on the active range, which is still empty.
TEST(TransientSystem, TurnSlipResetClearsTheFiveTurnSlipEquations)
{
    tnc_transient_system system;
    std::memset(&system, 0, sizeof system);
    for (int id = 0; id < TNC_NUMBER_OF_ODES; ++id) {
        system.odes[id].value = 1.0;
    }
    EXPECT_EQ(tnc_set_turn_slip_odes_to_zero(&system), 0);
    for (int id = 0; id < TNC_NUMBER_OF_ODES; ++id) {
        EXPECT_EQ(system.odes[id].value, id >= 26 ? 0.0 : 1.0);
    }
}

// The fields without a parameter, among them derivative and rateModification, start at 0. A test
// that depends on the rate modification must set it before updating the derivative.
tnc_transient_ode make_ode(int id, double time_constant, double gain, double rhs, double value)
{
    tnc_transient_ode ode;
    std::memset(&ode, 0, sizeof ode);
    ode.odeComponent = id;
    ode.timeConstant = time_constant;
    ode.gain = gain;
    ode.rightHandSide = rhs;
    ode.value = value;
    return ode;
}

TEST(TransientSystem, DerivativeFormsAndDecayRates)
{
    // The form is (r - g x) / T, here (3 - 2 x 1) / 0.5 = 2.
    tnc_transient_ode ode = make_ode(21, 0.5, 2.0, 3.0, 1.0);
    tnc_set_state_derivative(&ode);
    EXPECT_DOUBLE_EQ(ode.derivative, (3.0 - 2.0) / 0.5);
    // an equation settles at r / g
    ode.value = 1.5;
    tnc_set_state_derivative(&ode);
    EXPECT_EQ(ode.derivative, 0.0);

    EXPECT_EQ(tnc_get_transient_linear_time_constant(), 30.0);
    EXPECT_EQ(tnc_get_transient_non_linear_time_constant(), 500.0);
    // Without contact the state decays in proportion to itself, and right-hand side, gain and time
    // constant of the record drop out. The two values above act as rates that multiply the state:
    // -30 x 2 = -60 for the linear form and -500 x 2 = -1000 for the non-linear one.
    ode.value = 2.0;
    tnc_set_state_derivative_no_contact(&ode);
    EXPECT_EQ(ode.derivative, -60.0);
    tnc_set_state_derivative_filter_force_no_contact(&ode);
    EXPECT_EQ(ode.derivative, -60.0);
    tnc_set_state_derivative_no_contact2(&ode);
    EXPECT_EQ(ode.derivative, -1000.0);

    // The unmodified derivative (3 - 2 x 1) / 0.5 = 2 is halved by the factor 0.5.
    EXPECT_DOUBLE_EQ(tnc_calculate_state_derivative(0.5, 2.0, 1.0, 3.0, 0.5), 1.0);
    // The general form is 1 - f c^n. With c = 2 and n = 3 it gives 1 - 0.5 x 8 = -3, so the result
    // is not limited to zero or above; keeping c within range is up to the caller.
    EXPECT_DOUBLE_EQ(tnc_calculate_dynamic_amplification(0.5, 2.0, 3.0), 1.0 - 0.5 * 8.0);
    EXPECT_DOUBLE_EQ(tnc_calculate_dynamic_amplification_pow2(0.5, 0.8), 1.0 - 0.5 * 0.64);
    EXPECT_DOUBLE_EQ(tnc_calculate_dynamic_amplification_pow8(1.0, 0.5), 1.0 - 1.0 / 256.0);
    // The correction is added to the derivative that is passed in: 1 + 3 x 8 / (2 x 4) = 4.
    EXPECT_DOUBLE_EQ(tnc_calculate_static_deflection_derivative_correction(1.0, 2.0, 4.0, 3.0, 8.0), 4.0);
}

// fz decides between contact and no contact, while the three ratios are the bases from which the
// rate modification of the different equations is formed.
tnc_result_structure make_result(double fz, double relative_lon, double relative_lat, double ratio)
{
    tnc_result_structure result;
    std::memset(&result, 0, sizeof result);
    result.tyre_loads.contact_force.z = fz;
    result.tyre_loads.relative_force_lon = relative_lon;
    result.tyre_loads.relative_force_lat = relative_lat;
    result.tyre_loads.turn_slip_moment_ratio = ratio;
    return result;
}

tnc_magic_formula_switches make_switches(double fade, int low_speed)
{
    tnc_magic_formula_switches switches;
    std::memset(&switches, 0, sizeof switches);
    switches.fade = fade;
    switches.low_speed = low_speed;
    return switches;
}

TEST(RateModification, BaseByEquation)
{
    tnc_test::log_capture log;
    const tnc_result_structure result = make_result(1000.0, 0.2, 0.3, 0.4);
    EXPECT_EQ(tnc_get_rate_modification_base(21, &result), 0.2);
    EXPECT_EQ(tnc_get_rate_modification_base(22, &result), 0.3);
    // Id 23 has no base and yields 0 without a log record. Id 24 below yields 0 as well, so only
    // the log tells a valid zero from a wrong id.
    EXPECT_EQ(tnc_get_rate_modification_base(23, &result), 0.0);
    for (int id = 26; id <= 30; ++id) {
        EXPECT_EQ(tnc_get_rate_modification_base(id, &result), 0.4);
    }
    // This has to stand before the call with id 24, which logs an error and would spoil the count.
    EXPECT_EQ(log.count(TNC_LOG_LEVEL_ERROR), 0u);
    EXPECT_EQ(tnc_get_rate_modification_base(24, &result), 0.0);
    EXPECT_TRUE(log.contains(TNC_LOG_LEVEL_ERROR, "invalid ODE selected in this context."));
}

// Mode 2 raises the base to the power 8, modes 3 and 4 square it. With base 0.5 and fade 0.8 the
// factors are 0.996875 and 0.8, so the same force ratio slows the state far more in the higher
// modes.
TEST(RateModification, FactorByDynamicsMode)
{
    tnc_test::log_capture log;
    const tnc_result_structure result = make_result(1000.0, 0.5, 0.0, 0.0);
    const tnc_magic_formula_switches switches = make_switches(0.8, 1);
    // Right-hand side and value are both 0, yet a factor is still stored. The sign rule is not
    // applied at this stage but later, when the derivative is updated.
    tnc_transient_ode ode = make_ode(21, 1.0, 1.0, 0.0, 0.0);
    tnc_set_rate_modification(2, &result, &switches, &ode);
    EXPECT_DOUBLE_EQ(ode.rateModification, 1.0 - 0.8 * std::pow(0.5, 8));
    tnc_set_rate_modification(3, &result, &switches, &ode);
    EXPECT_DOUBLE_EQ(ode.rateModification, 1.0 - 0.8 * 0.25);
    tnc_set_rate_modification(4, &result, &switches, &ode);
    EXPECT_DOUBLE_EQ(ode.rateModification, 1.0 - 0.8 * 0.25);
    // Mode 1 is refused with an error and a factor of 0, which also replaces the 0.8 left by the
    // call before.
    tnc_set_rate_modification(1, &result, &switches, &ode);
    EXPECT_EQ(ode.rateModification, 0.0);
    EXPECT_TRUE(log.contains(TNC_LOG_LEVEL_ERROR, "invalid dynamics-mode selected in this context."));
}

// A state growing in magnitude at low speed is slowed; a shrinking one, or any above VXLOW, is not.
TEST(RateModification, LowSpeedSignRule)
{
    const tnc_result_structure result = make_result(1000.0, 0.9, 0.9, 0.0);
    struct {
        double rhs;
        double value;
        int low_speed;
        bool reduced;
    } const cases[] = {
        {2.0, 1.0, 1, true},    // same sign: reduced
        {-2.0, -1.0, 1, true},  // same sign, negative
        {-2.0, 1.0, 1, false},  // opposite signs
        {2.0, 1.0, 0, false},   // above VXLOW
        {1.0, 1.0, 1, false},   // zero derivative
        {2.0, 0.0, 1, false},   // zero value
    };
    for (const auto &c : cases) {
        const tnc_magic_formula_switches switches = make_switches(1.0, c.low_speed);
        tnc_transient_ode ode = make_ode(21, 1.0, 1.0, c.rhs, c.value);
        // The factor must be stored before the update, because the update reads it from the
        // record. Id 21 takes its base from the longitudinal ratio, 0.9.
        tnc_set_rate_modification(2, &result, &switches, &ode);
        tnc_update_state_derivative(&switches, &ode);
        // Gain and time constant are 1, so the full derivative is just r - x. In the first row it
        // is 1 and the reduced one is 1 - 0.9^8, about 0.57.
        const double full = c.rhs - c.value;
        EXPECT_DOUBLE_EQ(ode.derivative, c.reduced ? full * (1.0 - std::pow(0.9, 8)) : full)
            << c.rhs << " " << c.value << " " << c.low_speed;
    }
}

TEST(RateModification, NonLinearDerivativeWithAndWithoutContact)
{
    const tnc_magic_formula_switches switches = make_switches(1.0, 1);
    tnc_transient_ode ode = make_ode(22, 1.0, 1.0, 3.0, 1.0);
    const tnc_result_structure contact = make_result(100.0, 0.0, 0.5, 0.0);
    tnc_set_ode_derivative2(&contact, &switches, &ode);
    // Id 22 uses the lateral ratio 0.5, squared: (3 - 1) x (1 - 0.25) = 1.5. The derivative has
    // the sign of the state, so the reduction applies.
    EXPECT_DOUBLE_EQ(ode.derivative, 2.0 * (1.0 - 0.25));
    // a vertical contact force of exactly 0 counts as no contact
    const tnc_result_structure flying = make_result(0.0, 0.0, 0.5, 0.0);
    // The first call leaves the value at 1, so the record can be used again. The decay is the fast
    // one, -500 x 1, not the linear rate of 30.
    tnc_set_ode_derivative2(&flying, &switches, &ode);
    EXPECT_EQ(ode.derivative, -500.0);
}

TEST(TransientSystem, GainAndTimeConstantSetters)
{
    tnc_contact_patch_velocities velocities;
    std::memset(&velocities, 0, sizeof velocities);
    velocities.translation_velocity.x = -12.5;
    tnc_transient_ode ode = make_ode(21, 0.0, 0.0, 0.0, 0.0);
    // The gain is the magnitude of the forward speed. With a positive time constant, a negative
    // gain when rolling backwards would drive the state away from r / g instead of towards it.
    tnc_set_ode_transient_gain(&velocities, &ode);
    EXPECT_EQ(ode.gain, 12.5);
    tnc_set_ode_time_constant(0.3, &ode);
    EXPECT_EQ(ode.timeConstant, 0.3);
}

TEST(TransientSystem, RecordLayoutOfTheStateImage)
{
    // Ids run from 0 to 30, so 31 records of 64 bytes take 1984 bytes and 24 remain for the fields
    // beside the array. Padding can differ where double is aligned to 4 bytes, so the sizes are
    // only checked for 8.
    if (alignof(double) == 8) {
        EXPECT_EQ(sizeof(tnc_transient_ode), 64u);
        EXPECT_EQ(sizeof(tnc_transient_system), 2008u);
    }
}

} // namespace

namespace {

TEST(BeltEquations, RightHandSidesByAxis)
{
    tnc_belt_velocities belt;
    std::memset(&belt, 0, sizeof belt);
    belt.rotation_velocity_belt = {1.0, 2.0, 3.0};
    belt.rim_rotation_velocity_belt = {0.5, 0.5, 0.5};
    belt.translation_velocity_global = {10.0, 1.0, -1.0};
    tnc_wheel_velocities rim;
    std::memset(&rim, 0, sizeof rim);
    rim.translation_velocity_global = {9.0, 1.5, 0.0};
    tnc_transient_ode ode = make_ode(4, 2.0, 1.0, 0.0, 0.5);
    // The right-hand side is belt rotation minus rim rotation about the chosen axis, 2 - 0.5 =
    // 1.5. This call also computes the derivative from it, using the time constant and value
    // already in the record.
    tnc_set_ode_angular_displacement(&belt, TNC_COMPONENT_Y, &ode);
    EXPECT_EQ(ode.rightHandSide, 1.5);
    EXPECT_EQ(ode.derivative, (1.5 - 0.5) / 2.0);
    // 99 names no axis. The right-hand side is set to 0 instead of keeping the 1.5 from the
    // previous call.
    tnc_set_ode_rot_disp_rhs(&belt, 99, &ode);
    EXPECT_EQ(ode.rightHandSide, 0.0);
    // The same belt minus rim difference for translation, in the global frame: 10 - 9 = 1 along x
    // and -1 - 0 = -1 along z.
    tnc_set_ode_linear_displacement(&belt, &rim, TNC_COMPONENT_X, &ode);
    EXPECT_EQ(ode.rightHandSide, 1.0);
    tnc_set_ode_lin_disp_rhs(&belt, &rim, TNC_COMPONENT_Z, &ode);
    EXPECT_EQ(ode.rightHandSide, -1.0);

    tnc_rigid_ring_loads loads;
    std::memset(&loads, 0, sizeof loads);
    // Units, tens and hundreds keep the three moments apart: the sum for z is 3 + 30 + 300 = 333,
    // and a missing term or a wrong axis would show in one digit.
    loads.torque_rim_to_belt_belt_frame = {1.0, 2.0, 3.0};
    loads.contact_moment_belt_frame = {10.0, 20.0, 30.0};
    loads.belt_gyroscopic_moment = {100.0, 200.0, 300.0};
    loads.force_rim_to_belt = {1.0, 1.0, 1.0};
    loads.contact_force_global = {2.0, 2.0, 2.0};
    tnc_set_ode_rot_acc_rhs(&loads, TNC_COMPONENT_Z, &ode);
    EXPECT_EQ(ode.rightHandSide, 333.0);
    tnc_tyre_properties tyre;
    std::memset(&tyre, 0, sizeof tyre);
    tyre.derived.gravitational_belt_force = {0.0, 0.0, -70.0};
    // Gravity enters with its own sign as a downward force: -70 + 1 + 2 = -67.
    tnc_set_ode_lin_acc_rhs(&tyre, &loads, TNC_COMPONENT_Z, &ode);
    EXPECT_EQ(ode.rightHandSide, -67.0);
    tnc_set_ode_lin_acc_rhs(&tyre, &loads, 0, &ode);
    EXPECT_EQ(ode.rightHandSide, 0.0);
}

TEST(TransientSystem, StaticDeflectionCorrectionAndVectorCopy)
{
    tnc_transient_ode ode = make_ode(21, 0.5, 1.0, 0.0, 0.0);
    // The correction adds to the derivative already stored, so the derivative has to be set first.
    // Here it grows by 20 x 0.1 / (0.5 x 4) = 1, from 1 to 2.
    ode.derivative = 1.0;
    tnc_tyre_loads loads;
    std::memset(&loads, 0, sizeof loads);
    loads.contact_moment.z = 20.0;
    tnc_apply_static_deflection_derivative_correction(0.1, &loads, 4.0, &ode);
    EXPECT_DOUBLE_EQ(ode.derivative, 1.0 + 20.0 * 0.1 / (0.5 * 4.0));
    const tnc_transient_ode a = make_ode(9, 1.0, 1.0, 0.0, 2.0);
    const tnc_transient_ode b = make_ode(10, 1.0, 1.0, 0.0, 3.0);
    const TNC_VECTOR source = {7.0, 8.0, 9.0};
    TNC_VECTOR out = {0.0, 0.0, 0.0};
    // Only x comes from the source vector; y and z are the values of the two equations. The 8 and
    // 9 in the source must not appear in the result.
    tnc_copy_ode_to_vector(&source, &a, &b, &out);
    EXPECT_EQ(out.x, 7.0);
    EXPECT_EQ(out.y, 2.0);
    EXPECT_EQ(out.z, 3.0);
}

} // namespace
