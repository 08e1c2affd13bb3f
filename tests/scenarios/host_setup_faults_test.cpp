// What a host sees when its set-up or its wheel cannot be used: one message naming the reason,
// a failing status, and outputs that never carry loads no road gave.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "generic/tnc_memory.h"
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

constexpr double k_pi = 3.14159265358979323846;

// => number of recorded ERROR lines
int error_count()
{
    int n = 0;
    for (const api_test::host_line &l : host_lines()) {
        n += l.severity == 3 ? 1 : 0;
    }
    return n;
}

TEST_F(ApiTest, ATyreWithoutDataFailsWithOneMessage)
{
    tnc_api_tire *tire = make_tire();
    ASSERT_NE(nullptr, tire);
    ASSERT_EQ(1, tnc_api_tire_initialize_simulation_mode(tire, 11104));
    host_lines().clear();
    EXPECT_EQ(0, tnc_api_tire_init(tire));
    EXPECT_EQ(1, error_count());
    EXPECT_EQ(1, count_lines(3, "no tyre data configured"));
    EXPECT_EQ(0, count_lines("FITTYP"));

    // An empty path is no file either.
    ASSERT_EQ(1, tnc_api_tire_initialize_tire_property_file(tire, ""));
    host_lines().clear();
    EXPECT_EQ(0, tnc_api_tire_init(tire));
    EXPECT_EQ(1, error_count());

    // The tyre stays configured: with data it initialises.
    ASSERT_EQ(1, tnc_api_tire_initialize_tire_property_file(tire, data_file("tyre_car_fittyp62.tir").c_str()));
    EXPECT_EQ(1, tnc_api_tire_init(tire));
}

TEST_F(ApiTest, AnArrayOfTyreDataIsStillRead)
{
    // The stand-alone evaluation leaves the checked tyre data of a file in the host's array.
    std::array<double, TNC_API_TYPARR_SIZE> typarr{};
    char error_text[TNC_API_MF_EVAL_ERROR_TEXT_SIZE] = {0};
    tnc_api_mf_eval_context *eval = tnc_api_mf_eval_initialize(
        11104, data_file("tyre_car_fittyp62.tir").c_str(), typarr.data(), typarr.size(), -1, nullptr, error_text);
    ASSERT_NE(nullptr, eval) << error_text;
    tnc_api_mf_eval_terminate(eval);
    // Its callback (none) was the last registered: the simulation's is set again.
    ASSERT_EQ(1, tnc_api_simulation_set_log_handler(simulation_, &api_test::record_line));

    tnc_api_tire *tire = make_tire();
    ASSERT_NE(nullptr, tire);
    ASSERT_EQ(1, tnc_api_tire_initialize_simulation_mode(tire, 11104));
    ASSERT_EQ(1, tnc_api_tire_initialize_tire_property_data(tire, typarr.data(), typarr.size()));
    host_lines().clear();
    EXPECT_EQ(1, tnc_api_tire_init(tire));
    EXPECT_EQ(0, count_lines("no tyre data configured"));
}

TEST_F(ApiTest, ARoadThatCannotBeCreatedIsReportedOnlyByItsReason)
{
    tnc_api_tire *tire = make_tire();
    ASSERT_NE(nullptr, tire);
    ASSERT_EQ(1, tnc_api_tire_initialize_simulation_mode(tire, 21104));
    ASSERT_EQ(1, tnc_api_tire_initialize_tire_property_file(tire, data_file("tyre_car_fittyp62.tir").c_str()));
    ASSERT_EQ(1, tnc_api_tire_initialize_opencrg_file_paths(tire, "no_such_road_file.rdf", nullptr));
    host_lines().clear();
    EXPECT_EQ(0, tnc_api_tire_init(tire));
    EXPECT_EQ(0, count_lines("Program error"));
    // The reason, then the platform's summary.
    ASSERT_GE(error_count(), 2);
    EXPECT_NE(std::string::npos, host_lines().back().text.find("Internal tyre structure initialization failed"));
}

TEST_F(ApiTest, NoAllocationFailureAtInitialisationIsReportedAsANullPointer)
{
    // Each allocation of an initialisation refused in turn: the refusal is reported by what
    // failed, never by the objects built on it afterwards.
    // A failed initialisation leaves the tyre configured, so one tyre serves every attempt.
    tnc_api_tire *tire = make_tire();
    ASSERT_NE(nullptr, tire);
    ASSERT_EQ(1, tnc_api_tire_initialize_simulation_mode(tire, 11114));
    ASSERT_EQ(1, tnc_api_tire_initialize_tire_property_file(tire, data_file("tyre_car_fittyp62.tir").c_str()));
    bool initialised = false;
    for (long n = 0; n < 100000 && !initialised; ++n) {
        host_lines().clear();
        tnc_memory_fail_after(n);
        initialised = tnc_api_tire_init(tire) == 1;
        tnc_memory_fail_after(-1);
        EXPECT_EQ(0, count_lines("null pointer")) << "allocation " << n;
    }
    EXPECT_TRUE(initialised);
}

// A wheel lying flat on the road: its plane holds no contact point.
class FlatWheel : public ApiTest, public ::testing::WithParamInterface<std::tuple<int, int, double>> {};

TEST_P(FlatWheel, ReportsTheLoadsOfNoContactAndRecovers)
{
    const int use_mode = std::get<0>(GetParam());
    const int solver_mode = std::get<1>(GetParam());
    const double camber = std::get<2>(GetParam());
    tnc_api_tire *tire = make_initialised_tire(use_mode, "tyre_car_fittyp62.tir", solver_mode);
    ASSERT_NE(nullptr, tire);
    if (solver_mode == 1) {
        size_t n = 0;
        ASSERT_EQ(1, tnc_api_tire_get_state_size(tire, &n));
        std::array<double, TNC_API_MAXIMUM_STATE_SIZE> states{};
        ASSERT_EQ(1, tnc_api_tire_set_state(tire, states.data(), states.size()));
    }
    wheel_state upright;
    upright.vx = 10.0;
    upright.omega = 10.0 * 1.02 / 0.305;
    upright.vy = 0.5;
    ASSERT_EQ(1, step(tire, upright));
    const step_output before = read_output(tire);
    ASSERT_GT(before.varinf[2], 1000.0);

    wheel_state flat = upright;
    flat.time = 0.01;
    flat.camber = camber;
    host_lines().clear();
    EXPECT_EQ(0, step(tire, flat));
    EXPECT_GE(count_lines(3, "no contact point found"), 1);
    const step_output out = read_output(tire);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(0.0, out.force[i]) << "force " << i;
        EXPECT_EQ(0.0, out.moment[i]) << "moment " << i;
    }
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(0.0, out.varinf[i]) << "output " << i;
    }

    // Upright again, the contact is found again and loads the wheel as before.
    wheel_state again = upright;
    again.time = 0.02;
    EXPECT_EQ(1, step(tire, again));
    const step_output after = read_output(tire);
    EXPECT_NEAR(before.varinf[2], after.varinf[2], 0.05 * before.varinf[2]);
    EXPECT_GT(after.force[2], 1000.0);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, FlatWheel,
                         ::testing::Combine(::testing::Values(11104, 11114), ::testing::Values(0, 1),
                                            ::testing::Values(0.5 * k_pi, -0.5 * k_pi)));

} // namespace
