// Loads on the wheel: equilibrium between the contact loads and the wheel-centre loads.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "kernel/dynamics/tnc_frames.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/dynamics/tnc_wheel_loads.h"
#include "platform/generic/tnc_simulation_mode.h"
#include "rotation_test_helpers.h"

namespace {

using rotation_test::apply;
using rotation_test::multiply;
using rotation_test::pi;
using rotation_test::rotation_x;
using rotation_test::rotation_z;

// Compares the wheel-centre loads with plain statics: the contact force is carried over, and the
// moment gains lever arm x force. An Evaluation first builds the frames for one wheel and road; a
// test then writes contact loads into its result and calls apply_loads, which puts the wheel loads
// into the same result. Contact loads go in along the axes of the aligned road frame and wheel
// loads come out in the carrier frame, which does not spin with the wheel. In rigid ring mode the
// belt loads take the place of the contact loads.
TNC_VECTOR cross(const TNC_VECTOR &a, const TNC_VECTOR &b)
{
    return TNC_VECTOR{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The tolerance is absolute and applies to each component, so a tolerance of 0 asks for exact
// equality.
void expect_near(const TNC_VECTOR &a, const TNC_VECTOR &b, double tol)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Step data, frames and result of one evaluation of a wheel on a road with the given normal.
struct Evaluation {
    tnc_simulation_mode mode;
    tnc_step_data step;
    tnc_result_structure result;
    tnc_wheel_input input;

    // The frames are built in order of dependence: the road frame needs rim_to_global from the
    // wheel input, and the vector from rim centre to contact point needs both. The normal must
    // have unit length.
    Evaluation(const TNC_MATRIX &orientation, double angle, const TNC_VECTOR &normal, double lever_arm)
    {
        std::memset(&mode, 0, sizeof(mode));
        std::memset(&step, 0, sizeof(step));
        std::memset(&result, 0, sizeof(result));
        std::memset(&input, 0, sizeof(input));
        mode.dynamics_mode = TNC_DYNAMICS_MODE_STEADY_STATE;
        input.orientation = orientation;
        input.rotation_angle = angle;
        // A reference, not a copy: the calls below write into the step itself, which apply_loads
        // later passes on.
        tnc_transformations &t = step.transformations;
        tnc_set_transformations(&input, &step.wheel_velocities, &t);
        tnc_set_matrix_aligned_road_to_global(&normal, &t.rim_to_global, &t.global_to_aligned_road,
                                              &t.aligned_road_to_global);
        tnc_set_vector_rim_center_to_contact_point(&t);
        // The lever arm is given directly rather than derived from a deflection, so the expected
        // moments do not depend on a tyre model.
        step.loaded_radius_wheel_frame = lever_arm;
    }

    // The result is input and output at once. Mode and loads may be changed after construction,
    // but before this call.
    void apply_loads() { tnc_apply_loads_on_wheel(&mode, &step, &step.transformations, &result); }
};

const TNC_MATRIX identity{{1, 0, 0, 0, 1, 0, 0, 0, 1}};
const TNC_VECTOR flat{0.0, 0.0, 1.0};

} // namespace

TEST(WheelLoads, UprightWheelCarriesTheContactForceToTheCentre)
{
    // The contact point lies 0.3 below the centre, so the moment of the force is (0, 0, -0.3) x
    // (1000, 0, 4000) = (0, -300, 0), which is added to the contact moment.
    Evaluation e(identity, 0.0, flat, 0.3);
    e.result.tyre_loads.contact_force = TNC_VECTOR{1000.0, 0.0, 4000.0};
    e.result.tyre_loads.contact_moment = TNC_VECTOR{10.0, 20.0, 30.0};
    e.apply_loads();
    expect_near(e.result.tyre_loads.wheel_force, TNC_VECTOR{1000.0, 0.0, 4000.0}, 1e-9);
    expect_near(e.result.tyre_loads.wheel_moment, TNC_VECTOR{10.0, 20.0 - 300.0, 30.0}, 1e-9);
}

TEST(WheelLoads, ANegativeVerticalForceIsNotPassedOn)
{
    Evaluation e(identity, 0.0, flat, 0.3);
    e.result.tyre_loads.contact_force = TNC_VECTOR{100.0, 200.0, -50.0};
    e.apply_loads();
    // Only the vertical component is raised to 0; the horizontal ones pass unchanged. The lever
    // arm is vertical here, so the clamp shows in the force and not in the moment.
    expect_near(e.result.tyre_loads.wheel_force, TNC_VECTOR{100.0, 200.0, 0.0}, 1e-12);
    // Lever-arm moment of the clamped force: (0, 0, -0.3) x (100, 200, 0).
    expect_near(e.result.tyre_loads.wheel_moment, TNC_VECTOR{60.0, -30.0, 0.0}, 1e-12);
    // The contact loads themselves stay as the force model left them.
    EXPECT_EQ(e.result.tyre_loads.contact_force.z, -50.0);
}

TEST(WheelLoads, CarrierFrameLoadsDoNotDependOnTheRotationAngle)
{
    // The contact loads are the same for each angle, so the wheel loads must be too. Loads
    // expressed in the spinning rim frame would turn with the angle.
    for (double angle : {pi / 2, 0.7, -2.0}) {
        Evaluation e(identity, angle, flat, 0.3);
        e.result.tyre_loads.contact_force = TNC_VECTOR{1000.0, 0.0, 4000.0};
        e.apply_loads();
        expect_near(e.result.tyre_loads.wheel_force, TNC_VECTOR{1000.0, 0.0, 4000.0}, 1e-9);
        expect_near(e.result.tyre_loads.wheel_moment, TNC_VECTOR{0.0, -300.0, 0.0}, 1e-9);
    }
}

TEST(WheelLoads, WheelCentreLoadsBalanceTheContactLoadsOnAnyRoad)
{
    // Heading, camber and a road sloping both ways leave no two frames aligned, so a skipped or
    // swapped rotation cannot hide as it could on the upright wheel.
    const TNC_MATRIX orientation = multiply(rotation_z(0.8), rotation_x(0.12));
    const double norm = std::sqrt(0.05 * 0.05 + 0.1 * 0.1 + 1.0);
    const TNC_VECTOR normal{0.05 / norm, -0.1 / norm, 1.0 / norm};
    for (double angle : {0.0, 1.3}) {
        Evaluation e(orientation, angle, normal, 0.28);
        // The vertical force is positive, which keeps the clamp for negative values out of this
        // balance.
        const TNC_VECTOR force{-1500.0, 800.0, 3500.0};
        const TNC_VECTOR moment{12.0, -40.0, 55.0};
        e.result.tyre_loads.contact_force = force;
        e.result.tyre_loads.contact_moment = moment;
        e.apply_loads();

        // Back to the global frame: the carrier frame is the frame of the host's orientation.
        const TNC_VECTOR wheel_force = apply(orientation, e.result.tyre_loads.wheel_force);
        const TNC_VECTOR wheel_moment = apply(orientation, e.result.tyre_loads.wheel_moment);
        const tnc_transformations &t = e.step.transformations;
        // Both sides have to be in one frame before they can be compared, so the contact loads are
        // turned from the road frame to the global frame as well.
        const TNC_VECTOR force_global = apply(t.aligned_road_to_global, force);
        const TNC_VECTOR lever = TNC_VECTOR{0.28 * t.unit_vector_rim_center_to_contact_point.x,
                                            0.28 * t.unit_vector_rim_center_to_contact_point.y,
                                            0.28 * t.unit_vector_rim_center_to_contact_point.z};
        // The order is lever x force; swapping the two would reverse the sign of the moment.
        const TNC_VECTOR arm_moment = cross(lever, force_global);
        const TNC_VECTOR contact_moment_global = apply(t.aligned_road_to_global, moment);
        expect_near(wheel_force, force_global, 1e-9);
        expect_near(wheel_moment,
                    TNC_VECTOR{contact_moment_global.x + arm_moment.x, contact_moment_global.y + arm_moment.y,
                               contact_moment_global.z + arm_moment.z},
                    1e-9);
        // The contact point lies in the wheel plane, straight below the centre along the road normal.
        EXPECT_NEAR(lever.x * t.rim_to_global.m[1] + lever.y * t.rim_to_global.m[4] + lever.z * t.rim_to_global.m[7],
                    0.0, 1e-12);
    }
}

TEST(WheelLoads, RigidRingTakesTheBeltLoadsOnTheRim)
{
    Evaluation e(rotation_z(0.4), 0.5, flat, 0.3);
    e.mode.dynamics_mode = TNC_DYNAMICS_MODE_RIGID_RING;
    // The contact loads are deliberately non-zero and differ from the belt loads, so any part of
    // them reaching the rim would show.
    e.result.tyre_loads.contact_force = TNC_VECTOR{1000.0, 500.0, 4000.0};
    e.result.tyre_loads.contact_moment = TNC_VECTOR{1.0, 2.0, 3.0};
    e.result.rigid_ring_loads.force_on_wheel_rigid_ring = TNC_VECTOR{10.0, 20.0, 30.0};
    e.result.rigid_ring_loads.moment_on_wheel_rigid_ring = TNC_VECTOR{-1.0, -2.0, -3.0};
    e.apply_loads();
    // The belt loads are global, and the inverse of the heading rotation brings them into the
    // carrier frame. No lever-arm moment is added in this mode: the moment is only turned.
    const TNC_MATRIX orientation_t = rotation_z(-0.4);
    expect_near(e.result.tyre_loads.wheel_force, apply(orientation_t, TNC_VECTOR{10.0, 20.0, 30.0}), 1e-12);
    expect_near(e.result.tyre_loads.wheel_moment, apply(orientation_t, TNC_VECTOR{-1.0, -2.0, -3.0}), 1e-12);
}

TEST(WheelLoads, WheelInTheAirGetsNoLoad)
{
    Evaluation e(identity, 0.0, flat, 0.3);
    e.apply_loads();
    // The lever arm is still 0.3, but with zero loads the result has to be exactly zero, hence the
    // tolerance of 0.
    expect_near(e.result.tyre_loads.wheel_force, TNC_VECTOR{0.0, 0.0, 0.0}, 0.0);
    expect_near(e.result.tyre_loads.wheel_moment, TNC_VECTOR{0.0, 0.0, 0.0}, 0.0);
}
