// Enveloping contact: the effective road plane from the lifted rows.

#include <gtest/gtest.h>

#include <cmath>

#include "contact_test_support.h"
#include "generic/foundation_log_capture.h"
#include "kernel/contact/tnc_enveloping.h"
#include "kernel/contact/tnc_motorcycle_contact.h"
#include "kernel/dynamics/tnc_belt_types.h"

using namespace contact_test;

namespace {

class EnvelopingPlane : public ContactFixture {};

} // namespace

TEST_F(EnvelopingPlane, FlatRoadGivesTheSmoothRoadContact)
{
    for (tnc_tyre_type type : {TNC_TYRE_TYPE_CAR, TNC_TYRE_TYPE_MOTORCYCLE}) {
        tnc_contact *env = create(flat_road(), TNC_CONTACT_METHOD_ENVELOPING, type);
        tnc_contact *smooth = create(flat_road(), TNC_CONTACT_METHOD_SMOOTH_ROAD, type);
        ASSERT_NE(env, nullptr);
        ASSERT_NE(smooth, nullptr);
        for (double patch : {0.0, 0.005, 0.18}) {
            set_patch(env, patch, 0.12);
            for (double camber : {0.0, 0.2, -0.4}) {
                const TNC_MATRIX orientation = wheel_orientation(-0.3, camber);
                const TNC_VECTOR centre{2.0 + patch + camber, 1.0, 0.27};
                ASSERT_EQ(evaluate(env, centre, orientation), TNC_SUCCESS);
                ASSERT_EQ(evaluate(smooth, centre, orientation), TNC_SUCCESS);
                const tnc_road_contact &e = env->road_contact;
                const tnc_road_contact &s = smooth->road_contact;
                EXPECT_EQ(e.effective_road_height, s.effective_road_height);
                EXPECT_EQ(e.effective_road_pitch_angle, 0.0);
                EXPECT_EQ(e.effective_road_bank_angle, 0.0);
                EXPECT_EQ(e.effective_road_curvature, 0.0);
                expect_near(e.effective_road_normal, s.effective_road_normal, 0.0);
                if (type == TNC_TYRE_TYPE_CAR || camber == 0.0) {
                    expect_near(e.effective_road_contact_point_position, s.effective_road_contact_point_position,
                                1e-15);
                } else {
                    // the motorcycle's point is the wheel disc's lowest point at the road height
                    const TNC_VECTOR_2D lowest = env->contact_data.customTyreType->projected_lowest_point;
                    expect_near(e.effective_road_contact_point_position, TNC_VECTOR{lowest.x, lowest.y, 0.0}, 0.0);
                }
                EXPECT_EQ(e.effective_road_friction_coefficient_x, s.effective_road_friction_coefficient_x);
                EXPECT_EQ(e.effective_road_friction_coefficient_y, s.effective_road_friction_coefficient_y);
                EXPECT_EQ(e.external_road_curvature, s.external_road_curvature);
                EXPECT_NEAR(e.deflection_free_rolling, s.deflection_free_rolling, 1e-15);
                EXPECT_NEAR(e.effective_radius_zero_load, s.effective_radius_zero_load, 1e-15);
                expect_near(e.origin_wheel_frame, s.origin_wheel_frame, 0.0);
            }
        }
    }
}

TEST_F(EnvelopingPlane, AnyPlaneUnderAnyHeadingGivesItsExactNormal)
{
    // On a plane every ellipse is lifted by the same amount above the plane under its centre,
    // so the row differences are exact: pitch and bank along the heading and the normal of the plane.
    const struct {
        double gx;
        double gy;
    } planes[] = {{0.05, 0.0}, {0.0, 0.04}, {-0.03, 0.02}};
    for (const auto &plane : planes) {
        for (double yaw : {0.0, 0.5, -2.0}) {
            TestRoad road;
            road.data.slope_x = plane.gx;
            road.data.slope_y = plane.gy;
            tnc_contact *c = create(&road.road, TNC_CONTACT_METHOD_ENVELOPING);
            ASSERT_NE(c, nullptr);
            set_patch(c, 0.16, 0.1);
            const TNC_VECTOR_2D heading{std::cos(yaw), std::sin(yaw)};
            tnc_contact_set_previous_wheel_orientation(c, &heading);
            ASSERT_EQ(evaluate(c, TNC_VECTOR{0.3, -0.2, 0.3}, wheel_orientation(yaw, 0.0)), TNC_SUCCESS);
            const double along = plane.gx * heading.x + plane.gy * heading.y;    // rise along the heading
            const double across = -plane.gx * heading.y + plane.gy * heading.x;  // rise to the left
            EXPECT_NEAR(tnc_contact_get_effective_road_pitch_angle(c), -along, 1e-12);
            EXPECT_NEAR(tnc_contact_get_effective_road_bank_angle(c), across, 1e-12);
            const double n = std::sqrt(1.0 + plane.gx * plane.gx + plane.gy * plane.gy);
            expect_near(tnc_contact_get_effective_road_normal(c), TNC_VECTOR{-plane.gx / n, -plane.gy / n, 1.0 / n},
                        1e-12);
            EXPECT_NEAR(tnc_contact_get_effective_road_curvature(c), 0.0, 1e-9);
            contacts.pop_back();
            tnc_contact_delete(c);
        }
    }
}

TEST_F(EnvelopingPlane, PlankIsEnvelopedWithoutJumps)
{
    // Rolling over a 1 cm plank 1 mm at a time: the four smooth-road points step onto it in pairs,
    // the ellipses climb it gradually.
    TestRoad road;
    road.data.plank_height = 0.01;
    road.data.plank_start = 0.0;
    road.data.plank_end = 0.2;
    tnc_contact *env = create(&road.road, TNC_CONTACT_METHOD_ENVELOPING);
    tnc_contact *smooth = create(&road.road, TNC_CONTACT_METHOD_SMOOTH_ROAD);
    ASSERT_NE(env, nullptr);
    ASSERT_NE(smooth, nullptr);
    set_patch(env, 0.16, 0.1);
    double env_jump = 0.0;
    double smooth_jump = 0.0;
    double env_previous = 0.0;
    double smooth_previous = 0.0;
    double env_top = 0.0;
    for (int i = 0; i <= 600; ++i) {
        const TNC_VECTOR centre{-0.3 + 0.001 * i, 0.0, 0.29};
        ASSERT_EQ(evaluate(env, centre, wheel_orientation(0.0, 0.0)), TNC_SUCCESS);
        ASSERT_EQ(evaluate(smooth, centre, wheel_orientation(0.0, 0.0)), TNC_SUCCESS);
        const double h_env = tnc_contact_get_effective_road_height(env);
        const double h_smooth = tnc_contact_get_effective_road_height(smooth);
        if (i > 0) {
            env_jump = std::max(env_jump, std::fabs(h_env - env_previous));
            smooth_jump = std::max(smooth_jump, std::fabs(h_smooth - smooth_previous));
        }
        env_previous = h_env;
        smooth_previous = h_smooth;
        env_top = std::max(env_top, h_env);
    }
    EXPECT_NEAR(smooth_jump, 0.005, 1e-12);
    EXPECT_NEAR(env_top, 0.01, 1e-12);
    EXPECT_LT(env_jump, 0.001);
}

TEST_F(EnvelopingPlane, SinglePointModeAndShortPatches)
{
    TestRoad road;
    road.data.slope_x = 0.1;
    road.data.mu_x = 0.7;
    road.data.mu_y = 0.6;
    road.data.curvature = 0.02;
    tnc_contact *c = create(&road.road, TNC_CONTACT_METHOD_ENVELOPING);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(evaluate(c, TNC_VECTOR{1.0, 0.0, 0.4}, wheel_orientation(0.0, 0.0)), TNC_SUCCESS);
    EXPECT_NEAR(tnc_contact_get_effective_road_height(c), 0.1, 1e-15);
    EXPECT_EQ(tnc_contact_get_effective_road_pitch_angle(c), 0.0);
    EXPECT_EQ(tnc_contact_get_effective_road_bank_angle(c), 0.0);
    expect_near(tnc_contact_get_effective_road_normal(c), TNC_VECTOR{0.0, 0.0, 1.0}, 0.0);
    // friction and curvature of the single points, not clamped
    EXPECT_EQ(tnc_contact_get_effective_road_friction_coefficient_x(c), 0.7);
    EXPECT_EQ(tnc_contact_get_effective_road_friction_coefficient_y(c), 0.6);
    EXPECT_EQ(tnc_contact_get_external_road_curvature(c), 0.02);
    // the car's contact point lies at the effective height in the wheel plane
    expect_near(tnc_contact_get_effective_road_contact_point_position(c), TNC_VECTOR{1.0, 0.0, 0.1}, 1e-15);

    // Below ELLIPS_SHIFT 2a = 0.01 the pitch fades out linearly; below 2b = 0.01 the bank is
    // divided by 0.01.
    EXPECT_EQ(tnc_calculate_effective_road_pitch_angle(0.002, 0.0, 0.02), 0.1);
    EXPECT_EQ(tnc_calculate_effective_road_pitch_angle(0.002, 0.0, 0.01), 0.2);
    EXPECT_NEAR(tnc_calculate_effective_road_pitch_angle(0.002, 0.0, 0.005), 0.1, 1e-15);
    EXPECT_EQ(tnc_calculate_effective_road_pitch_angle(0.002, 0.0, 0.0), 0.0);
    EXPECT_EQ(tnc_calculate_effective_road_pitch_angle(0.002, 0.0, -1.0), 0.0);
    EXPECT_EQ(tnc_calculate_effective_road_bank_angle(0.0, 0.001, 0.004), 0.1);
    EXPECT_EQ(tnc_calculate_effective_road_bank_angle(0.0, 0.001, 0.02), 0.05);
    EXPECT_EQ(tnc_calculate_effective_curvature(0.1, 0.1003, 0.001), (0.1003 - 0.1) / 0.001);
    EXPECT_EQ(tnc_calculate_effective_curvature(0.1, 0.1003, 0.01), (0.1003 - 0.1) / (0.3 * 0.01));
}

TEST_F(EnvelopingPlane, MotorcycleTouchesUnderItsLowestPoint)
{
    tnc_contact *c = create(flat_road(), TNC_CONTACT_METHOD_ENVELOPING, TNC_TYRE_TYPE_MOTORCYCLE);
    ASSERT_NE(c, nullptr);
    set_patch(c, 0.12, 0.06);
    const double lean = 0.4;
    ASSERT_EQ(evaluate(c, TNC_VECTOR{1.0, 0.0, 0.22}, wheel_orientation(0.0, lean)), TNC_SUCCESS);
    const TNC_VECTOR point = tnc_contact_get_effective_road_contact_point_position(c);
    expect_near(point, TNC_VECTOR{1.0, 0.3 * std::sin(lean), 0.0}, 1e-15);
    const tnc_contact_data_motorcycle *m = c->contact_data.customTyreType;
    expect_near(m->road_point, point, 0.0);
    expect_near(m->normal, TNC_VECTOR{0.0, 0.0, 1.0}, 0.0);
    EXPECT_NEAR(tnc_contact_get_deflection_free_rolling(c), std::max(0.0, -(0.22 + m->bottom_offset.z)), 1e-15);

    // Lying flat: the contour has no frame, and the evaluation says so.
    FoundationLogCapture log;
    EXPECT_EQ(evaluate(c, TNC_VECTOR{1.5, 0.0, 0.22}, wheel_orientation(0.0, pi / 2)), -1);
    EXPECT_EQ(log.count(TNC_LOG_LEVEL_ERROR, "Program error: unable to evaluate the contact."), 1);
}

// The rigid ring's belt deflection of a motorcycle contour comes from the contact's result and this
// step's wheel: a result served from the cache (here one restored with an image) gives the belt the
// deflection it gave when it was sampled, whatever the contact sampled in between.
TEST_F(EnvelopingPlane, BeltDeflectionFollowsTheResultItIsServedWith)
{
    tnc_contact *c = create(flat_road(), TNC_CONTACT_METHOD_ENVELOPING, TNC_TYRE_TYPE_MOTORCYCLE);
    ASSERT_NE(c, nullptr);
    set_patch(c, 0.1, 0.05);
    tnc_belt_geometry belt = {};
    belt.belt_center_position = TNC_VECTOR{0.003, 0.0, 0.282};
    const TNC_VECTOR centre{0.0, 0.0, 0.29};
    const TNC_MATRIX leaning = wheel_orientation(0.0, 0.3);
    ASSERT_EQ(evaluate(c, centre, leaning), TNC_SUCCESS);
    const double sampled = tnc_contact_get_belt_deflection_free_rolling(c, &belt);
    EXPECT_GT(sampled, 0.001);
    TNC_VECTOR cached_centre;
    tnc_road_contact cached;
    tnc_contact_get_cache_data(c, &cached_centre, &cached);
    // Elsewhere, upright, then back with the first result restored: it is served, not sampled.
    ASSERT_EQ(evaluate(c, TNC_VECTOR{1.0, 0.5, 0.27}, wheel_orientation(0.0, 0.0)), TNC_SUCCESS);
    tnc_contact_set_cache_data(c, &cached, &cached_centre);
    ASSERT_EQ(evaluate(c, centre, leaning), TNC_SUCCESS);
    EXPECT_EQ(c->road_contact.effective_road_contact_point_position.x, cached.effective_road_contact_point_position.x);
    EXPECT_EQ(tnc_contact_get_belt_deflection_free_rolling(c, &belt), sampled);
}
