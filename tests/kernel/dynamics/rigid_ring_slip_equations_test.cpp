// The rigid ring's limited relaxation length and its contact-patch and slip-state equations.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "generic/tnc_types.h"
#include "kernel/dynamics/tnc_contact_patch_velocities.h"
#include "kernel/dynamics/tnc_rigid_ring_slip_equations.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/dynamics/tnc_transient_coefs.h"
#include "kernel/magicformula/tnc_magic_formula_types.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "platform/generic/tnc_simulation_mode.h"

namespace {

template <typename T> T zeroed()
{
    T value;
    std::memset(&value, 0, sizeof value);
    return value;
}

// Candidates of the limited relaxation length: a strong aligning-moment reduction is held at a
// tenth, speed raises the length above 0.05 R0, and each mode bound follows its formula.
TEST(LimitedRelaxationLength, Candidates)
{
    EXPECT_DOUBLE_EQ(0.01, tnc_calculate_limited_relaxation_length_theta_ksi(0.1, 0.95, 1.0));
    EXPECT_DOUBLE_EQ(0.05, tnc_calculate_limited_relaxation_length_theta_ksi(0.1, 0.5, 1.0));
    EXPECT_DOUBLE_EQ(0.03, tnc_calculate_limited_relaxation_length_velocity_lon(-30.0));
    EXPECT_LT(tnc_calculate_limited_relaxation_length_unloaded_radius(0.55), 0.03);
    EXPECT_DOUBLE_EQ(1e5 * 1.3 / (1200.0000000000002 * 7.0 * (2700.0 - 0.5 * 300.0 / 7.0)),
                     tnc_calculate_limited_relaxation_length_linear_lon(0.3, 7.0, 1e5, 300.0));
    EXPECT_DOUBLE_EQ(2.0 * 5e3 / (200.00000000000017 * 0.3 * (2700.0 - 0.5 * 20.0 / 0.3)),
                     tnc_calculate_limited_relaxation_length_rotational_vertical(0.3, 5e3, 20.0));
    // the general form with d / 0.001 = 2700 and e / 0.001 = 1200
    EXPECT_NEAR(tnc_calculate_limited_relaxation_length_linear_lon(0.3, 7.0, 1e5, 300.0),
                tnc_calculate_limited_relaxation_length_impl(1e5 * 1.3, 300.0, 7.0, 2.7, 1.2), 1e-15);
}

// A damper so strong that a mode's bracket vanishes or turns negative gives no bound from that
// mode (never an infinite or negative length); the others still hold.
TEST(LimitedRelaxationLength, AVanishingBracketGivesNoBound)
{
    const double m = 7.0;
    for (double d : {2.0 * 2700.0 * m, 3.0 * 2700.0 * m}) {
        EXPECT_EQ(0.0, tnc_calculate_limited_relaxation_length_linear_lon(0.3, m, 1e5, d)) << d;
    }
    const double sigma = tnc_calculate_limited_relaxation_length(0.1, 0.0, 0.0, 0.3, 10.0, 0.29, m, 0.6, 0.3, 1e5, 1e5,
                                                                 5e3, 2.0 * 2700.0 * m, 300.0, 20.0, 20.0);
    EXPECT_TRUE(std::isfinite(sigma));
    EXPECT_GE(sigma, 0.1);
}

// The motorcycle ignores the lateral belt terms; the car takes the largest candidate.
TEST(LimitedRelaxationLength, MotorcycleIgnoresTheLateralTerms)
{
    auto car = [](double cy) {
        return tnc_calculate_limited_relaxation_length(0.01, 0.0, 0.0, 0.3, 1.0, 0.29, 7.0, 0.6, 0.3, 1e4, cy, 1e3, 300.0,
                                                       300.0, 20.0, 20.0);
    };
    auto motorcycle = [](double cy) {
        return tnc_calculate_limited_relaxation_length_motorcycle(0.01, 0.0, 0.0, 0.3, 1.0, 0.29, 7.0, 0.6, 0.3, 1e4,
                                                                  cy, 1e3, 300.0, 300.0, 20.0, 20.0);
    };
    EXPECT_GT(car(1e7), car(1e4));
    EXPECT_EQ(motorcycle(1e7), motorcycle(1e4));
}

// fixture of one contact-patch block with limited poles
struct patch_case {
    tnc_simulation_mode mode = zeroed<tnc_simulation_mode>();
    tnc_tyre_properties tp = zeroed<tnc_tyre_properties>();
    tnc_contact_patch_velocities v = zeroed<tnc_contact_patch_velocities>();
    tnc_transient_component_coefs block = zeroed<tnc_transient_component_coefs>();
    tnc_transient_ode ode = zeroed<tnc_transient_ode>();
    patch_case()
    {
        mode.limited_poles = 1;
        tp.structural_damping.DAMP_RESIDUAL = 2e-3;
        block.relaxation_length = 0.1;
        block.residual_stiffness = 1e5;
        block.slip_stiffness = 0.05 * 1e5;
    }
};

// sigma 0.1 m, Vcx 20 m/s, C / k_r 0.05 m: the pole limit is 0.15 / 130 s, below DAMP_RESIDUAL, so
// the damping time is DAMP_RESIDUAL and T = 2e-3 k_r.
TEST(RigidRingPatch, DampingTimeOfTheTranslationalBlocks)
{
    patch_case c;
    c.v.translation_velocity.x = 20.0;
    tnc_set_rigid_ring_ode_contact_patch_time_constant_lon(&c.mode, &c.v, &c.tp, &c.block, &c.ode);
    EXPECT_DOUBLE_EQ(2e-3 * 1e5, c.ode.timeConstant);
    c.tp.structural_damping.DAMP_RESIDUAL = 1e-3;
    tnc_set_rigid_ring_ode_contact_patch_time_constant_lat(&c.mode, &c.v, &c.tp, &c.block, &c.ode);
    EXPECT_DOUBLE_EQ(0.15 / 130.0 * 1e5, c.ode.timeConstant);
}

// Sliding sideways faster than 1250 sigma turns the yaw pole-limit denominator negative, and a
// file without residual damping has none to fall back on: the damping time stays positive and
// long enough for the 1 ms step (the patch's rate stays at or below 2500 1/s, inside the
// classical Runge-Kutta step's bound near 2785 1/s).
TEST(RigidRingPatch, DampingTimesKeepAFloorWhenSlidingOrUndamped)
{
    patch_case c;
    c.tp.structural_damping.DAMP_RESIDUAL = 0.0;
    c.block.relaxation_length = 0.01;
    for (double vc : {0.0, 5.0, 12.5, 13.0, 50.0, 500.0}) {
        c.v.velocity_magnitude = vc;
        c.v.translation_velocity.x = 0.2 * vc;
        tnc_set_rigid_ring_ode_contact_patch_time_constant_rot(&c.mode, &c.v, &c.tp, &c.block, &c.ode);
        EXPECT_TRUE(std::isfinite(c.ode.timeConstant)) << vc;
        EXPECT_GE(c.ode.timeConstant / c.block.residual_stiffness, 1.0 / 2500.0) << vc;
        tnc_set_rigid_ring_ode_contact_patch_time_constant_lon(&c.mode, &c.v, &c.tp, &c.block, &c.ode);
        EXPECT_GE(c.ode.timeConstant / c.block.residual_stiffness, 1.0 / 2500.0) << vc;
    }
}

// Pole limits near and beyond the speed where their minimum has no solution (sigma 1/32 m,
// C / k_r 0.05 m, DAMP_RESIDUAL 2e-3 s): close below it the minimum is large and is taken as it
// is; at it and beyond it DAMP_RESIDUAL stands. Longitudinal: (sigma + C / k_r) / (1500 sigma -
// |Vcx|), no solution from 46.875 m/s; yaw: (0.5 sigma + 4 C / k_r) / (1250 sigma - |Vc|) on the
// planar speed, from 39.0625 m/s.
TEST(RigidRingPatch, PoleLimitsKeepTheirMinimumUpToWhereItHasNoSolution)
{
    constexpr double sigma = 0.03125;
    constexpr double lon = sigma + 0.05;
    constexpr double rot = 0.5 * sigma + 4.0 * 0.05;
    constexpr double residual = 2e-3;
    struct limit_case {
        double speed;
        double lon;
        double rot;
    } cases[] = {
        {30.0, lon / 16.875, rot / 9.0625},       // both minima above DAMP_RESIDUAL
        {38.0625, lon / 8.8125, rot / 1.0},       // yaw 1 m/s below its limit
        {45.875, lon / 1.0, residual},            // longitudinal 1 m/s below its limit; yaw beyond
        {46.875, residual, residual},             // no longitudinal solution: the denominator is 0
        {60.0, residual, residual},
    };
    patch_case c;
    c.block.relaxation_length = sigma;
    for (const limit_case &l : cases) {
        // The yaw limit reads the planar speed plus 1e-5; this keeps it at the case's speed.
        c.v.velocity_magnitude = l.speed - 1e-5;
        c.v.translation_velocity.x = l.speed;
        tnc_set_rigid_ring_ode_contact_patch_time_constant_lon(&c.mode, &c.v, &c.tp, &c.block, &c.ode);
        EXPECT_NEAR(l.lon * 1e5, c.ode.timeConstant, 1e-9 * c.ode.timeConstant) << l.speed;
        tnc_set_rigid_ring_ode_contact_patch_time_constant_rot(&c.mode, &c.v, &c.tp, &c.block, &c.ode);
        EXPECT_NEAR(l.rot * 1e5, c.ode.timeConstant, 1e-9 * c.ode.timeConstant) << l.speed;
    }
    // The motorcycle's radial factor likewise, upright: 0.4 (1 + C / k_r) / (2500 sigma - (|Vcx| +
    // Rl + 1)) with Rl = 0.25 m, no solution from Vcx = 76.875 m/s.
    for (double vcx : {60.0, 75.875, 76.875, 90.0}) {
        const double denominator = 76.875 - vcx;
        const double expected = denominator > 0.0 ? 0.4 * 1.05 / denominator : residual;
        tnc_transient_component_coefs lateral = c.block;
        tnc_transient_component_coefs vertical = c.block;
        tnc_step_data step = zeroed<tnc_step_data>();
        step.loaded_radius = 0.25;
        c.v.translation_velocity.x = vcx;
        tnc_set_ode_contact_patch_time_constant_radial_rigid_ring(&c.mode, &c.v, &c.tp, &step, &lateral, &vertical);
        EXPECT_NEAR(expected, vertical.patch_damping, 1e-9 * expected) << vcx;
    }
}

// Car tyre: equations 15, 16 and 18 are springs of the residual stiffness under Fx, Fy and Mz;
// equation 17 is left alone; without contact they relax under zero loads.
TEST(RigidRingPatch, CarEquations)
{
    patch_case c;
    tnc_transient_coefs coefs = zeroed<tnc_transient_coefs>();
    coefs.longitudinal = coefs.lateral = coefs.rotational = c.block;
    tnc_tyre_loads loads = zeroed<tnc_tyre_loads>();
    loads.contact_force = {1000.0, -500.0, 4000.0};
    loads.contact_moment = {0.0, 0.0, 30.0};
    tnc_transient_system system = zeroed<tnc_transient_system>();
    system.odes[TNC_COMPONENT_ODE_CONTACT_PATCH_Z].value = 0.25;
    system.odes[TNC_COMPONENT_ODE_CONTACT_PATCH_Z].derivative = 7.0;
    c.v.translation_velocity.x = 10.0;
    tnc_update_rigid_ring_odes_contact_patch(&c.mode, &c.v, &c.tp, &loads, &coefs, &system);
    const tnc_transient_ode &x = system.odes[TNC_COMPONENT_ODE_CONTACT_PATCH_X];
    EXPECT_EQ(1e5, x.gain);
    EXPECT_DOUBLE_EQ(1000.0 / x.timeConstant, x.derivative);
    EXPECT_DOUBLE_EQ(-500.0 / system.odes[16].timeConstant, system.odes[16].derivative);
    EXPECT_DOUBLE_EQ(30.0 / system.odes[18].timeConstant, system.odes[18].derivative);
    EXPECT_EQ(7.0, system.odes[TNC_COMPONENT_ODE_CONTACT_PATCH_Z].derivative);
    system.odes[TNC_COMPONENT_ODE_CONTACT_PATCH_X].value = 0.01;
    loads = zeroed<tnc_tyre_loads>();
    tnc_update_rigid_ring_odes_contact_patch(&c.mode, &c.v, &c.tp, &loads, &coefs, &system);
    EXPECT_LT(system.odes[TNC_COMPONENT_ODE_CONTACT_PATCH_X].derivative, 0.0);
}

// Motorcycle tyre: the lateral and radial patch springs act in the plane of the cambered wheel,
// with one radial damping factor stored in the vertical and the lateral block.
TEST(RigidRingPatch, MotorcycleEquationsInTheCamberedWheelPlane)
{
    patch_case c;
    tnc_transient_coefs coefs = zeroed<tnc_transient_coefs>();
    coefs.longitudinal = coefs.lateral = coefs.rotational = coefs.radial = c.block;
    coefs.radial.residual_stiffness = 2e5;
    tnc_tyre_loads loads = zeroed<tnc_tyre_loads>();
    loads.contact_force = {0.0, 300.0, 1500.0};
    tnc_step_data step = zeroed<tnc_step_data>();
    const double gamma = 0.4;
    step.inclination_angle_raw = gamma;
    step.loaded_radius = 0.3;
    c.v.translation_velocity.x = 20.0;
    tnc_transient_system system = zeroed<tnc_transient_system>();
    tnc_update_rigid_ring_odes_contact_patch_motorcycle(&c.mode, &c.v, &c.tp, &step, &coefs, &loads, &system);
    const tnc_transient_ode &y = system.odes[TNC_COMPONENT_ODE_CONTACT_PATCH_Y];
    const tnc_transient_ode &z = system.odes[TNC_COMPONENT_ODE_CONTACT_PATCH_Z];
    EXPECT_DOUBLE_EQ(300.0 * std::cos(gamma) + 1500.0 * std::sin(gamma), y.rightHandSide);
    EXPECT_DOUBLE_EQ(1500.0 * std::cos(gamma) - 300.0 * std::sin(gamma), z.rightHandSide);
    EXPECT_EQ(coefs.radial.patch_damping, coefs.lateral.patch_damping);
    EXPECT_GE(coefs.radial.patch_damping, c.tp.structural_damping.DAMP_RESIDUAL);
    EXPECT_DOUBLE_EQ(coefs.radial.patch_damping * 1e5, y.timeConstant);
    EXPECT_DOUBLE_EQ(coefs.radial.patch_damping * 2e5, z.timeConstant);
    EXPECT_EQ(2e5, z.gain);
    EXPECT_DOUBLE_EQ(z.rightHandSide / z.timeConstant, z.derivative);
}

// Slip states: without contact they decay at 500 1/s; with contact the lateral one carries the
// belt's yaw wind-up by the aligning moment.
TEST(RigidRingSlipStates, NoContactDecayAndAligningMomentTerm)
{
    tnc_tyre_properties tp = zeroed<tnc_tyre_properties>();
    tp.lateral_structure.belt_rim_stiffness_yaw = 2e4;
    tnc_contact_patch_velocities v = zeroed<tnc_contact_patch_velocities>();
    v.translation_velocity.x = 10.0;
    tnc_magic_formula_switches switches = zeroed<tnc_magic_formula_switches>();
    tnc_transient_coefs coefs = zeroed<tnc_transient_coefs>();
    coefs.longitudinal.relaxation_length = coefs.lateral.relaxation_length = coefs.trail.relaxation_length = 0.2;
    tnc_result_structure result = zeroed<tnc_result_structure>();
    tnc_transient_system &system = result.transient_system;
    for (int id = 21; id <= 23; ++id) {
        system.odes[id].odeComponent = id;
        system.odes[id].value = 0.01;
    }
    const double camber = 0.0;
    tnc_update_rigid_ring_odes_slip_state(&v, &tp, &result, &switches, &coefs, &camber, &system);
    for (int id = 21; id <= 23; ++id) {
        EXPECT_DOUBLE_EQ(-5.0, system.odes[id].derivative) << id;
    }
    result.tyre_loads.contact_force.z = 4000.0;
    result.tyre_loads.contact_moment.z = 40.0;
    system.odes[22].value = 0.0;
    tnc_update_rigid_ring_odes_slip_state(&v, &tp, &result, &switches, &coefs, &camber, &system);
    EXPECT_DOUBLE_EQ(40.0 * 10.0 / (0.2 * 2e4), system.odes[22].derivative);
    EXPECT_DOUBLE_EQ((0.0 - 10.0 * 0.01) / 0.2, system.odes[21].derivative);
}

} // namespace
