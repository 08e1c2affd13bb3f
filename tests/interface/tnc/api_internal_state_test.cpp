// Saving and restoring a tyre's internal state through the interface: the trajectory after a
// restore repeats bit for bit, in the same tyre or in a tyre of the same number elsewhere.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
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
    const std::string short_buffer = "the buffer of " + std::to_string(full - 1) +
                                     " bytes is shorter than the image of " + std::to_string(full) + " bytes";
    const refusal cases[] = {
        {"it was written by tyre 1, not by tyre 2", second, full, [](tnc_external_tyre_state &) {}},
        {short_buffer.c_str(), first, full - 1, [](tnc_external_tyre_state &) {}},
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
        // A short buffer is also told at DEBUG level in the reference's words.
        const bool short_one = c.size < full;
        EXPECT_EQ(short_one ? 2u : 1u, api_test::host_lines().size()) << c.reason;
        EXPECT_EQ(short_one ? 1 : 0, api_test::count_lines(0, "DEBUG - Unmatching data handling")) << c.reason;
        EXPECT_EQ(1, api_test::count_lines(3, c.reason)) << c.reason;
    }
    // The image as saved is taken without a word.
    api_test::host_lines().clear();
    EXPECT_EQ(1, tnc_api_tire_set_internal_state(first, &saved, full));
    EXPECT_EQ(0u, api_test::host_lines().size());
}

// Far beyond the tyre's data the scalings that multiply stiffnesses and peaks take any number their
// formulas give, zero and negative ones included: an image holding such values is taken and reads
// back as it was. Values that no formula or filter can give (a curvature offset outside [0, 1], a
// pressure ratio or offset outside the tyre data's pressure range, a pressure in a mode that never
// forms it) are refused before anything changes.
TEST_F(InternalStateTest, ThermalScalingsAreTakenWhereTheModelCanLeaveThemAndRefusedElsewhere)
{
    struct value_case {
        const char *name;
        double *field;
        double value;
        bool taken;
    };
    for (int temperature_mode : {2, 3}) {
        SCOPED_TRACE(temperature_mode);
        tnc_api_tire *tire = make_thermal_tire(simulation_);
        ASSERT_NE(nullptr, tire);
        tires_.push_back(tire);
        // make_thermal_tire gives mode 2; mode 3 is the same tyre with the gas pressure.
        if (temperature_mode == 3) {
            tnc_api_tire *pressure_tire = tnc_api_tire_create(simulation_);
            ASSERT_NE(nullptr, pressure_tire);
            tires_.push_back(pressure_tire);
            ASSERT_EQ(1, tnc_api_tire_initialize_simulation_mode(pressure_tire, 11114));
            ASSERT_EQ(1, tnc_api_tire_initialize_tire_property_file(
                             pressure_tire, data_file("tyre_car_fittyp70.tir").c_str()));
            ASSERT_EQ(1, tnc_api_tire_initialize_temperature_and_velocity_mode(pressure_tire, 3));
            ASSERT_EQ(1, tnc_api_tire_init(pressure_tire));
            tire = pressure_tire;
        }
        (void)run_steps(tire, 0, 50, manoeuvre);
        const int size = static_cast<int>(sizeof(tnc_external_tyre_state));
        tnc_external_tyre_state saved;
        ASSERT_EQ(1, tnc_api_tire_get_internal_state(tire, &saved, size));
        // The data's pressure range, 150 to 330 kPa at 220 kPa, as a ratio and an offset.
        const double low = 150000.0 / 220000.0;
        const double high = 330000.0 / 220000.0;
        const bool pressure = temperature_mode == 3;
        tnc_external_tyre_state image;
        tnc_temperature_transient_values &t = image.temperature;
        const value_case cases[] = {
            {"longitudinal carcass stiffness 0", &t.scalings[TNC_TEMPERATURE_SCALING_LONGITUDINAL_STIFFNESS], 0.0, true},
            {"negative lateral carcass stiffness", &t.scalings[TNC_TEMPERATURE_SCALING_LATERAL_STIFFNESS], -1.0, true},
            {"negative slip stiffness", &t.scalings[TNC_TEMPERATURE_SCALING_LATERAL_SLIP_STIFFNESS], -2.1, true},
            {"negative yaw stiffness", &t.scalings[TNC_TEMPERATURE_SCALING_YAW_STIFFNESS], -76.0, true},
            {"tiny peak", &t.scalings[TNC_TEMPERATURE_SCALING_LONGITUDINAL_PEAK], 1.8e-307, true},
            {"huge peak", &t.scalings[TNC_TEMPERATURE_SCALING_LATERAL_PEAK], 1e300, true},
            {"zero shape", &t.scalings[TNC_TEMPERATURE_SCALING_LATERAL_SHAPE], 0.0, true},
            {"node at 0 K", &t.node_temperature[4], 0.0, true},
            {"gas below 0 K", &t.core_temperature, -40.0, true},
            {"curvature offset 1", &t.scalings[TNC_TEMPERATURE_SCALING_LATERAL_CURVATURE_OFFSET], 1.0, true},
            {"huge curvature offset", &t.scalings[TNC_TEMPERATURE_SCALING_LATERAL_CURVATURE_OFFSET], 1e200, false},
            {"negative curvature offset", &t.scalings[TNC_TEMPERATURE_SCALING_LONGITUDINAL_CURVATURE_OFFSET], -0.5,
             false},
            {"zero pressure ratio", &t.inflation_pressure_scaling, 0.0, false},
            {"pressure ratio at the low end", &t.inflation_pressure_scaling, low, pressure},
            {"pressure ratio at the high end", &t.inflation_pressure_scaling, high, pressure},
            {"pressure ratio beyond the high end", &t.inflation_pressure_scaling, high * 1.001, false},
            {"pressure offset of the high end", &t.normalized_pressure_offset, high - 1.0, pressure},
            {"huge pressure offset", &t.normalized_pressure_offset, 3e284, false},
        };
        for (const value_case &c : cases) {
            image = saved;
            *c.field = c.value;
            api_test::host_lines().clear();
            EXPECT_EQ(c.taken ? 1 : 0, tnc_api_tire_set_internal_state(tire, &image, size)) << c.name;
            tnc_external_tyre_state after;
            ASSERT_EQ(1, tnc_api_tire_get_internal_state(tire, &after, size));
            if (c.taken) {
                EXPECT_EQ(0u, api_test::host_lines().size()) << c.name;
                EXPECT_EQ(0, std::memcmp(&image, &after, sizeof(after))) << c.name;
            } else {
                EXPECT_EQ(1, api_test::count_lines(3, "temperature scalings out of range")) << c.name;
                EXPECT_EQ(0, std::memcmp(&saved, &after, sizeof(after))) << c.name;
            }
            // Back to the image as saved, which is still taken.
            ASSERT_EQ(1, tnc_api_tire_set_internal_state(tire, &saved, size)) << c.name;
        }
    }
}

// How a tyre is made: use mode, temperature mode, tyre property file, inflation-pressure override
// (negative: none).
struct tyre_setup {
    int use_mode;
    int temperature_mode;
    std::string file;
    double inflation_pressure;
};

// context, setup => an initialised tyre of the context made so, or nullptr (test failed)
tnc_api_tire *make_set_up(tnc_api_simulation *simulation, const tyre_setup &setup)
{
    tnc_api_tire *tire = tnc_api_tire_create(simulation);
    if (tire == nullptr) {
        ADD_FAILURE() << "no tyre";
        return nullptr;
    }
    EXPECT_EQ(1, tnc_api_tire_initialize_simulation_mode(tire, setup.use_mode));
    EXPECT_EQ(1, tnc_api_tire_initialize_tire_property_file(tire, setup.file.c_str()));
    EXPECT_EQ(1, tnc_api_tire_initialize_temperature_and_velocity_mode(tire, setup.temperature_mode));
    if (setup.inflation_pressure >= 0.0) {
        EXPECT_EQ(1, tnc_api_tire_set_property_value(tire, "tire_properties/OPERATING_CONDITIONS/INFLPRES",
                                                     setup.inflation_pressure));
    }
    if (tnc_api_tire_init(tire) != 1) {
        ADD_FAILURE() << "initialisation failed for use mode " << setup.use_mode;
        tnc_api_tire_terminate(tire);
        return nullptr;
    }
    return tire;
}

// An image names the use mode, the thermal setting and the tyre data it was written with: a tyre
// made otherwise refuses it, whatever its number (writer and tyre are each the first tyre of a
// context of their own), with one error naming what differs, and keeps its state.
TEST_F(InternalStateTest, AnImageOfAnotherUseModeThermalSettingOrTyreDataIsRefused)
{
    const std::string car = data_file("tyre_car_fittyp70.tir");
    const std::string heavier = api_test::tyre_file_with("tyre_car_fittyp70.tir", "FNOMIN", "4100");
    struct foreign_case {
        tyre_setup writer;
        tyre_setup tyre;
        const char *reason;
    };
    const foreign_case cases[] = {
        {{11504, 2, car, -1.0}, {11104, 2, car, -1.0}, "it was written in use mode 11504, not in use mode 11104"},
        {{11134, 2, car, -1.0}, {11534, 2, car, -1.0}, "it was written in use mode 11134, not in use mode 11534"},
        {{11114, 2, car, -1.0}, {31314, 2, car, -1.0}, "it was written in use mode 11114, not in use mode 31314"},
        {{11114, 2, car, -1.0}, {12114, 2, car, -1.0}, "it was written in use mode 11114, not in use mode 12114"},
        {{11114, 2, car, -1.0}, {11114, 3, car, -1.0},
         "it was written with temperature mode 2, not with temperature mode 3"},
        {{11114, 0, car, -1.0}, {11114, 1, car, -1.0},
         "it was written with temperature mode 0, not with temperature mode 1"},
        {{11114, 2, heavier, -1.0}, {11114, 2, car, -1.0}, "it was written with other tyre data"},
        {{11114, 2, car, 250000.0}, {11114, 2, car, -1.0}, "it was written with other tyre data"},
    };
    for (const foreign_case &c : cases) {
        SCOPED_TRACE(c.reason);
        tnc_api_simulation *writer_context = tnc_api_simulation_create_with_logger(&api_test::record_line);
        tnc_api_simulation *tyre_context = tnc_api_simulation_create_with_logger(&api_test::record_line);
        ASSERT_NE(nullptr, writer_context);
        ASSERT_NE(nullptr, tyre_context);
        tnc_api_tire *writer = make_set_up(writer_context, c.writer);
        tnc_api_tire *tire = make_set_up(tyre_context, c.tyre);
        ASSERT_NE(nullptr, writer);
        ASSERT_NE(nullptr, tire);
        (void)run_steps(writer, 0, 100, manoeuvre);
        (void)run_steps(tire, 0, 100, manoeuvre);
        const std::vector<unsigned char> foreign = internal_state_image(writer);
        const std::vector<unsigned char> before = internal_state_image(tire);
        api_test::host_lines().clear();
        EXPECT_EQ(0, tnc_api_tire_set_internal_state(tire, foreign.data(), static_cast<int>(foreign.size())));
        EXPECT_EQ(1u, api_test::host_lines().size());
        EXPECT_EQ(1, api_test::count_lines(3, std::string("Internal state image rejected: ") + c.reason));
        EXPECT_EQ(before, internal_state_image(tire));
        EXPECT_EQ(1, tnc_api_tire_terminate(writer));
        EXPECT_EQ(1, tnc_api_tire_terminate(tire));
        EXPECT_EQ(1, tnc_api_simulation_terminate(writer_context));
        EXPECT_EQ(1, tnc_api_simulation_terminate(tyre_context));
    }
}

// A host saves a tyre, ends its simulation, makes the same tyre again (same use mode and data) in a
// new context and restores: the tyre goes on bit for bit as the first one did after the save.
TEST_F(InternalStateTest, ASavedTyreMadeAgainAfterTheSimulationEndedGoesOnBitForBit)
{
    for (int use_mode : {11114, 11134, 11534}) {
        SCOPED_TRACE(use_mode);
        const tyre_setup setup{use_mode, 2, data_file("tyre_car_fittyp70.tir"), -1.0};
        tnc_api_simulation *first_run = tnc_api_simulation_create_with_logger(&api_test::record_line);
        ASSERT_NE(nullptr, first_run);
        tnc_api_tire *tire = make_set_up(first_run, setup);
        ASSERT_NE(nullptr, tire);
        (void)run_steps(tire, 0, 200, manoeuvre);
        const std::vector<unsigned char> saved = internal_state_image(tire);
        const std::vector<step_output> original = run_steps(tire, 201, 400, manoeuvre);
        EXPECT_EQ(1, tnc_api_tire_terminate(tire));
        EXPECT_EQ(1, tnc_api_simulation_terminate(first_run));

        tnc_api_simulation *second_run = tnc_api_simulation_create_with_logger(&api_test::record_line);
        ASSERT_NE(nullptr, second_run);
        tnc_api_tire *again = make_set_up(second_run, setup);
        ASSERT_NE(nullptr, again);
        api_test::host_lines().clear();
        ASSERT_EQ(1, tnc_api_tire_set_internal_state(again, saved.data(), static_cast<int>(saved.size())));
        EXPECT_EQ(0u, api_test::host_lines().size());
        EXPECT_EQ(saved, internal_state_image(again));
        expect_identical(original, run_steps(again, 201, 400, manoeuvre));
        EXPECT_EQ(1, tnc_api_tire_terminate(again));
        EXPECT_EQ(1, tnc_api_simulation_terminate(second_run));
    }
}

// Every word of an image damaged in turn, by a flip of its lowest bit and of a high bit of its
// top byte, in tyres of several kinds: the restore either refuses the damaged image and the tyre
// keeps its state, or takes it and the image read back is the damaged one, byte for byte (no field
// set anew from the tyre).
TEST_F(InternalStateTest, ADamagedImageIsRefusedOrReadsBackByteForByte)
{
    struct kind {
        tyre_setup setup;
        int solver_mode;
        int steps; // -1: an image from before the first update
    };
    const std::string car = data_file("tyre_car_fittyp70.tir");
    const kind kinds[] = {
        {{11114, 2, car, -1.0}, 0, 60},  {{11134, 3, car, -1.0}, 0, 60}, {{11534, 2, car, -1.0}, 0, 60},
        {{11124, 0, car, -1.0}, 1, 60}, {{11134, 2, car, -1.0}, 0, -1},
    };
    for (const kind &k : kinds) {
        SCOPED_TRACE(k.setup.use_mode);
        tnc_api_simulation *context = tnc_api_simulation_create_with_logger(&api_test::record_line);
        ASSERT_NE(nullptr, context);
        tnc_api_tire *tire = tnc_api_tire_create(context);
        ASSERT_NE(nullptr, tire);
        ASSERT_EQ(1, tnc_api_tire_initialize_simulation_mode(tire, k.setup.use_mode));
        ASSERT_EQ(1, tnc_api_tire_initialize_tire_property_file(tire, k.setup.file.c_str()));
        ASSERT_EQ(1, tnc_api_tire_initialize_temperature_and_velocity_mode(tire, k.setup.temperature_mode));
        ASSERT_EQ(1, tnc_api_tire_initialize_solver_mode(tire, k.solver_mode));
        ASSERT_EQ(1, tnc_api_tire_init(tire));
        if (k.steps >= 0) {
            (void)run_steps(tire, 0, k.steps, manoeuvre);
        }
        const std::vector<unsigned char> image = internal_state_image(tire);
        int taken = 0;
        int refused = 0;
        for (size_t word = 0; word + 4 <= image.size(); word += 4) {
            for (const size_t byte : {word, word + 3}) {
                std::vector<unsigned char> damaged = image;
                damaged[byte] ^= byte == word ? 0x01 : 0x40;
                if (tnc_api_tire_set_internal_state(tire, damaged.data(), static_cast<int>(damaged.size())) == 1) {
                    ++taken;
                    ASSERT_EQ(damaged, internal_state_image(tire)) << "byte " << byte;
                    ASSERT_EQ(1, tnc_api_tire_set_internal_state(tire, image.data(), static_cast<int>(image.size())));
                } else {
                    ++refused;
                    ASSERT_EQ(image, internal_state_image(tire)) << "byte " << byte;
                }
            }
        }
        // Both outcomes occur: most numbers may change, the form of the image may not.
        EXPECT_GT(taken, 100);
        EXPECT_GT(refused, 100);
        EXPECT_EQ(1, tnc_api_tire_terminate(tire));
        EXPECT_EQ(1, tnc_api_simulation_terminate(context));
    }
}

} // namespace
