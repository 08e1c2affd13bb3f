// Internal-state images and the thermal model: an image refused where it does not fit the tyre's
// thermal model (written with the model off and restored with it on, or the other way round), with
// one error naming the reason and the tyre going on as its twin does; and a thermal tyre's own image,
// written deep in the road, taken back after every update.
#include <gtest/gtest.h>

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
using api_test::read_output;
using api_test::step_output;
using api_test::wheel_state;

constexpr int k_log_error = 3;

// time => a braking, cornering wheel with a swinging slip angle, so that the states move
wheel_state cornering(double time)
{
    wheel_state s;
    s.time = time;
    s.vx = 16.0;
    s.vy = -0.8 + 0.3 * std::sin(9.0 * time);
    s.omega = 0.96 * 16.0 / 0.305;
    return s;
}

// time => the same wheel at 10 m/s with its centre 5 cm above the road: a load of about 316 kN, far
// beyond the tyre's data
wheel_state deep_in_the_road(double time)
{
    wheel_state s = cornering(time);
    s.vx = 10.0;
    s.vy = -0.5;
    s.omega = 0.96 * 10.0 / 0.305;
    s.z = 0.05;
    return s;
}

class ThermalImages : public ApiTest {
protected:
    // context, use mode, temperature mode => an initialised tyre of tyre_car_fittyp70.tir
    static tnc_api_tire *make_in(tnc_api_simulation *simulation, int use_mode, int temperature_mode)
    {
        tnc_api_tire *tire = tnc_api_tire_create(simulation);
        if (tire == nullptr) {
            ADD_FAILURE() << "no tyre";
            return nullptr;
        }
        EXPECT_EQ(1, tnc_api_tire_initialize_simulation_mode(tire, use_mode));
        EXPECT_EQ(1, tnc_api_tire_initialize_tire_property_file(
                         tire, api_test::data_file("tyre_car_fittyp70.tir").c_str()));
        EXPECT_EQ(1, tnc_api_tire_initialize_temperature_and_velocity_mode(tire, temperature_mode));
        EXPECT_EQ(1, tnc_api_tire_init(tire));
        return tire;
    }
};

// The writer and the tyre that is offered its image are each the first tyre of a context of their
// own, so that the image passes the check of the tyre's number and meets the thermal check: the
// temperature mode the image names, and for an image of an earlier version, which names none (the
// slot of the fingerprint zero), the thermal state it holds.
TEST_F(ThermalImages, AnImageThatDoesNotFitTheThermalModelIsRefusedAndChangesNothing)
{
    struct foreign_case {
        int use_mode;
        int writer_mode;
        int tyre_mode;
        const char *reason;
        const char *reason_without_fingerprint;
    };
    const char *const off_into_on =
        "Internal state image rejected: it holds no temperatures, and the tyre's thermal model is on";
    const char *const on_into_off =
        "Internal state image rejected: it holds a thermal state, and the tyre's thermal model is off";
    const foreign_case cases[] = {
        {11104, 0, 2, "it was written with temperature mode 0, not with temperature mode 2", off_into_on},
        {11114, 0, 2, "it was written with temperature mode 0, not with temperature mode 2", off_into_on},
        {11104, 2, 0, "it was written with temperature mode 2, not with temperature mode 0", on_into_off},
        {11114, 2, 0, "it was written with temperature mode 2, not with temperature mode 0", on_into_off},
    };
    for (const foreign_case &c : cases) {
        const std::string name = std::to_string(c.use_mode) + ", thermal model " + std::to_string(c.writer_mode) +
                                 " into " + std::to_string(c.tyre_mode);
        tnc_api_simulation *writer_context = tnc_api_simulation_create_with_logger(&api_test::record_line);
        tnc_api_simulation *tyre_context = tnc_api_simulation_create_with_logger(&api_test::record_line);
        ASSERT_NE(nullptr, writer_context);
        ASSERT_NE(nullptr, tyre_context);
        tnc_api_tire *writer = make_in(writer_context, c.use_mode, c.writer_mode);
        tnc_api_tire *tire = make_in(tyre_context, c.use_mode, c.tyre_mode);
        tnc_api_tire *twin = make_in(simulation_, c.use_mode, c.tyre_mode);
        ASSERT_NE(nullptr, writer);
        ASSERT_NE(nullptr, tire);
        ASSERT_NE(nullptr, twin);
        tires_.push_back(twin);
        (void)run_steps(writer, 0, 300, cornering);
        (void)run_steps(tire, 0, 300, cornering);
        (void)run_steps(twin, 0, 300, cornering);
        std::vector<unsigned char> foreign = internal_state_image(writer);

        host_lines().clear();
        EXPECT_EQ(0, tnc_api_tire_set_internal_state(tire, foreign.data(), static_cast<int>(foreign.size()))) << name;
        EXPECT_EQ(1u, host_lines().size()) << name;
        EXPECT_EQ(1, count_lines(k_log_error, c.reason)) << name;
        std::memset(foreign.data(), 0, sizeof(tnc_transient_ode));
        host_lines().clear();
        EXPECT_EQ(0, tnc_api_tire_set_internal_state(tire, foreign.data(), static_cast<int>(foreign.size()))) << name;
        EXPECT_EQ(1u, host_lines().size()) << name;
        EXPECT_EQ(1, count_lines(k_log_error, c.reason_without_fingerprint)) << name;
        expect_identical(run_steps(twin, 301, 600, cornering), run_steps(tire, 301, 600, cornering));

        EXPECT_EQ(1, tnc_api_tire_terminate(writer));
        EXPECT_EQ(1, tnc_api_tire_terminate(tire));
        EXPECT_EQ(1, tnc_api_simulation_terminate(writer_context));
        EXPECT_EQ(1, tnc_api_simulation_terminate(tyre_context));
    }
}

// Deep in the road the load is far beyond the tyre's data and the lateral carcass stiffness scaling
// is formed where its formula breaks down; the image holds what the tyre made of it, and the tyre
// takes it back without a word and repeats the steps taken after it.
TEST_F(ThermalImages, AThermalTyreTakesBackItsOwnImageFromDeepInTheRoad)
{
    for (int use_mode : {11104, 11114, 11134}) {
        tnc_api_tire *tire = make_in(simulation_, use_mode, 2);
        ASSERT_NE(nullptr, tire);
        tires_.push_back(tire);
        const std::vector<step_output> before = run_steps(tire, 0, 300, deep_in_the_road);
        EXPECT_GT(before.back().force[2], 3e5) << use_mode;
        const std::vector<unsigned char> own = internal_state_image(tire);
        const std::vector<step_output> original = run_steps(tire, 301, 400, deep_in_the_road);

        host_lines().clear();
        EXPECT_EQ(1, tnc_api_tire_set_internal_state(tire, own.data(), static_cast<int>(own.size()))) << use_mode;
        EXPECT_EQ(0u, host_lines().size()) << (host_lines().empty() ? "" : host_lines().front().text);
        expect_identical(original, run_steps(tire, 301, 400, deep_in_the_road));
    }
}

// An image of an earlier version holds 0 in the thermal values 24 to 26 (no origin of the thermal
// steps, no marks of the filters): its thermal steps keep to the host's 0.1 s grid and its filters
// have started when their times are not -1, as that version read them. A tyre that started at 0 s has
// both, so such an image of it is taken back without a word and repeats the steps taken after it.
TEST_F(ThermalImages, AnImageOfAnEarlierVersionIsReadAsThatVersionWroteIt)
{
    for (int temperature_mode : {1, 2, 3}) {
        tnc_api_tire *tire = make_in(simulation_, 11114, temperature_mode);
        ASSERT_NE(nullptr, tire);
        tires_.push_back(tire);
        (void)run_steps(tire, 0, 300, cornering);
        std::vector<unsigned char> image = internal_state_image(tire);
        const std::vector<step_output> original = run_steps(tire, 301, 500, cornering);
        const size_t origin = offsetof(tnc_external_tyre_state, temperature) +
                              offsetof(tnc_temperature_transient_values, step_origin);
        std::memset(image.data() + origin, 0, 3 * sizeof(double));

        host_lines().clear();
        EXPECT_EQ(1, tnc_api_tire_set_internal_state(tire, image.data(), static_cast<int>(image.size())))
            << temperature_mode;
        EXPECT_EQ(0u, host_lines().size());
        expect_identical(original, run_steps(tire, 301, 500, cornering));
    }
}

// time => a wheel at 30 m/s along the deep-step polyline road, its centre 0.29 m above the level
// part: on the shelf from 27 ms on, under a load of some 340 kN, far beyond the tyre's data
wheel_state onto_the_shelf(double time)
{
    wheel_state s;
    s.time = time;
    s.x = 30.0 * time;
    s.vx = 30.0;
    s.omega = 0.96 * 30.0 / 0.305;
    s.z = 0.29;
    return s;
}

// thermal state => true when a scaling lies where earlier versions refused it (below 1e-3 or above
// 1e3: the slip-stiffness and carcass scalings turn negative this deep)
bool holds_a_scaling_refused_before(const tnc_temperature_transient_values &t)
{
    for (double scaling : t.scalings) {
        if (scaling != 0.0 && !(std::fabs(scaling) >= 1e-3 && scaling <= 1e3)) {
            return true;
        }
    }
    return false;
}

// A thermal tyre with the gas pressure (temperature mode 3) on a polyline road deep enough for a
// load of some 300 kN takes back the image of every update, without a word, and reads it back as it
// was; restoring it changes nothing: the tyre goes on as its twin that was never restored.
TEST_F(ThermalImages, DeepOnAPolylineRoadTheTyreTakesBackTheImageOfEveryUpdate)
{
#if defined(TNC_FILE_TABLE)
    GTEST_SKIP() << "road files come only from the in-memory table in this build";
#endif
    for (int use_mode : {21104, 21114, 21134, 21514}) {
        SCOPED_TRACE(use_mode);
        tnc_api_tire *pair[2] = {nullptr, nullptr};
        for (tnc_api_tire *&tire : pair) {
            tire = make_tire();
            ASSERT_NE(nullptr, tire);
            ASSERT_EQ(1, tnc_api_tire_initialize_simulation_mode(tire, use_mode));
            ASSERT_EQ(1, tnc_api_tire_initialize_tire_property_file(
                             tire, api_test::data_file("tyre_car_fittyp70.tir").c_str()));
            ASSERT_EQ(1, tnc_api_tire_initialize_opencrg_file_paths(
                             tire, api_test::data_file("road_polyline_deep_step.rdf").c_str(), nullptr));
            ASSERT_EQ(1, tnc_api_tire_initialize_temperature_and_velocity_mode(tire, 3));
            ASSERT_EQ(1, tnc_api_tire_init(tire));
        }
        tnc_api_tire *tire = pair[0];
        tnc_api_tire *twin = pair[1];
        int refused_before = 0;
        for (int k = 0; k <= 300; ++k) {
            ASSERT_EQ(1, step(twin, onto_the_shelf(0.001 * k))) << k;
            ASSERT_EQ(1, step(tire, onto_the_shelf(0.001 * k))) << k;
            const step_output out = read_output(tire);
            if (k == 88) {
                EXPECT_GT(out.force[2], 2.5e5);
                EXPECT_LT(out.force[2], 4e5);
            }
            const std::vector<unsigned char> own = internal_state_image(tire);
            host_lines().clear();
            ASSERT_EQ(1, tnc_api_tire_set_internal_state(tire, own.data(), static_cast<int>(own.size()))) << k;
            ASSERT_EQ(0u, host_lines().size()) << k << ": " << host_lines().front().text;
            ASSERT_EQ(own, internal_state_image(tire)) << k;
            tnc_external_tyre_state image;
            ASSERT_EQ(sizeof(image), own.size());
            std::memcpy(&image, own.data(), sizeof(image));
            refused_before += holds_a_scaling_refused_before(image.temperature) ? 1 : 0;
            expect_identical({read_output(twin)}, {out});
        }
        // Without the rigid ring the run reaches scalings that earlier versions refused, from 58 to
        // 63 ms on.
        if (use_mode != 21134) {
            EXPECT_GT(refused_before, 10);
        }
    }
}

} // namespace
