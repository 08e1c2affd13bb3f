// Queries on an initialised tyre: properties by path, loaded radius, linearisation, the moving
// road setters and the internal-state size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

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

// The moving road's orientation as hosts compute it: rotations from angles (three elementary turns
// multiplied out) and from quaternions (normalised, then turned into a matrix), in double or in
// single precision, handed over as doubles, column by column.
template <typename real> void rotation_from_angles(double yaw, double pitch, double roll, double columns[9])
{
    const real cy = std::cos(real(yaw)), sy = std::sin(real(yaw));
    const real cp = std::cos(real(pitch)), sp = std::sin(real(pitch));
    const real cr = std::cos(real(roll)), sr = std::sin(real(roll));
    // row by row: about z, about y, about x
    const real turns[3][9] = {{cy, -sy, 0, sy, cy, 0, 0, 0, 1},
                              {cp, 0, sp, 0, 1, 0, -sp, 0, cp},
                              {1, 0, 0, 0, cr, -sr, 0, sr, cr}};
    real m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (const auto &turn : turns) {
        real product[9];
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                product[3 * i + j] = m[3 * i] * turn[j] + m[3 * i + 1] * turn[3 + j] + m[3 * i + 2] * turn[6 + j];
            }
        }
        std::copy(product, product + 9, m);
    }
    for (int k = 0; k < 9; ++k) {
        columns[k] = double(m[3 * (k % 3) + k / 3]);
    }
}

template <typename real> void rotation_from_quaternion(double qw, double qx, double qy, double qz, double columns[9])
{
    const real n = std::sqrt(real(qw) * real(qw) + real(qx) * real(qx) + real(qy) * real(qy) + real(qz) * real(qz));
    const real w = real(qw) / n, x = real(qx) / n, y = real(qy) / n, z = real(qz) / n;
    const real m[9] = {1 - 2 * (y * y + z * z), 2 * (x * y - w * z),     2 * (x * z + w * y),
                       2 * (x * y + w * z),     1 - 2 * (x * x + z * z), 2 * (y * z - w * x),
                       2 * (x * z - w * y),     2 * (y * z + w * x),     1 - 2 * (x * x + y * y)};
    for (int k = 0; k < 9; ++k) {
        columns[k] = double(m[3 * (k % 3) + k / 3]);
    }
}

// columns => the largest deviation of their dot products from those of a rotation
double rotation_deviation(const double columns[9])
{
    double largest = 0.0;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const double product = columns[3 * i] * columns[3 * j] + columns[3 * i + 1] * columns[3 * j + 1] +
                                   columns[3 * i + 2] * columns[3 * j + 2];
            largest = std::fmax(largest, std::fabs(product - (i == j ? 1.0 : 0.0)));
        }
    }
    return largest;
}

// The orientation's tolerance that the header gives: on the dot products of the columns.
constexpr double k_rotation_tolerance = 1e-4;

// rotation (columns), column k, factor f => column k stretched until its dot product with itself
// is 1 + f x tolerance
void stretch_column(double columns[9], int k, double f)
{
    const double scale = std::sqrt(1.0 + f * k_rotation_tolerance);
    for (int i = 0; i < 3; ++i) {
        columns[3 * k + i] *= scale;
    }
}

// rotation (columns), columns j and k, factor f => column j leant towards column k, kept of unit
// length, until their dot product is f x tolerance
void lean_column(double columns[9], int j, int k, double f)
{
    const double d = f * k_rotation_tolerance;
    const double e = d / std::sqrt(1.0 - d * d);
    const double n = std::sqrt(1.0 + e * e);
    for (int i = 0; i < 3; ++i) {
        columns[3 * j + i] = (columns[3 * j + i] + e * columns[3 * k + i]) / n;
    }
}

// Every rotation a host computes from angles or a quaternion, in double or single precision, and
// its reflections, is taken; the same rotations stretched or leant just beyond the tolerance are
// refused, each with one ERROR naming the column or pair, and just within it are taken.
TEST_F(ApiTest, TheMovingRoadTakesTheRotationsHostsComputeAndRefusesWhatIsNone)
{
    tnc_api_tire *tire = make_initialised_tire(1304);
    ASSERT_NE(nullptr, tire);
    const double p[3] = {0.5, -0.2, 0.1};
    const double v[3] = {3.0, 0.1, 0.0};
    const double w[3] = {0.0, 0.02, 0.1};
    std::mt19937 random(27);
    std::uniform_real_distribution<double> angle(-20.0, 20.0);
    std::uniform_real_distribution<double> component(-1.0, 1.0);
    double largest_single = 0.0;
    int refused = 0;
    for (int n = 0; n < 5000; ++n) {
        double hosts[4][9];
        rotation_from_angles<double>(angle(random), angle(random), angle(random), hosts[0]);
        rotation_from_angles<float>(angle(random), angle(random), angle(random), hosts[1]);
        double q[4] = {component(random), component(random), component(random), component(random)};
        rotation_from_quaternion<double>(q[0], q[1], q[2], q[3], hosts[2]);
        rotation_from_quaternion<float>(q[0], q[1], q[2], q[3], hosts[3]);
        largest_single = std::fmax(largest_single, std::fmax(rotation_deviation(hosts[1]), rotation_deviation(hosts[3])));
        for (double *columns : hosts) {
            host_lines().clear();
            ASSERT_EQ(1, tnc_api_tire_set_moving_road(tire, p, v, w, columns));
            // a reflection: one axis turned over
            double reflected[9];
            std::copy(columns, columns + 9, reflected);
            for (int i = 0; i < 3; ++i) {
                reflected[3 * (n % 3) + i] = -reflected[3 * (n % 3) + i];
            }
            ASSERT_EQ(1, tnc_api_tire_set_moving_road(tire, p, v, w, reflected));
            ASSERT_EQ(0, count_lines(3, ""));
        }
        // The double-precision rotations, moved just beyond and just within the tolerance: a column
        // stretched or shrunk, two columns leant towards each other.
        const int k = n % 3;
        const int j = (n + 1 + n / 3 % 2) % 3;
        for (double *rotation : {hosts[0], hosts[2]}) {
            for (double f : {1.02, -1.02, 0.98, -0.98}) {
                const bool outside = std::fabs(f) > 1.0;
                double stretched[9];
                std::copy(rotation, rotation + 9, stretched);
                stretch_column(stretched, k, f);
                host_lines().clear();
                EXPECT_EQ(outside ? 0 : 1, tnc_api_tire_set_moving_road(tire, p, v, w, stretched)) << f;
                const std::string length = "not a rotation: column " + std::to_string(k + 1) + " has length";
                EXPECT_EQ(outside ? 1 : 0, count_lines(3, length)) << f;
                EXPECT_EQ(outside ? 1 : 0, count_lines(3, ""));
                double leant[9];
                std::copy(rotation, rotation + 9, leant);
                lean_column(leant, j, k, f);
                host_lines().clear();
                EXPECT_EQ(outside ? 0 : 1, tnc_api_tire_set_moving_road(tire, p, v, w, leant)) << f;
                const std::string pair = "not a rotation: columns " + std::to_string(std::min(j, k) + 1) + " and " +
                                         std::to_string(std::max(j, k) + 1) + " are not orthogonal";
                EXPECT_EQ(outside ? 1 : 0, count_lines(3, pair)) << f;
                EXPECT_EQ(outside ? 1 : 0, count_lines(3, ""));
                refused += outside ? 2 : 0;
            }
        }
    }
    EXPECT_EQ(5000 * 2 * 2 * 2, refused);
    // The single-precision rotations did stray from exact rotations, as far as a host's do.
    EXPECT_GT(largest_single, 3e-7);
}

// A refused pose changes nothing of the plane: a tyre that was handed it rolls on as its twin that
// never was, bit for bit. The pose that doubled the wheel-centre load (a normal twice unit length)
// is among them. A plane whose x or y axis is turned over is the same plane.
TEST_F(ApiTest, ARefusedMovingRoadPoseLeavesThePlaneWhole)
{
    const double c = std::cos(0.2);
    const double sn = std::sin(0.2);
    // turned 0.2 rad about x, raised, sliding and turning slowly
    const double orientation[9] = {1.0, 0.0, 0.0, 0.0, c, sn, 0.0, -sn, c};
    const double p[3] = {0.0, 0.0, 0.05};
    const double v[3] = {0.0, 0.3, 0.0};
    const double w[3] = {0.01, 0.0, 0.0};
    const struct {
        double orientation[9];
        const char *reason;
    } refusals[] = {
        {{1.0, 0.0, 0.0, 0.0, c, sn, 0.0, -2.0 * sn, 2.0 * c}, "column 3 has length 2, not 1"},
        {{1.0, 0.0, 0.0, 0.0, c, sn, 0.0, 0.0, 1.0}, "columns 2 and 3 are not orthogonal"},
        {{1.0002, 0.0, 0.0, 0.0, c, sn, 0.0, -sn, c}, "column 1 has length 1.0002, not 1"},
        {{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}, "column 1 has length 0, not 1"},
    };
    for (const auto &refusal : refusals) {
        SCOPED_TRACE(refusal.reason);
        tnc_api_tire *tire = make_initialised_tire(1314);
        tnc_api_tire *twin = make_initialised_tire(1314);
        tnc_api_tire *reflected = make_initialised_tire(1314);
        ASSERT_NE(nullptr, tire);
        ASSERT_NE(nullptr, twin);
        ASSERT_NE(nullptr, reflected);
        double turned_over[9];
        std::copy(orientation, orientation + 9, turned_over);
        for (int i = 3; i < 6; ++i) {
            turned_over[i] = -turned_over[i];
        }
        ASSERT_EQ(1, tnc_api_tire_set_moving_road(tire, p, v, w, orientation));
        ASSERT_EQ(1, tnc_api_tire_set_moving_road(twin, p, v, w, orientation));
        ASSERT_EQ(1, tnc_api_tire_set_moving_road(reflected, p, v, w, turned_over));
        std::vector<api_test::step_output> runs[3];
        for (int k = 0; k < 200; ++k) {
            if (k == 100) {
                // every value of the refused call differs from the plane's
                const double other_p[3] = {1.0, 2.0, 3.0};
                const double other_v[3] = {4.0, 5.0, 6.0};
                const double other_w[3] = {0.7, 0.8, 0.9};
                host_lines().clear();
                EXPECT_EQ(0, tnc_api_tire_set_moving_road(tire, other_p, other_v, other_w, refusal.orientation));
                EXPECT_EQ(1, count_lines(3, std::string("Input error : the moving road orientation is not a rotation: ") +
                                                refusal.reason));
                EXPECT_EQ(1, count_lines(3, ""));
            }
            // a wheel upright on the plane, rolling along its x axis with a small slip angle
            api_test::wheel_state s;
            s.time = 0.001 * k;
            s.x = 10.0 * s.time;
            s.y = -sn * 0.29;
            s.z = 0.05 + c * 0.29;
            s.vx = 10.0;
            s.vy = 0.4;
            s.omega = 10.0 / 0.3;
            s.camber = 0.2;
            tnc_api_tire *tires[3] = {tire, twin, reflected};
            for (int t = 0; t < 3; ++t) {
                ASSERT_EQ(1, step(tires[t], s));
                runs[t].push_back(api_test::read_output(tires[t]));
            }
        }
        api_test::expect_identical(runs[0], runs[1]);
        api_test::expect_identical(runs[2], runs[1]);
        // loaded, and the wheel-centre load is the contact's
        EXPECT_GT(runs[1].back().varinf[2], 3000.0);
        EXPECT_NEAR(runs[0].back().force[2], runs[0].back().varinf[2], 0.05 * runs[0].back().varinf[2]);
    }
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
