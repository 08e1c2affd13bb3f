// The transient non-linear dynamics mode through the exported interface: its steady state is the
// steady-state model's, its step responses scale with distance travelled, a host-integrated tyre
// follows the internal solver, a saved state repeats its trajectory, and its states stay finite
// through standstill, reversing, sliding and flight, with and without turn slip.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "generic/tnc_memory.h"
#include "interface/tnc/api_test_support.h"
#include "kernel/dynamics/tnc_transient_system.h"
#include "tnc_api.h"

namespace {

using api_test::ApiTest;
using api_test::read_output;
using api_test::step_output;
using api_test::wheel_state;

constexpr int k_steady_state = 11104;
constexpr int k_non_linear = 11124;
constexpr int k_non_linear_turn_slip = 11125;
constexpr double k_radius = 0.305; // about the effective rolling radius of the test tyres

// One constant operating point: speed, side slip speed, slip ratio, camber, yaw rate.
struct operating_point {
    double vx;
    double vy;
    double slip;
    double camber;
    double yaw_rate;
};

// point, time => the wheel at that point (spin from the slip ratio), moving along x
wheel_state at(const operating_point &p, double time)
{
    wheel_state s;
    s.time = time;
    s.x = p.vx * time;
    s.vx = p.vx;
    s.vy = p.vy;
    s.omega = p.vx * (1.0 + p.slip) / k_radius;
    s.camber = p.camber;
    return s;
}

class NonLinearTest : public ApiTest {
protected:
    // tyre, point, first and last step => outputs of the last step, 1 ms apart
    step_output hold(tnc_api_tire *tire, const operating_point &p, int first, int last)
    {
        step_output out{};
        for (int k = first; k <= last; ++k) {
            wheel_state s = at(p, 0.001 * k);
            EXPECT_EQ(1, step_with_yaw(tire, s, p.yaw_rate));
            out = read_output(tire);
        }
        return out;
    }

    // tyre, state, yaw rate => one update with the yaw rate about the wheel's z axis
    static int step_with_yaw(tnc_api_tire *tire, const wheel_state &s, double yaw_rate)
    {
        std::array<double, 21> in = api_test::make_input(s);
        in[9] = yaw_rate;
        EXPECT_EQ(1, tnc_api_tire_set_input(tire, in.data()));
        return tnc_api_tire_update(tire);
    }

};

// At constant slip above VXLOW the slip states settle where the steady-state model's slips are, so
// forces and moments settle on the steady-state ones.
TEST_F(NonLinearTest, SteadyForcesConvergeToTheSteadyStateModel)
{
    const operating_point points[] = {
        {20.0, 0.0, -0.05, 0.0, 0.0},  // braking
        {20.0, 0.0, 0.08, 0.0, 0.0},   // driving
        {15.0, -0.8, 0.0, 0.0, 0.0},   // cornering
        {25.0, 1.2, -0.03, 0.0, 0.0},  // combined
        {12.0, 0.4, 0.02, 0.05, 0.0},  // combined with camber
        {8.0, -0.3, 0.0, -0.04, 0.0},  // low speed, above VXLOW
        {-10.0, 0.5, 0.0, 0.0, 0.0},   // reversing
    };
    for (const char *file : {"tyre_car_fittyp62.tir", "tyre_car_fittyp61.tir", "tyre_car_fittyp60.tir"}) {
        for (const operating_point &p : points) {
            tnc_api_tire *steady = make_initialised_tire(k_steady_state, file);
            tnc_api_tire *transient = make_initialised_tire(k_non_linear, file);
            ASSERT_NE(nullptr, steady);
            ASSERT_NE(nullptr, transient);
            const step_output a = hold(steady, p, 0, 1500);
            const step_output b = hold(transient, p, 0, 1500);
            const double fz = a.varinf[2];
            ASSERT_GT(fz, 1000.0);
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR(a.force[i], b.force[i], 2e-4 * fz) << file << " vx " << p.vx << " vy " << p.vy
                                                                 << " slip " << p.slip << " force " << i;
                EXPECT_NEAR(a.moment[i], b.moment[i], 2e-4 * fz * 0.3) << file << " vx " << p.vx << " vy "
                                                                         << p.vy << " moment " << i;
            }
        }
    }
}

// A step of side slip angle answers over the distance rolled, not over time: at 10 and 20 m/s the
// lateral force, relative to where it settles, passes the same values at the same distance. An
// update's outputs come from the states at the start of its step, so the distance of an output is
// that of the step before.
TEST_F(NonLinearTest, StepResponsesCoincideOverDistance)
{
    const double angle = 0.04;
    const double sample = 0.02; // m
    std::vector<double> response[2];
    const double speeds[2] = {10.0, 20.0};
    for (int n = 0; n < 2; ++n) {
        const double v = speeds[n];
        tnc_api_tire *tire = make_initialised_tire(k_non_linear);
        ASSERT_NE(nullptr, tire);
        (void)hold(tire, {v, 0.0, 0.0, 0.0, 0.0}, 0, 500);
        // 2 m of side slip from step 501 on
        const operating_point slipping = {v, v * std::tan(angle), 0.0, 0.0, 0.0};
        const int steps = static_cast<int>(std::lround(2.0 / (v * 0.001)));
        const int stride = static_cast<int>(std::lround(sample / (v * 0.001)));
        for (int k = 1; k <= steps; ++k) {
            const step_output out = hold(tire, slipping, 500 + k, 500 + k);
            if ((k - 1) % stride == 0) {
                response[n].push_back(out.force[1]);
            }
        }
        const double settled = hold(tire, slipping, 501 + steps, 2500 + steps).force[1];
        ASSERT_LT(settled, -500.0);
        for (double &f : response[n]) {
            f /= settled;
        }
    }
    ASSERT_EQ(response[0].size(), response[1].size());
    // The curves agree to a few per cent of the settled force (the damping of the patch acts over
    // time, so at the faster speed the patch lags by a centimetre more), and both pass half the
    // settled force within one sample of each other, after some 0.35 m.
    double largest = 0.0;
    for (size_t i = 0; i < response[0].size(); ++i) {
        largest = std::fmax(largest, std::fabs(response[0][i] - response[1][i]));
    }
    EXPECT_LT(largest, 0.04);
    double halfway[2];
    for (int n = 0; n < 2; ++n) {
        size_t i = 1;
        while (i < response[n].size() && response[n][i] < 0.5) {
            ++i;
        }
        ASSERT_LT(i, response[n].size());
        halfway[n] = sample * ((i - 1) + (0.5 - response[n][i - 1]) / (response[n][i] - response[n][i - 1]));
    }
    EXPECT_NEAR(halfway[0], halfway[1], sample);
    EXPECT_GT(halfway[0], 0.2);
    EXPECT_LT(halfway[0], 0.5);
}

// The host integrating the 17 states with the classical Runge-Kutta method at 1 ms, each stage one
// update with the stage's states, reproduces the internal solver.
TEST_F(NonLinearTest, AHostIntegratedTyreFollowsTheInternalSolver)
{
    for (int use_mode : {k_non_linear, k_non_linear_turn_slip}) {
        tnc_api_tire *internal = make_initialised_tire(use_mode, "tyre_car_fittyp62.tir", 0);
        tnc_api_tire *external = make_initialised_tire(use_mode, "tyre_car_fittyp62.tir", 1);
        ASSERT_NE(nullptr, internal);
        ASSERT_NE(nullptr, external);
        size_t count = 0;
        ASSERT_EQ(1, tnc_api_tire_get_state_size(external, &count));
        ASSERT_EQ(17u, count);
        constexpr int n = 17;
        std::vector<double> y(n);
        unsigned char buffer[8] = {0};
        ASSERT_EQ(1, tnc_api_tire_get_initial_condition(external, y.data(), nullptr, buffer, sizeof(buffer)));
        const double h = 0.001;
        api_test::host_deviation deviation;
        ASSERT_NO_FATAL_FAILURE(api_test::follow_internal_solver(
            internal, external, y, 400, h,
            [&](tnc_api_tire *tire, int k) {
                // braking into a turn on a cambered wheel
                const operating_point p = {14.0, -0.6 * std::sin(8.0 * k * h), -0.04, 0.03, 0.3};
                return step_with_yaw(tire, at(p, k * h), p.yaw_rate);
            },
            &deviation));
        EXPECT_LT(deviation.largest, 1e-6 * deviation.largest_force) << use_mode;
        EXPECT_GT(deviation.largest_force, 1000.0);
    }
}

// A saved state, restored into the tyre or into a fresh tyre of the same number before its first
// update, repeats the trajectory after the save bit for bit, turn slip included.
TEST_F(NonLinearTest, RestoringRepeatsTheTrajectoryBitForBit)
{
    tnc_api_tire *tire = make_initialised_tire(k_non_linear_turn_slip);
    ASSERT_NE(nullptr, tire);
    auto run_tyre = [](tnc_api_tire *tyre, int first, int last) {
        std::vector<step_output> outputs;
        for (int k = first; k <= last; ++k) {
            const double t = 0.001 * k;
            const operating_point p = {16.0, 0.8 * std::sin(9.0 * t), 0.03 * std::sin(13.0 * t),
                                       0.03 * std::sin(5.0 * t), 0.2 * std::cos(7.0 * t)};
            EXPECT_EQ(1, step_with_yaw(tyre, at(p, t), p.yaw_rate));
            outputs.push_back(read_output(tyre));
        }
        return outputs;
    };
    auto run = [&](int first, int last) { return run_tyre(tire, first, last); };
    size_t size = 0;
    ASSERT_EQ(1, tnc_api_tire_get_required_internal_state_size(tire, &size));
    (void)run(0, 300);
    std::vector<unsigned char> image(size);
    ASSERT_EQ(1, tnc_api_tire_get_internal_state(tire, image.data(), static_cast<int>(size)));
    const std::vector<step_output> original = run(301, 600);
    ASSERT_EQ(1, tnc_api_tire_set_internal_state(tire, image.data(), static_cast<int>(size)));
    api_test::expect_identical(original, run(301, 600));

    // the same tyre number in another context, restored before its first update
    tnc_api_simulation *other = tnc_api_simulation_create_with_logger(&api_test::record_line);
    ASSERT_NE(nullptr, other);
    tnc_api_tire *twin = tnc_api_tire_create(other);
    ASSERT_NE(nullptr, twin);
    ASSERT_EQ(1, tnc_api_tire_initialize_simulation_mode(twin, k_non_linear_turn_slip));
    const std::string file = api_test::data_file("tyre_car_fittyp62.tir");
    ASSERT_EQ(1, tnc_api_tire_initialize_tire_property_file(twin, file.c_str()));
    ASSERT_EQ(1, tnc_api_tire_init(twin));
    ASSERT_EQ(1, tnc_api_tire_set_internal_state(twin, image.data(), static_cast<int>(size)));
    api_test::expect_identical(original, run_tyre(twin, 301, 600));
    EXPECT_EQ(1, tnc_api_tire_terminate(twin));
    EXPECT_EQ(1, tnc_api_simulation_terminate(other));
}

// Every state and output stays finite through standstill, creeping, reversing, sliding sideways,
// spinning on the spot and flight, for every combination the sweep passes through.
TEST_F(NonLinearTest, StatesStayFiniteThroughStandstillReversingSlidingAndFlight)
{
    struct phase {
        const char *name;
        operating_point point;
        double height;
    };
    const phase phases[] = {
        {"standstill", {0.0, 0.0, 0.0, 0.0, 0.0}, 0.29},
        {"creeping", {0.05, 0.01, 0.0, 0.02, 0.0}, 0.29},
        {"spinning on the spot", {0.0, 0.0, 0.0, 0.0, 2.0}, 0.29},
        {"wheel spin at standstill", {1e-4, 0.0, 3000.0, 0.0, 0.0}, 0.29},
        {"reversing", {-5.0, 0.3, -0.02, -0.03, 0.1}, 0.29},
        {"through zero", {-1e-6, 0.0, 0.0, 0.0, 0.0}, 0.29},
        {"sliding sideways, light load", {0.5, 12.0, 0.0, 0.05, 0.5}, 0.303},
        {"sliding sideways, heavy load", {2.0, -20.0, -0.5, 0.0, -1.0}, 0.27},
        {"locked wheel", {30.0, 0.5, -1.0, 0.0, 0.0}, 0.29},
        {"fast", {90.0, 2.0, 0.02, 0.02, 0.05}, 0.29},
        {"airborne", {20.0, 1.0, 0.1, 0.0, 0.3}, 0.40},
        {"landing", {20.0, 1.0, 0.1, 0.0, 0.3}, 0.28},
        {"standstill again", {0.0, 0.0, 0.0, 0.0, 0.0}, 0.29},
    };
    for (int use_mode : {k_non_linear, k_non_linear_turn_slip}) {
        tnc_api_tire *tire = make_initialised_tire(use_mode);
        ASSERT_NE(nullptr, tire);
        int k = 0;
        for (const phase &ph : phases) {
            for (int n = 0; n < 300; ++n, ++k) {
                wheel_state s = at(ph.point, 0.001 * k);
                if (ph.point.slip > 100.0) {
                    s.omega = ph.point.slip; // spinning wheel of a car that does not move
                }
                s.z = ph.height;
                ASSERT_EQ(1, step_with_yaw(tire, s, ph.point.yaw_rate)) << ph.name;
                const step_output out = read_output(tire);
                for (int i = 0; i < 3; ++i) {
                    ASSERT_TRUE(std::isfinite(out.force[i]) && std::isfinite(out.moment[i])) << ph.name << " " << n;
                }
                for (double v : out.varinf) {
                    ASSERT_TRUE(std::isfinite(v)) << ph.name << " " << n;
                }
            }
            const tnc_transient_system system = api_test::transient_equations(tire);
            for (int id = system.firstOde; id < system.endOde; ++id) {
                const tnc_transient_ode &e = system.odes[id];
                EXPECT_TRUE(std::isfinite(e.value) && std::isfinite(e.derivative) && std::isfinite(e.timeConstant))
                    << use_mode << " " << ph.name << " equation " << id;
            }
        }
    }
}

// A tyre whose residual damping is the smallest the file allows, sliding sideways at light load: the
// planar speed runs far ahead of the short patch, the pole-limit minimum of the yaw deflection has
// no solution and the turn-slip lags would be faster than the step. Only the floors of the damping
// time and of the lags' time constants keep the 1 ms step stable; the loads settle instead of growing.
TEST_F(NonLinearTest, SlidingAtLightLoadStaysStableWithTheLeastResidualDamping)
{
    const std::string path = api_test::tyre_file_with("tyre_car_fittyp62.tir", "DAMP_RESIDUAL", "1e-5");
    for (int use_mode : {k_non_linear, k_non_linear_turn_slip}) {
        tnc_api_tire *tire = make_tire();
        ASSERT_NE(nullptr, tire);
        ASSERT_EQ(1, tnc_api_tire_initialize_simulation_mode(tire, use_mode));
        ASSERT_EQ(1, tnc_api_tire_initialize_tire_property_file(tire, path.c_str()));
        ASSERT_EQ(1, tnc_api_tire_init(tire));
        const operating_point sliding = {0.5, 30.0, 0.0, 0.02, 0.5};
        double largest_late = 0.0;
        double largest_early = 0.0;
        for (int k = 0; k < 1000; ++k) {
            wheel_state s = at(sliding, 0.001 * k);
            s.z = 0.308; // light load
            ASSERT_EQ(1, step_with_yaw(tire, s, sliding.yaw_rate));
            const step_output out = read_output(tire);
            ASSERT_GT(out.varinf[2], 0.0);
            const double magnitude = std::fabs(out.moment[2]) + std::fabs(out.force[1]);
            ASSERT_TRUE(std::isfinite(magnitude)) << k;
            (k < 500 ? largest_early : largest_late) = std::fmax(k < 500 ? largest_early : largest_late, magnitude);
        }
        EXPECT_LE(largest_late, largest_early) << use_mode;
        const tnc_transient_system system = api_test::transient_equations(tire);
        for (int id = system.firstOde; id < system.endOde; ++id) {
            EXPECT_TRUE(std::isfinite(system.odes[id].value)) << id;
        }
    }
    std::remove(path.c_str());
}

// A wheel turning on the spot of its path: the four lags of the turn-slip chain settle on the
// patch's turn slip -yaw rate / speed, the moment state stays the combination of the lags that it
// integrates, and the turn slip reaches the forces. On a cambered wheel rolling straight the lags
// settle on one common camber spin.
TEST_F(NonLinearTest, TheTurnSlipChainSettlesOnThePatchTurnSlip)
{
    const double speed = 10.0;
    const double yaw_rate = 0.5;
    const operating_point turning = {speed, 0.0, 0.0, 0.0, yaw_rate};
    tnc_api_tire *tire = make_initialised_tire(k_non_linear_turn_slip);
    tnc_api_tire *plain = make_initialised_tire(k_non_linear);
    ASSERT_NE(nullptr, tire);
    ASSERT_NE(nullptr, plain);
    const step_output with = hold(tire, turning, 0, 1500);
    const step_output without = hold(plain, turning, 0, 1500);
    const tnc_transient_system system = api_test::transient_equations(tire);
    const double expected = -yaw_rate / (speed + 1e-5);
    for (int id = TNC_COMPONENT_ODE_TURN_SLIP_PHI1; id <= TNC_COMPONENT_ODE_TURN_SLIP_PHI4; ++id) {
        EXPECT_NEAR(expected, system.odes[id].value, 1e-6 * std::fabs(expected)) << id;
    }
    const auto x = [&](int id) { return system.odes[id].value; };
    EXPECT_NEAR(x(TNC_COMPONENT_ODE_TURN_SLIP_PHIM),
                x(TNC_COMPONENT_ODE_TURN_SLIP_PHI1) + 4.0 * x(TNC_COMPONENT_ODE_TURN_SLIP_PHI3) -
                    4.0 * x(TNC_COMPONENT_ODE_TURN_SLIP_PHI4),
                1e-9);
    EXPECT_GT(std::fabs(with.force[1] - without.force[1]), 0.05 * std::fabs(with.force[1]));
    EXPECT_GT(std::fabs(with.moment[2] - without.moment[2]), 0.05 * std::fabs(with.moment[2]));
    // Without turn slip the chain lies outside the states and stays at rest.
    const tnc_transient_system plain_system = api_test::transient_equations(plain);
    EXPECT_EQ(26, plain_system.endOde);
    EXPECT_EQ(0.0, plain_system.odes[TNC_COMPONENT_ODE_TURN_SLIP_PHI1].value);

    tnc_api_tire *cambered = make_initialised_tire(k_non_linear_turn_slip);
    ASSERT_NE(nullptr, cambered);
    (void)hold(cambered, {15.0, 0.0, 0.0, 0.06, 0.0}, 0, 1500);
    const tnc_transient_system camber_system = api_test::transient_equations(cambered);
    const double x26 = camber_system.odes[TNC_COMPONENT_ODE_TURN_SLIP_PHI1].value;
    EXPECT_GT(std::fabs(x26), 1e-4);
    for (int id = TNC_COMPONENT_ODE_TURN_SLIP_PHI2; id <= TNC_COMPONENT_ODE_TURN_SLIP_PHI4; ++id) {
        EXPECT_NEAR(x26, camber_system.odes[id].value, 1e-6 * std::fabs(x26)) << id;
    }
}

} // namespace
