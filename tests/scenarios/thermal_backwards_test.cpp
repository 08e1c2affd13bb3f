// A thermal tyre (temperature mode 2, no equations) rolling backwards for 20 s, beside the same
// tyre rolling forwards: cornering heats the tread, free rolling cools it, and the force model's
// temperature and speed scalings act alike in both directions. Both forms of the spin input are
// run, because the rolling losses take the spin rate of the carrier form.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "interface/tnc/api_test_support.h"
#include "tnc_api.h"

namespace {

using api_test::ApiTest;
using api_test::read_output;
using api_test::step_output;
using api_test::wheel_state;

constexpr int k_surface_temperature = 50;
constexpr int k_effective_rolling_radius = 12;
constexpr double k_pi = 3.14159265358979323846;

// How the wheel moves: the slip angle, and whether the spin comes as the carrier form's spin rate.
struct motion {
    double slip_angle_degrees;
    bool carrier;
};

// What 20 s of rolling left: the tread surface temperature then and at the start, and the forces.
struct run_result {
    double start_temperature;
    double temperature;
    double lateral_force;
    double vertical_force;
};

class ThermalBackwards : public ApiTest {
protected:
    // speed (negative: backwards), motion => 20 s at that speed under about 4000 N, updated every
    // 0.1 s (the thermal model's step), rolling freely with the effective rolling radius of the
    // first update
    run_result roll(double speed, const motion &m)
    {
        tnc_api_tire *tire = make_tire();
        EXPECT_EQ(1, tnc_api_tire_initialize_simulation_mode(tire, 11104));
        EXPECT_EQ(1, tnc_api_tire_initialize_tire_property_file(
                         tire, api_test::data_file("tyre_car_fittyp70.tir").c_str()));
        EXPECT_EQ(1, tnc_api_tire_initialize_temperature_and_velocity_mode(tire, 2));
        EXPECT_EQ(1, tnc_api_tire_init(tire));
        run_result r{};
        double radius = 0.305;
        for (int k = 0; k <= 200; ++k) {
            wheel_state s;
            s.time = 0.1 * k;
            s.z = 0.2915;
            s.vx = speed;
            s.vy = std::fabs(speed) * std::tan(m.slip_angle_degrees * k_pi / 180.0);
            s.omega = speed / radius;
            std::array<double, 21> in = api_test::make_input(s);
            if (m.carrier) {
                in[20] = in[8];
                in[8] = 0.0;
            }
            EXPECT_EQ(1, tnc_api_tire_set_input(tire, in.data()));
            EXPECT_EQ(1, tnc_api_tire_update(tire)) << s.time;
            const step_output o = read_output(tire);
            if (k == 0) {
                radius = o.varinf[k_effective_rolling_radius];
                r.start_temperature = o.varinf[k_surface_temperature];
            }
            r.temperature = o.varinf[k_surface_temperature];
            r.lateral_force = o.force[1];
            r.vertical_force = o.force[2];
        }
        return r;
    }
};

// At 20 m/s with 4 deg of slip angle the tread heats by about 33 K forwards; backwards it stayed at
// its start temperature (the sliding power took the signed speed, and the floor at 0 made its heat
// none), or with the carrier form's spin rate cooled to the ambient temperature (the rolling losses
// turned into a sink). Free rolling cools the tread a little forwards, and backwards it did not,
// for the convection to air and road fell to 0. The lateral force backwards was 16 % smaller at the
// same temperature, from the signed speed in the slip-stiffness scalings.
TEST_F(ThermalBackwards, RollingBackwardsHeatsAndCoolsTheTreadAsForwards)
{
    for (bool carrier : {false, true}) {
        SCOPED_TRACE(carrier ? "carrier form" : "wheel form");
        const run_result forwards = roll(20.0, motion{4.0, carrier});
        const run_result backwards = roll(-20.0, motion{4.0, carrier});
        EXPECT_NEAR(4000.0, forwards.vertical_force, 200.0);
        const double heating = forwards.temperature - forwards.start_temperature;
        EXPECT_GT(heating, 20.0);
        EXPECT_GE(backwards.temperature - backwards.start_temperature, 0.5 * heating);
        EXPECT_NEAR(forwards.temperature, backwards.temperature, 0.01 * heating);
        EXPECT_NEAR(forwards.lateral_force, backwards.lateral_force, 0.01 * std::fabs(forwards.lateral_force));

        const run_result free_forwards = roll(20.0, motion{0.0, carrier});
        const run_result free_backwards = roll(-20.0, motion{0.0, carrier});
        EXPECT_NEAR(free_forwards.temperature, free_backwards.temperature, 0.5);
    }
    // Free rolling backwards in the wheel form (no spin rate, so no rolling losses) cools the tread
    // towards the air and the road, as forwards.
    const run_result free_backwards = roll(-20.0, motion{0.0, false});
    EXPECT_LT(free_backwards.temperature, free_backwards.start_temperature - 0.5);
}

} // namespace
