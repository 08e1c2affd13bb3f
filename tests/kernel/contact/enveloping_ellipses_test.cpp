// Enveloping contact: set-up checks, reference ellipse, placement of the ellipse centres,
// cache test and wheel heading.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "contact_test_support.h"
#include "generic/foundation_log_capture.h"
#include "generic/tnc_memory.h"
#include "kernel/contact/tnc_enveloping.h"

using namespace contact_test;

namespace {

class EnvelopingEllipses : public ContactFixture {
protected:
    // contact => its enveloping record
    static tnc_contact_data_enveloping &record(tnc_contact *c) { return *c->contact_data.enveloping_data; }
    // contact, index => relative-free centre of ellipse i
    static const tnc_road_contour_point &centre(tnc_contact *c, unsigned int i)
    {
        return c->contact_data.roadContour.road_contour_points[i];
    }
};

} // namespace

TEST_F(EnvelopingEllipses, DefaultReferenceEllipse)
{
    EXPECT_EQ(tnc_calculate_ellipse_sampling_step(0.001), 0.001);
    EXPECT_NEAR(tnc_calculate_ellipse_sampling_step(0.01), 0.003, 1e-18);
    EXPECT_EQ(tnc_calculate_number_of_points_on_ellipse(1.3, 1.0, 1.5, 0.05, 0.3, 0.001), 307);
    tnc_contact *c = create(flat_road(), TNC_CONTACT_METHOD_ENVELOPING);
    ASSERT_NE(c, nullptr);
    const tnc_contact_data_enveloping &e = record(c);
    ASSERT_EQ(e.ellipseNumberOfPoints, 307);
    // z is 0 at the centre, symmetric, rising outward and never above the ellipse height
    EXPECT_EQ(e.ellipse_points[153].z, 0.0);
    for (int k = 1; k <= 153; ++k) {
        EXPECT_EQ(e.ellipse_points[153 + k].z, e.ellipse_points[153 - k].z);
        EXPECT_GT(e.ellipse_points[153 + k].z, e.ellipse_points[153 + k - 1].z);
        EXPECT_NEAR(e.ellipse_points[153 + k].x, k * 0.001, 1e-15);
        EXPECT_EQ(e.untransformedEllipseData.road_contour_points[153 + k].x, e.ellipse_points[153 + k].x);
    }
    // the contour rises past ELLIPS_MAX_STEP only in its last points; the full height from |x| = a_e on
    EXPECT_LE(e.ellipse_points[153 + 150].z, 0.05);
    EXPECT_GT(e.ellipse_points[306].z, 0.05);
    EXPECT_EQ(tnc_enveloping_calculate_z_ellipse(0.39, 0.39, 0.3, 1.5), 0.3);
    EXPECT_EQ(tnc_enveloping_calculate_z_ellipse(-2.0, 0.39, 0.3, 1.5), 0.3);
    EXPECT_EQ(e.heading.x, 1.0);
    EXPECT_EQ(e.heading.y, 0.0);
    EXPECT_EQ(e.untransformedEllipseData.time, 0.0);
}

TEST_F(EnvelopingEllipses, RowsOfTheGrid)
{
    tnc_contact *c = create(flat_road(), TNC_CONTACT_METHOD_ENVELOPING);
    ASSERT_NE(c, nullptr);
    set_patch(c, 0.2, 0.1);
    ASSERT_EQ(evaluate(c, TNC_VECTOR{1.0, 2.0, 0.28}, wheel_orientation(0.0, 0.0)), TNC_SUCCESS);
    ASSERT_EQ(c->contact_data.roadContour.nr_of_contour_points, 40u);
    const tnc_enveloping_index_range expected[] = {{0, 10}, {10, 20}, {20, 30}, {30, 40}};
    for (int side = 0; side < TNC_SIDE_COUNT; ++side) {
        EXPECT_EQ(record(c).side_ranges[side].begin, expected[side].begin);
        EXPECT_EQ(record(c).side_ranges[side].end, expected[side].end);
    }
    const double half_length = 0.5 * 0.8 * 0.2;
    // left row from the rear at y = +b, right row at -b, front row at +x, rear row at -x
    EXPECT_NEAR(centre(c, 0).x, 1.0 - half_length, 1e-15);
    EXPECT_NEAR(centre(c, 9).x, 1.0 + half_length, 1e-15);
    EXPECT_NEAR(centre(c, 0).y, 2.05, 1e-15);
    EXPECT_NEAR(centre(c, 10).y, 1.95, 1e-15);
    EXPECT_NEAR(centre(c, 20).x, 1.0 + half_length, 1e-15);
    EXPECT_NEAR(centre(c, 20).y, 1.95, 1e-15);
    EXPECT_NEAR(centre(c, 29).y, 2.05, 1e-15);
    EXPECT_NEAR(centre(c, 30).x, 1.0 - half_length, 1e-15);

    // A row of one ellipse sits at its start value; its step is not infinite.
    tyre_contact().ELLIPS_NWIDTH = 1;
    tnc_contact *one = create(flat_road(), TNC_CONTACT_METHOD_ENVELOPING);
    ASSERT_NE(one, nullptr);
    set_patch(one, 0.2, 0.1);
    ASSERT_EQ(evaluate(one, TNC_VECTOR{0.0, 0.0, 0.28}, wheel_orientation(0.0, 0.0)), TNC_SUCCESS);
    ASSERT_EQ(one->contact_data.roadContour.nr_of_contour_points, 22u);
    EXPECT_NEAR(centre(one, 20).y, -0.05, 1e-15);
    EXPECT_NEAR(centre(one, 21).y, -0.05, 1e-15);
    EXPECT_TRUE(all_finite(one->road_contact));
}

TEST_F(EnvelopingEllipses, NoPatchLengthNoEllipses)
{
    tnc_contact *c = create(flat_road(), TNC_CONTACT_METHOD_ENVELOPING);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(evaluate(c, TNC_VECTOR{0.0, 0.0, 0.28}, wheel_orientation(0.0, 0.0)), TNC_SUCCESS);
    EXPECT_EQ(c->contact_data.roadContour.nr_of_contour_points, 0u);
    for (const tnc_enveloping_index_range &range : record(c).side_ranges) {
        EXPECT_EQ(range.begin, 0u);
        EXPECT_EQ(range.end, 0u);
    }
}

TEST_F(EnvelopingEllipses, CurvaturePullsTheRowsTogetherAlongTheHeading)
{
    TestRoad road;
    tnc_contact *c = create(&road.road, TNC_CONTACT_METHOD_ENVELOPING);
    ASSERT_NE(c, nullptr);
    set_patch(c, 0.2, 0.1);
    const TNC_MATRIX upright = wheel_orientation(0.0, 0.0);
    ASSERT_EQ(evaluate(c, TNC_VECTOR{0.0, 0.0, 0.28}, upright), TNC_SUCCESS);
    const double straight = centre(c, 20).x - centre(c, 30).x;
    road.data.curvature = 1.5;
    ASSERT_EQ(evaluate(c, TNC_VECTOR{0.1, 0.0, 0.28}, upright), TNC_SUCCESS);
    EXPECT_EQ(c->contact_data.curvature_factor, 0.8 * 0.3 * 1.5 + 1.0);
    EXPECT_NEAR(centre(c, 20).x - centre(c, 30).x, straight / c->contact_data.curvature_factor, 1e-15);
    EXPECT_NEAR(centre(c, 0).y - centre(c, 10).y, 0.1, 1e-15);

    // A convex road tighter than 1 / (0.8 R0) would make the factor vanish: the curvature is
    // clamped as the other contacts clamp it, so the rows stay apart and in order.
    FoundationLogCapture log;
    road.data.curvature = -1.0 / (0.8 * 0.3) - 1.0;
    ASSERT_EQ(evaluate(c, TNC_VECTOR{0.2, 0.0, 0.28}, upright), TNC_SUCCESS);
    EXPECT_EQ(c->contact_data.curvature_factor, 1.0 - 0.8 * 0.3 * 2.0);
    EXPECT_GT(centre(c, 20).x - centre(c, 30).x, straight);
    EXPECT_TRUE(all_finite(c->road_contact));
    EXPECT_EQ(log.count_level(TNC_LOG_LEVEL_WARNING), 1);
}

TEST_F(EnvelopingEllipses, HeadingTurnsTheGridAsStoredOrFallsBackToX)
{
    tnc_contact *c = create(flat_road(), TNC_CONTACT_METHOD_ENVELOPING);
    ASSERT_NE(c, nullptr);
    set_patch(c, 0.2, 0.1);
    const TNC_MATRIX upright = wheel_orientation(0.0, 0.0);
    const struct {
        TNC_VECTOR_2D heading;
        double front_x;
        double front_y;
    } rows[] = {
        {{0.0, 1.0}, 0.05, 0.08},                                       // turned by 90 degrees
        {{2.0, 0.0}, 0.16, -0.1},                                       // not normalised: twice as far
        {{0.0, 0.0}, 0.08, -0.05},                                      // none stored: along x
        {{std::numeric_limits<double>::quiet_NaN(), 1.0}, 0.08, -0.05}, // damaged: along x
    };
    for (const auto &row : rows) {
        tnc_contact_set_previous_wheel_orientation(c, &row.heading);
        c->cache_valid = 0;
        ASSERT_EQ(evaluate(c, TNC_VECTOR{0.0, 0.0, 0.28}, upright), TNC_SUCCESS);
        EXPECT_NEAR(centre(c, 20).x, row.front_x, 1e-15);
        EXPECT_NEAR(centre(c, 20).y, row.front_y, 1e-15);
        EXPECT_TRUE(all_finite(c->road_contact));
    }
    TNC_VECTOR_2D stored;
    tnc_contact_get_previous_wheel_orientation(c, &stored);
    EXPECT_TRUE(std::isnan(stored.x));

    // After the kinematics the heading is the x axis of the road-aligned frame, as it is.
    tnc_transformations frames = {};
    frames.aligned_road_to_global.m[0] = 0.6;
    frames.aligned_road_to_global.m[3] = 0.7;
    tnc_contact_update(c, &frames);
    tnc_contact_get_previous_wheel_orientation(c, &stored);
    EXPECT_EQ(stored.x, 0.6);
    EXPECT_EQ(stored.y, 0.7);
}

TEST_F(EnvelopingEllipses, CacheServesAStandingWheel)
{
    const TNC_VECTOR origin{0.0, 0.0, 0.0};
    EXPECT_EQ(tnc_enveloping_use_cached_data(&origin, &origin, 0), TNC_FALSE);
    TestRoad road;
    tnc_contact *c = create(&road.road, TNC_CONTACT_METHOD_ENVELOPING);
    ASSERT_NE(c, nullptr);
    set_patch(c, 0.2, 0.1);
    const TNC_MATRIX upright = wheel_orientation(0.0, 0.0);
    ASSERT_EQ(evaluate(c, TNC_VECTOR{0.0, 0.0, 0.28}, upright), TNC_SUCCESS);
    const int calls = road.data.calls;
    ASSERT_EQ(evaluate(c, TNC_VECTOR{0.0005, 0.0, 0.28005}, upright, 1.0), TNC_SUCCESS);
    EXPECT_EQ(road.data.calls, calls + 1); // the wheel-frame sample only
    ASSERT_EQ(evaluate(c, TNC_VECTOR{0.0, 0.0, 0.2802}, upright, 2.0), TNC_SUCCESS);
    EXPECT_GT(road.data.calls, calls + 8);
    EXPECT_EQ(tnc_enveloping_use_cached_data(&c->cached_wheel_centre, &c->cached_wheel_centre, 1), TNC_TRUE);
}

// The cached result serves the wheel centre's neighbourhood only while everything else that shapes
// it is what it was: the contact-patch size, the free radius, the spin axis and the heading, and the
// time on a road that changes in time. A wheel that only turned about its spin axis is served.
TEST_F(EnvelopingEllipses, CacheServesOnlyWhatGivesTheSameResult)
{
    TestRoad road;
    tnc_contact *c = create(&road.road, TNC_CONTACT_METHOD_ENVELOPING);
    ASSERT_NE(c, nullptr);
    const TNC_VECTOR at{0.0, 0.0, 0.28};
    const TNC_MATRIX upright = wheel_orientation(0.0, 0.0);
    const TNC_VECTOR_2D heading{1.0, 0.0};
    // patch, orientation, free radius, heading, time and the road's timing of one evaluation
    struct shaping {
        const char *name;
        double length = 0.2;
        double width = 0.1;
        TNC_MATRIX orientation;
        double radius = 0.3;
        TNC_VECTOR_2D heading{1.0, 0.0};
        double time = 0.0;
        int road_changes_in_time = 0;
        bool served = false;
    };
    auto row = [&](const char *name, bool served, auto change) {
        shaping s;
        s.name = name;
        s.orientation = upright;
        s.served = served;
        change(s);
        return s;
    };
    const TNC_MATRIX spun = {{std::cos(0.7), 0.0, std::sin(0.7), 0.0, 1.0, 0.0, -std::sin(0.7), 0.0, std::cos(0.7)}};
    const shaping rows[] = {
        row("the same", true, [](shaping &) {}),
        row("later, fixed road", true, [](shaping &s) { s.time = 2.0; }),
        row("spun about its axis", true, [&](shaping &s) { s.orientation = spun; }),
        row("patch length", false, [](shaping &s) { s.length = 0.21; }),
        row("patch width", false, [](shaping &s) { s.width = 0.11; }),
        row("cambered", false, [](shaping &s) { s.orientation = wheel_orientation(0.0, 0.01); }),
        row("steered", false, [](shaping &s) { s.orientation = wheel_orientation(0.01, 0.0); }),
        row("free radius", false, [](shaping &s) { s.radius = 0.3001; }),
        row("heading", false, [](shaping &s) { s.heading = TNC_VECTOR_2D{0.999, 0.01}; }),
        row("later, timed road", false,
            [](shaping &s) {
                s.time = 2.0;
                s.road_changes_in_time = 1;
            }),
        row("the same, timed road", true, [](shaping &s) { s.road_changes_in_time = 1; }),
    };
    for (const shaping &r : rows) {
        // The reference evaluation, then the one to be served or not, 0.5 mm away.
        for (int k = 0; k < 2; ++k) {
            const shaping &now = k == 0 ? rows[0] : r;
            road.road.changes_in_time = r.road_changes_in_time;
            set_patch(c, now.length, now.width);
            tnc_contact_set_previous_wheel_orientation(c, k == 0 ? &heading : &now.heading);
            input.position = k == 0 ? at : TNC_VECTOR{at.x + 0.0005, at.y, at.z};
            input.orientation = now.orientation;
            tnc_set_transformations(&input, &step.wheel_velocities, &step.transformations);
            step.free_radius = now.radius;
            const int calls = road.data.calls;
            ASSERT_EQ(tnc_contact_evaluate(c, &now.time, &input, tyre, &step, &step.transformations), TNC_SUCCESS);
            if (k == 1) {
                // Served: the wheel-frame sample alone asks the road.
                EXPECT_EQ(road.data.calls == calls + 1, r.served) << r.name;
            }
            // The result's spare stays 0; the cached one carries the key of what it was evaluated for.
            EXPECT_EQ(c->road_contact.spare, 0.0) << r.name;
            const double key = tnc_contact_cache_key(c, now.time);
            EXPECT_TRUE(key >= 1.0 && key < 2.0) << r.name;
            EXPECT_EQ(c->cached_road_contact.spare, key) << r.name;
        }
    }
}

// One ellipse set-up that a tyre property array can hold and a file cannot, and the property named.
struct BadSetUp {
    const char *key;
    double tnc_tyre_properties_contact::*field;
    double value;
};

class EnvelopingSetUp : public EnvelopingEllipses, public ::testing::WithParamInterface<BadSetUp> {};

TEST_P(EnvelopingSetUp, IsRefusedNamingTheProperty)
{
    const BadSetUp bad = GetParam();
    tyre_contact().*bad.field = bad.value;
    FoundationLogCapture log;
    EXPECT_EQ(create(flat_road(), TNC_CONTACT_METHOD_ENVELOPING), nullptr);
    int naming = 0;
    for (const CapturedLogMessage &m : log.messages()) {
        naming += m.level == TNC_LOG_LEVEL_ERROR && m.message.find(bad.key) != std::string::npos ? 1 : 0;
    }
    EXPECT_GE(naming, 1) << bad.key;
}

const double not_a_number = std::numeric_limits<double>::quiet_NaN();
const double infinite = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    ArrayValues, EnvelopingSetUp,
    ::testing::Values(BadSetUp{"ELLIPS_LENGTH", &tnc_tyre_properties_contact::ELLIPS_LENGTH, 0.0},
                      BadSetUp{"ELLIPS_HEIGHT", &tnc_tyre_properties_contact::ELLIPS_HEIGHT, 0.0},
                      BadSetUp{"ELLIPS_ORDER", &tnc_tyre_properties_contact::ELLIPS_ORDER, 0.0},
                      BadSetUp{"ELLIPS_NWIDTH", &tnc_tyre_properties_contact::ELLIPS_NWIDTH, 0.0},
                      BadSetUp{"ELLIPS_NLENGTH", &tnc_tyre_properties_contact::ELLIPS_NLENGTH, 0.0},
                      BadSetUp{"ROAD_INCREMENT", &tnc_tyre_properties_contact::ROAD_INCREMENT, 0.0},
                      BadSetUp{"ELLIPS_SHIFT", &tnc_tyre_properties_contact::ELLIPS_SHIFT, -1.0},
                      BadSetUp{"ELLIPS_MAX_STEP", &tnc_tyre_properties_contact::ELLIPS_MAX_STEP, not_a_number},
                      BadSetUp{"ELLIPS_LENGTH", &tnc_tyre_properties_contact::ELLIPS_LENGTH, infinite},
                      BadSetUp{"ELLIPS_NWIDTH", &tnc_tyre_properties_contact::ELLIPS_NWIDTH, 1e12},
                      BadSetUp{"ELLIPS_NLENGTH", &tnc_tyre_properties_contact::ELLIPS_NLENGTH, 4e9},
                      BadSetUp{"ELLIPS_LENGTH", &tnc_tyre_properties_contact::ELLIPS_LENGTH, 1e6},
                      BadSetUp{"ELLIPS_SHIFT", &tnc_tyre_properties_contact::ELLIPS_SHIFT, 1e9}));

TEST_F(EnvelopingEllipses, RunningOutOfMemoryAtCreationLeavesNothingBehind)
{
    FoundationLogCapture log;
    tnc_road *road = flat_road();
    ASSERT_NE(road, nullptr);
    for (tnc_tyre_type type : {TNC_TYRE_TYPE_CAR, TNC_TYRE_TYPE_MOTORCYCLE}) {
        bool created = false;
        for (long n = 0; n < 2000 && !created; ++n) {
            tnc_memory_fail_after(n);
            tyre->derived.tyre_type = type;
            tnc_contact *c = tnc_contact_create(road, TNC_CONTACT_METHOD_ENVELOPING, type, tyre);
            tnc_memory_fail_after(-1);
            created = c != NULL;
            tnc_contact_delete(c);
        }
        EXPECT_TRUE(created);
    }
}
