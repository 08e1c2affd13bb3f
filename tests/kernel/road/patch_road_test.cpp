// The host-fed patch road: one patch for every point, and the pose that the host set.

#include <gtest/gtest.h>

#include <cstring>

#include "generic/foundation_log_capture.h"
#include "generic/tnc_memory.h"
#include "kernel/road/road_test_support.h"
#include "kernel/road/tnc_road_host.h"
#include "platform/generic/tnc_simulation_mode.h"

TEST(PatchRoad, EveryPointGetsThePatchTheHostWroteLast)
{
    tnc_road *road = tnc_road_create(nullptr, TNC_ROAD_TYPE_EXTERNAL_PATCH);
    ASSERT_NE(road, nullptr);
    std::vector<tnc_road_contour_point> points = road_test::points_at({{0.0, 0.0}, {5.0, -2.0}, {-1.0, 9.0}});
    tnc_road_contour contour = road_test::contour_over(points);
    // Before any patch: height 0, friction 0 (the host has said nothing yet).
    EXPECT_EQ(tnc_road_evaluate_road(road, &contour), TNC_SUCCESS);
    EXPECT_EQ(points[1].height, 0.0);
    EXPECT_EQ(points[1].mu_x, 0.0);
    EXPECT_EQ(contour.transformation_matrix.m[8], 1.0);

    // A test host feeding a patch that follows the step time, with a moving pose.
    for (int step = 0; step < 3; ++step) {
        const double t = 0.001 * step;
        const tnc_road_patch patch{0.01 + t, 0.9 - t, 0.85, 0.002 * step};
        const TNC_VECTOR position{t, 0.0, 0.01 + t};
        const TNC_VECTOR velocity{1.0, 0.0, 0.0};
        EXPECT_EQ(tnc_road_set_patch(road, &patch), TNC_SUCCESS);
        tnc_road_set_road_position(road, &position);
        tnc_road_set_road_velocity(road, &velocity);
        // The friction and curvature setters belong to the callback road: here they change nothing.
        tnc_road_set_friction(road, 0.1, 0.1);
        tnc_road_set_external_curvature(road, 0.3);
        EXPECT_EQ(tnc_road_evaluate_road(road, &contour), TNC_SUCCESS);
        for (const tnc_road_contour_point &p : points) {
            EXPECT_EQ(p.height, patch.height);
            EXPECT_EQ(p.mu_x, patch.mu_x);
            EXPECT_EQ(p.mu_y, patch.mu_y);
            EXPECT_EQ(p.curvature, patch.curvature);
        }
        EXPECT_EQ(contour.road_position.x, t);
        EXPECT_EQ(contour.road_velocity.x, 1.0);
    }
    tnc_road_delete(road);
}

TEST(PatchRoad, OutOfMemoryGivesNoRoad)
{
    FoundationLogCapture log;
    for (long n = 0; n < 2; ++n) {
        tnc_memory_fail_after(n);
        tnc_road *road = tnc_road_simulink_create();
        tnc_memory_fail_after(-1);
        EXPECT_EQ(road, nullptr);
    }
    EXPECT_EQ(log.count(TNC_LOG_LEVEL_ERROR, "Error allocating memory."), 2);
}
