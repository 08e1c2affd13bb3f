// Landing after a flight, through the exported interface. In the air the contact patch and the
// slips forget the road: a tyre that rolled at a slip angle and slip ratio lands as a twin that
// rolled freely, when both fly and land alike, in every mode with slip dynamics, after a short and
// a long flight. What the rigid ring carries across a flight is its belt's motion, which in the air
// is the rim's own: a host that flies the wheel with the rolling wheel's spin and side velocity and
// sets it down free rolling meets a belt that still spins and slides as the rim did.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "interface/tnc/api_test_support.h"
#include "kernel/dynamics/tnc_transient_system.h"
#include "tnc_api.h"

namespace {

using api_test::ApiTest;
using api_test::read_output;
using api_test::step_output;
using api_test::wheel_state;

constexpr double k_speed = 20.0;
// Close to the car tyre's effective rolling radius on the ground: the spin of free rolling.
constexpr double k_rolling_radius = 0.304;
constexpr double k_ground_height = 0.29;
// 5 cm clear of the road: above the unloaded radius of both tyre files.
constexpr double k_flight_height = 0.3155 + 0.05;
constexpr int k_rolling_steps = 1000;
constexpr int k_landing_steps = 20;
constexpr int k_first_patch_equation = TNC_COMPONENT_ODE_CONTACT_PATCH_X;

// How the wheel moves over the road: slip angle (rad) and slip ratio.
struct motion {
    double slip_angle;
    double slip_ratio;
};

constexpr motion k_free_rolling = {0.0, 0.0};
const motion k_slipping = {5.0 * 3.14159265358979 / 180.0, 0.1};

// motion, height, step => the wheel's kinematics at that step
wheel_state at(const motion &m, double height, int k)
{
    wheel_state s;
    s.time = 0.001 * k;
    s.x = k_speed * s.time;
    s.z = height;
    s.vx = k_speed;
    s.vy = k_speed * std::tan(m.slip_angle);
    s.omega = k_speed * (1.0 + m.slip_ratio) / k_rolling_radius;
    return s;
}

struct tyre_case {
    int use_mode;
    const char *file;
    int quaternion;
};

// Every mode with slip dynamics: transient linear and non-linear, and the rigid ring with either
// belt, with turn slip and on the enveloping contact, for the car and the motorcycle tyre.
const tyre_case k_cases[] = {
    {11114, "tyre_car_fittyp62.tir", 0},        {11124, "tyre_car_fittyp62.tir", 0},
    {11134, "tyre_car_fittyp62.tir", 0},        {11134, "tyre_car_fittyp62.tir", 1},
    {11135, "tyre_car_fittyp62.tir", 0},        {11534, "tyre_car_fittyp62.tir", 0},
    {11134, "tyre_motorcycle_fittyp62.tir", 0}, {11534, "tyre_motorcycle_fittyp62.tir", 0},
};

bool has_belt(const tyre_case &c)
{
    return c.use_mode / 10 % 10 == 3;
}

std::string label(const tyre_case &c, int flight_steps)
{
    return std::to_string(c.use_mode) + " " + c.file + (c.quaternion != 0 ? " quaternion belt" : "") + ", " +
           std::to_string(flight_steps) + " ms flight";
}

// The loads 2 ms and 20 ms after touchdown.
struct landing {
    step_output early;
    step_output late;
};

// two landings, tolerance (N, N m) => the contact loads (outputs 0-5) and the wheel-centre loads agree
void expect_same_landing(const landing &a, const landing &b, double tolerance, const std::string &what)
{
    const step_output *pairs[2][2] = {{&a.early, &b.early}, {&a.late, &b.late}};
    for (const auto &p : pairs) {
        for (int i = 0; i < 6; ++i) {
            EXPECT_NEAR(p[0]->varinf[i], p[1]->varinf[i], tolerance) << what << ", output " << i;
        }
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(p[0]->force[i], p[1]->force[i], tolerance) << what << ", force " << i;
            EXPECT_NEAR(p[0]->moment[i], p[1]->moment[i], tolerance) << what << ", moment " << i;
        }
    }
}

// flight steps => how close two landings must be: the belt's vibration from the rolling, left after
// the flight (below), or rounding after a long one
double tolerance(int flight_steps)
{
    return flight_steps >= 3000 ? 1e-3 : 1.0;
}

class RigidRingFlightTest : public ApiTest {
protected:
    tnc_api_tire *tyre(const tyre_case &c)
    {
        tnc_api_tire *tire = make_tire();
        if (tire == nullptr) {
            return nullptr;
        }
        EXPECT_EQ(1, tnc_api_tire_initialize_simulation_mode(tire, c.use_mode));
        EXPECT_EQ(1, tnc_api_tire_initialize_tire_property_file(tire, api_test::data_file(c.file).c_str()));
        EXPECT_EQ(1, tnc_api_tire_initialize_absrot(tire, c.quaternion));
        if (tnc_api_tire_init(tire) != 1) {
            ADD_FAILURE() << "initialisation failed for " << c.use_mode << " and " << c.file;
            return nullptr;
        }
        return tire;
    }

    // tyre, motion => 1 s rolled on the road
    static void roll(tnc_api_tire *tire, const motion &rolling)
    {
        for (int k = 0; k <= k_rolling_steps; ++k) {
            ASSERT_EQ(1, step(tire, at(rolling, k_ground_height, k)));
        }
    }

    // tyre that has rolled, motion, flight steps => flown 5 cm clear of the road
    static void fly(tnc_api_tire *tire, const motion &flying, int flight_steps)
    {
        for (int k = k_rolling_steps + 1; k <= k_rolling_steps + flight_steps; ++k) {
            ASSERT_EQ(1, step(tire, at(flying, k_flight_height, k)));
        }
    }

    // tyre that has flown, flight steps => set down free rolling; the loads 2 ms and 20 ms later
    static landing land(tnc_api_tire *tire, int flight_steps)
    {
        landing out{};
        const int touchdown = k_rolling_steps + flight_steps;
        for (int j = 1; j <= k_landing_steps; ++j) {
            EXPECT_EQ(1, step(tire, at(k_free_rolling, k_ground_height, touchdown + j)));
            if (j == 2) {
                out.early = read_output(tire);
            }
        }
        out.late = read_output(tire);
        return out;
    }

    // The slipping tyre and its free-rolling twin after 1 s on the ground and a flight: the slipping
    // tyre's equations before and at the end of the flight, the twin's at the end.
    struct flown_pair {
        tnc_api_tire *slipping = nullptr;
        tnc_api_tire *twin = nullptr;
        tnc_transient_system before_flight;
        tnc_transient_system end_of_flight;
        tnc_transient_system twin_end_of_flight;
    };

    // tyre case, flight steps, motion of each in the air => the pair, flown
    flown_pair fly_pair(const tyre_case &c, int flight_steps, const motion &slipping_flies, const motion &twin_flies)
    {
        flown_pair p;
        p.slipping = tyre(c);
        p.twin = tyre(c);
        if (p.slipping == nullptr || p.twin == nullptr) {
            p.slipping = nullptr;
            return p;
        }
        roll(p.slipping, k_slipping);
        p.before_flight = api_test::transient_equations(p.slipping);
        fly(p.slipping, slipping_flies, flight_steps);
        p.end_of_flight = api_test::transient_equations(p.slipping);
        roll(p.twin, k_free_rolling);
        fly(p.twin, twin_flies, flight_steps);
        p.twin_end_of_flight = api_test::transient_equations(p.twin);
        return p;
    }

    // tyre, its image, equations, ids => the tyre restored from the image with those ids' values
    static void restore_with(tnc_api_tire *tire, std::vector<unsigned char> image, const tnc_transient_system &values,
                             const std::vector<int> &ids)
    {
        tnc_transient_system system;
        std::memcpy(&system, image.data(), sizeof(system));
        for (int id : ids) {
            system.odes[id].value = values.odes[id].value;
        }
        std::memcpy(image.data(), &system, sizeof(system));
        ASSERT_EQ(1, tnc_api_tire_set_internal_state(tire, image.data(), static_cast<int>(image.size())));
    }
};

// In the air nothing of the contact patch and the slips survives: the patch deflections, patch
// size, slip states, filter forces and turn-slip states keep less than a millionth of what the
// road left them (the transient linear slips decay slowest, by e^-15 in 0.5 s). So a tyre that
// rolled at 5 degrees and slip ratio 0.1 lands as its free-rolling twin, whether both fly free
// rolling or both with the slipping wheel's spin and side velocity. Of the rolling, only the belt's
// vibration is left after 0.5 s, damped by e^-9 at least (windup: 0.045 x 2 pi x 66 Hz x 0.5 s),
// some 0.1 N at the contact; after 3 s nothing. A tyre that kept its slip would be kilonewtons off.
TEST_F(RigidRingFlightTest, ASlippingTyreLandsAsAFreeRollingTwinThatFlewAlike)
{
    for (const tyre_case &c : k_cases) {
        for (int flight_steps : {500, 3000}) {
            for (const motion &flying : {k_free_rolling, k_slipping}) {
                const std::string what = label(c, flight_steps) + (flying.slip_ratio != 0.0 ? ", flown slipping" : "");
                const flown_pair p = fly_pair(c, flight_steps, flying, flying);
                ASSERT_NE(nullptr, p.slipping) << what;
                const tnc_transient_system &s = p.end_of_flight;
                for (int id = std::max(s.firstOde, k_first_patch_equation); id < s.endOde; ++id) {
                    EXPECT_LE(std::fabs(s.odes[id].value), 1e-6 * std::fabs(p.before_flight.odes[id].value))
                        << what << ", equation " << id;
                }
                expect_same_landing(land(p.slipping, flight_steps), land(p.twin, flight_steps),
                                    tolerance(flight_steps), what);
            }
        }
    }
}

// A host that flies the wheel as it rolled: the slipping tyre flies with its rolling spin and side
// velocity, its twin free rolling; both are set down free rolling. The rigid ring's belt has
// followed the rim in the air, so it arrives spinning and sliding as the rim flew, and 2 ms later
// the contact still sees most of that slip: a belt on springs of 42 to 78 Hz (both files) needs a
// quarter period, 3 to 6 ms, to take up the rim's jump. That is the whole difference: with the
// twin's belt velocity, displacement and angular velocity (the displacement for the sag, which the
// spin changes through the speed-dependent stiffness) it lands as the twin; with the twin's patch,
// slip, filter and turn-slip states it lands exactly as before.
TEST_F(RigidRingFlightTest, WhatTheRigidRingCarriesAcrossAFlightIsItsBeltsMotion)
{
    for (const tyre_case &c : k_cases) {
        if (!has_belt(c)) {
            continue;
        }
        for (int flight_steps : {500, 3000}) {
            const std::string what = label(c, flight_steps);
            const flown_pair p = fly_pair(c, flight_steps, k_slipping, k_free_rolling);
            ASSERT_NE(nullptr, p.slipping) << what;

            // The belt moves with the rim: sideways at the flight's side velocity, spinning at its spin.
            const wheel_state flown = at(k_slipping, k_flight_height, 0);
            const tnc_transient_system &s = p.end_of_flight;
            EXPECT_NEAR(flown.vy, s.odes[TNC_COMPONENT_ODE_BELT_VELOCITY_Y].value, 1e-3 * flown.vy) << what;
            EXPECT_NEAR(flown.omega, s.odes[TNC_COMPONENT_ODE_BELT_ANGULAR_VELOCITY_Y].value, 1e-3 * flown.omega)
                << what;

            const std::vector<unsigned char> image = api_test::internal_state_image(p.slipping);
            const landing as_flown = land(p.slipping, flight_steps);
            const landing twin = land(p.twin, flight_steps);
            EXPECT_GT(std::fabs(as_flown.early.varinf[0] - twin.early.varinf[0]), 1000.0) << what;
            EXPECT_GT(std::fabs(as_flown.early.varinf[1] - twin.early.varinf[1]), 300.0) << what;

            std::vector<int> patch_and_slips;
            for (int id = k_first_patch_equation; id < s.endOde; ++id) {
                patch_and_slips.push_back(id);
            }
            restore_with(p.slipping, image, p.twin_end_of_flight, patch_and_slips);
            expect_same_landing(land(p.slipping, flight_steps), as_flown, 1e-6, what + ", twin's patch and slips");

            std::vector<int> belt_motion;
            for (int id = TNC_COMPONENT_ODE_BELT_VELOCITY_X; id <= TNC_COMPONENT_ODE_BELT_ANGULAR_VELOCITY_Z; ++id) {
                belt_motion.push_back(id);
            }
            restore_with(p.slipping, image, p.twin_end_of_flight, belt_motion);
            expect_same_landing(land(p.slipping, flight_steps), twin, tolerance(flight_steps),
                                what + ", twin's belt motion");
        }
    }
}

} // namespace
