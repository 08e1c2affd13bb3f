// Stepping a tyre: the update skip, outputs, host states, initial conditions, and the
// host-integrated (external solver) loop against the internal solver.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "api_test_support.h"
#include "generic/tnc_memory.h"
#include "interface/tnc/tnc_api_objects.h"
#include "kernel/dynamics/tnc_platform_data.h"
#include "tnc_api.h"

namespace {

using api_test::ApiTest;
using api_test::count_lines;
using api_test::host_lines;
using api_test::read_output;
using api_test::step_output;
using api_test::wheel_state;

// A braking, slightly slipping wheel at 15 m/s.
wheel_state rolling(double time)
{
    wheel_state s;
    s.time = time;
    s.vx = 15.0;
    s.vy = -0.4;
    s.omega = 15.0 * 0.96 / 0.305;
    return s;
}

TEST_F(ApiTest, UpdatesWithin1e5SecondsOfTheLastAreSkippedWithTheInternalSolver)
{
    tnc_api_tire *tire = make_initialised_tire(11114);
    ASSERT_NE(nullptr, tire);
    ASSERT_EQ(1, step(tire, rolling(0.1)));
    const step_output first = read_output(tire);
    // Skipped: a changed input leaves the outputs as they were.
    wheel_state faster = rolling(0.100005);
    faster.vx = 25.0;
    EXPECT_EQ(1, step(tire, faster));
    const step_output skipped = read_output(tire);
    EXPECT_EQ(first.force[0], skipped.force[0]);
    EXPECT_EQ(first.varinf[10], skipped.varinf[10]);
    EXPECT_EQ(0.1, tire->clock.time);
    // Passed to the kernel, which takes no step within the same millisecond.
    faster.time = 0.10002;
    EXPECT_EQ(1, step(tire, faster));
    EXPECT_EQ(0.10002, tire->clock.time);
    EXPECT_EQ(first.varinf[10], read_output(tire).varinf[10]);
    faster.time = 0.101;
    EXPECT_EQ(1, step(tire, faster));
    EXPECT_NE(first.varinf[10], read_output(tire).varinf[10]);
}

// Behind a started clock an update at -1 s is one step outside the time line, never skipped; it
// moves neither the step counter nor the clock. A clock that comes to -1 s from before, or starts
// there, takes it as any time.
TEST_F(ApiTest, TimeMinusOneBehindAStartedClockIsNeverSkipped)
{
    tnc_api_tire *tire = make_initialised_tire(11114);
    ASSERT_NE(nullptr, tire);
    wheel_state s = rolling(-1.0);
    ASSERT_EQ(1, step(tire, s));
    EXPECT_EQ(-1000, tire->platform_data->transient_system.lastStepIndex);
    s.vx = 20.0;
    EXPECT_EQ(1, step(tire, s));
    EXPECT_NEAR(15.0, read_output(tire).varinf[10], 1.0);
    s.time = -0.999;
    ASSERT_EQ(1, step(tire, s));
    const int steps_before = tire->platform_data->transient_system.lastStepIndex;
    s.time = -1.0;
    s.vx = 24.0;
    EXPECT_EQ(1, step(tire, s));
    EXPECT_EQ(steps_before, tire->platform_data->transient_system.lastStepIndex);
    EXPECT_EQ(-0.999, tire->clock.time);
    EXPECT_NEAR(24.0, read_output(tire).varinf[10], 1.0);
}

TEST_F(ApiTest, NonFiniteInputsAreRefused)
{
    tnc_api_tire *tire = make_initialised_tire(11104);
    ASSERT_NE(nullptr, tire);
    std::array<double, 21> in = api_test::make_input(rolling(0.0));
    ASSERT_EQ(1, tnc_api_tire_set_input(tire, in.data()));
    for (int i : {0, 3, 4, 8, 12, 20}) {
        std::array<double, 21> bad = in;
        bad[i] = i % 2 == 0 ? std::nan("") : HUGE_VAL;
        host_lines().clear();
        EXPECT_EQ(0, tnc_api_tire_set_input(tire, bad.data())) << "index " << i;
        EXPECT_EQ(1, count_lines(3, "is not a finite number")) << "index " << i;
    }
    // The update does not take the last accepted input for the refused one: it fails, and the tyre
    // has not started. The next accepted input starts it.
    host_lines().clear();
    EXPECT_EQ(0, tnc_api_tire_update(tire));
    EXPECT_EQ(0, tire->clock.started);
    EXPECT_EQ(0u, host_lines().size());
    ASSERT_EQ(1, tnc_api_tire_set_input(tire, in.data()));
    EXPECT_EQ(1, tnc_api_tire_update(tire));
    EXPECT_EQ(1, tire->clock.started);
    EXPECT_EQ(0.0, tire->clock.time);
}

TEST_F(ApiTest, GetOutputCopiesAtMost60ValuesAndZerosTheRest)
{
    tnc_api_tire *tire = make_initialised_tire(11104);
    ASSERT_NE(nullptr, tire);
    ASSERT_EQ(1, step(tire, rolling(0.0)));
    const step_output all = read_output(tire);
    double force[3];
    double moment[3];
    std::vector<double> few(12, 99.0);
    EXPECT_EQ(1, tnc_api_tire_get_output(tire, force, moment, few.data(), 10));
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(all.varinf[i], few[i]);
    }
    EXPECT_EQ(99.0, few[10]);
    std::vector<double> many(64, 99.0);
    EXPECT_EQ(1, tnc_api_tyre_get_output(tire, force, moment, many.data(), 64));
    for (int i = 0; i < 60; ++i) {
        EXPECT_EQ(all.varinf[i], many[i]);
    }
    for (int i = 60; i < 64; ++i) {
        EXPECT_EQ(0.0, many[i]);
    }
    EXPECT_EQ(1, tnc_api_tire_get_output(tire, force, moment, nullptr, 0));
    // Unused outputs and the belt frame of a tyre without rigid ring.
    for (int i : {24, 25, 26, 27, 55, 56, 57, 58, 59}) {
        EXPECT_EQ(0.0, all.varinf[i]) << "output " << i;
    }
    const double belt[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(belt[i], all.varinf[40 + i]) << "output " << 40 + i;
    }
    // Contact length is twice the curved half length; the vertical contact-point speed turns sign.
    EXPECT_EQ(2.0 * tire->platform_data->output_data.values[15], all.varinf[14]);
    EXPECT_EQ(-tire->platform_data->output_data.values[11], all.varinf[22]);
    EXPECT_EQ(tire->platform_data->output_data.values[40], all.varinf[49]);
}

// Once a tyre is initialised, stepping takes no memory in any supported mode.
TEST_F(ApiTest, UpdatesAllocateNothing)
{
    for (int use_mode : {11104, 11114, 13103, 11124, 11125}) {
        tnc_api_tire *tire = make_initialised_tire(use_mode);
        ASSERT_NE(nullptr, tire);
        tnc_memory_fail_after(0);
        for (int k = 0; k < 20; ++k) {
            EXPECT_EQ(1, step(tire, rolling(0.001 * k)));
            (void)read_output(tire);
        }
        EXPECT_EQ(0, tnc_memory_injected_failures()) << use_mode;
        tnc_memory_fail_after(-1);
    }
}

TEST_F(ApiTest, HostStatesNeedTheExternalSolver)
{
    tnc_api_tire *tire = make_initialised_tire(11114);
    ASSERT_NE(nullptr, tire);
    double states[40] = {0};
    size_t n = 7;
    EXPECT_EQ(1, tnc_api_tire_get_state_size(tire, &n));
    EXPECT_EQ(0u, n);
    EXPECT_EQ(0, tnc_api_tire_get_state_derivative(tire, states, 40));
    EXPECT_EQ(0, tnc_api_tire_set_state(tire, states, 40));
    EXPECT_EQ(0, tnc_api_tyre_get_state_derivative(tire, states, 40));
}

TEST_F(ApiTest, TheExternalSolverTakesExactlyTheStateCount)
{
    tnc_api_tire *tire = make_initialised_tire(11114, "tyre_car_fittyp62.tir", 1);
    ASSERT_NE(nullptr, tire);
    size_t n = 0;
    EXPECT_EQ(1, tnc_api_tire_get_state_size(tire, &n));
    EXPECT_EQ(4u, n);
    double states[40];
    for (double &x : states) {
        x = 9.0;
    }
    EXPECT_EQ(0, tnc_api_tire_set_state(tire, states, 3));
    EXPECT_EQ(1, tnc_api_tyre_set_state(tire, states, 4));
    EXPECT_EQ(9.0, tire->states[3]);
    EXPECT_EQ(0.0, tire->states[4]);
    ASSERT_EQ(1, step(tire, rolling(0.0)));
    // Updates are never skipped with the external solver.
    ASSERT_EQ(1, step(tire, rolling(0.0)));
    double derivatives[8];
    for (double &d : derivatives) {
        d = 5.0;
    }
    EXPECT_EQ(0, tnc_api_tire_get_state_derivative(tire, derivatives, 3));
    EXPECT_EQ(1, tnc_api_tire_get_state_derivative(tire, derivatives, 6));
    EXPECT_EQ(0.0, derivatives[4]);
    EXPECT_EQ(0.0, derivatives[5]);
    EXPECT_EQ(5.0, derivatives[6]);
    EXPECT_NE(0.0, derivatives[0]);
}

// The host integrating the four states of a transient linear tyre with the classical Runge-Kutta
// method at 1 ms reproduces the internal solver.
TEST_F(ApiTest, AHostIntegratedTyreFollowsTheInternalSolver)
{
    tnc_api_tire *internal = make_initialised_tire(11114, "tyre_car_fittyp62.tir", 0);
    tnc_api_tire *external = make_initialised_tire(11114, "tyre_car_fittyp62.tir", 1);
    ASSERT_NE(nullptr, internal);
    ASSERT_NE(nullptr, external);
    size_t count = 0;
    ASSERT_EQ(1, tnc_api_tire_get_state_size(external, &count));
    ASSERT_EQ(4u, count);
    std::vector<double> y(4, 0.0);
    double initial[4] = {1, 1, 1, 1};
    unsigned char buffer[8] = {0};
    ASSERT_EQ(1, tnc_api_tire_get_initial_condition(external, initial, nullptr, buffer, sizeof(buffer)));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(0.0, initial[i]);
    }
    api_test::host_deviation deviation;
    ASSERT_NO_FATAL_FAILURE(api_test::follow_internal_solver(
        internal, external, y, 300, 0.001, [&](tnc_api_tire *tire, int k) { return step(tire, rolling(0.001 * k)); },
        &deviation));
    EXPECT_LT(deviation.largest, 1e-6);
    // The transient forces have built up: the comparison is not between two zero trajectories.
    EXPECT_GT(std::fabs(read_output(internal).force[0]), 100.0);
}

TEST_F(ApiTest, TheInitialConditionCallNeedsRoomForTheInternalState)
{
    tnc_api_tire *tire = make_initialised_tire(11114);
    ASSERT_NE(nullptr, tire);
    size_t size = 0;
    ASSERT_EQ(1, tnc_api_tire_get_required_internal_state_size(tire, &size));
    std::vector<unsigned char> buffer(size, 0xEE);
    double states[1] = {0.0};
    EXPECT_EQ(0, tnc_api_tire_get_initial_condition(tire, states, nullptr, buffer.data(), size - 1));
    EXPECT_EQ(0, tire->clock.prepared);
    EXPECT_EQ(1, tnc_api_tyre_get_initial_condition(tire, states, nullptr, buffer.data(), size));
    EXPECT_EQ(1, tire->clock.prepared);
    EXPECT_EQ(0, tire->clock.started);
    for (unsigned char byte : buffer) {
        ASSERT_EQ(0, byte);
    }
    // Only the belt has a static position: stabilising any other tyre changes nothing.
    const tnc_transient_system before = tire->platform_data->transient_system;
    EXPECT_EQ(1, tnc_api_tire_stabilize_rigid_ring(tire));
    EXPECT_EQ(before.odes[21].value, tire->platform_data->transient_system.odes[21].value);
}

} // namespace
