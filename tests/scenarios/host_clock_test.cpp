// The tyre's clock as hosts meet it through the exported interface: a clock that does not start
// at 0, pauses and road outages, restores, failed and refused updates, and a first update at
// -1000 s. Each detour is compared with a twin tyre that never took it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "interface/tnc/api_test_support.h"
#include "kernel/temperature/tnc_temperature.h"
#include "platform/generic/tnc_external_data.h"
#include "tnc_api.h"

namespace {

using api_test::ApiTest;
using api_test::count_lines;
using api_test::expect_identical;
using api_test::host_lines;
using api_test::internal_state_image;
using api_test::manoeuvre;
using api_test::read_output;
using api_test::step_output;
using api_test::wheel_state;

using host_road = api_test::recording_road;
using image_bytes = std::vector<unsigned char>;

// How the tyre of a case is made.
struct tyre_kind {
    int use_mode;           // road digit 0: the host road above
    const char *file;
    int temperature_mode;   // -1: the file's
    int cycles = 0;         // rigid-ring initial statics
};

constexpr const char *k_car = "tyre_car_fittyp62.tir";
constexpr const char *k_thermal = "tyre_car_fittyp70.tir";

// The wheel of a step: the manoeuvre at step k, stepped at the host's time start + k ms.
wheel_state wheel_at(double start, int k)
{
    wheel_state s = manoeuvre(0.001 * k);
    s.time = start + 0.001 * k;
    return s;
}

// image => its time and valid flag, as the layout holds them
double image_time(const image_bytes &image)
{
    double time = 0.0;
    std::memcpy(&time, image.data() + offsetof(tnc_external_tyre_state, time), sizeof time);
    return time;
}

int image_valid(const image_bytes &image)
{
    int valid = 0;
    std::memcpy(&valid, image.data() + offsetof(tnc_external_tyre_state, valid), sizeof valid);
    return valid;
}

int image_step_index(const image_bytes &image)
{
    tnc_transient_system system;
    std::memcpy(&system, image.data(), sizeof system);
    return system.lastStepIndex;
}

class HostClock : public ApiTest {
protected:
    // kind, host road (for road digit 0), solver mode => an initialised tyre, or nullptr
    tnc_api_tire *make(const tyre_kind &kind, host_road *road = nullptr, int solver_mode = 0)
    {
        tnc_api_tire *tire = make_tire();
        if (tire == nullptr) {
            return nullptr;
        }
        EXPECT_EQ(1, tnc_api_tire_initialize_simulation_mode(tire, kind.use_mode));
        EXPECT_EQ(1, tnc_api_tire_initialize_tire_property_file(tire, api_test::data_file(kind.file).c_str()));
        EXPECT_EQ(1, tnc_api_tire_initialize_temperature_and_velocity_mode(tire, kind.temperature_mode));
        EXPECT_EQ(1, tnc_api_tire_set_rigid_ring_initialization_cycles(tire, kind.cycles));
        EXPECT_EQ(1, tnc_api_tire_initialize_solver_mode(tire, solver_mode));
        if (road != nullptr) {
            EXPECT_EQ(1, tnc_api_tire_initialize_external_road_callback(tire, &api_test::flat_recording_road, 7, road));
        }
        if (tnc_api_tire_init(tire) != 1) {
            ADD_FAILURE() << "initialisation failed for use mode " << kind.use_mode;
            return nullptr;
        }
        return tire;
    }

    // kind => a tyre and its twin, each on a host road of its own (road_ and twin_road_, emptied) when
    // the kind's road digit is 0; false when one could not be made
    bool make_twins(const tyre_kind &kind, tnc_api_tire **p_tire, tnc_api_tire **p_twin)
    {
        road_ = host_road();
        twin_road_ = host_road();
        const bool host = kind.use_mode < 10000;
        *p_tire = make(kind, host ? &road_ : nullptr);
        *p_twin = make(kind, host ? &twin_road_ : nullptr);
        return *p_tire != nullptr && *p_twin != nullptr;
    }

    // tyre, start time, first and last step => outputs of the steps of the manoeuvre, each at start
    // + k ms, every update good
    static std::vector<step_output> run(tnc_api_tire *tire, double start, int first, int last)
    {
        return run_steps(tire, first, last, [start](double t) {
            wheel_state s = manoeuvre(t);
            s.time = start + t;
            return s;
        });
    }

    // tyre, twin, step k, two times just before step k => both rolled to step k - 1; the tyre updated at
    // the early time and then at the due one, the twin at the due one only
    static void step_early_then_due(tnc_api_tire *tire, tnc_api_tire *twin, int k, double early_time, double due_time)
    {
        (void)run(tire, 0.0, 0, k - 1);
        (void)run(twin, 0.0, 0, k - 1);
        wheel_state early = wheel_at(0.0, k);
        early.time = early_time;
        ASSERT_EQ(1, step(tire, early));
        wheel_state due = wheel_at(0.0, k);
        due.time = due_time;
        ASSERT_EQ(1, step(tire, due));
        ASSERT_EQ(1, step(twin, due));
    }

    // tyre, image => restored, and the image read back at once is the one restored, byte for byte
    static void restore(tnc_api_tire *tire, const image_bytes &image)
    {
        ASSERT_EQ(1, tnc_api_tire_set_internal_state(tire, image.data(), static_cast<int>(image.size())));
        EXPECT_TRUE(image == internal_state_image(tire)) << "the image read back differs from the one restored";
    }

    host_road road_;
    host_road twin_road_;
};

// largest difference of any force, moment or output between two runs, and the largest force
struct deviation {
    double largest = 0.0;
    double scale = 0.0;
};

deviation compare(const std::vector<step_output> &a, const std::vector<step_output> &b)
{
    deviation d;
    for (size_t k = 0; k < a.size() && k < b.size(); ++k) {
        for (int i = 0; i < 3; ++i) {
            d.largest = std::fmax(d.largest, std::fabs(a[k].force[i] - b[k].force[i]));
            d.largest = std::fmax(d.largest, std::fabs(a[k].moment[i] - b[k].moment[i]));
            d.scale = std::fmax(d.scale, std::fabs(b[k].force[i]));
        }
    }
    return d;
}

// ---------------------------------------------------------------------------------------------
// A host's clock that does not start at 0

const tyre_kind k_time_kinds[] = {
    {11114, k_thermal, 0},     {11124, k_thermal, 0},     {1134, k_thermal, 0, 50}, {11134, k_thermal, 0, 50},
    {11114, k_thermal, 2},     {11124, k_thermal, 2},     {1134, k_thermal, 2, 50}, {11134, k_thermal, 2, 50},
};

class LateClock : public HostClock, public ::testing::WithParamInterface<double> {};

// A tyre made while the simulation runs, a simulator that restarts a scenario without resetting
// its time, and a pre-roll before 0: the tyre's time starts at its first update, where the rigid
// ring's statics run and its host road is asked; the loads are those of a twin that starts at 0
// with the same inputs. Without the thermal model the arithmetic is the same, bit for bit; with it
// the thermal filter's gain takes the time since its last update, which at 5000 s is a difference of
// two large times and rounds differently in the last bits: the loads agree to 1e-11 of the largest.
TEST_P(LateClock, TheTyresTimeStartsAtItsFirstUpdate)
{
    const double start = GetParam();
    for (const tyre_kind &kind : k_time_kinds) {
        SCOPED_TRACE(::testing::Message() << kind.use_mode << " thermal mode " << kind.temperature_mode);
        tnc_api_tire *tire = nullptr;
        tnc_api_tire *twin = nullptr;
        ASSERT_TRUE(make_twins(kind, &tire, &twin));
        host_lines().clear();
        const std::vector<step_output> late = run(tire, start, 0, 1500);
        const std::vector<step_output> expected = run(twin, 0.0, 0, 1500);
        EXPECT_EQ(0, count_lines(3, ""));
        if (kind.temperature_mode == 0) {
            expect_identical(expected, late);
        } else {
            const deviation d = compare(late, expected);
            // measured: at most 8.4e-10 N in 6,600 N (5,000 s, rigid ring)
            EXPECT_LT(d.largest, 1e-11 * d.scale) << d.largest;
        }
        // The host road is asked at the host's times only: the statics' at the first.
        for (double time : road_.times) {
            const double k = std::round((time - start) / 0.001);
            ASSERT_TRUE(k >= 0.0 && k <= 1500.0 && time == start + 0.001 * k) << time;
        }
        ASSERT_EQ(twin_road_.times.size(), road_.times.size());
        if (!road_.times.empty()) {
            EXPECT_EQ(start, road_.times.front());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, LateClock, ::testing::Values(100.0, 5000.0, -0.5));

// A first update at -1000 s, which the tyre once took for "no update yet", starts the tyre there.
TEST_F(HostClock, AFirstUpdateAtMinus1000SecondsStepsTheTyre)
{
    for (int use_mode : {11104, 11114, 11134}) {
        SCOPED_TRACE(use_mode);
        tnc_api_tire *tire = nullptr;
        tnc_api_tire *twin = nullptr;
        ASSERT_TRUE(make_twins({use_mode, k_car, -1, 20}, &tire, &twin));
        ASSERT_EQ(1, step(tire, wheel_at(-1000.0, 0)));
        EXPECT_GT(read_output(tire).varinf[2], 1000.0);
        // Its image is that of a started tyre: restored later, the tyre goes on from -1000 s.
        const image_bytes image = internal_state_image(tire);
        EXPECT_EQ(-1000.0, image_time(image));
        const std::vector<step_output> late = run(tire, -1000.0, 1, 200);
        ASSERT_EQ(1, step(twin, wheel_at(0.0, 0)));
        expect_identical(run(twin, 0.0, 1, 200), late);
        restore(tire, image);
        expect_identical(late, run(tire, -1000.0, 1, 200));
    }
}

// Before the first update the tyre has no time of its own: a stabilisation of the rigid ring that a
// host asks for ahead of it runs at the time of the stored input, from the initial conditions that
// the first update would set, and the host road is asked for that time only. The first update then
// starts the tyre without setting them again: the run is that of a twin that asked for the initial
// conditions first and then stabilised, bit for bit. On the flat road, on a host road at 100 s with
// the thermal model, and with the motorcycle tyre.
TEST_F(HostClock, AStabilisationBeforeTheStartSetsTheInitialConditionsAhead)
{
    struct stabilised_case {
        tyre_kind kind;
        double start;
    };
    const stabilised_case cases[] = {{{11134, k_car, -1, 50}, 0.0},
                                     {{1134, k_thermal, 2, 200}, 100.0},
                                     {{11134, "tyre_motorcycle_fittyp62.tir", -1, 50}, 0.0}};
    for (const stabilised_case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.kind.use_mode << " " << c.kind.file);
        tnc_api_tire *tire = nullptr;
        tnc_api_tire *twin = nullptr;
        ASSERT_TRUE(make_twins(c.kind, &tire, &twin));
        const std::array<double, 21> first = api_test::make_input(wheel_at(c.start, 0));
        ASSERT_EQ(1, tnc_api_tire_set_input(tire, first.data()));
        ASSERT_EQ(1, tnc_api_tire_set_input(twin, first.data()));
        host_lines().clear();
        EXPECT_EQ(1, tnc_api_tire_stabilize_rigid_ring(tire));
        double states[1] = {0.0};
        unsigned char buffer[8] = {0};
        ASSERT_EQ(1, tnc_api_tire_get_initial_condition(twin, states, nullptr, buffer, sizeof buffer));
        EXPECT_EQ(1, tnc_api_tire_stabilize_rigid_ring(twin));
        EXPECT_EQ(0, count_lines(3, ""));
        EXPECT_EQ(0, count_lines("Simulation time"));
        for (double time : road_.times) {
            ASSERT_EQ(c.start, time);
        }
        EXPECT_EQ(twin_road_.times.size(), road_.times.size());
        expect_identical(run(twin, c.start, 0, 300), run(tire, c.start, 0, 300));
        EXPECT_EQ(0, count_lines(3, ""));
    }
}

// ---------------------------------------------------------------------------------------------
// Pauses and road outages

struct gap_case {
    int use_mode;
    double gap;  // s
    bool outage; // the host road fails over the gap, the host updating every millisecond; else no updates
};

void PrintTo(const gap_case &c, std::ostream *os)
{
    *os << c.use_mode << (c.outage ? " outage " : " pause ") << c.gap << " s";
}

class Gap : public HostClock, public ::testing::WithParamInterface<gap_case> {};

// A vehicle out of scope, or off the host's map, from 2 s on: the updates after the gap succeed and
// the loads settle to those of a twin that ran on all along. A gap within 10 s is stepped over; a
// longer one is not caught up (an update that came back after 11 s would take 11,000 steps): the
// tyre starts afresh at the time it comes back, asks the road about as often as a first update
// does, and says so once.
TEST_P(Gap, TheTyreComesBackAndSettlesOnItsTwin)
{
    const gap_case c = GetParam();
    const tyre_kind kind = {c.use_mode, k_car, -1, 20};
    tnc_api_tire *tire = nullptr;
    tnc_api_tire *twin = nullptr;
    ASSERT_TRUE(make_twins(kind, &tire, &twin));
    (void)run(tire, 0.0, 0, 2000);
    (void)run(twin, 0.0, 0, 2000);
    const int back = 2000 + static_cast<int>(std::lround(c.gap * 1000.0));
    host_lines().clear();
    if (c.outage) {
        road_.failing = true;
        for (int k = 2001; k < back; ++k) {
            ASSERT_EQ(0, step(tire, wheel_at(0.0, k))) << k;
        }
        road_.failing = false;
        // one ERROR for each update that failed, whether stepped over or started afresh
        EXPECT_EQ(back - 2001, count_lines(3, "Error return from tnc_api external road evaluate call"));
        EXPECT_EQ(back - 2001, count_lines(3, ""));
    }
    (void)run(twin, 0.0, 2001, back - 1);
    host_lines().clear();
    const size_t calls_before = road_.times.size();
    ASSERT_EQ(1, step(tire, wheel_at(0.0, back)));
    const size_t calls = road_.times.size() - calls_before;
    if (c.gap > 10.0) {
        EXPECT_EQ(1, count_lines(2, "the tyre's equations start afresh at that time"));
        // a first update's work: the statics' cycles and one step, each asking the road once or twice
        EXPECT_LE(calls, 2u * (static_cast<size_t>(kind.cycles) + 1u));
    } else {
        EXPECT_EQ(0, count_lines(2, ""));
        EXPECT_GE(calls, 500u);
    }
    EXPECT_EQ(1, step(twin, wheel_at(0.0, back)));
    const std::vector<step_output> after = run(tire, 0.0, back + 1, back + 1500);
    const std::vector<step_output> expected = run(twin, 0.0, back + 1, back + 1500);
    EXPECT_EQ(c.gap > 10.0 ? 1 : 0, count_lines(2, ""));
    EXPECT_EQ(0, count_lines(3, ""));
    const std::vector<step_output> settled(after.end() - 100, after.end());
    const std::vector<step_output> settled_twin(expected.end() - 100, expected.end());
    const deviation d = compare(settled, settled_twin);
    EXPECT_LT(d.largest, 1e-6 * d.scale) << d.largest;
}

INSTANTIATE_TEST_SUITE_P(Cases, Gap,
                         ::testing::Values(gap_case{1114, 0.5, false}, gap_case{1114, 11.0, false},
                                           gap_case{1114, 0.5, true}, gap_case{1114, 11.0, true},
                                           gap_case{1124, 0.5, false}, gap_case{1124, 11.0, false},
                                           gap_case{1124, 0.5, true}, gap_case{1124, 11.0, true},
                                           gap_case{1134, 0.5, false}, gap_case{1134, 11.0, false},
                                           gap_case{1134, 0.5, true}, gap_case{1134, 11.0, true}));

// With the host integrating (or without equations) only a thermal model that runs in time keeps
// the tyre's time: after a gap beyond 10 s its counter moves on to the time the host comes back,
// without stepping through the gap, with one WARNING, and the temperatures stay.
TEST_F(HostClock, AThermalModelWithTheHostIntegratingGoesOnAfterAGap)
{
    for (int use_mode : {11114, 11104}) {
        SCOPED_TRACE(use_mode);
        tnc_api_tire *tire = make({use_mode, k_thermal, 2}, nullptr, use_mode == 11114 ? 1 : 0);
        ASSERT_NE(nullptr, tire);
        for (int k = 0; k <= 300; ++k) {
            ASSERT_EQ(1, step(tire, wheel_at(0.0, k)));
        }
        const double surface = read_output(tire).varinf[50];
        host_lines().clear();
        ASSERT_EQ(1, step(tire, wheel_at(20.0, 301)));
        EXPECT_EQ(1, count_lines(2, "the thermal model goes on from that time without stepping through the gap"));
        EXPECT_EQ(1u, host_lines().size());
        for (int k = 302; k <= 700; ++k) {
            ASSERT_EQ(1, step(tire, wheel_at(20.0, k))) << k;
        }
        EXPECT_EQ(1u, host_lines().size());
        EXPECT_NE(surface, read_output(tire).varinf[50]);
        EXPECT_LT(std::fabs(surface - read_output(tire).varinf[50]), 5.0);
    }
}

// ---------------------------------------------------------------------------------------------
// Restores

// An image from before the first update puts the tyre back to "not started": the rigid ring's start
// values and statics run again, and the thermal model's one-time scaling is formed again, at the
// next update. The run after the restore is the first run again, bit for bit.
TEST_F(HostClock, AnImageFromBeforeTheStartStartsTheTyreOver)
{
    const tyre_kind kinds[] = {{11134, k_car, -1, 0}, {11134, k_car, -1, 200}, {11114, k_thermal, 1}};
    for (const tyre_kind &kind : kinds) {
        SCOPED_TRACE(::testing::Message() << kind.use_mode << " cycles " << kind.cycles);
        tnc_api_tire *tire = make(kind);
        ASSERT_NE(nullptr, tire);
        const image_bytes before = internal_state_image(tire);
        // As the images of earlier versions: no time, and the time -1000 s marks it.
        EXPECT_EQ(-1000.0, image_time(before));
        EXPECT_EQ(1, image_valid(before));
        const std::vector<step_output> first = run(tire, 0.0, 0, 300);
        restore(tire, before);
        expect_identical(first, run(tire, 0.0, 0, 300));
    }
}

// Any image read right after a restore is the image restored, byte for byte: images from before the
// start and from a running tyre, with the internal and the host's solver, in every dynamics mode.
TEST_F(HostClock, AnImageReadRightAfterARestoreIsTheOneRestored)
{
    const tyre_kind kinds[] = {{11104, k_thermal, 2}, {11114, k_thermal, 1}, {11124, k_thermal, 2},
                               {11134, k_thermal, 3, 100}, {11534, k_car, -1, 10}};
    for (const tyre_kind &kind : kinds) {
        for (int solver_mode : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << kind.use_mode << " solver " << solver_mode);
            tnc_api_tire *tire = make(kind, nullptr, solver_mode);
            ASSERT_NE(nullptr, tire);
            const image_bytes before = internal_state_image(tire);
            std::vector<double> states(TNC_API_MAXIMUM_STATE_SIZE, 0.0);
            for (int k = 0; k <= 150; ++k) {
                if (solver_mode == 1) {
                    ASSERT_EQ(1, tnc_api_tire_set_state(tire, states.data(), states.size()));
                }
                ASSERT_EQ(1, step(tire, wheel_at(0.0, k)));
            }
            const image_bytes running = internal_state_image(tire);
            for (const image_bytes *image : {&before, &running, &before, &running}) {
                restore(tire, *image);
            }
        }
    }
}

struct abandoned_case {
    int use_mode;
    double repeat_at; // the time of the first update after the restore
};

void PrintTo(const abandoned_case &c, std::ostream *os)
{
    *os << c.use_mode << " at " << c.repeat_at;
}

class AfterARestore : public HostClock, public ::testing::WithParamInterface<abandoned_case> {};

// Saved at 0.100 s, stepped to 0.101 s with the wheel 2 cm lower, restored: the tyre holds no
// outputs of the image's time. An update at that time, or before the next step is due, evaluates
// the restored tyre without stepping it (in steady state: the twin's outputs, bit for bit), and
// the steps after it are the twin's, bit for bit.
TEST_P(AfterARestore, AnUpdateAtTheImagesTimeHasNoAbandonedLoads)
{
    const abandoned_case c = GetParam();
    tnc_api_tire *tire = nullptr;
    tnc_api_tire *twin = nullptr;
    ASSERT_TRUE(make_twins({c.use_mode, k_car, -1}, &tire, &twin));
    (void)run(tire, 0.0, 0, 100);
    const std::vector<step_output> expected = run(twin, 0.0, 0, 160);
    const image_bytes image = internal_state_image(tire);
    wheel_state lower = wheel_at(0.0, 101);
    lower.z -= 0.02;
    ASSERT_EQ(1, step(tire, lower));
    const step_output abandoned = read_output(tire);
    restore(tire, image);
    wheel_state again = wheel_at(0.0, 100);
    again.time = c.repeat_at;
    ASSERT_EQ(1, step(tire, again));
    const step_output evaluated = read_output(tire);
    EXPECT_NE(0, std::memcmp(&abandoned, &evaluated, sizeof evaluated));
    EXPECT_NEAR(expected[100].force[2], evaluated.force[2], 0.01 * expected[100].force[2]);
    if (c.use_mode == 11104) {
        EXPECT_EQ(0, std::memcmp(&expected[100], &evaluated, sizeof evaluated));
    }
    // The evaluation moved nothing: the image is still the one restored.
    EXPECT_TRUE(image == internal_state_image(tire) || c.repeat_at != 0.1);
    const std::vector<step_output> later = run(tire, 0.0, 101, 160);
    expect_identical(std::vector<step_output>(expected.begin() + 101, expected.end()), later);
}

INSTANTIATE_TEST_SUITE_P(Cases, AfterARestore,
                         ::testing::Values(abandoned_case{11104, 0.1}, abandoned_case{11104, 0.1005},
                                           abandoned_case{11114, 0.1}, abandoned_case{11114, 0.1005},
                                           abandoned_case{11124, 0.1}, abandoned_case{11124, 0.1005}));

// ---------------------------------------------------------------------------------------------
// Failed and refused updates

// A wheel lying flat at 0.100 s cannot be evaluated: the update fails, and the host reads the loads
// of no contact. Offered again lying flat, it fails again; offered upright, it steps afresh from
// the last good update to the twin's loads, bit for bit.
TEST_F(HostClock, ARetryAfterAFailedUpdateGivesTheTwinsLoads)
{
    for (int use_mode : {11114, 11134}) {
        SCOPED_TRACE(use_mode);
        tnc_api_tire *tire = nullptr;
        tnc_api_tire *twin = nullptr;
        ASSERT_TRUE(make_twins({use_mode, k_car, -1}, &tire, &twin));
        (void)run(tire, 0.0, 0, 99);
        const std::vector<step_output> expected = run(twin, 0.0, 0, 200);
        wheel_state flat = wheel_at(0.0, 100);
        flat.camber = 0.5 * M_PI;
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_EQ(0, step(tire, flat)) << attempt;
            if (use_mode == 11114) {
                EXPECT_EQ(0.0, read_output(tire).force[2]);
            }
        }
        const image_bytes image = internal_state_image(tire);
        EXPECT_EQ(0.099, image_time(image));
        EXPECT_EQ(99, image_step_index(image));
        expect_identical(std::vector<step_output>(expected.begin() + 100, expected.end()), run(tire, 0.0, 100, 200));
    }
}

// A road file without height under the wheel (a hole kept as NaN) in an update 2 s after the last
// good one: the update fails at its first step with that step's errors only; the tyre's time, the
// image's time and the step counter stay at the last good update, and the next step is not refused.
TEST_F(HostClock, AFailedUpdateLeavesTimeImageAndCounterAtTheLastGoodUpdate)
{
#if defined(TNC_FILE_TABLE)
    GTEST_SKIP() << "road files come only from the in-memory table in this build";
#endif
    const auto make_on_hole = [&]() {
        tnc_api_tire *tire = make_tire();
        EXPECT_EQ(1, tnc_api_tire_initialize_simulation_mode(tire, 21114));
        EXPECT_EQ(1, tnc_api_tire_initialize_tire_property_file(tire, api_test::data_file(k_car).c_str()));
        EXPECT_EQ(1, tnc_api_tire_initialize_opencrg_file_paths(
                         tire, api_test::data_file("road_crg_hole.crg").c_str(), nullptr));
        EXPECT_EQ(1, tnc_api_tire_init(tire));
        return tire;
    };
    tnc_api_tire *tire = make_on_hole();
    tnc_api_tire *twin = make_on_hole();
    wheel_state s;
    s.x = 0.5;
    s.vx = 0.5;
    s.omega = 0.5 / 0.305;
    std::vector<step_output> expected;
    for (int k = 0; k <= 3; ++k) {
        s.time = 0.001 * k;
        ASSERT_EQ(1, step(twin, s));
        expected.push_back(read_output(twin));
        if (k < 3) {
            ASSERT_EQ(1, step(tire, s));
        }
    }
    wheel_state over_the_hole = s;
    over_the_hole.time = 2.0;
    over_the_hole.x = 2.0;
    host_lines().clear();
    EXPECT_EQ(0, step(tire, over_the_hole));
    EXPECT_LE(1, count_lines(3, ""));
    EXPECT_GE(3, count_lines(3, ""));
    const image_bytes image = internal_state_image(tire);
    EXPECT_EQ(0.002, image_time(image));
    EXPECT_EQ(2, image_step_index(image));
    s.time = 0.003;
    ASSERT_EQ(1, step(tire, s));
    expect_identical({expected[3]}, {read_output(tire)});
    // A restore of the image goes on from its time too.
    restore(tire, image);
    ASSERT_EQ(1, step(tire, s));
    expect_identical({expected[3]}, {read_output(tire)});
}

// A first update that fails (a wheel lying flat) or is refused (a time beyond the step counter's
// range, with other inputs) changes nothing: the next good update starts the tyre, the rigid ring's
// statics run then, and the loads are the twin's, bit for bit.
TEST_F(HostClock, AFirstUpdateThatFailsOrIsRefusedLeavesTheStartToTheNextGoodOne)
{
    for (int detour : {0, 1}) {
        SCOPED_TRACE(detour == 0 ? "failed" : "refused");
        tnc_api_tire *tire = nullptr;
        tnc_api_tire *twin = nullptr;
        ASSERT_TRUE(make_twins({11134, k_car, -1, 200}, &tire, &twin));
        wheel_state bad = wheel_at(0.0, 0);
        if (detour == 0) {
            bad.camber = 0.5 * M_PI;
        } else {
            bad.time = 1e9;
            bad.z -= 0.03;
        }
        host_lines().clear();
        EXPECT_EQ(0, step(tire, bad));
        EXPECT_LE(1, count_lines(3, ""));
        expect_identical(run(twin, 0.0, 0, 100), run(tire, 0.0, 0, 100));
    }
}


// ---------------------------------------------------------------------------------------------
// Edges of the clock: a far clock, -1 s, a pre-roll far below 0, the thermal steps' origin, a repeat
// with a step due

// largest difference of the four temperatures (outputs 50 to 53) between two runs, in K
double temperature_deviation(const std::vector<step_output> &a, const std::vector<step_output> &b)
{
    double largest = 0.0;
    for (size_t k = 0; k < a.size() && k < b.size(); ++k) {
        for (int i = 50; i <= 53; ++i) {
            largest = std::fmax(largest, std::fabs(a[k].varinf[i] - b[k].varinf[i]));
        }
    }
    return largest;
}

// A thermal model alone (steady state, temperature mode 2) keeps the tyre's time in its 0.1 s steps,
// counted from the tyre's start: under a host's clock from 3e6 s or 1e8 s it warms as a twin from 0
// does, without a WARNING, and from -3e6 s a pause of 20 s starts it afresh once, as the twin's.
// The filter's gain takes the time between updates, a difference of two large times: at 1e8 s that
// rounds to 1.5e-8 s in 1 ms, and the loads agree to 2e-9 of the largest, the temperatures to 3e-9 K
// (1e-7 are the bounds).
TEST_F(HostClock, AThermalModelAloneKeepsTimeUnderAFarClock)
{
    for (double start : {3e6, 1e8, -3e6}) {
        SCOPED_TRACE(start);
        tnc_api_tire *tire = nullptr;
        tnc_api_tire *twin = nullptr;
        ASSERT_TRUE(make_twins({11104, k_thermal, 2}, &tire, &twin));
        host_lines().clear();
        std::vector<step_output> far = run(tire, start, 0, 2000);
        std::vector<step_output> expected = run(twin, 0.0, 0, 2000);
        int warnings = 0;
        if (start < 0.0) {
            const std::vector<step_output> after = run(tire, start + 20.0, 2001, 3000);
            const std::vector<step_output> twin_after = run(twin, 20.0, 2001, 3000);
            far.insert(far.end(), after.begin(), after.end());
            expected.insert(expected.end(), twin_after.begin(), twin_after.end());
            warnings = 2;
        }
        EXPECT_EQ(warnings, count_lines(2, "the thermal model goes on from that time"));
        EXPECT_EQ(warnings, static_cast<int>(host_lines().size()));
        const deviation d = compare(far, expected);
        EXPECT_LT(d.largest, 1e-7 * d.scale) << d.largest;
        EXPECT_LT(temperature_deviation(far, expected), 1e-7);
        EXPECT_GT(far.back().varinf[50], far.front().varinf[50] + 1.0);
    }
}

// A pre-roll from -2 s lands on exactly -1 s and steps through it as through any time; so does a
// first update at -1 s. The loads are those of a twin that runs from 0: bit for bit without the
// thermal model, within the rounding of the filter's time differences with it (2e-14 of the loads,
// 5e-13 K measured). With the one-time
// scalings (temperature mode 1) of a tyre that started at -1 s, its own image restored replays the
// run bit for bit.
TEST_F(HostClock, AClockThatPassesMinusOneSecondStepsThroughIt)
{
    const tyre_kind kinds[] = {{11114, k_car, -1}, {11134, k_car, -1, 20}, {11114, k_thermal, 2},
                               {11134, k_thermal, 2, 20}};
    for (const tyre_kind &kind : kinds) {
        for (double start : {-2.0, -1.0}) {
            SCOPED_TRACE(::testing::Message() << kind.use_mode << " thermal " << kind.temperature_mode << " from "
                                              << start);
            tnc_api_tire *tire = nullptr;
            tnc_api_tire *twin = nullptr;
            ASSERT_TRUE(make_twins(kind, &tire, &twin));
            host_lines().clear();
            const std::vector<step_output> pre_roll = run(tire, start, 0, 1500);
            const std::vector<step_output> expected = run(twin, 0.0, 0, 1500);
            EXPECT_EQ(0u, host_lines().size());
            if (kind.temperature_mode == 2) {
                const deviation d = compare(pre_roll, expected);
                EXPECT_LT(d.largest, 1e-11 * d.scale) << d.largest;
                EXPECT_LT(temperature_deviation(pre_roll, expected), 1e-11);
            } else {
                expect_identical(expected, pre_roll);
            }
        }
    }
    // Behind a started clock -1 s is one step outside the time line, in which the thermal model takes
    // no step: its state, counter and filters included, stays.
    tnc_api_tire *behind = make({11114, k_thermal, 2});
    ASSERT_NE(nullptr, behind);
    (void)run(behind, 0.0, 0, 250);
    const image_bytes before = internal_state_image(behind);
    host_lines().clear();
    wheel_state minus_one = wheel_at(0.0, 251);
    minus_one.time = -1.0;
    ASSERT_EQ(1, step(behind, minus_one));
    EXPECT_EQ(0u, host_lines().size());
    const image_bytes after = internal_state_image(behind);
    const size_t thermal = offsetof(tnc_external_tyre_state, temperature);
    EXPECT_EQ(0, std::memcmp(before.data() + thermal, after.data() + thermal, sizeof(tnc_temperature_transient_values)));
    EXPECT_EQ(image_step_index(before), image_step_index(after));
    (void)run(behind, 0.0, 251, 400);
    EXPECT_EQ(0u, host_lines().size());

    tnc_api_tire *tire = make({11114, k_thermal, 1});
    ASSERT_NE(nullptr, tire);
    ASSERT_EQ(1, step(tire, wheel_at(-1.0, 0)));
    const image_bytes image = internal_state_image(tire);
    const std::vector<step_output> first = run(tire, -1.0, 1, 300);
    restore(tire, image);
    expect_identical(first, run(tire, -1.0, 1, 300));
}

// Inputs at -2000 s, then the initial conditions asked for ahead (or the rigid ring stabilised): the
// tyre's image is one it takes back, and the run from there is that of a twin that did the same at
// 0 s (bit for bit without the thermal model).
TEST_F(HostClock, AnImageAfterAPreRollFarBelowZeroIsTakenBack)
{
    const tyre_kind kinds[] = {{11114, k_car, -1}, {11114, k_thermal, 2}, {11134, k_car, -1, 20}};
    for (const tyre_kind &kind : kinds) {
        SCOPED_TRACE(::testing::Message() << kind.use_mode << " thermal " << kind.temperature_mode);
        tnc_api_tire *tire = nullptr;
        tnc_api_tire *twin = nullptr;
        ASSERT_TRUE(make_twins(kind, &tire, &twin));
        std::vector<step_output> runs[2];
        for (int i = 0; i < 2; ++i) {
            tnc_api_tire *t = i == 0 ? tire : twin;
            const double start = i == 0 ? -2000.0 : 0.0;
            ASSERT_EQ(1, tnc_api_tire_set_input(t, api_test::make_input(wheel_at(start, 0)).data()));
            if (kind.use_mode % 100 / 10 == 3) {
                ASSERT_EQ(1, tnc_api_tire_stabilize_rigid_ring(t));
            } else {
                double states[1] = {0.0};
                unsigned char buffer[8] = {0};
                ASSERT_EQ(1, tnc_api_tire_get_initial_condition(t, states, nullptr, buffer, sizeof buffer));
            }
            host_lines().clear();
            restore(t, internal_state_image(t));
            EXPECT_EQ(0u, host_lines().size());
            runs[i] = run(t, start, 0, 500);
        }
        if (kind.temperature_mode == 2) {
            const deviation d = compare(runs[0], runs[1]);
            EXPECT_LT(d.largest, 1e-9 * d.scale) << d.largest;
        } else {
            expect_identical(runs[1], runs[0]);
        }
    }
}

// The thermal steps count from the tyre's start, not on the host's 0.1 s grid: a clock from 0.05 s
// or 12345.6789 s takes its first thermal step 0.1 s after its start, and the loads and temperatures
// at each elapsed time are a twin's from 0, within the rounding of the filter's time differences
// (which at 12345 s round to 2e-12 s: 2e-13 of the loads and 5e-13 K measured, 1e-10 the bounds).
TEST_F(HostClock, TheThermalStepsCountFromTheTyresStart)
{
    for (double start : {0.05, 12345.6789}) {
        SCOPED_TRACE(start);
        tnc_api_tire *tire = nullptr;
        tnc_api_tire *twin = nullptr;
        ASSERT_TRUE(make_twins({11114, k_thermal, 2}, &tire, &twin));
        const std::vector<step_output> late = run(tire, start, 0, 3000);
        const std::vector<step_output> expected = run(twin, 0.0, 0, 3000);
        const deviation d = compare(late, expected);
        EXPECT_LT(d.largest, 1e-10 * d.scale) << d.largest;
        EXPECT_LT(temperature_deviation(late, expected), 1e-10);
        EXPECT_GT(late.back().varinf[50], late.front().varinf[50] + 1.0);
    }
}

// With the clock at 0.499982 s an update at 0.499991 s has the step at 0.5 s due: it is taken, not
// skipped as a repeat, and the run is that of a twin that never saw the update at 0.499982 s.
TEST_F(HostClock, AnUpdateWithAStepDueIsNeverARepeat)
{
    for (int use_mode : {11114, 11134}) {
        SCOPED_TRACE(use_mode);
        tnc_api_tire *tire = nullptr;
        tnc_api_tire *twin = nullptr;
        ASSERT_TRUE(make_twins({use_mode, k_car, -1, 20}, &tire, &twin));
        ASSERT_NO_FATAL_FAILURE(step_early_then_due(tire, twin, 500, 0.499982, 0.499991));
        expect_identical({read_output(twin)}, {read_output(tire)});
        expect_identical(run(twin, 0.0, 501, 700), run(tire, 0.0, 501, 700));
    }
    // Where the thermal model alone keeps time (steady state), its 0.1 s step is the step due: with
    // the clock at 0.099982 s an update at 0.099991 s takes the thermal step at 0.1 s with its own
    // loads, as the twin does; the temperatures the next update shows are the twin's (its filter
    // never saw 0.099982 s: 9e-8 K measured, 1e-6 K the bound).
    tnc_api_tire *tire = nullptr;
    tnc_api_tire *twin = nullptr;
    ASSERT_TRUE(make_twins({11104, k_thermal, 2}, &tire, &twin));
    ASSERT_NO_FATAL_FAILURE(step_early_then_due(tire, twin, 100, 0.099982, 0.099991));
    const size_t thermal_step_index = offsetof(tnc_external_tyre_state, temperature);
    int steps_taken = 0;
    std::memcpy(&steps_taken, internal_state_image(tire).data() + thermal_step_index, sizeof steps_taken);
    EXPECT_EQ(1, steps_taken);
    EXPECT_LT(temperature_deviation(run(twin, 0.0, 101, 101), run(tire, 0.0, 101, 101)), 1e-6);
}

// ---------------------------------------------------------------------------------------------
// What the clock does allocates nothing

// With the allocation-failure hook armed right after initialisation, a host runs every event of the
// clock: a first update at 100 s (the rigid ring's statics included), steps, a repeat, a save, an
// abandoned step and a restore, an update at the image's time, a failed update and its retry, a
// stabilisation, and a gap beyond 10 s. The library asks for no memory, and every good update
// succeeds.
TEST_F(HostClock, EveryEventOfTheClockAllocatesNothing)
{
    const tyre_kind kinds[] = {{11134, k_thermal, 2, 20}, {11534, k_car, -1, 20}, {11124, k_thermal, 2},
                               {11104, k_thermal, 2}};
    for (const tyre_kind &kind : kinds) {
        SCOPED_TRACE(kind.use_mode);
        tnc_api_tire *tire = make(kind);
        ASSERT_NE(nullptr, tire);
        image_bytes image = internal_state_image(tire);
        const int size = static_cast<int>(image.size());
        const double start = 100.0;
        const bool rigid_ring = kind.use_mode % 100 / 10 == 3;
        host_lines().clear();
        tnc_memory_fail_after(0);
        for (int k = 0; k <= 50; ++k) {
            EXPECT_EQ(1, step(tire, wheel_at(start, k))) << k;
        }
        EXPECT_EQ(1, step(tire, wheel_at(start, 50)));
        EXPECT_EQ(1, tnc_api_tire_get_internal_state(tire, image.data(), size));
        EXPECT_EQ(1, step(tire, wheel_at(start, 51)));
        EXPECT_EQ(1, tnc_api_tire_set_internal_state(tire, image.data(), size));
        EXPECT_EQ(1, step(tire, wheel_at(start, 50)));
        wheel_state flat = wheel_at(start, 51);
        flat.camber = 0.5 * M_PI;
        EXPECT_EQ(0, step(tire, flat));
        EXPECT_EQ(1, step(tire, wheel_at(start, 51)));
        if (rigid_ring) {
            EXPECT_EQ(1, tnc_api_tire_stabilize_rigid_ring(tire));
        }
        for (int k = 52; k <= 60; ++k) {
            EXPECT_EQ(1, step(tire, wheel_at(start + 12.0, k))) << k;
        }
        tnc_memory_fail_after(-1);
        EXPECT_EQ(0, tnc_memory_injected_failures());
        EXPECT_EQ(1, count_lines(2, "more than the 10 s that one update steps through"));
    }
}

} // namespace
