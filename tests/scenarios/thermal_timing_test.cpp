// A thermal tyre (temperature mode 2) stepped as hosts step it: a loop that updates every 33 or 50 ms,
// a pause of 9.9 s, and a host integrator that rejects a step and retries it from before a thermal
// step that its rejected stages took. Each runs beside a twin that is updated every millisecond, or
// that never rejected a step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "interface/tnc/api_test_support.h"
#include "tnc_api.h"

namespace {

using api_test::ApiTest;
using api_test::count_lines;
using api_test::host_lines;
using api_test::read_output;
using api_test::step_output;
using api_test::wheel_state;

// Temperatures of tyre_car_fittyp70.tir: the coolest of ambient, road and the tread's start.
constexpr double k_coolest_surrounding = 296.0;
constexpr int k_surface_temperature = 50;
constexpr int k_log_error = 3;

// time => a braking, cornering wheel at 12 m/s: the tread heats for many seconds
wheel_state braking_in_a_bend(double time)
{
    wheel_state s;
    s.time = time;
    s.vx = 12.0;
    s.vy = -0.6;
    s.omega = 0.95 * 12.0 / 0.305;
    return s;
}

// time => driving out of the bend the other way
wheel_state driving_out_the_other_way(double time)
{
    wheel_state s = braking_in_a_bend(time);
    s.vy = -s.vy;
    s.omega = 1.05 * s.vx / 0.305;
    return s;
}

// outputs => their horizontal force
double horizontal_force(const step_output &o)
{
    return std::hypot(o.force[0], o.force[1]);
}

// outputs, reference => the largest difference of a force component, relative to the reference's
// horizontal force
double force_deviation(const step_output &o, const step_output &reference)
{
    double largest = 0.0;
    for (int i = 0; i < 3; ++i) {
        largest = std::max(largest, std::fabs(o.force[i] - reference.force[i]));
    }
    return largest / horizontal_force(reference);
}

// A host that integrates a tyre's states itself with the classical Runge-Kutta method.
struct rk4_host {
    tnc_api_tire *tire;
    std::vector<double> y;

    // tyre, wheel at the start => the host's states, the initial conditions there
    rk4_host(tnc_api_tire *t, const wheel_state &start) : tire(t)
    {
        size_t n = 0;
        EXPECT_EQ(1, tnc_api_tire_get_state_size(tire, &n));
        y.assign(n, 0.0);
        size_t size = 0;
        EXPECT_EQ(1, tnc_api_tire_get_required_internal_state_size(tire, &size));
        std::vector<unsigned char> buffer(size);
        EXPECT_EQ(1, tnc_api_tire_set_input(tire, api_test::make_input(start).data()));
        EXPECT_EQ(1, tnc_api_tire_get_initial_condition(tire, y.data(), nullptr, buffer.data(), size));
    }

    // start time, step, wheel(time), out new states, out outputs of the first stage => the step's four
    // stages evaluated, each at its own time, the states after it in *p_next (the host's own states
    // unchanged); true when every update succeeded
    template <typename Wheel>
    bool attempt(double t, double h, Wheel wheel, std::vector<double> *p_next, step_output *p_start) const
    {
        const auto update = [&](double a) {
            EXPECT_EQ(1, tnc_api_tire_set_input(tire, api_test::make_input(wheel(t + a * h)).data()));
            return tnc_api_tire_update(tire);
        };
        return api_test::host_rk4_step(tire, y, h, update, p_next, p_start);
    }

    // start time, step, wheel(time), out outputs of the first stage => one step taken; true when
    // every update succeeded
    template <typename Wheel>
    bool advance(double t, double h, Wheel wheel, step_output *p_start)
    {
        std::vector<double> next;
        const bool good = attempt(t, h, wheel, &next, p_start);
        y = next;
        return good;
    }
};

class ThermalTiming : public ApiTest {
protected:
    // use mode, solver mode, temperature mode => an initialised thermal tyre of version 70
    tnc_api_tire *make(int use_mode, int solver_mode, int temperature_mode = 2)
    {
        tnc_api_tire *tire = make_tire();
        if (tire == nullptr) {
            return nullptr;
        }
        EXPECT_EQ(1, tnc_api_tire_initialize_simulation_mode(tire, use_mode));
        EXPECT_EQ(1, tnc_api_tire_initialize_tire_property_file(
                         tire, api_test::data_file("tyre_car_fittyp70.tir").c_str()));
        EXPECT_EQ(1, tnc_api_tire_initialize_solver_mode(tire, solver_mode));
        EXPECT_EQ(1, tnc_api_tire_initialize_temperature_and_velocity_mode(tire, temperature_mode));
        EXPECT_EQ(1, tnc_api_tire_init(tire));
        return tire;
    }
};

// A loop that updates every 33 or 50 ms gets the loads of a twin updated every millisecond. The inputs
// are held, so that only the timing differs: a thermal step runs at the update that reaches its time
// (up to 32 ms late at 33 ms), and the scalings' filter, which lags its raw values by 16 ms at 1 ms
// updates, takes them at once. Both move the forces by what the temperatures change in a few tens of
// milliseconds, 0.3 % at most here: 1 % is the bound. A host integrating the states at its own step
// starts off the twin by its own integration error in the first relaxation (the slip states relax in
// about 25 ms): the comparison starts at 0.5 s.
TEST_F(ThermalTiming, SparseUpdatesFollowATwinUpdatedEveryMillisecond)
{
    struct sparse_case {
        const char *name;
        int use_mode;
        int solver_mode;
        int interval_ms;
    };
    const sparse_case cases[] = {
        {"steady state, 33 ms", 11104, 0, 33},          {"steady state, 50 ms", 11104, 0, 50},
        {"transient, 33 ms", 11114, 0, 33},             {"transient, 50 ms", 11114, 0, 50},
        {"host integrates the states, 33 ms", 11114, 1, 33}, {"host integrates the states, 50 ms", 11114, 1, 50},
    };
    constexpr int k_end_ms = 20000;
    constexpr int k_compared_from_ms = 500;
    constexpr double k_tolerance = 0.01;
    for (const sparse_case &c : cases) {
        tnc_api_tire *sparse = make(c.use_mode, c.solver_mode);
        tnc_api_tire *twin = make(c.use_mode, c.solver_mode);
        ASSERT_NE(nullptr, sparse);
        ASSERT_NE(nullptr, twin);
        double largest = 0.0;
        int twin_ms = 0;
        step_output reference{};
        if (c.solver_mode == 1) {
            rk4_host sparse_host(sparse, braking_in_a_bend(0.0));
            rk4_host twin_host(twin, braking_in_a_bend(0.0));
            for (int ms = 0; ms <= k_end_ms; ms += c.interval_ms) {
                step_output out{};
                ASSERT_TRUE(sparse_host.advance(0.001 * ms, 0.001 * c.interval_ms, braking_in_a_bend, &out))
                    << c.name << " at " << ms << " ms";
                for (; twin_ms <= ms; ++twin_ms) {
                    ASSERT_TRUE(twin_host.advance(0.001 * twin_ms, 0.001, braking_in_a_bend, &reference));
                }
                if (ms >= k_compared_from_ms) {
                    largest = std::max(largest, force_deviation(out, reference));
                }
            }
        } else {
            for (int ms = 0; ms <= k_end_ms; ms += c.interval_ms) {
                ASSERT_EQ(1, step(sparse, braking_in_a_bend(0.001 * ms))) << c.name << " at " << ms << " ms";
                for (; twin_ms <= ms; ++twin_ms) {
                    ASSERT_EQ(1, step(twin, braking_in_a_bend(0.001 * twin_ms)));
                }
                if (ms >= k_compared_from_ms) {
                    largest = std::max(largest, force_deviation(read_output(sparse), read_output(twin)));
                }
            }
        }
        EXPECT_LT(largest, k_tolerance) << c.name;
        // The tread has heated, so the scalings have moved all along.
        EXPECT_GT(read_output(sparse).varinf[k_surface_temperature], k_coolest_surrounding + 10.0) << c.name;
    }
}

// Across a pause of 9.9 s (the inputs after it held over the gap) the loads and the tread stay
// physical: the surface no colder than the coolest of ambient, road and start, and no hotter than the
// twin, which rolled on through the pause with the inputs after it, heats it (5 K of margin: across the
// gap the scalings were formed from the temperatures before it). With the inputs unchanged the loads
// are the twin's within 2 % (0.5 % measured). With the slip reversed at the pause the slip states of
// the transient modes enter the gap from before it, and the thermal steps of the gap, all taken with
// the loads of the update's first evaluation, get no friction heat: the tread comes back colder than
// the twin's (306 K against 319 K), the loads within 15 % of the twin's (7 % measured).
TEST_F(ThermalTiming, APauseOfAlmostTenSecondsKeepsLoadsAndTemperaturesPhysical)
{
    struct pause_case {
        const char *name;
        int use_mode;
        bool reversed;
        double tolerance;
    };
    const pause_case cases[] = {
        {"steady state", 11104, false, 0.02},        {"transient", 11114, false, 0.02},
        {"transient non-linear", 11124, false, 0.02}, {"rigid ring", 11134, false, 0.02},
        {"steady state, slip reversed", 11104, true, 0.15}, {"transient, slip reversed", 11114, true, 0.15},
        {"transient non-linear, slip reversed", 11124, true, 0.15}, {"rigid ring, slip reversed", 11134, true, 0.15},
    };
    for (const pause_case &c : cases) {
        tnc_api_tire *paused = make(c.use_mode, 0);
        tnc_api_tire *twin = make(c.use_mode, 0);
        ASSERT_NE(nullptr, paused);
        ASSERT_NE(nullptr, twin);
        const auto after = [&c](double t) { return c.reversed ? driving_out_the_other_way(t) : braking_in_a_bend(t); };
        for (int ms = 0; ms <= 2000; ++ms) {
            ASSERT_EQ(1, step(paused, braking_in_a_bend(0.001 * ms)));
            ASSERT_EQ(1, step(twin, braking_in_a_bend(0.001 * ms)));
        }
        double twin_hottest = 0.0;
        double largest = 0.0;
        for (int ms = 2001; ms <= 13000; ++ms) {
            ASSERT_EQ(1, step(twin, after(0.001 * ms)));
            const step_output reference = read_output(twin);
            twin_hottest = std::max(twin_hottest, reference.varinf[k_surface_temperature]);
            if (ms < 11900) {
                continue;
            }
            ASSERT_EQ(1, step(paused, after(0.001 * ms))) << c.name << " at " << ms << " ms";
            const step_output out = read_output(paused);
            const double surface = out.varinf[k_surface_temperature];
            ASSERT_GE(surface, k_coolest_surrounding) << c.name << " at " << ms << " ms";
            ASSERT_LE(surface, twin_hottest + 5.0) << c.name << " at " << ms << " ms";
            // The filter and the slip states have settled after 0.1 s.
            if (ms >= 12000) {
                largest = std::max(largest, force_deviation(out, reference));
            }
        }
        EXPECT_LT(largest, c.tolerance) << c.name;
    }
}

// An error-controlled host that integrates the states evaluates its stages ahead of its step and
// retries a rejected step from its start, behind a thermal step that a rejected stage took. Before the
// thermal steps at 0.1 s and 0.2 s it tries 2 ms, rejects it and takes 1 ms; before the one at 0.3 s it
// halves 1 ms twenty times down to about 1 ns, rejecting each, takes the last and steps on to the
// millisecond. Every evaluation succeeds, without an error, and the accepted steps give the loads of a
// twin host that took the same steps and never tried another: the rejected stages leave behind only
// the thermal step they took, with their own loads, and the scalings filtered up to their time, which
// moves the forces by 2e-4 of themselves (1e-3 is the bound). A time more than a thermal step behind
// is still refused.
TEST_F(ThermalTiming, AHostThatRejectsAStepRetriesItBehindTheThermalStepItsStagesTook)
{
    tnc_api_tire *tire = make(11114, 1);
    tnc_api_tire *twin = make(11114, 1);
    ASSERT_NE(nullptr, tire);
    ASSERT_NE(nullptr, twin);
    rk4_host host(tire, braking_in_a_bend(0.0));
    rk4_host twin_host(twin, braking_in_a_bend(0.0));
    host_lines().clear();
    double largest = 0.0;
    int rejected = 0;
    // time, step => the step taken by both hosts; the loads of its first stage compared
    const auto take = [&](double t, double h) {
        step_output out{};
        step_output reference{};
        ASSERT_TRUE(host.advance(t, h, braking_in_a_bend, &out)) << "at " << t << " s";
        ASSERT_TRUE(twin_host.advance(t, h, braking_in_a_bend, &reference));
        largest = std::max(largest, force_deviation(out, reference));
    };
    // time, step => an attempt of the host alone, whose states it throws away
    const auto reject = [&](double t, double h) {
        std::vector<double> thrown_away;
        step_output out{};
        ASSERT_TRUE(host.attempt(t, h, braking_in_a_bend, &thrown_away, &out)) << "at " << t << " s, step " << h;
        ++rejected;
    };
    for (int ms = 0; ms < 500; ++ms) {
        const double t = 0.001 * ms;
        if (ms == 99 || ms == 199) {
            reject(t, 0.002);
            take(t, 0.001);
        } else if (ms == 299) {
            double h = 0.001;
            for (int halving = 0; halving < 20; ++halving) {
                reject(t, h);
                h *= 0.5;
            }
            take(t, h);
            take(t + h, 0.001 - h);
        } else {
            take(t, 0.001);
        }
    }
    EXPECT_EQ(22, rejected);
    EXPECT_EQ(0, count_lines(k_log_error, ""));
    EXPECT_LT(largest, 1e-3);

    host_lines().clear();
    ASSERT_EQ(1, tnc_api_tire_set_state(tire, host.y.data(), host.y.size()));
    EXPECT_EQ(0, step(tire, braking_in_a_bend(0.35)));
    EXPECT_EQ(1, count_lines(k_log_error, "Simulation time is going backwards"));
}

// A host that integrates the states may evaluate one point twice (its error control, a restart, a
// method with a repeated node): the same time, states and inputs give the same outputs, derivatives
// and image, bit for bit, at the thermal steps too, with the inflation pressure of temperature mode
// 3 as with mode 2. The second and fourth stages of 400 steps of 5 ms, each the first evaluation at
// its time, are evaluated twice in a row.
TEST_F(ThermalTiming, EvaluatingTheSamePointTwiceGivesTheSameOutputsDerivativesAndImage)
{
    for (int temperature_mode : {3, 2}) {
        SCOPED_TRACE(temperature_mode);
        tnc_api_tire *tire = make(11114, 1, temperature_mode);
        ASSERT_NE(nullptr, tire);
        rk4_host host(tire, braking_in_a_bend(0.0));
        const size_t n = host.y.size();
        int differing = 0;
        host_lines().clear();
        for (int k = 0; k < 400; ++k) {
            const double t = 0.005 * k;
            int stage = 0;
            // stage offset a => the stage's update; the second and fourth evaluated twice and compared
            const auto update = [&](double a) {
                EXPECT_EQ(1, tnc_api_tire_set_input(tire, api_test::make_input(braking_in_a_bend(t + a * 0.005)).data()));
                int status = tnc_api_tire_update(tire);
                if (++stage % 2 == 1) {
                    return status;
                }
                step_output outputs[2];
                std::vector<double> derivatives[2];
                std::vector<unsigned char> images[2];
                for (int i = 0; i < 2; ++i) {
                    if (i == 1) {
                        status = tnc_api_tire_update(tire) == 1 ? status : 0;
                    }
                    outputs[i] = read_output(tire);
                    derivatives[i].assign(n, 0.0);
                    EXPECT_EQ(1, tnc_api_tire_get_state_derivative(tire, derivatives[i].data(), n));
                    images[i] = api_test::internal_state_image(tire);
                }
                const bool same = std::memcmp(&outputs[0], &outputs[1], sizeof(step_output)) == 0 &&
                                  derivatives[0] == derivatives[1] && images[0] == images[1];
                differing += same ? 0 : 1;
                return status;
            };
            step_output first{};
            ASSERT_TRUE(api_test::host_rk4_step(tire, host.y, 0.005, update, &host.y, &first)) << "step " << k;
        }
        EXPECT_EQ(0, differing);
        EXPECT_EQ(0u, host_lines().size());
        EXPECT_GT(read_output(tire).varinf[k_surface_temperature], k_coolest_surrounding + 5.0);
    }
}

} // namespace
