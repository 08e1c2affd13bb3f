// Contact methods on the roads a host configures: the host's road callback (planes), the moving
// road set through the moving-road calls, and a plank road file, end to end through the interface.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "interface/tnc/api_test_support.h"

using namespace api_test;

namespace {

constexpr int k_fz = 2;
constexpr int k_contact_point_z = 32;
constexpr int k_normal_x = 33;
constexpr int k_road_height = 36;
constexpr int k_pitch = 37;
constexpr int k_bank = 39;

// The host's road: a plane z = g_x x + g_y y.
struct plane {
    double g_x;
    double g_y;
};

int plane_road(double, size_t n, const double *xyz, double *height, double *, void *user_data)
{
    const plane *p = static_cast<const plane *>(user_data);
    for (size_t i = 0; i < n; ++i) {
        height[i] = p->g_x * xyz[3 * i] + p->g_y * xyz[3 * i + 1];
    }
    return 1;
}

wheel_state rolling(double time, double z)
{
    wheel_state s;
    s.time = time;
    s.x = 5.0 * time;
    s.z = z;
    s.vx = 5.0;
    s.omega = 5.0 / 0.3;
    return s;
}

class ContactRoads : public ApiTest {
protected:
    // use mode, road user data => an initialised tyre on the host's road callback
    tnc_api_tire *tyre_on_callback(int use_mode, plane *road)
    {
        tnc_api_tire *tire = make_tire();
        EXPECT_EQ(1, tnc_api_tire_initialize_simulation_mode(tire, use_mode));
        EXPECT_EQ(1, tnc_api_tire_initialize_tire_property_file(tire, data_file("tyre_car_fittyp62.tir").c_str()));
        EXPECT_EQ(1, tnc_api_tire_initialize_external_road_callback(tire, plane_road, 1000, road));
        return tnc_api_tire_init(tire) == 1 ? tire : nullptr;
    }
};

} // namespace

TEST_F(ContactRoads, LateralSlopeThroughTheCallbackGivesTheExactBankAndNormal)
{
    const double g = 0.05;
    plane road{0.0, g};
    tnc_api_tire *tire = tyre_on_callback(1504, &road);
    ASSERT_NE(nullptr, tire);
    for (int k = 0; k < 100; ++k) {
        ASSERT_EQ(1, step(tire, rolling(0.001 * k, 0.29)));
    }
    const step_output out = read_output(tire);
    const double n = std::sqrt(1.0 + g * g);
    EXPECT_NEAR(out.varinf[k_bank], g, 1e-12);
    EXPECT_NEAR(out.varinf[k_pitch], 0.0, 1e-12);
    EXPECT_NEAR(out.varinf[k_normal_x], 0.0, 1e-12);
    EXPECT_NEAR(out.varinf[k_normal_x + 1], -g / n, 1e-12);
    EXPECT_NEAR(out.varinf[k_normal_x + 2], 1.0 / n, 1e-12);
}

TEST_F(ContactRoads, LongitudinalSlopeThroughTheCallbackScalesWithTheHeading)
{
    // The grid is turned by the x and y of the previous road-aligned frame's x axis as they are, not
    // normalised: on a slope along x that heading h0 is shorter than 1, the rows lie that much
    // closer, the pitch is -g h0 and the normal is turned by the same short heading. The frame is
    // built on the previous normal, so from step to step the heading settles where
    // h0 = 1 / sqrt(1 + g^2 h0^4).
    const double g = 0.05;
    plane road{g, 0.0};
    tnc_api_tire *tire = tyre_on_callback(1504, &road);
    ASSERT_NE(nullptr, tire);
    for (int k = 0; k < 100; ++k) {
        ASSERT_EQ(1, step(tire, rolling(0.001 * k, 0.29 + g * 5.0 * 0.001 * k)));
    }
    const step_output out = read_output(tire);
    double h = 1.0;
    for (int i = 0; i < 50; ++i) {
        h = 1.0 / std::sqrt(1.0 + g * g * h * h * h * h);
    }
    EXPECT_LT(h, 1.0 / std::sqrt(1.0 + g * g) + 1e-3);
    const double pitch = -g * h;
    const double v = std::sqrt(1.0 + pitch * pitch);
    EXPECT_NEAR(out.varinf[k_pitch], pitch, 1e-12);
    EXPECT_NEAR(out.varinf[k_bank], 0.0, 1e-12);
    EXPECT_NEAR(out.varinf[k_normal_x], h * pitch / v, 1e-12);
    EXPECT_NEAR(out.varinf[k_normal_x + 2], 1.0 / v, 1e-12);
    // not the plane's own pitch -g, nor a unit normal
    EXPECT_GT(std::fabs(out.varinf[k_pitch] + g), 1e-5);
}

TEST_F(ContactRoads, MovingRoadPlane)
{
    // Level and still, the moving road is the flat road.
    tnc_api_tire *moving = make_initialised_tire(1304);
    tnc_api_tire *smooth = make_initialised_tire(11104);
    ASSERT_NE(nullptr, moving);
    ASSERT_NE(nullptr, smooth);
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const double zero[3] = {0, 0, 0};
    ASSERT_EQ(1, tnc_api_tire_set_moving_road(moving, zero, zero, zero, identity));
    for (int k = 0; k < 50; ++k) {
        ASSERT_EQ(1, step(moving, rolling(0.001 * k, 0.29)));
        ASSERT_EQ(1, step(smooth, rolling(0.001 * k, 0.29)));
        const step_output a = read_output(moving);
        const step_output b = read_output(smooth);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(a.force[i], b.force[i], 1e-9 * (1.0 + std::fabs(b.force[i])));
            EXPECT_NEAR(a.moment[i], b.moment[i], 1e-9 * (1.0 + std::fabs(b.moment[i])));
        }
    }
    // Raised by 0.1: the contact point follows the plane, the effective road height stays 0.
    const double raised[3] = {0, 0, 0.1};
    ASSERT_EQ(1, tnc_api_tire_set_moving_road(moving, raised, zero, zero, identity));
    ASSERT_EQ(1, step(moving, rolling(0.06, 0.39)));
    const step_output out = read_output(moving);
    EXPECT_NEAR(out.varinf[k_contact_point_z], 0.1, 1e-12);
    EXPECT_EQ(0.0, out.varinf[k_road_height]);
    EXPECT_NEAR(out.varinf[k_fz], read_output(smooth).varinf[k_fz], 1e-6 * read_output(smooth).varinf[k_fz]);
}

// A tyre on the moving road against the same tyre on the flat road, step by step through the
// interface: the plane and the wheel are moved together by the pose (turned about x by theta, then
// shifted by p), so every output is the flat road's, the contact point and normal moved with them.
// The force and moment at the wheel centre are given in the wheel's own frame, which turns with the
// scene, so they are compared as they are. Car tyres and motorcycle tyres alike.
class TyreOnTheMovingRoad : public ContactRoads {
protected:
    struct plane_pose {
        double theta;
        double p[3];
    };

    // The tyre and how far its wheel leans in the manoeuvre.
    struct tyre_kind {
        const char *file;
        double camber;
    };

    // leaning amplitude, time => a leaning wheel rolling, braking and drifting on the flat road
    static wheel_state leaning(double camber, double time)
    {
        wheel_state s;
        s.time = time;
        s.x = 12.0 * time;
        s.z = 0.28 + 0.003 * std::sin(25.0 * time);
        s.vx = 12.0;
        s.vy = 0.5 * std::sin(9.0 * time);
        s.vz = 0.075 * std::cos(25.0 * time);
        s.omega = 12.0 * (1.0 - 0.06 * std::sin(11.0 * time)) / 0.3;
        s.camber = camber * std::sin(4.0 * time);
        return s;
    }

    // pose, wheel on the flat road => the same wheel moved with the plane
    static wheel_state moved(const plane_pose &pose, wheel_state s)
    {
        const double c = std::cos(pose.theta);
        const double sn = std::sin(pose.theta);
        const double y = s.y;
        const double z = s.z;
        s.x += pose.p[0];
        s.y = c * y - sn * z + pose.p[1];
        s.z = sn * y + c * z + pose.p[2];
        s.camber += pose.theta;
        return s;
    }

    // tyre, pose, dynamics digit, steps => the flat road's outputs reproduced on the moved plane
    void expect_flat_road_outputs(const tyre_kind &tyre, const plane_pose &pose, int dynamics, int steps)
    {
        tnc_api_tire *moving = make_initialised_tire(1304 + 10 * dynamics, tyre.file);
        tnc_api_tire *flat = make_initialised_tire(11104 + 10 * dynamics, tyre.file);
        ASSERT_NE(nullptr, moving);
        ASSERT_NE(nullptr, flat);
        const double c = std::cos(pose.theta);
        const double sn = std::sin(pose.theta);
        // rotation about x, column by column
        const double orientation[9] = {1.0, 0.0, 0.0, 0.0, c, sn, 0.0, -sn, c};
        const double zero[3] = {0.0, 0.0, 0.0};
        ASSERT_EQ(1, tnc_api_tire_set_moving_road(moving, pose.p, zero, zero, orientation));
        double largest_fz = 0.0;
        double largest_camber = 0.0;
        for (int k = 0; k < steps; ++k) {
            const wheel_state s = leaning(tyre.camber, 0.001 * k);
            ASSERT_EQ(1, step(flat, s));
            ASSERT_EQ(1, step(moving, moved(pose, s)));
            const step_output f = read_output(flat);
            const step_output m = read_output(moving);
            step_output expected = f;
            for (int v : {30, 33}) {
                const double offset = v == 30 ? 1.0 : 0.0;
                const double y = f.varinf[v + 1];
                const double z = f.varinf[v + 2];
                expected.varinf[v] = f.varinf[v] + offset * pose.p[0];
                expected.varinf[v + 1] = c * y - sn * z + offset * pose.p[1];
                expected.varinf[v + 2] = sn * y + c * z + offset * pose.p[2];
            }
            for (int i = 0; i < 3; ++i) {
                ASSERT_NEAR(m.force[i], f.force[i], 1e-9 * (1.0 + std::fabs(f.force[i]))) << "step " << k;
                ASSERT_NEAR(m.moment[i], f.moment[i], 1e-9 * (1.0 + std::fabs(f.moment[i]))) << "step " << k;
            }
            for (int i = 0; i < TNC_API_VARINF_SIZE; ++i) {
                ASSERT_NEAR(m.varinf[i], expected.varinf[i], 1e-9 * (1.0 + std::fabs(expected.varinf[i])))
                    << "output " << i << ", step " << k;
            }
            largest_fz = std::fmax(largest_fz, f.varinf[k_fz]);
            largest_camber = std::fmax(largest_camber, std::fabs(f.varinf[k_camber]));
        }
        // a loaded tyre leaning as far as its manoeuvre takes it
        EXPECT_GT(largest_fz, 500.0);
        EXPECT_GT(largest_camber, 0.8 * tyre.camber);
    }

    static constexpr tyre_kind k_motorcycle = {"tyre_motorcycle_fittyp62.tir", 0.6};
    static constexpr tyre_kind k_car = {"tyre_car_fittyp62.tir", 0.05};
    static constexpr int k_camber = 8;
};

TEST_F(TyreOnTheMovingRoad, LevelPlaneAtRestIsTheFlatRoad)
{
    for (const tyre_kind &tyre : {k_car, k_motorcycle}) {
        for (int dynamics = 0; dynamics <= 3; ++dynamics) {
            SCOPED_TRACE(testing::Message() << tyre.file << " " << dynamics);
            expect_flat_road_outputs(tyre, plane_pose{0.0, {0.0, 0.0, 0.0}}, dynamics, 300);
        }
    }
}

TEST_F(TyreOnTheMovingRoad, PlaneAndWheelRaisedTogetherChangeOnlyTheHeights)
{
    for (const tyre_kind &tyre : {k_car, k_motorcycle}) {
        for (int dynamics = 0; dynamics <= 3; ++dynamics) {
            SCOPED_TRACE(testing::Message() << tyre.file << " " << dynamics);
            expect_flat_road_outputs(tyre, plane_pose{0.0, {0.0, 0.0, 0.1}}, dynamics, 300);
        }
    }
}

TEST_F(TyreOnTheMovingRoad, PlaneTurnedWithTheLeaningWheelIsTheFlatCaseTurned)
{
    // The rigid ring's belt feels gravity along the global vertical, which the turn does not carry:
    // the rigid ring is turned with a tyre whose belt feels none.
    const struct {
        tyre_kind tyre;
        int first_dynamics;
        int last_dynamics;
    } rows[] = {{k_car, 0, 2}, {{"tyre_car_fittyp62_no_gravity.tir", k_car.camber}, 3, 3}, {k_motorcycle, 0, 2}};
    for (const auto &row : rows) {
        for (int dynamics = row.first_dynamics; dynamics <= row.last_dynamics; ++dynamics) {
            for (double theta : {0.2, -0.35}) {
                SCOPED_TRACE(testing::Message() << row.tyre.file << " " << dynamics << " " << theta);
                expect_flat_road_outputs(row.tyre, plane_pose{theta, {0.0, 0.0, 0.0}}, dynamics, 300);
            }
        }
    }
}

// The host's road: every point with the same curvature.
int curved_road(double, size_t n, const double *, double *height, double *properties, void *user_data)
{
    const double curvature = *static_cast<const double *>(user_data);
    for (size_t i = 0; i < n; ++i) {
        height[i] = 0.0;
        properties[3 * i + 2] = curvature;
    }
    return 1;
}

TEST_F(ContactRoads, EnvelopingRoadCurvatureIsCappedWithOneWarning)
{
    // A road curvature beyond -2 1/m acts as -2 in the vertical load too, not only in the ellipse grid.
    double beyond = -10.0;
    double limit = -2.0;
    std::vector<tnc_api_tire *> tires;
    for (double *curvature : {&beyond, &limit}) {
        tnc_api_tire *tire = make_tire();
        ASSERT_EQ(1, tnc_api_tire_initialize_simulation_mode(tire, 1504));
        ASSERT_EQ(1, tnc_api_tire_initialize_tire_property_file(tire, data_file("tyre_car_fittyp62.tir").c_str()));
        ASSERT_EQ(1, tnc_api_tire_initialize_external_road_callback(tire, curved_road, 1000, curvature));
        ASSERT_EQ(1, tnc_api_tire_init(tire));
        tires.push_back(tire);
    }
    host_lines().clear();
    for (int k = 0; k < 100; ++k) {
        ASSERT_EQ(1, step(tires[0], rolling(0.001 * k, 0.29)));
        ASSERT_EQ(1, step(tires[1], rolling(0.001 * k, 0.29)));
        const step_output a = read_output(tires[0]);
        const step_output b = read_output(tires[1]);
        ASSERT_EQ(0, std::memcmp(&a, &b, sizeof a)) << "step " << k;
        ASSERT_LT(a.varinf[k_fz], 10000.0) << "step " << k;
    }
    EXPECT_EQ(1, count_lines(2, "It is capped at (-2)"));
    EXPECT_EQ(0, count_lines(3, ""));
}

TEST_F(ContactRoads, PlankRoadFileIsEnvelopedWithoutJumps)
{
    // Rolling 1 mm per step over the plank of rdf_plank.rdf (20 mm high, 5 m ahead).
    std::vector<tnc_api_tire *> tires;
    for (int mode : {21104, 21504}) {
        tnc_api_tire *tire = make_tire();
        ASSERT_EQ(1, tnc_api_tire_initialize_simulation_mode(tire, mode));
        ASSERT_EQ(1, tnc_api_tire_initialize_tire_property_file(tire, data_file("tyre_car_fittyp62.tir").c_str()));
        ASSERT_EQ(1, tnc_api_tire_initialize_opencrg_file_paths(tire, data_file("rdf_plank.rdf").c_str(), nullptr));
        ASSERT_EQ(1, tnc_api_tire_init(tire));
        tires.push_back(tire);
    }
    double height_jump[2] = {0, 0};
    double load_jump[2] = {0, 0};
    double previous_height[2] = {0, 0};
    double previous_load[2] = {0, 0};
    double top[2] = {0, 0};
    for (int k = 0; k <= 1000; ++k) {
        wheel_state s;
        s.time = 0.001 * k;
        s.x = 4.5 + 0.001 * k;
        s.z = 0.3;
        s.vx = 1.0;
        s.omega = 1.0 / 0.3;
        for (int t = 0; t < 2; ++t) {
            ASSERT_EQ(1, step(tires[t], s));
            const step_output out = read_output(tires[t]);
            if (k > 50) {
                height_jump[t] = std::fmax(height_jump[t], std::fabs(out.varinf[k_road_height] - previous_height[t]));
                load_jump[t] = std::fmax(load_jump[t], std::fabs(out.varinf[k_fz] - previous_load[t]));
            }
            previous_height[t] = out.varinf[k_road_height];
            previous_load[t] = out.varinf[k_fz];
            top[t] = std::fmax(top[t], out.varinf[k_road_height]);
        }
    }
    EXPECT_NEAR(top[0], 0.02, 1e-9);
    EXPECT_NEAR(top[1], 0.02, 1e-9);
    EXPECT_LT(height_jump[1], 0.5 * height_jump[0]);
    EXPECT_LT(load_jump[1], 0.5 * load_jump[0]);
}
