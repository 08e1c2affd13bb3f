// The polyline road: interpolation between rows, clamping at both ends, the kept search index,
// the axis rotation, and the set-up refusals.

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "generic/foundation_log_capture.h"
#include "generic/tnc_memory.h"
#include "kernel/road/road_test_support.h"
#include "kernel/road/tnc_road_rdf.h"

namespace {

// Owns the columns of a polyline record built from rows (x, left height, right height).
class PolylineRecord {
public:
    explicit PolylineRecord(const std::vector<std::array<double, 3>> &rows)
        : record_(road_test::si_record(TNC_RDF_ROAD_TYPE_POLYLINE))
    {
        record_.x_column = tnc_double_vector_create();
        record_.height_left_column = tnc_double_vector_create();
        record_.height_right_column = tnc_double_vector_create();
        for (const auto &r : rows) {
            tnc_double_vector_push_back(record_.x_column, r[0]);
            tnc_double_vector_push_back(record_.height_left_column, r[1]);
            tnc_double_vector_push_back(record_.height_right_column, r[2]);
        }
    }
    ~PolylineRecord() { tnc_rdf_properties_delete_columns(&record_); }
    PolylineRecord(const PolylineRecord &) = delete;
    PolylineRecord &operator=(const PolylineRecord &) = delete;
    tnc_rdf_properties *get() { return &record_; }

private:
    tnc_rdf_properties record_;
};

// road, p along x (y = 0) => height
double height_at(tnc_road *road, double x, double y = 0.0)
{
    std::vector<tnc_road_contour_point> points = road_test::points_at({{x, y}});
    tnc_road_contour contour = road_test::contour_over(points);
    EXPECT_EQ(tnc_road_evaluate_road_height(road, &contour), TNC_SUCCESS);
    return points[0].height;
}

} // namespace

TEST(PolylineRoad, StraightRowsAreReproducedAndEndsClamped)
{
    // Rows on the straight line z = 0.1 + 0.02 x at uneven spacing.
    const double xs[] = {-3.0, -1.25, 0.0, 0.4, 2.0, 7.5};
    std::vector<std::array<double, 3>> rows;
    for (double x : xs) {
        rows.push_back({x, 0.1 + 0.02 * x, 0.0});
    }
    PolylineRecord record(rows);
    tnc_road *road = tnc_road_rdf_polyline_create(record.get(), 1);
    ASSERT_NE(road, nullptr);
    for (const auto &r : rows) {
        EXPECT_EQ(height_at(road, r[0]), r[1]) << r[0];
    }
    for (double x = -2.95; x < 7.5; x += 0.173) {
        EXPECT_NEAR(height_at(road, x), 0.1 + 0.02 * x, 1e-15) << x;
    }
    EXPECT_EQ(height_at(road, -1e6), rows.front()[1]);
    EXPECT_EQ(height_at(road, -3.0000001), rows.front()[1]);
    EXPECT_EQ(height_at(road, 7.5000001), rows.back()[1]);
    EXPECT_EQ(height_at(road, INFINITY), rows.back()[1]);
    tnc_road_delete(road);
}

TEST(PolylineRoad, QueryOrderChangesNoHeight)
{
    const std::vector<std::array<double, 3>> rows = {
        {0.0, 0.0, 0.0}, {0.1, 0.3, 0.0}, {0.3, 0.7, 0.0}, {0.7, 0.1, 0.0}, {1.0, 0.9, 0.0}};
    // Queries on the rows themselves (0.1 i hits 0.3 and 0.7 only up to rounding) and between them.
    std::vector<double> xs;
    for (int i = -3; i <= 14; ++i) {
        xs.push_back(0.1 * i);
    }
    for (const auto &r : rows) {
        xs.push_back(r[0]);
    }
    // Each x evaluated on a fresh road (search from the start) is the reference.
    std::vector<double> reference;
    for (double x : xs) {
        PolylineRecord record(rows);
        tnc_road *fresh = tnc_road_rdf_polyline_create(record.get(), 1);
        ASSERT_NE(fresh, nullptr);
        reference.push_back(height_at(fresh, x));
        tnc_road_delete(fresh);
    }
    PolylineRecord shared(rows);
    // One road answering forwards, backwards and in one contour in a shuffled order.
    tnc_road *road = tnc_road_rdf_polyline_create(shared.get(), 1);
    ASSERT_NE(road, nullptr);
    for (size_t i = 0; i < xs.size(); ++i) {
        EXPECT_EQ(height_at(road, xs[i]), reference[i]) << xs[i];
    }
    for (size_t i = xs.size(); i-- > 0;) {
        EXPECT_EQ(height_at(road, xs[i]), reference[i]) << xs[i];
    }
    std::vector<std::pair<double, double>> shuffled;
    std::vector<size_t> order;
    for (size_t i = 0; i < xs.size(); ++i) {
        order.push_back((i * 7) % xs.size());
    }
    for (size_t k : order) {
        shuffled.push_back({xs[k], 0.0});
    }
    std::vector<tnc_road_contour_point> points = road_test::points_at(shuffled);
    tnc_road_contour contour = road_test::contour_over(points);
    EXPECT_EQ(tnc_road_evaluate_road(road, &contour), TNC_SUCCESS);
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(points[i].height, reference[order[i]]) << xs[order[i]];
    }
    tnc_road_delete(road);
}

TEST(PolylineRoad, SideRotationOffsetUnitsFrictionAndCurvature)
{
    PolylineRecord record({{0.0, 0.0, 0.0}, {2000.0, 20.0, 40.0}});
    tnc_rdf_properties *r = record.get();
    r->length = 0.001; // millimetres
    r->angle = M_PI / 180.0;
    r->ROTATION_ANGLE_XY_PLANE = 90.0;
    r->OFFSET = 5.0;
    r->MU = 0.7;
    r->DRUM_RADIUS = 2000.0;
    tnc_road *road = tnc_road_rdf_polyline_create(r, 2); // right-hand tyre: third column
    ASSERT_NE(road, nullptr);
    // The axis is the y axis: (0, 2) lies 2 m along it, at the last row.
    std::vector<tnc_road_contour_point> points = road_test::points_at({{0.0, 2.0}, {3.0, 1.0}, {0.0, 0.0}});
    tnc_road_contour contour = road_test::contour_over(points);
    EXPECT_EQ(tnc_road_evaluate_road(road, &contour), TNC_SUCCESS);
    EXPECT_NEAR(points[0].height, 0.040 + 0.005, 1e-15);
    EXPECT_NEAR(points[1].height, 0.020 + 0.005, 1e-15);
    EXPECT_NEAR(points[2].height, 0.005, 1e-15);
    for (const tnc_road_contour_point &p : points) {
        EXPECT_EQ(p.mu_x, 0.7);
        EXPECT_EQ(p.mu_y, 0.7);
        EXPECT_DOUBLE_EQ(p.curvature, 0.5);
    }
    tnc_road_delete(road);
}

TEST(PolylineRoad, SingleRowAnswersItsHeightEverywhere)
{
    PolylineRecord record({{1.0, 0.25, 0.0}});
    tnc_road *road = tnc_road_rdf_polyline_create(record.get(), 1);
    ASSERT_NE(road, nullptr);
    for (double x : {-10.0, 1.0, 10.0}) {
        EXPECT_EQ(height_at(road, x, 3.0), 0.25);
    }
    tnc_road_delete(road);
}

TEST(PolylineRoad, RefusesRowsThatCannotFormAProfile)
{
    FoundationLogCapture log;
    PolylineRecord equal({{0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, {1.0, 0.0, 0.0}});
    EXPECT_EQ(tnc_road_rdf_polyline_create(equal.get(), 1), nullptr);
    EXPECT_EQ(log.count(TNC_LOG_LEVEL_WARNING, "The x coordinate in the XZ_DATA section needs to be increasing"), 1);
    PolylineRecord nan_x({{0.0, 0.0, 0.0}, {NAN, 0.0, 0.0}});
    EXPECT_EQ(tnc_road_rdf_polyline_create(nan_x.get(), 1), nullptr);
    // Rows handed back untouched: the caller still owns and frees them.
    EXPECT_EQ(tnc_double_vector_size(equal.get()->x_column), 3u);

    log.clear();
    PolylineRecord empty({});
    EXPECT_EQ(tnc_road_rdf_polyline_create(empty.get(), 1), nullptr);
    tnc_rdf_properties no_columns = road_test::si_record(TNC_RDF_ROAD_TYPE_POLYLINE);
    EXPECT_EQ(tnc_road_rdf_polyline_create(&no_columns, 2), nullptr);
    EXPECT_EQ(log.count(TNC_LOG_LEVEL_ERROR, "The XZ_DATA section of the road data file holds no rows"), 2);
}

TEST(PolylineRoad, TakesTheRowsOverOnceAndFreesThemAlone)
{
    // The road keeps the rows; the record's columns are left empty and are freed by the record's
    // owner as usual, without touching the road's copy.
    PolylineRecord record({{0.0, 0.0, 0.0}, {1.0, 0.5, 0.0}});
    tnc_road *road = tnc_road_rdf_polyline_create(record.get(), 1);
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(tnc_double_vector_size(record.get()->x_column), 0u);
    tnc_rdf_properties_delete_columns(record.get());
    EXPECT_EQ(height_at(road, 0.5), 0.25);
    tnc_road_delete(road);

    FoundationLogCapture log;
    for (long n = 0; n < 2; ++n) {
        PolylineRecord again({{0.0, 0.0, 0.0}, {1.0, 0.5, 0.0}});
        tnc_memory_fail_after(n);
        tnc_road *refused = tnc_road_rdf_polyline_create(again.get(), 1);
        tnc_memory_fail_after(-1);
        EXPECT_EQ(refused, nullptr) << n;
    }
}
