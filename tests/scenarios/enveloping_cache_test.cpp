// The enveloping contact through the exported interface, as hosts meet its one-entry cache and the
// internal-state image: the same time, inputs and states give the same outputs whatever the tyre
// evaluated before, a host integrating the states by backward Euler converges where a fresh
// evaluation agrees, and a restored tyre replays bit for bit, stabilised or host-integrated, car
// and motorcycle, in every dynamics mode.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "interface/tnc/api_test_support.h"
#include "tnc_api.h"

namespace {

using api_test::ApiTest;
using api_test::expect_identical;
using api_test::read_output;
using api_test::step_output;
using api_test::wheel_state;

constexpr const char *k_car = "tyre_car_fittyp62.tir";
constexpr const char *k_motorcycle = "tyre_motorcycle_fittyp62.tir";

// A host road whose height changes across the lane and, when asked, in time (a surface that the
// host moves). It has no slope along the lane, so the contact's heading stays that of the wheel
// whatever the contact found, and a twin that never took a detour places its ellipses alike.
struct lane_road {
    double rise_rate = 0.0; // m/s of the whole surface
};

double lane_height(double y, double time, const lane_road &road)
{
    return 0.012 * std::sin(14.0 * y) + 0.02 * (y > 0.03 ? 1.0 : 0.0) + road.rise_rate * time;
}

int lane_road_callback(double time, size_t n, const double *xyz, double *height, double *properties,
                       void *user_data)
{
    const lane_road *road = static_cast<const lane_road *>(user_data);
    for (size_t k = 0; k < n; ++k) {
        height[k] = lane_height(xyz[3 * k + 1], time, *road);
        properties[3 * k] = 1.0;
        properties[3 * k + 1] = 0.9;
        properties[3 * k + 2] = 0.0;
    }
    return 1;
}

// The host road digit with the rest of a use mode: x1504 becomes 31504.
int on_host_road(int use_mode)
{
    return 30000 + use_mode % 10000;
}

class EnvelopingCacheTest : public ApiTest {
protected:
    // use mode, file, solver mode, host road (or nullptr for the mode's own road) => an initialised
    // tyre, or nullptr (test failed)
    tnc_api_tire *make(int use_mode, const char *file, int solver_mode, lane_road *road)
    {
        tnc_api_tire *tire = make_tire();
        if (tire == nullptr) {
            return nullptr;
        }
        const int mode = road != nullptr ? on_host_road(use_mode) : use_mode;
        EXPECT_EQ(1, tnc_api_tire_initialize_simulation_mode(tire, mode));
        EXPECT_EQ(1, tnc_api_tire_initialize_tire_property_file(tire, api_test::data_file(file).c_str()));
        EXPECT_EQ(1, tnc_api_tire_initialize_solver_mode(tire, solver_mode));
        if (road != nullptr) {
            EXPECT_EQ(1, tnc_api_tire_initialize_external_road_callback(tire, &lane_road_callback, 1000, road));
        }
        if (tnc_api_tire_init(tire) != 1) {
            ADD_FAILURE() << "initialisation failed for " << use_mode << " and " << file;
            return nullptr;
        }
        return tire;
    }

    // tyre, state, host states => one update of an externally integrated tyre; its outputs and the
    // derivatives of the states
    static step_output evaluate(tnc_api_tire *tire, const wheel_state &s, const std::vector<double> &y,
                                std::vector<double> *p_derivatives = nullptr)
    {
        EXPECT_EQ(1, tnc_api_tire_set_state(tire, y.data(), y.size()));
        EXPECT_EQ(1, step(tire, s));
        if (p_derivatives != nullptr) {
            p_derivatives->assign(y.size(), 0.0);
            EXPECT_EQ(1, tnc_api_tire_get_state_derivative(tire, p_derivatives->data(), y.size()));
        }
        return read_output(tire);
    }

    // tyre => its host state vector, zero
    static std::vector<double> host_states(tnc_api_tire *tire)
    {
        size_t n = 0;
        EXPECT_EQ(1, tnc_api_tire_get_state_size(tire, &n));
        return std::vector<double>(n, 0.0);
    }

    // tyre, state, states at the start of the step, step => the states at its end by backward Euler:
    // Newton's iterations on z - start - h f(z) = 0 with a forward-difference Jacobian, every
    // evaluation at the step's time and inputs
    static std::vector<double> backward_euler(tnc_api_tire *tire, const wheel_state &s,
                                              const std::vector<double> &start, double h)
    {
        const size_t n = start.size();
        std::vector<double> z = start;
        for (int iteration = 0; iteration < 20; ++iteration) {
            std::vector<double> f;
            (void)evaluate(tire, s, z, &f);
            std::vector<double> residual(n);
            for (size_t i = 0; i < n; ++i) {
                residual[i] = z[i] - start[i] - h * f[i];
            }
            std::vector<double> jacobian(n * n, 0.0);
            for (size_t j = 0; j < n; ++j) {
                std::vector<double> zj = z;
                const double dz = 1e-7 * std::fmax(1.0, std::fabs(z[j]));
                zj[j] += dz;
                std::vector<double> fj;
                (void)evaluate(tire, s, zj, &fj);
                for (size_t i = 0; i < n; ++i) {
                    jacobian[i * n + j] = (i == j ? 1.0 : 0.0) - h * (fj[i] - f[i]) / dz;
                }
            }
            const std::vector<double> correction = solve(jacobian, residual);
            double size = 0.0;
            for (size_t i = 0; i < n; ++i) {
                z[i] -= correction[i];
                size = std::fmax(size, std::fabs(correction[i]));
            }
            if (size < 1e-12) {
                break;
            }
        }
        return z;
    }

    // matrix (n x n, row by row), right-hand side => the solution, by Gaussian elimination with
    // partial pivoting
    static std::vector<double> solve(std::vector<double> a, std::vector<double> b)
    {
        const size_t n = b.size();
        for (size_t c = 0; c < n; ++c) {
            size_t pivot = c;
            for (size_t r = c + 1; r < n; ++r) {
                if (std::fabs(a[r * n + c]) > std::fabs(a[pivot * n + c])) {
                    pivot = r;
                }
            }
            for (size_t q = 0; q < n; ++q) {
                std::swap(a[c * n + q], a[pivot * n + q]);
            }
            std::swap(b[c], b[pivot]);
            for (size_t r = c + 1; r < n; ++r) {
                const double m = a[r * n + c] / a[c * n + c];
                for (size_t q = c; q < n; ++q) {
                    a[r * n + q] -= m * a[c * n + q];
                }
                b[r] -= m * b[c];
            }
        }
        for (size_t c = n; c-- > 0;) {
            for (size_t q = c + 1; q < n; ++q) {
                b[c] -= a[c * n + q] * b[q];
            }
            b[c] /= a[c * n + c];
        }
        return b;
    }
};

// A wheel rolling slowly across the lane's crest with its camber swinging: the centre moves by
// less than the cache's 1 mm from one step to the next.
wheel_state slow_weave(double time)
{
    wheel_state s;
    s.time = time;
    s.x = 0.4 * time;
    s.y = 0.05 * std::sin(3.0 * time);
    s.z = 0.285;
    s.vx = 0.4;
    s.vy = 0.15 * std::cos(3.0 * time);
    s.omega = 0.4 / 0.3;
    s.camber = 0.25 * std::sin(4.0 * time);
    return s;
}

// A detour a host may take at one time before it evaluates the step it keeps.
struct detour {
    const char *name;
    std::function<void(wheel_state *, std::vector<double> *)> change;
};

// After a detour at the same time and wheel centre (other contact-patch states, another camber,
// another spin, an earlier time on a road that rises), the tyre gives at the step's time, inputs
// and states what a twin that never took the detour gives: bit for bit, car and motorcycle, in
// steady state and with the transient states.
TEST_F(EnvelopingCacheTest, TheSameTimeInputsAndStatesGiveTheSameOutputsWhateverCameBefore)
{
    const detour detours[] = {
        {"patch states",
         [](wheel_state *, std::vector<double> *y) {
             (*y)[5] *= 0.6;
             (*y)[6] *= 0.5;
         }},
        {"camber", [](wheel_state *s, std::vector<double> *) { s->camber += 0.1; }},
        {"spin", [](wheel_state *s, std::vector<double> *) { s->omega *= 3.0; }},
        {"earlier time", [](wheel_state *s, std::vector<double> *) { s->time -= 0.0005; }},
    };
    for (const char *file : {k_car, k_motorcycle}) {
        for (int use_mode : {11504, 11524}) {
            for (const detour &d : detours) {
                lane_road road;
                road.rise_rate = 0.5;
                lane_road twin_road = road;
                tnc_api_tire *tire = make(use_mode, file, 1, &road);
                tnc_api_tire *twin = make(use_mode, file, 1, &twin_road);
                ASSERT_NE(nullptr, tire);
                ASSERT_NE(nullptr, twin);
                // Both run the same history, the host holding the states by explicit Euler.
                std::vector<double> y = host_states(tire);
                std::vector<double> dy;
                for (int k = 0; k < 60; ++k) {
                    const wheel_state s = slow_weave(0.001 * k);
                    (void)evaluate(twin, s, y);
                    (void)evaluate(tire, s, y, &dy);
                    for (size_t i = 0; i < y.size(); ++i) {
                        y[i] += 0.001 * dy[i];
                    }
                }
                ASSERT_GT(y[5], 0.01) << file << " " << use_mode;
                const wheel_state s = slow_weave(0.060);
                wheel_state other = s;
                std::vector<double> other_y = y;
                d.change(&other, &other_y);
                (void)evaluate(tire, other, other_y);
                const step_output after_detour = evaluate(tire, s, y);
                const step_output direct = evaluate(twin, s, y);
                EXPECT_EQ(0, std::memcmp(&direct, &after_detour, sizeof direct))
                    << file << " " << use_mode << " " << d.name << ": Fz " << direct.force[2] << " against "
                    << after_detour.force[2];
            }
        }
    }
}

// A host integrating the states by backward Euler, Newton with a finite-difference Jacobian over
// the states, at the same time and inputs for every iteration: each converged point is one that a
// twin evaluating only the converged points reproduces, bit for bit, and at which the step's
// equation holds.
TEST_F(EnvelopingCacheTest, BackwardEulerConvergesWhereAFreshEvaluationAgrees)
{
    for (const char *file : {k_car, k_motorcycle}) {
        for (int use_mode : {11504, 11524}) {
            lane_road road;
            lane_road twin_road;
            tnc_api_tire *tire = make(use_mode, file, 1, &road);
            tnc_api_tire *twin = make(use_mode, file, 1, &twin_road);
            ASSERT_NE(nullptr, tire);
            ASSERT_NE(nullptr, twin);
            std::vector<double> y = host_states(tire);
            const size_t n = y.size();
            const double h = 0.001;
            int differing = 0;
            double largest = 0.0;
            double worst_residual = 0.0; // of the step's equation, with the twin's derivatives
            for (int k = 1; k <= 150; ++k) {
                const wheel_state s = slow_weave(h * k);
                const std::vector<double> start = y;
                y = backward_euler(tire, s, start, h);
                // The tyre at the converged point, and a twin that evaluates nothing else.
                std::vector<double> f_twin;
                const step_output at_point = evaluate(tire, s, y);
                const step_output fresh = evaluate(twin, s, y, &f_twin);
                if (std::memcmp(&at_point, &fresh, sizeof fresh) != 0) {
                    ++differing;
                    largest = std::fmax(largest, std::fabs(at_point.force[2] - fresh.force[2]));
                }
                for (size_t i = 0; i < n; ++i) {
                    worst_residual = std::fmax(worst_residual, std::fabs(y[i] - start[i] - h * f_twin[i]));
                }
            }
            EXPECT_EQ(0, differing) << file << " " << use_mode << ": largest Fz difference " << largest << " N";
            EXPECT_LT(worst_residual, 1e-9) << file << " " << use_mode;
        }
    }
}

// The use modes of the replay tables: the enveloping contact in every dynamics mode, and the
// smooth road beside it.
constexpr int k_replayed_modes[] = {11504, 11514, 11524, 11534, 11104, 11134};

// dynamics digit of a use mode => 3 for the rigid ring
bool is_rigid_ring(int use_mode)
{
    return (use_mode / 10) % 10 == 3;
}

// Save, stabilise (rigid ring), 20 steps, then restore, put the inputs back, stabilise and the same
// 20 steps: the two runs agree bit for bit, car and motorcycle, with the wheel weaving slowly and
// its camber swinging.
TEST_F(EnvelopingCacheTest, ARestoredTyreReplaysBitForBitAfterStabilising)
{
    for (const char *file : {k_car, k_motorcycle}) {
        for (int use_mode : k_replayed_modes) {
            tnc_api_tire *tire = make(use_mode, file, 0, nullptr);
            ASSERT_NE(nullptr, tire);
            ASSERT_EQ(1, tnc_api_tire_set_rigid_ring_initialization_cycles(tire, 10));
            auto run = [&](int first, int last) { return run_steps(tire, first, last, slow_weave); };
            (void)run(0, 300);
            const std::vector<unsigned char> image = api_test::internal_state_image(tire);
            if (is_rigid_ring(use_mode)) {
                ASSERT_EQ(1, tnc_api_tire_stabilize_rigid_ring(tire));
            }
            const std::vector<step_output> original = run(301, 320);
            ASSERT_EQ(1, tnc_api_tire_set_internal_state(tire, image.data(), static_cast<int>(image.size())));
            const std::array<double, 21> in = api_test::make_input(slow_weave(0.300));
            ASSERT_EQ(1, tnc_api_tire_set_input(tire, in.data()));
            if (is_rigid_ring(use_mode)) {
                ASSERT_EQ(1, tnc_api_tire_stabilize_rigid_ring(tire));
            }
            SCOPED_TRACE(std::string(file) + " " + std::to_string(use_mode));
            expect_identical(original, run(301, 320));
        }
    }
}

// A host integrating the states with the classical Runge-Kutta method, all four stages at the
// step's time and inputs, saves the image and its states, runs 20 steps, restores both and runs
// the same 20 steps: bit for bit, car and motorcycle.
TEST_F(EnvelopingCacheTest, AHostIntegratedTyreReplaysBitForBitAfterARestore)
{
    for (const char *file : {k_car, k_motorcycle}) {
        for (int use_mode : k_replayed_modes) {
            tnc_api_tire *tire = make(use_mode, file, 1, nullptr);
            ASSERT_NE(nullptr, tire);
            std::vector<double> y = host_states(tire);
            const std::array<double, 21> first = api_test::make_input(slow_weave(0.0));
            ASSERT_EQ(1, tnc_api_tire_set_input(tire, first.data()));
            unsigned char buffer[8] = {0};
            ASSERT_EQ(1, tnc_api_tire_get_initial_condition(tire, y.data(), nullptr, buffer, sizeof(buffer)));
            auto run = [&](int first_step, int last_step) {
                std::vector<step_output> outputs;
                for (int k = first_step; k <= last_step; ++k) {
                    const wheel_state s = slow_weave(0.001 * k);
                    step_output out{};
                    EXPECT_TRUE(api_test::host_rk4_step(tire, y, 0.001, [&](double) { return step(tire, s); }, &y,
                                                        &out));
                    outputs.push_back(out);
                }
                return outputs;
            };
            (void)run(0, 300);
            const std::vector<unsigned char> image = api_test::internal_state_image(tire);
            const std::vector<double> saved = y;
            const std::vector<step_output> original = run(301, 320);
            ASSERT_EQ(1, tnc_api_tire_set_internal_state(tire, image.data(), static_cast<int>(image.size())));
            y = saved;
            SCOPED_TRACE(std::string(file) + " " + std::to_string(use_mode));
            expect_identical(original, run(301, 320));
        }
    }
}

// A host holding a standing wheel at fixed states, whose contact the cache serves from step to
// step, takes one step elsewhere that it then abandons: by restoring the image taken before it, or
// because the step's numbers were not finite and the tyre refused it. The steps after give what a
// twin that never took the detour gives, bit for bit.
TEST_F(EnvelopingCacheTest, AnAbandonedStepLeavesNoTraceInTheCachedContact)
{
    struct abandoned {
        const char *name;
        bool restore;    // abandoned by restoring the image taken before it
        double height;   // of the detour's wheel centre: one far above makes its step not finite
    };
    const abandoned ways[] = {{"restored", true, 0.285}, {"refused", false, 1e200}};
    for (const char *file : {k_car, k_motorcycle}) {
        for (int use_mode : k_replayed_modes) {
            for (const abandoned &way : ways) {
                tnc_api_tire *tire = make(use_mode, file, 1, nullptr);
                tnc_api_tire *twin = make(use_mode, file, 1, nullptr);
                ASSERT_NE(nullptr, tire);
                ASSERT_NE(nullptr, twin);
                wheel_state s;
                s.z = 0.285;
                s.camber = 0.2;
                std::vector<double> y = host_states(tire);
                const std::array<double, 21> first = api_test::make_input(s);
                ASSERT_EQ(1, tnc_api_tire_set_input(tire, first.data()));
                unsigned char buffer[8] = {0};
                ASSERT_EQ(1, tnc_api_tire_get_initial_condition(tire, y.data(), nullptr, buffer, sizeof(buffer)));
                for (int k = 0; k < 50; ++k) {
                    s.time = 0.001 * k;
                    (void)evaluate(tire, s, y);
                    (void)evaluate(twin, s, y);
                }
                const std::vector<unsigned char> image = api_test::internal_state_image(tire);
                wheel_state elsewhere = s;
                elsewhere.time = 0.050;
                elsewhere.x = 0.002;
                elsewhere.camber = 0.3;
                elsewhere.omega = 1.0;
                elsewhere.z = way.height;
                ASSERT_EQ(1, tnc_api_tire_set_state(tire, y.data(), y.size()));
                ASSERT_EQ(way.restore ? 1 : 0, step(tire, elsewhere)) << way.name;
                if (way.restore) {
                    ASSERT_EQ(1, tnc_api_tire_set_internal_state(tire, image.data(), static_cast<int>(image.size())));
                }
                std::vector<step_output> after;
                std::vector<step_output> twins;
                for (int k = 50; k < 60; ++k) {
                    s.time = 0.001 * k;
                    after.push_back(evaluate(tire, s, y));
                    twins.push_back(evaluate(twin, s, y));
                }
                SCOPED_TRACE(std::string(file) + " " + std::to_string(use_mode) + " " + way.name);
                expect_identical(twins, after);
            }
        }
    }
}

} // namespace
