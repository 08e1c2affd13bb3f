// Stepping for a host that passes bad times and extreme inputs: a time beyond the step counter's
// range or behind the last step, a long run to the end of the step counter, huge but finite
// kinematics, and kinematics that no vehicle reaches. Each is refused with an ERROR and a failing
// update, quickly, and leaves the tyre as a twin that never saw it. A time more than 10 s ahead
// starts the tyre afresh there.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "generic/tnc_memory.h"
#include "interface/tnc/api_test_support.h"
#include "kernel/dynamics/tnc_transient_system.h"
#include "tnc_api.h"

namespace {

using api_test::ApiTest;
using api_test::count_lines;
using api_test::host_lines;
using api_test::read_output;
using api_test::step_output;
using api_test::wheel_state;

// A braking, slightly slipping, cambered wheel at 15 m/s.
wheel_state rolling(double time)
{
    wheel_state s;
    s.time = time;
    s.vx = 15.0;
    s.vy = -0.4;
    s.omega = 15.0 * 0.96 / 0.305;
    s.camber = 0.02;
    return s;
}

bool identical(const step_output &a, const step_output &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool all_finite(const step_output &o)
{
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(o.force[i]) || !std::isfinite(o.moment[i])) {
            return false;
        }
    }
    for (double v : o.varinf) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    return true;
}

// A tyre and its twin: the same configuration, stepped alike except for what a test adds.
class HostileHost : public ApiTest {
protected:
    tnc_api_tire *make(int use_mode, const std::string &file = "tyre_car_fittyp62.tir", int solver_mode = 0,
                       int temperature_mode = -1)
    {
        return make_from(use_mode, api_test::data_file(file), solver_mode, temperature_mode);
    }

    // use mode, path of a tyre property file, solver and temperature mode => an initialised tyre
    tnc_api_tire *make_from(int use_mode, const std::string &path, int solver_mode = 0, int temperature_mode = -1)
    {
        tnc_api_tire *tire = make_tire();
        if (tire == nullptr) {
            return nullptr;
        }
        EXPECT_EQ(1, tnc_api_tire_initialize_simulation_mode(tire, use_mode));
        EXPECT_EQ(1, tnc_api_tire_initialize_tire_property_file(tire, path.c_str()));
        EXPECT_EQ(1, tnc_api_tire_initialize_solver_mode(tire, solver_mode));
        EXPECT_EQ(1, tnc_api_tire_initialize_temperature_and_velocity_mode(tire, temperature_mode));
        EXPECT_EQ(1, tnc_api_tire_init(tire));
        return tire;
    }

    // tyres, first and last millisecond => both stepped alike; true when their outputs stayed identical
    static bool roll_alike(tnc_api_tire *a, tnc_api_tire *b, int first, int last)
    {
        bool same = true;
        for (int k = first; k <= last; ++k) {
            EXPECT_EQ(1, step(a, rolling(0.001 * k)));
            EXPECT_EQ(1, step(b, rolling(0.001 * k)));
            same = same && identical(read_output(a), read_output(b));
        }
        return same;
    }
};

// ---------------------------------------------------------------------------------------------
// A time beyond the step counter's range, behind the last step, or far ahead of it

class FarTime : public HostileHost, public ::testing::WithParamInterface<double> {};

// Transient tyre with the internal solver: the bad time is refused at once, twice in a row, and
// the tyre then goes on exactly like its twin. A bad time behind the last step keeps the step
// counter too, so a normal time after -1e300 steps one millisecond, not 1e300 of them.
TEST_P(FarTime, IsRefusedAndChangesNothing)
{
    tnc_api_tire *tire = make(11114);
    tnc_api_tire *twin = make(11114);
    ASSERT_NE(nullptr, tire);
    ASSERT_NE(nullptr, twin);
    ASSERT_TRUE(roll_alike(tire, twin, 0, 20));
    const step_output before = read_output(tire);
    for (int attempt = 0; attempt < 2; ++attempt) {
        host_lines().clear();
        wheel_state bad = rolling(GetParam());
        bad.vx = 30.0;
        EXPECT_EQ(0, step(tire, bad)) << "attempt " << attempt;
        EXPECT_EQ(1, count_lines(3, "Simulation time")) << "attempt " << attempt;
        EXPECT_TRUE(identical(before, read_output(tire)));
    }
    EXPECT_TRUE(roll_alike(tire, twin, 21, 40));
}

INSTANTIATE_TEST_SUITE_P(Times, FarTime, ::testing::Values(1e9, 1e300, -1e300, 0.015));

// A time more than 10 s ahead is no lock: the tyre starts afresh there, at the cost of a first
// update, says so once, and steps on from there.
class GapTime : public HostileHost, public ::testing::WithParamInterface<double> {};

TEST_P(GapTime, StartsTheTyreAfreshWithOneWarning)
{
    tnc_api_tire *tire = make(11114);
    ASSERT_NE(nullptr, tire);
    for (int k = 0; k <= 20; ++k) {
        ASSERT_EQ(1, step(tire, rolling(0.001 * k)));
    }
    host_lines().clear();
    EXPECT_EQ(1, step(tire, rolling(GetParam())));
    ASSERT_EQ(1u, host_lines().size());
    EXPECT_EQ(1, count_lines(2, "the tyre's equations start afresh at that time"));
    for (int k = 1; k <= 20; ++k) {
        EXPECT_EQ(1, step(tire, rolling(GetParam() + 0.001 * k))) << k;
    }
    EXPECT_EQ(1u, host_lines().size());
    EXPECT_TRUE(all_finite(read_output(tire)));
}

INSTANTIATE_TEST_SUITE_P(Times, GapTime, ::testing::Values(10.0215, 1e6));

TEST_F(HostileHost, TheErrorSaysWhyTheTimeIsRefused)
{
    tnc_api_tire *tire = make(11114);
    ASSERT_NE(nullptr, tire);
    ASSERT_EQ(1, step(tire, rolling(0.0)));
    const struct {
        double time;
        int result;
        const char *line;
    } cases[] = {
        {20.5, 1,
         "WARNING - Simulation time 20.5 s is 20.5 s after the last update (0 s), more than the 10 s that one update "
         "steps through: the tyre's equations start afresh at that time as at a first update, and the tyre keeps its "
         "temperatures"},
        {1e9, 0, "ERROR - Simulation time 1000000000 s is beyond the range of the step counter: nothing is stepped"},
        {-3.0, 0, "ERROR - Simulation time is going backwards"},
    };
    for (const auto &c : cases) {
        host_lines().clear();
        EXPECT_EQ(c.result, step(tire, rolling(c.time)));
        ASSERT_EQ(1u, host_lines().size()) << c.time;
        EXPECT_EQ(c.result == 1 ? 2 : 3, host_lines()[0].severity);
        EXPECT_EQ(0u, host_lines()[0].text.find(c.line)) << host_lines()[0].text;
    }
}

// Up to 10 s ahead is still stepped in one update; the first update starts the tyre at its own
// time, and a time further ahead starts it afresh.
TEST_F(HostileHost, TenSecondsAheadAreStillStepped)
{
    tnc_api_tire *tire = make(11114);
    ASSERT_NE(nullptr, tire);
    EXPECT_EQ(1, step(tire, rolling(9.998)));
    host_lines().clear();
    EXPECT_EQ(1, step(tire, rolling(19.998)));
    EXPECT_EQ(0u, host_lines().size());
    EXPECT_EQ(1, step(tire, rolling(30.0)));
    EXPECT_EQ(1, count_lines(2, "is 10.002 s after the last update (19.998 s)"));
    host_lines().clear();
    tnc_api_tire *late = make(11114);
    ASSERT_NE(nullptr, late);
    EXPECT_EQ(1, step(late, rolling(10.5)));
    EXPECT_EQ(0u, host_lines().size());
}

// Without equations to integrate (steady state on the smooth road, without a thermal model that
// steps in time) and with the host integrating, time is no state: every update evaluates the tyre
// at its inputs, whatever its time, ahead by any amount or behind, without a message.
TEST_F(HostileHost, WithoutEquationsOrWithTheHostIntegratingAnyTimeIsEvaluated)
{
    const struct {
        int use_mode;
        int solver_mode;
    } cases[] = {{11104, 0}, {1304, 0}, {11114, 1}, {11134, 1}};
    for (const auto &c : cases) {
        tnc_api_tire *tire = make(c.use_mode, "tyre_car_fittyp62.tir", c.solver_mode, 0);
        tnc_api_tire *twin = make(c.use_mode, "tyre_car_fittyp62.tir", c.solver_mode, 0);
        ASSERT_NE(nullptr, tire);
        ASSERT_NE(nullptr, twin);
        host_lines().clear();
        int k = 0;
        for (double time : {0.0, 100.0, 50.0, 1e9, -3.0, 0.001}) {
            wheel_state s = rolling(time);
            s.vx += 0.5 * k;
            wheel_state same = s;
            same.time = 0.001 * ++k;
            EXPECT_EQ(1, step(tire, s)) << c.use_mode << " " << time;
            EXPECT_EQ(1, step(twin, same)) << c.use_mode << " " << time;
            // With the host integrating, the states it hands in are the same: none here.
            EXPECT_TRUE(identical(read_output(twin), read_output(tire))) << c.use_mode << " " << time;
        }
        EXPECT_EQ(0, count_lines(3, "")) << c.use_mode;
    }
}

// The thermal model steps its temperatures in 0.1 s steps even without equations, counted from the
// tyre's start, so that no time is beyond their range: a time more than 10 s ahead (here 1e9 s)
// moves the thermal model on to it without stepping through the gap, with one WARNING, and the
// temperatures stay.
TEST_F(HostileHost, AThermalTyreWithoutEquationsGoesOnAfterATimeFarAhead)
{
    tnc_api_tire *tire = make(11104, "tyre_car_fittyp70.tir", 0, 2);
    tnc_api_tire *twin = make(11104, "tyre_car_fittyp70.tir", 0, 2);
    ASSERT_NE(nullptr, tire);
    ASSERT_NE(nullptr, twin);
    ASSERT_TRUE(roll_alike(tire, twin, 0, 300));
    const step_output warmed = read_output(tire);
    host_lines().clear();
    EXPECT_EQ(1, step(tire, rolling(1e9)));
    ASSERT_EQ(1u, host_lines().size());
    EXPECT_EQ(1, count_lines(2, "the thermal model goes on from that time without stepping through the gap"));
    // No thermal step through the gap: the temperatures are those a twin shows 1 ms on.
    ASSERT_EQ(1, step(twin, rolling(0.301)));
    for (int i = 50; i <= 53; ++i) {
        EXPECT_EQ(read_output(twin).varinf[i], read_output(tire).varinf[i]) << "temperature " << i;
    }
    for (int k = 1; k <= 400; ++k) {
        ASSERT_EQ(1, step(tire, rolling(1e9 + 0.001 * k))) << k;
    }
    EXPECT_EQ(1u, host_lines().size());
    // the thermal steps go on: the tread surface warms up further
    EXPECT_NE(warmed.varinf[50], read_output(tire).varinf[50]);
}

// ---------------------------------------------------------------------------------------------
// The end of the step counter

// A tyre restored from a snapshot taken late in a long run (the counter near its top, about
// 24.9 days of simulated time): it steps up to the last index the counter holds, and past it
// every update fails with an ERROR instead of standing still with status 1.
TEST_F(HostileHost, PastTheRangeOfTheStepCounterEveryUpdateFails)
{
    tnc_api_tire *tire = make(11114);
    ASSERT_NE(nullptr, tire);
    ASSERT_EQ(1, step(tire, rolling(0.0)));
    size_t size = 0;
    ASSERT_EQ(1, tnc_api_tire_get_required_internal_state_size(tire, &size));
    std::vector<unsigned char> image(size);
    ASSERT_EQ(1, tnc_api_tire_get_internal_state(tire, image.data(), static_cast<int>(size)));
    const int late_index = INT_MAX - 5; // the step at 2147483.642 s
    std::memcpy(&image[offsetof(tnc_transient_system, lastStepIndex)], &late_index, sizeof late_index);
    ASSERT_EQ(1, tnc_api_tire_set_internal_state(tire, image.data(), static_cast<int>(size)));

    double speed = 15.0;
    step_output last{};
    for (double time : {2147483.645, 2147483.647}) {
        wheel_state s = rolling(time);
        s.vx = speed += 1.0;
        EXPECT_EQ(1, step(tire, s)) << time;
        const step_output now = read_output(tire);
        EXPECT_FALSE(identical(last, now)) << "the outputs follow the inputs at " << time;
        last = now;
    }
    for (double time : {2147483.648, 2147483.7, 2500000.0}) {
        host_lines().clear();
        wheel_state s = rolling(time);
        s.vx = speed += 1.0;
        EXPECT_EQ(0, step(tire, s)) << time;
        EXPECT_EQ(1, count_lines(3, "is beyond the range of the step counter: nothing is stepped")) << time;
    }
}

// ---------------------------------------------------------------------------------------------
// Huge but finite inputs

struct huge_case {
    const char *name;
    int use_mode;
    int solver_mode;
    int input; // 0: forward speed, 1: spin, 2: height
    double value;
    int temperature_mode = 3; // 0: the thermal model off, whose state a refused step need not give back
};

void PrintTo(const huge_case &c, std::ostream *os)
{
    *os << c.name;
}

class HugeInput : public HostileHost, public ::testing::WithParamInterface<huge_case> {};

// The update is refused with an ERROR, the host reads the last good step's outputs (never NaN),
// nothing is allocated on the way, and the tyre goes on from its last good state like its twin. A
// speed or spin beyond any vehicle's is refused with the input; a wheel far above the road passes
// there and gives a step that is not finite.
TEST_P(HugeInput, GivesTheLastGoodOutputsAndKeepsTheTyreGoing)
{
    const huge_case c = GetParam();
    tnc_api_tire *tire = make(c.use_mode, "tyre_car_fittyp70.tir", c.solver_mode, c.temperature_mode);
    tnc_api_tire *twin = make(c.use_mode, "tyre_car_fittyp70.tir", c.solver_mode, c.temperature_mode);
    ASSERT_NE(nullptr, tire);
    ASSERT_NE(nullptr, twin);
    // up to just before a thermal step, so that the bad update would also step the temperatures
    ASSERT_TRUE(roll_alike(tire, twin, 0, 199));
    const step_output good = read_output(tire);
    double good_derivatives[TNC_API_MAXIMUM_STATE_SIZE] = {0};
    if (c.solver_mode == 1) {
        ASSERT_EQ(1, tnc_api_tire_get_state_derivative(tire, good_derivatives, TNC_API_MAXIMUM_STATE_SIZE));
    }

    wheel_state bad = rolling(0.200);
    (c.input == 0 ? bad.vx : c.input == 1 ? bad.omega : bad.z) = c.value;
    const bool kinematics = c.input != 2;
    host_lines().clear();
    tnc_memory_fail_after(0);
    EXPECT_EQ(kinematics ? 0 : 1, tnc_api_tire_set_input(tire, api_test::make_input(bad).data()));
    EXPECT_EQ(0, tnc_api_tire_update(tire));
    EXPECT_EQ(0, tnc_memory_injected_failures());
    tnc_memory_fail_after(-1);
    EXPECT_EQ(1, count_lines(3, ""));
    EXPECT_EQ(1, count_lines(3, kinematics ? (c.input == 0 ? "input value 4 (wheel-centre velocity) is 1e+100 m/s"
                                                           : "input value 8 (angular velocity) is 1e+100 rad/s")
                                           : "Forces, moments or outputs of the step are not finite: "
                                             "the tyre keeps its last good state"));
    const step_output after = read_output(tire);
    EXPECT_TRUE(all_finite(after));
    EXPECT_TRUE(identical(good, after));
    if (c.solver_mode == 1) {
        double derivatives[TNC_API_MAXIMUM_STATE_SIZE] = {0};
        ASSERT_EQ(1, tnc_api_tire_get_state_derivative(tire, derivatives, TNC_API_MAXIMUM_STATE_SIZE));
        EXPECT_EQ(0, std::memcmp(good_derivatives, derivatives, sizeof derivatives));
    }
    EXPECT_TRUE(roll_alike(tire, twin, 200, 400));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HugeInput,
    ::testing::Values(huge_case{"transient_speed", 11114, 0, 0, 1e100}, huge_case{"transient_spin", 11114, 0, 1, 1e100},
                      huge_case{"transient_height", 11114, 0, 2, 1e200},
                      huge_case{"steady_speed", 11104, 0, 0, 1e100}, huge_case{"steady_spin", 11104, 0, 1, 1e100},
                      huge_case{"steady_height", 11104, 0, 2, 1e200},
                      huge_case{"host_integrated_speed", 11114, 1, 0, 1e100},
                      huge_case{"host_integrated_spin", 11114, 1, 1, 1e100},
                      huge_case{"steady_speed_thermal_off", 11104, 0, 0, 1e100, 0},
                      huge_case{"transient_spin_thermal_off", 11114, 0, 1, 1e100, 0}),
    [](const ::testing::TestParamInfo<huge_case> &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Kinematics that no vehicle reaches

// The suite's car tyre made symmetric, with every force and moment shift 0: its arithmetic carries
// a glitch of 1e6 m/s through without overflowing, so only a check on the input can refuse it.
std::string symmetric_car_tyre()
{
    std::vector<api_test::key_value> changes = {{"TYRESIDE", "'SYMMETRIC'"}};
    for (const char *shift : {"PHX1", "PHX2", "PVX1", "PVX2", "PHY1", "PHY2", "PVY1", "PVY2", "PVY3", "PVY4", "QHZ1",
                              "QHZ2", "QHZ3", "QHZ4", "RHX1", "RHY1", "RHY2", "RVY1", "RVY2", "RVY3"}) {
        changes.push_back({shift, "0"});
    }
    return api_test::tyre_file_with("tyre_car_fittyp62.tir", changes, "symmetric_unshifted_car.tir");
}

// One glitch in the inputs of one update: the value that goes wrong and the input it is reported as.
struct glitch {
    const char *name;
    void (*apply)(std::array<double, 21> &input);
    const char *error;
};

const glitch k_glitches[] = {
    {"speed and spin 1e100", [](std::array<double, 21> &in) { in[4] = in[8] = 1e100; },
     "input value 4 (wheel-centre velocity) is 1e+100 m/s"},
    {"1e6 m/s rolling freely", [](std::array<double, 21> &in) { in[4] = 1e6, in[8] = 1e6 / 0.305; },
     "input value 4 (wheel-centre velocity) is 1e+06 m/s"},
    {"orientation entry 6.1e246", [](std::array<double, 21> &in) { in[12] = 6.1e246; },
     "input value 12 (orientation matrix) is 6.1e+246"},
    {"spin 4.4e173", [](std::array<double, 21> &in) { in[8] = 4.4e173; },
     "input value 8 (angular velocity) is 4.4e+173 rad/s"},
    {"spin rate 1e100 of a carrier", [](std::array<double, 21> &in) { in[20] = 1e100; },
     "input value 20 (spin rate) is 1e+100 rad/s"},
};

// outputs => the largest force or moment component
double largest_load(const step_output &o)
{
    double largest = 0.0;
    for (int i = 0; i < 3; ++i) {
        largest = std::fmax(largest, std::fmax(std::fabs(o.force[i]), std::fabs(o.moment[i])));
    }
    return largest;
}

// One update at 0.601 s with a glitch among good 1 ms updates, in the transient tyre and with the
// rigid ring (whose belt modes carried the glitch on for seconds): that update fails with one ERROR
// naming the input and keeps nothing, so that from the good update at 0.601 s on the tyre equals a
// twin that never saw it, bit for bit, and no update succeeds with a load above 1e6 N.
TEST_F(HostileHost, KinematicsNoVehicleReachesFailTheUpdateAndLeaveNoTrace)
{
    const std::string file = symmetric_car_tyre();
    for (int use_mode : {11114, 11134}) {
        for (const glitch &g : k_glitches) {
            SCOPED_TRACE(std::to_string(use_mode) + " " + g.name);
            tnc_api_tire *tire = make_from(use_mode, file);
            tnc_api_tire *twin = make_from(use_mode, file);
            ASSERT_NE(nullptr, tire);
            ASSERT_NE(nullptr, twin);
            ASSERT_TRUE(roll_alike(tire, twin, 0, 600));
            const step_output good = read_output(tire);
            std::array<double, 21> bad = api_test::make_input(rolling(0.601));
            g.apply(bad);
            host_lines().clear();
            EXPECT_EQ(0, tnc_api_tire_set_input(tire, bad.data()));
            EXPECT_EQ(0, tnc_api_tire_update(tire));
            EXPECT_EQ(1, count_lines(3, ""));
            EXPECT_EQ(1, count_lines(3, g.error));
            EXPECT_TRUE(identical(good, read_output(tire)));
            for (int k = 601; k <= 700; ++k) {
                ASSERT_EQ(1, step(tire, rolling(0.001 * k))) << k;
                ASSERT_EQ(1, step(twin, rolling(0.001 * k))) << k;
                const step_output o = read_output(tire);
                ASSERT_LT(largest_load(o), 1e6) << k;
                ASSERT_TRUE(identical(read_output(twin), o)) << k;
            }
        }
    }
}

// The bounds themselves pass, and just beyond them the input is refused: speeds of 1000 m/s, spins
// of 1e4 rad/s, orientation entries of 1.001 in size (a rotation in single precision strays a little
// beyond 1).
TEST_F(HostileHost, TheInputBoundsPassAndJustBeyondThemTheInputIsRefused)
{
    tnc_api_tire *tire = make(11114);
    ASSERT_NE(nullptr, tire);
    const std::array<double, 21> good = api_test::make_input(rolling(0.0));
    struct bound {
        int input;
        double value;
    };
    for (const bound b : {bound{4, 1000.0}, bound{5, -1000.0}, bound{6, 1000.0}, bound{7, 1e4}, bound{8, -1e4},
                          bound{9, 1e4}, bound{10, -1.001}, bound{14, 1.001}, bound{18, 1.001}, bound{20, -1e4}}) {
        std::array<double, 21> in = good;
        in[b.input] = b.value;
        host_lines().clear();
        EXPECT_EQ(1, tnc_api_tire_set_input(tire, in.data())) << b.input;
        in[b.input] = std::nextafter(b.value, 2.0 * b.value) * (b.input >= 10 && b.input <= 18 ? 1.0001 : 1.0);
        EXPECT_EQ(0, tnc_api_tire_set_input(tire, in.data())) << b.input;
        EXPECT_EQ(1, count_lines(3, "input value " + std::to_string(b.input) + " (")) << b.input;
    }
    // Position, time and rotation angle take any finite value.
    std::array<double, 21> far = good;
    far[0] = 1e300;
    far[1] = -1e300;
    far[19] = 1e300;
    EXPECT_EQ(1, tnc_api_tire_set_input(tire, far.data()));
}

// A refused input is the last word until an input is accepted: a host that goes on without looking
// at the status gets no update, initial conditions or stabilisation on the input from before.
TEST_F(HostileHost, CallsOnTheStoredInputFailWhileTheLastInputWasRefused)
{
    tnc_api_tire *tire = make(11134);
    ASSERT_NE(nullptr, tire);
    ASSERT_EQ(1, step(tire, rolling(0.0)));
    std::array<double, 21> bad = api_test::make_input(rolling(0.001));
    bad[4] = 1e6;
    ASSERT_EQ(0, tnc_api_tire_set_input(tire, bad.data()));
    host_lines().clear();
    EXPECT_EQ(0, tnc_api_tire_update(tire));
    EXPECT_EQ(0, tnc_api_tire_update(tire));
    EXPECT_EQ(0, tnc_api_tire_stabilize_rigid_ring(tire));
    double states[TNC_API_MAXIMUM_STATE_SIZE] = {0};
    EXPECT_EQ(0, tnc_api_tire_get_initial_condition(tire, states, nullptr, nullptr, 0));
    EXPECT_EQ(0u, host_lines().size());
    EXPECT_EQ(1, step(tire, rolling(0.001)));
}

// On an OpenCRG road an orientation entry of 6.1e246 gave 1 with no contact (Fz 0), and the image
// written then was refused by the tyre itself: now the update fails, the image is taken back, and
// the tyre rolls on like its twin.
TEST_F(HostileHost, AHugeOrientationEntryOnAnOpenCrgRoadIsRefused)
{
#if defined(TNC_FILE_TABLE)
    GTEST_SKIP() << "road files come only from the in-memory table in this build";
#endif
    auto on_road = [this]() {
        tnc_api_tire *tire = make_tire();
        EXPECT_EQ(1, tnc_api_tire_initialize_simulation_mode(tire, 21114));
        EXPECT_EQ(1, tnc_api_tire_initialize_tire_property_file(
                         tire, api_test::data_file("tyre_car_fittyp62.tir").c_str()));
        EXPECT_EQ(1, tnc_api_tire_initialize_opencrg_file_paths(
                         tire, api_test::data_file("road_crg_level.crg").c_str(), nullptr));
        EXPECT_EQ(1, tnc_api_tire_init(tire));
        return tire;
    };
    // time => rolling at 15 m/s from x = 5 m on the road raised by 15 mm
    auto on_the_level = [](double time) {
        wheel_state s = rolling(time);
        s.x = 5.0 + 15.0 * time;
        s.z += 0.015;
        return s;
    };
    tnc_api_tire *tire = on_road();
    tnc_api_tire *twin = on_road();
    for (int k = 0; k <= 100; ++k) {
        ASSERT_EQ(1, step(tire, on_the_level(0.001 * k)));
        ASSERT_EQ(1, step(twin, on_the_level(0.001 * k)));
    }
    std::array<double, 21> bad = api_test::make_input(on_the_level(0.101));
    bad[12] = 6.1e246;
    host_lines().clear();
    EXPECT_EQ(0, tnc_api_tire_set_input(tire, bad.data()));
    EXPECT_EQ(0, tnc_api_tire_update(tire));
    EXPECT_EQ(1, count_lines(3, "input value 12 (orientation matrix)"));
    EXPECT_GT(read_output(tire).force[2], 1000.0);
    const std::vector<unsigned char> image = api_test::internal_state_image(tire);
    EXPECT_EQ(1, tnc_api_tire_set_internal_state(tire, image.data(), static_cast<int>(image.size())));
    for (int k = 101; k <= 150; ++k) {
        ASSERT_EQ(1, step(tire, on_the_level(0.001 * k)));
        ASSERT_EQ(1, step(twin, on_the_level(0.001 * k)));
        ASSERT_TRUE(identical(read_output(twin), read_output(tire))) << k;
    }
}

// After a spin of 4.4e173 the loaded radius was infinite with status 1 (the thermal car tyre); the
// spin is refused now, and the radius is the twin's, from the last accepted input.
TEST_F(HostileHost, TheLoadedRadiusAfterAHugeSpinIsTheTwins)
{
    tnc_api_tire *tire = make(11114, "tyre_car_fittyp70.tir", 0, 2);
    tnc_api_tire *twin = make(11114, "tyre_car_fittyp70.tir", 0, 2);
    ASSERT_NE(nullptr, tire);
    ASSERT_NE(nullptr, twin);
    ASSERT_TRUE(roll_alike(tire, twin, 0, 100));
    std::array<double, 21> bad = api_test::make_input(rolling(0.101));
    bad[8] = 4.4e173;
    EXPECT_EQ(0, tnc_api_tire_set_input(tire, bad.data()));
    EXPECT_EQ(0, tnc_api_tire_update(tire));
    double radius = 0.0;
    double twins = 0.0;
    ASSERT_EQ(1, tnc_api_tire_get_loaded_radius(tire, &radius));
    ASSERT_EQ(1, tnc_api_tire_get_loaded_radius(twin, &twins));
    EXPECT_TRUE(std::isfinite(radius));
    EXPECT_EQ(twins, radius);
}

} // namespace
