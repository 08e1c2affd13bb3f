// Moving-road contact on kernel-level roads that carry a plane pose.

#include <gtest/gtest.h>

#include <cmath>

#include "contact_test_support.h"
#include "generic/foundation_log_capture.h"
#include "kernel/contact/tnc_motorcycle_contact.h"
#include "kernel/contact/tnc_moving_road.h"
#include "kernel/dynamics/tnc_belt_types.h"

using namespace contact_test;

namespace {

class MovingRoad : public ContactFixture {};

// A plane turned about x by theta, then shifted by p.
struct plane_pose {
    double theta;
    TNC_VECTOR p;

    // => the turn
    TNC_MATRIX turn() const
    {
        const double c = std::cos(theta);
        const double sn = std::sin(theta);
        return TNC_MATRIX{{1.0, 0.0, 0.0, 0.0, c, -sn, 0.0, sn, c}};
    }
    // direction => turned with the plane
    TNC_VECTOR turned(const TNC_VECTOR &v) const
    {
        TNC_VECTOR out;
        tnc_multiply_matvec(turn(), v, &out);
        return out;
    }
    // point => turned and shifted with the plane
    TNC_VECTOR moved(const TNC_VECTOR &v) const { return tnc_add_vector(p, turned(v)); }
};

const plane_pose k_plane_poses[] = {
    {0.0, {0.3, -0.2, 0.1}}, {0.3, {0.0, 0.0, 0.0}}, {-0.5, {1.0, 2.0, 0.05}}, {1.2, {-0.4, 0.7, -0.2}}};

} // namespace

TEST_F(MovingRoad, IdentityPoseGivesTheSmoothRoadContact)
{
    TestRoad road;
    tnc_contact *moving = create(&road.road, TNC_CONTACT_METHOD_MOVING_ROAD);
    tnc_contact *smooth = create(flat_road(), TNC_CONTACT_METHOD_SMOOTH_ROAD);
    ASSERT_NE(moving, nullptr);
    ASSERT_NE(smooth, nullptr);
    for (double camber : {0.0, 0.1, -0.3}) {
        const TNC_MATRIX orientation = wheel_orientation(0.4, camber);
        const TNC_VECTOR centre{1.5, -2.0, 0.28};
        ASSERT_EQ(evaluate(moving, centre, orientation), TNC_SUCCESS);
        ASSERT_EQ(evaluate(smooth, centre, orientation), TNC_SUCCESS);
        const tnc_road_contact &m = moving->road_contact;
        const tnc_road_contact &s = smooth->road_contact;
        expect_near(m.effective_road_normal, s.effective_road_normal, 0.0);
        expect_near(m.effective_road_contact_point_position, s.effective_road_contact_point_position, 1e-15);
        EXPECT_EQ(m.effective_road_height, 0.0);
        EXPECT_EQ(m.effective_road_friction_coefficient_x, s.effective_road_friction_coefficient_x);
        EXPECT_EQ(m.effective_road_friction_coefficient_y, s.effective_road_friction_coefficient_y);
        EXPECT_EQ(m.external_road_curvature, s.external_road_curvature);
        expect_near(m.road_total_velocity, TNC_VECTOR{0.0, 0.0, 0.0}, 0.0);
        expect_near(m.road_angular_velocity, TNC_VECTOR{0.0, 0.0, 0.0}, 0.0);
        // The wheel frame is the contact itself.
        expect_near(m.origin_wheel_frame, m.effective_road_contact_point_position, 0.0);
        expect_near(m.normal_wheel_frame, m.effective_road_normal, 0.0);
        expect_near(m.origin_wheel_frame, s.origin_wheel_frame, 1e-15);
    }
    // One query point, under the wheel centre.
    EXPECT_EQ(road.data.sizes.back(), 1u);
    EXPECT_EQ(road.data.first_points.back().x, 1.5);
    EXPECT_EQ(road.data.first_points.back().y, -2.0);
}

TEST_F(MovingRoad, RaisedPlaneMovesTheContactPointButNotTheRoadHeight)
{
    TestRoad road;
    road.data.position = TNC_VECTOR{0.3, -0.2, 0.1};
    tnc_contact *c = create(&road.road, TNC_CONTACT_METHOD_MOVING_ROAD);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(evaluate(c, TNC_VECTOR{2.0, 1.0, 0.38}, wheel_orientation(0.0, 0.0)), TNC_SUCCESS);
    expect_near(tnc_contact_get_effective_road_contact_point_position(c), TNC_VECTOR{2.0, 1.0, 0.1}, 1e-15);
    EXPECT_EQ(tnc_contact_get_effective_road_height(c), 0.0);
}

TEST_F(MovingRoad, RoadVelocityIsThatOfThePlanePointUnderTheWheel)
{
    TestRoad road;
    road.data.position = TNC_VECTOR{1.0, 2.0, 0.0};
    road.data.velocity = TNC_VECTOR{10.0, 0.0, 0.0};
    road.data.angular_velocity = TNC_VECTOR{0.0, 0.0, 1.0};
    road.data.mu_x = 0.8;
    road.data.mu_y = 0.9;
    road.data.curvature = 0.01;
    tnc_contact *c = create(&road.road, TNC_CONTACT_METHOD_MOVING_ROAD);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(evaluate(c, TNC_VECTOR{4.0, -1.0, 0.3}, wheel_orientation(0.2, 0.0)), TNC_SUCCESS);
    const TNC_VECTOR r{3.0, -3.0, 0.0}; // foot point minus plane position
    expect_near(tnc_contact_get_road_total_velocity(c), TNC_VECTOR{10.0 - r.y, r.x, 0.0}, 1e-15);
    expect_near(tnc_contact_get_road_angular_velocity(c), TNC_VECTOR{0.0, 0.0, 1.0}, 0.0);
    EXPECT_EQ(tnc_contact_get_effective_road_friction_coefficient_x(c), 0.8);
    EXPECT_EQ(tnc_contact_get_effective_road_friction_coefficient_y(c), 0.9);
    EXPECT_EQ(tnc_contact_get_external_road_curvature(c), 0.01);
    EXPECT_EQ(tnc_contact_get_effective_road_curvature(c), 0.0);
}

TEST_F(MovingRoad, TiltedPlaneIsCutWhereItLies)
{
    // A plane through p, turned about the x axis: its normal is the third column, and the contact
    // point is where the wheel plane cuts that plane itself.
    TestRoad road;
    const double a = 0.2;
    road.data.orientation = TNC_MATRIX{{1.0, 0.0, 0.0, 0.0, std::cos(a), -std::sin(a), 0.0, std::sin(a), std::cos(a)}};
    road.data.position = TNC_VECTOR{0.0, 0.0, 0.05};
    tnc_contact *c = create(&road.road, TNC_CONTACT_METHOD_MOVING_ROAD);
    ASSERT_NE(c, nullptr);
    const TNC_VECTOR centre{0.5, 0.4, 0.4};
    const TNC_VECTOR n{0.0, -std::sin(a), std::cos(a)};
    // upright wheel: d = n - (s.n) s = (0, 0, cos a), so the point lies straight below the centre,
    // where the plane rises to 0.05 + 0.4 tan a
    ASSERT_EQ(evaluate(c, centre, wheel_orientation(0.0, 0.0)), TNC_SUCCESS);
    expect_near(tnc_contact_get_effective_road_normal(c), n, 1e-15);
    expect_near(tnc_contact_get_effective_road_contact_point_position(c),
                TNC_VECTOR{0.5, 0.4, 0.05 + 0.4 * std::tan(a)}, 1e-15);
    EXPECT_EQ(tnc_contact_get_effective_road_height(c), 0.0);
    EXPECT_EQ(tnc_contact_get_effective_road_bank_angle(c), 0.0);
    EXPECT_EQ(tnc_contact_get_effective_road_pitch_angle(c), 0.0);
    // a steered and cambered wheel: the point lies on the plane and in the wheel plane
    const TNC_MATRIX orientation = wheel_orientation(0.3, -0.25);
    ASSERT_EQ(evaluate(c, centre, orientation), TNC_SUCCESS);
    const TNC_VECTOR point = tnc_contact_get_effective_road_contact_point_position(c);
    EXPECT_NEAR(tnc_dot_product(tnc_add_vecvec(1.0, point, -1.0, road.data.position), n), 0.0, 1e-15);
    const TNC_VECTOR spin_axis{orientation.m[1], orientation.m[4], orientation.m[7]};
    EXPECT_NEAR(tnc_dot_product(tnc_add_vecvec(1.0, point, -1.0, centre), spin_axis), 0.0, 1e-15);
}

TEST_F(MovingRoad, MovedPlaneWithTheWheelIsTheLevelCaseMoved)
{
    // The plane turned about x by theta and shifted by p, the wheel turned and shifted with it: the
    // contact point and the wheel frame are those of the level case, turned and shifted the same way.
    TestRoad road;
    tnc_contact *moving = create(&road.road, TNC_CONTACT_METHOD_MOVING_ROAD);
    tnc_contact *level = create(flat_road(), TNC_CONTACT_METHOD_SMOOTH_ROAD);
    ASSERT_NE(moving, nullptr);
    ASSERT_NE(level, nullptr);
    for (const plane_pose &pose : k_plane_poses) {
        road.data.orientation = pose.turn();
        road.data.position = pose.p;
        for (double camber : {0.0, 0.1, -0.3}) {
            const TNC_MATRIX orientation = wheel_orientation(-0.3, camber);
            const TNC_VECTOR centre{0.4, -0.1, 0.28};
            ASSERT_EQ(evaluate(level, centre, orientation), TNC_SUCCESS);
            ASSERT_EQ(evaluate(moving, pose.moved(centre), tnc_multiply_matmat(pose.turn(), orientation)),
                      TNC_SUCCESS);
            const tnc_road_contact &m = moving->road_contact;
            const tnc_road_contact &l = level->road_contact;
            expect_near(m.effective_road_contact_point_position, pose.moved(l.effective_road_contact_point_position),
                        1e-12);
            expect_near(m.origin_wheel_frame, pose.moved(l.origin_wheel_frame), 1e-12);
            expect_near(m.effective_road_normal, pose.turned(l.effective_road_normal), 1e-15);
            expect_near(m.normal_wheel_frame, m.effective_road_normal, 0.0);
        }
    }
}

TEST_F(MovingRoad, KeepsNoHeadingAndNeverReadsTheCache)
{
    TestRoad road;
    tnc_contact *c = create(&road.road, TNC_CONTACT_METHOD_MOVING_ROAD);
    ASSERT_NE(c, nullptr);
    TNC_VECTOR_2D heading{5.0, 5.0};
    tnc_contact_get_previous_wheel_orientation(c, &heading);
    EXPECT_EQ(heading.x, 0.0);
    EXPECT_EQ(heading.y, 0.0);
    tnc_road_contact image = {};
    image.effective_road_height = 9.0;
    const TNC_VECTOR centre{0.0, 0.0, 0.3};
    tnc_contact_set_cache_data(c, &image, &centre);
    ASSERT_EQ(evaluate(c, centre, wheel_orientation(0.0, 0.0)), TNC_SUCCESS);
    EXPECT_EQ(tnc_contact_get_effective_road_height(c), 0.0);
    EXPECT_EQ(road.data.calls, 1);
}

TEST_F(MovingRoad, FailuresAreReported)
{
    FoundationLogCapture log;
    TestRoad road;
    tnc_contact *c = create(&road.road, TNC_CONTACT_METHOD_MOVING_ROAD);
    ASSERT_NE(c, nullptr);
    // a plane parallel to the wheel plane
    road.data.orientation = TNC_MATRIX{{1.0, 0.0, 0.0, 0.0, 0.0, -1.0, 0.0, 1.0, 0.0}};
    EXPECT_EQ(evaluate(c, TNC_VECTOR{0.0, 0.0, 0.3}, wheel_orientation(0.0, 0.0)), -1);
    EXPECT_EQ(log.count(TNC_LOG_LEVEL_ERROR, "Wheel plane parallel to road, no contact point found."), 1);
    road.data.fail = true;
    EXPECT_EQ(evaluate(c, TNC_VECTOR{0.0, 0.0, 0.3}, wheel_orientation(0.0, 0.0)), -1);
    EXPECT_EQ(log.count(TNC_LOG_LEVEL_ERROR, "Program error: Failure to evaluate road"), 1);
}

// A motorcycle tyre on the moving plane (the test road), and one on the level flat road to set it
// against: the contour against the plane, as on a road of that pose.
class MovingRoadMotorcycle : public ContactFixture {
protected:
    void SetUp() override
    {
        ContactFixture::SetUp();
        moving = create(&road.road, TNC_CONTACT_METHOD_MOVING_ROAD, TNC_TYRE_TYPE_MOTORCYCLE);
        level = create(flat_road(), TNC_CONTACT_METHOD_SMOOTH_ROAD, TNC_TYRE_TYPE_MOTORCYCLE);
        ASSERT_NE(moving, nullptr);
        ASSERT_NE(level, nullptr);
    }

    struct contour_contact {
        double deflection;
        double zero_load_radius;
        TNC_VECTOR contact_point;
        TNC_VECTOR normal;
        TNC_VECTOR wheel_frame_origin;
        TNC_VECTOR wheel_frame_normal;
    };

    // contact => what the contour contact wrote
    static contour_contact read(const tnc_contact *c)
    {
        const tnc_road_contact &r = c->road_contact;
        return contour_contact{r.deflection_free_rolling, r.effective_radius_zero_load,
                               r.effective_road_contact_point_position, r.effective_road_normal,
                               r.origin_wheel_frame, r.normal_wheel_frame};
    }

    TestRoad road;
    tnc_contact *moving = nullptr;
    tnc_contact *level = nullptr;
};

TEST_F(MovingRoadMotorcycle, LevelPlaneAtRestIsTheSmoothRoadContour)
{
    for (double lean : {0.0, 0.4, -0.9}) {
        // lifted clear of the road, and pressed into it
        for (double z : {0.5, 0.2}) {
            const TNC_MATRIX orientation = wheel_orientation(0.4, lean);
            const TNC_VECTOR centre{1.5, -2.0, z};
            ASSERT_EQ(evaluate(moving, centre, orientation), TNC_SUCCESS);
            ASSERT_EQ(evaluate(level, centre, orientation), TNC_SUCCESS);
            const contour_contact m = read(moving);
            const contour_contact s = read(level);
            EXPECT_EQ(m.deflection, s.deflection) << lean << " " << z;
            EXPECT_EQ(m.zero_load_radius, s.zero_load_radius) << lean << " " << z;
            expect_near(m.contact_point, s.contact_point, 0.0);
            expect_near(m.normal, s.normal, 0.0);
            expect_near(m.wheel_frame_origin, s.wheel_frame_origin, 0.0);
            expect_near(m.wheel_frame_normal, s.wheel_frame_normal, 0.0);
            expect_near(moving->contact_data.customTyreType->bottom_offset,
                        level->contact_data.customTyreType->bottom_offset, 0.0);
            EXPECT_EQ(tnc_contact_get_effective_road_height(moving), 0.0);
        }
        EXPECT_GT(read(moving).deflection, 0.0) << lean;
    }
}

TEST_F(MovingRoadMotorcycle, MovedPlaneWithTheWheelIsTheLevelCaseMoved)
{
    // The plane turned about x by theta and shifted by p, the wheel turned and shifted with it: the
    // contour contact is that of the level case, turned and shifted the same way.
    for (const plane_pose &pose : k_plane_poses) {
        road.data.orientation = pose.turn();
        road.data.position = pose.p;
        for (double lean : {0.0, 0.5, -0.8}) {
            const TNC_MATRIX orientation = wheel_orientation(-0.3, lean);
            const TNC_VECTOR centre{0.4, -0.1, 0.22};
            ASSERT_EQ(evaluate(level, centre, orientation), TNC_SUCCESS);
            ASSERT_EQ(evaluate(moving, pose.moved(centre), tnc_multiply_matmat(pose.turn(), orientation)),
                      TNC_SUCCESS);
            const contour_contact m = read(moving);
            const contour_contact l = read(level);
            EXPECT_NEAR(m.deflection, l.deflection, 1e-12) << pose.theta << " " << lean;
            EXPECT_NEAR(m.zero_load_radius, l.zero_load_radius, 1e-12) << pose.theta << " " << lean;
            expect_near(m.contact_point, pose.moved(l.contact_point), 1e-12);
            expect_near(m.wheel_frame_origin, pose.moved(l.wheel_frame_origin), 1e-12);
            expect_near(m.normal, pose.turned(TNC_VECTOR{0.0, 0.0, 1.0}), 1e-15);
            expect_near(m.wheel_frame_normal, m.normal, 0.0);
            EXPECT_GT(m.deflection, 0.0) << pose.theta << " " << lean;
        }
    }
}

TEST_F(MovingRoadMotorcycle, RoadValuesAreThoseOfThePlaneAsForACar)
{
    // The contour changes the contact point, not what the plane gives: its velocity at the foot
    // point of the wheel centre, its turning, friction and curvature.
    road.data.position = TNC_VECTOR{1.0, 2.0, 0.05};
    road.data.velocity = TNC_VECTOR{10.0, -1.0, 0.2};
    road.data.angular_velocity = TNC_VECTOR{0.1, 0.0, 1.0};
    const double a = 0.15;
    road.data.orientation = TNC_MATRIX{{1.0, 0.0, 0.0, 0.0, std::cos(a), -std::sin(a), 0.0, std::sin(a), std::cos(a)}};
    road.data.mu_x = 0.8;
    road.data.mu_y = 0.9;
    road.data.curvature = 0.01;
    tnc_contact *car = create(&road.road, TNC_CONTACT_METHOD_MOVING_ROAD, TNC_TYRE_TYPE_CAR);
    ASSERT_NE(car, nullptr);
    const TNC_VECTOR centre{4.0, -1.0, 0.3};
    ASSERT_EQ(evaluate(moving, centre, wheel_orientation(0.2, 0.6)), TNC_SUCCESS);
    ASSERT_EQ(evaluate(car, centre, wheel_orientation(0.2, 0.6)), TNC_SUCCESS);
    const tnc_road_contact &m = moving->road_contact;
    const tnc_road_contact &c = car->road_contact;
    expect_near(m.road_total_velocity, c.road_total_velocity, 0.0);
    expect_near(m.road_angular_velocity, c.road_angular_velocity, 0.0);
    expect_near(m.effective_road_normal, c.effective_road_normal, 0.0);
    EXPECT_EQ(m.effective_road_friction_coefficient_x, 0.8);
    EXPECT_EQ(m.effective_road_friction_coefficient_y, 0.9);
    EXPECT_EQ(m.external_road_curvature, 0.01);
    EXPECT_EQ(m.effective_road_height, 0.0);
    EXPECT_EQ(m.effective_road_curvature, 0.0);
    EXPECT_EQ(m.effective_road_bank_angle, 0.0);
    EXPECT_EQ(m.effective_road_pitch_angle, 0.0);
    // One query point, under the wheel centre, and no heading or cache of the enveloping contact.
    EXPECT_EQ(road.data.sizes.back(), 1u);
    EXPECT_EQ(road.data.first_points.back().x, 4.0);
    TNC_VECTOR_2D heading{5.0, 5.0};
    tnc_contact_get_previous_wheel_orientation(moving, &heading);
    EXPECT_EQ(heading.x, 0.0);
    EXPECT_EQ(heading.y, 0.0);
}

TEST_F(MovingRoadMotorcycle, TheRigidRingReadsTheContourDeflectionFromTheBeltCentre)
{
    FoundationLogCapture log;
    road.data.position = TNC_VECTOR{0.0, 0.0, 0.1};
    ASSERT_EQ(evaluate(moving, TNC_VECTOR{0.0, 0.0, 0.39}, wheel_orientation(0.0, 0.0)), TNC_SUCCESS);
    tnc_belt_geometry belt = {};
    // The belt 1 cm below the wheel centre reaches 1 cm further into the plane than the wheel's
    // own contour: 2 cm.
    belt.belt_center_position = TNC_VECTOR{0.0, 0.0, 0.38};
    EXPECT_NEAR(tnc_contact_get_belt_deflection_free_rolling(moving, &belt), 0.02, 1e-15);
    EXPECT_EQ(log.count_level(TNC_LOG_LEVEL_ERROR), 0);
}

TEST_F(MovingRoadMotorcycle, TheBeltDeflectionIsTakenAlongThePlaneNormal)
{
    // On a turned plane, with the wheel turned and leaning on it: a belt centred on the rim has the
    // contact's own deflection; moved towards the plane along its normal it gains that distance,
    // moved along the plane it gains nothing.
    for (const plane_pose &pose : k_plane_poses) {
        road.data.orientation = pose.turn();
        road.data.position = pose.p;
        for (double lean : {0.0, 0.5, -0.8}) {
            const TNC_VECTOR centre = pose.moved(TNC_VECTOR{0.4, -0.1, 0.22});
            ASSERT_EQ(evaluate(moving, centre, tnc_multiply_matmat(pose.turn(), wheel_orientation(-0.3, lean))),
                      TNC_SUCCESS);
            const double own = tnc_contact_get_deflection_free_rolling(moving);
            ASSERT_GT(own, 0.0);
            const TNC_VECTOR normal = pose.turned(TNC_VECTOR{0.0, 0.0, 1.0});
            const TNC_VECTOR along = pose.turned(TNC_VECTOR{0.6, 0.8, 0.0});
            tnc_belt_geometry belt = {};
            belt.belt_center_position = centre;
            EXPECT_NEAR(tnc_contact_get_belt_deflection_free_rolling(moving, &belt), own, 1e-15);
            belt.belt_center_position = tnc_add_vecvec(1.0, centre, -0.003, normal);
            EXPECT_NEAR(tnc_contact_get_belt_deflection_free_rolling(moving, &belt), own + 0.003, 1e-15);
            belt.belt_center_position = tnc_add_vecvec(1.0, centre, 0.004, along);
            EXPECT_NEAR(tnc_contact_get_belt_deflection_free_rolling(moving, &belt), own, 1e-15);
        }
    }
}

TEST_F(MovingRoadMotorcycle, FailuresAreReportedAndOutOfMemoryLeavesNothingBehind)
{
    FoundationLogCapture log;
    // lying flat on the plane: no contour frame, no cut of the two planes
    EXPECT_EQ(evaluate(moving, TNC_VECTOR{0.0, 0.0, 0.3}, wheel_orientation(0.0, pi / 2)), -1);
    EXPECT_EQ(log.count(TNC_LOG_LEVEL_ERROR, "Wheel plane parallel to road, no contact point found."), 1);
    EXPECT_EQ(log.count(TNC_LOG_LEVEL_ERROR, "Program error: unable to evaluate the contact."), 1);
    road.data.fail = true;
    EXPECT_EQ(evaluate(moving, TNC_VECTOR{0.0, 0.0, 0.3}, wheel_orientation(0.0, 0.0)), -1);
    EXPECT_EQ(log.count(TNC_LOG_LEVEL_ERROR, "Program error: Failure to evaluate road"), 1);
    expect_creation_survives_out_of_memory(&road.road, TNC_CONTACT_METHOD_MOVING_ROAD, TNC_TYRE_TYPE_MOTORCYCLE, tyre,
                                           log);
}
