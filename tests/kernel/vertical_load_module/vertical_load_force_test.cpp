// Vertical force law: nominal stiffness, the inverse law, model-version set-up, correction factor,
// bottoming, damping, bounds, and the rigid-ring series law.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/dynamics/tnc_transient_coefs.h"
#include "kernel/vertical_load_module/tnc_vertical_load_module.h"
#include "kernel/vertical_load_module/vertical_test_tyre.h"

namespace {

// tyre => its deflection for the force F through the step form of the inverse law
double deflection_for(const tnc_tyre_properties &p, double force)
{
    // The record is cleared first because the inverse law fills in only its own results. The
    // address of the by-value parameter is passed, so the caller's force is untouched.
    tnc_step_data step;
    std::memset(&step, 0, sizeof(step));
    EXPECT_EQ(0, tnc_set_vertical_force_state(&p, &p.vertical, &force, &step));
    return step.tyre_deflection;
}

// Evaluates F = FNOMIN (Q_FZ1 u + Q_FZ2 u^2) fcorr with u = deflection / UNLOADED_RADIUS. The
// bottoming force is passed as zero, so the result is the carcass law alone.
double force_at(const tnc_tyre_properties &p, double deflection, double fcorr = 1.0)
{
    return tnc_calculate_vertical_force(p.model.UNLOADED_RADIUS, p.model.FNOMIN, deflection, p.vertical.Q_FZ1,
                                        p.vertical.Q_FZ2, 0.0, fcorr);
}

// Gives the slope of the same law at a deflection, with the correction factor fixed at 1, so it
// pairs with force_at() only when that uses its default.
double stiffness_at(const tnc_tyre_properties &p, double deflection)
{
    return tnc_calculate_vertical_carcass_stiffness(p.model.UNLOADED_RADIUS, p.model.FNOMIN, deflection,
                                                    p.vertical.Q_FZ1, p.vertical.Q_FZ2, 0.0, 1.0);
}

// version, Q_FZ2 => tyre with the load law set up as at kernel initialisation
tnc_tyre_properties tyre_with_law(int version, double q_fz2)
{
    // Q_FZ2 has to be in place before the set-up runs, because Q_FZ1 is derived from it: sqrt((R0
    // Cz / Fz0)^2 - 4 Q_FZ2). With R0 Cz / Fz0 = 17.05 and Q_FZ2 = 15 this is sqrt(290.7 - 60) =
    // 15.19.
    tnc_tyre_properties p = tnc_test::make_car_tyre(version);
    p.vertical.Q_FZ2 = q_fz2;
    EXPECT_EQ(0, tnc_set_quadratic_load_dependency(&p, &p.vertical));
    return p;
}

} // namespace

TEST(VerticalLoadLaw, StiffnessAtTheNominalLoadIsTheFileStiffness)
{
    // Each Q_FZ2 stays below 290.7 / 4 = 72.7, so a real linear coefficient exists. Version 6 is
    // here to show that the result also holds when the quadratic term is dropped.
    const struct {
        int version;
        double q_fz2;
    } cases[] = {{62, 15.0}, {62, 40.0}, {70, 5.0}, {6, 15.0}, {60, 0.0}};
    for (const auto &c : cases) {
        const tnc_tyre_properties p = tyre_with_law(c.version, c.q_fz2);
        // The nominal deflection depends on Q_FZ2, so it comes from the inverse law and not from
        // FNOMIN divided by the stiffness, which is right only for a linear law.
        const double nominal = deflection_for(p, p.model.FNOMIN);
        EXPECT_NEAR(p.model.FNOMIN, force_at(p, nominal), 1e-9 * p.model.FNOMIN) << c.version << " " << c.q_fz2;
        EXPECT_NEAR(p.vertical.VERTICAL_STIFFNESS, stiffness_at(p, nominal), 1e-9 * p.vertical.VERTICAL_STIFFNESS)
            << c.version << " " << c.q_fz2;
    }
}

TEST(VerticalLoadLaw, InverseLawRoundTrips)
{
    // Fz0 Q_FZ2 / R0^2 is 0.5e-5 here. The plain root formula would divide by this near-zero term
    // and lose digits to cancellation, so the round trip covers it too.
    const double tiny = 0.5e-5 * 0.31 * 0.31 / 4000.0; // below the threshold of the set-up
    // With -20 the linear coefficient is sqrt(290.7 + 80) = 19.25 and the law peaks near 18.5 kN.
    // The largest load asked for, 9000 / 0.8 = 11250 N, is still below that peak, so a deflection
    // exists for each case.
    for (double q_fz2 : {0.0, 15.0, -20.0, tiny}) {
        const tnc_tyre_properties p = tyre_with_law(62, q_fz2);
        for (double force : {10.0, 500.0, 4000.0, 9000.0}) {
            const double deflection = deflection_for(p, force);
            EXPECT_GT(deflection, 0.0);
            EXPECT_NEAR(force, force_at(p, deflection), 1e-9 * force) << q_fz2 << " " << force;
            // The loaded-radius query asks for the deflection of F / fcorr: the law with fcorr gives F.
            const double fcorr = 0.8;
            // For 4000 N the deflection is that of 5000 N, and the factor 0.8 brings the force
            // back to 4000 N.
            EXPECT_NEAR(force, force_at(p, deflection_for(p, force / fcorr), fcorr), 1e-9 * force)
                << q_fz2 << " " << force;
        }
    }
}

TEST(VerticalLoadLaw, OldModelVersionsAreLinear)
{
    // Version 6 discards the 15 given here, so Q_FZ1 becomes the full 17.05 and the stiffness is
    // Cz at any deflection. The last check is then 220000 * 0.012 * 1.3 = 3432 N.
    const tnc_tyre_properties p = tyre_with_law(6, 15.0);
    EXPECT_EQ(0.0, p.vertical.Q_FZ2);
    EXPECT_DOUBLE_EQ(0.31 * 220000.0 / 4000.0, p.vertical.Q_FZ1);
    EXPECT_NEAR(220000.0 * 0.012 * 1.3, force_at(p, 0.012, 1.3), 1e-9);
}

TEST(VerticalLoadLaw, NegligibleQuadraticTermKeepsTheLinearCoefficient)
{
    const double tiny = 0.9e-5 * 0.31 * 0.31 / 4000.0;
    const tnc_tyre_properties p = tyre_with_law(62, tiny);
    // The small term is kept in the tyre, unlike for the old versions. Only its share in the
    // linear coefficient is left out.
    EXPECT_EQ(tiny, p.vertical.Q_FZ2);
    EXPECT_DOUBLE_EQ(0.31 * 220000.0 / 4000.0, p.vertical.Q_FZ1);
}

TEST(VerticalLoadLaw, QuadraticTermStifferThanTheFileGivesNoNaN)
{
    // (R0 Cz / Fz0)^2 = 290.7 < 4 Q_FZ2: no real linear coefficient exists.
    const tnc_tyre_properties p = tyre_with_law(62, 100.0);
    // The linear coefficient falls back to zero and leaves a purely quadratic law: at 0.02 m it
    // gives 4000 * 100 * (0.02 / 0.31)^2, about 1665 N, and 4000 N needs 0.031 m.
    EXPECT_EQ(0.0, p.vertical.Q_FZ1);
    EXPECT_TRUE(std::isfinite(force_at(p, 0.02)));
    EXPECT_GT(force_at(p, 0.02), 0.0);
    EXPECT_TRUE(std::isfinite(deflection_for(p, 4000.0)));
}

TEST(VerticalLoadLaw, SofteningLawBeyondItsApexGivesTheApex)
{
    const tnc_tyre_properties p = tyre_with_law(62, -20.0);
    // The law peaks where Q_FZ1 = 40 u, so u = 0.481 and the deflection is about 0.149 m. A load
    // of 1e7 N has no real root, and the answer is held at that point, where the slope is zero.
    const double beyond = deflection_for(p, 1e7);
    ASSERT_TRUE(std::isfinite(beyond));
    EXPECT_NEAR(0.0, stiffness_at(p, beyond), 1e-6 * p.vertical.VERTICAL_STIFFNESS);
}

TEST(VerticalLoadLaw, NoDeflectionNoForceEvenWhenBottoming)
{
    const tnc_tyre_properties p = tyre_with_law(62, 15.0);
    EXPECT_EQ(0.0, tnc_calculate_vertical_force(0.31, 4000, 0.0, p.vertical.Q_FZ1, 15.0, 5000.0, 1.0));
    EXPECT_EQ(0.0, tnc_calculate_vertical_force(0.31, 4000, -0.01, p.vertical.Q_FZ1, 15.0, 5000.0, 1.0));
    // The larger of the two forces counts, not their sum: the carcass gives only about 197 N at 1
    // mm, so the result is exactly the bottoming force.
    EXPECT_EQ(5e4, tnc_calculate_vertical_force(0.31, 4000, 0.001, p.vertical.Q_FZ1, 15.0, 5e4, 1.0));
    // The penetration is 0.19 + 0.01 - 0.17 = 0.03 m, which gives 60 kN. At a radius of 0.2 it is
    // zero.
    EXPECT_DOUBLE_EQ(2e6 * 0.03, tnc_calculate_bottoming_force(0.19, 0.01, 2e6, 0.17));
    EXPECT_EQ(0.0, tnc_calculate_bottoming_force(0.19, 0.01, 2e6, 0.2));
}

TEST(CorrectionFactor, HandValuesAndFloor)
{
    // 1 + |W| Q_V2 R0 / V0 - a^2 - b^2 - |g| Q_CAM = 1 + 0.0371257... - 0.04 - 0.01 - 0.005
    const double speed = 50.0 * 0.04 * 0.31 / 16.7;
    // Spin, camber and one filter force are negative, so a lost absolute value or square would
    // show. The bracket is 0.98213 and the pressure term multiplies it by 1.07.
    EXPECT_NEAR((1.0 + speed - 0.04 - 0.01 - 0.005) * (1.0 + 0.7 * 0.1),
                tnc_calculate_fcorr(0.2, -0.1, 0.31, 16.7, 0.04, 0.7, 0.1, -50.0, -0.05, 0.1), 1e-15);
    // The bracket would be 1 - 4 = -3. The floor of 0.5 applies before the pressure factor, hence
    // 0.535 and not 0.5.
    EXPECT_DOUBLE_EQ(0.5 * 1.07, tnc_calculate_fcorr(2.0, 0.0, 0.31, 16.7, 0.04, 0.7, 0.1, 0.0, 0.0, 0.0));
    EXPECT_NEAR(std::pow(1.0 + 0.31 * 1.5, -1.0 / 3.0), tnc_calculate_fcorr_external_curvature(1.0, 0.31, 1.5),
                1e-15);
    // These make 1 + R0 * curvature zero and -2.1, where a plain power of -1/3 gives infinity and
    // NaN.
    for (double curvature : {-1.0 / 0.31, -10.0}) {
        EXPECT_TRUE(std::isfinite(tnc_calculate_fcorr_external_curvature(1.0, 0.31, curvature))) << curvature;
    }
}

TEST(VerticalDamping, RampsOverTwiceTheHalfWidth)
{
    // The half width is about 0.45 mm. The coefficient is half of 500 there and full from twice
    // that deflection on, so contact starts without a jump in the damping force.
    const double d = 0.025 * 4000.0 / 220000.0;
    struct row {
        double deflection;
        double coefficient;
    };
    const row rows[] = {{-0.01, 0.0}, {0.0, 0.0}, {d, 250.0}, {2.0 * d, 500.0}, {0.05, 500.0}};
    for (const row &r : rows) {
        int status = 0;
        EXPECT_NEAR(r.coefficient * -0.2, tnc_calculate_vertical_damping(&status, 4000, 220000, 500, -0.2, r.deflection),
                    1e-9)
            << r.deflection;
        EXPECT_EQ(0, status);
    }
    int status = 0;
    // A negative stiffness would give a negative ramp width; it is reported through the status and
    // the force is zero.
    EXPECT_EQ(0.0, tnc_calculate_vertical_damping(&status, 4000, -220000, 500, -0.2, 0.01));
    EXPECT_EQ(-1, status);
}

TEST(LoadBounds, ScaleFactorAndIncrements)
{
    EXPECT_DOUBLE_EQ(0.5, tnc_calculate_linear_scale_factor(50.0, 100.0, 1.0));
    EXPECT_EQ(1.0, tnc_calculate_linear_scale_factor(150.0, 100.0, 1.0));
    // Zero load over a zero minimum would be 0 / 0, and it must count as unscaled.
    EXPECT_EQ(1.0, tnc_calculate_linear_scale_factor(0.0, 0.0, 1.0));
    // The start value of -1 shows that the zero checked below was really written.
    double s = -1.0;
    const double negative = -300.0;
    const double fzmin = 100.0;
    const double lfzo = 2.0;
    tnc_set_scale_factor_impl(&negative, &fzmin, &lfzo, &s);
    EXPECT_EQ(0.0, s);
    // A load that is not a number counts as no load: max(0, NaN) is 0, so s = 0, not 1.
    const double not_a_number = NAN;
    s = -1.0;
    tnc_set_scale_factor_impl(&not_a_number, &fzmin, &lfzo, &s);
    EXPECT_EQ(0.0, s);
    EXPECT_DOUBLE_EQ(0.25, tnc_calculate_vertical_load_increment(1.0, 4000.0, 5000.0));
    // The nominal load is scaled first: (2000 - 2 * 2000) / (2 * 2000) = -0.5.
    EXPECT_DOUBLE_EQ(-0.5, tnc_calculate_vertical_load_increment(2.0, 2000.0, 2000.0));
    EXPECT_DOUBLE_EQ(2e5 * 1e5 / 1e5, tnc_calculate_residual_stiffness_vertical(2e5, 1e5));
}

TEST(RigidRingLaw, SeriesSpringsCarryTheSameForce)
{
    const tnc_tyre_properties p = tyre_with_law(62, 15.0);
    const double r0 = 0.31;
    const double cbz = 2e6;
    // Q_FZ1 stays the value derived for 15 even when the quadratic term is zero. The series
    // balance has to hold for any pair of coefficients, so they need not match the file stiffness.
    for (double q_fz2 : {0.0, 15.0}) {
        for (double deflection : {0.002, 0.01, 0.03}) {
            const double force = tnc_calculate_vertical_force_rigid_ring(r0, 4000.0, deflection, p.vertical.Q_FZ1,
                                                                         q_fz2, 0.0, 1.0, cbz);
            // The tyre's own law at the deflection plus the belt spring's share gives the same force back.
            const double u = deflection / r0 + force / (cbz * r0);
            // The force appears on both sides, since the belt share F / Cbz depends on it. For the
            // linear case at 0.01 m the force is about 2173 N and u is 0.0358 instead of 0.0323.
            const double tyre = 4000.0 * (p.vertical.Q_FZ1 * u + q_fz2 * u * u);
            EXPECT_NEAR(force, tyre, 1e-6 * force) << q_fz2 << " " << deflection;
        }
    }
    EXPECT_EQ(0.0, tnc_calculate_vertical_force_rigid_ring(r0, 4000.0, 0.0, p.vertical.Q_FZ1, 15.0, 1e5, 1.0, cbz));
}

TEST(RigidRingLaw, SoftBeltUsesTheFloor)
{
    const double a = 220.0 * 4000.0;
    const double cbz = a / 0.31; // 1 - A / (Cbz R0) = 0
    // The vanishing denominator is replaced by 0.001, so the force is large but finite, about
    // 2.84e7 N.
    EXPECT_DOUBLE_EQ(0.01 / 0.31 * a / 0.001,
                     tnc_calculate_vertical_force_linear(0.31, 4000.0, 0.01, 220.0, 0.0, 0.0, 1.0, cbz));
    EXPECT_DOUBLE_EQ(220.0 * 4000.0 / 0.31,
                     tnc_calculate_vertical_carcass_stiffness_rigid_ring(0.31, 4000.0, 0.01, 220.0, 0.0, 0.0, 1.0));
}

TEST(QuadraticRoot, NegativeDiscriminantIsForcedReal)
{
    // The discriminant 4 - 20 is taken as zero, leaving -b / 2a = -1. In the next case it is 16,
    // and the smaller of the roots -3 and 1 is returned.
    EXPECT_DOUBLE_EQ(-1.0, tnc_quadratic_forced_real_min_root(1.0, 2.0, 5.0));
    EXPECT_DOUBLE_EQ(-3.0, tnc_quadratic_forced_real_min_root(1.0, 2.0, -3.0));
}

TEST(UndampedLoadCorrection, MotorcycleAddsTheLateralCarcassForceCarLeaves)
{
    tnc_tyre_properties p = tnc_test::make_car_tyre(62);
    p.derived.pressure_increment = 0.1;
    p.longitudinal_structure.PCFX3 = 0.4; // the pressure coefficient of this term
    p.lateral_structure.PCFY3 = 9.0;      // not this one
    tnc_test::owned_thermal_model thermal(&p);
    ASSERT_NE(nullptr, thermal.model);
    tnc_vertical_load_results results;
    std::memset(&results, 0, sizeof(results));
    results.load_undamped = 3000.0;
    // The load is both input and output of these calls. This one leaves it at 3000 N, so the
    // camber correction below starts from the same value.
    ASSERT_EQ(0, tnc_vertical_load_undamped_no_correction(thermal.model, &p, 0.01, 0.3, &results));
    EXPECT_EQ(3000.0, results.load_undamped);
    ASSERT_EQ(0, tnc_vertical_load_undamped_apply_camber_correction(thermal.model, &p, 0.01, 0.3, &results));
    const double sine = std::sin(0.3);
    // The pressure factor is 1.04, so the lateral part is about 136 N and the total about 3002 N.
    // Using PCFY3 would give a factor of 1.9.
    EXPECT_NEAR(3000.0 * std::cos(0.3) + (1.0 + 0.4 * 0.1) * 150000.0 * 0.01 * sine * sine, results.load_undamped,
                1e-9);
}

TEST(ResidualStiffness, MotorcycleSetsCarLeaves)
{
    tnc_transient_coefs coefs;
    std::memset(&coefs, 0, sizeof(coefs));
    coefs.longitudinal.belt_translational_stiffness = 3e5;
    coefs.radial.carcass_stiffness = 2e5;
    tnc_set_residual_stiffness_vertical_unset(&coefs.longitudinal, &coefs.radial);
    EXPECT_EQ(0.0, coefs.radial.residual_stiffness);
    tnc_set_residual_stiffness_vertical(&coefs.longitudinal, &coefs.radial);
    // Springs in series: 3e5 * 2e5 / (3e5 - 2e5) = 6e5.
    EXPECT_DOUBLE_EQ(6e5, coefs.radial.residual_stiffness);
    // A belt softer than the carcass is held at 1.01 times it: a stiff but positive residual spring.
    coefs.longitudinal.belt_translational_stiffness = 1e5;
    // Without the limit the difference of the stiffnesses would be negative and so would the
    // result, -2e5.
    tnc_set_residual_stiffness_vertical(&coefs.longitudinal, &coefs.radial);
    EXPECT_NEAR(101.0 * 2e5, coefs.radial.residual_stiffness, 1e-6);
}
