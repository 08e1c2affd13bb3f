// Loads between rim and belt and the constitutive values of the belt springs and dampers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "generic/tnc_types.h"
#include "kernel/dynamics/tnc_belt_loads.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/dynamics/tnc_transient_coefs.h"
#include "kernel/parser/tnc_tyre_properties.h"

namespace {

template <typename T> T zeroed()
{
    T value;
    std::memset(&value, 0, sizeof value);
    return value;
}

TNC_MATRIX identity()
{
    return TNC_MATRIX{{1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0}};
}

// A belt at 50 Hz on 5 kg with a damping ratio of 0.1 has about 314 N s/m between rim and belt.
TEST(BeltDampings, AbsoluteDampingFromRatioStiffnessAndMass)
{
    const double k = std::pow(6.2831854 * 50.0, 2.0) * 5.0;
    EXPECT_NEAR(314.16, tnc_calculate_belt_to_rim_absolute_damping(0.1, k, 5.0), 0.01);
}

// Pressure and speed adapt the belt springs: far below nominal pressure every factor is 0.25; a
// belt centred on the rim or a wheel at rest keeps h = 1; 1 mm in-plane at 100 rad/s with Q_BVX 0.5
// and LONGVL 16.7 gives h = 1 - 0.5 sqrt(0.1 / 16.7).
TEST(BeltStiffnesses, PressureAndSpeedFactors)
{
    tnc_tyre_properties tp = zeroed<tnc_tyre_properties>();
    tp.longitudinal_structure.belt_rim_stiffness_x = 1000.0;
    tp.longitudinal_structure.belt_rim_stiffness_windup = 2000.0;
    tp.lateral_structure.belt_rim_stiffness_y = 3000.0;
    tp.lateral_structure.belt_rim_stiffness_yaw = 4000.0;
    tp.structural_damping.Q_BVX = 0.5;
    tp.model.LONGVL = 16.7;
    tnc_transient_system system = zeroed<tnc_transient_system>();
    tnc_step_data step = zeroed<tnc_step_data>();
    step.transformations.global_to_belt = identity();
    tnc_transient_coefs c = zeroed<tnc_transient_coefs>();

    tp.derived.pressure_increment = -2.0;
    step.wheel_velocities.rotation_velocity_rim.y = 100.0;
    tnc_rigid_ring_set_stiffnesses(nullptr, &tp, &system, &step, &c);
    EXPECT_DOUBLE_EQ(250.0, c.longitudinal.belt_translational_stiffness);
    EXPECT_DOUBLE_EQ(500.0, c.longitudinal.belt_rotational_stiffness);
    EXPECT_DOUBLE_EQ(750.0, c.lateral.belt_translational_stiffness);
    EXPECT_DOUBLE_EQ(1000.0, c.lateral.belt_rotational_stiffness);
    EXPECT_DOUBLE_EQ(1000.0, c.rotational.belt_rotational_stiffness);

    tp.derived.pressure_increment = 0.0;
    system.odes[TNC_COMPONENT_ODE_BELT_DISPLACEMENT_X].value = 1e-3;
    tnc_rigid_ring_set_stiffnesses(nullptr, &tp, &system, &step, &c);
    const double h = 1.0 - 0.5 * std::sqrt(0.1 / 16.7);
    EXPECT_NEAR(1000.0 * h, c.longitudinal.belt_translational_stiffness, 1e-9);
    EXPECT_NEAR(2000.0 * h, c.longitudinal.belt_rotational_stiffness, 1e-9);
    EXPECT_DOUBLE_EQ(3000.0, c.lateral.belt_translational_stiffness);

    // A zero LONGVL with the belt centred leaves the springs unchanged instead of giving NaN.
    tp.model.LONGVL = 0.0;
    system.odes[TNC_COMPONENT_ODE_BELT_DISPLACEMENT_X].value = 0.0;
    tnc_rigid_ring_set_stiffnesses(nullptr, &tp, &system, &step, &c);
    EXPECT_DOUBLE_EQ(1000.0, c.longitudinal.belt_translational_stiffness);
}

// step data of an upright wheel on a flat road with the belt at rest relative to it
struct rim_and_belt {
    tnc_tyre_properties tp = zeroed<tnc_tyre_properties>();
    tnc_transient_system system = zeroed<tnc_transient_system>();
    tnc_transient_coefs coefs = zeroed<tnc_transient_coefs>();
    tnc_step_data step = zeroed<tnc_step_data>();
    tnc_result_structure result = zeroed<tnc_result_structure>();

    rim_and_belt()
    {
        tnc_transformations &t = step.transformations;
        t.rim_to_global = t.global_to_rim = identity();
        t.belt_to_global = t.global_to_belt = identity();
        t.aligned_road_to_global = t.global_to_aligned_road = identity();
        t.wheel_plane_to_global = t.global_to_wheel_plane = identity();
        t.belt_wheel_plane_to_global = t.global_to_belt_wheel_plane = identity();
        t.unit_vector_rim_center_to_contact_point = {0.0, 0.0, -1.0};
        tp.longitudinal_structure.belt_rim_damping_x = 300.0;
        tp.lateral_structure.belt_rim_damping_y = 200.0;
        coefs.longitudinal.belt_translational_stiffness = 1e6;
        coefs.lateral.belt_translational_stiffness = 5e5;
        step.loaded_radius_wheel_frame = 0.3;
    }
};

// Without in-plane displacement the in-plane spring gives nothing, the damper still acts; a
// bottoming force of 1e-10 N is no bottoming, 2e-10 N is, and replaces the spring force on the rim.
TEST(RimBeltForces, SpringDamperAndBottoming)
{
    rim_and_belt f;
    f.step.belt_velocities.translation_velocity_global = {0.1, 0.0, -0.2};
    tnc_set_forces_on_wheel_rigid_ring(&f.system, &f.coefs, &f.tp, &f.step, &f.result);
    const tnc_rigid_ring_loads &l = f.result.rigid_ring_loads;
    EXPECT_DOUBLE_EQ(-30.0, l.force_rim_to_belt.x);
    EXPECT_DOUBLE_EQ(60.0, l.force_rim_to_belt.z);
    EXPECT_DOUBLE_EQ(30.0, l.force_on_wheel_rigid_ring.x);

    // Belt 1 mm above the rim: the rim pulls it down with k_x x 1 mm.
    f.step.belt_velocities.translation_velocity_global = {0.0, 0.0, 0.0};
    f.system.odes[TNC_COMPONENT_ODE_BELT_DISPLACEMENT_Z].value = 1e-3;
    for (double bottoming : {0.0, 1e-10}) {
        f.step.vertical_load_results.bottoming_force = bottoming;
        tnc_set_forces_on_wheel_rigid_ring(&f.system, &f.coefs, &f.tp, &f.step, &f.result);
        EXPECT_NEAR(-1000.0, l.force_rim_to_belt.z, 1e-9);
        EXPECT_NEAR(1000.0, l.force_on_wheel_rigid_ring.z, 1e-9);
    }
    f.step.vertical_load_results.bottoming_force = 2e-10;
    tnc_set_forces_on_wheel_rigid_ring(&f.system, &f.coefs, &f.tp, &f.step, &f.result);
    EXPECT_NEAR(-1000.0, l.force_rim_to_belt.z, 1e-9);
    EXPECT_NEAR(2e-10, l.force_on_wheel_rigid_ring.z, 1e-22);
}

// The contact loads reach the belt unclamped: none without contact; with contact the belt
// receives the contact force and its moment about the wheel centre. The gyroscopic moment vanishes
// for a spin about the belt's axis and is (I o w) x w otherwise.
TEST(RimBeltMoments, ContactLoadsAndGyroscopicMoment)
{
    rim_and_belt f;
    f.tp.inertia.BELT_IXX = 0.3;
    f.tp.inertia.BELT_IYY = 0.6;
    f.step.belt_velocities.rotation_velocity_belt = {0.0, 50.0, 0.0};
    tnc_set_moments_on_wheel_rigid_ring(&f.coefs, &f.tp, &f.step, &f.result);
    const tnc_rigid_ring_loads &l = f.result.rigid_ring_loads;
    for (const TNC_VECTOR &v : {l.contact_force_global, l.contact_moment_belt_frame, l.belt_gyroscopic_moment}) {
        EXPECT_EQ(0.0, v.x);
        EXPECT_EQ(0.0, v.y);
        EXPECT_EQ(0.0, v.z);
    }
    f.result.tyre_loads.contact_force = {1000.0, 0.0, -50.0};
    f.step.belt_velocities.rotation_velocity_belt = {1.0, 50.0, 0.0};
    tnc_set_moments_on_wheel_rigid_ring(&f.coefs, &f.tp, &f.step, &f.result);
    EXPECT_EQ(-50.0, l.contact_force_global.z);
    EXPECT_NEAR(-300.0, l.contact_moment_belt_frame.y, 1e-12);
    EXPECT_NEAR((0.3 - 0.6) * 50.0, l.belt_gyroscopic_moment.z, 1e-12);
}

// Windup of the belt against the rim: a restoring spring moment, its reaction on the rim.
TEST(RimBeltMoments, TheWindupSpringRestores)
{
    rim_and_belt f;
    f.coefs.longitudinal.belt_rotational_stiffness = 2e4;
    f.step.transformations.deflection_angles_belt_to_rim = {0.0, -0.01, 0.0};
    tnc_set_moments_on_wheel_rigid_ring(&f.coefs, &f.tp, &f.step, &f.result);
    EXPECT_NEAR(-200.0, f.result.rigid_ring_loads.torque_rim_to_belt_belt_frame.y, 1e-9);
    EXPECT_NEAR(200.0, f.result.rigid_ring_loads.moment_on_wheel_rigid_ring.y, 1e-9);
}

} // namespace
