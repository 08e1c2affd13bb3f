// Mode predicates and switch helpers.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "generic/tnc_mode_predicates.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/dynamics/tnc_transient_system.h"
#include "kernel/magicformula/tnc_magic_formula_types.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "platform/generic/tnc_simulation_mode.h"

namespace {

// One common signature lets the tables below hold the predicates as plain function pointers.
typedef int (*mode_predicate)(const tnc_simulation_mode *);

// Ties a predicate to the mode field it depends on and to the values that make it true. The
// pointer to member lets a single loop set whichever field a row names.
struct PredicateRow {
    const char *name;
    mode_predicate predicate;
    int tnc_simulation_mode::*field;
    std::vector<int> true_values; // every other value of the field gives TNC_FALSE
};

// Values may belong to several rows. Components mode 4 makes both in_plane and out_of_plane true,
// while 2 and 3 each give only one. Road types 2 to 5 all count as external, and each also belongs
// to exactly one of the narrower road rows. The internal solver is the one row that is true for 0.
const PredicateRow predicate_rows[] = {
    {"steady_state", tnc_dynamics_mode_is_steady_state, &tnc_simulation_mode::dynamics_mode, {1}},
    {"transient_linear", tnc_dynamics_mode_is_transient_linear, &tnc_simulation_mode::dynamics_mode, {2}},
    {"transient_nonlinear", tnc_dynamics_mode_is_transient_nonlinear, &tnc_simulation_mode::dynamics_mode, {3}},
    {"rigid_ring", tnc_dynamics_mode_is_rigid_ring, &tnc_simulation_mode::dynamics_mode, {4}},
    {"pure_slip", tnc_slip_mode_is_pure_slip, &tnc_simulation_mode::slip_mode, {1}},
    {"combined_slip", tnc_slip_mode_is_combined_slip, &tnc_simulation_mode::slip_mode, {2}},
    {"turn_slip", tnc_slip_mode_is_turn_slip, &tnc_simulation_mode::slip_mode, {3}},
    {"combined_or_turn_slip", tnc_slip_mode_is_combined_or_turn_slip, &tnc_simulation_mode::slip_mode, {2, 3}},
    {"in_plane", tnc_has_in_plane_components, &tnc_simulation_mode::components_mode, {2, 4}},
    {"out_of_plane", tnc_has_out_of_plane_components, &tnc_simulation_mode::components_mode, {3, 4}},
    {"enveloping", tnc_contact_mode_is_enveloping, &tnc_simulation_mode::contact_method, {5}},
    {"opencrg", tnc_road_type_is_opencrg, &tnc_simulation_mode::road_type, {2}},
    {"external_pointer", tnc_road_type_is_external_pointer, &tnc_simulation_mode::road_type, {3, 4}},
    {"external_data", tnc_road_type_is_external_data, &tnc_simulation_mode::road_type, {5}},
    {"external", tnc_road_type_is_external, &tnc_simulation_mode::road_type, {2, 3, 4, 5}},
    {"internal_solver", tnc_internal_solver_is_used, &tnc_simulation_mode::external_solver, {0}},
};

// For predicates that hand back the stored integer itself instead of TNC_TRUE or TNC_FALSE, so a
// row needs no list of true values.
struct StoredFlagRow {
    const char *name;
    mode_predicate predicate;
    int tnc_simulation_mode::*field;
};

const StoredFlagRow stored_flag_rows[] = {
    {"estimated_combined_slip", tnc_slip_mode_is_estimated_combined_slip,
     &tnc_simulation_mode::estimated_combined_slip},
    {"limited_poles", tnc_has_limited_poles, &tnc_simulation_mode::limited_poles},
    {"filter_forces", tnc_contact_patch_forces_are_filtered, &tnc_simulation_mode::filter_forces},
    {"external_solver", tnc_external_solver_is_used, &tnc_simulation_mode::external_solver},
    {"quaternion_belt", tnc_belt_transformation_is_quaternion_based, &tnc_simulation_mode::quaternion_belt},
};

// Gives a mode with every field zero, so a test sets just the fields it is about and the outcome
// does not depend on stack contents.
tnc_simulation_mode zero_mode()
{
    tnc_simulation_mode mode;
    std::memset(&mode, 0, sizeof(mode));
    return mode;
}

// Returns a zeroed tyre on the heap that the caller must delete. The version goes into both FITTYP
// and the enum entry, which is also marked as set, so the two places agree whichever one the code
// under test reads.
tnc_tyre_properties *new_tyre(int model_version)
{
    tnc_tyre_properties *p = new tnc_tyre_properties;
    std::memset(p, 0, sizeof(*p));
    p->model.FITTYP = model_version;
    p->model.fittype_enum.isSet = TNC_TRUE;
    p->model.fittype_enum.value = model_version;
    return p;
}

} // namespace

TEST(ModePredicates, EachPredicateIsTrueExactlyForItsValues)
{
    for (const PredicateRow &row : predicate_rows) {
        // The range runs past the listed values on both sides, so neighbours such as 0 and 6 are
        // checked to give false, as is a negative value.
        for (int value = -1; value <= 7; ++value) {
            tnc_simulation_mode mode = zero_mode();
            // The field is reached through the row's pointer to member; the rest of the mode stays
            // zero.
            mode.*row.field = value;
            bool expected = false;
            for (int v : row.true_values) {
                // Builds the expected answer by searching the row's list. For
                // combined_or_turn_slip with {2, 3}, values 2 and 3 give true and -1, 0, 1 and 4
                // to 7 give false.
                expected = expected || v == value;
            }
            EXPECT_EQ(row.predicate(&mode), expected ? TNC_TRUE : TNC_FALSE) << row.name << " value " << value;
        }
    }
}

TEST(ModePredicates, StoredFlagsComeBackUnchanged)
{
    for (const StoredFlagRow &row : stored_flag_rows) {
        // The values 2 and -3 show that the flag is not reduced to 0 or 1. A caller should
        // therefore test for non-zero and not compare with TNC_TRUE.
        for (int value : {0, 1, 2, -3}) {
            tnc_simulation_mode mode = zero_mode();
            mode.*row.field = value;
            EXPECT_EQ(row.predicate(&mode), value) << row.name;
        }
    }
}

TEST(ModePredicates, SolverIsUsedOutsideSteadyStateOrWithEnveloping)
{
    struct Row {
        int dynamics_mode;
        int contact_method;
        int expected;
    };
    // With steady state (dynamics mode 1), only contact method 5, enveloping, brings in the
    // solver; methods 1 and 3 do not. Dynamics modes 2, 3 and 4 need it whatever the contact
    // method, as {2, 1} and {4, 1} show.
    const Row rows[] = {{1, 1, TNC_FALSE}, {1, 3, TNC_FALSE}, {1, 5, TNC_TRUE}, {2, 1, TNC_TRUE},
                        {3, 3, TNC_TRUE},  {4, 1, TNC_TRUE},  {4, 5, TNC_TRUE}};
    for (const Row &row : rows) {
        tnc_simulation_mode mode = zero_mode();
        mode.dynamics_mode = row.dynamics_mode;
        mode.contact_method = row.contact_method;
        EXPECT_EQ(tnc_solver_is_used(&mode), row.expected) << row.dynamics_mode << " " << row.contact_method;
    }
}

TEST(ModePredicates, TurnSlipIsNotPlainCombinedSlip)
{
    tnc_simulation_mode mode = zero_mode();
    // Turn slip has its own mode value, so code that must also run for turn slip has to ask the
    // combined_or_turn_slip predicate; the plain combined_slip one answers false.
    mode.slip_mode = TNC_SLIP_MODE_COMBINED_TURN_SLIP;
    EXPECT_EQ(tnc_slip_mode_is_turn_slip(&mode), TNC_TRUE);
    EXPECT_EQ(tnc_slip_mode_is_combined_or_turn_slip(&mode), TNC_TRUE);
    EXPECT_EQ(tnc_slip_mode_is_combined_slip(&mode), TNC_FALSE);
}

TEST(ModePredicates, TyreTypeAndEstimatedCombinedSlipTrigger)
{
    tnc_tyre_properties *p = new_tyre(62);
    p->derived.tyre_type = TNC_TYRE_TYPE_MOTORCYCLE;
    EXPECT_EQ(tnc_tyre_type_is_motorcycle(p), TNC_TRUE);
    p->derived.tyre_type = TNC_TYRE_TYPE_CAR;
    EXPECT_EQ(tnc_tyre_type_is_motorcycle(p), TNC_FALSE);
    // An undetermined type counts as not a motorcycle, so a false answer does not prove that the
    // tyre is a car.
    p->derived.tyre_type = TNC_TYRE_TYPE_UNDETERMINED;
    EXPECT_EQ(tnc_tyre_type_is_motorcycle(p), TNC_FALSE);

    struct Row {
        double rcx1;
        double rcy1;
        int expected;
    };
    // The trigger fires when either coefficient lies within 1e-5 of zero, the limit included.
    // Magnitude counts, not sign: {1.0, -1e-5} triggers through the second value, while {2e-5,
    // -2e-5} has both outside the band and does not.
    const Row rows[] = {{0.0, 1.0, TNC_TRUE},   {0.0, 0.0, TNC_TRUE},    {1.0, 0.0, TNC_TRUE},
                        {1e-5, 1.0, TNC_TRUE},  {-1e-5, 1.0, TNC_TRUE},  {1.0, 1.0, TNC_FALSE},
                        {2e-5, -2e-5, TNC_FALSE}, {1.0, -1e-5, TNC_TRUE}};
    for (const Row &row : rows) {
        // One tyre serves every row, which works because both coefficients are overwritten each
        // time.
        p->longitudinal.RCX1 = row.rcx1;
        p->lateral.RCY1 = row.rcy1;
        EXPECT_EQ(tnc_estimated_combined_slip_parameters_are_triggered(p), row.expected)
            << row.rcx1 << " " << row.rcy1;
    }
    delete p;
}

TEST(ModePredicates, ContactNeedsAPositiveVerticalForce)
{
    tnc_tyre_loads loads;
    std::memset(&loads, 0, sizeof(loads));
    // The comparison with zero is strict and has no tolerance: 1e-300 already means contact, while
    // both zeros and a negative force mean none.
    const struct {
        double fz;
        int expected;
    } rows[] = {{0.0, TNC_FALSE}, {-0.0, TNC_FALSE}, {-1.0, TNC_FALSE}, {1e-300, TNC_TRUE}, {4000.0, TNC_TRUE}};
    for (const auto &row : rows) {
        loads.contact_force.z = row.fz;
        EXPECT_EQ(tnc_tyre_has_contact(&loads), row.expected) << row.fz;
    }
}

TEST(ModePredicates, LowSpeedFlagIsReadFromTheSwitches)
{
    tnc_magic_formula_switches switches;
    std::memset(&switches, 0, sizeof(switches));
    EXPECT_EQ(tnc_in_low_speed_regime(&switches), 0);
    switches.low_speed = 1;
    EXPECT_EQ(tnc_in_low_speed_regime(&switches), 1);
}

TEST(FilterForcesSwitch, FollowsModelVersionAndStiffnesses)
{
    struct Row {
        int model_version;
        double q_fcx, q_fcy, q_fcy2, q_fys1, q_fys2, q_fys3;
        int expected;
    };
    // A result of 1 needs three things together: a version such as 62 or 70, Q_FCX and Q_FCY both
    // above 1e-5, and at least one lateral term whose magnitude exceeds 1e-5. Q_FCY2 = 2.0 alone
    // is enough, and so is Q_FYS3 = -0.3, since the sign of a lateral term does not matter. Terms
    // of exactly 1e-5 or -1e-5 still count as zero.
    const Row rows[] = {
        {61, 1e5, 1e5, 1.0, 0.5, 0.5, 0.5, 0}, // older model versions never filter
        {6, 1e5, 1e5, 1.0, 0.5, 0.5, 0.5, 0},
        {62, 1e5, 1e5, 0.0, 0.5, 0.0, 0.0, 1},
        {70, 1e5, 1e5, 0.0, 0.0, 0.0, -0.3, 1},
        {62, 1e5, 1e5, 2.0, 0.0, 0.0, 0.0, 1},
        {62, 1e5, 1e5, 0.0, 0.0, 0.0, 0.0, 0}, // no lateral term
        {62, 1e5, 1e5, 1e-5, -1e-5, 1e-5, 0.0, 0},
        {62, 1e-5, 1e5, 0.0, 0.5, 0.0, 0.0, 0}, // interaction stiffness not positive
        {62, 1e5, 0.0, 0.0, 0.5, 0.0, 0.0, 0},
        {62, -1e5, 1e5, 0.0, 0.5, 0.0, 0.0, 0},
    };
    for (const Row &row : rows) {
        tnc_tyre_properties *p = new_tyre(row.model_version);
        p->vertical.Q_FCX = row.q_fcx;
        p->vertical.Q_FCY = row.q_fcy;
        p->vertical.Q_FCY2 = row.q_fcy2;
        p->vertical.Q_FYS1 = row.q_fys1;
        p->vertical.Q_FYS2 = row.q_fys2;
        p->vertical.Q_FYS3 = row.q_fys3;
        tnc_simulation_mode mode = zero_mode();
        mode.filter_forces = 7; // overwritten in every case
        // The return value reports only that the call worked; the decision itself is in
        // mode.filter_forces. Rows that expect 0 return TNC_SUCCESS too.
        EXPECT_EQ(tnc_set_filter_forces_switch(p, &p->vertical, &mode), TNC_SUCCESS);
        EXPECT_EQ(mode.filter_forces, row.expected) << "FITTYP " << row.model_version << " row Q_FCX " << row.q_fcx;
        delete p;
    }
    tnc_simulation_mode mode = zero_mode();
    // Starts from 1 so that the change to 0 can be seen.
    mode.filter_forces = 1;
    EXPECT_EQ(tnc_force_filter_deactivated(&mode), TNC_SUCCESS);
    EXPECT_EQ(mode.filter_forces, 0);
}

TEST(EquationHelpers, ResetBeltDisplacementAndComponentCopy)
{
    tnc_transient_system system;
    // Bytes of 0xff make every double a NaN and every int -1, so a member the reset forgets cannot
    // pass for zero in the checks below.
    std::memset(&system, 0xff, sizeof(system));
    // The component number doubles as the index into odes, so entry and identifier must match.
    tnc_transient_ode &ode = system.odes[TNC_COMPONENT_ODE_SLIP_STATE_LAT];
    EXPECT_EQ(tnc_set_ode_to_zero(TNC_COMPONENT_ODE_SLIP_STATE_LAT, &ode), TNC_SUCCESS);
    EXPECT_EQ(ode.odeComponent, TNC_COMPONENT_ODE_SLIP_STATE_LAT);
    EXPECT_EQ(ode.isSet, 1);
    for (double d : {ode.timeConstant, ode.gain, ode.rightHandSide, ode.derivative, ode.rateModification, ode.value}) {
        EXPECT_EQ(d, 0.0);
    }

    // The three belt displacements live in separate equations and are gathered into one vector.
    // Different numbers, one of them negative, reveal a swapped axis or a lost sign; reading an
    // unset equation would give NaN.
    system.odes[TNC_COMPONENT_ODE_BELT_DISPLACEMENT_X].value = 0.01;
    system.odes[TNC_COMPONENT_ODE_BELT_DISPLACEMENT_Y].value = -0.02;
    system.odes[TNC_COMPONENT_ODE_BELT_DISPLACEMENT_Z].value = 0.03;
    const TNC_VECTOR d = tnc_get_belt_linear_displacement(&system);
    EXPECT_EQ(d.x, 0.01);
    EXPECT_EQ(d.y, -0.02);
    EXPECT_EQ(d.z, 0.03);

    // The target starts at a value other than 0.01, so a copy that wrote nothing would fail the
    // check.
    TNC_VALUE target = 0.0;
    EXPECT_EQ(tnc_copy_component_x(&d, &target), TNC_SUCCESS);
    EXPECT_EQ(target, 0.01);
}
