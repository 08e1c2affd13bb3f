// The rigid ring through the exported interface: its steady state is the steady-state model's,
// the clamped belt vibrates at the file's frequencies and sags by its weight, the quaternion
// stays unit, free vibration loses energy, a host-integrated tyre follows the internal solver, a
// saved state repeats its trajectory (also in a fresh tyre) and every state stays finite through
// standstill, low speed, reversing, sliding and flight, for car and motorcycle tyres.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "generic/tnc_memory.h"
#include "interface/tnc/api_test_support.h"
#include "interface/tnc/tnc_api_objects.h"
#include "kernel/dynamics/tnc_platform_data.h"
#include "kernel/dynamics/tnc_transient_system.h"
#include "kernel/temperature/tnc_temperature.h"
#include "tnc_api.h"

namespace {

using api_test::ApiTest;
using api_test::flat_recording_road;
using api_test::recording_road;
using api_test::read_output;
using api_test::step_output;
using api_test::wheel_state;

constexpr int k_steady_state = 11104;
constexpr int k_rigid_ring = 11134;
constexpr int k_rigid_ring_turn_slip = 11135;
constexpr int k_rigid_ring_host_road = 31134;
constexpr double k_radius = 0.305;
constexpr const char *k_car = "tyre_car_fittyp62.tir";
constexpr const char *k_motorcycle = "tyre_motorcycle_fittyp62.tir";

struct operating_point {
    double vx;
    double vy;
    double slip;
    double camber;
    double height;
};

wheel_state at(const operating_point &p, double time)
{
    wheel_state s;
    s.time = time;
    s.x = p.vx * time;
    s.z = p.height;
    s.vx = p.vx;
    s.vy = p.vy;
    s.omega = p.vx * (1.0 + p.slip) / k_radius;
    s.camber = p.camber;
    return s;
}

class RigidRingTest : public ApiTest {
protected:
    // => the tyre files whose contact this build provides: the motorcycle tyre needs its contour
    // contact, without which its initialisation is refused
    std::vector<const char *> tyres()
    {
        std::vector<const char *> files = {k_car};
        tnc_api_tire *probe = make_tire();
        if (probe != nullptr && tnc_api_tire_initialize_simulation_mode(probe, k_steady_state) == 1 &&
            tnc_api_tire_initialize_tire_property_file(probe, api_test::data_file(k_motorcycle).c_str()) == 1 &&
            tnc_api_tire_init(probe) == 1) {
            files.push_back(k_motorcycle);
        }
        return files;
    }

    tnc_api_tire *rigid_ring(int use_mode, const char *file, int solver_mode = 0, int quaternion = 0)
    {
        tnc_api_tire *tire = make_tire();
        if (tire == nullptr) {
            return nullptr;
        }
        EXPECT_EQ(1, tnc_api_tire_initialize_simulation_mode(tire, use_mode));
        EXPECT_EQ(1, tnc_api_tire_initialize_tire_property_file(tire, api_test::data_file(file).c_str()));
        EXPECT_EQ(1, tnc_api_tire_initialize_solver_mode(tire, solver_mode));
        EXPECT_EQ(1, tnc_api_tire_initialize_absrot(tire, quaternion));
        if (tnc_api_tire_init(tire) != 1) {
            ADD_FAILURE() << "initialisation failed for " << use_mode << " and " << file;
            return nullptr;
        }
        return tire;
    }

    // road, temperature mode, statics cycles => a thermal (version 70) rigid-ring tyre on the host road
    tnc_api_tire *thermal_on_host_road(recording_road *road, int temperature_mode, int cycles)
    {
        tnc_api_tire *tire = make_tire();
        if (tire == nullptr) {
            return nullptr;
        }
        EXPECT_EQ(1, tnc_api_tire_initialize_simulation_mode(tire, k_rigid_ring_host_road));
        const std::string file = api_test::data_file("tyre_car_fittyp70.tir");
        EXPECT_EQ(1, tnc_api_tire_initialize_tire_property_file(tire, file.c_str()));
        EXPECT_EQ(1, tnc_api_tire_initialize_external_road_callback(tire, &flat_recording_road, 7, road));
        EXPECT_EQ(1, tnc_api_tire_initialize_temperature_and_velocity_mode(tire, temperature_mode));
        EXPECT_EQ(1, tnc_api_tire_set_rigid_ring_initialization_cycles(tire, cycles));
        if (tnc_api_tire_init(tire) != 1) {
            ADD_FAILURE() << "initialisation failed";
            return nullptr;
        }
        return tire;
    }

    // tyre, operating point, first and last step => outputs of each step
    std::vector<step_output> run(tnc_api_tire *tire, const operating_point &p, int first, int last)
    {
        return run_steps(tire, first, last, [&p](double t) { return at(p, t); });
    }

    step_output hold(tnc_api_tire *tire, const operating_point &p, int first, int last)
    {
        step_output out{};
        for (int k = first; k <= last; ++k) {
            EXPECT_EQ(1, step(tire, at(p, 0.001 * k)));
            out = read_output(tire);
        }
        return out;
    }


    // outputs of a run of a tyre from step first to last under a varying manoeuvre
    static std::vector<step_output> manoeuvre(tnc_api_tire *tire, int first, int last)
    {
        return run_steps(tire, first, last, [](double t) {
            const operating_point p = {16.0, 0.8 * std::sin(9.0 * t), 0.03 * std::sin(13.0 * t),
                                       0.03 * std::sin(5.0 * t), 0.29 + 0.003 * std::sin(21.0 * t)};
            return at(p, t);
        });
    }

    // tyre, equation id, value => that equation's value replaced through the internal-state image
    static void displace(tnc_api_tire *tire, int id, double value)
    {
        std::vector<unsigned char> image = api_test::internal_state_image(tire);
        tnc_transient_system system;
        std::memcpy(&system, image.data(), sizeof(system));
        system.odes[id].value = value;
        std::memcpy(image.data(), &system, sizeof(system));
        ASSERT_EQ(1, tnc_api_tire_set_internal_state(tire, image.data(), static_cast<int>(image.size())));
    }
};

// A wheel held at rest high above the road: the belt hangs on its springs alone.
wheel_state clamped_and_lifted(double time)
{
    wheel_state s;
    s.time = time;
    s.z = 2.0;
    return s;
}

// samples 1 ms apart, settled value => mean period of the upward crossings (s) and the decay rate
// of the peak magnitude (1/s) between the first and the last full period
struct vibration {
    double frequency;
    double decay_rate;
};

vibration measure(const std::vector<double> &x, double settled)
{
    std::vector<double> crossings;
    for (size_t k = 1; k < x.size(); ++k) {
        const double a = x[k - 1] - settled;
        const double b = x[k] - settled;
        if (a < 0.0 && b >= 0.0) {
            crossings.push_back(0.001 * (k - 1 + a / (a - b)));
        }
    }
    vibration v{0.0, 0.0};
    if (crossings.size() < 3) {
        return v;
    }
    v.frequency = (crossings.size() - 1) / (crossings.back() - crossings.front());
    // Peak magnitude within one period after the first and the last crossing, refined by a parabola
    // through the largest sample and its neighbours.
    auto peak = [&](double start) {
        const size_t first = static_cast<size_t>(start / 0.001) + 1;
        const size_t last = std::min(x.size() - 2, first + static_cast<size_t>(1.0 / v.frequency / 0.001) + 1);
        size_t best = first;
        for (size_t k = first; k <= last; ++k) {
            if (std::fabs(x[k] - settled) > std::fabs(x[best] - settled)) {
                best = k;
            }
        }
        const double ym = std::fabs(x[best - 1] - settled);
        const double y0 = std::fabs(x[best] - settled);
        const double yp = std::fabs(x[best + 1] - settled);
        const double d = 0.5 * (ym - yp) / (ym - 2.0 * y0 + yp);
        return std::make_pair(0.001 * (best + d), y0 - 0.25 * (ym - yp) * d);
    };
    const auto early = peak(crossings.front());
    const auto late = peak(crossings[crossings.size() - 2]);
    v.decay_rate = std::log(early.second / late.second) / (late.first - early.first);
    return v;
}

// With the rim clamped and lifted, each belt mode vibrates at the file's frequency, damped by its
// damping ratio: in-plane and lateral translation, windup, yaw and tilt.
TEST_F(RigidRingTest, TheLiftedBeltVibratesAtTheFileFrequencies)
{
    tnc_api_tire *probe = rigid_ring(k_rigid_ring, k_car);
    ASSERT_NE(nullptr, probe);
    const tnc_tyre_properties &tp = probe->platform_data->tyre_properties;
    const double two_pi = 6.283185307179586;
    struct mode {
        const char *name;
        int id;
        double initial;
        double frequency;
        double damping;
    } modes[] = {
        {"longitudinal", TNC_COMPONENT_ODE_BELT_DISPLACEMENT_X, 1e-3, tp.longitudinal_structure.FREQ_LONG,
         tp.longitudinal_structure.DAMP_LONG},
        {"vertical", TNC_COMPONENT_ODE_BELT_DISPLACEMENT_Z, 1e-3, tp.longitudinal_structure.FREQ_LONG,
         tp.longitudinal_structure.DAMP_LONG},
        {"lateral", TNC_COMPONENT_ODE_BELT_DISPLACEMENT_Y, 1e-3, tp.lateral_structure.FREQ_LAT,
         tp.lateral_structure.DAMP_LAT},
        {"windup", TNC_COMPONENT_ODE_BELT_ROTATION_Y, 1e-3, tp.longitudinal_structure.FREQ_WINDUP,
         tp.longitudinal_structure.DAMP_WINDUP},
        {"yaw", TNC_COMPONENT_ODE_BELT_ROTATION_Z, 1e-3, tp.lateral_structure.FREQ_YAW, tp.lateral_structure.DAMP_YAW},
        {"tilt", TNC_COMPONENT_ODE_BELT_ROTATION_X, 1e-3, tp.lateral_structure.FREQ_YAW, tp.lateral_structure.DAMP_YAW},
    };
    // The stiffnesses follow the inflation pressure; the file's pressure is its nominal one.
    ASSERT_EQ(0.0, tp.derived.pressure_increment);
    for (const mode &m : modes) {
        tnc_api_tire *tire = rigid_ring(k_rigid_ring, k_car);
        ASSERT_NE(nullptr, tire);
        ASSERT_EQ(1, step(tire, clamped_and_lifted(0.0)));
        displace(tire, m.id, m.initial);
        std::vector<double> samples;
        for (int k = 1; k <= 600; ++k) {
            ASSERT_EQ(1, step(tire, clamped_and_lifted(0.001 * k)));
            samples.push_back(tire->platform_data->transient_system.odes[m.id].value);
        }
        const double settled = m.id == TNC_COMPONENT_ODE_BELT_DISPLACEMENT_Z
                                   ? tp.inertia.BELT_MASS * tp.inertia.GRAVITY /
                                         tp.longitudinal_structure.belt_rim_stiffness_x
                                   : 0.0;
        const vibration v = measure(samples, settled);
        const double damped = m.frequency * std::sqrt(1.0 - m.damping * m.damping);
        EXPECT_NEAR(damped, v.frequency, 2e-3 * m.frequency) << m.name;
        EXPECT_NEAR(m.damping * two_pi * m.frequency, v.decay_rate, 0.03 * m.damping * two_pi * m.frequency)
            << m.name;
    }
}

// The lifted belt comes to rest below the rim centre by its weight over its in-plane stiffness,
// and the rim then carries exactly that weight.
TEST_F(RigidRingTest, TheLiftedBeltSagsByItsWeight)
{
    for (const char *file : tyres()) {
        for (int quaternion : {0, 1}) {
            tnc_api_tire *tire = rigid_ring(k_rigid_ring, file, 0, quaternion);
            ASSERT_NE(nullptr, tire);
            for (int k = 0; k <= 1500; ++k) {
                ASSERT_EQ(1, step(tire, clamped_and_lifted(0.001 * k)));
            }
            const tnc_tyre_properties &tp = tire->platform_data->tyre_properties;
            const double weight = tp.inertia.BELT_MASS * tp.inertia.GRAVITY;
            const double sag = weight / tp.longitudinal_structure.belt_rim_stiffness_x;
            const tnc_transient_ode *odes = tire->platform_data->transient_system.odes;
            EXPECT_NEAR(sag, odes[TNC_COMPONENT_ODE_BELT_DISPLACEMENT_Z].value, 1e-6 * std::fabs(sag)) << file;
            EXPECT_NEAR(0.0, odes[TNC_COMPONENT_ODE_BELT_DISPLACEMENT_X].value, 1e-12);
            EXPECT_NEAR(0.0, odes[TNC_COMPONENT_ODE_BELT_DISPLACEMENT_Y].value, 1e-12);
            const step_output out = read_output(tire);
            EXPECT_NEAR(weight, out.force[2], 1e-6 * std::fabs(weight)) << file;
            EXPECT_NEAR(0.0, out.force[0], 1e-9);
            // The outputs report the belt centre and axes in the wheel frame.
            EXPECT_NEAR(sag, out.varinf[42], 1e-6 * std::fabs(sag)) << file;
            EXPECT_NEAR(1.0, out.varinf[43], 1e-12);
            EXPECT_NEAR(1.0, out.varinf[47], 1e-12);
        }
    }
}

// At constant slip above VXLOW the belt settles on its springs and the slip states where the
// steady-state model's slips are, so the wheel loads settle on the steady-state ones, less the
// belt's weight, which the rim now carries. The quaternion belt settles on exactly them; the
// three-angle belt, whose angle rates ignore the coupling between the angles, settles with a
// small tilt of its spin axis and is held to the in-plane loads.
TEST_F(RigidRingTest, SteadyForcesConvergeToTheSteadyStateModel)
{
    const operating_point points[] = {
        {20.0, 0.0, -0.05, 0.0, 0.29}, {20.0, 0.0, 0.08, 0.0, 0.29},  {15.0, -0.8, 0.0, 0.0, 0.29},
        {25.0, 1.2, -0.03, 0.0, 0.29}, {12.0, 0.4, 0.02, 0.03, 0.29}, {-10.0, 0.5, 0.0, 0.0, 0.29},
        {8.0, -0.3, 0.0, -0.04, 0.29},
    };
    for (int quaternion : {1, 0}) {
        for (const operating_point &p : points) {
            tnc_api_tire *steady = make_initialised_tire(k_steady_state, k_car);
            tnc_api_tire *ring = rigid_ring(k_rigid_ring, k_car, 0, quaternion);
            ASSERT_NE(nullptr, steady);
            ASSERT_NE(nullptr, ring);
            const tnc_tyre_properties &tp = ring->platform_data->tyre_properties;
            const double weight = tp.inertia.BELT_MASS * tp.inertia.GRAVITY;
            const step_output a = hold(steady, p, 0, 2000);
            const step_output b = hold(ring, p, 0, 2000);
            const double fz = a.varinf[2];
            ASSERT_GT(fz, 1000.0);
            const double expected_force[3] = {a.force[0], a.force[1], a.force[2] + weight};
            // The series law of belt and carcass counts the belt's weight into the carcass
            // deflection: a few newtons more than the weight alone.
            const double tolerance[3] = {2e-3 * fz, 2e-3 * fz, 3e-3 * fz};
            for (int i = 0; i < 3; ++i) {
                if (quaternion == 1) {
                    EXPECT_NEAR(expected_force[i], b.force[i], tolerance[i])
                        << "quaternion vx " << p.vx << " vy " << p.vy << " slip " << p.slip << " force " << i;
                    EXPECT_NEAR(a.moment[i], b.moment[i], 2e-3 * fz * 0.3)
                        << "quaternion vx " << p.vx << " vy " << p.vy << " moment " << i;
                }
            }
            if (quaternion == 0) {
                EXPECT_NEAR(expected_force[2], b.force[2], tolerance[2]) << "three angles vx " << p.vx;
                if (p.vy == 0.0 && p.camber == 0.0) {
                    EXPECT_NEAR(expected_force[0], b.force[0], tolerance[0]) << "three angles vx " << p.vx;
                    EXPECT_NEAR(a.moment[1], b.moment[1], 2e-3 * fz * 0.3) << "three angles vx " << p.vx;
                }
            }
        }
    }
}

// The quaternion stays a unit quaternion over a long run of cornering, braking and camber changes.
TEST_F(RigidRingTest, TheQuaternionStaysUnitOverLongRuns)
{
    for (const char *file : tyres()) {
        tnc_api_tire *tire = rigid_ring(k_rigid_ring, file, 0, 1);
        ASSERT_NE(nullptr, tire);
        double largest = 0.0;
        for (int k = 0; k <= 20000; ++k) {
            const double t = 0.001 * k;
            const operating_point p = {20.0 + 5.0 * std::sin(0.3 * t), 1.5 * std::sin(1.7 * t),
                                       0.05 * std::sin(2.3 * t), 0.1 * std::sin(0.9 * t), 0.29};
            ASSERT_EQ(1, step(tire, at(p, t)));
            const tnc_transient_ode *odes = tire->platform_data->transient_system.odes;
            const double norm = odes[2].value * odes[2].value + odes[3].value * odes[3].value +
                                odes[4].value * odes[4].value + odes[5].value * odes[5].value;
            largest = std::fmax(largest, std::fabs(norm - 1.0));
        }
        EXPECT_LT(largest, 1e-6) << file;
    }
}

// Free vibration of the lifted belt, displaced in every direction at once, never gains energy:
// kinetic energy of the belt plus the energy of its springs and of its weight.
TEST_F(RigidRingTest, FreeVibrationNeverGainsEnergy)
{
    for (int quaternion : {0, 1}) {
        tnc_api_tire *tire = rigid_ring(k_rigid_ring, k_car, 0, quaternion);
        ASSERT_NE(nullptr, tire);
        ASSERT_EQ(1, step(tire, clamped_and_lifted(0.0)));
        displace(tire, TNC_COMPONENT_ODE_BELT_DISPLACEMENT_X, 2e-3);
        displace(tire, TNC_COMPONENT_ODE_BELT_DISPLACEMENT_Y, -1e-3);
        displace(tire, TNC_COMPONENT_ODE_BELT_DISPLACEMENT_Z, 1e-3);
        displace(tire, TNC_COMPONENT_ODE_BELT_VELOCITY_Y, 0.2);
        displace(tire, TNC_COMPONENT_ODE_BELT_ANGULAR_VELOCITY_Y, 3.0);
        displace(tire, TNC_COMPONENT_ODE_BELT_ANGULAR_VELOCITY_X, 0.5);
        const tnc_tyre_properties &tp = tire->platform_data->tyre_properties;
        const double m = tp.inertia.BELT_MASS;
        const double ixx = tp.inertia.BELT_IXX;
        const double iyy = tp.inertia.BELT_IYY;
        const double kx = tp.longitudinal_structure.belt_rim_stiffness_x;
        const double ky = tp.lateral_structure.belt_rim_stiffness_y;
        const double kw = tp.longitudinal_structure.belt_rim_stiffness_windup;
        const double kp = tp.lateral_structure.belt_rim_stiffness_yaw;
        const double g = tp.inertia.GRAVITY;
        double previous = 1e300;
        double scale = 0.0;
        for (int k = 1; k <= 500; ++k) {
            ASSERT_EQ(1, step(tire, clamped_and_lifted(0.001 * k)));
            const tnc_transient_ode *x = tire->platform_data->transient_system.odes;
            const double windup = quaternion != 0 ? x[TNC_COMPONENT_ODE_BELT_WINDUP].value : x[4].value;
            const double tilt = quaternion != 0 ? 2.0 * x[4].value : x[5].value;
            const double yaw = quaternion != 0 ? 2.0 * x[2].value : x[3].value;
            const double energy =
                0.5 * m * (x[6].value * x[6].value + x[7].value * x[7].value + x[8].value * x[8].value) +
                0.5 * ixx * (x[12].value * x[12].value + x[14].value * x[14].value) +
                0.5 * iyy * x[13].value * x[13].value + 0.5 * kx * (x[9].value * x[9].value + x[11].value * x[11].value) +
                0.5 * ky * x[10].value * x[10].value + 0.5 * kw * windup * windup +
                0.5 * kp * (tilt * tilt + yaw * yaw) - m * g * x[11].value;
            // The angular springs act on arcsines of the tilt and yaw: quadratic to 1e-6 here.
            if (k == 1) {
                scale = std::fabs(energy);
            }
            ASSERT_LE(energy, previous + 1e-6 * scale) << "q " << quaternion << " step " << k;
            previous = energy;
        }
        // Only the weight's share stays: the belt rests where it sags.
        const double kz = tp.longitudinal_structure.belt_rim_stiffness_x;
        EXPECT_NEAR(-0.5 * m * g * m * g / kz, previous, 1e-3 * scale);
    }
}

// The host integrating the 40 states with the classical Runge-Kutta method at 1 ms, each stage
// one update with the stage's states, reproduces the internal solver, car and motorcycle, both belts.
TEST_F(RigidRingTest, AHostIntegratedTyreFollowsTheInternalSolver)
{
    for (const char *file : tyres()) {
        for (int quaternion : {0, 1}) {
            tnc_api_tire *internal = rigid_ring(k_rigid_ring_turn_slip, file, 0, quaternion);
            tnc_api_tire *external = rigid_ring(k_rigid_ring_turn_slip, file, 1, quaternion);
            ASSERT_NE(nullptr, internal);
            ASSERT_NE(nullptr, external);
            size_t count = 0;
            ASSERT_EQ(1, tnc_api_tire_get_state_size(external, &count));
            ASSERT_EQ(40u, count);
            constexpr int n = 40;
            const double h = 0.001;
            auto point = [&](int k) {
                return operating_point{14.0, -0.6 * std::sin(8.0 * k * h), -0.04, 0.03, 0.29};
            };
            const std::array<double, 21> first = api_test::make_input(at(point(0), 0.0));
            ASSERT_EQ(1, tnc_api_tire_set_input(external, first.data()));
            std::vector<double> y(n);
            unsigned char buffer[8] = {0};
            ASSERT_EQ(1, tnc_api_tire_get_initial_condition(external, y.data(), nullptr, buffer, sizeof(buffer)));
            api_test::host_deviation deviation;
            ASSERT_NO_FATAL_FAILURE(api_test::follow_internal_solver(
                internal, external, y, 400, h,
                [&](tnc_api_tire *tire, int k) { return step(tire, at(point(k), k * h)); }, &deviation));
            EXPECT_LT(deviation.largest, 1e-6 * deviation.largest_force) << file << " q " << quaternion;
            EXPECT_GT(deviation.largest_force, 1000.0);
        }
    }
}

// A saved state repeats the trajectory after the save bit for bit: in the same tyre, and in a
// fresh tyre that has not run its first update (whose start must not overwrite the restored belt).
TEST_F(RigidRingTest, RestoringRepeatsTheTrajectoryBitForBit)
{
    for (int quaternion : {0, 1}) {
        tnc_api_tire *tire = rigid_ring(k_rigid_ring_turn_slip, k_car, 0, quaternion);
        ASSERT_NE(nullptr, tire);
        size_t size = 0;
        ASSERT_EQ(1, tnc_api_tire_get_required_internal_state_size(tire, &size));
        (void)manoeuvre(tire, 0, 300);
        std::vector<unsigned char> image(size);
        ASSERT_EQ(1, tnc_api_tire_get_internal_state(tire, image.data(), static_cast<int>(size)));
        const std::vector<step_output> original = manoeuvre(tire, 301, 600);
        ASSERT_EQ(1, tnc_api_tire_set_internal_state(tire, image.data(), static_cast<int>(size)));
        const std::vector<step_output> repeated = manoeuvre(tire, 301, 600);
        // A fresh tyre of the same number, from a context of its own, before its first update.
        tnc_api_simulation *other = tnc_api_simulation_create();
        ASSERT_NE(nullptr, other);
        tnc_api_tire *fresh = nullptr;
        std::vector<tnc_api_tire *> made;
        while (fresh == nullptr) {
            tnc_api_tire *candidate = tnc_api_tire_create(other);
            ASSERT_NE(nullptr, candidate);
            made.push_back(candidate);
            if (candidate->tire_id == tire->tire_id) {
                fresh = candidate;
            }
        }
        ASSERT_EQ(1, tnc_api_tire_initialize_simulation_mode(fresh, k_rigid_ring_turn_slip));
        ASSERT_EQ(1, tnc_api_tire_initialize_tire_property_file(fresh, api_test::data_file(k_car).c_str()));
        ASSERT_EQ(1, tnc_api_tire_initialize_absrot(fresh, quaternion));
        ASSERT_EQ(1, tnc_api_tire_init(fresh));
        ASSERT_EQ(1, tnc_api_tire_set_internal_state(fresh, image.data(), static_cast<int>(size)));
        const std::vector<step_output> restored = manoeuvre(fresh, 301, 600);
        for (tnc_api_tire *t : made) {
            tnc_api_tire_terminate(t);
        }
        tnc_api_simulation_terminate(other);
        ASSERT_EQ(original.size(), repeated.size());
        for (size_t k = 0; k < original.size(); ++k) {
            ASSERT_EQ(0, std::memcmp(&original[k], &repeated[k], sizeof(step_output))) << "step " << k;
            ASSERT_EQ(0, std::memcmp(&original[k], &restored[k], sizeof(step_output))) << "fresh, step " << k;
        }
    }
}

// Every state and output stays finite through standstill, creeping, reversing, sliding, a locked
// wheel, speed and flight, for car and motorcycle tyres with either belt and with turn slip.
TEST_F(RigidRingTest, StatesStayFiniteThroughStandstillReversingSlidingAndFlight)
{
    struct phase {
        const char *name;
        operating_point point;
    };
    const phase phases[] = {
        {"standstill", {0.0, 0.0, 0.0, 0.0, 0.29}},
        {"creeping", {0.05, 0.01, 0.0, 0.02, 0.29}},
        {"wheel spin at standstill", {1e-4, 0.0, 300.0, 0.0, 0.29}},
        {"reversing", {-5.0, 0.3, -0.02, -0.03, 0.29}},
        {"through zero", {-1e-6, 0.0, 0.0, 0.0, 0.29}},
        {"sliding sideways, light load", {0.5, 12.0, 0.0, 0.05, 0.303}},
        {"sliding sideways, heavy load", {2.0, -20.0, -0.5, 0.0, 0.27}},
        {"locked wheel", {30.0, 0.5, -1.0, 0.0, 0.29}},
        {"leaning", {15.0, 0.5, 0.02, 0.6, 0.28}},
        {"fast", {90.0, 2.0, 0.02, 0.02, 0.29}},
        {"airborne", {20.0, 1.0, 0.1, 0.0, 0.40}},
        {"landing", {20.0, 1.0, 0.1, 0.0, 0.28}},
        {"standstill again", {0.0, 0.0, 0.0, 0.0, 0.29}},
    };
    for (const char *file : tyres()) {
        for (int use_mode : {k_rigid_ring, k_rigid_ring_turn_slip}) {
            for (int quaternion : {0, 1}) {
                tnc_api_tire *tire = rigid_ring(use_mode, file, 0, quaternion);
                ASSERT_NE(nullptr, tire);
                int k = 0;
                for (const phase &ph : phases) {
                    for (int n = 0; n < 300; ++n, ++k) {
                        wheel_state s = at(ph.point, 0.001 * k);
                        if (ph.point.slip > 100.0) {
                            s.omega = ph.point.slip;
                        }
                        ASSERT_EQ(1, step(tire, s)) << ph.name;
                        const step_output out = read_output(tire);
                        for (int i = 0; i < 3; ++i) {
                            ASSERT_TRUE(std::isfinite(out.force[i]) && std::isfinite(out.moment[i]))
                                << file << " " << use_mode << " q " << quaternion << " " << ph.name << " " << n;
                        }
                        for (double v : out.varinf) {
                            ASSERT_TRUE(std::isfinite(v)) << ph.name << " " << n;
                        }
                    }
                    const tnc_transient_system system = api_test::transient_equations(tire);
                    for (int id = system.firstOde; id < system.endOde; ++id) {
                        const tnc_transient_ode &e = system.odes[id];
                        EXPECT_TRUE(std::isfinite(e.value) && std::isfinite(e.derivative) &&
                                    std::isfinite(e.timeConstant))
                            << file << " " << use_mode << " q " << quaternion << " " << ph.name << " equation " << id;
                    }
                    // The belt stays on the rim: no run-away of its displacement.
                    EXPECT_LT(std::fabs(system.odes[TNC_COMPONENT_ODE_BELT_DISPLACEMENT_Z].value), 0.05)
                        << file << " " << ph.name;
                }
            }
        }
    }
}

// An update of a rigid-ring tyre takes no memory, once it is initialised and has run its start.
TEST_F(RigidRingTest, AnUpdateAllocatesNothing)
{
    for (const char *file : tyres()) {
        tnc_api_tire *tire = rigid_ring(k_rigid_ring_turn_slip, file, 0, 1);
        ASSERT_NE(nullptr, tire);
        ASSERT_EQ(1, tnc_api_tire_set_rigid_ring_initialization_cycles(tire, 50));
        ASSERT_EQ(1, step(tire, at({10.0, 0.2, 0.01, 0.02, 0.29}, 0.0)));
        tnc_memory_fail_after(0);
        for (int k = 1; k <= 200; ++k) {
            ASSERT_EQ(1, step(tire, at({10.0, 0.2, 0.01, 0.02, 0.29}, 0.001 * k))) << file;
        }
        ASSERT_EQ(1, tnc_api_tire_stabilize_rigid_ring(tire));
        tnc_memory_fail_after(-1);
    }
}

// The initial statics run at the start when the host asks for cycles, and the environment's
// count replaces the host's: the loaded belt then starts risen on its springs, in the host states
// of an external solver as in the equations of the internal one.
TEST_F(RigidRingTest, TheInitialStaticsSettleTheBeltAtTheStart)
{
    const wheel_state rest = at({0.0, 0.0, 0.0, 0.0, 0.29}, 0.0);
    struct start {
        int cycles;
        const char *environment;
        bool settled;
    } starts[] = {{0, nullptr, false}, {1000, nullptr, true}, {1000, "0", false}, {0, "1000", true}};
    for (const start &c : starts) {
        if (c.environment != nullptr) {
            setenv("TNC_RR_IS_ITERATIONS", c.environment, 1);
        } else {
            unsetenv("TNC_RR_IS_ITERATIONS");
        }
        tnc_api_tire *external = rigid_ring(k_rigid_ring, k_car, 1, 1);
        tnc_api_tire *internal = rigid_ring(k_rigid_ring, k_car, 0, 1);
        ASSERT_NE(nullptr, external);
        ASSERT_NE(nullptr, internal);
        ASSERT_EQ(1, tnc_api_tire_set_rigid_ring_initialization_cycles(external, c.cycles));
        ASSERT_EQ(1, tnc_api_tire_set_rigid_ring_initialization_cycles(internal, c.cycles));
        const std::array<double, 21> in = api_test::make_input(rest);
        ASSERT_EQ(1, tnc_api_tire_set_input(external, in.data()));
        double y[40];
        unsigned char buffer[8] = {0};
        ASSERT_EQ(1, tnc_api_tire_get_initial_condition(external, y, nullptr, buffer, sizeof(buffer)));
        ASSERT_EQ(1, step(internal, rest));
        const double rise = y[25]; // belt displacement z
        EXPECT_EQ(c.settled, rise > 1e-4) << c.cycles << " " << (c.environment ? c.environment : "-");
        // The quaternion starts at the rim's orientation (host indices 26 to 29 hold members 0 to 3).
        EXPECT_NEAR(1.0, y[26], 1e-3);
        unsetenv("TNC_RR_IS_ITERATIONS");
    }
}

// Stabilising a tyre that rolls, brakes and corners in equilibrium settles it without a false
// alarm: the belt's imbalance first rises while the spin follows the axle moment, which is no
// divergence. Held at the same inputs afterwards, the tyre returns to the state of a twin that was
// never stabilised.
TEST_F(RigidRingTest, StabilisingARunningTyreSettlesItWithoutAFalseAlarm)
{
    const operating_point points[] = {{20.0, 0.0, 0.0, 0.0, 0.29}, {20.0, 0.6, -0.08, 0.02, 0.29},
                                      {30.0, 0.0, 0.05, 0.0, 0.27}};
    int run = 0;
    for (const char *file : tyres()) {
        for (int use_mode : {k_rigid_ring, k_rigid_ring_turn_slip}) {
            for (int quaternion : {0, 1}) {
                // Each combination at one of the points, in turn.
                const operating_point &p = points[run++ % 3];
                tnc_api_tire *tire = rigid_ring(use_mode, file, 0, quaternion);
                tnc_api_tire *twin = rigid_ring(use_mode, file, 0, quaternion);
                ASSERT_NE(nullptr, tire);
                ASSERT_NE(nullptr, twin);
                (void)hold(tire, p, 0, 1000);
                (void)hold(twin, p, 0, 1000);
                ASSERT_EQ(1, tnc_api_tire_set_rigid_ring_initialization_cycles(tire, 2000));
                api_test::host_lines().clear();
                EXPECT_EQ(1, tnc_api_tire_stabilize_rigid_ring(tire))
                    << file << " " << use_mode << " q " << quaternion << " vx " << p.vx << " slip " << p.slip;
                EXPECT_EQ(0, api_test::count_lines(3, "")) << file << " " << use_mode << " q " << quaternion;
                const step_output a = hold(tire, p, 1001, 2000);
                const step_output b = hold(twin, p, 1001, 2000);
                const double scale = std::fabs(b.force[2]);
                ASSERT_GT(scale, 1000.0) << file;
                for (int i = 0; i < 3; ++i) {
                    EXPECT_NEAR(b.force[i], a.force[i], 1e-3 * scale)
                        << file << " " << use_mode << " q " << quaternion << " vx " << p.vx << " force " << i;
                    EXPECT_NEAR(b.moment[i], a.moment[i], 1e-3 * scale * k_radius)
                        << file << " " << use_mode << " q " << quaternion << " vx " << p.vx << " moment " << i;
                }
            }
        }
    }
}

// Stabilising in the middle of a run evaluates the tyre at its own time, that of its last
// update: the thermal model's clock is not turned back (no "Simulation time is going backwards",
// its state untouched) and the host road is asked for that time only. A stabilisation whose
// steps fail reports it, and the tyre runs on once its road answers again.
TEST_F(RigidRingTest, StabilisingMidRunKeepsTheTyresTime)
{
    for (int temperature_mode : {2, 3}) {
        recording_road road;
        tnc_api_tire *tire = make_tire();
        ASSERT_NE(nullptr, tire);
        ASSERT_EQ(1, tnc_api_tire_initialize_simulation_mode(tire, k_rigid_ring_host_road));
        const std::string file = api_test::data_file("tyre_car_fittyp70.tir");
        ASSERT_EQ(1, tnc_api_tire_initialize_tire_property_file(tire, file.c_str()));
        ASSERT_EQ(1, tnc_api_tire_initialize_external_road_callback(tire, &flat_recording_road, 7, &road));
        ASSERT_EQ(1, tnc_api_tire_initialize_temperature_and_velocity_mode(tire, temperature_mode));
        ASSERT_EQ(1, tnc_api_tire_init(tire));
        const operating_point p = {20.0, 0.5, -0.02, 0.0, 0.29};
        (void)hold(tire, p, 0, 1234);
        const tnc_temperature_transient_values thermal = tire->platform_data->temperature->transient;
        ASSERT_EQ(1, tnc_api_tire_set_rigid_ring_initialization_cycles(tire, 100));
        road.times.clear();
        api_test::host_lines().clear();
        EXPECT_EQ(1, tnc_api_tire_stabilize_rigid_ring(tire));
        EXPECT_EQ(0, api_test::count_lines("Simulation time is going backwards")) << temperature_mode;
        EXPECT_EQ(0, api_test::count_lines(3, "")) << temperature_mode;
        ASSERT_FALSE(road.times.empty());
        for (double time : road.times) {
            ASSERT_EQ(1.234, time) << temperature_mode;
        }
        EXPECT_EQ(0, std::memcmp(&thermal, &tire->platform_data->temperature->transient, sizeof thermal));
        // On a road that fails, the stabilisation stops at its first step, says so once and leaves
        // the tyre as it was, byte for byte.
        const std::vector<unsigned char> before = api_test::internal_state_image(tire);
        road.failing = true;
        road.times.clear();
        api_test::host_lines().clear();
        EXPECT_EQ(0, tnc_api_tire_stabilize_rigid_ring(tire)) << temperature_mode;
        EXPECT_EQ(1u, road.times.size()) << temperature_mode;
        EXPECT_EQ(1, api_test::count_lines(3, "")) << temperature_mode;
        EXPECT_TRUE(before == api_test::internal_state_image(tire)) << temperature_mode;
        road.failing = false;
        const step_output out = hold(tire, p, 1235, 1500);
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(std::isfinite(out.force[i]) && std::isfinite(out.moment[i])) << temperature_mode;
        }
        EXPECT_GT(out.force[2], 1000.0) << temperature_mode;
    }
}

// A restored tyre is stabilised at the time of its image: its host road is asked for that time,
// the thermal model's clock is not turned back, and the tyre then runs as a twin that never ran
// past the image and was stabilised there.
TEST_F(RigidRingTest, StabilisingARestoredTyreRunsAtTheRestoredTime)
{
    recording_road road;
    recording_road twin_road;
    tnc_api_tire *tire = thermal_on_host_road(&road, 2, 0);
    tnc_api_tire *twin = thermal_on_host_road(&twin_road, 2, 0);
    ASSERT_NE(nullptr, tire);
    ASSERT_NE(nullptr, twin);
    const operating_point p = {20.0, 0.5, -0.02, 0.0, 0.29};
    (void)hold(tire, p, 0, 1000);
    (void)hold(twin, p, 0, 1000);
    const std::vector<unsigned char> image = api_test::internal_state_image(tire);
    (void)hold(tire, p, 1001, 2000);
    ASSERT_EQ(1, tnc_api_tire_set_internal_state(tire, image.data(), static_cast<int>(image.size())));
    // The host puts the wheel back where it was at the image's time.
    const std::array<double, 21> in = api_test::make_input(at(p, 1.0));
    ASSERT_EQ(1, tnc_api_tire_set_input(tire, in.data()));
    for (tnc_api_tire *t : {tire, twin}) {
        ASSERT_EQ(1, tnc_api_tire_set_rigid_ring_initialization_cycles(t, 100));
    }
    road.times.clear();
    api_test::host_lines().clear();
    EXPECT_EQ(1, tnc_api_tire_stabilize_rigid_ring(tire));
    EXPECT_EQ(1, tnc_api_tire_stabilize_rigid_ring(twin));
    ASSERT_FALSE(road.times.empty());
    for (double time : road.times) {
        ASSERT_EQ(1.0, time);
    }
    api_test::expect_identical(run(twin, p, 1001, 1500), run(tire, p, 1001, 1500));
    EXPECT_EQ(0, api_test::count_lines(3, ""));
}

// A host road that fails in the first update of a tyre with initial statics stops the statics at
// their first step with one ERROR, and the update keeps nothing: once the road answers, the tyre
// starts as a twin whose road never failed.
TEST_F(RigidRingTest, AFailingRoadAtTheStartLeavesTheStartToTheNextUpdate)
{
    recording_road road;
    recording_road twin_road;
    tnc_api_tire *tire = thermal_on_host_road(&road, 2, 500);
    tnc_api_tire *twin = thermal_on_host_road(&twin_road, 2, 500);
    ASSERT_NE(nullptr, tire);
    ASSERT_NE(nullptr, twin);
    const operating_point p = {20.0, 0.5, -0.02, 0.0, 0.29};
    road.failing = true;
    api_test::host_lines().clear();
    EXPECT_EQ(0, step(tire, at(p, 0.0)));
    EXPECT_EQ(1u, road.times.size());
    EXPECT_EQ(1, api_test::count_lines(3, ""));
    road.failing = false;
    api_test::expect_identical(run(twin, p, 0, 300), run(tire, p, 0, 300));
}

} // namespace
