// The STI road with a stand-in routine in C: job codes, arguments, error flags, non-finite answers.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "generic/foundation_log_capture.h"
#include "generic/tnc_memory.h"
#include "kernel/road/road_test_support.h"
#include "kernel/road/sti_road_stand_in.h"
#include "kernel/road/tnc_road_sti.h"
#include "platform/generic/tnc_simulation_mode.h"

namespace {

// Creation data for the stand-in: height 0.01 + 0.02 x + 2 y (road mode 2), friction 0.9, 0.8,
// curvature 0.003.
tnc_road_init_data sti_init()
{
    tnc_road_init_data init;
    std::memset(&init, 0, sizeof(init));
    init.sti.routine = sti_stand_in_routine;
    init.sti.tyre_id = 7;
    init.sti.road_mode = 2;
    init.sti.parameter_count = 5;
    const double parameters[] = {0.01, 0.02, 0.9, 0.8, 0.003};
    std::memcpy(init.sti.parameters, parameters, sizeof(parameters));
    std::strcpy(init.sti.road_string, "stand-in road");
    // Length of the text without its terminating zero.
    init.sti.road_string_length = 13;
    return init;
}

class StiRoad : public ::testing::Test {
protected:
    void SetUp() override { sti_stand_in_reset(); }
    void TearDown() override { sti_stand_in_reset(); }
    FoundationLogCapture log_;
};

} // namespace

// Follows one road through start, two evaluations and end. The last_ fields keep only the latest
// call, so the values of the start call are checked before the first evaluation replaces them.
TEST_F(StiRoad, JobCodesAndArgumentsOverTheRoadsLife)
{
    tnc_road_init_data init = sti_init();
    tnc_road *road = tnc_road_create(&init, TNC_ROAD_TYPE_STI);
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(g_sti_stand_in.calls_of_job[TNC_STI_JOB_INIT], 1);
    EXPECT_EQ(g_sti_stand_in.last_point_limit, 3000);
    EXPECT_EQ(g_sti_stand_in.last_time, 0.0);

    std::vector<tnc_road_contour_point> points = road_test::points_at({{1.0, 0.0}, {2.0, 0.1}, {0.0, -0.1}, {3.0, 0.0}});
    tnc_road_contour contour = road_test::contour_over(points, 4.25);
    // Set to non-zero so that the zero expected after the evaluation shows that the road wrote the
    // velocity.
    contour.road_velocity = TNC_VECTOR{1.0, 1.0, 1.0};
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(tnc_road_evaluate_road(road, &contour), TNC_SUCCESS);
        // The routine overwrote its copy of the block at every call; the road's block is intact.
        EXPECT_DOUBLE_EQ(points[0].height, 0.01 + 0.02 * 1.0);
        // Gives 0.01 + 0.04 + 0.2 = 0.25. Had the 99 written by the routine reached the road's
        // block, the result would be 99.24.
        EXPECT_DOUBLE_EQ(points[1].height, 0.01 + 0.02 * 2.0 + 2.0 * 0.1);
        EXPECT_DOUBLE_EQ(points[2].height, 0.01 - 2.0 * 0.1);
        EXPECT_EQ(points[3].mu_x, 0.9);
        EXPECT_EQ(points[3].mu_y, 0.8);
        EXPECT_EQ(points[3].curvature, 0.003);
    }
    // Two rounds over four points, one call for each point.
    EXPECT_EQ(g_sti_stand_in.calls_of_job[TNC_STI_JOB_EVALUATE], 8);
    EXPECT_EQ(g_sti_stand_in.last_time, 4.25);
    EXPECT_EQ(g_sti_stand_in.last_point_limit, 0);
    EXPECT_EQ(g_sti_stand_in.last_tyre_id, 7);
    EXPECT_EQ(g_sti_stand_in.last_parameter_count, 5);
    EXPECT_EQ(g_sti_stand_in.last_arg_five, 5);
    EXPECT_EQ(g_sti_stand_in.last_arg_zero, 0);
    EXPECT_STREQ(g_sti_stand_in.last_road_string, "stand-in road");
    EXPECT_EQ(g_sti_stand_in.outputs_not_zero_on_entry, 0);
    EXPECT_EQ(contour.road_velocity.x, 0.0);
    // The contour helper fills the matrix with zeros, so this 1 comes from the evaluation.
    EXPECT_EQ(contour.transformation_matrix.m[0], 1.0);

    tnc_road_delete(road);
    EXPECT_EQ(g_sti_stand_in.calls_of_job[TNC_STI_JOB_END], 1);
    EXPECT_EQ(g_sti_stand_in.other_jobs, 0);
    EXPECT_EQ(log_.count_level(TNC_LOG_LEVEL_ERROR), 0);
}

// Sets an error flag for one job at a time. A flag of 1 counts as success, a higher one logs a
// single error, and only a failing evaluation changes the value that the evaluate call returns.
TEST_F(StiRoad, ErrorFlagsAboveOneFail)
{
    struct row {
        int job;
        int flag;
        const char *error; // nullptr: success
    };
    const row table[] = {
        {TNC_STI_JOB_EVALUATE, 1, nullptr},
        {TNC_STI_JOB_EVALUATE, 2, "Error return from external STI road evaluate call"},
        {TNC_STI_JOB_INIT, 2, "Error return from external STI road init call"},
        {TNC_STI_JOB_END, 5, "Error return from external STI road delete call"},
    };
    for (const row &r : table) {
        // Removes the flag of the previous row, which would otherwise fail this row's road as
        // well.
        sti_stand_in_reset();
        log_.clear();
        // Has to be set before the road is created, because the start job already runs inside the
        // creation call.
        g_sti_stand_in.error_flag_on_job[r.job] = r.flag;
        tnc_road_init_data init = sti_init();
        tnc_road *road = tnc_road_create(&init, TNC_ROAD_TYPE_STI);
        ASSERT_NE(road, nullptr); // a failed start is only logged
        std::vector<tnc_road_contour_point> points = road_test::points_at({{1.0, 0.0}, {2.0, 0.0}, {3.0, 0.0}});
        tnc_road_contour contour = road_test::contour_over(points);
        const bool evaluate_fails = r.job == TNC_STI_JOB_EVALUATE && r.flag > 1;
        EXPECT_EQ(tnc_road_evaluate_road(road, &contour), evaluate_fails ? -1 : TNC_SUCCESS);
        if (evaluate_fails) {
            // The first failing point ends the evaluation; it keeps what it held.
            EXPECT_EQ(g_sti_stand_in.calls_of_job[TNC_STI_JOB_EVALUATE], 1);
            EXPECT_EQ(points[0].height, -77.0);
            EXPECT_EQ(points[0].mu_x, -77.0);
        }
        // The end job runs in here, so the errors can be counted only after the delete.
        tnc_road_delete(road);
        EXPECT_EQ(log_.count_level(TNC_LOG_LEVEL_ERROR), r.error != nullptr ? 1 : 0) << r.job << " " << r.flag;
        if (r.error != nullptr) {
            EXPECT_EQ(log_.count(TNC_LOG_LEVEL_ERROR, r.error), 1);
        }
    }
}

// Uses one road for both cases: the failed evaluation does not stop a later one from succeeding.
TEST_F(StiRoad, NonFiniteAnswerFailsAndSilentRoutineGivesZeros)
{
    g_sti_stand_in.nan_height = 1;
    tnc_road_init_data init = sti_init();
    tnc_road *road = tnc_road_create(&init, TNC_ROAD_TYPE_STI);
    ASSERT_NE(road, nullptr);
    std::vector<tnc_road_contour_point> points = road_test::points_at({{1.0, 0.0}});
    tnc_road_contour contour = road_test::contour_over(points);
    EXPECT_EQ(tnc_road_evaluate_road(road, &contour), -1);
    EXPECT_EQ(points[0].height, -77.0);
    // Only the height was NaN, while the friction answered was a finite 0.8. The marker is still
    // here, so a point takes over either the whole answer or none of it.
    EXPECT_EQ(points[0].mu_y, -77.0);
    EXPECT_EQ(log_.count(TNC_LOG_LEVEL_ERROR,
                         "The external STI road returned a non-finite height, friction or curvature"),
              1);

    g_sti_stand_in.nan_height = 0;
    g_sti_stand_in.write_nothing = 1;
    EXPECT_EQ(tnc_road_evaluate_road(road, &contour), TNC_SUCCESS);
    // The routine wrote nothing, so these are the zeros that the road put into the output
    // arguments before the call. They replace the marker left from the failed evaluation.
    EXPECT_EQ(points[0].height, 0.0);
    EXPECT_EQ(points[0].mu_x, 0.0);
    EXPECT_EQ(points[0].mu_y, 0.0);
    EXPECT_EQ(points[0].curvature, 0.0);
    tnc_road_delete(road);
}

TEST_F(StiRoad, BulkModeIsRefusedButTheRoadStillAnswersPointByPoint)
{
    g_sti_stand_in.bulk_mode_at_start = 1;
    tnc_road_init_data init = sti_init();
    tnc_road *road = tnc_road_create(&init, TNC_ROAD_TYPE_STI);
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(log_.count(TNC_LOG_LEVEL_ERROR, "Bulk mode no longer supported through STI roads"), 1);
    std::vector<tnc_road_contour_point> points = road_test::points_at({{1.0, 0.0}, {2.0, 0.0}});
    tnc_road_contour contour = road_test::contour_over(points);
    EXPECT_EQ(tnc_road_evaluate_road(road, &contour), TNC_SUCCESS);
    // Two points cost two calls, although the routine had asked for bulk mode.
    EXPECT_EQ(g_sti_stand_in.calls_of_job[TNC_STI_JOB_EVALUATE], 2);
    tnc_road_delete(road);
}

// Absent creation data is refused at once, whereas a missing routine still gives a road that fails
// when it is evaluated.
TEST_F(StiRoad, WithoutRoutineOrCreationData)
{
    EXPECT_EQ(tnc_road_create(nullptr, TNC_ROAD_TYPE_STI), nullptr);
    EXPECT_EQ(log_.count_level(TNC_LOG_LEVEL_ERROR), 1);
    tnc_road_init_data init = sti_init();
    init.sti.routine = nullptr;
    tnc_road *road = tnc_road_create(&init, TNC_ROAD_TYPE_STI);
    ASSERT_NE(road, nullptr);
    std::vector<tnc_road_contour_point> points = road_test::points_at({{1.0, 0.0}});
    tnc_road_contour contour = road_test::contour_over(points);
    EXPECT_EQ(tnc_road_evaluate_road(road, &contour), -1);
    tnc_road_delete(road);

    // Refuses the first allocation and then the second, and either one must lead to a null road.
    // The failure is switched on just before the creation call and off straight after it, which
    // keeps it away from the other code of the test.
    for (long n = 0; n < 2; ++n) {
        init = sti_init();
        tnc_memory_fail_after(n);
        tnc_road *refused = tnc_road_create(&init, TNC_ROAD_TYPE_STI);
        tnc_memory_fail_after(-1);
        EXPECT_EQ(refused, nullptr);
    }
}
