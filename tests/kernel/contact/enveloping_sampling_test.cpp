// Enveloping contact: road sampling, lift search, presampling and road failures.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "contact_test_support.h"
#include "generic/foundation_log_capture.h"
#include "generic/tnc_memory.h"
#include "kernel/contact/tnc_enveloping.h"

using namespace contact_test;

namespace {

// Handed to log.count as the text to look for, so the spelling "ellips" has to stay in step with
// the message the contact logs.
const char *const edge_warning =
    "Maximum height found at ellips edge, consider increasing tyre parameter ELLIPS_MAX_STEP.";

// Shares one lookup and one wheel orientation among the tests; each test creates its own contact,
// and most also set up a TestRoad whose data they change between evaluations.
class EnvelopingSampling : public ContactFixture {
protected:
    // Returns a reference into the contact's live contour, so a value read through it is that of
    // the latest evaluation, not a snapshot.
    static const tnc_road_contour_point &centre(tnc_contact *c, unsigned int i)
    {
        return c->contact_data.roadContour.road_contour_points[i];
    }
    const TNC_MATRIX upright = wheel_orientation(0.0, 0.0);
};

} // namespace

// The heights and curvatures are compared exactly: on a flat road the lift search has to give a
// true zero, without rounding residue.
TEST_F(EnvelopingSampling, FlatRoadLiftsNothing)
{
    FoundationLogCapture log;
    tnc_contact *c = create(flat_road(), TNC_CONTACT_METHOD_ENVELOPING);
    ASSERT_NE(c, nullptr);
    set_patch(c, 0.2, 0.12);
    ASSERT_EQ(evaluate(c, TNC_VECTOR{3.0, 1.0, 0.27}, upright), TNC_SUCCESS);
    for (unsigned int i = 0; i < 40; ++i) {
        EXPECT_EQ(centre(c, i).height, 0.0) << i;
        EXPECT_EQ(centre(c, i).curvature, 0.0) << i;
    }
    EXPECT_EQ(log.count_level(TNC_LOG_LEVEL_WARNING), 0);
}

TEST_F(EnvelopingSampling, QueriesAndTheirTimes)
{
    // Front and rear ellipses are queried with the reference contour's time 0; the presampled
    // rows and the single points with the evaluation time.
    TestRoad road;
    tnc_contact *c = create(&road.road, TNC_CONTACT_METHOD_ENVELOPING);
    ASSERT_NE(c, nullptr);
    set_patch(c, 0.2, 0.12);
    ASSERT_EQ(evaluate(c, TNC_VECTOR{0.0, 0.0, 0.27}, upright, 4.5), TNC_SUCCESS);
    // The recorded calls are in query order: index 0 is the external curvature, 1 the single
    // height, 2 and 3 the presampled rows, 4 to 23 the ellipses, 24 the friction, 25 the curvature
    // and 26 the wheel frame, 27 calls in all. A change in that order breaks the index checks
    // below even if the results stay right.
    const RoadData &d = road.data;
    // external curvature, single height, two presampled rows, 20 ellipses, friction, curvature, wheel frame
    ASSERT_EQ(d.calls, 1 + 1 + 2 + 20 + 2 + 1);
    EXPECT_EQ(d.times[0], 0.0);
    EXPECT_EQ(d.times[1], 4.5);
    EXPECT_EQ(d.times[2], 4.5);
    EXPECT_EQ(d.times[3], 4.5);
    for (int i = 4; i < 24; ++i) {
        EXPECT_EQ(d.times[i], 0.0);
        // The half contour is 0.153 long and sampled every 0.001, which gives 306 intervals and so
        // 307 points.
        EXPECT_EQ(d.sizes[i], 307u);
    }
    EXPECT_EQ(d.times[24], 4.5);
    EXPECT_EQ(d.times[25], 4.5);
    // presampled length: ELLIPS_SHIFT 2a + 2 |x_last| at ROAD_INCREMENT
    EXPECT_EQ(d.sizes[2], static_cast<unsigned int>(std::ceil((0.8 * 0.2 + 2 * 0.153) / 0.001)));
    // the friction point: second left ellipse from the front, one half contour ahead
    EXPECT_NEAR(d.first_points[24].x, centre(c, 8).x + 0.153, 1e-12);
    EXPECT_NEAR(d.first_points[24].y, centre(c, 8).y, 1e-15);

    // Without a patch only the three single-point queries run, at the projected lowest point.
    road.data = RoadData();
    // A new contact is needed here because c still carries the patch set above. Its calls are the
    // external curvature, the height, friction and curvature points at indices 1 to 3, and the
    // wheel frame.
    tnc_contact *lone = create(&road.road, TNC_CONTACT_METHOD_ENVELOPING);
    ASSERT_NE(lone, nullptr);
    ASSERT_EQ(evaluate(lone, TNC_VECTOR{1.0, 2.0, 0.27}, upright), TNC_SUCCESS);
    ASSERT_EQ(road.data.calls, 1 + 3 + 1);
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(road.data.sizes[i], 1u);
        EXPECT_EQ(road.data.first_points[i].x, 1.0);
        EXPECT_EQ(road.data.first_points[i].y, 2.0);
    }
}

TEST_F(EnvelopingSampling, StepAtTheEdgeOfAFrontEllipseWarnsAtMostTwicePerTyre)
{
    FoundationLogCapture log;
    TestRoad road;
    tnc_contact *c = create(&road.road, TNC_CONTACT_METHOD_ENVELOPING);
    ASSERT_NE(c, nullptr);
    set_patch(c, 0.2, 0.12);
    // A step higher than ELLIPS_MAX_STEP under the last point of the front ellipses only.
    road.data.plank_height = 0.1;
    // The front ellipses are centred at half of 0.8 * 0.2, so at x = 0.08, and their last two
    // points lie at 0.232 and 0.233. A step starting at 0.2325 falls between them and raises the
    // last point alone.
    road.data.plank_start = 0.08 + 0.1525;
    road.data.plank_end = 10.0;
    ASSERT_EQ(evaluate(c, TNC_VECTOR{0.0, 0.0, 0.27}, upright), TNC_SUCCESS);
    const int warnings = log.count(TNC_LOG_LEVEL_WARNING, edge_warning);
    EXPECT_GE(warnings, 1);
    EXPECT_LE(warnings, 2);
    EXPECT_EQ(c->contact_data.ellipse_edge_warned, 1);
    EXPECT_GT(centre(c, 20).height, 0.0);
    // The wheel moves 1 cm because an unchanged centre would reuse the previous result. The front
    // ellipses still reach the step, yet the count must stay as it was, since ellipse_edge_warned
    // is already set for this contact.
    ASSERT_EQ(evaluate(c, TNC_VECTOR{0.01, 0.0, 0.27}, upright), TNC_SUCCESS);
    EXPECT_EQ(log.count(TNC_LOG_LEVEL_WARNING, edge_warning), warnings);

    // The same step under the front ellipses of the long rows gives them a lift, but no warning:
    // only the front and rear rows are tested at their edges.
    tnc_contact *side = create(&road.road, TNC_CONTACT_METHOD_ENVELOPING);
    ASSERT_NE(side, nullptr);
    set_patch(side, 0.2, 0.12);
    // The first evaluation runs on a level road, so it places the ellipses without using up this
    // contact's warning. The step is raised only afterwards, and the sides are then evaluated one
    // by one.
    road.data.plank_height = 0.0;
    ASSERT_EQ(evaluate(side, TNC_VECTOR{0.0, 0.0, 0.27}, upright), TNC_SUCCESS);
    road.data.plank_height = 0.1;
    log.clear();
    tnc_enveloping_evaluate_road_patch_side_with_presampling(TNC_SIDE_LEFT, &side->contact_data, &road.road);
    EXPECT_GT(centre(side, 9).height, 0.0);
    EXPECT_EQ(log.count_level(TNC_LOG_LEVEL_WARNING), 0);
    // Running the front row on the same contact shows that a warning was still available, so the
    // zero count for the left row is not the effect of an earlier one.
    tnc_enveloping_evaluate_road(TNC_SIDE_FRONT, &side->contact_data, &road.road);
    EXPECT_GE(log.count(TNC_LOG_LEVEL_WARNING, edge_warning), 1);
}

TEST_F(EnvelopingSampling, PresampledLineIsInterpolated)
{
    // A line of 5 points at x = 0 .. 4 with heights x^2: points between them are linear, points at
    // or beyond the ends take the end heights.
    tnc_road_contour_point line[5] = {};
    for (int j = 0; j < 5; ++j) {
        line[j].x = j;
        line[j].height = j * j;
    }
    tnc_road_contour presampled = {};
    presampled.road_contour_points = line;
    presampled.nr_of_contour_points = 5;
    tnc_road_contour_point points[5] = {};
    // At 1.5 the result is halfway between the heights 1 and 4, so 2.5 and not the 2.25 of the
    // parabola. The inputs 7.0 and -0.5 check that nothing is extrapolated.
    const double xs[5] = {1.5, 4.0, 7.0, -0.5, 0.0};
    const double expected[5] = {2.5, 16.0, 16.0, 0.0, 0.0};
    for (int k = 0; k < 5; ++k) {
        points[k].x = xs[k];
    }
    tnc_road_contour query = {};
    query.road_contour_points = points;
    query.nr_of_contour_points = 5;
    tnc_enveloping_road_contour_interpolate_height(&presampled, &query);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(points[k].height, expected[k]) << xs[k];
    }
}

TEST_F(EnvelopingSampling, PerEllipseQueryStartsFromTheReferenceAtTimeZero)
{
    tnc_contact *c = create(flat_road(), TNC_CONTACT_METHOD_ENVELOPING);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(evaluate(c, TNC_VECTOR{2.0, 1.0, 0.27}, upright, 3.0), TNC_SUCCESS);
    tnc_contact_data_enveloping *e = c->contact_data.enveloping_data;
    // Dirties a position, a height and the time, so that the checks below can tell a real reset
    // from values that happened to be right already.
    e->roadDataPerEllipse.road_contour_points[5].x = 99.0;
    e->roadDataPerEllipse.road_contour_points[5].height = 7.0;
    e->roadDataPerEllipse.time = 3.0;
    tnc_enveloping_reset_road_data_per_ellipse(e);
    EXPECT_EQ(e->roadDataPerEllipse.time, 0.0);
    EXPECT_EQ(e->roadDataPerEllipse.road_contour_points[5].x, e->untransformedEllipseData.road_contour_points[5].x);
    EXPECT_EQ(e->roadDataPerEllipse.road_contour_points[5].height, 0.0);
    tnc_road_contour_point a = {};
    tnc_road_contour_point b = {};
    b.x = 3.0;
    b.y = -4.0;
    // The height difference must not enter the distance: 3 and -4 give 5, whereas including the 10
    // would give about 11.18.
    b.height = 10.0;
    EXPECT_EQ(tnc_road_contour_point_horizontal_distance(&a, &b), 5.0);
}

TEST_F(EnvelopingSampling, PresampledPointCountStaysBounded)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The count is length / increment rounded up and kept within 2 and the given maximum of 1000:
    // 466.5 becomes 467, 0.5 is raised to 2, and 0.4 / 0.0 is infinite and becomes 1000. NaN gives
    // 2. The limits must apply before the conversion to unsigned, which is undefined in C++ for
    // NaN or out-of-range values.
    const struct {
        double length;
        double increment;
        unsigned int count;
    } rows[] = {{0.4665, 0.001, 467}, {0.0, 0.001, 2}, {0.0005, 0.001, 2}, {-3.0, 0.001, 2},
                {nan, 0.001, 2},     {inf, 0.001, 1000}, {1e300, 0.001, 1000}, {0.4, 0.0, 1000},
                {0.4, nan, 2}};
    for (const auto &row : rows) {
        EXPECT_EQ(tnc_enveloping_calculate_pre_evaluated_point_count(row.length, row.increment, 1000), row.count)
            << row.length << " " << row.increment;
    }
}

TEST_F(EnvelopingSampling, HostPatchSizesOfAnyValueKeepTheContactDefined)
{
    // With the external solver the patch size comes from the host's states.
    TestRoad road;
    road.data.plank_height = 0.01;
    road.data.plank_start = 0.0;
    road.data.plank_end = 0.05;
    tnc_contact *c = create(&road.road, TNC_CONTACT_METHOD_ENVELOPING);
    ASSERT_NE(c, nullptr);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double values[] = {nan, inf, -inf, -0.2, 1e300, 0.0, 1e-300, 0.6, 0.2};
    double x = 0.0;
    for (double length : values) {
        for (double width : values) {
            set_patch(c, length, width);
            // Each of the 81 length and width pairs gets its own wheel centre, otherwise the
            // contact would reuse the result of the previous pair.
            x += 0.01;
            ASSERT_EQ(evaluate(c, TNC_VECTOR{x, 0.0, 0.27}, upright), TNC_SUCCESS) << length << " " << width;
            EXPECT_TRUE(all_finite(c->road_contact)) << length << " " << width;
            // This also fails for NaN, as a comparison with NaN is false. The bound itself is
            // allowed, and 0.6 is among the inputs.
            EXPECT_LE(c->contact_data.enveloping_data->patch_length, 0.6);
        }
    }
}

TEST_F(EnvelopingSampling, RoadFailuresFailTheEvaluationWithDefinedBuffers)
{
    FoundationLogCapture log;
    TestRoad road;
    tnc_contact *c = create(&road.road, TNC_CONTACT_METHOD_ENVELOPING);
    ASSERT_NE(c, nullptr);
    set_patch(c, 0.2, 0.12);
    ASSERT_EQ(evaluate(c, TNC_VECTOR{0.0, 0.0, 0.27}, upright), TNC_SUCCESS);
    // A copy, because the failing evaluations below work on the same contact.
    const tnc_road_contact good = c->road_contact;
    for (int mode = 0; mode < 2; ++mode) {
        // One fault at a time: the first pass makes the road query fail, the second makes it
        // deliver values that are not finite. Both must end in the same return value and a single
        // error message.
        road.data.fail = mode == 0;
        road.data.not_finite = mode == 1;
        log.clear();
        // The centres 0.1 and 1.1 differ from each other and from the good evaluation at 0, so the
        // cached result cannot hide the road failure.
        EXPECT_EQ(evaluate(c, TNC_VECTOR{0.1 + mode, 0.0, 0.27}, upright), -1);
        EXPECT_EQ(log.count(TNC_LOG_LEVEL_ERROR, "Program error: Failure to evaluate road"), 1);
        const tnc_contact_data_enveloping &e = *c->contact_data.enveloping_data;
        for (unsigned int i = 0; i < c->contact_data.roadContour.nr_of_contour_points; ++i) {
            EXPECT_TRUE(std::isfinite(centre(c, i).height));
            EXPECT_TRUE(std::isfinite(centre(c, i).curvature));
        }
        EXPECT_TRUE(std::isfinite(e.single_point_height));
        EXPECT_TRUE(std::isfinite(e.single_point_friction_x));
        EXPECT_TRUE(std::isfinite(e.single_point_curvature));
        EXPECT_TRUE(std::isfinite(c->contact_data.external_curvature));
        // the cache keeps the last good result
        EXPECT_EQ(c->cached_road_contact.effective_road_normal.z, good.effective_road_normal.z);
    }
    // The road answers again: so does the contact.
    road.data.fail = false;
    road.data.not_finite = false;
    EXPECT_EQ(evaluate(c, TNC_VECTOR{3.0, 0.0, 0.27}, upright), TNC_SUCCESS);
}

TEST_F(EnvelopingSampling, AnUpdateAllocatesNothing)
{
    TestRoad road;
    road.data.plank_height = 0.02;
    road.data.plank_start = 0.0;
    road.data.plank_end = 0.1;
    for (tnc_tyre_type type : {TNC_TYRE_TYPE_CAR, TNC_TYRE_TYPE_MOTORCYCLE}) {
        tnc_contact *c = create(&road.road, TNC_CONTACT_METHOD_ENVELOPING, type);
        ASSERT_NE(c, nullptr);
        // Armed only after create, so that setting up the contact may allocate while the updates
        // may not.
        tnc_memory_fail_after(0);
        for (int i = 0; i < 50; ++i) {
            // The patch grows from 0.05 to 0.54 while the wheel moves from -0.2 to 0.29 across the
            // plank, so the buffers made at creation have to serve short and long contours alike.
            set_patch(c, 0.05 + 0.01 * i, 0.1);
            // EXPECT rather than ASSERT, because a return from here would skip the call below that
            // switches the allocation failures off again, and later tests would inherit them.
            EXPECT_EQ(evaluate(c, TNC_VECTOR{-0.2 + 0.01 * i, 0.0, 0.27}, upright), TNC_SUCCESS);
        }
        tnc_memory_fail_after(-1);
        EXPECT_EQ(tnc_memory_injected_failures(), 0);
    }
}
