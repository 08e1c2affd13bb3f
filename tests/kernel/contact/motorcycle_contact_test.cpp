// Motorcycle contour contact: the contour bottom point, the free-rolling deflection and the
// smooth-road contact for motorcycles.

#include <gtest/gtest.h>

#include <cmath>

#include "contact_test_support.h"
#include "generic/foundation_log_capture.h"
#include "kernel/contact/tnc_motorcycle_contact.h"
#include "kernel/dynamics/tnc_belt_types.h"

using namespace contact_test;

namespace {

class MotorcycleContact : public ContactFixture {};

} // namespace

TEST_F(MotorcycleContact, UprightWheelOnFlatRoad)
{
    tnc_contact *c = create(flat_road(), TNC_CONTACT_METHOD_SMOOTH_ROAD, TNC_TYRE_TYPE_MOTORCYCLE);
    ASSERT_NE(c, nullptr);
    const double r = 0.3;
    for (double z : {0.27, 0.3, 0.35}) {
        ASSERT_EQ(evaluate(c, TNC_VECTOR{1.0, -2.0, z}, wheel_orientation(0.7, 0.0)), TNC_SUCCESS);
        const tnc_contact_data_motorcycle *m = c->contact_data.customTyreType;
        EXPECT_NEAR(m->projected_lowest_point.x, 1.0, 1e-15);
        EXPECT_NEAR(m->projected_lowest_point.y, -2.0, 1e-15);
        const double deflection = std::max(0.0, r - z);
        EXPECT_NEAR(tnc_contact_get_effective_radius_zero_load(c), r, 1e-15);
        EXPECT_NEAR(tnc_contact_get_deflection_free_rolling(c), deflection, 1e-15);
        expect_near(m->bottom_offset, TNC_VECTOR{0.0, 0.0, -r}, 1e-15);
        expect_near(tnc_contact_get_effective_road_contact_point_position(c),
                    TNC_VECTOR{1.0, -2.0, z - r + deflection}, 1e-15);
        expect_near(tnc_contact_get_effective_road_normal(c), TNC_VECTOR{0.0, 0.0, 1.0}, 0.0);
    }
}

TEST_F(MotorcycleContact, LeaningWheelRollsOnItsContour)
{
    // MC_CONTOUR_A = MC_CONTOUR_B: at 45 degrees g = sqrt(2), so the bottom point moves sideways by
    // a^2 / (b sqrt 2) and up by b (1 - 1 / sqrt 2) against the upright wheel.
    const double w = 0.2;
    const double a = 0.5 * w;
    const double b = 0.5 * w;
    const double r = 0.3;
    double y_b = 0.0;
    double z_b = 0.0;
    tnc_set_motorcycle_bottom_y(0.5, 0.5, w, pi / 4, &y_b);
    tnc_set_motorcycle_bottom_z(0.5, 0.5, w, pi / 4, r, &z_b);
    EXPECT_NEAR(y_b, -a * a / (b * std::sqrt(2.0)), 1e-15);
    EXPECT_NEAR(z_b, -r + b * (1.0 - 1.0 / std::sqrt(2.0)), 1e-15);
    tnc_set_motorcycle_bottom_y(0.5, 0.5, w, 0.0, &y_b);
    tnc_set_motorcycle_bottom_z(0.5, 0.5, w, 0.0, r, &z_b);
    EXPECT_EQ(y_b, 0.0);
    EXPECT_NEAR(z_b, -r, 1e-16);

    // On the road: the bottom point lies on the contour ellipse and its tangent is level.
    tnc_contact *c = create(flat_road(), TNC_CONTACT_METHOD_SMOOTH_ROAD, TNC_TYRE_TYPE_MOTORCYCLE);
    ASSERT_NE(c, nullptr);
    for (double lean : {0.3, -0.6, 0.9}) {
        ASSERT_EQ(evaluate(c, TNC_VECTOR{0.0, 0.0, 0.15}, wheel_orientation(0.0, lean)), TNC_SUCCESS);
        const TNC_VECTOR point = tnc_contact_get_effective_road_contact_point_position(c);
        EXPECT_NEAR(point.z, 0.0, 1e-15);
        // contour bottom point in the wheel's own frame: along the spin axis and radially down
        const TNC_VECTOR o = c->contact_data.customTyreType->bottom_offset;
        const TNC_MATRIX &rim = step.transformations.rim_to_global;
        const double along = o.x * rim.m[1] + o.y * rim.m[4] + o.z * rim.m[7];
        const double down = -(o.x * rim.m[2] + o.y * rim.m[5] + o.z * rim.m[8]);
        const double centre_down = r - b;
        const double ellipse = (along / a) * (along / a) + ((down - centre_down) / b) * ((down - centre_down) / b);
        EXPECT_NEAR(ellipse, 1.0, 1e-12) << lean;
        // leaning to one side moves the contact to that side of the wheel plane
        EXPECT_LT(along * std::sin(lean), 0.0) << lean;
        EXPECT_NEAR(tnc_contact_get_deflection_free_rolling(c), std::max(0.0, -(0.15 + o.z)), 1e-15);
        const double g = std::sqrt(1.0 + (a * std::tan(lean)) * (a * std::tan(lean)) / (b * b));
        EXPECT_NEAR(tnc_contact_get_effective_radius_zero_load(c), r - b + b / g, 1e-15);
    }
}

TEST_F(MotorcycleContact, WheelAboveTheRoadTouchesAtTheContourBottom)
{
    tnc_contact *c = create(flat_road(), TNC_CONTACT_METHOD_SMOOTH_ROAD, TNC_TYRE_TYPE_MOTORCYCLE);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(evaluate(c, TNC_VECTOR{0.0, 0.0, 0.5}, wheel_orientation(0.0, 0.4)), TNC_SUCCESS);
    EXPECT_EQ(tnc_contact_get_deflection_free_rolling(c), 0.0);
    const TNC_VECTOR o = c->contact_data.customTyreType->bottom_offset;
    expect_near(tnc_contact_get_effective_road_contact_point_position(c), TNC_VECTOR{o.x, o.y, 0.5 + o.z}, 1e-15);
}

TEST_F(MotorcycleContact, ProjectedLowestPointIsThatOfTheWheelDisc)
{
    // The road is sampled around the lowest point of a disc of the free radius, not of the contour.
    TestRoad road;
    tnc_contact *c = create(&road.road, TNC_CONTACT_METHOD_SMOOTH_ROAD, TNC_TYRE_TYPE_MOTORCYCLE);
    ASSERT_NE(c, nullptr);
    const double lean = 0.5;
    ASSERT_EQ(evaluate(c, TNC_VECTOR{0.0, 0.0, 0.3}, wheel_orientation(0.0, lean)), TNC_SUCCESS);
    const TNC_VECTOR_2D lowest = c->contact_data.customTyreType->projected_lowest_point;
    EXPECT_NEAR(lowest.x, 0.0, 1e-15);
    EXPECT_NEAR(lowest.y, 0.3 * std::sin(lean), 1e-15);
    const TNC_VECTOR first = road.data.first_points.front();
    EXPECT_NEAR(first.x, 0.075, 1e-15);
    EXPECT_NEAR(first.y, lowest.y + 0.075, 1e-15);

    // A wheel lying flat has no lowest point: 0/0 is taken as 0 and no value is lost.
    EXPECT_EQ(tnc_calculate_projected_position(2.0, 0.3, 0.0, 1.0), 2.0);
    EXPECT_EQ(tnc_calculate_projected_position(2.0, 0.3, 0.0, -1.0), 2.0);
    EXPECT_NEAR(tnc_calculate_projected_position(2.0, 0.3, 0.6, 0.8), 2.0 + 0.8 * 0.3, 1e-15);
}

TEST_F(MotorcycleContact, FailuresAreReported)
{
    FoundationLogCapture log;
    TestRoad road;
    tnc_contact *c = create(&road.road, TNC_CONTACT_METHOD_SMOOTH_ROAD, TNC_TYRE_TYPE_MOTORCYCLE);
    ASSERT_NE(c, nullptr);
    // lying flat: the wheel-road frame cannot be formed
    EXPECT_EQ(evaluate(c, TNC_VECTOR{0.0, 0.0, 0.3}, wheel_orientation(0.0, pi / 2)), -1);
    EXPECT_EQ(log.count(TNC_LOG_LEVEL_ERROR, "Program error: unable to evaluate the contact."), 1);
    road.data.fail = true;
    EXPECT_EQ(evaluate(c, TNC_VECTOR{0.0, 0.0, 0.3}, wheel_orientation(0.0, 0.0)), -1);
    EXPECT_EQ(log.count(TNC_LOG_LEVEL_ERROR, "Program error: Failure to evaluate road"), 1);
}

TEST_F(MotorcycleContact, ContactPointForcesTurnWithTheCamber)
{
    for (double gamma : {0.0, 0.3, -1.1}) {
        const double fy = 1200.0;
        const double fz = 3000.0;
        const double y = tnc_calculate_contact_point_force_motorcycle_y(gamma, fy, fz);
        const double z = tnc_calculate_contact_point_force_motorcycle_z(gamma, fy, fz);
        EXPECT_NEAR(y * y + z * z, fy * fy + fz * fz, 1e-6);
        // turning back by -gamma restores the pair
        EXPECT_NEAR(tnc_calculate_contact_point_force_motorcycle_y(-gamma, y, z), fy, 1e-9);
        EXPECT_NEAR(tnc_calculate_contact_point_force_motorcycle_z(-gamma, y, z), fz, 1e-9);
    }
}

TEST_F(MotorcycleContact, BeltDeflectionOfTheContour)
{
    FoundationLogCapture log;
    tnc_belt_geometry belt = {};
    belt.belt_center_position = TNC_VECTOR{0.0, 0.0, 0.28};
    // The contour bottom below the belt centre against the road point of the last deflection, on
    // the smooth road as on the enveloping contact: the belt 1 cm below the wheel centre reaches
    // 1 cm further into the road than the wheel's own contour.
    tnc_contact *smooth = create(flat_road(), TNC_CONTACT_METHOD_SMOOTH_ROAD, TNC_TYRE_TYPE_MOTORCYCLE);
    ASSERT_NE(smooth, nullptr);
    ASSERT_EQ(evaluate(smooth, TNC_VECTOR{0.0, 0.0, 0.29}, wheel_orientation(0.0, 0.0)), TNC_SUCCESS);
    EXPECT_NEAR(tnc_contact_get_deflection_free_rolling(smooth), 0.01, 1e-15);
    EXPECT_NEAR(tnc_contact_get_belt_deflection_free_rolling(smooth, &belt), 0.02, 1e-15);
    tnc_contact *env = create(flat_road(), TNC_CONTACT_METHOD_ENVELOPING, TNC_TYRE_TYPE_MOTORCYCLE);
    ASSERT_NE(env, nullptr);
    ASSERT_EQ(evaluate(env, TNC_VECTOR{0.0, 0.0, 0.29}, wheel_orientation(0.0, 0.0)), TNC_SUCCESS);
    EXPECT_NEAR(tnc_contact_get_belt_deflection_free_rolling(env, &belt), 0.02, 1e-15);
    // Leaning, both contacts agree, and a belt centred on the rim has the contact's own deflection.
    // (A wheel centre of its own for each lean: the enveloping contact reuses its result while the
    // centre stays put.)
    for (double lean : {0.3, -0.6}) {
        const TNC_VECTOR centre{0.2 + lean, 0.1, 0.25};
        ASSERT_EQ(evaluate(smooth, centre, wheel_orientation(0.4, lean)), TNC_SUCCESS);
        ASSERT_EQ(evaluate(env, centre, wheel_orientation(0.4, lean)), TNC_SUCCESS);
        belt.belt_center_position = centre;
        const double own = tnc_contact_get_deflection_free_rolling(smooth);
        ASSERT_GT(own, 0.0) << lean;
        EXPECT_NEAR(tnc_contact_get_belt_deflection_free_rolling(smooth, &belt), own, 1e-15) << lean;
        EXPECT_NEAR(tnc_contact_get_belt_deflection_free_rolling(env, &belt), own, 1e-15) << lean;
        belt.belt_center_position = TNC_VECTOR{centre.x, centre.y, centre.z - 0.005};
        EXPECT_NEAR(tnc_contact_get_belt_deflection_free_rolling(smooth, &belt), own + 0.005, 1e-15) << lean;
        EXPECT_NEAR(tnc_contact_get_belt_deflection_free_rolling(env, &belt), own + 0.005, 1e-15) << lean;
    }
    // a car tyre has no contour to read
    tnc_contact *car = create(flat_road(), TNC_CONTACT_METHOD_ENVELOPING, TNC_TYRE_TYPE_CAR);
    ASSERT_NE(car, nullptr);
    log.clear();
    EXPECT_EQ(tnc_contact_get_belt_deflection_free_rolling(car, &belt), 0.0);
    EXPECT_EQ(log.count_level(TNC_LOG_LEVEL_ERROR), 1);
}
