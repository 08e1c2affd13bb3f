// A tyre rolling over each kind of road through the exported interface: over a road raised by h
// the tyre carries what a tyre on the flat road carries when lowered by h; the host road callback
// answers the same whatever its points-per-call limit; a failing host road refuses the update.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "interface/tnc/api_test_support.h"
#include "tnc_api.h"

namespace {

using api_test::ApiTest;
using api_test::count_lines;
using api_test::data_file;
using api_test::host_lines;
using api_test::read_output;
using api_test::step_output;
using api_test::wheel_state;

constexpr double k_speed = 10.0;
constexpr double k_height = 0.29;
constexpr int k_road_height_output = 36;

// A host road: a raised flat plateau, or a wavy road with varying friction.
struct host_road {
    bool wavy = false;
    double plateau = 0.015;
    int calls = 0;
    int nan_after = -1; // calls answered before the host starts answering NaN heights
    bool fail = false;  // the host has no answer: the callback returns 0
};

int host_road_callback(double time, size_t n, const double *xyz, double *height, double *properties,
                       void *user_data)
{
    (void)time;
    host_road *road = static_cast<host_road *>(user_data);
    ++road->calls;
    if (road->fail) {
        return 0;
    }
    for (size_t k = 0; k < n; ++k) {
        const double x = xyz[3 * k];
        const double y = xyz[3 * k + 1];
        height[k] = road->wavy ? 0.01 * std::sin(2.0 * x) + 0.003 * y : road->plateau;
        if (road->nan_after >= 0 && road->calls > road->nan_after) {
            height[k] = NAN;
        }
        properties[3 * k] = road->wavy ? 0.9 + 0.05 * std::cos(x) : 0.8;
        properties[3 * k + 1] = 0.85;
        properties[3 * k + 2] = 0.0;
    }
    return 1;
}

class RoadRolling : public ApiTest {
protected:
    // use mode, road file or none => an initialised tyre on that road
    tnc_api_tire *tire_on(int use_mode, const char *road_file)
    {
        tnc_api_tire *tire = make_tire();
        EXPECT_EQ(1, tnc_api_tire_initialize_simulation_mode(tire, use_mode));
        EXPECT_EQ(1, tnc_api_tire_initialize_tire_property_file(tire, data_file("tyre_car_fittyp62.tir").c_str()));
        if (road_file != nullptr) {
            EXPECT_EQ(1, tnc_api_tire_initialize_opencrg_file_paths(tire, data_file(road_file).c_str(), nullptr));
        }
        return tire;
    }

    // tyre, x, z, y => one update at x (time x / speed), rolling; the outputs
    step_output step_at(tnc_api_tire *tire, double x, double z, int expected_status = 1, double y = 0.0)
    {
        wheel_state s;
        s.time = x / k_speed;
        s.x = x;
        s.y = y;
        s.z = z;
        s.vx = k_speed;
        s.omega = k_speed * 0.98 / 0.305;
        EXPECT_EQ(expected_status, step(tire, s)) << x;
        return read_output(tire);
    }

    // road height h => Fz of a tyre on the flat road lowered by h, at x
    double flat_road_force(double h, double x)
    {
        tnc_api_tire *flat = make_initialised_tire(11104);
        return step_at(flat, x, k_height - h).varinf[2];
    }
};

TEST_F(RoadRolling, PlankAndPolylineRoadsFromRoadDataFiles)
{
    struct row {
        int use_mode;
        const char *file;
        double raised_x, raised_height, ramp_x;
    };
    const row table[] = {
        {21104, "road_plank_wide.rdf", 3.0, 0.021, 2.003},
        {21104, "road_polyline_plateau.rdf", 4.0, 0.02, 1.5},
        {22104, "road_polyline_plateau.rdf", 4.0, 0.03, 1.5}, // right-hand tyre
    };
    for (const row &r : table) {
        tnc_api_tire *tire = tire_on(r.use_mode, r.file);
        ASSERT_EQ(1, tnc_api_tire_init(tire)) << r.file;
        double previous_fz = 0.0;
        for (double x = 0.0; x <= r.raised_x; x += 0.01) {
            const step_output out = step_at(tire, x, k_height);
            ASSERT_TRUE(std::isfinite(out.varinf[2]) && std::isfinite(out.varinf[k_road_height_output])) << x;
            // Climbing onto the raised part presses the tyre harder, never less.
            EXPECT_GE(out.varinf[2], previous_fz - 1e-6) << r.file << " " << x;
            previous_fz = out.varinf[2];
        }
        const step_output raised = step_at(tire, r.raised_x, k_height);
        EXPECT_NEAR(raised.varinf[k_road_height_output], r.raised_height, 1e-12) << r.file;
        const double expected = flat_road_force(r.raised_height, r.raised_x);
        EXPECT_NEAR(raised.varinf[2], expected, 1e-9 * expected) << r.file;
        const step_output ramp = step_at(tire, r.ramp_x, k_height);
        EXPECT_GT(ramp.varinf[k_road_height_output], 0.0) << r.file;
        EXPECT_LT(ramp.varinf[k_road_height_output], r.raised_height) << r.file;
    }
}

TEST_F(RoadRolling, OpenCrgRoads)
{
#if defined(TNC_FILE_TABLE)
    GTEST_SKIP() << "road files come only from the in-memory table in this build";
#endif
    // A level road file raised by 15 mm carries the tyre like the flat road lowered by 15 mm.
    tnc_api_tire *level = tire_on(21104, "road_crg_level.crg");
    ASSERT_EQ(1, tnc_api_tire_init(level));
    (void)step_at(level, 4.9, k_height);
    const step_output raised = step_at(level, 5.0, k_height);
    EXPECT_NEAR(raised.varinf[k_road_height_output], 0.015, 1e-6);
    const double expected = flat_road_force(0.015, 5.0);
    // The grid is held in single precision: 0.015 to about 1e-9 m, a few mN of force.
    EXPECT_NEAR(raised.varinf[2], expected, 1e-5 * expected);

    // A friction file as the second name: at x = 2 m it gives 0.7 where the height file alone
    // gives 1, and a locked-up wheel brakes with about that much less force.
    tnc_api_tire *slippery = make_tire();
    ASSERT_EQ(1, tnc_api_tire_initialize_simulation_mode(slippery, 21104));
    ASSERT_EQ(1, tnc_api_tire_initialize_tire_property_file(slippery, data_file("tyre_car_fittyp62.tir").c_str()));
    ASSERT_EQ(1, tnc_api_tire_initialize_opencrg_file_paths(slippery, data_file("road_crg_level.crg").c_str(),
                                                            data_file("road_crg_friction.crg").c_str()));
    ASSERT_EQ(1, tnc_api_tire_init(slippery));
    double braking_force[2];
    tnc_api_tire *const braked[2] = {level, slippery};
    for (int i = 0; i < 2; ++i) {
        wheel_state s;
        s.time = 1.0 + i;
        s.x = 2.0;
        s.z = k_height;
        s.vx = k_speed;
        s.omega = 0.0;
        ASSERT_EQ(1, step(braked[i], s));
        braking_force[i] = read_output(braked[i]).force[0];
    }
    EXPECT_LT(braking_force[0], 0.0);
    EXPECT_NEAR(braking_force[1] / braking_force[0], 0.7, 0.05);

    // The binary cobblestone road: every step answered, the load following the stones.
    tnc_api_tire *cobbles = tire_on(21104, "crg/crg-bin/belgian_block.crg");
    ASSERT_EQ(1, tnc_api_tire_init(cobbles));
    double lowest = 1e9;
    double highest = -1e9;
    for (int k = 0; k < 800; ++k) {
        const step_output out = step_at(cobbles, 0.01 * k, k_height);
        ASSERT_TRUE(std::isfinite(out.force[2]) && std::isfinite(out.varinf[k_road_height_output])) << k;
        lowest = std::min(lowest, out.varinf[2]);
        highest = std::max(highest, out.varinf[2]);
    }
    EXPECT_GT(highest - lowest, 100.0);
}

TEST_F(RoadRolling, HostRoadCallbackOnARaisedPlateau)
{
    host_road road;
    tnc_api_tire *tire = tire_on(1104, nullptr);
    ASSERT_EQ(1, tnc_api_tire_initialize_external_road_callback(tire, host_road_callback, 4, &road));
    ASSERT_EQ(1, tnc_api_tire_init(tire));
    const step_output out = step_at(tire, 1.0, k_height);
    EXPECT_GT(road.calls, 0);
    EXPECT_NEAR(out.varinf[k_road_height_output], 0.015, 1e-12);
    const double expected = flat_road_force(0.015, 1.0);
    EXPECT_NEAR(out.varinf[2], expected, 1e-9 * expected);
}

TEST_F(RoadRolling, HostRoadCallbackGivesTheSameRunForAnyPointLimit)
{
    std::vector<std::vector<double>> runs;
    for (size_t limit : {1, 7, 3000}) {
        host_road road;
        road.wavy = true;
        tnc_api_tire *tire = tire_on(31114, nullptr); // digit 3: the host road callback as well
        ASSERT_EQ(1, tnc_api_tire_initialize_external_road_callback(tire, host_road_callback, limit, &road));
        ASSERT_EQ(1, tnc_api_tire_init(tire));
        std::vector<double> run;
        for (int k = 0; k < 300; ++k) {
            const step_output out = step_at(tire, 0.01 * k, k_height);
            run.insert(run.end(), out.force, out.force + 3);
            run.insert(run.end(), out.moment, out.moment + 3);
            run.insert(run.end(), out.varinf, out.varinf + TNC_API_VARINF_SIZE);
        }
        runs.push_back(run);
    }
    ASSERT_EQ(runs[0].size(), runs[1].size());
    EXPECT_EQ(0, std::memcmp(runs[0].data(), runs[1].data(), runs[0].size() * sizeof(double)));
    EXPECT_EQ(0, std::memcmp(runs[0].data(), runs[2].data(), runs[0].size() * sizeof(double)));
}

TEST_F(RoadRolling, AHostRoadThatAnswersNaNFailsTheUpdate)
{
    host_road road;
    road.nan_after = 3;
    tnc_api_tire *tire = tire_on(1104, nullptr);
    ASSERT_EQ(1, tnc_api_tire_initialize_external_road_callback(tire, host_road_callback, 3000, &road));
    ASSERT_EQ(1, tnc_api_tire_init(tire));
    host_lines().clear();
    int failed = 0;
    for (int k = 0; k < 10; ++k) {
        wheel_state s;
        s.time = 0.01 * k;
        s.x = k_speed * s.time;
        s.z = k_height;
        s.vx = k_speed;
        s.omega = k_speed / 0.3;
        const int calls_before = road.calls;
        const int status = step(tire, s);
        const bool answered_nan = road.calls > calls_before && road.calls > road.nan_after;
        EXPECT_EQ(answered_nan ? 0 : 1, status) << k;
        failed += status == 0 ? 1 : 0;
    }
    EXPECT_GT(failed, 0);
    EXPECT_EQ(failed, count_lines(3, "The external road callback returned a non-finite height, friction or curvature"));
}

// A host road that fails for a while, on every contact and dynamics mode: each failing update
// returns 0 with exactly one ERROR, the one naming the callback, leaves the outputs of the last
// good update, and the tyre then rolls on exactly like a twin that never saw those updates.
TEST_F(RoadRolling, AFailingHostRoadRefusesTheUpdateWithOneError)
{
    for (int use_mode : {1104, 1114, 1124, 1134, 1504, 1514, 31114}) {
        host_road road;
        road.wavy = true;
        host_road twin_road = road;
        tnc_api_tire *tire = tire_on(use_mode, nullptr);
        tnc_api_tire *twin = tire_on(use_mode, nullptr);
        ASSERT_EQ(1, tnc_api_tire_initialize_external_road_callback(tire, host_road_callback, 7, &road));
        ASSERT_EQ(1, tnc_api_tire_initialize_external_road_callback(twin, host_road_callback, 7, &twin_road));
        ASSERT_EQ(1, tnc_api_tire_init(tire));
        ASSERT_EQ(1, tnc_api_tire_init(twin));
        for (int k = 0; k < 60; ++k) {
            const double x = 0.01 * k;
            const bool failing = k >= 20 && k < 30;
            road.fail = failing;
            host_lines().clear();
            const step_output before = read_output(tire);
            const step_output out = step_at(tire, x, k_height, failing ? 0 : 1);
            if (failing) {
                ASSERT_EQ(1u, host_lines().size()) << use_mode << " " << k;
                EXPECT_EQ(0u, host_lines()[0].text.find("ERROR - Error return from tnc_api external road evaluate call"))
                    << host_lines()[0].text;
                EXPECT_EQ(0, std::memcmp(&before, &out, sizeof out)) << use_mode << " " << k;
                continue;
            }
            EXPECT_EQ(0, count_lines(3, "")) << use_mode << " " << k;
            const step_output expected = step_at(twin, x, k_height);
            EXPECT_EQ(0, std::memcmp(&expected, &out, sizeof out)) << use_mode << " " << k;
        }
    }
}

// Before any good update the outputs are those a tyre has before its first update: all 0.
TEST_F(RoadRolling, AHostRoadThatFailsFromTheStartGivesNoContact)
{
    host_road road;
    road.fail = true;
    tnc_api_tire *tire = tire_on(1504, nullptr);
    ASSERT_EQ(1, tnc_api_tire_initialize_external_road_callback(tire, host_road_callback, 3000, &road));
    ASSERT_EQ(1, tnc_api_tire_init(tire));
    host_lines().clear();
    const step_output out = step_at(tire, 0.0, k_height, 0);
    EXPECT_EQ(1, count_lines(3, ""));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(0.0, out.force[i]);
        EXPECT_EQ(0.0, out.moment[i]);
    }
    for (double value : out.varinf) {
        EXPECT_EQ(0.0, value);
    }
    EXPECT_EQ(1, road.calls) << "the host is not asked again within the update";
}

// A limit of 0 points per call never calls the callback: a contact that queries the road is
// refused at initialisation with one ERROR; the moving road, which needs no callback, accepts it.
TEST_F(RoadRolling, APointLimitOfZeroIsRefusedWhereTheRoadIsQueried)
{
    const struct {
        int use_mode;
        int accepted;
    } cases[] = {{1104, 0}, {1004, 0}, {31114, 0}, {1504, 0}, {1304, 1}, {31314, 1}};
    for (const auto &c : cases) {
        host_road road;
        tnc_api_tire *tire = tire_on(c.use_mode, nullptr);
        ASSERT_EQ(1, tnc_api_tire_initialize_external_road_callback(tire, host_road_callback, 0, &road));
        host_lines().clear();
        EXPECT_EQ(c.accepted, tnc_api_tire_init(tire)) << c.use_mode;
        EXPECT_EQ(c.accepted != 0 ? 0 : 1, count_lines(3, "")) << c.use_mode;
        EXPECT_EQ(c.accepted != 0 ? 0 : 1, count_lines(3, "requires a points-per-call limit of at least 1"))
            << c.use_mode;
    }
}

// Once a tyre is initialised on a road, stepping over it takes no memory: on the road, and on an
// OpenCRG road also beside it and past its end, with the smooth and the enveloping contact.
TEST_F(RoadRolling, UpdatesOnEveryRoadAllocateNothing)
{
    struct row {
        int use_mode;
        const char *file; // nullptr: the host road callback
        double x_start;   // the cobblestone road runs from x = 0 to about 10 m, 3.4 m wide about y = 0
        double y;
    };
    const row table[] = {{21104, "road_plank_wide.rdf", 0.0, 0.0},
                         {21114, "road_polyline_plateau.rdf", 0.0, 0.0},
                         {21104, "crg/crg-bin/belgian_block.crg", 0.0, 0.0},
                         {21104, "crg/crg-bin/belgian_block.crg", 0.0, 4.7},
                         {21104, "crg/crg-bin/belgian_block.crg", 11.0, 0.0},
                         {21504, "crg/crg-bin/belgian_block.crg", 0.0, 0.0},
                         {21504, "crg/crg-bin/belgian_block.crg", 0.0, -4.7},
                         {21504, "crg/crg-bin/belgian_block.crg", 11.0, 0.0},
                         {1104, nullptr, 0.0, 0.0}};
    for (const row &r : table) {
#if defined(TNC_FILE_TABLE)
        if (r.file != nullptr && std::string(r.file).find(".crg") != std::string::npos) {
            continue; // road files come only from the in-memory table in this build
        }
#endif
        host_road road;
        road.wavy = true;
        tnc_api_tire *tire = tire_on(r.use_mode, r.file);
        if (r.file == nullptr) {
            ASSERT_EQ(1, tnc_api_tire_initialize_external_road_callback(tire, host_road_callback, 7, &road));
        }
        ASSERT_EQ(1, tnc_api_tire_init(tire));
        tnc_memory_fail_after(0);
        for (int k = 0; k < 400; ++k) {
            (void)step_at(tire, r.x_start + 0.01 * k, k_height, 1, r.y);
        }
        EXPECT_EQ(0, tnc_memory_injected_failures()) << r.use_mode << " at " << r.x_start << ", " << r.y;
        tnc_memory_fail_after(-1);
    }
}

TEST_F(RoadRolling, TheHostRoadWithoutCallbackIsRefused)
{
    host_lines().clear();
    tnc_api_tire *tire = tire_on(1104, nullptr);
    EXPECT_EQ(0, tnc_api_tire_init(tire));
    EXPECT_EQ(1, count_lines(3, "Input error : Road type external (0XXXX or 3XXXX) requires a road callback"));
}

} // namespace
