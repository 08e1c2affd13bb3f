// Queries on an initialised tyre: properties by path, loaded radius, linearisation, the moving
// road setters and the internal-state size.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "api_test_support.h"
#include "interface/tnc/tnc_api_objects.h"
#include "kernel/dynamics/tnc_platform_data.h"
#include "tnc_api.h"

namespace {

using api_test::ApiTest;
using api_test::count_lines;
using api_test::host_lines;

struct property_case {
    const char *path;
    double value;
};

TEST_F(ApiTest, PropertiesAreFoundByPath)
{
    tnc_api_tire *tire = make_initialised_tire(11104);
    ASSERT_NE(nullptr, tire);
    const double r0 = 0.3135;
    const double nominal_radius = r0 - (4000.0 / 210000.0) * (0.26 * std::atan(8.4) + 0.07);
    const property_case cases[] = {
        {"tire_properties/INERTIA/MASS", 9.3},
        {"tire_properties/INERTIA/BELT_IYY", 0.60},
        {"tire_properties/DIMENSION/UNLOADED_RADIUS", r0},
        {"tire_properties/DIMENSION/WIDTH", 0.205},
        {"tire_properties/VERTICAL/VERTICAL_STIFFNESS", 210000.0},
        {"derived_properties/mbs_mass", 9.3},
        {"derived_properties/mbs_Ixx", 0.39},
        {"derived_properties/mbs_Iyy", 0.70},
        {"derived_properties/nominal_effective_rolling_radius", nominal_radius},
    };
    for (const property_case &c : cases) {
        double value = -1.0;
        EXPECT_EQ(1, tnc_api_tire_get_property_value(tire, c.path, &value)) << c.path;
        EXPECT_DOUBLE_EQ(c.value, value) << c.path;
        // The legacy spelling accepts "tyre_properties" and reads the same value.
        std::string legacy = c.path;
        if (legacy.rfind("tire_properties", 0) == 0) {
            legacy[1] = 'y';
        }
        double legacy_value = -2.0;
        EXPECT_EQ(1, tnc_api_tyre_get_property_value(tire, legacy.c_str(), &legacy_value)) << legacy;
        EXPECT_EQ(value, legacy_value) << legacy;
    }
}

TEST_F(ApiTest, UnknownPropertyPathsAreRefused)
{
    tnc_api_tire *tire = make_initialised_tire(11104);
    ASSERT_NE(nullptr, tire);
    struct refused_case {
        const char *path;
        bool expected_slash;
    };
    const refused_case cases[] = {
        {"tire_properties/VERTICAL/FNOMIN", false}, // the file has it, the query offers only the stiffness
        {"tire_properties/VERTICAL/VERTICAL_STIFFNESSX", false},
        {"tire_properties/MODEL/FITTYP", false},
        {"tire_properties/INERTIA/NO_SUCH_KEY", false},
        {"tire_properties/INERTIA/mass", false},
        {"tire_properties", true},
        {"tire_properties/INERTIA", true},
        {"derived_properties", true},
        {"derived_properties/mbs_massx", false},
        {"derived_properties/", false},
        {"properties/INERTIA/MASS", false},
        {"", false},
    };
    for (const refused_case &c : cases) {
        host_lines().clear();
        double value = 12.5;
        EXPECT_EQ(0, tnc_api_tire_get_property_value(tire, c.path, &value)) << c.path;
        EXPECT_EQ(12.5, value) << c.path;
        EXPECT_EQ(1, count_lines(3, std::string("ERROR - Unknown property: ") + c.path + " [")) << c.path;
        EXPECT_EQ(c.expected_slash ? 1 : 0, count_lines(2, "WARNING - Expected /")) << c.path;
    }
}

// At rest on the flat road the loaded radius of the last wheel force is the wheel's height:
// the query inverts the load-deflection law that gave the force.
TEST_F(ApiTest, TheLoadedRadiusOfTheLastForceIsTheWheelHeightAtRest)
{
    tnc_api_tire *tire = make_initialised_tire(11104);
    ASSERT_NE(nullptr, tire);
    double time = 0.0;
    for (double z : {0.30, 0.295, 0.285}) {
        api_test::wheel_state s;
        time += 0.01;
        s.time = time;
        s.z = z;
        ASSERT_EQ(1, step(tire, s));
        double radius = 0.0;
        EXPECT_EQ(1, tnc_api_tire_get_loaded_radius(tire, &radius));
        EXPECT_NEAR(z, radius, 1e-9) << "height " << z;
        double legacy = 0.0;
        EXPECT_EQ(1, tnc_api_tyre_get_loaded_radius(tire, &legacy));
        EXPECT_EQ(radius, legacy);
    }
}

TEST_F(ApiTest, LinearisationScalesFrictionOnEveryCall)
{
    tnc_api_tire *tire = make_initialised_tire(11104);
    ASSERT_NE(nullptr, tire);
    const tnc_tyre_properties_longitudinal &lon = tire->platform_data->tyre_properties.longitudinal;
    const double lmux = lon.LMUX;
    const double lvx = lon.LVX;
    EXPECT_EQ(0, tnc_api_tire_is_linearized(tire));
    tnc_api_tire_enable_linearization(tire, 1);
    EXPECT_EQ(1, tnc_api_tire_is_linearized(tire));
    tnc_api_tire_enable_linearization(tire, 1);
    EXPECT_DOUBLE_EQ(lmux * 1e6, lon.LMUX);
    EXPECT_DOUBLE_EQ(lvx * 1e-6, lon.LVX);
    tnc_api_tire_enable_linearization(tire, 0);
    tnc_api_tire_enable_linearization(tire, 7);
    EXPECT_EQ(0, tnc_api_tire_is_linearized(tire));
    EXPECT_DOUBLE_EQ(lmux, lon.LMUX);
}

TEST_F(ApiTest, MovingRoadSettersReachTheRoad)
{
    tnc_api_tire *tire = make_initialised_tire(11104);
    ASSERT_NE(nullptr, tire);
    const double p[3] = {1.0, 2.0, 0.0};
    const double v[3] = {0.0, 0.0, 0.0};
    const double m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // The flat road does not move: the calls succeed and change nothing.
    EXPECT_EQ(1, tnc_api_tire_set_moving_road(tire, p, v, v, m));
    EXPECT_EQ(1, tnc_api_tyre_set_moving_road(tire, p, v, v, m));
    EXPECT_EQ(1, tnc_api_tire_set_moving_road_friction(tire, 0.8, 0.9));
    EXPECT_EQ(1, tnc_api_tyre_set_moving_road_friction(tire, 0.8, 0.9));
    EXPECT_EQ(1, tnc_api_tire_set_moving_road_curvature(tire, 0.0));
    EXPECT_EQ(1, tnc_api_tyre_set_moving_road_curvature(tire, 0.0));
    api_test::wheel_state s;
    s.vx = 10.0;
    s.omega = 10.0 / 0.3;
    ASSERT_EQ(1, step(tire, s));
    const api_test::step_output out = api_test::read_output(tire);
    EXPECT_EQ(0.0, out.varinf[36]); // road height
    EXPECT_EQ(1.0, out.varinf[35]); // road normal, z
}

// Each value of the moving-road setters that is not a finite number is refused, and the road
// keeps what it had.
TEST_F(ApiTest, MovingRoadSettersRefuseNonFiniteValues)
{
    tnc_api_tire *tire = make_initialised_tire(11104);
    ASSERT_NE(nullptr, tire);
    const double bad_values[] = {std::nan(""), HUGE_VAL, -HUGE_VAL};
    for (const double bad : bad_values) {
        // The 18 values of the pose call: position, velocity, angular velocity, orientation.
        for (int i = 0; i < 18; ++i) {
            double values[18] = {1.0, 2.0, 0.0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
            values[i] = bad;
            host_lines().clear();
            EXPECT_EQ(0, tnc_api_tire_set_moving_road(tire, values, values + 3, values + 6, values + 9)) << i;
            EXPECT_EQ(1, count_lines(3, "not a finite number")) << i;
        }
        EXPECT_EQ(0, tnc_api_tire_set_moving_road_friction(tire, bad, 0.9));
        EXPECT_EQ(0, tnc_api_tire_set_moving_road_friction(tire, 0.8, bad));
        EXPECT_EQ(0, tnc_api_tyre_set_moving_road_curvature(tire, bad));
    }
    api_test::wheel_state s;
    s.vx = 10.0;
    s.omega = 10.0 / 0.3;
    ASSERT_EQ(1, step(tire, s));
    const api_test::step_output out = api_test::read_output(tire);
    for (int i = 0; i < TNC_API_VARINF_SIZE; ++i) {
        EXPECT_TRUE(std::isfinite(out.varinf[i])) << i;
    }
    EXPECT_EQ(0.0, out.varinf[36]); // road height
}

TEST_F(ApiTest, TheInternalStateSizeFollowsTheUseMode)
{
    tnc_api_tire *tire = make_tire();
    ASSERT_NE(nullptr, tire);
    ASSERT_EQ(1, tnc_api_tire_initialize_simulation_mode(tire, 11114));
    size_t size = 0;
    EXPECT_EQ(1, tnc_api_tire_get_required_internal_state_size(tire, &size));
    EXPECT_EQ(sizeof(double) == 8 && alignof(double) == 8 ? 2632u : 2368u, size);
    EXPECT_EQ(size, tire->required_internal_state_size);
    ASSERT_EQ(1, tnc_api_tire_initialize_simulation_mode(tire, 11154));
    host_lines().clear();
    EXPECT_EQ(0, tnc_api_tyre_get_required_internal_state_size(tire, &size));
    EXPECT_EQ(0u, size);
    EXPECT_EQ(1, count_lines(3, "The Dynamics Mode in ISWITCH (XXXCX) does not support the value 5"));
}

} // namespace
