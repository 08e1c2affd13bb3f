// Start of the rigid ring and its initial statics on a whole kernel on the flat road.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "generic/tnc_log.h"
#include "kernel/dynamics/tnc_belt_loads.h"
#include "kernel/dynamics/tnc_rigid_ring_statics.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel_test_tyre.h"
#include "support/log_capture.h"

namespace {

using kernel_test::platform_data_ptr;

// quaternion flag => a car tyre in the rigid-ring mode, initialised
platform_data_ptr rigid_ring_kernel(int quaternion)
{
    platform_data_ptr data = kernel_test::make_platform_data();
    EXPECT_TRUE(kernel_test::read_tyre("tyre_car_fittyp62.tir", &data->tyre_properties));
    kernel_test::set_mode(&data->simulation_mode, 4);
    data->simulation_mode.quaternion_belt = quaternion;
    EXPECT_EQ(0, kernel_test::initialise(data.get()));
    return data;
}

// kernel, wheel input => largest belt acceleration of one evaluation on the current states
double belt_imbalance(tnc_platform_data *p, const tnc_wheel_input &input)
{
    tnc_result_structure result;
    tnc_initialize_result_structure(&result, 0.0);
    result.transient_system = p->transient_system;
    // Zero-filled as the platform keeps them: an output the evaluation leaves alone stays defined.
    tnc_output_data outputs{};
    TNC_VECTOR force{}, moment{};
    EXPECT_EQ(0, tnc_update_without_internal_solver(&p->simulation_mode, &p->tyre_properties, &input,
                                                    p->vertical_load_module, p->contact, p->temperature, &force,
                                                    &moment, &result, &outputs));
    double largest = 0.0;
    for (int id : {6, 7, 8, 12, 13, 14}) {
        largest = std::fmax(largest, std::fabs(result.transient_system.odes[id].derivative));
    }
    return largest;
}

// The start lets the belt move and spin with the wheel, centred and aligned, with its fixed time
// constants, and sets its weight and dampings.
TEST(RigidRingStart, TheBeltStartsWithTheWheel)
{
    for (int quaternion : {0, 1}) {
        platform_data_ptr data = rigid_ring_kernel(quaternion);
        tnc_wheel_input input = kernel_test::rolling_wheel(10.0, 0.29, 0.0);
        input.spin_rate = 0.0;
        ASSERT_EQ(0, tnc_initialize_rigid_ring(&data->simulation_mode, &input, &data->tyre_properties,
                                               &data->transient_system));
        const tnc_tyre_properties &tp = data->tyre_properties;
        const tnc_transient_ode *odes = data->transient_system.odes;
        EXPECT_EQ(10.0, odes[TNC_COMPONENT_ODE_BELT_VELOCITY_X].value);
        EXPECT_EQ(tp.inertia.BELT_MASS, odes[TNC_COMPONENT_ODE_BELT_VELOCITY_X].timeConstant);
        EXPECT_DOUBLE_EQ(10.0 / 0.305, odes[TNC_COMPONENT_ODE_BELT_ANGULAR_VELOCITY_Y].value);
        EXPECT_EQ(tp.inertia.BELT_IYY, odes[TNC_COMPONENT_ODE_BELT_ANGULAR_VELOCITY_Y].timeConstant);
        EXPECT_EQ(tp.inertia.BELT_IXX, odes[TNC_COMPONENT_ODE_BELT_ANGULAR_VELOCITY_Z].timeConstant);
        for (int id = TNC_COMPONENT_ODE_BELT_DISPLACEMENT_X; id <= TNC_COMPONENT_ODE_BELT_DISPLACEMENT_Z; ++id) {
            EXPECT_EQ(0.0, odes[id].value);
            EXPECT_EQ(1.0, odes[id].timeConstant);
        }
        // Quaternion belt: the rim's orientation (identity); three angles: zero.
        EXPECT_EQ(quaternion != 0 ? 1.0 : 0.0, odes[TNC_COMPONENT_ODE_BELT_ROTATION_X].value);
        EXPECT_DOUBLE_EQ(tp.inertia.BELT_MASS * tp.inertia.GRAVITY, tp.derived.gravitational_belt_force.z);
        EXPECT_DOUBLE_EQ(2.0 * tp.longitudinal_structure.DAMP_LONG *
                             std::sqrt(tp.longitudinal_structure.belt_rim_stiffness_x * tp.inertia.BELT_MASS),
                         tp.longitudinal_structure.belt_rim_damping_x);
    }
}

// The statics bring the loaded belt towards rest on its springs; afterwards the damping ratios
// and dampings are exactly those from before (not divided back).
TEST(RigidRingStatics, TheBeltSettlesAndTheDampingsAreRestoredExactly)
{
    for (int quaternion : {0, 1}) {
        platform_data_ptr data = rigid_ring_kernel(quaternion);
        const tnc_wheel_input input = kernel_test::rolling_wheel(0.0, 0.29, 0.0);
        tnc_initialize_rigid_ring(&data->simulation_mode, &input, &data->tyre_properties, &data->transient_system);
        const tnc_tyre_properties before = data->tyre_properties;
        const double imbalance = belt_imbalance(data.get(), input);
        ASSERT_GT(imbalance, 10.0);
        tnc_test::log_capture log;
        EXPECT_EQ(0, tnc_rigid_ring_initial_statics(data.get(), data->tyre_id, 2000, &input, 0.0,
                                                    TNC_RIGID_RING_STATICS_TIME_STEP,
                                                    TNC_RIGID_RING_STATICS_DAMPING_FACTOR));
        EXPECT_EQ(0u, log.count(TNC_LOG_LEVEL_ERROR));
        EXPECT_LT(belt_imbalance(data.get(), input), 0.05 * imbalance) << quaternion;
        // The belt has risen on its springs under the load.
        EXPECT_GT(data->transient_system.odes[TNC_COMPONENT_ODE_BELT_DISPLACEMENT_Z].value, 1e-4);
        EXPECT_EQ(0, std::memcmp(&before.longitudinal_structure, &data->tyre_properties.longitudinal_structure,
                                 sizeof(before.longitudinal_structure)));
        EXPECT_EQ(0, std::memcmp(&before.lateral_structure, &data->tyre_properties.lateral_structure,
                                 sizeof(before.lateral_structure)));
        EXPECT_EQ(0, data->simulation_mode.external_solver);
    }
}

// No iterations: nothing changes.
TEST(RigidRingStatics, NoIterationsChangeNothing)
{
    platform_data_ptr data = rigid_ring_kernel(0);
    const tnc_wheel_input input = kernel_test::rolling_wheel(0.0, 0.29, 0.0);
    tnc_initialize_rigid_ring(&data->simulation_mode, &input, &data->tyre_properties, &data->transient_system);
    const tnc_transient_system before = data->transient_system;
    const tnc_tyre_properties properties = data->tyre_properties;
    EXPECT_EQ(0, tnc_rigid_ring_initial_statics(data.get(), 1, 0, &input, 0.0, 5e-5, 20.0));
    EXPECT_EQ(0, std::memcmp(&before, &data->transient_system, sizeof(before)));
    EXPECT_EQ(0, std::memcmp(&properties, &data->tyre_properties, sizeof(properties)));
}

// An explicit step too long for the belt runs away: the statics notice it, restore the states
// from before and report an ERROR instead of handing the simulation non-numbers.
TEST(RigidRingStatics, ADivergingIterationRestoresTheStates)
{
    for (int iterations : {3, 400}) {
        platform_data_ptr data = rigid_ring_kernel(1);
        const tnc_wheel_input input = kernel_test::rolling_wheel(5.0, 0.29, 0.0);
        tnc_initialize_rigid_ring(&data->simulation_mode, &input, &data->tyre_properties, &data->transient_system);
        const tnc_transient_system before = data->transient_system;
        const tnc_tyre_properties properties = data->tyre_properties;
        tnc_test::log_capture log;
        EXPECT_EQ(-1, tnc_rigid_ring_initial_statics(data.get(), 1, iterations, &input, 0.0, 0.02, 20.0)) << iterations;
        EXPECT_EQ(1u, log.count(TNC_LOG_LEVEL_ERROR)) << iterations;
        EXPECT_EQ(0, std::memcmp(&before, &data->transient_system, sizeof(before)));
        EXPECT_EQ(0, std::memcmp(&properties, &data->tyre_properties, sizeof(properties)));
    }
}

// The spin handed to each iteration follows the axle moment through IYY: a wheel driven hard
// spins up during the statics, which only changes what the iterations see, not the host's input.
TEST(RigidRingStatics, TheInputIsLeftAsGiven)
{
    platform_data_ptr data = rigid_ring_kernel(0);
    tnc_wheel_input input = kernel_test::rolling_wheel(10.0, 0.29, 0.1);
    input.spin_rate = 0.0;
    const tnc_wheel_input copy = input;
    tnc_initialize_rigid_ring(&data->simulation_mode, &input, &data->tyre_properties, &data->transient_system);
    EXPECT_EQ(0, tnc_rigid_ring_initial_statics(data.get(), 1, 100, &input, 0.0, 5e-5, 20.0));
    EXPECT_EQ(0, std::memcmp(&copy, &input, sizeof(input)));
}

} // namespace
