// The plank road: its profile, the bevel corrections, and the constant friction and curvature.

#include <gtest/gtest.h>

#include <cmath>

#include "generic/foundation_log_capture.h"
#include "kernel/road/road_test_support.h"
#include "kernel/road/tnc_road_rdf.h"

namespace {

// START 1, HEIGHT 0.05, LENGTH 0.2, BEVEL 0.01, no rotation, direction or offset, metres.
tnc_rdf_properties reference_plank()
{
    tnc_rdf_properties record = road_test::si_record(TNC_RDF_ROAD_TYPE_PLANK);
    record.START = 1.0;
    record.HEIGHT = 0.05;
    record.LENGTH = 0.2;
    record.BEVEL_EDGE_LENGTH = 0.01;
    return record;
}

// record, (x, y) => height of the plank road built from it
double height_at(const tnc_rdf_properties &record, double x, double y)
{
    tnc_road *road = tnc_road_rdf_plank_create(&record);
    EXPECT_NE(road, nullptr);
    if (road == nullptr) {
        return NAN;
    }
    std::vector<tnc_road_contour_point> points = road_test::points_at({{x, y}});
    tnc_road_contour contour = road_test::contour_over(points);
    EXPECT_EQ(tnc_road_evaluate_road(road, &contour), TNC_SUCCESS);
    tnc_road_delete(road);
    return points[0].height;
}

} // namespace

TEST(PlankRoad, ProfileAcrossThePlank)
{
    struct row {
        double x;
        double height;
    };
    // Flat before, half-way up the 1e-5 wide face, on the near bevel, on top, on the far bevel,
    // flat after.
    const row table[] = {{0.9, 0.0},  {0.999995, 0.02}, {1.005, 0.045}, {1.1, 0.05},
                         {1.195, 0.045}, {1.3, 0.0}};
    const tnc_rdf_properties record = reference_plank();
    for (const row &r : table) {
        EXPECT_NEAR(height_at(record, r.x, 0.0), r.height, 1e-9) << r.x;
    }
}

TEST(PlankRoad, ScalingRotationDirectionAndOffset)
{
    // The same plank in millimetres, turned by 90 degrees: it now lies along y, and x is lateral.
    tnc_rdf_properties record = reference_plank();
    record.length = 0.001;
    record.angle = M_PI / 180.0;
    record.START = 1000.0;
    record.HEIGHT = 50.0;
    record.LENGTH = 200.0;
    record.BEVEL_EDGE_LENGTH = 10.0;
    record.ROTATION_ANGLE_XY_PLANE = 90.0;
    record.OFFSET = 3.0;
    EXPECT_NEAR(height_at(record, 0.0, 1.1), 0.053, 1e-9);
    EXPECT_NEAR(height_at(record, 5.0, 1.1), 0.053, 1e-9);
    EXPECT_NEAR(height_at(record, 1.1, 0.0), 0.003, 1e-9);

    // Skewed edges: along a lateral offset y the edges move by y tan(direction).
    record = reference_plank();
    record.DIRECTION = std::atan(0.5);
    EXPECT_NEAR(height_at(record, 1.1 - 0.5 * 0.4, 0.4), 0.05, 1e-9);
    EXPECT_NEAR(height_at(record, 1.195 - 0.5 * 0.4, 0.4), 0.045, 1e-9);
    EXPECT_NEAR(height_at(record, 1.1, 0.4), 0.0, 1e-9);

    // A negative start mirrors the axis: the plank lies on the negative side.
    record = reference_plank();
    record.START = -1.0;
    EXPECT_NEAR(height_at(record, -1.1, 0.0), 0.05, 1e-9);
    EXPECT_NEAR(height_at(record, 1.1, 0.0), 0.0, 1e-9);
}

TEST(PlankRoad, BevelAndDirectionCorrections)
{
    struct row {
        double bevel, height, length, direction;
        int warnings;
        double bevel_after, direction_after;
    };
    const row table[] = {
        {0.06, 0.05, 0.2, 0.0, 1, 0.05, 0.0},  // bevel above the height
        {0.06, 0.1, 0.1, 0.0, 1, 0.05, 0.0},   // bevels wider than the plank
        {0.01, 0.05, 0.2, 2.0, 0, 0.01, 1.5},  // direction limited
        {0.01, 0.05, 0.2, -2.0, 0, 0.01, -1.5},
        {0.01, 0.05, 0.2, NAN, 0, 0.01, 1.5},
    };
    for (const row &r : table) {
        FoundationLogCapture log;
        tnc_rdf_properties record = reference_plank();
        record.BEVEL_EDGE_LENGTH = r.bevel;
        record.HEIGHT = r.height;
        record.LENGTH = r.length;
        record.DIRECTION = r.direction;
        tnc_road_plank_data plank;
        road_plank_set_initial_values(&record, &plank);
        EXPECT_NEAR(plank.bevel, r.bevel_after, 1e-12) << r.bevel << " " << r.height;
        EXPECT_EQ(plank.direction, r.direction_after);
        EXPECT_EQ(log.count_level(TNC_LOG_LEVEL_WARNING), r.warnings);
    }
    FoundationLogCapture log;
    tnc_rdf_properties record = reference_plank();
    record.BEVEL_EDGE_LENGTH = 0.06;
    tnc_road_plank_data plank;
    road_plank_set_initial_values(&record, &plank);
    EXPECT_EQ(log.count(TNC_LOG_LEVEL_WARNING, "The height of the bevel edge is larger than the plank height. "
                                               "Setting BEVEL_EDGE_LENGTH equal to HEIGHT"),
              1);
}

TEST(PlankRoad, FrictionAndCurvatureEverywhere)
{
    for (double drum_radius : {0.0, 2.0}) {
        tnc_rdf_properties record = reference_plank();
        record.MU = 0.8;
        record.DRUM_RADIUS = drum_radius;
        tnc_road *road = tnc_road_rdf_plank_create(&record);
        ASSERT_NE(road, nullptr);
        std::vector<tnc_road_contour_point> points = road_test::points_at({{0.0, 0.0}, {1.1, 3.0}, {-5.0, 2.0}});
        tnc_road_contour contour = road_test::contour_over(points);
        contour.road_velocity = TNC_VECTOR{1.0, 2.0, 3.0};
        EXPECT_EQ(tnc_road_evaluate_road_friction(road, &contour), TNC_SUCCESS);
        EXPECT_EQ(tnc_road_evaluate_road_curvature_external(road, &contour), TNC_SUCCESS);
        for (const tnc_road_contour_point &p : points) {
            EXPECT_EQ(p.mu_x, 0.8);
            EXPECT_EQ(p.mu_y, 0.8);
            EXPECT_EQ(p.curvature, drum_radius == 0.0 ? 0.0 : 0.5);
            EXPECT_EQ(p.height, -77.0); // friction and curvature only
        }
        // The plank writes no pose, and its setters change nothing.
        EXPECT_EQ(tnc_road_evaluate_road(road, &contour), TNC_SUCCESS);
        EXPECT_EQ(contour.road_velocity.y, 2.0);
        EXPECT_EQ(tnc_road_set_road_velocity(road, &contour.road_velocity), TNC_SUCCESS);
        tnc_road_delete(road);
    }
}
