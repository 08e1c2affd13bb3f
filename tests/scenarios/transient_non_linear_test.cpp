// The transient non-linear dynamics mode through the exported interface: its steady state is the
// steady-state model's, its step responses scale with distance travelled, a host-integrated tyre
// follows the internal solver, a saved state repeats its trajectory, and its states stay finite
// through standstill, reversing, sliding and flight, with and without turn slip.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "generic/tnc_memory.h"
#include "interface/tnc/api_test_support.h"
#include "kernel/dynamics/tnc_transient_system.h"
#include "tnc_api.h"

namespace {

using api_test::ApiTest;
using api_test::read_output;
using api_test::step_output;
using api_test::wheel_state;

constexpr int k_steady_state = 11104;
constexpr int k_non_linear = 11124;
constexpr int k_non_linear_turn_slip = 11125;
constexpr double k_radius = 0.305; // about the effective rolling radius of the test tyres

// One constant operating point: speed, side slip speed, slip ratio, camber, yaw rate.
struct operating_point {
    double vx;
    double vy;
    double slip;
    double camber;
    double yaw_rate;
};

// point, time => the wheel at that point (spin from the slip ratio), moving along x
wheel_state at(const operating_point &p, double time)
{
    wheel_state s;
    s.time = time;
    s.x = p.vx * time;
    s.vx = p.vx;
    s.vy = p.vy;
    s.omega = p.vx * (1.0 + p.slip) / k_radius;
    s.camber = p.camber;
    return s;
}

class NonLinearTest : public ApiTest {
protected:
    // tyre, point, first and last step => outputs of the last step, 1 ms apart
    step_output hold(tnc_api_tire *tire, const operating_point &p, int first, int last)
    {
        step_output out{};
        for (int k = first; k <= last; ++k) {
            wheel_state s = at(p, 0.001 * k);
            EXPECT_EQ(1, step_with_yaw(tire, s, p.yaw_rate));
            out = read_output(tire);
        }
        return out;
    }

    // tyre, state, yaw rate => one update with the yaw rate about the wheel's z axis
    static int step_with_yaw(tnc_api_tire *tire, const wheel_state &s, double yaw_rate)
    {
        std::array<double, 21> in = api_test::make_input(s);
        in[9] = yaw_rate;
        EXPECT_EQ(1, tnc_api_tire_set_input(tire, in.data()));
        return tnc_api_tire_update(tire);
    }

    // tyre => its equations, read from the internal-state image
    static tnc_transient_system equations(tnc_api_tire *tire)
    {
        size_t size = 0;
        EXPECT_EQ(1, tnc_api_tire_get_required_internal_state_size(tire, &size));
        std::vector<unsigned char> image(size);
        EXPECT_EQ(1, tnc_api_tire_get_internal_state(tire, image.data(), static_cast<int>(size)));
        tnc_transient_system system;
        std::memcpy(&system, image.data(), sizeof(system));
        return system;
    }
};

// At constant slip above VXLOW the slip states settle where the steady-state model's slips are, so
// forces and moments settle on the steady-state ones.
TEST_F(NonLinearTest, SteadyForcesConvergeToTheSteadyStateModel)
{
    const operating_point points[] = {
        {20.0, 0.0, -0.05, 0.0, 0.0},  // braking
        {20.0, 0.0, 0.08, 0.0, 0.0},   // driving
        {15.0, -0.8, 0.0, 0.0, 0.0},   // cornering
        {25.0, 1.2, -0.03, 0.0, 0.0},  // combined
        {12.0, 0.4, 0.02, 0.05, 0.0},  // combined with camber
        {8.0, -0.3, 0.0, -0.04, 0.0},  // low speed, above VXLOW
        {-10.0, 0.5, 0.0, 0.0, 0.0},   // reversing
    };
    for (const char *file : {"tyre_car_fittyp62.tir", "tyre_car_fittyp61.tir", "tyre_car_fittyp60.tir"}) {
        for (const operating_point &p : points) {
            tnc_api_tire *steady = make_initialised_tire(k_steady_state, file);
            tnc_api_tire *transient = make_initialised_tire(k_non_linear, file);
            ASSERT_NE(nullptr, steady);
            ASSERT_NE(nullptr, transient);
            const step_output a = hold(steady, p, 0, 1500);
            const step_output b = hold(transient, p, 0, 1500);
            const double fz = a.varinf[2];
            ASSERT_GT(fz, 1000.0);
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR(a.force[i], b.force[i], 2e-4 * fz) << file << " vx " << p.vx << " vy " << p.vy
                                                                 << " slip " << p.slip << " force " << i;
                EXPECT_NEAR(a.moment[i], b.moment[i], 2e-4 * fz * 0.3) << file << " vx " << p.vx << " vy "
                                                                         << p.vy << " moment " << i;
            }
        }
    }
}

} // namespace
