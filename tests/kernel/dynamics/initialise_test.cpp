// Set-up and tear-down of a tyre's kernel. The sanitizer build checks that failed
// initialisations leave nothing allocated.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "generic/tnc_log.h"
#include "generic/tnc_memory.h"
#include "kernel_test_tyre.h"
#include "support/log_capture.h"

namespace {

using kernel_test::make_platform_data;

// Builds tyre kernels from test data, initialises and terminates them, and checks the record they
// leave: module pointers, equation range, solver method and completed mode. The kernel tests read
// a tyre, set the mode, alter single fields and only then initialise, because a later step would
// overwrite an earlier change. Refused set-ups must return -1 and leave the checked module
// pointers null, often with an ERROR found through a log capture. The owning pointer terminates
// and frees its record, so a test that stops early still cleans up. The last two tests call mode
// completion and the consistency checks directly, without initialising a kernel.
class KernelInitialise : public ::testing::Test {
protected:
    void SetUp() override
    {
        data_ = make_platform_data();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on with a
        // tyre that was not read.
        ASSERT_TRUE(kernel_test::read_tyre("tyre_car_fittyp61.tir", &data_->tyre_properties));
    }
    // GoogleTest builds a new fixture for each test, so this record starts zero-filled each time.
    // Tests that loop over cases make their own record per pass instead.
    kernel_test::platform_data_ptr data_;
};

TEST_F(KernelInitialise, SteadyStateOnTheFlatRoadSetsUpEquationsAndSolver)
{
    kernel_test::set_mode(&data_->simulation_mode, 1);
    ASSERT_EQ(kernel_test::initialise(data_.get()), 0);
    EXPECT_NE(data_->road, nullptr);
    EXPECT_NE(data_->contact, nullptr);
    EXPECT_NE(data_->vertical_load_module, nullptr);
    EXPECT_NE(data_->temperature, nullptr);
    // the equations exist although this mode integrates none
    EXPECT_EQ(data_->transient_system.isSet, 1);
    // The range is half-open: 19 to 21 means equations 19 and 20.
    EXPECT_EQ(data_->transient_system.firstOde, 19);
    EXPECT_EQ(data_->transient_system.endOde, 21);
    // The record starts zero-filled, so -1 can only come from the initialisation.
    EXPECT_EQ(data_->transient_system.lastStepIndex, -1);
    EXPECT_EQ(data_->solver_method.method, 1);
    EXPECT_EQ(data_->solver_method.step_size, 0.001);
    // the mode is completed from the tyre data
    EXPECT_EQ(data_->simulation_mode.limited_poles, 1);
    EXPECT_EQ(data_->simulation_mode.force_equations.isSet, 1);
    EXPECT_GT(data_->tyre_properties.vertical.Q_FZ1, 0.0);

    // Terminated by hand while the record still exists, so that the cleared pointers can be
    // inspected. The deleter terminates once more before it frees the record, which is why
    // repeated termination has to work.
    EXPECT_EQ(tnc_terminate(data_.get()), 0);
    EXPECT_EQ(data_->road, nullptr);
    EXPECT_EQ(data_->contact, nullptr);
    EXPECT_EQ(data_->vertical_load_module, nullptr);
    EXPECT_EQ(data_->temperature, nullptr);
    EXPECT_EQ(tnc_terminate(data_.get()), 0); // a second termination finds nothing to delete
}

TEST_F(KernelInitialise, TransientLinearWithTheExternalSolverLeavesTheSolverMethodEmpty)
{
    // The last 1 selects the external solver; contact method and road type are spelled out only to
    // reach that argument.
    kernel_test::set_mode(&data_->simulation_mode, 2, 1, 1, 1);
    ASSERT_EQ(kernel_test::initialise(data_.get()), 0);
    // Equations 19 to 25 are set up even though the kernel will not integrate them itself. Only
    // the solver method stays at zero, in contrast to method 1 with step 0.001 in the steady-state
    // test.
    EXPECT_EQ(data_->transient_system.firstOde, 19);
    EXPECT_EQ(data_->transient_system.endOde, 26);
    EXPECT_EQ(data_->solver_method.method, 0);
    EXPECT_EQ(data_->solver_method.step_size, 0.0);
}

TEST_F(KernelInitialise, TransientNonLinearSetsUpTheContactPatchAndSlipStates)
{
    for (int slip_mode : {2, 3}) {
        kernel_test::platform_data_ptr data = make_platform_data();
        ASSERT_TRUE(kernel_test::read_tyre("tyre_car_fittyp61.tir", &data->tyre_properties));
        kernel_test::set_mode(&data->simulation_mode, 3);
        // Has to follow set_mode, which writes slip mode 2 itself.
        data->simulation_mode.slip_mode = slip_mode;
        ASSERT_EQ(kernel_test::initialise(data.get()), 0);
        EXPECT_EQ(data->transient_system.firstOde, 15);
        // Slip mode 2 gives equations 15 to 25, eleven in total; slip mode 3 appends 26 to 30,
        // which makes sixteen.
        EXPECT_EQ(data->transient_system.endOde, slip_mode == 3 ? 31 : 26);
        EXPECT_EQ(tnc_terminate(data.get()), 0);
    }
}

// Properties that the non-linear slip states divide by, or whose zero leaves a relaxation length of
// zero at standstill, refuse the initialisation with an ERROR naming them and leave nothing behind.
TEST_F(KernelInitialise, NonLinearSlipStatesRefuseUnusableProperties)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Lambdas without captures convert to plain function pointers, so each row can write its own
    // nested field. The rows spread zero, negative, NaN and infinite values over the properties
    // rather than trying each combination.
    const struct {
        const char *key;
        void (*set)(tnc_tyre_properties *, double);
        double value;
    } cases[] = {
        {"QDZ1", [](tnc_tyre_properties *t, double v) { t->aligning.QDZ1 = v; }, 0.0},
        {"QDZ1", [](tnc_tyre_properties *t, double v) { t->aligning.QDZ1 = v; }, -0.05},
        {"LONGITUDINAL_STIFFNESS",
         [](tnc_tyre_properties *t, double v) { t->longitudinal_structure.LONGITUDINAL_STIFFNESS = v; }, nan},
        {"LATERAL_STIFFNESS",
         [](tnc_tyre_properties *t, double v) { t->lateral_structure.LATERAL_STIFFNESS = v; }, -1.0},
        {"YAW_STIFFNESS", [](tnc_tyre_properties *t, double v) { t->yaw_structure.YAW_STIFFNESS = v; },
         std::numeric_limits<double>::infinity()},
    };
    // Mode 2 is the control: the same bad values must pass there, which ties the refusal to the
    // non-linear slip states and not to the value alone.
    for (int dynamics_mode : {2, 3}) {
        for (const auto &c : cases) {
            // A new capture for each case keeps the message of one case from satisfying the next.
            // Declared before the record, it is destroyed after it.
            tnc_test::log_capture log;
            kernel_test::platform_data_ptr data = make_platform_data();
            ASSERT_TRUE(kernel_test::read_tyre("tyre_car_fittyp61.tir", &data->tyre_properties));
            // Written after read_tyre, whose data check has already run, so the bad value reaches
            // the initialisation itself.
            c.set(&data->tyre_properties, c.value);
            kernel_test::set_mode(&data->simulation_mode, dynamics_mode);
            const int status = kernel_test::initialise(data.get());
            bool named = false;
            for (const tnc_test::logged_message &m : log.messages()) {
                // The leading word and the trailing space make the search match a whole name: a
                // message about a longer name that merely begins with the key does not count.
                named = named || (m.level == TNC_LOG_LEVEL_ERROR &&
                                  m.message.find(std::string("property ") + c.key + " ") != std::string::npos);
            }
            if (dynamics_mode == 2) {
                // the linear slip states do not use them
                EXPECT_EQ(status, 0) << c.key;
                EXPECT_FALSE(named) << c.key;
                EXPECT_EQ(tnc_terminate(data.get()), 0);
                continue;
            }
            EXPECT_EQ(status, -1) << c.key;
            EXPECT_TRUE(named) << c.key;
            EXPECT_EQ(data->road, nullptr);
            EXPECT_EQ(data->contact, nullptr);
            EXPECT_EQ(data->vertical_load_module, nullptr);
            EXPECT_EQ(data->temperature, nullptr);
        }
    }
}

#if !defined(TNC_EXTRA_CHECKS)
// Modes 0 and 5 do not exist: the set-up of the equations refuses them once, as a program error
// (builds with extra checks stop there).
TEST_F(KernelInitialise, DynamicsModesThatDoNotExistAreRefused)
{
    // These are the values on either side of modes 1 to 4, which the other tests use.
    for (int dynamics_mode : {0, 5}) {
        tnc_test::log_capture log;
        kernel_test::platform_data_ptr data = make_platform_data();
        ASSERT_TRUE(kernel_test::read_tyre("tyre_car_fittyp61.tir", &data->tyre_properties));
        kernel_test::set_mode(&data->simulation_mode, dynamics_mode);
        EXPECT_EQ(kernel_test::initialise(data.get()), -1);
        // Exactly one error: a second one would mean that another step reported the same failure
        // again.
        EXPECT_EQ(1u, log.count(TNC_LOG_LEVEL_ERROR)) << dynamics_mode;
        EXPECT_TRUE(log.contains(TNC_LOG_LEVEL_ERROR, "Program error: unknown dynamics mode selected."));
        EXPECT_EQ(data->road, nullptr);
        EXPECT_EQ(data->contact, nullptr);
        EXPECT_EQ(data->vertical_load_module, nullptr);
        EXPECT_EQ(data->temperature, nullptr);
    }
}
#endif

// The belt equations divide by its masses, inertias and the stiffnesses of its frequencies, and
// the statics by IYY: a zero, negative or non-finite value refuses the rigid ring, naming it,
// while the other modes do not need them.
TEST_F(KernelInitialise, RigidRingRefusesUnusableBeltProperties)
{
    // Runs parallel to the fields table below, which is read with the same index. A property added
    // here needs its address at the same position there.
    const char *names[] = {"BELT_MASS", "BELT_IXX", "BELT_IYY", "IYY", "FREQ_LONG", "FREQ_WINDUP", "FREQ_LAT",
                           "FREQ_YAW", "DAMP_LONG"};
    for (size_t index = 0; index < sizeof(names) / sizeof(names[0]); ++index) {
        const char *name = names[index];
        // NaN needs its own pass because it compares false with everything, so a check written
        // only as "not above zero is bad" and one written as "zero or less is bad" differ on it.
        // Nine properties with three values, less the undamped case, give 26 refusals.
        for (double bad : {0.0, -1.0, std::nan("")}) {
            const std::string key = name;
            // Searching backwards from position 0 can only match at the start of the string, so
            // this asks whether the name begins with DAMP.
            if (key.rfind("DAMP", 0) == 0 && bad == 0.0) {
                continue; // an undamped belt is allowed
            }
            kernel_test::platform_data_ptr data = make_platform_data();
            ASSERT_TRUE(kernel_test::read_tyre("tyre_car_fittyp62.tir", &data->tyre_properties));
            tnc_tyre_properties &tp = data->tyre_properties;
            // The addresses point into the record of this pass, so the table has to be rebuilt
            // whenever a new record is made.
            double *fields[] = {&tp.inertia.BELT_MASS,
                                &tp.inertia.BELT_IXX,
                                &tp.inertia.BELT_IYY,
                                &tp.inertia.IYY,
                                &tp.longitudinal_structure.FREQ_LONG,
                                &tp.longitudinal_structure.FREQ_WINDUP,
                                &tp.lateral_structure.FREQ_LAT,
                                &tp.lateral_structure.FREQ_YAW,
                                &tp.longitudinal_structure.DAMP_LONG};
            *fields[index] = bad;
            // Created after the tyre has been read, so the messages searched below belong to the
            // initialisation.
            tnc_test::log_capture log;
            kernel_test::set_mode(&data->simulation_mode, 4);
            EXPECT_EQ(kernel_test::initialise(data.get()), -1) << name << " " << bad;
            bool named = false;
            for (const tnc_test::logged_message &m : log.messages()) {
                named = named || (m.level == TNC_LOG_LEVEL_ERROR && m.message.find(key) != std::string::npos);
            }
            EXPECT_TRUE(named) << name;
            EXPECT_EQ(data->vertical_load_module, nullptr);
            // A second record receives the same properties, bad value included, and must
            // initialise in mode 2. It is a fresh one because the first has already been through a
            // failed set-up.
            kernel_test::platform_data_ptr other = make_platform_data();
            other->tyre_properties = tp;
            kernel_test::set_mode(&other->simulation_mode, 2);
            EXPECT_EQ(kernel_test::initialise(other.get()), 0) << name;
        }
    }
}

TEST_F(KernelInitialise, UnknownRoadTypeFailsAfterAllStepsAndLeavesNothing)
{
    for (int road_type : {0, 6, 7}) {
        kernel_test::platform_data_ptr data = make_platform_data();
        ASSERT_TRUE(kernel_test::read_tyre("tyre_car_fittyp61.tir", &data->tyre_properties));
        kernel_test::set_mode(&data->simulation_mode, 1, 1, road_type);
        EXPECT_EQ(kernel_test::initialise(data.get()), -1);
        // The failure is held until the remaining steps have run, and the modules are then
        // removed. The equation record stays set, so isSet does not tell whether the
        // initialisation succeeded.
        EXPECT_EQ(data->road, nullptr);
        EXPECT_EQ(data->contact, nullptr);
        EXPECT_EQ(data->vertical_load_module, nullptr);
        EXPECT_EQ(data->temperature, nullptr);
        // the steps after the road still ran
        EXPECT_EQ(data->transient_system.isSet, 1);
    }
}

TEST_F(KernelInitialise, OutOfMemoryAtAnyCreationLeavesNothing)
{
    // With 0 the first creation fails, with 1 the second, and so on. Once the allowance covers all
    // creations nothing is refused and the set-up must succeed, so the bound need not equal their
    // number.
    for (long allowed = 0; allowed < 12; ++allowed) {
        kernel_test::platform_data_ptr data = make_platform_data();
        ASSERT_TRUE(kernel_test::read_tyre("tyre_car_fittyp61.tir", &data->tyre_properties));
        kernel_test::set_mode(&data->simulation_mode, 2);
        // Armed only after the tyre has been read, so that the count starts with the
        // initialisation.
        tnc_memory_fail_after(allowed);
        const int status = kernel_test::initialise(data.get());
        // The count is taken before -1 switches the injection off, and both happen before the
        // expectations, so a failing check cannot leave the injection active for the next pass.
        const long refused = tnc_memory_injected_failures();
        tnc_memory_fail_after(-1);
        if (refused > 0) {
            EXPECT_EQ(status, -1) << allowed;
            EXPECT_EQ(data->road, nullptr);
            EXPECT_EQ(data->contact, nullptr);
            EXPECT_EQ(data->vertical_load_module, nullptr);
            EXPECT_EQ(data->temperature, nullptr);
        } else {
            EXPECT_EQ(status, 0) << allowed;
        }
    }
}

TEST_F(KernelInitialise, UnknownSlipModeFails)
{
    tnc_test::log_capture log;
    kernel_test::set_mode(&data_->simulation_mode, 1);
    // One above slip mode 3, the highest that these tests initialise successfully.
    data_->simulation_mode.slip_mode = 4;
    EXPECT_EQ(kernel_test::initialise(data_.get()), -1);
    EXPECT_TRUE(log.contains(TNC_LOG_LEVEL_ERROR, "Unknown slip mode selected."));
    EXPECT_EQ(data_->contact, nullptr);
}

TEST(SimulationModeCompletion, EstimatedCombinedSlipAndSwitches)
{
    tnc_tyre_properties tyre;
    // A local record starts with indeterminate values. Zeroing it also supplies the zero RCX1 and
    // RCY1 that the first call relies on.
    std::memset(&tyre, 0, sizeof tyre);
    tyre.model.FITTYP = 61;
    tyre.model.fittype_enum = {1, 61};
    tnc_simulation_mode mode;
    std::memset(&mode, 0, sizeof mode);
    mode.slip_mode = 2;
    // RCX1 = RCY1 = 0 trigger the estimated combined-slip parameters
    EXPECT_EQ(tnc_update_simulation_mode(&tyre, &mode), 0);
    EXPECT_EQ(mode.estimated_combined_slip, 1);
    EXPECT_EQ(mode.limited_poles, 1);
    EXPECT_EQ(mode.filter_forces, 0);
    // The coefficients are still zero, yet the flag must return to 0, so the estimate depends on
    // the slip mode too. The mode record is reused, which shows that the earlier 1 is overwritten.
    mode.slip_mode = 1;
    EXPECT_EQ(tnc_update_simulation_mode(&tyre, &mode), 0);
    EXPECT_EQ(mode.estimated_combined_slip, 0);
    // Now the slip mode is 3 and the coefficients are given, so nothing has to be estimated.
    tyre.longitudinal.RCX1 = 1.5;
    tyre.lateral.RCY1 = 1.2;
    mode.slip_mode = 3;
    EXPECT_EQ(tnc_update_simulation_mode(&tyre, &mode), 0);
    EXPECT_EQ(mode.estimated_combined_slip, 0);
    EXPECT_EQ(tnc_check_slip_mode(&mode), 0);
    mode.slip_mode = 0;
    EXPECT_EQ(tnc_update_simulation_mode(&tyre, &mode), -1);
}

TEST(ConsistencyCheck, OnlyDifferentRoadTypesFail)
{
    tnc_simulation_mode a;
    std::memset(&a, 0, sizeof a);
    kernel_test::set_mode(&a, 2);
    // Starting from a copy, only the fields changed below can differ.
    tnc_simulation_mode b = a;
    {
        tnc_test::log_capture log;
        b.contact_method = 5;
        EXPECT_EQ(tnc_initialisation_check_consistency_simulation_mode(3, &a, 4, &b), 0);
        // One message in total: the fields that agree are passed over silently, and a warning
        // alone leaves the result at 0.
        EXPECT_EQ(log.messages().size(), 1u);
        EXPECT_TRUE(log.contains(TNC_LOG_LEVEL_WARNING, "Different Contact Mode selected for tyre 3 and tyre 4"));
    }
    {
        tnc_test::log_capture log;
        // Undoes the contact method of the block above, so only the three differences set here
        // remain.
        b = a;
        b.road_type = 2;
        b.dynamics_mode = 1;
        b.components_mode = 2;
        // Both warnings are expected beside the error, so the comparison does not stop at the
        // first difference.
        EXPECT_EQ(tnc_initialisation_check_consistency_simulation_mode(1, &a, 2, &b), -1);
        EXPECT_TRUE(log.contains(TNC_LOG_LEVEL_ERROR, "Different Road Type selected for tyre 1 and tyre 2"));
        EXPECT_TRUE(log.contains(TNC_LOG_LEVEL_WARNING, "Different Dynamics Mode selected for tyre 1 and tyre 2"));
        EXPECT_TRUE(log.contains(TNC_LOG_LEVEL_WARNING, "Different Slip Force Mode selected for tyre 1 and tyre 2"));
    }
    kernel_test::platform_data_ptr pa = make_platform_data();
    kernel_test::platform_data_ptr pb = make_platform_data();
    pa->tyre_id = 1;
    pb->tyre_id = 2;
    // Equal modes and equally zero-filled properties leave nothing to report. Neither kernel is
    // initialised, so the check works on the records alone.
    pa->simulation_mode = a;
    pb->simulation_mode = a;
    EXPECT_EQ(tnc_initialisation_check_consistency(pa.get(), pb.get()), 0);
    EXPECT_EQ(tnc_initialisation_check_consistency_tyre_properties(&pa->tyre_properties, &pb->tyre_properties), 0);
}

} // namespace
