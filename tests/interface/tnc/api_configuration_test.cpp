// Configuration of a tyre before its initialisation: use-mode digits, tyre data, road, solver,
// overrides; and what initialisation makes of them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "api_test_support.h"
#include "interface/tnc/tnc_api_objects.h"
#include "kernel/dynamics/tnc_platform_data.h"
#include "tnc_api.h"

namespace {

using api_test::ApiTest;
using api_test::count_lines;
using api_test::data_file;
using api_test::host_lines;

// These tests configure a tyre through the public calls and then read the handle's own fields,
// which shows what was stored as well as what was returned. Setters return 1 when they accept and
// 0 when they refuse. Where initialisation matters, the use mode and the tyre data are set first,
// and the test then looks at the log, the platform data or the outputs of a step. The host's log
// lines are shared, so they are cleared right before the call under test. Calls spelled tire and
// tyre are mixed on one handle, which holds both to the same behaviour.
TEST_F(ApiTest, DigitSettersReplaceOneDigitOfTheUseMode)
{
    tnc_api_tire *tire = make_tire();
    ASSERT_NE(nullptr, tire);
    ASSERT_EQ(1, tnc_api_tire_initialize_simulation_mode(tire, 11115));
    // Each setter owns one decimal place: from the right, magic formula, dynamics, contact, side,
    // road. Here the tens digit goes from 1 to 3, so 11115 - 10 + 30 = 11135 and the other digits
    // stay.
    EXPECT_EQ(1, tnc_api_tire_initialize_dynamics_mode(tire, 3));
    EXPECT_EQ(11135, tire->use_mode);
    EXPECT_EQ(1, tnc_api_tire_initialize_road_type(tire, 2));
    EXPECT_EQ(21135, tire->use_mode);
    EXPECT_EQ(1, tnc_api_tyre_initialize_tyre_side(tire, 4));
    EXPECT_EQ(24135, tire->use_mode);
    EXPECT_EQ(1, tnc_api_tyre_initialize_contact_mode(tire, 5));
    EXPECT_EQ(24535, tire->use_mode);
    EXPECT_EQ(1, tnc_api_tyre_initialize_magic_formula_mode(tire, 0));
    EXPECT_EQ(24530, tire->use_mode);
    // A road digit of 0 leaves a shorter number, 24530 - 20000 = 4530; the other digits keep their
    // places.
    EXPECT_EQ(1, tnc_api_tyre_initialize_road_type(tire, 0));
    EXPECT_EQ(4530, tire->use_mode);
    EXPECT_EQ(1, tnc_api_tyre_initialize_dynamics_mode(tire, 0));
    EXPECT_EQ(4500, tire->use_mode);
    // Digits outside 0 to 9 and negative use modes are refused and change nothing.
    host_lines().clear();
    EXPECT_EQ(0, tnc_api_tire_initialize_dynamics_mode(tire, 10));
    EXPECT_EQ(0, tnc_api_tire_initialize_tire_side(tire, -1));
    EXPECT_EQ(0, tnc_api_tire_initialize_simulation_mode(tire, -11104));
    EXPECT_EQ(4500, tire->use_mode);
    EXPECT_EQ(3, count_lines(3, ""));
    // A digit that would carry the number beyond the int range is refused.
    ASSERT_EQ(1, tnc_api_tire_initialize_simulation_mode(tire, 2147483647));
    // The ten-thousands digit is 8, so 9 would give 2147493647, above the int maximum of
    // 2147483647. Digit 0 takes 80000 away and fits.
    EXPECT_EQ(0, tnc_api_tire_initialize_road_type(tire, 9));
    EXPECT_EQ(2147483647, tire->use_mode);
    EXPECT_EQ(1, tnc_api_tire_initialize_road_type(tire, 0));
    EXPECT_EQ(2147403647, tire->use_mode);
}

TEST_F(ApiTest, ThePropertyArrayMustHoldExactly400Values)
{
    tnc_api_tire *tire = make_tire();
    ASSERT_NE(nullptr, tire);
    // One value more than the array holds, so the call with length 401 has real memory behind it.
    // The 3.0 tells copied values from the initial zeros.
    std::vector<double> values(401, 3.0);
    EXPECT_EQ(0, tnc_api_tire_initialize_tire_property_data(tire, values.data(), 399));
    EXPECT_EQ(0, tnc_api_tyre_initialize_tyre_property_data(tire, values.data(), 401));
    // Read before the accepted call: a refused length must not copy even a part, so both ends are
    // still zero.
    EXPECT_EQ(0.0, tire->typarr[0]);
    EXPECT_EQ(0.0, tire->typarr[399]);
    EXPECT_EQ(1, tnc_api_tire_initialize_tire_property_data(tire, values.data(), 400));
    EXPECT_EQ(3.0, tire->typarr[399]);
}

TEST_F(ApiTest, SolverModeIsZeroOrOne)
{
    tnc_api_tire *tire = make_tire();
    ASSERT_NE(nullptr, tire);
    EXPECT_EQ(1, tnc_api_tire_initialize_solver_mode(tire, 1));
    EXPECT_EQ(1, tire->external_solver);
    // The setter updates the state count at once, without waiting for initialisation: 40 states
    // for a host that integrates, 0 with the internal solver.
    EXPECT_EQ(40, tire->state_count);
    EXPECT_EQ(0, tnc_api_tire_initialize_solver_mode(tire, 2));
    EXPECT_EQ(0, tnc_api_tyre_initialize_solver_mode(tire, -1));
    // A refused mode leaves both the solver flag and the state count as the last accepted call set
    // them.
    EXPECT_EQ(1, tire->external_solver);
    EXPECT_EQ(40, tire->state_count);
    EXPECT_EQ(1, tnc_api_tire_initialize_solver_mode(tire, 0));
    EXPECT_EQ(0, tire->external_solver);
    EXPECT_EQ(0, tire->state_count);
}

TEST_F(ApiTest, RoadFileNamesAreJoinedAndLimited)
{
    tnc_api_tire *tire = make_tire();
    ASSERT_NE(nullptr, tire);
    EXPECT_EQ(1, tnc_api_tire_initialize_opencrg_file_paths(tire, "a.crg", nullptr));
    EXPECT_STREQ("a.crg", tire->road_string);
    EXPECT_EQ(5, tire->road_string_length);
    // An empty second name counts as none, like null: no separator is added.
    EXPECT_EQ(1, tnc_api_tire_initialize_opencrg_file_paths(tire, "a.crg", ""));
    EXPECT_STREQ("a.crg", tire->road_string);
    EXPECT_EQ(1, tnc_api_tyre_initialize_opencrg_file_paths(tire, "a.crg", "b.crg"));
    EXPECT_STREQ("a.crg;b.crg", tire->road_string);
    // 5 + 1 + 5 characters; the length leaves out the terminator.
    EXPECT_EQ(11, tire->road_string_length);
    // Two names and the separator fit in 2024 characters with the terminator, not one more.
    const std::string a(1011, 'a');
    const std::string b(1011, 'b');
    // 1011 + 1 + 1011 = 2023 characters, 2024 with the terminator.
    EXPECT_EQ(1, tnc_api_tire_initialize_opencrg_file_paths(tire, a.c_str(), b.c_str()));
    EXPECT_EQ(2023, tire->road_string_length);
    EXPECT_EQ(0, tnc_api_tire_initialize_opencrg_file_paths(tire, (a + "a").c_str(), b.c_str()));
    // Unlike a refused digit, a refused pair of names does not keep the previous value: the road
    // string is gone, and names must be set again.
    EXPECT_EQ(nullptr, tire->road_string);
    EXPECT_EQ(0, tire->road_string_length);
}

TEST_F(ApiTest, ARoadCallbackReplacesTheRoadFiles)
{
    tnc_api_tire *tire = make_tire();
    ASSERT_NE(nullptr, tire);
    ASSERT_EQ(1, tnc_api_tire_initialize_opencrg_file_paths(tire, "a.crg", "b.crg"));
    int user_data = 5;
    // It captures nothing, so it converts to the plain function pointer that the call takes.
    auto callback = [](double, size_t, const double *, double *, double *, void *) { return 1; };
    EXPECT_EQ(1, tnc_api_tire_initialize_external_road_callback(tire, callback, 64, &user_data));
    // The unary plus forces that conversion, so two function pointers are compared.
    EXPECT_EQ(+callback, tire->road_callback);
    EXPECT_EQ(&user_data, tire->road_callback_user_data);
    EXPECT_EQ(64u, tire->road_callback_max_points);
    EXPECT_EQ(99, tire->sti_road_mode);
    // Replaced by an empty string, not by null as after names that are too long.
    EXPECT_STREQ("", tire->road_string);
    EXPECT_EQ(0, tire->road_string_length);
}

TEST_F(ApiTest, TheMovingRoadContactClearsTheRoadCallbackBeforeTheKernelIsBuilt)
{
    tnc_api_tire *tire = make_tire();
    ASSERT_NE(nullptr, tire);
    int user_data = 5;
    auto callback = [](double, size_t, const double *, double *, double *, void *) { return 1; };
    ASSERT_EQ(1, tnc_api_tire_initialize_external_road_callback(tire, callback, 64, &user_data));
    // The hundreds digit 3 selects the moving road contact; the number has no road digit.
    ASSERT_EQ(1, tnc_api_tire_initialize_simulation_mode(tire, 1304));
    ASSERT_EQ(1, tnc_api_tire_initialize_tire_property_file(tire, data_file("tyre_car_fittyp62.tir").c_str()));
    (void)tnc_api_tire_init(tire); // the moving road itself is not part of this version
    // The result of init is ignored, so the callback, its user data and its point limit must be
    // cleared whether init succeeds or not.
    EXPECT_EQ(nullptr, tire->road_callback);
    EXPECT_EQ(nullptr, tire->road_callback_user_data);
    EXPECT_EQ(0u, tire->road_callback_max_points);
    EXPECT_STREQ("", tire->road_string);
}

TEST_F(ApiTest, OnlyTheInflationPressureCanBeSetAndOnlyBeforeInitialisation)
{
    tnc_api_tire *tire = make_tire();
    ASSERT_NE(nullptr, tire);
    host_lines().clear();
    // The value is an ordinary pressure; it is the property name that is refused, and the log
    // repeats it in full.
    EXPECT_EQ(0, tnc_api_tire_set_property_value(tire, "tire_properties/OPERATING_CONDITIONS/NOMPRES", 2e5));
    EXPECT_EQ(1, count_lines(3, "Unknown property: tire_properties/OPERATING_CONDITIONS/NOMPRES"));
    EXPECT_EQ(1, tnc_api_tire_set_property_value(tire, "tire_properties/OPERATING_CONDITIONS/INFLPRES", 2.5e5));
    EXPECT_EQ(2.5e5, tire->inflation_pressure);
    // The path may also start with tyre_properties, and a second call replaces the first value.
    EXPECT_EQ(1, tnc_api_tyre_set_property_value(tire, "tyre_properties/OPERATING_CONDITIONS/INFLPRES", 2.4e5));
    EXPECT_EQ(2.4e5, tire->inflation_pressure);
    ASSERT_EQ(1, tnc_api_tire_initialize_simulation_mode(tire, 11104));
    ASSERT_EQ(1, tnc_api_tire_initialize_tire_property_file(tire, data_file("tyre_car_fittyp62.tir").c_str()));
    ASSERT_EQ(1, tnc_api_tire_init(tire));
    // Initialisation carries the stored override into the model, where it takes the place of the
    // pressure from the tyre data.
    EXPECT_EQ(2.4e5, tire->platform_data->tyre_properties.model.INFLPRES);
    // After initialisation even the accepted name is refused, and the stored pressure stays as it
    // was.
    EXPECT_EQ(0, tnc_api_tire_set_property_value(tire, "tire_properties/OPERATING_CONDITIONS/INFLPRES", 2e5));
    EXPECT_EQ(2.4e5, tire->inflation_pressure);
}

TEST_F(ApiTest, RefusedOverridesOnlyWarn)
{
    tnc_api_tire *tire = make_tire();
    ASSERT_NE(nullptr, tire);
    ASSERT_EQ(1, tnc_api_tire_initialize_simulation_mode(tire, 11104));
    ASSERT_EQ(1, tnc_api_tire_initialize_tire_property_file(tire, data_file("tyre_car_fittyp62.tir").c_str()));
    // The setter takes even 1e-9: the range is checked at initialisation, not here.
    ASSERT_EQ(1, tnc_api_tire_set_property_value(tire, "tire_properties/OPERATING_CONDITIONS/INFLPRES", 1e-9));
    // A thermal model is not supported by this model version.
    ASSERT_EQ(1, tnc_api_tire_initialize_temperature_and_velocity_mode(tire, 2));
    host_lines().clear();
    // Both requests are turned down, yet init succeeds, so a host learns of it only from the
    // warnings.
    EXPECT_EQ(1, tnc_api_tire_init(tire));
    EXPECT_EQ(1, count_lines(2, "WARNING - Requested inlation pressure out of range"));
    EXPECT_EQ(1, count_lines(2, "WARNING - Requested temperature and velocity model is incorrect"));
    // The model runs at its usual pressure, not at the refused 1e-9.
    EXPECT_EQ(220000.0, tire->platform_data->tyre_properties.model.INFLPRES);
}

TEST_F(ApiTest, TemperatureModeZeroIsAcceptedQuietlyByEveryModelVersion)
{
    tnc_api_tire *tire = make_tire();
    ASSERT_NE(nullptr, tire);
    ASSERT_EQ(1, tnc_api_tire_initialize_simulation_mode(tire, 11104));
    ASSERT_EQ(1, tnc_api_tire_initialize_tire_property_file(tire, data_file("tyre_car_fittyp62.tir").c_str()));
    // Mode 0 is set explicitly, so this covers a request for 0 and not just the absence of a
    // request.
    ASSERT_EQ(1, tnc_api_tire_initialize_temperature_and_velocity_mode(tire, 0));
    host_lines().clear();
    EXPECT_EQ(1, tnc_api_tire_init(tire));
    // Counts severity 2, the level of the warnings that mode 2 brings.
    EXPECT_EQ(0, count_lines(2, ""));
}

// A file set on the tyre wins over its array, and the array then holds the file's values; the
// array alone then initialises an identical tyre.
TEST_F(ApiTest, TheFileOverwritesTheArrayAndTheArrayAloneGivesTheSameTyre)
{
    tnc_api_tire *from_file = make_tire();
    ASSERT_NE(nullptr, from_file);
    std::vector<double> junk(400, 0.0);
    // Differs from the 62 that the file puts in this place, so the check after init shows which
    // source won.
    junk[1] = 61.0;
    ASSERT_EQ(1, tnc_api_tire_initialize_tire_property_data(from_file, junk.data(), 400));
    ASSERT_EQ(1, tnc_api_tire_initialize_simulation_mode(from_file, 11104));
    ASSERT_EQ(1, tnc_api_tire_initialize_tire_property_file(from_file, data_file("tyre_car_fittyp62.tir").c_str()));
    ASSERT_EQ(1, tnc_api_tire_init(from_file));
    EXPECT_EQ(62.0, from_file->typarr[1]);

    tnc_api_tire *from_array = make_tire();
    ASSERT_NE(nullptr, from_array);
    // The array is taken from the first tyre after its init, when it holds the file's values. No
    // file is set on this tyre, so the array is its only source.
    ASSERT_EQ(1, tnc_api_tire_initialize_tire_property_data(from_array, from_file->typarr, 400));
    ASSERT_EQ(1, tnc_api_tire_initialize_simulation_mode(from_array, 11104));
    ASSERT_EQ(1, tnc_api_tire_init(from_array));

    // Sliding sideways, leaning and turning about 3 % slower than free rolling at a 0.305 m radius
    // (38.2 rad/s), so a difference in the longitudinal, lateral or camber data can show in the
    // outputs.
    api_test::wheel_state s;
    s.vx = 12.0;
    s.vy = -0.6;
    s.omega = 12.0 * 0.97 / 0.305;
    s.camber = 0.02;
    ASSERT_EQ(1, step(from_file, s));
    ASSERT_EQ(1, step(from_array, s));
    const api_test::step_output a = api_test::read_output(from_file);
    const api_test::step_output b = api_test::read_output(from_array);
    for (int i = 0; i < 3; ++i) {
        // Compared without a tolerance: the same data and the same input must give the same
        // numbers to the last bit.
        EXPECT_EQ(a.force[i], b.force[i]);
        EXPECT_EQ(a.moment[i], b.moment[i]);
    }
    for (int i = 0; i < TNC_API_VARINF_SIZE; ++i) {
        EXPECT_EQ(a.varinf[i], b.varinf[i]) << "output " << i;
    }
}

TEST_F(ApiTest, RoadStringAndRoadTypeMustAgree)
{
    tnc_api_tire *flat = make_tire();
    ASSERT_NE(nullptr, flat);
    ASSERT_EQ(1, tnc_api_tire_initialize_simulation_mode(flat, 11104));
    ASSERT_EQ(1, tnc_api_tire_initialize_tire_property_file(flat, data_file("tyre_car_fittyp62.tir").c_str()));
    ASSERT_EQ(1, tnc_api_tire_initialize_opencrg_file_paths(flat, "road.crg", nullptr));
    host_lines().clear();
    // Road digit 1 has no use for a road file, so the name is only warned about and init succeeds.
    EXPECT_EQ(1, tnc_api_tire_init(flat));
    EXPECT_EQ(1, count_lines(2, "WARNING - The road property file is unsupported. Please, do not select one"));

    tnc_api_tire *files = make_tire();
    ASSERT_NE(nullptr, files);
    // Road digit 2 needs files and none are set, so this disagreement is an error where the other
    // was a warning.
    ASSERT_EQ(1, tnc_api_tire_initialize_simulation_mode(files, 21104));
    ASSERT_EQ(1, tnc_api_tire_initialize_tire_property_file(files, data_file("tyre_car_fittyp62.tir").c_str()));
    host_lines().clear();
    EXPECT_EQ(0, tnc_api_tire_init(files));
    EXPECT_EQ(1, count_lines(3, "Input error : Road type OpenCRG (2XXXX) requires road model file(s)"));
    // A name that does not fit the 1024 characters of the road creation data fails the split.
    const std::string long_name(1024, 'r');
    // The same handle is configured again after its failed init. The joined names take 1024 + 1 +
    // 5 = 1030 characters, within the setter's limit, so the call succeeds; only init, which
    // splits them, finds that 1024 characters and a terminator do not fit.
    ASSERT_EQ(1, tnc_api_tire_initialize_opencrg_file_paths(files, long_name.c_str(), "b.crg"));
    host_lines().clear();
    EXPECT_EQ(0, tnc_api_tire_init(files));
    EXPECT_EQ(1, count_lines(3, "Program Error. buffer not large enough to hold sub string."));
    // A failed init leaves no platform data behind on the handle.
    EXPECT_EQ(nullptr, files->platform_data);
}

TEST_F(ApiTest, PresetOutputsAreReadBeforeTheFirstUpdate)
{
    tnc_api_tire *tire = make_tire();
    ASSERT_NE(nullptr, tire);
    // Six different values, so a swapped axis or a force read as a moment would show.
    const double force[3] = {1.0, 2.0, 3.0};
    const double moment[3] = {4.0, 5.0, 6.0};
    // Neither a use mode nor tyre data nor init comes before this: the presets can be written and
    // read on a newly made tyre.
    EXPECT_EQ(1, tnc_api_tyre_initialize_outputs(tire, force, moment));
    const api_test::step_output out = api_test::read_output(tire);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(force[i], out.force[i]);
        EXPECT_EQ(moment[i], out.moment[i]);
    }
}

} // namespace
