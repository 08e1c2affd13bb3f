// The vertical-load operations table: selection, the kinematics sequence and whole minor steps on a
// flat road (loaded radius and force agree, free rolling, lift-off, bottoming, camber limits).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "generic/tnc_memory.h"
#include "kernel/contact/tnc_contact.h"
#include "kernel/dynamics/tnc_frames.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/dynamics/tnc_transient_coefs.h"
#include "kernel/temperature/tnc_temperature.h"
#include "kernel/vertical_load_module/tnc_vertical_load_module.h"
#include "kernel/vertical_load_module/tnc_vertical_load_rigid_ring.h"
#include "kernel/vertical_load_module/vertical_test_tyre.h"
#include "platform/generic/tnc_simulation_mode.h"
#include "support/log_capture.h"

namespace {

// One tyre on a flat road at z = 0: a hand-filled contact result under the wheel centre and the
// records of one kinematics and one dynamics pass.
class FlatRoadStep : public ::testing::Test {
protected:
    // No operations table is made here, because tests change the tyre, the contact or the mode
    // first and then call build().
    void SetUp() override
    {
        tyre = tnc_test::make_car_tyre(62);
        // The load law must be set up before any force or height is asked for, since both use the
        // derived Q_FZ1.
        ASSERT_EQ(0, tnc_set_quadratic_load_dependency(&tyre, &tyre.vertical));
        std::memset(&contact, 0, sizeof(contact));
        std::memset(&mode, 0, sizeof(mode));
        mode.dynamics_mode = TNC_DYNAMICS_MODE_STEADY_STATE;
        std::memset(&wheel, 0, sizeof(wheel));
        for (int i = 0; i < 3; ++i) {
            // Entries 0, 4 and 8 are the diagonal of the 3 by 3 matrix, so the wheel starts
            // upright and aligned with the road.
            wheel.orientation.m[4 * i] = 1.0;
        }
        std::memset(&system, 0, sizeof(system));
        thermal = tnc_temperature_create(&tyre);
        ASSERT_NE(nullptr, thermal);
    }
    void TearDown() override
    {
        // TearDown also runs when a fatal assertion ended SetUp or build() early, and then there
        // may be no table.
        if (table != nullptr) {
            tnc_vertical_load_module_delete(table);
        }
        tnc_temperature_delete(&thermal);
    }

    void build(int tyre_type = TNC_TYRE_TYPE_CAR)
    {
        // The dynamics mode is read at this moment only. A test that changes it later alters what
        // the dynamics pass sees, but not which functions the table holds.
        table = tnc_vertical_load_module_create(&contact, tyre_type, mode.dynamics_mode);
        ASSERT_NE(nullptr, table);
    }

    // wheel centre height => kinematics of a contact point straight below the centre; its status
    int kinematics(double height)
    {
        wheel.position.z = height;
        // Clearing the whole record makes each call independent of the step before it, so a test
        // must set its own overrides in it after this function returns.
        std::memset(&step, 0, sizeof(step));
        tnc_set_transformations(&wheel, &step.wheel_velocities, &step.transformations);
        tnc_vertical_load_pre_contact_kinematics(&tyre, &tyre.vertical, &step.wheel_velocities, &step);
        // The contact result is filled in by hand between the two kinematics stages, at the point
        // where a road contact would deliver it.
        contact.road_contact.effective_road_normal = TNC_VECTOR{0.0, 0.0, 1.0};
        contact.road_contact.effective_road_contact_point_position = TNC_VECTOR{wheel.position.x, wheel.position.y, 0.0};
        // This has to precede the next call, which receives only the transformations and so
        // depends on the contact data having been carried into them here.
        tnc_set_matrix_rim_aligned_road_to_global(&contact, &step.transformations);
        tnc_set_vector_rim_center_to_contact_point(&step.transformations);
        return tnc_vertical_load_post_contact_kinematics(table, &tyre, &wheel, &step);
    }

    // Clears the outputs but not the step, from which it takes the kinematics. It therefore needs
    // a kinematics() call first, and may be repeated on the same step, for example with another
    // mode.
    int dynamics()
    {
        std::memset(&slips, 0, sizeof(slips));
        std::memset(&coefs, 0, sizeof(coefs));
        std::memset(&loads, 0, sizeof(loads));
        return tnc_vertical_load_calculate_dynamics(table, thermal, &mode, &tyre, &wheel, &system, &slips, &coefs,
                                                    &step, &loads);
    }

    // force => wheel-centre height at which the law carries it, upright and without spin
    double height_for(double force)
    {
        tnc_step_data inverse;
        std::memset(&inverse, 0, sizeof(inverse));
        tnc_set_vertical_force_state(&tyre, &tyre.vertical, &force, &inverse);
        // Upright and without spin the free radius is just R0 * Q_RE0, so subtracting the
        // deflection gives the centre height above the road at z = 0. It ignores velocity, so
        // damping can still change the resulting load.
        return tyre.model.UNLOADED_RADIUS * tyre.vertical.Q_RE0 - inverse.tyre_deflection;
    }

    tnc_tyre_properties tyre;
    tnc_contact contact;
    tnc_simulation_mode mode;
    tnc_wheel_input wheel;
    tnc_transient_system system;
    tnc_temperature *thermal = nullptr;
    tnc_vertical_load_module *table = nullptr;
    // Carries the results of the kinematics pass into the dynamics pass.
    tnc_step_data step;
    tnc_mf_input slips;
    tnc_transient_coefs coefs;
    tnc_tyre_loads loads;
};

} // namespace

TEST(VerticalLoadTable, SelectionByTyreTypeAndDynamicsMode)
{
    // Left unfilled on purpose of selection alone: the table is expected to keep its address as
    // user data, and no operation is run.
    tnc_contact contact;
    // A car gets the same operations in these three modes; the rigid ring is a separate case with
    // its own dynamics.
    for (int dynamics_mode = 1; dynamics_mode <= 3; ++dynamics_mode) {
        tnc_vertical_load_module *car = tnc_vertical_load_module_create(&contact, TNC_TYRE_TYPE_CAR, dynamics_mode);
        ASSERT_NE(nullptr, car);
        // Function addresses are compared, so a wrong choice shows even where two functions would
        // give equal numbers.
        EXPECT_EQ(&tnc_vertical_load_dynamics, car->vertical_load_dynamics);
        EXPECT_EQ(&tnc_set_effective_radius_zero_load_car, car->effective_radius_zero_load);
        EXPECT_EQ(&tnc_set_effective_radius_car, car->effective_radius);
        EXPECT_EQ(&tnc_copy_loaded_radius_W_frame, car->loaded_radius_W_frame);
        EXPECT_EQ(&tnc_set_tyre_deflection_car, car->tyre_deflection);
        EXPECT_EQ(&tnc_vertical_load_undamped_no_correction, car->vertical_load_undamped_correction);
        EXPECT_EQ(&tnc_set_belt_deflection_car, car->belt_deflection);
        EXPECT_EQ(&tnc_set_residual_stiffness_vertical_unset, car->residual_stiffness_vertical);
        EXPECT_EQ(&contact, car->user_data);
        EXPECT_EQ(0, car->state);
        tnc_vertical_load_module_delete(car);
    }
    tnc_vertical_load_module *bike =
        tnc_vertical_load_module_create(&contact, TNC_TYRE_TYPE_MOTORCYCLE, TNC_DYNAMICS_MODE_STEADY_STATE);
    ASSERT_NE(nullptr, bike);
    // A motorcycle shares the main dynamics with a car, but the seven operations below it are its
    // own.
    EXPECT_EQ(&tnc_vertical_load_dynamics, bike->vertical_load_dynamics);
    EXPECT_EQ(&tnc_copy_effective_radius_zero_load_motorcycle, bike->effective_radius_zero_load);
    EXPECT_EQ(&tnc_set_effective_radius_motorcycle, bike->effective_radius);
    EXPECT_EQ(&tnc_set_loaded_radius_W_frame, bike->loaded_radius_W_frame);
    EXPECT_EQ(&tnc_set_tyre_deflection_motorcycle, bike->tyre_deflection);
    EXPECT_EQ(&tnc_vertical_load_undamped_apply_camber_correction, bike->vertical_load_undamped_correction);
    EXPECT_EQ(&tnc_set_belt_deflection_motorcycle, bike->belt_deflection);
    EXPECT_EQ(&tnc_set_residual_stiffness_vertical, bike->residual_stiffness_vertical);
    tnc_vertical_load_module_delete(bike);
}

TEST(VerticalLoadTable, RigidRingTakesItsOwnDynamicsForBothTyreTypes)
{
    tnc_contact contact;
    // Here the mode decides the main dynamics for both tyre types, whereas the other modes are
    // told apart only by the tyre type.
    for (int type : {TNC_TYRE_TYPE_CAR, TNC_TYRE_TYPE_MOTORCYCLE}) {
        tnc_vertical_load_module *table =
            tnc_vertical_load_module_create(&contact, type, TNC_DYNAMICS_MODE_RIGID_RING);
        ASSERT_NE(nullptr, table);
        EXPECT_EQ(&tnc_vertical_load_dynamics_rigid_ring, table->vertical_load_dynamics);
        tnc_vertical_load_module_delete(table);
    }
}

TEST(VerticalLoadTable, UnknownCodesLeaveNoTable)
{
    tnc_contact contact;
#if defined(TNC_EXTRA_CHECKS)
    // With the extra checks on, an unknown code stops the program. The death test runs the call in
    // a child process, and the empty pattern accepts any message.
    EXPECT_DEATH(tnc_vertical_load_module_create(&contact, TNC_TYRE_TYPE_UNDETERMINED, 1), "");
    EXPECT_DEATH(tnc_vertical_load_module_create(&contact, TNC_TYRE_TYPE_CAR, 7), "");
#else
    // Refused without a message of its own: the code was reported where it was decided.
    tnc_test::log_capture log;
    EXPECT_EQ(nullptr, tnc_vertical_load_module_create(&contact, TNC_TYRE_TYPE_UNDETERMINED, 1));
    EXPECT_EQ(nullptr, tnc_vertical_load_module_create(&contact, TNC_TYRE_TYPE_CAR, 7));
    EXPECT_EQ(0u, log.count(TNC_LOG_LEVEL_ERROR));
#endif
}

TEST(VerticalLoadTable, OutOfMemoryGivesNull)
{
    tnc_contact contact;
    // Makes the very next allocation fail. The limit is lifted again before the result is checked,
    // so the failure stays confined to this one creation.
    tnc_memory_fail_after(0);
    tnc_vertical_load_module *table = tnc_vertical_load_module_create(&contact, TNC_TYRE_TYPE_CAR, 1);
    tnc_memory_fail_after(-1);
    EXPECT_EQ(nullptr, table);
}

TEST_F(FlatRoadStep, LoadedRadiusAndForceAgree)
{
    build();
    // One table serves all loads, and each step starts from a cleared record, so the order of the
    // loads does not matter.
    for (double force : {200.0, 3000.0, 4000.0, 8000.0}) {
        const double height = height_for(force);
        ASSERT_EQ(0, kinematics(height)) << force;
        // The contact point lies straight below the centre on a flat road at zero height, so the
        // loaded radius is simply the centre height.
        EXPECT_NEAR(height, step.loaded_radius, 1e-15);
        EXPECT_EQ(step.loaded_radius, step.loaded_radius_wheel_frame);
        EXPECT_EQ(step.free_radius, step.effective_radius_zero_load);
        EXPECT_NEAR(0.31 - height, step.tyre_deflection, 1e-15);
        EXPECT_EQ(0.0, step.inclination_angle_raw);
        ASSERT_EQ(0, dynamics()) << force;
        EXPECT_NEAR(force, step.vertical_load_results.load_undamped, 1e-9 * force);
        // The wheel has no vertical velocity, so damping adds nothing and the equality is exact.
        EXPECT_EQ(step.vertical_load_results.load_undamped, step.vertical_load_results.load_damped);
        EXPECT_EQ(step.vertical_load_results.load_damped, loads.contact_force.z);
        // No spin, no camber and no filter forces are present, so each term of the correction
        // factor vanishes.
        EXPECT_EQ(1.0, step.vertical_load_results.fcorr);
        // The increment runs from -0.95 at 200 N to 1 at 8000 N.
        EXPECT_NEAR((force - 4000.0) / 4000.0, step.vertical_load_results.dfz, 1e-9);
        // The minimum load is 100 N and even the smallest case is above it, so the factor is 1
        // throughout.
        EXPECT_EQ(force > 100.0 ? 1.0 : force / 100.0, step.vertical_load_results.scale_factor);
    }
    // At the nominal load the carcass stiffness handed to the transient coefficients is the file's.
    kinematics(height_for(4000.0));
    dynamics();
    EXPECT_NEAR(220000.0, coefs.radial.carcass_stiffness, 1e-6);
}

TEST_F(FlatRoadStep, FreeRollingHasNoLongitudinalSlip)
{
    // With these terms at zero, spin changes neither the free radius nor the correction factor.
    // Otherwise the second pass would find another effective radius and the chosen spin would no
    // longer be free rolling.
    tyre.vertical.Q_V1 = 0.0;
    tyre.vertical.Q_V2 = 0.0;
    build();
    wheel.velocity.x = 20.0;
    kinematics(height_for(4000.0));
    dynamics();
    // The first pass, without spin, serves only to find the effective radius. The spin that rolls
    // freely at 20 m/s follows from it, about 66.7 rad/s for a radius of 0.30 m.
    const double re = step.effective_rolling_radius;
    ASSERT_GT(re, 0.29);
    ASSERT_LT(re, 0.31);
    wheel.angular_velocity.y = 20.0 / re;
    kinematics(height_for(4000.0));
    dynamics();
    EXPECT_EQ(re, step.effective_rolling_radius);
    EXPECT_NEAR(0.0, slips.kappa_kin, 1e-12);
    EXPECT_NEAR(0.0, slips.alpha_kin, 1e-12);
    // The velocity from rotation is -20 m/s and cancels the forward speed, so the contact patch
    // does not slide.
    EXPECT_NEAR(0.0, step.wheel_velocities.rotation_induced_velocity_contact_patch.x + 20.0, 1e-12);
}

TEST_F(FlatRoadStep, LiftedWheelCarriesNothing)
{
    build();
    // The centre is far above the tyre radius of 0.31 m. The hand-made contact point still exists,
    // so it is the deflection, held at zero and not negative, that shows the lift-off.
    kinematics(0.5);
    EXPECT_EQ(0.0, step.tyre_deflection);
    EXPECT_EQ(0, dynamics());
    EXPECT_EQ(0.0, loads.contact_force.z);
    EXPECT_EQ(0.0, step.vertical_load_results.scale_factor);
    // The bounded load stays at the minimum of 100 N even though nothing is carried, while the
    // scale factor tells that the true load is zero.
    EXPECT_EQ(100.0, step.vertical_load_results.load_bounded);
}

TEST_F(FlatRoadStep, FastReboundGivesANegativeUnboundedLoad)
{
    build();
    // The wheel rises at 20 m/s, so any damping coefficient above 150 outweighs the 3000 N spring
    // load.
    wheel.velocity.z = 20.0;
    kinematics(height_for(3000.0));
    // Capture starts after the kinematics, so the single warning counted below comes from the
    // dynamics pass.
    tnc_test::log_capture log;
    dynamics();
    EXPECT_LT(loads.contact_force.z, 0.0);
    // The output force keeps the negative value; only the bounded load and the scale factor are
    // limited.
    EXPECT_EQ(loads.contact_force.z, step.vertical_load_results.load_damped);
    EXPECT_EQ(100.0, step.vertical_load_results.load_bounded);
    EXPECT_EQ(0.0, step.vertical_load_results.scale_factor);
    EXPECT_EQ(1u, log.count(TNC_LOG_LEVEL_WARNING));
}

TEST_F(FlatRoadStep, BottomingTakesOverNearTheRim)
{
    build();
    kinematics(0.19);
    dynamics();
    // Contact with the rim starts at a radius of 0.20 m, so 0.01 m of penetration at 2e6 N/m gives
    // 20 kN.
    EXPECT_NEAR(2e6 * 0.01, step.vertical_load_results.bottoming_force, 1e-9);
    // The load is the larger of bottoming and carcass force. At a deflection of 0.12 m the carcass
    // may carry more, so equality cannot be required.
    EXPECT_GE(step.vertical_load_results.load_undamped, step.vertical_load_results.bottoming_force);
}

TEST_F(FlatRoadStep, CamberBeyondTheRangeIsLimitedButKept)
{
    build();
    const double tilt = 0.3; // beyond CAMMAX = 0.2
    // A rotation by the tilt about the x axis, written row by row. The entries not set below have
    // to be zero, hence the clearing.
    std::memset(&wheel.orientation, 0, sizeof(wheel.orientation));
    wheel.orientation.m[0] = 1.0;
    wheel.orientation.m[4] = std::cos(tilt);
    wheel.orientation.m[5] = -std::sin(tilt);
    wheel.orientation.m[7] = std::sin(tilt);
    wheel.orientation.m[8] = std::cos(tilt);
    tnc_test::log_capture log;
    ASSERT_EQ(0, kinematics(0.29));
    // The raw angle keeps the full 0.3 while the working angle is cut to 0.2. Absolute values are
    // used here, and the product below then checks that the limit kept the sign.
    EXPECT_NEAR(tilt, std::fabs(step.inclination_angle_raw), 1e-12);
    EXPECT_NEAR(0.2, std::fabs(step.inclination_angle), 1e-15);
    EXPECT_GT(step.inclination_angle * step.inclination_angle_raw, 0.0);
    EXPECT_EQ(1u, log.count(TNC_LOG_LEVEL_WARNING));
}

TEST_F(FlatRoadStep, UnformableCamberFailsAfterTheWholeSequence)
{
    build();
    kinematics(0.29);
    // A direction of length 3 is no unit vector, so its sine or cosine falls outside -1 to 1 and
    // no angle can be formed. It is set after kinematics(), which would have overwritten it.
    step.transformations.unit_vector_rim_center_to_contact_point = TNC_VECTOR{0.0, 3.0, 0.0};
    // Zeroed so that the 0.29 found at the end proves the sequence went on past the failed angle
    // and computed the radius anew.
    step.loaded_radius = 0.0;
    tnc_test::log_capture log;
    EXPECT_EQ(-1, tnc_vertical_load_kinematics(table, &tyre, &wheel, &step));
    EXPECT_EQ(3.1415927, step.inclination_angle_raw);
    EXPECT_TRUE(log.contains(TNC_LOG_LEVEL_ERROR, "Program error: value out of bounds."));
    EXPECT_NEAR(0.29, step.loaded_radius, 1e-15);
}

TEST_F(FlatRoadStep, SteadyStateIgnoresTheFilterForces)
{
    system.odes[TNC_COMPONENT_ODE_FILTER_FORCE_LON].value = 0.3;
    system.odes[TNC_COMPONENT_ODE_FILTER_FORCE_LAT].value = 0.4;
    build();
    kinematics(height_for(4000.0));
    dynamics();
    EXPECT_EQ(1.0, step.vertical_load_results.fcorr);
    // Only the mode handed to the dynamics changes; table, step and filter states stay as they
    // were. The factor drops to 1 - 0.3^2 - 0.4^2 = 0.75.
    mode.dynamics_mode = TNC_DYNAMICS_MODE_TRANSIENT_LINEAR;
    dynamics();
    EXPECT_DOUBLE_EQ(1.0 - 0.09 - 0.16, step.vertical_load_results.fcorr);
}

TEST_F(FlatRoadStep, MotorcycleTakesItsDeflectionFromTheContour)
{
    // The type in the tyre and the one given to build() are separate inputs and have to agree.
    tyre.derived.tyre_type = TNC_TYRE_TYPE_MOTORCYCLE;
    build(TNC_TYRE_TYPE_MOTORCYCLE);
    // These contact values are set once before the step, since kinematics() itself fills in only
    // the road normal and the contact point position.
    contact.road_contact.deflection_free_rolling = 0.012;
    contact.road_contact.effective_radius_zero_load = 0.305;
    contact.road_contact.origin_wheel_frame = TNC_VECTOR{0.0, 0.0, 0.0};
    contact.road_contact.normal_wheel_frame = TNC_VECTOR{0.0, 0.0, 1.0};
    ASSERT_EQ(0, kinematics(0.298));
    // The value 0.305 differs from the unloaded radius of 0.31, which shows that it was copied
    // from the contact and not computed from the tyre.
    EXPECT_EQ(0.305, step.effective_radius_zero_load);
    EXPECT_EQ(0.012, step.deflection_free_rolling);
    EXPECT_EQ(0.012, step.tyre_deflection); // upright: cos 0
    EXPECT_NEAR(0.298, step.loaded_radius_wheel_frame, 1e-15);
    ASSERT_EQ(0, dynamics());
    // The law still uses the unloaded radius of 0.31, not 0.305. Upright, the camber correction
    // multiplies the load by cos 0 and adds a term in sin 0, so it leaves the load as it is.
    EXPECT_NEAR(tnc_calculate_vertical_force(0.31, 4000.0, 0.012, tyre.vertical.Q_FZ1, tyre.vertical.Q_FZ2, 0.0, 1.0),
                loads.contact_force.z, 1e-9);
}
