// The fixed-step Runge-Kutta solver and the single-evaluation path, driven by a stand-in
// evaluation: every active equation is the linear first-order equation T y' = r - g y.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "generic/tnc_log.h"
#include "kernel/dynamics/tnc_evaluation.h"
#include "kernel/dynamics/tnc_output_data.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/dynamics/tnc_transient_system.h"
#include "kernel/solver/tnc_solver.h"
#include "kernel/solver/tnc_solver_method.h"
#include "support/log_capture.h"

namespace {

// What the stand-in evaluation saw and what it is told to do.
struct stand_in_state {
    int major_calls = 0;
    int minor_calls = 0;
    int single_calls = 0;
    int fail_minor_call = -1;              // index of the minor call that reports failure
    int poisoned_call = -1;                // index of the major or single call whose results are not finite
    int poison = 0;                        // 0: an output, 1: the wheel moment, 2: a derivative
    std::vector<double> step_markers_seen; // step data marker seen by each minor call
    std::vector<double> stage_times;       // result time of every evaluation
    std::vector<const tnc_output_data *> minor_outputs; // output record handed to each minor call
};
stand_in_state g_stand_in;

constexpr double kStepMarker = 0.321;

// system => derivative (r - g y) / T of every active equation
void derive(tnc_transient_system *p_system)
{
    for (int id = p_system->firstOde; id < p_system->endOde; ++id) {
        tnc_transient_ode &ode = p_system->odes[id];
        ode.derivative = (ode.rightHandSide - ode.gain * ode.value) / ode.timeConstant;
    }
}

// result => wheel loads that identify the states they were computed from
void set_loads(tnc_result_structure *p_result)
{
    const tnc_transient_system &system = p_result->transient_system;
    p_result->tyre_loads.wheel_force.x = system.odes[system.firstOde].value;
    p_result->tyre_loads.wheel_moment.z = -system.odes[system.firstOde].value;
}

// call index, result, outputs => one result of the poisoned call made not finite
void poison_if_due(int call, tnc_result_structure *p_result, tnc_output_data *p_output_data)
{
    if (call != g_stand_in.poisoned_call) {
        return;
    }
    const double bad = std::nan("");
    switch (g_stand_in.poison) {
    case 0:
        p_output_data->values[TNC_OUTPUT_SLIP_ANGLE] = bad;
        break;
    case 1:
        p_result->tyre_loads.wheel_moment.y = -HUGE_VAL;
        break;
    default:
        p_result->transient_system.odes[p_result->transient_system.endOde - 1].derivative = bad;
        break;
    }
}

} // namespace

// Stand-ins of the evaluation sequence: the solver sees only these three entries.
int tnc_update_on_major_timestep(const tnc_simulation_mode *, const tnc_tyre_properties *, const tnc_wheel_input *,
                                 tnc_vertical_load_module *, tnc_contact *, tnc_temperature *,
                                 tnc_step_data *p_step_data, tnc_result_structure *p_result,
                                 tnc_output_data *p_output_data)
{
    ++g_stand_in.major_calls;
    g_stand_in.stage_times.push_back(p_result->time);
    p_step_data->loaded_radius = kStepMarker;
    derive(&p_result->transient_system);
    set_loads(p_result);
    p_output_data->values[TNC_OUTPUT_FX] = 1000.0 + g_stand_in.major_calls;
    poison_if_due(g_stand_in.major_calls - 1, p_result, p_output_data);
    return 0;
}

int tnc_update_tyre_dynamics(const tnc_simulation_mode *, const tnc_tyre_properties *, const tnc_wheel_input *,
                             tnc_vertical_load_module *, tnc_contact *, tnc_temperature *,
                             tnc_step_data *p_step_data, tnc_result_structure *p_result,
                             tnc_output_data *p_output_data)
{
    const int call = g_stand_in.minor_calls++;
    g_stand_in.stage_times.push_back(p_result->time);
    g_stand_in.step_markers_seen.push_back(p_step_data->loaded_radius);
    g_stand_in.minor_outputs.push_back(p_output_data);
    derive(&p_result->transient_system);
    if (p_output_data != nullptr) {
        p_output_data->values[TNC_OUTPUT_FX] = -1.0;
    }
    return call == g_stand_in.fail_minor_call ? -1 : 0;
}

int tnc_solver_evaluate_tyre_model(const tnc_simulation_mode *, const tnc_tyre_properties *,
                                   const tnc_wheel_input *, tnc_vertical_load_module *, tnc_contact *,
                                   tnc_temperature *, tnc_result_structure *p_result, tnc_output_data *p_output_data)
{
    ++g_stand_in.single_calls;
    derive(&p_result->transient_system);
    set_loads(p_result);
    poison_if_due(g_stand_in.single_calls - 1, p_result, p_output_data);
    return 0;
}

namespace {

class Rk4Solver : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_stand_in = stand_in_state();
        tnc_set_solver_method(&method_);
        tnc_initialize_result_structure(&result_, 0.0);
        std::memset(&outputs_, 0, sizeof outputs_);
    }

    // result's system => active range [first, end) with every equation T y' = r - g y
    void set_equations(int first, int end, double time_constant, double gain, double rhs, double start)
    {
        tnc_transient_system &system = result_.transient_system;
        system.firstOde = first;
        system.endOde = end;
        system.numberOfStates = end - first;
        system.lastStepIndex = -1;
        system.isSet = 1;
        for (int id = first; id < end; ++id) {
            system.odes[id].odeComponent = id;
            system.odes[id].timeConstant = time_constant;
            system.odes[id].gain = gain;
            system.odes[id].rightHandSide = rhs;
            system.odes[id].value = start;
            system.odes[id].isSet = 1;
        }
    }

    // result time => one internal-solver update at that time
    int update_internal(double time)
    {
        result_.time = time;
        return tnc_update_with_internal_solver(nullptr, nullptr, nullptr, &method_, nullptr, nullptr, nullptr,
                                               &wheel_force_, &wheel_moment_, &result_, &outputs_);
    }

    tnc_solver_method method_{};
    tnc_result_structure result_{};
    tnc_output_data outputs_{};
    TNC_VECTOR wheel_force_{0.0, 0.0, 0.0};
    TNC_VECTOR wheel_moment_{0.0, 0.0, 0.0};
};

constexpr int kSlipLon = TNC_COMPONENT_ODE_SLIP_STATE_LON;
constexpr int kFirst = TNC_COMPONENT_ODE_CONTACT_PATCH_HALF_LENGTH;
constexpr int kEnd = TNC_COMPONENT_ODE_TURN_SLIP_PHI1;

TEST_F(Rk4Solver, ConvergesAtFourthOrderOnALinearDecay)
{
    const double lambda = 20.0;
    const double end_time = 0.5;
    double errors[3] = {0.0, 0.0, 0.0};
    const double steps[3] = {0.01, 0.005, 0.0025};
    for (int k = 0; k < 3; ++k) {
        set_equations(kSlipLon, kSlipLon + 1, 1.0, lambda, 0.0, 1.0);
        tnc_solver_method method = method_;
        method.step_size = steps[k];
        const int n = static_cast<int>(std::lround(end_time / steps[k]));
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(tnc_solver_rk4(&method, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &result_,
                                     &outputs_),
                      0);
        }
        errors[k] = std::fabs(result_.transient_system.odes[kSlipLon].value - std::exp(-lambda * end_time));
    }
    // halving the step divides the error by about 2^4
    EXPECT_NEAR(errors[0] / errors[1], 16.0, 2.0);
    EXPECT_NEAR(errors[1] / errors[2], 16.0, 1.5);
}

TEST_F(Rk4Solver, InternalSolverFollowsTheExponentialRelaxation)
{
    // T y' = r - g y with T = 0.01 s, g = 1, r = 2: y = 2 (1 - exp(-100 t)) from y = 0
    set_equations(kFirst, kEnd, 0.01, 1.0, 2.0, 0.0);
    ASSERT_EQ(update_internal(0.0), 0); // the first step, taken at the index of time 0
    ASSERT_EQ(update_internal(0.05), 0);
    const double t = 0.051; // 51 steps of 1 ms have been taken
    EXPECT_EQ(g_stand_in.major_calls, 51);
    for (int id = kFirst; id < kEnd; ++id) {
        EXPECT_NEAR(result_.transient_system.odes[id].value, 2.0 * (1.0 - std::exp(-100.0 * t)), 1e-7);
    }
    // and exactly the classical method's amplification factor per step
    const double z = 0.1;
    const double factor = 1.0 - z + z * z / 2.0 - z * z * z / 6.0 + z * z * z * z / 24.0;
    EXPECT_NEAR(result_.transient_system.odes[kSlipLon].value, 2.0 * (1.0 - std::pow(factor, 51)), 1e-13);
}

TEST_F(Rk4Solver, OneMajorAndThreeMinorEvaluationsPerStepSharingTheStepData)
{
    set_equations(kFirst, kEnd, 1.0, 1.0, 0.0, 1.0);
    ASSERT_EQ(tnc_solver_rk4(&method_, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &result_, &outputs_),
              0);
    EXPECT_EQ(g_stand_in.major_calls, 1);
    EXPECT_EQ(g_stand_in.minor_calls, 3);
    ASSERT_EQ(g_stand_in.step_markers_seen.size(), 3u);
    for (double marker : g_stand_in.step_markers_seen) {
        EXPECT_EQ(marker, kStepMarker); // the later stages reuse the kinematics of the first
    }
    // the host's outputs are those of the first stage: the later ones are asked for none
    EXPECT_EQ(outputs_.values[TNC_OUTPUT_FX], 1001.0);
    for (const tnc_output_data *p_outputs : g_stand_in.minor_outputs) {
        EXPECT_EQ(p_outputs, nullptr);
    }
    // all stages at the time of the update
    for (double t : g_stand_in.stage_times) {
        EXPECT_EQ(t, 0.0);
    }
}

TEST_F(Rk4Solver, EquationsOutsideTheActiveRangeKeepTheirValues)
{
    set_equations(kFirst, kEnd, 1.0, 3.0, 0.0, 1.0);
    tnc_transient_ode &outside = result_.transient_system.odes[TNC_COMPONENT_ODE_TURN_SLIP_PHI2];
    outside.value = 4.5;
    outside.derivative = 100.0;
    tnc_transient_ode &below = result_.transient_system.odes[TNC_COMPONENT_ODE_CONTACT_PATCH_YAW];
    below.value = -2.5;
    below.derivative = 7.0;
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(update_internal(0.001 * i), 0);
    }
    EXPECT_EQ(outside.value, 4.5);
    EXPECT_EQ(below.value, -2.5);
    EXPECT_LT(result_.transient_system.odes[kSlipLon].value, 1.0);
}

TEST_F(Rk4Solver, AFailingStageFailsTheStepButTheStatesAdvance)
{
    set_equations(kSlipLon, kSlipLon + 1, 1.0, 10.0, 0.0, 1.0);
    g_stand_in.fail_minor_call = 1;
    EXPECT_EQ(tnc_solver_rk4(&method_, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &result_, &outputs_),
              -1);
    EXPECT_LT(result_.transient_system.odes[kSlipLon].value, 1.0);
    EXPECT_EQ(g_stand_in.minor_calls, 3);
}

TEST_F(Rk4Solver, UpdatesStepInMillisecondsUpToTheRequestedTime)
{
    set_equations(kFirst, kEnd, 1.0, 1.0, 0.0, 1.0);
    struct {
        double time;
        int steps;
    } const updates[] = {{0.0, 1}, {0.001, 1}, {0.002, 1}, {0.0105, 8}, {0.0108, 0}, {0.0111, 1}};
    int total = 0;
    for (const auto &u : updates) {
        ASSERT_EQ(update_internal(u.time), 0);
        total += u.steps;
        EXPECT_EQ(g_stand_in.major_calls, total) << "update at " << u.time;
    }
    EXPECT_EQ(result_.transient_system.lastStepIndex, 11);
    // every step of one update runs at the update's time
    EXPECT_EQ(g_stand_in.stage_times.back(), 0.0111);
}

TEST_F(Rk4Solver, AnUpdateWithoutADueStepKeepsForceMomentAndOutputs)
{
    set_equations(kFirst, kEnd, 1.0, 1.0, 0.0, 1.0);
    ASSERT_EQ(update_internal(0.0), 0);
    const double force = wheel_force_.x;
    const double moment = wheel_moment_.z;
    const double output = outputs_.values[TNC_OUTPUT_FX];
    ASSERT_EQ(update_internal(0.0004), 0);
    EXPECT_EQ(g_stand_in.major_calls, 1);
    EXPECT_EQ(wheel_force_.x, force);
    EXPECT_EQ(wheel_moment_.z, moment);
    EXPECT_EQ(outputs_.values[TNC_OUTPUT_FX], output);
}

TEST_F(Rk4Solver, WheelLoadsOfTheLastStepAreCopiedOut)
{
    set_equations(kFirst, kEnd, 1.0, 1.0, 0.0, 1.0);
    ASSERT_EQ(update_internal(0.0), 0);
    ASSERT_EQ(update_internal(0.003), 0);
    // the loads were set by the first stage of the last step, from the states before it
    EXPECT_EQ(wheel_force_.x, result_.tyre_loads.wheel_force.x);
    EXPECT_EQ(wheel_moment_.z, result_.tyre_loads.wheel_moment.z);
    EXPECT_GT(wheel_force_.x, result_.transient_system.odes[kFirst].value);
}

// A step outside the time line is one step that leaves the counter; time -1 itself is a time like
// any other to the solver, whose steps a clock passing through it takes as they fall due.
TEST_F(Rk4Solver, AStepOutsideTheTimeLineLeavesTheCounterAndMinusOneIsATime)
{
    set_equations(kFirst, kEnd, 1.0, 1.0, 0.0, 1.0);
    result_.time = 5.0;
    ASSERT_EQ(tnc_update_outside_the_time_line(nullptr, nullptr, nullptr, &method_, nullptr, nullptr, nullptr,
                                               &wheel_force_, &wheel_moment_, &result_, &outputs_),
              0);
    EXPECT_EQ(g_stand_in.major_calls, 1);
    EXPECT_EQ(result_.transient_system.lastStepIndex, -1);
    ASSERT_EQ(update_internal(0.0), 0);
    EXPECT_EQ(g_stand_in.major_calls, 2);
    EXPECT_EQ(result_.transient_system.lastStepIndex, 0);

    result_.transient_system.lastStepIndex = -1002;
    ASSERT_EQ(update_internal(-1.001), 0);
    ASSERT_EQ(update_internal(-1.0), 0);
    EXPECT_EQ(result_.transient_system.lastStepIndex, -1000);
    ASSERT_EQ(update_internal(-0.999), 0);
    EXPECT_EQ(g_stand_in.major_calls, 5);
}

TEST_F(Rk4Solver, TimeGoingBackwardsIsRefusedWithoutEvaluation)
{
    tnc_test::log_capture log;
    set_equations(kFirst, kEnd, 1.0, 1.0, 0.0, 1.0);
    ASSERT_EQ(update_internal(0.005), 0);
    const int calls = g_stand_in.major_calls;
    const double value = result_.transient_system.odes[kSlipLon].value;
    EXPECT_EQ(update_internal(0.003), TNC_SOLVER_REFUSED);
    EXPECT_TRUE(log.contains(TNC_LOG_LEVEL_ERROR, "Simulation time is going backwards"));
    EXPECT_EQ(g_stand_in.major_calls, calls);
    EXPECT_EQ(result_.transient_system.odes[kSlipLon].value, value);
    // the counter stays: the time behind it is refused again, the next one ahead steps from it
    EXPECT_EQ(result_.transient_system.lastStepIndex, 5);
    EXPECT_EQ(update_internal(0.004), TNC_SOLVER_REFUSED);
    ASSERT_EQ(update_internal(0.006), 0);
    EXPECT_EQ(g_stand_in.major_calls, calls + 1);
}

TEST_F(Rk4Solver, ATimeTooFarAheadIsRefusedWithoutEvaluation)
{
    tnc_test::log_capture log;
    set_equations(kFirst, kEnd, 1.0, 1.0, 0.0, 1.0);
    ASSERT_EQ(update_internal(0.005), 0);
    const int calls = g_stand_in.major_calls;
    const tnc_result_structure before = result_;
    EXPECT_EQ(update_internal(10.0065), TNC_SOLVER_REFUSED);
    EXPECT_EQ(log.count(TNC_LOG_LEVEL_ERROR), 1u);
    EXPECT_EQ(g_stand_in.major_calls, calls);
    EXPECT_EQ(std::memcmp(&before.transient_system, &result_.transient_system, sizeof before.transient_system), 0);
}

// A step whose evaluation fails stops the update there: the host reads that step's loads and
// outputs, and the equations and the step counter stay at the last good update, so that the same
// time offered again steps afresh from there.
TEST_F(Rk4Solver, AFailedStepStopsTheUpdateAndLeavesTheStatesAtTheLastGoodUpdate)
{
    set_equations(kFirst, kEnd, 1.0, 1.0, 0.0, 1.0);
    ASSERT_EQ(update_internal(0.0), 0);
    const tnc_transient_system before = result_.transient_system;
    // the second step's second stage fails: three minor calls a step
    g_stand_in.fail_minor_call = g_stand_in.minor_calls + 4;
    EXPECT_EQ(update_internal(0.005), -1);
    EXPECT_EQ(g_stand_in.major_calls, 1 + 2);
    EXPECT_EQ(std::memcmp(&before, &result_.transient_system, sizeof before), 0);
    EXPECT_EQ(outputs_.values[TNC_OUTPUT_FX], 1000.0 + 3);
    EXPECT_EQ(wheel_force_.x, result_.tyre_loads.wheel_force.x);
    // Offered again, the time steps afresh: all five steps.
    ASSERT_EQ(update_internal(0.005), 0);
    EXPECT_EQ(g_stand_in.major_calls, 3 + 5);
    EXPECT_EQ(result_.transient_system.lastStepIndex, 5);
}

// An evaluation without a step hands out the loads and outputs of the states as they are, and
// leaves the equations (derivatives included) and the step counter as they were.
TEST_F(Rk4Solver, AnEvaluationWithoutAStepChangesOnlyLoadsAndOutputs)
{
    set_equations(kFirst, kEnd, 1.0, 1.0, 0.0, 1.0);
    ASSERT_EQ(update_internal(0.0), 0);
    ASSERT_EQ(update_internal(0.001), 0);
    const tnc_transient_system before = result_.transient_system;
    result_.time = 0.0015;
    EXPECT_EQ(tnc_update_without_stepping(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &wheel_force_,
                                          &wheel_moment_, &result_, &outputs_),
              0);
    EXPECT_EQ(g_stand_in.single_calls, 1);
    EXPECT_EQ(std::memcmp(&before, &result_.transient_system, sizeof before), 0);
    // the loads of the states after the step at 0.001 s, not those of the step's first stage
    EXPECT_EQ(wheel_force_.x, before.odes[kFirst].value);
    EXPECT_EQ(wheel_moment_.z, -before.odes[kFirst].value);
}

// A step whose results are not finite undoes its whole update: equations, step counter, outputs
// and wheel loads are those before the update, and the next update goes on from there.
TEST_F(Rk4Solver, AnUpdateWithAStepThatIsNotFiniteIsUndone)
{
    for (int poison = 0; poison < 3; ++poison) {
        SetUp();
        tnc_test::log_capture log;
        set_equations(kFirst, kEnd, 0.01, 1.0, 2.0, 0.0);
        ASSERT_EQ(update_internal(0.0), 0);
        const tnc_transient_system system = result_.transient_system;
        const tnc_output_data outputs = outputs_;
        const TNC_VECTOR force = wheel_force_;
        const TNC_VECTOR moment = wheel_moment_;
        g_stand_in.poisoned_call = 2; // the second of the three steps due at 0.003
        g_stand_in.poison = poison;
        EXPECT_EQ(update_internal(0.003), -1) << poison;
        EXPECT_TRUE(log.contains(TNC_LOG_LEVEL_ERROR, "Forces, moments or outputs of the step are not finite: "
                                                      "the tyre keeps its last good state"));
        EXPECT_EQ(g_stand_in.major_calls, 3) << "no step after the one that failed";
        EXPECT_EQ(std::memcmp(&system, &result_.transient_system, sizeof system), 0) << poison;
        EXPECT_EQ(std::memcmp(&outputs, &outputs_, sizeof outputs), 0) << poison;
        EXPECT_EQ(force.x, wheel_force_.x);
        EXPECT_EQ(moment.y, wheel_moment_.y);
        // the same update again, now finite, takes the three steps
        ASSERT_EQ(update_internal(0.003), 0);
        EXPECT_EQ(g_stand_in.major_calls, 6);
        EXPECT_EQ(result_.transient_system.lastStepIndex, 3);
    }
}

TEST_F(Rk4Solver, ExternalSolverPathAgreesWithTheInternalSolver)
{
    // The host integrates with the same classical method, feeding states in and taking
    // derivatives out of single evaluations.
    const double h = 0.001;
    const double a[3] = {0.5, 0.5, 1.0};
    const double b[4] = {1.0 / 6.0, 1.0 / 3.0, 1.0 / 3.0, 1.0 / 6.0};
    set_equations(kFirst, kEnd, 0.02, 1.5, 0.7, 0.25);
    tnc_result_structure internal = result_;
    tnc_result_structure external = result_;

    std::vector<double> host(kEnd - kFirst, 0.25);
    for (int step = 0; step < 20; ++step) {
        std::vector<double> k[4];
        std::vector<double> stage_state = host;
        for (int s = 0; s < 4; ++s) {
            for (int i = 0; i < kEnd - kFirst; ++i) {
                external.transient_system.odes[kFirst + i].value = stage_state[i];
            }
            ASSERT_EQ(tnc_update_without_internal_solver(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                         &wheel_force_, &wheel_moment_, &external, &outputs_),
                      0);
            for (int i = 0; i < kEnd - kFirst; ++i) {
                k[s].push_back(external.transient_system.odes[kFirst + i].derivative);
            }
            if (s < 3) {
                for (int i = 0; i < kEnd - kFirst; ++i) {
                    stage_state[i] = host[i] + h * a[s] * k[s][i];
                }
            }
        }
        for (int i = 0; i < kEnd - kFirst; ++i) {
            host[i] = host[i] + h * (b[0] * k[0][i] + b[1] * k[1][i] + b[2] * k[2][i] + b[3] * k[3][i]);
        }
        ASSERT_EQ(tnc_solver_rk4(&method_, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &internal,
                                 &outputs_),
                  0);
    }
    EXPECT_EQ(g_stand_in.single_calls, 80);
    for (int i = 0; i < kEnd - kFirst; ++i) {
        EXPECT_NEAR(host[i], internal.transient_system.odes[kFirst + i].value, 1e-15);
    }
}

TEST_F(Rk4Solver, SingleEvaluationLeavesDerivativesAndCopiesTheLoads)
{
    set_equations(kFirst, kEnd, 0.5, 2.0, 1.0, 3.0);
    result_.time = 123.0; // no step counting on this path
    ASSERT_EQ(tnc_update_without_internal_solver(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &wheel_force_,
                                                 &wheel_moment_, &result_, &outputs_),
              0);
    EXPECT_EQ(g_stand_in.single_calls, 1);
    EXPECT_EQ(result_.transient_system.odes[kSlipLon].derivative, (1.0 - 2.0 * 3.0) / 0.5);
    EXPECT_EQ(result_.transient_system.odes[kSlipLon].value, 3.0);
    EXPECT_EQ(result_.transient_system.lastStepIndex, -1);
    EXPECT_EQ(wheel_force_.x, 3.0);
    EXPECT_EQ(wheel_moment_.z, -3.0);
}

TEST_F(Rk4Solver, ASingleEvaluationThatIsNotFiniteKeepsTheLastGoodResults)
{
    set_equations(kFirst, kEnd, 0.5, 2.0, 1.0, 3.0);
    ASSERT_EQ(tnc_update_without_internal_solver(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &wheel_force_,
                                                 &wheel_moment_, &result_, &outputs_),
              0);
    const tnc_result_structure good = result_;
    const TNC_VECTOR force = wheel_force_;
    tnc_test::log_capture log;
    g_stand_in.poisoned_call = 1;
    g_stand_in.poison = 2;
    result_.transient_system.odes[kSlipLon].value = 4.0; // a new host state
    EXPECT_EQ(tnc_update_without_internal_solver(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &wheel_force_,
                                                 &wheel_moment_, &result_, &outputs_),
              -1);
    EXPECT_EQ(log.count(TNC_LOG_LEVEL_ERROR), 1u);
    // the derivatives handed back are those of the last good evaluation
    EXPECT_EQ(result_.transient_system.odes[kEnd - 1].derivative, good.transient_system.odes[kEnd - 1].derivative);
    EXPECT_EQ(result_.transient_system.odes[kSlipLon].value, 4.0);
    EXPECT_EQ(wheel_force_.x, force.x);
}

TEST_F(Rk4Solver, ComponentOperations)
{
    EXPECT_EQ(tnc_calculate_solver_state(1.0, 0.001, 0.5, 4.0), 1.002);
    EXPECT_EQ(tnc_calculate_new_state(2.0, 0.5, 3.0), 3.5);
    EXPECT_EQ(tnc_calculate_derivative_rk4(1.0, 1.0, 2.0, 2.0, 3.0, 3.0, 4.0, 4.0), 30.0);

    tnc_result_structure stages[3];
    set_equations(kFirst, kEnd, 1.0, 1.0, 0.0, 1.5);
    result_.time = 0.25;
    EXPECT_EQ(tnc_initialize_stages_rk4(&result_, 3, stages), 0);
    // The stages carry the loads, the patch, the system's bookkeeping and the active equations.
    for (const tnc_result_structure &stage : stages) {
        EXPECT_EQ(std::memcmp(&stage, &result_, offsetof(tnc_result_structure, transient_system)), 0);
        const tnc_transient_system &s = stage.transient_system;
        const tnc_transient_system &r = result_.transient_system;
        EXPECT_EQ(std::memcmp(&s.odes[kFirst], &r.odes[kFirst], (kEnd - kFirst) * sizeof(tnc_transient_ode)), 0);
        EXPECT_EQ(s.numberOfStates, r.numberOfStates);
        EXPECT_EQ(s.firstOde, r.firstOde);
        EXPECT_EQ(s.endOde, r.endOde);
        EXPECT_EQ(s.lastStepIndex, r.lastStepIndex);
        EXPECT_EQ(s.isSet, r.isSet);
    }
}

} // namespace
