// Radii and deflections: free radius, loaded radius, camber deflection, effective rolling radius and
// its curvature correction, and the step forms built on them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "kernel/contact/tnc_contact.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/temperature/tnc_temperature.h"
#include "kernel/vertical_load_module/tnc_vertical_load_module.h"
#include "kernel/vertical_load_module/vertical_test_tyre.h"

namespace {

// Checks the radius and deflection functions of the vertical-load module against hand-worked
// numbers, first as plain functions of scalars and vectors, then as the step forms that read and
// write a tnc_step_data. The effective-radius and camber-deflection numbers proved on the plain
// functions come back as expected values for the step forms, so a changed formula shows in both
// layers. Functions that are split into a prepared part and a final part are compared with the
// unsplit ones bit by bit. The DeflectionStep fixture gives each of its tests a new tyre, contact
// and step.
TNC_VECTOR vec(double x, double y, double z)
{
    TNC_VECTOR v = {x, y, z};
    return v;
}

} // namespace

// The expected radius is R0 (Q_RE0 + Q_V1 (omega R0 / V0)^2). For omega = 50 the ratio is 15.5 /
// 16.7 = 0.92814, its square times 7e-4 is 0.000603, and 0.31 grows by 0.000187. The square
// removes the sign of omega.
TEST(FreeRadius, HandValues)
{
    struct row {
        double v0;
        double omega;
        double expected;
    };
    const row rows[] = {
        {16.7, 50.0, 0.3101869348130087}, // centrifugal growth
        {16.7, 0.0, 0.31},                // no spin: R0 Q_RE0
        {16.7, -50.0, 0.3101869348130087},
        {0.0, 2.0, 834148.31},            // V0 = 0 is moved to 1e-5, not divided by
    };
    // The tolerance is relative because the rows run from 0.31 to 834148; in the last one the
    // guarded ratio 0.62 / 1e-5 = 62000 is squared.
    for (const row &r : rows) {
        EXPECT_NEAR(r.expected, tnc_calculate_free_radius(1.0, 7e-4, r.v0, r.omega, 0.31), 1e-9 * r.expected)
            << r.v0 << " " << r.omega;
    }
    EXPECT_DOUBLE_EQ(0.31 * 0.98, tnc_calculate_free_radius(0.98, 7e-4, 16.7, 0.0, 0.31));
}

// The magnitude is the distance from centre to contact point, and the normal only decides the
// sign. A projection on the normal would give 0 instead of 0.5 for the point level with the
// centre.
TEST(LoadedRadius, SignFollowsTheSideOfTheCentre)
{
    const TNC_VECTOR up = vec(0, 0, 1);
    const TNC_VECTOR centre = vec(1, 2, 0.3);
    EXPECT_DOUBLE_EQ(0.3, tnc_calculate_loaded_radius(up, centre, vec(1, 2, 0)));
    EXPECT_DOUBLE_EQ(-0.1, tnc_calculate_loaded_radius(up, centre, vec(1, 2, 0.4)));  // wheel through the road
    EXPECT_DOUBLE_EQ(0.5, tnc_calculate_loaded_radius(up, centre, vec(1.5, 2, 0.3))); // in the plane: +|P - C|
    // NaN times the zero x offset makes the side test NaN; this must fall to the positive side and
    // leave the distance 0.3 intact.
    const TNC_VECTOR nan_normal = vec(NAN, 0, 1);
    EXPECT_DOUBLE_EQ(0.3, tnc_calculate_loaded_radius(nan_normal, centre, vec(1, 2, 0)));
    double out = 0.0;
    tnc_set_loaded_radius_impl(&up, &centre, &centre, &out);
    EXPECT_EQ(0.0, out);
}

TEST(CamberDeflection, Cases)
{
    struct row {
        const char *name;
        double q_cam1, q_cam2, q_cam3;
        double rl, r0z, rho_fr, gamma;
        double expected;
    };
    // Above the reference radius only the low shoulder can touch. It reaches 0.082 tan(0.1) =
    // 0.008227 down, so a lift of 0.002 leaves 0.006227, and 0.006227^2 / (2 * 0.164 tan(0.1)) =
    // 0.0011784; a lift of 0.01 exceeds the reach and gives 0. In the degenerate row 0.5 * 0.5 -
    // 1.0 * 0.25 = 0 would be the divisor.
    const row rows[] = {
        {"no camber", 0.5, 0.2, 0.1, 0.29, 0.31, 0.02, 0.0, 0.0},
        {"no camber coefficients", 0.0, 0.0, 0.3, 0.29, 0.31, 0.02, 0.1, 0.0},
        {"shoulder only", 0.5, 0.2, 0.1, 0.312, 0.31, 0.0, 0.1, 0.0011784052219378242},
        {"lifted clear", 0.5, 0.2, 0.1, 0.32, 0.31, 0.0, 0.1, 0.0},
        {"loaded", 0.5, 0.2, 0.1, 0.29, 0.31, 0.02, 0.1, 0.0015744888367830443},
        {"degenerate reference", 0.5, -1.0, 0.1, 0.49, 0.5, 0.02, 0.1, 0.0},
    };
    for (const row &r : rows) {
        const double value =
            tnc_calculate_deflection_camber(r.q_cam1, r.q_cam2, r.q_cam3, 0.55, 0.205, r.rl, r.r0z, r.rho_fr, r.gamma);
        EXPECT_NEAR(r.expected, value, 1e-15) << r.name;
    }
    // Zero width: the shoulder has no extent and gives nothing, not 0/0.
    EXPECT_EQ(0.0, tnc_calculate_deflection_camber(0.5, 0.2, 0.1, 0.55, 0.0, 0.31, 0.31, 0.0, 0.1));
    // Symmetric in the camber sign.
    EXPECT_DOUBLE_EQ(tnc_calculate_deflection_camber(0.5, 0.2, 0.1, 0.55, 0.205, 0.29, 0.31, 0.02, 0.1),
                     tnc_calculate_deflection_camber(0.5, 0.2, 0.1, 0.55, 0.205, 0.29, 0.31, 0.02, -0.1));
}

// The free-rolling form takes the free radius first and the loaded radius second, so swapped
// arguments give 0 rather than a negative deflection.
TEST(DeflectionForms, ClampAtZeroAlsoForNaN)
{
    EXPECT_EQ(0.0, tnc_calculate_deflection_free_rolling(0.3, 0.31));
    EXPECT_NEAR(0.01, tnc_calculate_deflection_free_rolling(0.31, 0.3), 1e-15);
    EXPECT_EQ(0.0, tnc_calculate_deflection_free_rolling(NAN, 0.3));
    EXPECT_EQ(0.0, tnc_calculate_deflection_total(0.01, -0.02));
    EXPECT_EQ(0.0, tnc_calculate_deflection_total(NAN, 0.0));
    EXPECT_DOUBLE_EQ(0.02 * std::cos(0.3), tnc_calculate_deflection_vertical(0.3, 0.02));
    EXPECT_DOUBLE_EQ(0.02 * std::sin(0.3), tnc_calculate_deflection_lateral(0.3, 0.02));
    EXPECT_DOUBLE_EQ(0.27, tnc_calculate_effective_radius_zero_load(0.3, 0.01, 0.02));
    // Starting at -1 proves that the setter writes the zero itself. The tread point ends at 0.3 -
    // 0.29 = 0.01 above the road, then at 0.3 - 0.31 = -0.01, which is a deflection of 0.01.
    double out = -1.0;
    tnc_set_deflection_radial(vec(0, 0, 0.3), vec(0, 0, -0.29), vec(0, 0, 1), vec(0, 0, 0), &out);
    EXPECT_EQ(0.0, out);
    tnc_set_deflection_radial(vec(0, 0, 0.3), vec(0, 0, -0.31), vec(0, 0, 1), vec(0, 0, 0), &out);
    EXPECT_NEAR(0.01, out, 1e-15);
}

// The stiffness is 220000 (1 + 0.7 * 0.1) = 235400 and the load ratio 0.75, so the reduction is
// 4000 / 235400 * (0.26 atan(6) + 0.07 * 0.75) = 0.0071023, taken from 0.305.
TEST(EffectiveRadius, HandValueAndGuardedStiffness)
{
    EXPECT_NEAR(0.2978977334097048,
                tnc_calculate_effective_radius(8.0, 0.26, 0.07, 220000, 3000, 4000, 0.7, 0.1, 0.305, 1.0), 1e-15);
    // Pressure that cancels the stiffness: the divisor becomes 1e-5, not zero.
    const double r = tnc_calculate_effective_radius(8.0, 0.26, 0.07, 220000, 3000, 4000, 1.0, -1.0, 0.305, 1.0);
    EXPECT_TRUE(std::isfinite(r));
    // The radius is near -1.67e8 here, hence the wide absolute tolerance.
    EXPECT_NEAR(0.305 - 4000.0 / 1e-5 * (0.26 * std::atan(6.0) + 0.07 * 0.75), r, 1e-3);
    // A factor of 0 removes the whole reduction, so the base radius must return exactly.
    EXPECT_EQ(0.305, tnc_calculate_effective_radius(8.0, 0.26, 0.07, 220000, 3000, 4000, 0.7, 0.1, 0.305, 0.0));
}

// The reduction below the base radius, formed once and taken from several base radii, gives the
// radius of the whole formula bit for bit.
TEST(EffectiveRadius, ReductionFromTheBaseRadiusGivesTheSameBits)
{
    const double loads[] = {0.0, 500.0, 3000.0, 4000.0, 9000.0};
    // The signed zeros and 1e-300 expose a different order or sign of the last operation: at zero
    // load, -0.0 minus 0.0 stays -0.0, while -0.0 plus 0.0 becomes 0.0.
    const double bases[] = {0.305, 0.3051234567, 0.0, -0.0, 1e-300};
    for (double fz : loads) {
        for (double factor : {1.0, 0.0, 0.5}) {
            const double reduction =
                tnc_calculate_effective_radius_reduction(8.0, 0.26, 0.07, 220000, fz, 4000, 0.7, 0.1, factor);
            for (double base : bases) {
                const double whole =
                    tnc_calculate_effective_radius(8.0, 0.26, 0.07, 220000, fz, 4000, 0.7, 0.1, base, factor);
                const double split = tnc_calculate_effective_radius_from_reduction(base, reduction);
                // memcmp tells -0.0 from 0.0, which an ordinary comparison takes as equal.
                EXPECT_EQ(0, std::memcmp(&whole, &split, sizeof whole)) << fz << " " << factor << " " << base;
            }
        }
    }
}

// The speed-independent terms, formed once and taken for several spins, give the free radius of
// the whole formula bit for bit, also with a longitudinal speed that needs the guard.
TEST(FreeRadius, TermsGiveTheSameBits)
{
    for (double v0 : {16.7, 0.0, -3e-6, 40.0}) {
        // The terms hold for one V0 only and are formed anew for each; only omega may change
        // between uses.
        const tnc_free_radius_terms terms = tnc_calculate_free_radius_terms(0.99, 7e-4, v0, 0.3135);
        for (double omega : {0.0, -0.0, 65.3, -120.25, 1e-9, 3000.0}) {
            const double whole = tnc_calculate_free_radius(0.99, 7e-4, v0, omega, 0.3135);
            const double split = tnc_calculate_free_radius_from_terms(&terms, omega);
            EXPECT_EQ(0, std::memcmp(&whole, &split, sizeof whole)) << v0 << " " << omega;
        }
    }
}

// With the first inputs, 0.3 / (1 + 0.01 * 0.5) = 0.298507, times 1 - 0.02 * 0.4 = 0.992, gives
// 0.296119. With ke = -100 the divisor is 1 - 0.01 * 100 = 0.
TEST(EffectiveRadius, CurvatureCorrectionDividesThenMultiplies)
{
    // Re / (1 + (R0 - Re) ke) * (1 - d k): both factors shrink the radius on a crest.
    EXPECT_NEAR(0.29611940298507466,
                tnc_calculate_effective_radius_curvature_correction(0.3, 0.31, 0.5, 0.4, 0.02), 1e-15);
    EXPECT_EQ(0.3, tnc_calculate_effective_radius_curvature_correction(0.3, 0.31, 0.0, 0.0, 0.02));
    // A hollow tighter than the compression radius leaves the curvature divisor out instead of dividing by 0.
    const double hollow = tnc_calculate_effective_radius_curvature_correction(0.3, 0.31, -100.0, 0.0, 0.02);
    EXPECT_EQ(0.3, hollow);
}

// The load, the pressure increment and the tyre's coefficients repeat the hand value above, so
// both forms share the reduction 0.0071023.
TEST(EffectiveRadius, CarAndMotorcycleRecordForms)
{
    tnc_tyre_properties p = tnc_test::make_car_tyre(62);
    p.derived.pressure_increment = 0.1;
    tnc_test::owned_thermal_model thermal(&p);
    ASSERT_NE(nullptr, thermal.model);
    tnc_step_data step;
    std::memset(&step, 0, sizeof(step));
    tnc_vertical_load_results results;
    std::memset(&results, 0, sizeof(results));
    results.load_undamped = 3000.0;
    step.free_radius = 0.305;
    step.effective_radius_zero_load = 0.3;
    step.inclination_angle_raw = 0.4;
    ASSERT_EQ(0, tnc_set_effective_radius_car(thermal.model, &p, &p.vertical, &results, &step));
    EXPECT_NEAR(0.2978977334097048, step.effective_rolling_radius, 1e-15);
    // The motorcycle form starts from the zero-load radius 0.3 and scales the reduction by the
    // cosine of the raw inclination; the car form used the free radius and no angle.
    ASSERT_EQ(0, tnc_set_effective_radius_motorcycle(thermal.model, &p, &p.vertical, &results, &step));
    EXPECT_NEAR(0.3 - (0.305 - 0.2978977334097048) * std::cos(0.4), step.effective_rolling_radius, 1e-15);
}

namespace {

// A tyre with camber-deflection coefficients and the zero-filled contact and step of one evaluation.
class DeflectionStep : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The plain tyre leaves the three Q_CAM values at zero, which would make every camber
        // deflection 0. Its width and aspect ratio match the Cases table, so that table's loaded
        // result applies here.
        tyre = tnc_test::make_car_tyre(62);
        tyre.vertical.Q_CAM1 = 0.5;
        tyre.vertical.Q_CAM2 = 0.2;
        tyre.vertical.Q_CAM3 = 0.1;
        std::memset(&contact, 0, sizeof(contact));
        std::memset(&step, 0, sizeof(step));
    }

    tnc_tyre_properties tyre;
    tnc_contact contact;
    tnc_step_data step;
};

} // namespace

// The contact's 0.015 differs from 0.31 - 0.29 = 0.02 to show the source of each result: the car
// form works from the radii, the motorcycle form takes the contact's value.
TEST_F(DeflectionStep, CarSequenceAndMotorcycleContour)
{
    contact.road_contact.deflection_free_rolling = 0.015;
    step.free_radius = 0.31;
    step.loaded_radius = 0.29;
    step.effective_radius_zero_load = 0.31;
    step.inclination_angle = 0.1;
    step.inclination_angle_raw = 0.3; // raw beyond CAMMAX: only the motorcycle forms use it
    ASSERT_EQ(0, tnc_set_tyre_deflection_car(&contact, &tyre, &tyre.vertical, &step));
    EXPECT_NEAR(0.02, step.deflection_free_rolling, 1e-15);
    EXPECT_NEAR(0.0015744888367830443, step.deflection_camber, 1e-15);
    EXPECT_NEAR(0.02 + 0.0015744888367830443, step.tyre_deflection, 1e-15);

    std::memset(&step, 0, sizeof(step));
    // A marker value: the motorcycle form must leave the camber deflection untouched.
    step.deflection_camber = 123.0;
    step.inclination_angle_raw = 0.3;
    ASSERT_EQ(0, tnc_set_tyre_deflection_motorcycle(&contact, &tyre, &tyre.vertical, &step));
    EXPECT_EQ(0.015, step.deflection_free_rolling);
    EXPECT_DOUBLE_EQ(0.015 * std::cos(0.3), step.tyre_deflection);
    EXPECT_EQ(123.0, step.deflection_camber);
}

// The free radius minus the loaded radius is -0.04, which must not reach the total as a negative
// deflection.
TEST_F(DeflectionStep, LiftedWheelHasNone)
{
    step.free_radius = 0.31;
    step.loaded_radius = 0.35;
    step.effective_radius_zero_load = 0.31;
    tnc_set_tyre_deflection_car(&contact, &tyre, &tyre.vertical, &step);
    EXPECT_EQ(0.0, step.deflection_free_rolling);
    EXPECT_EQ(0.0, step.deflection_camber);
    EXPECT_EQ(0.0, step.tyre_deflection);
}

// The belt's own part is 0.31 - 0.295 = 0.015, but its camber part comes from the tyre's loaded
// radius 0.29 and deflection 0.02, so step.deflection_free_rolling must be filled before the call.
TEST_F(DeflectionStep, CarBeltUsesTheTyreCamberDeflection)
{
    step.free_radius = 0.31;
    step.loaded_radius = 0.29;
    step.deflection_free_rolling = 0.02;
    step.effective_radius_zero_load = 0.31;
    step.inclination_angle = 0.1;
    step.belt_geometry.loaded_belt_radius = 0.295;
    // The output geometry lies inside the step that is also passed as input.
    ASSERT_EQ(0, tnc_set_belt_deflection_car(&contact, &tyre, &tyre.vertical, &step, &step.belt_geometry));
    EXPECT_NEAR(0.015, step.belt_geometry.belt_deflection_free_rolling, 1e-15);
    EXPECT_NEAR(0.0015744888367830443, step.belt_geometry.belt_deflection_camber, 1e-15);
    EXPECT_NEAR(0.015 + 0.0015744888367830443, step.belt_geometry.belt_deflection_total, 1e-15);
}
