// Contact object with the smooth-road contact, on the flat road and on test roads.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "contact_test_support.h"
#include "generic/foundation_log_capture.h"
#include "generic/tnc_memory.h"
#include "generic/tnc_vector.h"
#include "kernel/contact/tnc_contact.h"
#include "kernel/dynamics/tnc_frames.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "kernel/road/tnc_road.h"
#include "platform/generic/tnc_simulation_mode.h"

namespace {

// Checks the smooth-road contact by evaluating it for chosen wheel poses on flat or sloping planes
// and comparing the stored results with plane geometry worked out by hand. A test first picks a
// road, then calls create, then evaluate, which fills the wheel input, derives the transformations
// from it and passes both to the contact. The getters read what that evaluation left in the
// contact, so a later evaluation replaces the earlier results. Roads that must slope, fail or
// return odd friction come from a callback-driven plane whose data a test may change between
// evaluations.
const double pi = 3.14159265358979323846;
const double unloaded_radius = 0.32;

// A road z = slope_x * x + slope_y * y with given friction and curvature at every point, or one that fails.
struct TestRoadData {
    double slope_x;
    double slope_y;
    double mu_x;
    double mu_y;
    double curvature;
    // Nonzero makes the evaluation return -1; a test may set it after the contact has been
    // created.
    int fail;
    // Counts failed evaluations too, so a test can tell how far the contact got before it stopped.
    int calls;
};

// Stands in for all four evaluation entries of the road and fills height, friction and curvature
// on each successful call, whichever entry was used. With slopes 0.08 and -0.05, the point (2, -3)
// gets the height 0.16 + 0.15 = 0.31.
int test_road_evaluate(tnc_road *p_road, tnc_road_contour *p_contour)
{
    TestRoadData *data = static_cast<TestRoadData *>(p_road->road_data);
    ++data->calls;
    // Leaves before any point is written, so a failed call changes nothing in the contour.
    if (data->fail) {
        return -1;
    }
    for (unsigned int i = 0; i < p_contour->nr_of_contour_points; ++i) {
        tnc_road_contour_point &p = p_contour->road_contour_points[i];
        p.height = data->slope_x * p.x + data->slope_y * p.y;
        p.mu_x = data->mu_x;
        p.mu_y = data->mu_y;
        p.curvature = data->curvature;
    }
    return 0;
}

// Frees nothing, because the road and its data are members of TestRoad and end with it.
void test_road_delete(tnc_road *) {}

// Couples a road object to its own data through road_data. A copy would still point at the data of
// the object it was copied from, so tests keep one instance and pass its address.
struct TestRoad {
    // Level plane, friction 1 in both directions, no curvature, not failing, no calls yet. The
    // values follow the order of the fields.
    TestRoadData data{0.0, 0.0, 1.0, 1.0, 0.0, 0, 0};
    tnc_road road;
    TestRoad()
    {
        // Must come before the assignments below, which it would otherwise wipe out; entries that
        // are not assigned stay zero.
        std::memset(&road, 0, sizeof(road));
        road.delete_road = test_road_delete;
        road.evaluate = road.evaluate_height = road.evaluate_friction = road.evaluate_curvature_external =
            test_road_evaluate;
        road.road_data = &data;
    }
};

// Turns the wheel about the global x axis. The matrix is stored by rows, so the spin axis is its
// second column, (0, cos camber, sin camber), and a positive camber moves the contact point on a
// flat road towards positive y.
TNC_MATRIX camber_orientation(double camber)
{
    return TNC_MATRIX{{1.0, 0.0, 0.0, 0.0, std::cos(camber), -std::sin(camber), 0.0, std::sin(camber),
                       std::cos(camber)}};
}

// A tyre, its road and contact, and the records of one step.
class SmoothRoadContact : public ::testing::Test {
protected:
    // The tyre is cleared as a whole before its radius and type are set, and step and input have
    // no initialisers of their own, so without the clearing a test would start from indeterminate
    // values.
    void SetUp() override
    {
        tyre = new tnc_tyre_properties;
        std::memset(tyre, 0, sizeof(*tyre));
        tyre->model.UNLOADED_RADIUS = unloaded_radius;
        tyre->derived.tyre_type = TNC_TYRE_TYPE_CAR;
        std::memset(&step, 0, sizeof(step));
        std::memset(&input, 0, sizeof(input));
    }
    // The contact goes first because it holds pointers to both the road and the tyre. The road
    // member stays null when a test uses a TestRoad, which is not the fixture's to delete.
    void TearDown() override
    {
        tnc_contact_delete(contact);
        tnc_road_delete(road);
        delete tyre;
    }

    // Returns void because the ASSERT macros need it. The fixture does not take over p_road: a
    // road from tnc_road_create must also be stored in the road member to be deleted in TearDown.
    void create(tnc_road *p_road)
    {
        contact = tnc_contact_create(p_road, TNC_CONTACT_METHOD_SMOOTH_ROAD, TNC_TYRE_TYPE_CAR, tyre);
        ASSERT_NE(contact, nullptr);
    }

    // wheel centre (x, y, z), camber => contact evaluated at time t
    int evaluate(double x, double y, double z, double camber, double t = 0.0)
    {
        input.position = TNC_VECTOR{x, y, z};
        input.orientation = camber_orientation(camber);
        step.free_radius = unloaded_radius;
        // Has to follow the new position and orientation: the contact receives these
        // transformations next to the input, and stale ones would describe the previous pose.
        tnc_set_transformations(&input, &step.wheel_velocities, &step.transformations);
        return tnc_contact_evaluate(contact, &t, &input, tyre, &step, &step.transformations);
    }

    tnc_tyre_properties *tyre = nullptr;
    tnc_road *road = nullptr;
    tnc_contact *contact = nullptr;
    tnc_step_data step;
    tnc_wheel_input input;
};

// Compares component by component; a tolerance of 0.0 demands equal values.
void expect_near(const TNC_VECTOR &a, const TNC_VECTOR &b, double tol)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

double distance(const TNC_VECTOR &a, const TNC_VECTOR &b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

} // namespace

TEST_F(SmoothRoadContact, UprightWheelOnFlatRoad)
{
    road = tnc_road_create(NULL, TNC_ROAD_TYPE_FLAT);
    ASSERT_NE(road, nullptr);
    create(road);
    ASSERT_EQ(evaluate(3.0, -1.5, 0.30, 0.0), TNC_SUCCESS);
    EXPECT_EQ(tnc_contact_get_effective_road_height(contact), 0.0);
    expect_near(tnc_contact_get_effective_road_normal(contact), TNC_VECTOR{0.0, 0.0, 1.0}, 0.0);
    // An upright wheel has its contact point straight below the centre, so x and y are carried
    // over unchanged.
    expect_near(tnc_contact_get_effective_road_contact_point_position(contact), TNC_VECTOR{3.0, -1.5, 0.0}, 1e-15);
    EXPECT_EQ(tnc_contact_get_effective_road_friction_coefficient_x(contact), 1.0);
    EXPECT_EQ(tnc_contact_get_effective_road_friction_coefficient_y(contact), 1.0);
    EXPECT_EQ(tnc_contact_get_external_road_curvature(contact), 0.0);
    EXPECT_EQ(tnc_contact_get_effective_road_curvature(contact), 0.0);
    EXPECT_EQ(tnc_contact_get_effective_road_bank_angle(contact), 0.0);
    EXPECT_EQ(tnc_contact_get_effective_road_pitch_angle(contact), 0.0);
    expect_near(tnc_contact_get_road_total_velocity(contact), TNC_VECTOR{0.0, 0.0, 0.0}, 0.0);
    expect_near(tnc_contact_get_road_angular_velocity(contact), TNC_VECTOR{0.0, 0.0, 0.0}, 0.0);
    // The wheel frame comes from its own sample of the same plane.
    expect_near(tnc_contact_get_origin_wheel_frame(contact), TNC_VECTOR{3.0, -1.5, 0.0}, 1e-15);
    expect_near(tnc_contact_get_normal_wheel_frame(contact), TNC_VECTOR{0.0, 0.0, 1.0}, 0.0);
    EXPECT_EQ(contact->road_contact.spare, 0.0);
    // Penetration: free radius minus the distance from the centre to the contact point.
    EXPECT_NEAR(unloaded_radius - distance(input.position, contact->road_contact.effective_road_contact_point_position),
                0.02, 1e-15);
}

// The contact point slides sideways so that it stays in the wheel plane. For a camber of 10
// degrees and h = 0.29 it moves by 0.29 * tan 10 = 0.051, which puts it at y = 2.051.
TEST_F(SmoothRoadContact, CamberedWheelTouchesTheRoadInItsOwnPlane)
{
    road = tnc_road_create(NULL, TNC_ROAD_TYPE_FLAT);
    ASSERT_NE(road, nullptr);
    create(road);
    // Both signs are covered. At 30 degrees the distance to the point is 0.29 / cos 30 = 0.335,
    // more than the radius, so a point is expected even when the wheel does not reach the road.
    for (double camber_deg : {-20.0, 5.0, 10.0, 30.0}) {
        const double camber = camber_deg * pi / 180.0;
        const double h = 0.29;
        ASSERT_EQ(evaluate(0.5, 2.0, h, camber), TNC_SUCCESS);
        const TNC_VECTOR point = tnc_contact_get_effective_road_contact_point_position(contact);
        expect_near(point, TNC_VECTOR{0.5, 2.0 + h * std::tan(camber), 0.0}, 1e-12);
        expect_near(tnc_contact_get_effective_road_normal(contact), TNC_VECTOR{0.0, 0.0, 1.0}, 0.0);
        // In the wheel plane: the centre-to-point vector is perpendicular to the spin axis.
        const TNC_MATRIX &rim = step.transformations.rim_to_global;
        const TNC_VECTOR r{point.x - 0.5, point.y - 2.0, point.z - h};
        // Elements 1, 4 and 7 form the second column of the rim matrix, the spin axis in global
        // coordinates.
        EXPECT_NEAR(r.x * rim.m[1] + r.y * rim.m[4] + r.z * rim.m[7], 0.0, 1e-12);
        // The centre-to-point distance is the height divided by the cosine of the camber: at 10
        // degrees 0.2945, which leaves a penetration of 0.0255.
        EXPECT_NEAR(unloaded_radius - distance(input.position, point), unloaded_radius - h / std::cos(camber), 1e-12);
        expect_near(tnc_contact_get_origin_wheel_frame(contact), point, 1e-12);
    }
}

TEST_F(SmoothRoadContact, TiltedRoadGivesATiltedNormalButNoBankAngle)
{
    TestRoad test_road;
    test_road.data.slope_y = 0.1;
    create(&test_road.road);
    // At y = 1 the road is 0.1 high, so the centre stands 0.3 above it.
    ASSERT_EQ(evaluate(0.0, 1.0, 0.4, 0.0), TNC_SUCCESS);
    const double n = std::sqrt(1.0 + 0.01);
    // The plane z = 0.1 y has the unnormalised normal (0, -0.1, 1), whose length is the square
    // root of 1.01.
    expect_near(tnc_contact_get_effective_road_normal(contact), TNC_VECTOR{0.0, -0.1 / n, 1.0 / n}, 1e-15);
    EXPECT_NEAR(tnc_contact_get_effective_road_height(contact), 0.1, 1e-15);
    // The slope shows up in the normal alone; both angles stay exactly zero.
    EXPECT_EQ(tnc_contact_get_effective_road_bank_angle(contact), 0.0);
    EXPECT_EQ(tnc_contact_get_effective_road_pitch_angle(contact), 0.0);
    // The contact point lies on the road plane and in the wheel plane (x = 0).
    const TNC_VECTOR point = tnc_contact_get_effective_road_contact_point_position(contact);
    EXPECT_NEAR(point.x, 0.0, 1e-15);
    EXPECT_NEAR(point.z, 0.1 * point.y, 1e-12);
    expect_near(tnc_contact_get_normal_wheel_frame(contact), tnc_contact_get_effective_road_normal(contact), 1e-15);
}

TEST_F(SmoothRoadContact, AnyPlaneRoadIsFoundExactlyUnderAnyWheel)
{
    // A plane sloping along both global axes under a yawed and cambered wheel: the four-point
    // plane is the road itself, and the contact point lies on it and in the wheel plane.
    TestRoad test_road;
    test_road.data.slope_x = 0.08;
    test_road.data.slope_y = -0.05;
    create(&test_road.road);
    // The pose is filled in by hand here because the evaluate helper can only apply camber, not a
    // heading.
    const double heading = 0.6;
    const double camber = -0.07;
    const TNC_MATRIX yaw = {{std::cos(heading), -std::sin(heading), 0.0, std::sin(heading), std::cos(heading), 0.0,
                             0.0, 0.0, 1.0}};
    input.position = TNC_VECTOR{2.0, -3.0, 0.35};
    // Camber acts first, about the wheel's own x axis, and the yaw then turns the cambered wheel
    // about global z. Swapping the factors would give a different spin axis.
    input.orientation = tnc_multiply_matmat(yaw, camber_orientation(camber));
    step.free_radius = unloaded_radius;
    tnc_set_transformations(&input, &step.wheel_velocities, &step.transformations);
    double t = 0.0;
    ASSERT_EQ(tnc_contact_evaluate(contact, &t, &input, tyre, &step, &step.transformations), TNC_SUCCESS);

    // Length of the unnormalised normal (-0.08, 0.05, 1) of this plane, about 1.0044.
    const double length = std::sqrt(1.0 + 0.08 * 0.08 + 0.05 * 0.05);
    const TNC_VECTOR normal = {-0.08 / length, 0.05 / length, 1.0 / length};
    expect_near(tnc_contact_get_effective_road_normal(contact), normal, 1e-15);
    // The road height is the one below the wheel centre, 0.16 + 0.15 = 0.31, not the height of the
    // contact point.
    EXPECT_NEAR(tnc_contact_get_effective_road_height(contact), 0.08 * 2.0 - 0.05 * -3.0, 1e-15);
    const TNC_VECTOR point = tnc_contact_get_effective_road_contact_point_position(contact);
    EXPECT_NEAR(point.z, 0.08 * point.x - 0.05 * point.y, 1e-12);
    const TNC_VECTOR spin_axis = {input.orientation.m[1], input.orientation.m[4], input.orientation.m[7]};
    const TNC_VECTOR centre_to_point = {point.x - 2.0, point.y + 3.0, point.z - 0.35};
    EXPECT_NEAR(tnc_dot_product(centre_to_point, spin_axis), 0.0, 1e-12);
    // below the centre, at about the height of the centre over the road
    EXPECT_LT(point.z, 0.35);
    // The centre is 0.04 above the road, measured vertically. The wide tolerance leaves room for
    // the tilt of road and wheel and only rules out a point more than 0.09 away.
    EXPECT_NEAR(distance(point, input.position), 0.35 - (0.08 * 2.0 - 0.05 * -3.0), 0.05);
    // the independent wheel-frame sample finds the same plane
    expect_near(tnc_contact_get_normal_wheel_frame(contact), normal, 1e-15);
    expect_near(tnc_contact_get_origin_wheel_frame(contact), point, 1e-12);
}

// Friction is held between 1e-5 and 2 at the ends tried here, and a curvature of -5 is cut to -2.
// The road passes on the raw values, so the limits are applied on the contact's side.
TEST_F(SmoothRoadContact, FrictionAndCurvatureAreClampedWithOneWarning)
{
    FoundationLogCapture log;
    TestRoad test_road;
    test_road.data.mu_x = 0.0;
    test_road.data.mu_y = 3.0;
    test_road.data.curvature = -5.0;
    create(&test_road.road);
    ASSERT_EQ(evaluate(0.0, 0.0, 0.3, 0.0), TNC_SUCCESS);
    // Repeats the out-of-range values at another place to show that the warnings are not repeated.
    ASSERT_EQ(evaluate(1.0, 0.0, 0.3, 0.0), TNC_SUCCESS);
    EXPECT_EQ(tnc_contact_get_effective_road_friction_coefficient_x(contact), 1e-5);
    EXPECT_EQ(tnc_contact_get_effective_road_friction_coefficient_y(contact), 2.0);
    EXPECT_EQ(tnc_contact_get_external_road_curvature(contact), -2.0);
    // One warning for each of the three clamped quantities over both evaluations together.
    EXPECT_EQ(log.count_level(TNC_LOG_LEVEL_WARNING), 3);
}

TEST_F(SmoothRoadContact, WheelLyingFlatHasNoContactPoint)
{
    FoundationLogCapture log;
    road = tnc_road_create(NULL, TNC_ROAD_TYPE_FLAT);
    ASSERT_NE(road, nullptr);
    create(road);
    // The spin axis now lies along the road normal, so the wheel plane and the road never cross in
    // a line. In doubles cos(pi / 2) is about 6e-17 rather than zero, so the case is parallel only
    // up to rounding.
    EXPECT_EQ(evaluate(0.0, 0.0, 0.3, pi / 2), -1);
    // After a failure the contact point reads as zero.
    expect_near(tnc_contact_get_effective_road_contact_point_position(contact), TNC_VECTOR{0.0, 0.0, 0.0}, 0.0);
    // The cause and the failed evaluation are logged as two separate errors, once each.
    EXPECT_EQ(log.count(TNC_LOG_LEVEL_ERROR, "Wheel plane parallel to road, no contact point found."), 1);
    EXPECT_EQ(log.count(TNC_LOG_LEVEL_ERROR, "Program error: unable to evaluate the contact."), 1);
    EXPECT_EQ(contact->cache_valid, 0);
}

// A successful evaluation fills the cache, and a failed one must leave it alone while the live
// result is cleared. The two evaluations use different x positions, 1 and 5, so an overwritten
// cache would show.
TEST_F(SmoothRoadContact, RoadFailureKeepsThePreviousCache)
{
    FoundationLogCapture log;
    TestRoad test_road;
    create(&test_road.road);
    ASSERT_EQ(evaluate(1.0, 2.0, 0.3, 0.0), TNC_SUCCESS);
    EXPECT_EQ(contact->cache_valid, 1);
    expect_near(contact->cached_wheel_centre, TNC_VECTOR{1.0, 2.0, 0.3}, 0.0);
    // The contact reaches this data through the road pointer, so the change takes effect without
    // creating it again.
    test_road.data.fail = 1;
    const int calls = test_road.data.calls;
    EXPECT_EQ(evaluate(5.0, 2.0, 0.3, 0.0), -1);
    EXPECT_EQ(test_road.data.calls, calls + 1); // stopped before the wheel-frame sample
    EXPECT_EQ(log.count(TNC_LOG_LEVEL_ERROR, "Program error: Failure to evaluate road"), 1);
    expect_near(contact->cached_wheel_centre, TNC_VECTOR{1.0, 2.0, 0.3}, 0.0);
    expect_near(contact->cached_road_contact.effective_road_contact_point_position, TNC_VECTOR{1.0, 2.0, 0.0}, 1e-15);
    // The live result is zero although the cached one still holds (1, 2, 0).
    expect_near(tnc_contact_get_effective_road_contact_point_position(contact), TNC_VECTOR{0.0, 0.0, 0.0}, 0.0);
}

TEST_F(SmoothRoadContact, SavedStateAndPatchSize)
{
    road = tnc_road_create(NULL, TNC_ROAD_TYPE_FLAT);
    ASSERT_NE(road, nullptr);
    create(road);
    EXPECT_EQ(contact->cache_valid, 0);
    // Starts from nonzero values so that the zeros read back must have been written by the getter.
    TNC_VECTOR_2D heading{7.0, 8.0};
    EXPECT_EQ(tnc_contact_get_previous_wheel_orientation(contact, &heading), TNC_SUCCESS);
    EXPECT_EQ(heading.x, 0.0);
    EXPECT_EQ(heading.y, 0.0);
    const TNC_VECTOR_2D stored{0.3, 0.4};
    // Setting a heading reports success, yet the smooth road does not keep it: the next read gives
    // zero again.
    EXPECT_EQ(tnc_contact_set_previous_wheel_orientation(contact, &stored), TNC_SUCCESS);
    tnc_contact_get_previous_wheel_orientation(contact, &heading);
    EXPECT_EQ(heading.x, 0.0);

    tnc_road_contact image;
    // Treats the record as a plain run of doubles and gives each one its own value, 0.5, 1.5 and
    // so on, so a lost or swapped field shows up in the byte comparison below.
    double *values = reinterpret_cast<double *>(&image);
    for (int i = 0; i < TNC_ROAD_CONTACT_DOUBLES; ++i) {
        values[i] = i + 0.5;
    }
    const TNC_VECTOR centre{1.0, 2.0, 3.0};
    EXPECT_EQ(tnc_contact_set_cache_data(contact, &image, &centre), TNC_SUCCESS);
    // Restoring cache data is enough to mark the cache valid; no evaluation is needed.
    EXPECT_EQ(contact->cache_valid, 1);
    tnc_road_contact back;
    TNC_VECTOR centre_back;
    EXPECT_EQ(tnc_contact_get_cache_data(contact, &centre_back, &back), TNC_SUCCESS);
    EXPECT_EQ(std::memcmp(&back, &image, sizeof(image)), 0);
    EXPECT_EQ(centre_back.z, 3.0);
    // The smooth road never reads the cache.
    ASSERT_EQ(evaluate(0.0, 0.0, 0.3, 0.0), TNC_SUCCESS);
    // Each value of the restored image is at least 0.5, so a height taken from the cache could not
    // be zero.
    EXPECT_EQ(tnc_contact_get_effective_road_height(contact), 0.0);

    EXPECT_EQ(contact->contact_data.contact_patch_length, 0.0);
    // The setters take half sizes and the contact stores full ones: 0.07 becomes a length of 0.14,
    // and 0.1 a width of 0.2.
    tnc_contact_set_contact_patch_length(contact, 0.07);
    tnc_contact_set_contact_patch_width(contact, 0.1);
    EXPECT_EQ(contact->contact_data.contact_patch_length, 0.14);
    EXPECT_EQ(contact->contact_data.contact_patch_width, 0.2);
}

// Creation is called directly rather than through the helper, which would assert on a null result.
// An undetermined tyre type is refused with three methods, and methods 0 and 6 are refused for a
// car tyre.
TEST_F(SmoothRoadContact, UnavailableMethodsAreRefused)
{
    FoundationLogCapture log;
    road = tnc_road_create(NULL, TNC_ROAD_TYPE_FLAT);
    ASSERT_NE(road, nullptr);
    const struct {
        int method;
        int tyre_type;
    } rows[] = {{TNC_CONTACT_METHOD_MOVING_ROAD, TNC_TYRE_TYPE_UNDETERMINED},
                {TNC_CONTACT_METHOD_SMOOTH_ROAD, TNC_TYRE_TYPE_UNDETERMINED},
                {TNC_CONTACT_METHOD_ENVELOPING, TNC_TYRE_TYPE_UNDETERMINED},
                {0, TNC_TYRE_TYPE_CAR},
                {6, TNC_TYRE_TYPE_CAR}};
    for (const auto &row : rows) {
        // Emptied for each row, so the count of one error belongs to that row alone.
        log.clear();
        EXPECT_EQ(tnc_contact_create(road, row.method, row.tyre_type, tyre), nullptr) << row.method;
        EXPECT_EQ(log.count_level(TNC_LOG_LEVEL_ERROR), 1) << row.method;
    }
    EXPECT_EQ(tnc_contact_create(NULL, TNC_CONTACT_METHOD_SMOOTH_ROAD, TNC_TYRE_TYPE_CAR, tyre), nullptr);
    EXPECT_EQ(tnc_contact_create(road, TNC_CONTACT_METHOD_SMOOTH_ROAD, TNC_TYRE_TYPE_CAR, NULL), nullptr);
}

TEST_F(SmoothRoadContact, OutOfMemoryLeavesNothingBehind)
{
    FoundationLogCapture log;
    road = tnc_road_create(NULL, TNC_ROAD_TYPE_FLAT);
    ASSERT_NE(road, nullptr);
    // The fixture's own contact stays null here; the road, method, tyre type and tyre go straight
    // to the shared helper.
    contact_test::expect_creation_survives_out_of_memory(road, TNC_CONTACT_METHOD_SMOOTH_ROAD, TNC_TYRE_TYPE_CAR,
                                                         tyre, log);
}

TEST_F(SmoothRoadContact, ContactCreatedAsTheKernelDoes)
{
    road = tnc_road_create(NULL, TNC_ROAD_TYPE_FLAT);
    ASSERT_NE(road, nullptr);
    create(road);
    EXPECT_EQ(contact->road, road);
    EXPECT_EQ(contact->contact_method, TNC_CONTACT_METHOD_SMOOTH_ROAD);
    // The contact points into the tyre instead of holding a copy, so the tyre has to outlive it.
    EXPECT_EQ(contact->contact_parameters.tyre_contact, &tyre->contact);
    EXPECT_EQ(contact->contact_parameters.unloaded_radius, unloaded_radius);
    EXPECT_EQ(contact->contact_data.enveloping_data, nullptr);
    EXPECT_EQ(contact->contact_data.customTyreType, nullptr);
    // The smooth road samples four points to find a plane, and their number is fixed at creation.
    EXPECT_EQ(contact->contact_data.roadContour.nr_of_contour_points, 4u);
    // The smooth road leaves these two table entries empty.
    EXPECT_EQ(contact->contact_interface_table.use_cached_data, nullptr);
    EXPECT_EQ(contact->contact_interface_table.set_external_curvature, nullptr);
    // An update is accepted before the first evaluation, while the transformations are still all
    // zero.
    EXPECT_EQ(tnc_contact_update(contact, &step.transformations), TNC_SUCCESS);
    // Query points: a quarter of the free radius around the centre along global x and y.
    ASSERT_EQ(evaluate(1.0, 2.0, 0.3, 0.0, 4.5), TNC_SUCCESS);
    const tnc_road_contour &contour = contact->contact_data.roadContour;
    // A quarter of 0.32 is 0.08, so the first query point is (1.08, 2.08). The order of the points
    // is checked as well as their positions.
    const double r = 0.25 * unloaded_radius;
    const double expected[4][2] = {{1.0 + r, 2.0 + r}, {1.0 + r, 2.0 - r}, {1.0 - r, 2.0 + r}, {1.0 - r, 2.0 - r}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(contour.road_contour_points[i].x, expected[i][0]);
        EXPECT_EQ(contour.road_contour_points[i].y, expected[i][1]);
    }
    // The evaluation time is passed on to the road through the contour.
    EXPECT_EQ(contour.time, 4.5);
    EXPECT_EQ(contact->contact_data.free_radius, unloaded_radius);
}

// Checks the contact frame of the belt, which is built from the road normal of the last evaluation
// and the belt's own orientation, so evaluate has to run before tnc_ring_ring_set_contact.
TEST_F(SmoothRoadContact, BeltContactFrameFollowsTheBeltSpinAxis)
{
    FoundationLogCapture log;
    TestRoad test_road;
    test_road.data.slope_y = 0.2;
    create(&test_road.road);
    ASSERT_EQ(evaluate(0.0, 0.0, 0.3, 0.0), TNC_SUCCESS);
    const double yaw = 0.3;
    // Yaws the belt by 0.3 while the rim stays straight, so a frame built on the rim's spin axis
    // would fail the checks below.
    step.transformations.belt_to_global =
        TNC_MATRIX{{std::cos(yaw), -std::sin(yaw), 0.0, std::sin(yaw), std::cos(yaw), 0.0, 0.0, 0.0, 1.0}};
    ASSERT_EQ(tnc_ring_ring_set_contact(contact, &step), TNC_SUCCESS);
    const tnc_transformations &t = step.transformations;
    const TNC_VECTOR n = tnc_contact_get_effective_road_normal(contact);
    // Second column of the yaw matrix just set.
    const TNC_VECTOR spin{-std::sin(yaw), std::cos(yaw), 0.0};
    const TNC_VECTOR x{t.belt_aligned_road_to_global.m[0], t.belt_aligned_road_to_global.m[3],
                       t.belt_aligned_road_to_global.m[6]};
    const TNC_VECTOR z{t.belt_aligned_road_to_global.m[2], t.belt_aligned_road_to_global.m[5],
                       t.belt_aligned_road_to_global.m[8]};
    // The z axis of the frame is the road normal itself, without rounding, hence the zero
    // tolerance.
    expect_near(z, n, 0.0);
    EXPECT_NEAR(x.x * n.x + x.y * n.y + x.z * n.z, 0.0, 1e-15);       // heading in the road plane
    EXPECT_NEAR(x.x * spin.x + x.y * spin.y + x.z * spin.z, 0.0, 1e-15); // and across the spin axis
    const TNC_VECTOR u = t.unit_vector_belt_center_to_contact_point;
    EXPECT_NEAR(u.x * spin.x + u.y * spin.y + u.z * spin.z, 0.0, 1e-15);
    // The unit vector runs from the belt centre down to the road; the bound fixes its sign and
    // leaves room for the slope of 0.2.
    EXPECT_LT(u.z, -0.9);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            // The two matrices must be exact transposes, since the inverse of a rotation is its
            // transpose.
            EXPECT_EQ(t.belt_aligned_road_to_global.m[3 * r + c], t.global_to_belt_aligned_road.m[3 * c + r]);
        }
    }
    // A belt spinning about the road normal has no contact frame; its unit radius is kept.
    step.transformations.belt_to_global = TNC_MATRIX{{1.0, n.x, 0.0, 0.0, n.y, 0.0, 0.0, n.z, 1.0}};
    // Copied by value before the call, because the call works on the same step record.
    const TNC_VECTOR kept = step.transformations.unit_vector_belt_center_to_contact_point;
    EXPECT_EQ(tnc_ring_ring_set_contact(contact, &step), -1);
    expect_near(step.transformations.unit_vector_belt_center_to_contact_point, kept, 0.0);
    EXPECT_GE(log.count(TNC_LOG_LEVEL_ERROR, "Program error: cannot normalize a zero vector."), 1);

    // A car tyre has no contour for the belt to hang from.
    tnc_belt_geometry belt;
    std::memset(&belt, 0, sizeof(belt));
    // Planted nonzero so that the zero returned below shows a refusal rather than the stored
    // deflection passed through.
    contact->road_contact.deflection_free_rolling = 0.004;
    // Drops the errors of the failed belt frame above, so the count below covers the deflection
    // call alone.
    log.clear();
    EXPECT_EQ(tnc_contact_get_belt_deflection_free_rolling(contact, &belt), 0.0);
    EXPECT_EQ(
        log.count(TNC_LOG_LEVEL_ERROR, "Program error: the belt deflection of the contour needs a motorcycle tyre."),
        1);
}
