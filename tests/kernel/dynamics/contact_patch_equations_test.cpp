// The contact-patch deflection equations: their equilibrium, the pole limit of their damping, the
// motorcycle patch in the plane of the cambered wheel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "dynamics_test_tyre.h"
#include "kernel/dynamics/tnc_contact_patch_equations.h"
#include "kernel/dynamics/tnc_transient_system.h"

namespace {

using dyn_test::zeroed;

class ContactPatchEquations : public ::testing::Test {
protected:
    void SetUp() override
    {
        dyn_test::fill_tyre(tyre_, 61);
        mode_ = dyn_test::make_mode(3);
        mode_.slip_mode = 2;
        velocities_ = zeroed<tnc_contact_patch_velocities>();
        loads_ = zeroed<tnc_tyre_loads>();
        loads_.contact_force = {800.0, -1500.0, 4000.0};
        loads_.contact_moment.z = 40.0;
        coefs_ = zeroed<tnc_transient_coefs>();
        for (tnc_transient_component_coefs *b : {&coefs_.longitudinal, &coefs_.lateral, &coefs_.rotational}) {
            b->relaxation_length = 0.08;
        }
        coefs_.longitudinal.slip_stiffness = 90000.0;
        coefs_.longitudinal.carcass_stiffness = 600000.0;
        coefs_.lateral.slip_stiffness = 70000.0;
        coefs_.lateral.carcass_stiffness = 150000.0;
        coefs_.rotational.slip_stiffness = 2000.0;
        coefs_.rotational.carcass_stiffness = 8000.0;
        coefs_.radial.carcass_stiffness = 250000.0;
        system_ = zeroed<tnc_transient_system>();
        ASSERT_EQ(tnc_initialize_transient_system(&mode_, &system_), 0);
        step_ = zeroed<tnc_step_data>();
    }

    // speeds => the car equations 15, 16, 18 formed
    void run_car(double vcx, double vsy)
    {
        velocities_.translation_velocity.x = vcx;
        velocities_.slip_velocity.y = vsy;
        velocities_.velocity_magnitude = std::sqrt(vcx * vcx + vsy * vsy);
        ASSERT_EQ(
            tnc_update_non_linear_odes_contact_patch(&mode_, &velocities_, &tyre_, &loads_, &coefs_, &system_), 0);
    }

    tnc_tyre_properties tyre_;
    tnc_simulation_mode mode_;
    tnc_contact_patch_velocities velocities_;
    tnc_tyre_loads loads_;
    tnc_transient_coefs coefs_;
    tnc_transient_system system_;
    tnc_step_data step_;
};

// Each deflection settles at load / carcass stiffness.
TEST_F(ContactPatchEquations, DeflectionsSettleAtLoadOverCarcassStiffness)
{
    system_.odes[15].value = 800.0 / 600000.0;
    system_.odes[16].value = -1500.0 / 150000.0;
    system_.odes[18].value = 40.0 / 8000.0;
    run_car(20.0, 0.5);
    for (int id : {15, 16, 18}) {
        EXPECT_NEAR(system_.odes[id].derivative, 0.0, 1e-9) << id;
        EXPECT_EQ(system_.odes[id].gain, tnc_get_carcass_stiffness(id == 15   ? &coefs_.longitudinal
                                                                   : id == 16 ? &coefs_.lateral
                                                                              : &coefs_.rotational));
    }
    system_.odes[15].value = 0.0;
    run_car(20.0, 0.5);
    EXPECT_GT(system_.odes[15].derivative, 0.0);
}

// The damping time keeps each equation's own pole (gain / time constant = 1 / d) inside the reach
// of the 1 ms step, also where the pole-limit minimum has no solution (fast, short patch, sliding)
// and the residual damping is tiny; above the minimum the residual damping stands.
TEST_F(ContactPatchEquations, ThePolesStayInsideTheReachOfTheFixedStep)
{
    const double rk4_bound = 2.785 / 0.001;
    for (double damp_residual : {1e-5, 0.002}) {
        tyre_.structural_damping.DAMP_RESIDUAL = damp_residual;
        for (double sigma : {1e-5, 0.01, 0.08}) {
            for (tnc_transient_component_coefs *b : {&coefs_.longitudinal, &coefs_.lateral, &coefs_.rotational}) {
                b->relaxation_length = sigma;
            }
            for (double vcx : {0.0, -3.0, 20.0, 150.0}) {
                for (double vsy : {0.0, 25.0}) {
                    run_car(vcx, vsy);
                    for (int id : {15, 16, 18}) {
                        const tnc_transient_ode &e = system_.odes[id];
                        ASSERT_TRUE(std::isfinite(e.timeConstant) && e.timeConstant > 0.0);
                        EXPECT_LE(e.gain / e.timeConstant, 2500.0 * (1.0 + 1e-12))
                            << damp_residual << " " << sigma << " " << vcx << " " << vsy << " " << id;
                        EXPECT_GE(e.timeConstant, damp_residual * e.gain * (1.0 - 1e-12));
                    }
                    // the longitudinal deflection and slip state together: their summed rates stay
                    // inside the bound wherever the slip state alone does
                    const tnc_transient_ode &e = system_.odes[15];
                    const double d = e.timeConstant / e.gain;
                    const double c_over_cc = coefs_.longitudinal.slip_stiffness / coefs_.longitudinal.carcass_stiffness;
                    if (std::fabs(vcx) / sigma < 1250.0) {
                        EXPECT_LE((c_over_cc / d + std::fabs(vcx)) / sigma + 1.0 / d, rk4_bound) << sigma << " " << vcx;
                    }
                }
            }
        }
    }
    // a minimum without solution, negative or infinite, leaves the residual damping, floored
    EXPECT_EQ(tnc_calculate_contact_patch_damping(0.002, -0.5), 0.002);
    EXPECT_EQ(tnc_calculate_contact_patch_damping(0.002, std::numeric_limits<double>::infinity()), 0.002);
    EXPECT_EQ(tnc_calculate_contact_patch_damping(1e-5, std::numeric_limits<double>::quiet_NaN()), 1.0 / 2500.0);
    EXPECT_EQ(tnc_calculate_contact_patch_damping(0.002, 0.003), 0.003);
    // slow, long patch: the residual damping is above the minimum and stands
    tyre_.structural_damping.DAMP_RESIDUAL = 0.01;
    for (tnc_transient_component_coefs *b : {&coefs_.longitudinal, &coefs_.lateral, &coefs_.rotational}) {
        b->relaxation_length = 0.08;
    }
    run_car(10.0, 0.0);
    EXPECT_DOUBLE_EQ(system_.odes[15].timeConstant, 0.01 * 600000.0);
}

// A motorcycle patch deflects in the plane of the cambered wheel; the contact force of the record
// stays in the road frame. Upright, the wheel plane is the road frame.
TEST_F(ContactPatchEquations, MotorcyclePatchWorksInTheWheelPlane)
{
    velocities_.translation_velocity.x = 15.0;
    for (double camber : {0.0, 0.5}) {
        step_.inclination_angle_raw = camber;
        const TNC_VECTOR before = loads_.contact_force;
        ASSERT_EQ(tnc_update_non_linear_odes_contact_patch_motorcycle(&mode_, &velocities_, &tyre_, &step_, &coefs_,
                                                                      &loads_, &system_),
                  0);
        EXPECT_EQ(0, std::memcmp(&before, &loads_.contact_force, sizeof before));
        const double fy = system_.odes[16].rightHandSide;
        const double fz = system_.odes[17].rightHandSide;
        EXPECT_NEAR(std::hypot(fy, fz), std::hypot(before.y, before.z), 1e-9);
        EXPECT_EQ(coefs_.lateral.patch_damping, coefs_.radial.patch_damping);
        EXPECT_DOUBLE_EQ(system_.odes[17].timeConstant, coefs_.radial.patch_damping * 250000.0);
        if (camber == 0.0) {
            EXPECT_EQ(fy, before.y);
            EXPECT_EQ(fz, before.z);
            // upright, only the lateral carcass stiffness enters the radial damping
            const double k = tnc_calculate_carcass_stiffness_radial(0.0, 250000.0, 150000.0);
            EXPECT_DOUBLE_EQ(k, 150000.0);
        } else {
            // leaning right, the vertical load pushes the patch along the wheel's y axis
            EXPECT_GT(fy, before.y);
        }
    }
}

} // namespace
