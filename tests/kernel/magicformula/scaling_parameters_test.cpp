// Effective scaling factors: raw factors, road friction, thermal scalings and the curvature reduction.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kernel/contact/tnc_contact.h"
#include "kernel/magicformula/tnc_scaling_parameters.h"
#include "kernel/temperature/tnc_temperature.h"
#include "mf_test_fixture.h"

namespace {

// Checks how raw tyre factors, road friction, road curvature and thermal scalings combine into the
// effective factors that the force model uses. Road supplies a contact record with just friction
// and curvature set, and most tests pass it with a filled tyre to tnc_update_scaling_parameters()
// and compare the output fields. The last test carries the result on into the force model to show
// which coefficients friction reaches.
struct Road {
    tnc_contact contact{};
    Road(double mu_x, double mu_y, double curvature)
    {
        contact.road_contact.effective_road_friction_coefficient_x = mu_x;
        contact.road_contact.effective_road_friction_coefficient_y = mu_y;
        contact.road_contact.external_road_curvature = curvature;
    }
};

// A tyre whose raw factors all differ, so that a factor read from the wrong key shows.
void distinct_factors(tnc_tyre_properties &t)
{
    tnc_tyre_properties_longitudinal &x = t.longitudinal;
    x.LCX = 1.01, x.LMUX = 1.02, x.LEX = 1.03, x.LKX = 1.04, x.LHX = 1.05, x.LVX = 1.06, x.LXAL = 1.07, x.LSGKP = 1.08;
    tnc_tyre_properties_lateral &y = t.lateral;
    y.LCY = 1.11, y.LMUY = 1.12, y.LEY = 1.13, y.LKY = 1.14, y.LKYC = 1.15, y.LHY = 1.16, y.LVY = 1.17, y.LYKA = 1.18;
    y.LVYKA = 1.19, y.LSGAL = 1.2;
    t.overturning.LMX = 1.21, t.overturning.LVMX = 1.22;
    tnc_tyre_properties_aligning &z = t.aligning;
    z.LTR = 1.23, z.LRES = 1.24, z.LS = 1.25, z.LMP = 1.26, z.LKZC = 1.27, z.LGYR = 1.28;
    t.general.LFZO = 1.29;
    t.rolling.LMY = 1.3;
}

TEST(ScalingParameters, StraightRoadWithoutThermalModelKeepsTheRawFactorsTimesFriction)
{
    tnc_tyre_properties t;
    mf_test::fill_tyre(t, 62);
    distinct_factors(t);
    // The two friction values differ, so swapping the directions would show in LMUX or LMUY.
    Road road(0.8, 0.7, 0.0);
    tnc_scaling_parameters s;
    // Fills the output with huge values, so a factor that the update fails to write cannot pass by
    // chance.
    std::memset(&s, 0x7f, sizeof s);
    ASSERT_EQ(0, tnc_update_scaling_parameters(&t, &road.contact, nullptr, &s));
    const struct {
        const char *name;
        double actual, expected;
    } rows[] = {
        {"LCX", s.longitudinal.LCX, 1.01},       {"LMUX", s.longitudinal.LMUX, 0.8 * 1.02},
        {"LEX", s.longitudinal.LEX, 1.03},       {"x offset", s.longitudinal.curvature_offset, 0.0},
        {"x stiffness", s.longitudinal.stiffness_scaling, 1.0}, {"LKX", s.longitudinal.LKX, 1.04},
        {"LHX", s.longitudinal.LHX, 1.05},       {"LVX", s.longitudinal.LVX, 1.06},
        {"LXAL", s.longitudinal.LXAL, 1.07},     {"LSGKP", s.longitudinal.LSGKP, 1.08},
        {"LCY", s.lateral.LCY, 1.11},            {"LMUY", s.lateral.LMUY, 0.7 * 1.12},
        {"LEY", s.lateral.LEY, 1.13},            {"y offset", s.lateral.curvature_offset, 0.0},
        {"y stiffness", s.lateral.stiffness_scaling, 1.0}, {"LKY", s.lateral.LKY, 1.14},
        {"LKYC", s.lateral.LKYC, 1.15},          {"LHY", s.lateral.LHY, 1.16},
        {"LVY", s.lateral.LVY, 1.17},            {"LYKA", s.lateral.LYKA, 1.18},
        {"LVYKA", s.lateral.LVYKA, 1.19},        {"LSGAL", s.lateral.LSGAL, 1.2},
        {"yaw", s.yaw.stiffness_scaling, 1.0},   {"LMX", s.overturning.LMX, 1.21},
        {"LVMX", s.overturning.LVMX, 1.22},      {"LTR", s.aligning.LTR, 1.23},
        {"LRES", s.aligning.LRES, 1.24},         {"LS", s.aligning.LS, 1.25},
        {"LMP", s.aligning.LMP, 1.26},           {"LKZC", s.aligning.LKZC, 1.27},
        {"LGYR", s.aligning.LGYR, 1.28},         {"LFZO", s.generic.LFZO, 1.29},
        {"LMY", s.resistance.LMY, 1.3},
    };
    // The name in each row identifies the failing factor, since all rows share this one check.
    for (const auto &r : rows) {
        EXPECT_DOUBLE_EQ(r.expected, r.actual) << r.name;
    }
}

TEST(ScalingParameters, CurvatureLowersTheStiffnessFactorsWithAFloor)
{
    tnc_tyre_properties t;
    mf_test::fill_tyre(t, 62);
    tnc_scaling_parameters s{};
    // Each factor falls linearly with curvature: at 20 the longitudinal one would be 1 - 0.1 * 20
    // = -1, and the floor of 0.01 replaces it.
    Road sharp(1.0, 1.0, 20.0);
    tnc_update_scaling_parameters(&t, &sharp.contact, nullptr, &s);
    EXPECT_EQ(0.01, s.longitudinal.LKX);
    EXPECT_EQ(0.01, s.lateral.LKY);
    EXPECT_EQ(0.01, s.aligning.LTR);
    // A negative curvature raises the factors instead. At -1 they become 1.1, 1.15 and 1.13, which
    // also shows the three different gradients, and no upper limit applies here.
    Road hollow(1.0, 1.0, -1.0);
    tnc_update_scaling_parameters(&t, &hollow.contact, nullptr, &s);
    EXPECT_DOUBLE_EQ(1.1, s.longitudinal.LKX);
    EXPECT_DOUBLE_EQ(1.15, s.lateral.LKY);
    EXPECT_DOUBLE_EQ(1.13, s.aligning.LTR);
    // A NaN factor must end at the floor instead of spreading into the forces.
    EXPECT_EQ(0.01, tnc_calculate_curvature_reduced_scaling(std::numeric_limits<double>::quiet_NaN(), 0.1, 0.0));
}

TEST(ScalingParameters, ThermalScalingsMultiplyTheirFactors)
{
    tnc_tyre_properties t;
    mf_test::fill_tyre(t, 70);
    // The test owns this object and releases it at the end; the check that follows must be fatal
    // because the pointer is dereferenced next.
    tnc_temperature *temperature = tnc_temperature_create(&t);
    ASSERT_NE(nullptr, temperature);
    double *sc = temperature->transient.scalings;
    // All scalings differ, so one applied to the wrong factor shows.
    sc[TNC_TEMPERATURE_SCALING_LONGITUDINAL_PEAK] = 0.9;
    sc[TNC_TEMPERATURE_SCALING_LONGITUDINAL_SLIP_STIFFNESS] = 0.8;
    sc[TNC_TEMPERATURE_SCALING_LATERAL_PEAK] = 0.7;
    sc[TNC_TEMPERATURE_SCALING_LATERAL_SLIP_STIFFNESS] = 0.6;
    sc[TNC_TEMPERATURE_SCALING_LONGITUDINAL_SHAPE] = 0.5;
    sc[TNC_TEMPERATURE_SCALING_LATERAL_SHAPE] = 0.4;
    sc[TNC_TEMPERATURE_SCALING_LONGITUDINAL_CURVATURE_OFFSET] = 0.3;
    sc[TNC_TEMPERATURE_SCALING_LATERAL_CURVATURE_OFFSET] = 0.2;
    sc[TNC_TEMPERATURE_SCALING_LONGITUDINAL_STIFFNESS] = 1.5;
    sc[TNC_TEMPERATURE_SCALING_LATERAL_STIFFNESS] = 1.6;
    sc[TNC_TEMPERATURE_SCALING_YAW_STIFFNESS] = 1.7;
    // Friction, curvature and heat act at once, to show that they multiply: LKX is 0.8 * 1.1 =
    // 0.88 and LMUX is 0.5 * 0.9 = 0.45.
    Road road(0.5, 0.25, -1.0);
    tnc_scaling_parameters s{};
    tnc_update_scaling_parameters(&t, &road.contact, temperature, &s);
    EXPECT_DOUBLE_EQ(0.5 * 0.9, s.longitudinal.LMUX);
    EXPECT_DOUBLE_EQ(0.8 * 1.1, s.longitudinal.LKX);
    EXPECT_DOUBLE_EQ(0.25 * 0.7, s.lateral.LMUY);
    EXPECT_DOUBLE_EQ(0.6 * 1.15, s.lateral.LKY);
    EXPECT_DOUBLE_EQ(0.5, s.longitudinal.LCX);
    EXPECT_DOUBLE_EQ(0.4, s.lateral.LCY);
    EXPECT_DOUBLE_EQ(0.3, s.longitudinal.curvature_offset);
    EXPECT_DOUBLE_EQ(0.2, s.lateral.curvature_offset);
    EXPECT_DOUBLE_EQ(1.5, s.longitudinal.stiffness_scaling);
    EXPECT_DOUBLE_EQ(1.6, s.lateral.stiffness_scaling);
    EXPECT_DOUBLE_EQ(1.7, s.yaw.stiffness_scaling);
    EXPECT_DOUBLE_EQ(1.13, s.aligning.LTR); // no thermal factor on the trail
    EXPECT_DOUBLE_EQ(1.0, s.lateral.LEY);
    tnc_temperature_delete(&temperature);
}

TEST(ScalingParameters, RoadFrictionScalesThePeakNotTheStiffness)
{
    mf_test::Evaluation dry(62, TNC_SLIP_MODE_PURE);
    dry.evaluate(4000.0, 0.01, 0.01);
    // Copies all records by value, so the changes to wet leave the dry results untouched.
    mf_test::Evaluation wet = dry;
    Road road(0.5, 0.5, 0.0);
    // Prepares the records without a road. The road factors must be set after it, and the model
    // then called directly, because another evaluate() would overwrite them.
    wet.evaluate(4000.0, 0.01, 0.01);
    tnc_update_scaling_parameters(&wet.tyre, &road.contact, nullptr, &wet.step.scaling_parameters);
    // Makes sure the coefficients compared below come from the second model call.
    std::memset(&wet.coefs, 0, sizeof wet.coefs);
    tnc_magic_formula(nullptr, &wet.mode, &wet.tyre, &wet.switches, &wet.step, &wet.input, &wet.coefs, &wet.result);
    EXPECT_DOUBLE_EQ(0.5 * dry.coefs.longitudinal.d, wet.coefs.longitudinal.d);
    EXPECT_DOUBLE_EQ(0.5 * dry.coefs.lateral.d, wet.coefs.lateral.d);
    // The vertical shift carries the friction factor as well, so it halves together with the peak.
    EXPECT_DOUBLE_EQ(0.5 * dry.coefs.longitudinal.sv, wet.coefs.longitudinal.sv);
    // Compared exactly: friction must not enter the stiffness at all, not even through rounding.
    EXPECT_EQ(dry.coefs.longitudinal.k, wet.coefs.longitudinal.k);
    EXPECT_EQ(dry.coefs.lateral.k, wet.coefs.lateral.k);
}

} // namespace
