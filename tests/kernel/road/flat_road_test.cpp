// Road factory, slot wrappers and the flat road.

#include <gtest/gtest.h>

#include <cstring>

#include "generic/foundation_log_capture.h"
#include "generic/tnc_memory.h"
#include "kernel/road/tnc_road.h"
#include "platform/generic/tnc_simulation_mode.h"

namespace {

// Zeroes the whole contour first, so velocity, position and matrix start at 0 and an identity
// matrix seen later must have been written by the road. The points are not copied: the caller's
// array has to outlive the contour. The time 1.5 is a marker that an evaluation must hand back
// unchanged.
tnc_road_contour contour_with(tnc_road_contour_point *points, unsigned int n)
{
    tnc_road_contour contour;
    std::memset(&contour, 0, sizeof(contour));
    contour.time = 1.5;
    contour.road_contour_points = points;
    contour.nr_of_contour_points = n;
    return contour;
}

// The nine entries form a 3x3 matrix, so the diagonal sits at indices 0, 4 and 8, the ones
// divisible by 4. The comparison is exact because the road stores constants rather than computed
// values.
void expect_identity(const TNC_MATRIX &m)
{
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(m.m[i], (i % 4 == 0) ? 1.0 : 0.0) << i;
    }
}

} // namespace

TEST(RoadFactory, FlatRoadHasEveryOperation)
{
    tnc_road *road = tnc_road_create(NULL, TNC_ROAD_TYPE_FLAT);
    ASSERT_NE(road, nullptr);
    EXPECT_NE(road->delete_road, nullptr);
    // One function fills all four evaluate slots, so asking a flat road for height alone also
    // writes friction, curvature, velocity and matrix. The wrapper test below relies on this.
    EXPECT_EQ(road->evaluate, tnc_road_default_flat_evaluate);
    EXPECT_EQ(road->evaluate_height, tnc_road_default_flat_evaluate);
    EXPECT_EQ(road->evaluate_friction, tnc_road_default_flat_evaluate);
    EXPECT_EQ(road->evaluate_curvature_external, tnc_road_default_flat_evaluate);
    EXPECT_NE(road->set_position, nullptr);
    EXPECT_NE(road->set_angular_velocity, nullptr);
    EXPECT_NE(road->set_velocity, nullptr);
    EXPECT_NE(road->set_transformation_matrix, nullptr);
    EXPECT_NE(road->set_patch, nullptr);
    EXPECT_NE(road->set_friction, nullptr);
    EXPECT_NE(road->set_external_curvature, nullptr);
    EXPECT_EQ(road->road_data, nullptr);
    EXPECT_EQ(tnc_road_delete(road), TNC_SUCCESS);
}

TEST(RoadFactory, RefusesRoadTypesWithoutAModel)
{
    FoundationLogCapture log;
    tnc_road_init_data init;
    std::memset(&init, 0, sizeof(init));
    // Both creations are refused with and without creation data, each logging one error. Clearing
    // the log per type keeps the expected count at 2 instead of letting it grow to 8.
    for (int road_type : {0, 6, 7, -1}) {
        log.clear();
        EXPECT_EQ(tnc_road_create(&init, road_type), nullptr) << road_type;
        EXPECT_EQ(tnc_road_create(NULL, road_type), nullptr) << road_type;
        EXPECT_EQ(log.count_level(TNC_LOG_LEVEL_ERROR), 2) << road_type;
    }
}

TEST(RoadFactory, OutOfMemoryGivesNoRoad)
{
    FoundationLogCapture log;
    // With 0 the very first allocation fails. The failure count is read while the injection is
    // armed, and -1 switches it off again before the checks, so nothing after the creation is
    // affected.
    tnc_memory_fail_after(0);
    tnc_road *road = tnc_road_create(NULL, TNC_ROAD_TYPE_FLAT);
    const long refused = tnc_memory_injected_failures();
    tnc_memory_fail_after(-1);
    EXPECT_EQ(road, nullptr);
    EXPECT_GE(refused, 1);
    EXPECT_EQ(log.count(TNC_LOG_LEVEL_ERROR, "Error allocating memory."), 1);
    // Deleting a null road counts as success, so a caller can delete the result of a failed
    // creation without testing it first.
    EXPECT_EQ(tnc_road_delete(NULL), TNC_SUCCESS);
}

TEST(FlatRoad, EveryPointIsLevelWithUnitFriction)
{
    tnc_road *road = tnc_road_default_flat_create();
    ASSERT_NE(road, nullptr);
    tnc_road_contour_point points[5];
    for (int i = 0; i < 5; ++i) {
        // x runs -200, -100, 0, 100, 200 and y runs 0, -3, -6, -9, -12. The four outputs start at
        // 9.0, which no flat answer equals, so a field that was skipped shows up.
        points[i] = tnc_road_contour_point{100.0 * i - 200.0, -3.0 * i, 9.0, 9.0, 9.0, 9.0};
    }
    tnc_road_contour contour = contour_with(points, 5);
    // Velocity must be cleared by the evaluation, while position and angular velocity must survive
    // it; non-zero values in all three make both outcomes visible.
    contour.road_velocity = TNC_VECTOR{1.0, 2.0, 3.0};
    contour.road_position = TNC_VECTOR{4.0, 5.0, 6.0};
    contour.road_angular_velocity = TNC_VECTOR{7.0, 8.0, 9.0};

    typedef int (*evaluate_wrapper)(tnc_road *, tnc_road_contour *);
    for (evaluate_wrapper evaluate : {tnc_road_evaluate_road, tnc_road_evaluate_road_height,
                                      tnc_road_evaluate_road_friction, tnc_road_evaluate_road_curvature_external}) {
        EXPECT_EQ(evaluate(road, &contour), TNC_SUCCESS);
        for (const tnc_road_contour_point &p : points) {
            EXPECT_EQ(p.height, 0.0);
            EXPECT_EQ(p.mu_x, 1.0);
            EXPECT_EQ(p.mu_y, 1.0);
            EXPECT_EQ(p.curvature, 0.0);
        }
        // Point 3 was set to 100 * 3 - 200 = 100 and -3 * 3 = -9, so this shows that the
        // coordinates are input only.
        EXPECT_EQ(points[3].x, 100.0);
        EXPECT_EQ(points[3].y, -9.0);
        EXPECT_EQ(contour.road_velocity.x, 0.0);
        EXPECT_EQ(contour.road_velocity.y, 0.0);
        EXPECT_EQ(contour.road_velocity.z, 0.0);
        expect_identity(contour.transformation_matrix);
        // Position and angular velocity are the moving roads' business.
        EXPECT_EQ(contour.road_position.z, 6.0);
        EXPECT_EQ(contour.road_angular_velocity.x, 7.0);
        EXPECT_EQ(contour.time, 1.5);
        // Puts the markers back before the next wrapper runs; otherwise it could pass on the zeros
        // and ones left by the previous one.
        contour.road_velocity = TNC_VECTOR{1.0, 2.0, 3.0};
        for (tnc_road_contour_point &p : points) {
            p.height = p.mu_x = p.mu_y = p.curvature = 9.0;
        }
    }
    tnc_road_delete(road);
}

TEST(FlatRoad, AnswersAnEmptyContourWithThePoseOnly)
{
    tnc_road *road = tnc_road_default_flat_create();
    ASSERT_NE(road, nullptr);
    // A null point array is valid as long as the count is 0. The evaluation then succeeds and
    // still clears the velocity and writes the identity matrix.
    tnc_road_contour contour = contour_with(NULL, 0);
    contour.road_velocity = TNC_VECTOR{1.0, 2.0, 3.0};
    EXPECT_EQ(tnc_road_evaluate_road(road, &contour), TNC_SUCCESS);
    EXPECT_EQ(contour.road_velocity.x, 0.0);
    expect_identity(contour.transformation_matrix);
    tnc_road_delete(road);
}

#if !defined(TNC_EXTRA_CHECKS)
TEST(FlatRoad, RefusesAMissingContour)
{
    FoundationLogCapture log;
    tnc_road *road = tnc_road_default_flat_create();
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(tnc_road_evaluate_road(road, NULL), -1);
    // Null points with a count of 3 are refused just like a null contour, each with one error,
    // which makes the expected total 2. Only the count separates this from the accepted empty
    // contour above.
    tnc_road_contour contour = contour_with(NULL, 3);
    EXPECT_EQ(tnc_road_evaluate_road(road, &contour), -1);
    EXPECT_EQ(log.count_level(TNC_LOG_LEVEL_ERROR), 2);
    tnc_road_delete(road);
}
#endif

TEST(FlatRoad, SettersChangeNothingAndSucceed)
{
    tnc_road *road = tnc_road_create(NULL, TNC_ROAD_TYPE_FLAT);
    ASSERT_NE(road, nullptr);
    const TNC_VECTOR v{1.0, 2.0, 3.0};
    TNC_MATRIX m;
    for (int i = 0; i < 9; ++i) {
        // Gives 0, 2, 4 up to 16, far from an identity, so a matrix that was stored and handed out
        // again would fail the check after the evaluation.
        m.m[i] = 2.0 * i;
    }
    const tnc_road_patch patch{0.1, 0.2, 0.3, 0.4};
    EXPECT_EQ(tnc_road_set_road_position(road, &v), TNC_SUCCESS);
    EXPECT_EQ(tnc_road_set_road_angular_velocity(road, &v), TNC_SUCCESS);
    EXPECT_EQ(tnc_road_set_road_velocity(road, &v), TNC_SUCCESS);
    EXPECT_EQ(tnc_road_set_transformation_matrix(road, &m), TNC_SUCCESS);
    EXPECT_EQ(tnc_road_set_patch(road, &patch), TNC_SUCCESS);
    tnc_road_set_friction(road, 0.5, 0.6);
    tnc_road_set_external_curvature(road, 0.1);

    // Starts at 5.0, which differs from the flat answers and from the friction and curvature
    // passed to the setters, so a stale or a stored value can be told from a fresh one.
    tnc_road_contour_point point{0.0, 0.0, 5.0, 5.0, 5.0, 5.0};
    tnc_road_contour contour = contour_with(&point, 1);
    EXPECT_EQ(tnc_road_evaluate_road(road, &contour), TNC_SUCCESS);
    EXPECT_EQ(point.height, 0.0);
    EXPECT_EQ(point.mu_x, 1.0);
    EXPECT_EQ(point.mu_y, 1.0);
    EXPECT_EQ(point.curvature, 0.0);
    EXPECT_EQ(contour.road_velocity.x, 0.0);
    expect_identity(contour.transformation_matrix);
    // The flat road owns no data block, before or after the setters, so there is nowhere for a set
    // value to be kept.
    EXPECT_EQ(road->road_data, nullptr);
    tnc_road_delete(road);
}
