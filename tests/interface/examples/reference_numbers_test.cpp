// The numbers that the interface reference gives, measured through the interface as a host
// measures them: steady state's longitudinal slip below the speed of its limited poles, the rigid
// ring's gravity on a tilted plane, its cornering and leaning against steady state, and turn slip
// with the rigid ring near standstill.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "interface/tnc/api_test_support.h"

using namespace api_test;

namespace {

constexpr int k_fx = 0;
constexpr int k_fy = 1;
constexpr int k_fz = 2;
constexpr int k_mz = 5;
constexpr int k_slip_ratio = 6;
constexpr int k_rolling_radius = 12;
constexpr int k_relaxation_length_x = 18;

class ReferenceNumbers : public ApiTest {
protected:
    // tyre, forward speed (m/s), slip ratio, load (N) => the outputs after 3 s at that slip
    // ratio, the wheel centre moved each step until the load holds (the reference's recipe)
    static step_output settled(tnc_api_tire *tire, double speed, double slip_ratio, double load)
    {
        wheel_state s;
        s.vx = speed;
        s.z = k_unloaded_radius - load / k_vertical_stiffness;
        double rolling_radius = 0.3;
        step_output out{};
        for (int k = 1; k <= 3000; ++k) {
            s.time = 0.001 * k;
            s.x = speed * s.time;
            s.omega = speed * (1.0 + slip_ratio) / rolling_radius;
            EXPECT_EQ(1, step(tire, s));
            out = read_output(tire);
            s.z += (out.varinf[k_fz] - load) / k_vertical_stiffness;
            rolling_radius = out.varinf[k_rolling_radius];
        }
        EXPECT_NEAR(load, out.varinf[k_fz], 1.0);
        EXPECT_NEAR(slip_ratio, out.varinf[k_slip_ratio], 1e-6);
        return out;
    }

    // the same => Fx
    static double settled_fx(tnc_api_tire *tire, double speed, double slip_ratio, double load)
    {
        return settled(tire, speed, slip_ratio, load).varinf[k_fx];
    }

    // tyre, wheel (velocity in vx and vy, camber, first height), slip ratio, load (N) or 0 to hold
    // the wheel centre's height, steps => the outputs after that many 1 ms steps, the centre moved
    // each step until the load holds (the reference's recipe); the wheel's last height in *p_z
    static step_output roll_held(tnc_api_tire *tire, wheel_state s, double slip_ratio, double load, int steps,
                                 double *p_z)
    {
        double rolling_radius = 0.3;
        step_output out{};
        for (int k = 1; k <= steps; ++k) {
            s.time = 0.001 * k;
            s.x = s.vx * s.time;
            s.y = s.vy * s.time;
            s.omega = s.vx * (1.0 + slip_ratio) / rolling_radius;
            EXPECT_EQ(1, step(tire, s));
            out = read_output(tire);
            if (load > 0.0) {
                s.z += (out.varinf[k_fz] - load) / k_vertical_stiffness;
            }
            rolling_radius = out.varinf[k_rolling_radius];
        }
        *p_z = s.z;
        return out;
    }

    // use mode, tyre file => an initialised tyre from a file of any path
    tnc_api_tire *tyre_from(int use_mode, const std::string &path)
    {
        tnc_api_tire *tire = make_tire();
        EXPECT_EQ(1, tnc_api_tire_initialize_simulation_mode(tire, use_mode));
        EXPECT_EQ(1, tnc_api_tire_initialize_tire_property_file(tire, path.c_str()));
        EXPECT_EQ(1, tnc_api_tire_init(tire));
        return tire;
    }
};

// Steady state divides the longitudinal slip by max(|Vcx|, VXLOW, Vpole), Vpole = Rl C Re / (IYY
// 2700): at 5 m/s and 8 kN the sample car tyre's Vpole is about 10 m/s, and Fx falls 43 % short of
// what the transient modes settle at. With ten times the IYY, or at 20 m/s, it does not.
TEST_F(ReferenceNumbers, SteadyStateSlipIsLimitedBelowThePoleSpeed)
{
    const double steady = settled_fx(make_initialised_tire(11104), 5.0, 0.03, 8000.0);
    const step_output linear_outputs = settled(make_initialised_tire(11114), 5.0, 0.03, 8000.0);
    const double linear = linear_outputs.varinf[k_fx];
    // its longitudinal relaxation length: some tenths of a second of travel at 5 m/s
    EXPECT_NEAR(0.58, linear_outputs.varinf[k_relaxation_length_x], 0.005);
    const double non_linear = settled_fx(make_initialised_tire(11124), 5.0, 0.03, 8000.0);
    EXPECT_NEAR(3290.0, steady, 2.0);
    EXPECT_NEAR(5770.0, linear, 2.0);
    EXPECT_NEAR(linear, non_linear, 0.1);
    EXPECT_NEAR(0.43, 1.0 - steady / linear, 0.005);

    // The stand-alone evaluation is steady state too.
    double typarr[TNC_API_TYPARR_SIZE];
    char error_text[TNC_API_MF_EVAL_ERROR_TEXT_SIZE];
    tnc_api_mf_eval_context *context = tnc_api_mf_eval_initialize(
        11104, data_file("tyre_car_fittyp62.tir").c_str(), typarr, TNC_API_TYPARR_SIZE, -1, record_line, error_text);
    ASSERT_NE(nullptr, context);
    double varinf[TNC_API_VARINF_SIZE];
    ASSERT_EQ(1, tnc_api_mf_eval_evaluate(context, TNC_API_VARINF_SIZE, varinf, 8000.0, 0.03, 0.0, 0.0, 0.0, 5.0));
    EXPECT_NEAR(steady, varinf[k_fx], 1.0);
    ASSERT_EQ(1, tnc_api_mf_eval_evaluate(context, TNC_API_VARINF_SIZE, varinf, 8000.0, 0.03, 0.0, 0.0, 0.0, 20.0));
    EXPECT_NEAR(linear, varinf[k_fx], 1.0);
    tnc_api_mf_eval_terminate(context);

    // The bound follows the wheel's inertia and the speed, not the slip.
    const std::string heavy_wheel = tyre_file_with("tyre_car_fittyp62.tir", "IYY", "7.0");
    EXPECT_NEAR(linear, settled_fx(tyre_from(11104, heavy_wheel), 5.0, 0.03, 8000.0), 0.1);
    EXPECT_NEAR(settled_fx(make_initialised_tire(11114), 20.0, 0.03, 8000.0),
                settled_fx(make_initialised_tire(11104), 20.0, 0.03, 8000.0), 0.1);
    // Vpole: about 10 m/s at 8 kN, about 4.5 m/s at 4 kN
    EXPECT_LT(settled_fx(make_initialised_tire(11104), 10.0, 0.03, 8000.0), linear - 50.0);
    EXPECT_NEAR(linear, settled_fx(make_initialised_tire(11104), 10.5, 0.03, 8000.0), 0.1);
    const double light = settled_fx(make_initialised_tire(11114), 5.0, 0.03, 4000.0);
    EXPECT_LT(settled_fx(make_initialised_tire(11104), 4.4, 0.03, 4000.0), light - 10.0);
    EXPECT_NEAR(light, settled_fx(make_initialised_tire(11104), 4.6, 0.03, 4000.0), 0.1);
}

// The sample motorcycle tyre with the rigid ring rolling freely on a moving road tilted 0.5 rad
// about x, the wheel tilted with it, against the same on the level plane: the belt's weight along
// the spin axis reaches the wheel centre; the belt's weight presses the belt onto the road, about
// 7.5 N of the load on the level plane, and on the tilted one only its part along the normal, so
// the contact load falls by (1 - cos 0.5) of it, about 0.91 N, once the start has settled. Without
// gravity in the tyre data the tilted run is the level one.
TEST_F(ReferenceNumbers, RigidRingGravityOnATiltedPlane)
{
    const double theta = 0.5;
    const double c = std::cos(theta);
    const double sn = std::sin(theta);
    const double level[9] = {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0};
    const double tilted[9] = {1.0, 0.0, 0.0, 0.0, c, sn, 0.0, -sn, c};
    const double zero[3] = {0.0, 0.0, 0.0};
    const std::string with_gravity = data_file("tyre_motorcycle_fittyp62.tir");
    const std::string without_gravity = tyre_file_with("tyre_motorcycle_fittyp62.tir", "GRAVITY", "0");
    double level_load[2] = {0.0, 0.0};
    double tilted_load_drop = 0.0;
    for (const std::string &file : {with_gravity, without_gravity}) {
        SCOPED_TRACE(file);
        tnc_api_tire *flat = tyre_from(1334, file);
        tnc_api_tire *turned = tyre_from(1334, file);
        ASSERT_EQ(1, tnc_api_tire_set_moving_road(flat, zero, zero, zero, level));
        ASSERT_EQ(1, tnc_api_tire_set_moving_road(turned, zero, zero, zero, tilted));
        double contact_change = 0.0;
        step_output f{};
        step_output t{};
        double rolling_radius = 0.3;
        for (int k = 1; k <= 1000; ++k) {
            wheel_state s;
            s.time = 0.001 * k;
            s.x = 10.0 * s.time;
            s.vx = 10.0;
            s.omega = 10.0 / rolling_radius;
            wheel_state moved = s;
            moved.y = -sn * s.z;
            moved.z = c * s.z;
            moved.camber = theta;
            ASSERT_EQ(1, step(flat, s));
            ASSERT_EQ(1, step(turned, moved));
            f = read_output(flat);
            t = read_output(turned);
            rolling_radius = f.varinf[k_rolling_radius];
            for (int i = 0; i <= k_mz && k > 300; ++i) {
                contact_change = std::fmax(contact_change, std::fabs(t.varinf[i] - f.varinf[i]));
            }
        }
        EXPECT_NEAR(4000.0, f.varinf[k_fz], 50.0);
        level_load[file == with_gravity ? 0 : 1] = f.varinf[k_fz];
        if (file == with_gravity) {
            // 5.2 kg x 9.81 m/s2 x sin 0.5, towards the low side
            EXPECT_NEAR(-5.2 * 9.81 * sn, t.force[1], 0.01);
            EXPECT_NEAR(0.0, f.force[1], 1e-9);
            tilted_load_drop = f.varinf[k_fz] - t.varinf[k_fz];
            EXPECT_NEAR(0.91, tilted_load_drop, 0.01);
            // Fz changes most; the other contact forces and moments less
            EXPECT_NEAR(tilted_load_drop, contact_change, 0.001);
        } else {
            EXPECT_NEAR(0.0, t.force[1], 1e-6);
            EXPECT_LT(contact_change, 1e-5);
        }
    }
    const double belt_weight_in_contact = level_load[0] - level_load[1];
    EXPECT_NEAR(7.5, belt_weight_in_contact, 0.2);
    EXPECT_NEAR((1.0 - c) * belt_weight_in_contact, tilted_load_drop, 0.01);
}

// The rigid ring's lateral slip state takes the belt's wind-up by the aligning moment, which the
// other modes do not have: the sample car tyre cornering at 9 kN, 2 degrees and 20 m/s carries 11 %
// more |Fy| than in steady state, and 80 N less Fx at zero slip ratio.
TEST_F(ReferenceNumbers, RigidRingCorneringAgainstSteadyState)
{
    const double alpha = 2.0 * M_PI / 180.0;
    wheel_state s;
    s.vx = 20.0 * std::cos(alpha);
    s.vy = 20.0 * std::sin(alpha);
    s.z = k_unloaded_radius - 9000.0 / k_vertical_stiffness;
    double z = 0.0;
    const step_output steady = roll_held(make_initialised_tire(11104), s, 0.0, 9000.0, 3000, &z);
    const step_output ring = roll_held(make_initialised_tire(11134), s, 0.0, 9000.0, 3000, &z);
    EXPECT_NEAR(9000.0, steady.varinf[k_fz], 1.0);
    EXPECT_NEAR(9000.0, ring.varinf[k_fz], 1.0);
    EXPECT_NEAR(-2460.0, steady.varinf[k_fy], 5.0);
    EXPECT_NEAR(-2732.0, ring.varinf[k_fy], 5.0);
    EXPECT_NEAR(0.11, ring.varinf[k_fy] / steady.varinf[k_fy] - 1.0, 0.005);
    EXPECT_NEAR(56.0, steady.varinf[k_fx], 2.0);
    EXPECT_NEAR(-80.0, ring.varinf[k_fx] - steady.varinf[k_fx], 2.0);
}

// The motorcycle rigid ring's load law takes the belt's deflection without the cosine of the lean
// that steady state applies: with the wheel centre where steady state carries 1,700 N, the rigid
// ring carries 3 %, 10.5 % and 20 % more at 15, 30 and 45 degrees of lean.
TEST_F(ReferenceNumbers, LeaningMotorcycleRigidRingAgainstSteadyState)
{
    const double degree = M_PI / 180.0;
    const struct {
        double lean;  // degrees
        double above; // the rigid ring's load over steady state's, less 1
    } cases[] = {{0.0, 0.004}, {15.0, 0.031}, {30.0, 0.105}, {45.0, 0.197}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lean);
        wheel_state s;
        s.vx = 20.0;
        s.z = 0.30;
        s.camber = c.lean * degree;
        double z = 0.0;
        const step_output steady =
            roll_held(make_initialised_tire(11104, "tyre_motorcycle_fittyp62.tir"), s, 0.0, 1700.0, 2000, &z);
        ASSERT_NEAR(1700.0, steady.varinf[k_fz], 1.0);
        s.z = z;
        const step_output ring =
            roll_held(make_initialised_tire(11134, "tyre_motorcycle_fittyp62.tir"), s, 0.0, 0.0, 2000, &z);
        EXPECT_NEAR(c.above, ring.varinf[k_fz] / steady.varinf[k_fz] - 1.0, 0.002);
    }
}

// The turn-slip example: the sample car tyre standing (forward speed 0) 0.29 m above the flat
// road, spinning at 10 or 2 rad/s and yawing at -1 rad/s.
class TurnSlipNearStandstill : public ReferenceNumbers {
protected:
    struct mz_range {
        double low;
        double high;
    };

    // time, spin, heading turning with the yaw rate, forward speed => the wheel's 21 inputs
    static std::array<double, 21> yawing(double time, double spin, bool heading_turns, double speed)
    {
        wheel_state s;
        s.time = time;
        s.vx = speed;
        s.omega = spin;
        std::array<double, 21> in = make_input(s);
        in[9] = -1.0;
        // the heading: the orientation turned about z by the yaw angle
        const double psi = heading_turns ? -time : 0.0;
        in[10] = std::cos(psi);
        in[11] = std::sin(psi);
        in[13] = -std::sin(psi);
        in[14] = std::cos(psi);
        return in;
    }

    // use mode, spin, heading turning, speed => Mz over the third second with the internal solver
    mz_range internal(int use_mode, double spin, bool heading_turns, double speed = 0.0)
    {
        tnc_api_tire *tire = make_initialised_tire(use_mode);
        mz_range r{1e300, -1e300};
        for (int k = 1; k <= 3000; ++k) {
            const std::array<double, 21> in = yawing(0.001 * k, spin, heading_turns, speed);
            EXPECT_EQ(1, tnc_api_tire_set_input(tire, in.data()));
            EXPECT_EQ(1, tnc_api_tire_update(tire));
            if (k > 2000) {
                const double mz = read_output(tire).varinf[k_mz];
                r.low = std::fmin(r.low, mz);
                r.high = std::fmax(r.high, mz);
            }
        }
        return r;
    }

    // spin, heading turning, step h => Mz over the last half second of 2 s that the host
    // integrates with the classical Runge-Kutta method in steps of h
    mz_range hosted(double spin, bool heading_turns, double h)
    {
        tnc_api_tire *tire = make_initialised_tire(11135, "tyre_car_fittyp62.tir", 1);
        size_t n = 0;
        EXPECT_EQ(1, tnc_api_tire_get_state_size(tire, &n));
        std::vector<double> y(n);
        const std::array<double, 21> first = yawing(0.0, spin, heading_turns, 0.0);
        EXPECT_EQ(1, tnc_api_tire_set_input(tire, first.data()));
        unsigned char buffer[8] = {0};
        EXPECT_EQ(1, tnc_api_tire_get_initial_condition(tire, y.data(), nullptr, buffer, sizeof(buffer)));
        const int steps = static_cast<int>(std::lround(2.0 / h));
        mz_range r{1e300, -1e300};
        for (int k = 0; k < steps; ++k) {
            const auto update = [&](double a) {
                const std::array<double, 21> in = yawing((k + a) * h, spin, heading_turns, 0.0);
                EXPECT_EQ(1, tnc_api_tire_set_input(tire, in.data()));
                return tnc_api_tire_update(tire);
            };
            step_output start{};
            EXPECT_TRUE(host_rk4_step(tire, y, h, update, &y, &start));
            if (k * h >= 1.5) {
                const double mz = start.varinf[k_mz];
                r.low = std::fmin(r.low, mz);
                r.high = std::fmax(r.high, mz);
            }
        }
        return r;
    }
};

// With the heading turning with the yaw rate: the internal solver's 1 ms steps ring, the host's
// steps settle (1 ms and 0.1 ms at 10 rad/s, 0.1 ms at 2 rad/s), the transient non-linear mode and
// the rolling wheel settle.
TEST_F(TurnSlipNearStandstill, RingsWithTheInternalSolverWhenTheHeadingTurns)
{
    const mz_range fast = internal(11135, 10.0, true);
    EXPECT_NEAR(232.0, fast.low, 3.0);
    EXPECT_NEAR(260.0, fast.high, 1.0);
    const mz_range slow = internal(11135, 2.0, true);
    EXPECT_NEAR(277.0, slow.low, 0.5);
    EXPECT_NEAR(280.0, slow.high, 0.5);
    for (double h : {0.001, 0.0001}) {
        const mz_range settled = hosted(10.0, true, h);
        EXPECT_NEAR(252.0, settled.low, 0.5) << h;
        EXPECT_LT(settled.high - settled.low, 0.01) << h;
    }
    const mz_range slow_hosted = hosted(2.0, true, 0.0001);
    EXPECT_NEAR(279.0, slow_hosted.low, 0.5);
    EXPECT_LT(slow_hosted.high - slow_hosted.low, 0.01);
    const mz_range non_linear = internal(11125, 10.0, true);
    EXPECT_NEAR(284.0, non_linear.low, 0.5);
    EXPECT_LT(non_linear.high - non_linear.low, 0.01);
    const mz_range rolling = internal(11135, 10.0, true, 0.5);
    EXPECT_LT(rolling.high - rolling.low, 0.01);
}

// With the heading held while the yaw rate is given, the internal solver settles, at about 248 N m
// (10 rad/s) and 274 N m (2 rad/s).
TEST_F(TurnSlipNearStandstill, SettlesWhenTheHeadingIsHeld)
{
    const mz_range fast = internal(11135, 10.0, false);
    EXPECT_NEAR(248.0, fast.low, 0.5);
    EXPECT_LT(fast.high - fast.low, 0.01);
    const mz_range slow = internal(11135, 2.0, false);
    EXPECT_NEAR(274.0, slow.low, 0.5);
    EXPECT_LT(slow.high - slow.low, 0.01);
}

} // namespace
