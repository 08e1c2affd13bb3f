// Internal-state images and the thermal model: an image refused where it does not fit the tyre's
// thermal model (written with the model off and restored with it on, or the other way round), with
// one error naming the reason and the tyre going on as its twin does; and a thermal tyre's own image,
// written deep in the road, taken back.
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
// own, so that the image passes the check of the tyre's number and meets the thermal check.
TEST_F(ThermalImages, AnImageThatDoesNotFitTheThermalModelIsRefusedAndChangesNothing)
{
    struct foreign_case {
        int use_mode;
        int writer_mode;
        int tyre_mode;
        const char *reason;
    };
    const foreign_case cases[] = {
        {11104, 0, 2, "Internal state image rejected: it holds no temperatures, and the tyre's thermal model is on"},
        {11114, 0, 2, "Internal state image rejected: it holds no temperatures, and the tyre's thermal model is on"},
        {11104, 2, 0, "Internal state image rejected: it holds a thermal state, and the tyre's thermal model is off"},
        {11114, 2, 0, "Internal state image rejected: it holds a thermal state, and the tyre's thermal model is off"},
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
        const std::vector<unsigned char> foreign = internal_state_image(writer);

        host_lines().clear();
        EXPECT_EQ(0, tnc_api_tire_set_internal_state(tire, foreign.data(), static_cast<int>(foreign.size()))) << name;
        EXPECT_EQ(1u, host_lines().size()) << name;
        EXPECT_EQ(1, count_lines(k_log_error, c.reason)) << name;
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

} // namespace
