// Contact-patch dimensions: growth with load, both half-length forms and their selection, limits,
// curvature, stability length, width by model version, and the filtered-state derivatives.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "kernel/contact/tnc_contact_patch_dimensions.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/dynamics/tnc_transient_system.h"
#include "kernel/temperature/tnc_temperature.h"
#include "kernel/vertical_load_module/vertical_test_tyre.h"
#include "platform/generic/tnc_simulation_mode.h"

namespace {

// A tyre, its neutral thermal model and the records of one dimension call.
class ContactPatch : public ::testing::Test {
protected:
    // GoogleTest builds a fresh fixture for each test, so coefficients changed in one test never
    // reach the next. The tyre has to be filled before the thermal model is created from it.
    void SetUp() override
    {
        tyre = tnc_test::make_car_tyre(62);
        std::memset(&loads, 0, sizeof(loads));
        std::memset(&velocities, 0, sizeof(velocities));
        std::memset(&mode, 0, sizeof(mode));
        mode.limited_poles = 1;
        thermal = tnc_temperature_create(&tyre);
        ASSERT_NE(nullptr, thermal);
    }
    void TearDown() override { tnc_temperature_delete(&thermal); }

    // Takes the tyre, velocities and mode as the test has left them, so changes must be made
    // before the call. The load stays in the fixture's record afterwards.
    tnc_contact_patch_dimensions at(double fz, double curvature = 0.0)
    {
        loads.contact_force.z = fz;
        tnc_contact_patch_dimensions d;
        // All-ones bytes read as NaN in a double, so a field the call leaves unwritten fails the
        // comparisons instead of passing by chance.
        std::memset(&d, 0xff, sizeof(d));
        EXPECT_EQ(0, tnc_contact_patch_calculate_dimensions(&d, thermal, &tyre, &loads, &velocities, &curvature,
                                                            &mode));
        return d;
    }

    tnc_tyre_properties tyre;
    tnc_tyre_loads loads;
    tnc_contact_patch_velocities velocities;
    tnc_simulation_mode mode;
    tnc_temperature *thermal = nullptr;
};

} // namespace

TEST_F(ContactPatch, GrowsWithLoadInBothForms)
{
    for (int form = 0; form < 2; ++form) {
        // The first pass keeps the tyre's own coefficients, which select the deflection form;
        // nonzero Q_A1 and Q_A2 select the load form for the second.
        if (form == 1) {
            tyre.contact.Q_A1 = 0.2;
            tyre.contact.Q_A2 = 0.05;
        }
        double previous_a = 0.0;
        double previous_b = 0.0;
        for (double fz = 500.0; fz <= 12000.0; fz += 500.0) {
            const tnc_contact_patch_dimensions d = at(fz);
            EXPECT_GT(d.half_length, previous_a) << form << " " << fz;
            EXPECT_GT(d.half_width, previous_b) << form << " " << fz;
            EXPECT_LT(d.half_length, tyre.model.UNLOADED_RADIUS);
            previous_a = d.half_length;
            previous_b = d.half_width;
        }
    }
}

TEST_F(ContactPatch, HandComputedDeflectionForm)
{
    velocities.translation_velocity.x = 20.0;
    const tnc_contact_patch_dimensions d = at(4000.0, 0.5);
    // Relative deflection 4000 / 68200 = 0.0587 gives a = 0.0557 m. Curvature 0.5 divides that by
    // 1.124, so a_c = 0.0496 m, which exceeds 0.001 times the speed (0.02) and is therefore also
    // the stability length.
    const double rho = 4000.0 / (220000.0 * 0.31);
    const double a = (0.5 * std::sqrt(rho) + 1.0 * rho) * 0.31;
    const double a_c = a / (1.0 + 0.8 * 0.31 * 0.5);
    EXPECT_NEAR(a, d.half_length, 1e-15);
    EXPECT_NEAR(a_c, d.curved_half_length, 1e-15);
    EXPECT_NEAR(a_c, d.stability_length, 1e-15);
    EXPECT_NEAR((1.0 * std::pow(rho, 0.3333333333333333) - 0.5 * rho) * 0.205, d.half_width, 1e-15);
    // Works on the 4000 N that the call of at() above left in loads.
    EXPECT_NEAR(a, contact_patch_calculate_length(thermal, &tyre, &loads), 1e-15);
}

TEST_F(ContactPatch, HandComputedLoadFormKeepsTheDeflectionWidth)
{
    tyre.contact.Q_A1 = 0.2;
    tyre.contact.Q_A2 = 0.05;
    tyre.derived.pressure_increment = 0.1;
    const tnc_contact_patch_dimensions d = at(5000.0);
    // The load ratio is 5000 / 4000 = 1.25, giving 0.0887 m; the pressure increment does not enter
    // this length.
    EXPECT_NEAR((0.2 * std::sqrt(1.25) + 0.05 * 1.25) * 0.31, d.half_length, 1e-15);
    // The width always comes from the pressure-corrected deflection, whichever form gave the length.
    const double rho = 5000.0 / ((1.0 + 0.7 * 0.1) * 220000.0 * 0.31);
    EXPECT_NEAR((std::pow(rho, 0.3333333333333333) - 0.5 * rho) * 0.205, d.half_width, 1e-15);
}

TEST_F(ContactPatch, PressureStiffensTheDeflectionForm)
{
    // Taken before the increment is set: 0.2 raises the stiffness by the factor 1.14, so the
    // relative deflection falls from 0.0587 to 0.0514.
    const double nominal = at(4000.0).half_length;
    tyre.derived.pressure_increment = 0.2;
    EXPECT_LT(at(4000.0).half_length, nominal);
}

TEST_F(ContactPatch, NoLoadNoPatch)
{
    // A backward speed shows that the floor uses the magnitude: 3 * 0.001 = 0.003.
    velocities.translation_velocity.x = -3.0;
    for (double fz : {0.0, -800.0}) {
        for (double q_a1 : {0.0, 0.3}) {
            tyre.contact.Q_A1 = q_a1;
            const tnc_contact_patch_dimensions d = at(fz);
            EXPECT_EQ(0.0, d.half_length) << fz << " " << q_a1;
            EXPECT_EQ(0.0, d.half_width) << fz << " " << q_a1;
            EXPECT_DOUBLE_EQ(0.003, d.stability_length);
        }
    }
    // At standstill the speed term vanishes and a small positive length remains.
    velocities.translation_velocity.x = 0.0;
    EXPECT_DOUBLE_EQ(1e-5, at(0.0).stability_length);
}

TEST_F(ContactPatch, ModelVersion60HasTheFullWidth)
{
    tyre.model.fittype_enum.value = 60;
    EXPECT_DOUBLE_EQ(0.205 / 2.0, at(0.0).half_width);
    EXPECT_DOUBLE_EQ(0.205 / 2.0, at(9000.0).half_width);
}

TEST_F(ContactPatch, VeryLargeLoadsAreCapped)
{
    // Uncapped, 1e9 N would give a relative deflection of about 14700; the cap holds it at 0.11 /
    // 0.31 = 0.355.
    const double rho_max = (0.31 - 0.19 - 0.01) / 0.31;
    const tnc_contact_patch_dimensions d = at(1e9);
    EXPECT_NEAR((0.5 * std::sqrt(rho_max) + rho_max) * 0.31, d.half_length, 1e-15);
    EXPECT_NEAR((std::pow(rho_max, 0.3333333333333333) - 0.5 * rho_max) * 0.205, d.half_width, 1e-15);
    // The load form has its own limit, half the radius: these coefficients would otherwise give a
    // length of kilometres.
    tyre.contact.Q_A1 = 0.5;
    tyre.contact.Q_A2 = 0.5;
    EXPECT_DOUBLE_EQ(0.31 / 2.0, at(1e9).half_length);
}

TEST_F(ContactPatch, NegligibleLoadCoefficientsSelectTheDeflectionForm)
{
    const double deflection_form = at(4000.0).half_length;
    // A coefficient this small counts as zero, so the result must match exactly; 1e-19 already
    // switches to the load form, whose length at load ratio 1 is just Q_A2 times the radius.
    tyre.contact.Q_A2 = 1e-21;
    EXPECT_EQ(deflection_form, at(4000.0).half_length);
    tyre.contact.Q_A2 = 1e-19;
    EXPECT_NEAR(1e-19 * 0.31, at(4000.0).half_length, 1e-30);
}

TEST_F(ContactPatch, StabilityLengthFloors)
{
    velocities.translation_velocity.x = 200.0;
    EXPECT_DOUBLE_EQ(0.2, at(100.0).stability_length);
    // Without limited poles the floor is 0.05 radii, 0.0155 m, whatever the speed. At 6000 N the
    // patch is about 0.073 m long and takes over, although 200 m/s would have demanded 0.2 before.
    mode.limited_poles = 0;
    EXPECT_DOUBLE_EQ(0.05 * 0.31, at(10.0).stability_length);
    const tnc_contact_patch_dimensions loaded = at(6000.0);
    EXPECT_EQ(loaded.curved_half_length, loaded.stability_length);
}

TEST_F(ContactPatch, TightHollowsKeepTheCurvedLengthFinite)
{
    const double a = at(4000.0).half_length;
    // The three values make the divisor 1 + 0.8 * 0.31 * curvature zero, negative (-11.4) and NaN.
    // The length must still lie between the flat one and the radius.
    for (double curvature : {-1.0 / (0.8 * 0.31), -50.0, static_cast<double>(NAN)}) {
        const tnc_contact_patch_dimensions d = at(4000.0, curvature);
        EXPECT_TRUE(std::isfinite(d.curved_half_length)) << curvature;
        EXPECT_GE(d.curved_half_length, a) << curvature;
        EXPECT_LE(d.curved_half_length, 0.31) << curvature;
    }
    EXPECT_GT(at(4000.0, -2.0).curved_half_length, a);
    EXPECT_LT(at(4000.0, 2.0).curved_half_length, a);
}

TEST_F(ContactPatch, ZeroStiffnessGivesNoNaN)
{
    // The deflection divides by the stiffness, so a plain quotient would be 0/0 at no load and
    // infinite at 4000 N.
    tyre.vertical.VERTICAL_STIFFNESS = 0.0;
    for (double fz : {0.0, 4000.0}) {
        const tnc_contact_patch_dimensions d = at(fz);
        EXPECT_TRUE(std::isfinite(d.half_length)) << fz;
        EXPECT_TRUE(std::isfinite(d.half_width)) << fz;
    }
}

TEST_F(ContactPatch, FilteredStatesApproachTheDimensions)
{
    tnc_transient_system system;
    std::memset(&system, 0, sizeof(system));
    system.odes[TNC_COMPONENT_ODE_CONTACT_PATCH_HALF_LENGTH].value = 0.05;
    system.odes[TNC_COMPONENT_ODE_CONTACT_PATCH_HALF_WIDTH].value = 0.09;
    // Each derivative is the difference from the state divided by 0.001: (0.06 - 0.05) / 0.001 =
    // 10 for the length, (0.08 - 0.09) / 0.001 = -10 for the width.
    tnc_contact_patch_dimensions d = {0.06, 0.06, 0.06, 0.08};
    EXPECT_EQ(0, tnc_contact_patch_update_derivatives(&d, &system));
    EXPECT_NEAR(10.0, system.odes[TNC_COMPONENT_ODE_CONTACT_PATCH_HALF_LENGTH].derivative, 1e-9);
    EXPECT_NEAR(-10.0, system.odes[TNC_COMPONENT_ODE_CONTACT_PATCH_HALF_WIDTH].derivative, 1e-9);
    // The getters return pointers into the record itself, so they are valid only as long as it is.
    EXPECT_EQ(&d.half_width, tnc_contact_patch_get_width(&d));
    EXPECT_EQ(&d.stability_length, tnc_contact_patch_get_stability_length(&d));
}
