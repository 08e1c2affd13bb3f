// Saving and restoring a tyre's internal state through the interface: the trajectory after a
// restore repeats bit for bit, in the same tyre or in a tyre of the same number elsewhere.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "api_test_support.h"
#include "platform/generic/tnc_external_data.h"
#include "tnc_api.h"

namespace {

using api_test::ApiTest;
using api_test::data_file;
using api_test::expect_identical;
using api_test::internal_state_image;
using api_test::manoeuvre;
using api_test::read_output;
using api_test::step_output;
using api_test::wheel_state;

// A thermal (version 70, temperature mode 2) transient tyre, so that equations, temperatures and
// the contact's data all take part.
class InternalStateTest : public ApiTest {
protected:
    tnc_api_tire *make_thermal_tire(tnc_api_simulation *simulation, int use_mode = 11114)
    {
        tnc_api_tire *tire = tnc_api_tire_create(simulation);
        EXPECT_NE(nullptr, tire);
        if (tire == nullptr) {
            return nullptr;
        }
        EXPECT_EQ(1, tnc_api_tire_initialize_simulation_mode(tire, use_mode));
        EXPECT_EQ(1, tnc_api_tire_initialize_tire_property_file(tire, data_file("tyre_car_fittyp70.tir").c_str()));
        EXPECT_EQ(1, tnc_api_tire_initialize_temperature_and_velocity_mode(tire, 2));
        EXPECT_EQ(1, tnc_api_tire_init(tire));
        return tire;
    }

    // steps => two thermal tyres of the context (numbers 1 and 2, terminated by the fixture), each
    // run for the steps; both stay nullptr when one cannot be made
    void make_pair(int steps, tnc_api_tire **p_first, tnc_api_tire **p_second)
    {
        tnc_api_tire *first = make_thermal_tire(simulation_);
        tnc_api_tire *second = make_thermal_tire(simulation_);
        ASSERT_NE(nullptr, first);
        ASSERT_NE(nullptr, second);
        tires_.push_back(first);
        tires_.push_back(second);
        (void)run_steps(first, 0, steps, manoeuvre);
        (void)run_steps(second, 0, steps, manoeuvre);
        *p_first = first;
        *p_second = second;
    }
};

TEST_F(InternalStateTest, RestoringRepeatsTheTrajectoryBitForBit)
{
    tnc_api_tire *tire = make_thermal_tire(simulation_);
    ASSERT_NE(nullptr, tire);
    tires_.push_back(tire);
    size_t size = 0;
    ASSERT_EQ(1, tnc_api_tire_get_required_internal_state_size(tire, &size));
    (void)run_steps(tire, 0, 400, manoeuvre);
    std::vector<unsigned char> image(size);
    ASSERT_EQ(1, tnc_api_tire_get_internal_state(tire, image.data(), static_cast<int>(size)));
    const std::vector<step_output> original = run_steps(tire, 401, 700, manoeuvre);
    // The temperatures moved while the state was saved: the image carries more than equations.
    EXPECT_NE(original.front().varinf[50], original.back().varinf[50]);

    ASSERT_EQ(1, tnc_api_tire_set_internal_state(tire, image.data(), static_cast<int>(size)));
    expect_identical(original, run_steps(tire, 401, 700, manoeuvre));
    ASSERT_EQ(1, tnc_api_tyre_set_internal_state(tire, image.data(), static_cast<int>(size)));
    expect_identical(original, run_steps(tire, 401, 700, manoeuvre));

    // A tyre of the same number in another context takes the image and steps on from it.
    tnc_api_simulation *other = tnc_api_simulation_create_with_logger(&api_test::record_line);
    ASSERT_NE(nullptr, other);
    tnc_api_tire *twin = make_thermal_tire(other);
    ASSERT_NE(nullptr, twin);
    ASSERT_EQ(1, tnc_api_tyre_set_internal_state(twin, image.data(), static_cast<int>(size)));
    expect_identical(original, run_steps(twin, 401, 700, manoeuvre));
    EXPECT_EQ(1, tnc_api_tire_terminate(twin));
    EXPECT_EQ(1, tnc_api_simulation_terminate(other));
}

// A restored tyre steps on from the image's time: the update after the save, taken once with the
// wheel 2 cm lower and abandoned by the restore, is taken again at the usual height and gives what
// a twin that never took the abandoned step gives, in every dynamics mode; until then the tyre
// hands out the abandoned step's outputs. The step to 0.200 s is also a step of the thermal model.
TEST_F(InternalStateTest, ARestoredTyreRepeatsTheStepsTakenAfterTheSave)
{
    for (int use_mode : {11104, 11114, 11124, 11134}) {
        tnc_api_tire *tire = make_thermal_tire(simulation_, use_mode);
        tnc_api_tire *twin = make_thermal_tire(simulation_, use_mode);
        ASSERT_NE(nullptr, tire);
        ASSERT_NE(nullptr, twin);
        tires_.push_back(tire);
        tires_.push_back(twin);
        (void)run_steps(tire, 0, 199, manoeuvre);
        (void)run_steps(twin, 0, 199, manoeuvre);
        const std::vector<unsigned char> image = internal_state_image(tire);
        wheel_state lower = manoeuvre(0.2);
        lower.z -= 0.02;
        ASSERT_EQ(1, step(tire, lower));
        const step_output abandoned = read_output(tire);
        ASSERT_EQ(1, tnc_api_tire_set_internal_state(tire, image.data(), static_cast<int>(image.size())));
        // Until the next update the outputs handed out are still the abandoned step's.
        const step_output before_update = read_output(tire);
        EXPECT_EQ(0, std::memcmp(&abandoned, &before_update, sizeof abandoned)) << use_mode;
        const std::vector<step_output> repeated = run_steps(tire, 200, 260, manoeuvre);
        const std::vector<step_output> expected = run_steps(twin, 200, 260, manoeuvre);
        // The abandoned step differs from the twin's: had it been kept, the outputs would show it.
        EXPECT_NE(0, std::memcmp(&abandoned, &expected.front(), sizeof abandoned)) << use_mode;
        SCOPED_TRACE(use_mode);
        expect_identical(expected, repeated);
    }
}

// An image taken before the first update holds no time of an update: restored after a run, the
// tyre starts over, its update at time 0 stepped and not skipped, and repeats the run.
TEST_F(InternalStateTest, AnImageFromBeforeTheFirstUpdateStartsTheTyreOver)
{
    tnc_api_tire *tire = make_thermal_tire(simulation_);
    ASSERT_NE(nullptr, tire);
    tires_.push_back(tire);
    const std::vector<unsigned char> image = internal_state_image(tire);
    const std::vector<step_output> first = run_steps(tire, 0, 50, manoeuvre);
    ASSERT_EQ(1, tnc_api_tire_set_internal_state(tire, image.data(), static_cast<int>(image.size())));
    expect_identical(first, run_steps(tire, 0, 50, manoeuvre));
}

TEST_F(InternalStateTest, AnImageFitsOnlyTheTyreOfItsNumber)
{
    tnc_api_tire *first = nullptr;
    tnc_api_tire *second = nullptr;
    make_pair(50, &first, &second);
    ASSERT_NE(nullptr, second);
    size_t size = 0;
    ASSERT_EQ(1, tnc_api_tire_get_required_internal_state_size(first, &size));
    std::vector<unsigned char> image(size);
    ASSERT_EQ(1, tnc_api_tyre_get_internal_state(first, image.data(), static_cast<int>(size)));
    (void)run_steps(second, 51, 60, manoeuvre);
    EXPECT_EQ(0, tnc_api_tire_set_internal_state(second, image.data(), static_cast<int>(size)));
    EXPECT_EQ(0, tnc_api_tire_set_internal_state(first, image.data(), static_cast<int>(size) - 1));
    EXPECT_EQ(0, tnc_api_tire_get_internal_state(first, image.data(), static_cast<int>(size) - 1));
    EXPECT_EQ(0, tnc_api_tire_get_internal_state(first, image.data(), -5));
    EXPECT_EQ(0, tnc_api_tire_set_internal_state(first, image.data(), -5));
    // A refused image left the second tyre as it was: it steps on like an untouched twin.
    tnc_api_tire *third = make_thermal_tire(simulation_);
    ASSERT_NE(nullptr, third);
    tires_.push_back(third);
    (void)run_steps(third, 0, 60, manoeuvre);
    const std::vector<step_output> after = run_steps(second, 61, 70, manoeuvre);
    const std::vector<step_output> twin = run_steps(third, 61, 70, manoeuvre);
    for (size_t k = 0; k < after.size(); ++k) {
        EXPECT_EQ(0, std::memcmp(&after[k], &twin[k], sizeof(step_output))) << "step " << k;
    }
}

// A host sees a refused image only through its log: each refusal is one ERROR line that names why.
TEST_F(InternalStateTest, EachRefusedImageIsOneErrorNamingTheReason)
{
    tnc_api_tire *first = nullptr;
    tnc_api_tire *second = nullptr;
    make_pair(20, &first, &second);
    ASSERT_NE(nullptr, second);
    size_t size = 0;
    ASSERT_EQ(1, tnc_api_tire_get_required_internal_state_size(first, &size));
    ASSERT_EQ(sizeof(tnc_external_tyre_state), size);
    tnc_external_tyre_state saved;
    ASSERT_EQ(1, tnc_api_tire_get_internal_state(first, &saved, static_cast<int>(size)));
    const int full = static_cast<int>(size);

    struct refusal {
        const char *reason;
        tnc_api_tire *tire;
        int size;
        void (*damage)(tnc_external_tyre_state &);
    };
    const refusal cases[] = {
        {"it was written by tyre 1, not by tyre 2", second, full, [](tnc_external_tyre_state &) {}},
        {"Unmatching data handling", first, full - 1, [](tnc_external_tyre_state &) {}},
        {"its valid flag is not set", first, full, [](tnc_external_tyre_state &i) { i.valid = 0; }},
        {"Required input is not yet set or initialized", first, full,
         [](tnc_external_tyre_state &i) { i.transient_system.isSet = 0; }},
        {"equations do not match the tyre's mode", first, full,
         [](tnc_external_tyre_state &i) { i.transient_system.firstOde -= 1; }},
        {"time is not finite", first, full, [](tnc_external_tyre_state &i) { i.time = std::nan(""); }},
        {"temperature scalings out of range", first, full,
         [](tnc_external_tyre_state &i) { i.temperature.inflation_pressure_scaling = 0.0; }},
    };
    for (const refusal &c : cases) {
        tnc_external_tyre_state image = saved;
        c.damage(image);
        api_test::host_lines().clear();
        EXPECT_EQ(0, tnc_api_tire_set_internal_state(c.tire, &image, c.size)) << c.reason;
        EXPECT_EQ(1u, api_test::host_lines().size()) << c.reason;
        EXPECT_EQ(1, api_test::count_lines(3, c.reason)) << c.reason;
    }
    // The image as saved is taken without a word.
    api_test::host_lines().clear();
    EXPECT_EQ(1, tnc_api_tire_set_internal_state(first, &saved, full));
    EXPECT_EQ(0u, api_test::host_lines().size());
}

// An image whose thermal scalings no run can produce (zero, negative, tiny or huge factors, a zero
// pressure ratio) is refused before anything changes: restored, it would make relaxation lengths
// infinite and forces NaN.
TEST_F(InternalStateTest, ThermalScalingsOutOfRangeAreRefused)
{
    tnc_api_tire *tire = make_thermal_tire(simulation_);
    ASSERT_NE(nullptr, tire);
    tires_.push_back(tire);
    (void)run_steps(tire, 0, 50, manoeuvre);
    size_t size = 0;
    ASSERT_EQ(1, tnc_api_tire_get_required_internal_state_size(tire, &size));
    ASSERT_EQ(sizeof(tnc_external_tyre_state), size);
    tnc_external_tyre_state saved;
    ASSERT_EQ(1, tnc_api_tire_get_internal_state(tire, &saved, static_cast<int>(size)));

    struct bad_value {
        const char *name;
        double *field;
        double value;
    };
    tnc_external_tyre_state image;
    const bad_value cases[] = {
        {"longitudinal carcass stiffness 0", &image.temperature.scalings[TNC_TEMPERATURE_SCALING_LONGITUDINAL_STIFFNESS], 0.0},
        {"lateral carcass stiffness 0", &image.temperature.scalings[TNC_TEMPERATURE_SCALING_LATERAL_STIFFNESS], 0.0},
        {"longitudinal slip stiffness 0", &image.temperature.scalings[TNC_TEMPERATURE_SCALING_LONGITUDINAL_SLIP_STIFFNESS], 0.0},
        {"negative carcass stiffness", &image.temperature.scalings[TNC_TEMPERATURE_SCALING_LONGITUDINAL_STIFFNESS], -1.0},
        {"tiny peak", &image.temperature.scalings[TNC_TEMPERATURE_SCALING_LONGITUDINAL_PEAK], 1.8e-307},
        {"huge peak", &image.temperature.scalings[TNC_TEMPERATURE_SCALING_LATERAL_PEAK], 1e300},
        {"zero shape", &image.temperature.scalings[TNC_TEMPERATURE_SCALING_LATERAL_SHAPE], 0.0},
        {"huge curvature offset", &image.temperature.scalings[TNC_TEMPERATURE_SCALING_LATERAL_CURVATURE_OFFSET], 1e200},
        {"zero pressure ratio", &image.temperature.inflation_pressure_scaling, 0.0},
        {"huge pressure offset", &image.temperature.normalized_pressure_offset, 3e284},
    };
    for (const bad_value &c : cases) {
        image = saved;
        *c.field = c.value;
        EXPECT_EQ(0, tnc_api_tire_set_internal_state(tire, &image, static_cast<int>(size))) << c.name;
        tnc_external_tyre_state after;
        ASSERT_EQ(1, tnc_api_tire_get_internal_state(tire, &after, static_cast<int>(size)));
        EXPECT_EQ(0, std::memcmp(&saved, &after, size)) << c.name;
    }
    // The image as saved is still taken.
    EXPECT_EQ(1, tnc_api_tire_set_internal_state(tire, &saved, static_cast<int>(size)));
}

} // namespace
