// Temperature and velocity scalings: normalisation, modes, the first-order filter, pressure, and
// the operating points where the formulas have no value of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/temperature/tnc_temperature.h"
#include "kernel/vertical_load_module/vertical_test_tyre.h"
#include "support/log_capture.h"

namespace {

using owned_model = tnc_test::owned_thermal_model;

// Records of one scaling update at a rolling, loaded operating point.
struct operating_point {
    tnc_result_structure result;
    tnc_wheel_input wheel;
    tnc_mf_input slips;
    explicit operating_point(double fz = 4000.0, double vx = 16.7)
    {
        std::memset(&result, 0, sizeof(result));
        std::memset(&wheel, 0, sizeof(wheel));
        std::memset(&slips, 0, sizeof(slips));
        result.tyre_loads.contact_force.z = fz;
        result.contact_patch_dimensions.half_length = 0.07;
        wheel.velocity.x = vx;
    }
};

// tyre record, surface and bulk temperature => model with that uniform tread state
void set_tread(tnc_temperature *t, double temperature)
{
    for (double &node : t->transient.node_temperature) {
        node = temperature;
    }
}

// model, operating point, tread and gas temperature, time => the scalings and the pressure ratio filtered
// at that time from those temperatures
void filter_at(tnc_temperature *t, operating_point *op, double tread, double gas, double time)
{
    set_tread(t, tread);
    t->transient.core_temperature = gas;
    op->result.time = time;
    tnc_temperature_update_scaling(t, &op->result, &op->wheel, &op->slips);
    tnc_temperature_update_pressure_scaling(t, time);
}

double raw_of(const tnc_temperature *t, const operating_point &op, int index)
{
    double raw[TNC_TEMPERATURE_SCALING_COUNT];
    tnc_temperature_update_scaling_raw(t, &op.result, &op.wheel, &op.slips, raw);
    return raw[index];
}

} // namespace

TEST(TemperatureScalingFormulas, PeakScalingIsOneAtTheReferenceAndPeakAtTheOptimum)
{
    tnc_tyre_properties p = tnc_test::make_car_tyre(70, 2.0);
    owned_model m(&p);
    ASSERT_NE(nullptr, m.model);
    operating_point op; // Fz = FNOMIN: dfz = 0, reference temperature PDXT3 = 320
    set_tread(m.model, 320.0);
    EXPECT_NEAR(1.0, raw_of(m.model, op, TNC_TEMPERATURE_SCALING_LONGITUDINAL_PEAK), 1e-12);
    set_tread(m.model, 350.0);
    EXPECT_NEAR(1.1, raw_of(m.model, op, TNC_TEMPERATURE_SCALING_LONGITUDINAL_PEAK), 1e-12);
    set_tread(m.model, 318.0);
    EXPECT_NEAR(1.0, raw_of(m.model, op, TNC_TEMPERATURE_SCALING_LATERAL_PEAK), 1e-12);
}

TEST(TemperatureScalingFormulas, SlipStiffnessScalingIsOneAtReferenceSpeedAndTemperature)
{
    tnc_tyre_properties p = tnc_test::make_car_tyre(70, 2.0);
    owned_model m(&p);
    ASSERT_NE(nullptr, m.model);
    set_tread(m.model, 330.0); // Teff = PKXT5
    operating_point op(4000.0, 16.7);
    EXPECT_NEAR(1.0, raw_of(m.model, op, TNC_TEMPERATURE_SCALING_LONGITUDINAL_SLIP_STIFFNESS), 1e-12);
    EXPECT_NEAR(1.0, raw_of(m.model, op, TNC_TEMPERATURE_SCALING_LATERAL_SLIP_STIFFNESS), 1e-12);
    // A neutral slip stiffness leaves the carcass stiffnesses unscaled.
    EXPECT_NEAR(1.0, raw_of(m.model, op, TNC_TEMPERATURE_SCALING_LONGITUDINAL_STIFFNESS), 1e-12);
    EXPECT_NEAR(1.0, raw_of(m.model, op, TNC_TEMPERATURE_SCALING_YAW_STIFFNESS), 1e-12);
}

TEST(TemperatureScalingFormulas, HandValuesAwayFromTheReference)
{
    // Load, speed, temperatures and slips all off their reference values and every load, speed and
    // temperature coefficient set, so that each of the eleven formulas is checked term by term.
    tnc_tyre_properties p = tnc_test::make_car_tyre(70, 2.0);
    tnc_tyre_properties_tvx &t = p.tvx;
    t.PDXT4 = 5.0;
    t.PDXV1 = 2.0;
    t.PKXT3 = 0.1;
    t.PKXT4 = 0.05;
    t.PKXT6 = 4.0;
    t.PKXV3 = 0.2;
    t.PEXT2 = 0.3;
    t.PEXV1 = 0.1;
    t.PDYT4 = -4.0;
    t.PDYV1 = 1.5;
    t.PKYT3 = 0.2;
    t.PKYT6 = -3.0;
    t.PKYV3 = 0.1;
    t.PEYT4 = 0.2;
    t.PEYV1 = 0.05;
    owned_model m(&p);
    ASSERT_NE(nullptr, m.model);
    set_tread(m.model, 340.0);
    operating_point op(5000.0, 20.0);
    op.slips.kappa_kin = 0.05;  // longitudinal curvature offset from PEXT1, PEXT2
    op.slips.alpha_kin = -0.03; // lateral curvature offset from PEYT3, PEYT4
    double raw[TNC_TEMPERATURE_SCALING_COUNT];
    ASSERT_EQ(0, tnc_temperature_update_scaling_raw(m.model, &op.result, &op.wheel, &op.slips, raw));
    const double expected[TNC_TEMPERATURE_SCALING_COUNT] = {
        1.0893916415415763, 1.0499020773228338,   1.0778727799722034, 1.0547046978946664,
        1.0232412499216164, 1.061927116273136,    0.010223209142189988, 0.010914621341951257,
        1.0092189611091251, 1.009600555691502,    1.004292120941258};
    for (int i = 0; i < TNC_TEMPERATURE_SCALING_COUNT; ++i) {
        EXPECT_NEAR(expected[i], raw[i], 1e-13) << i;
    }
}

// The structural stiffness is the carcass and the tread in series, and only the tread's part is
// scaled: the whole scales at least not at all and at most as the tread, whatever the load, speed and
// temperature. Far beyond the data's loads the cornering stiffness falls toward zero, the tread's
// share of the compliance passes 1, and the formula as it stands gave negative and huge scalings
// there (a lateral scaling of -1.3 at 80 times the nominal load and 30 m/s).
TEST(TemperatureScalingFormulas, CarcassScalingsLieBetweenOneAndTheTreadsScaling)
{
    tnc_tyre_properties p = tnc_test::make_car_tyre(70, 2.0);
    owned_model m(&p);
    ASSERT_NE(nullptr, m.model);
    struct carcass {
        int scaling;
        int tread;
    };
    const carcass pairs[] = {
        {TNC_TEMPERATURE_SCALING_LONGITUDINAL_STIFFNESS, TNC_TEMPERATURE_SCALING_LONGITUDINAL_SLIP_STIFFNESS},
        {TNC_TEMPERATURE_SCALING_LATERAL_STIFFNESS, TNC_TEMPERATURE_SCALING_LATERAL_SLIP_STIFFNESS},
        {TNC_TEMPERATURE_SCALING_YAW_STIFFNESS, TNC_TEMPERATURE_SCALING_LATERAL_SLIP_STIFFNESS},
    };
    for (double load_ratio : {0.5, 1.0, 2.0, 5.0, 20.0, 80.0}) {
        for (double vx : {0.0, 10.0, 30.0}) {
            for (double tread : {290.0, 330.0, 370.0}) {
                set_tread(m.model, tread);
                operating_point op(load_ratio * p.model.FNOMIN, vx);
                op.result.contact_patch_dimensions.half_length = 0.07 * std::sqrt(load_ratio);
                double raw[TNC_TEMPERATURE_SCALING_COUNT];
                tnc_temperature_update_scaling_raw(m.model, &op.result, &op.wheel, &op.slips, raw);
                for (const carcass &c : pairs) {
                    const double lo = std::min(1.0, raw[c.tread]);
                    const double hi = std::max(1.0, raw[c.tread]);
                    EXPECT_GE(raw[c.scaling], lo * (1.0 - 1e-12)) << load_ratio << " " << vx << " " << tread;
                    EXPECT_LE(raw[c.scaling], hi * (1.0 + 1e-12)) << load_ratio << " " << vx << " " << tread;
                }
            }
        }
    }
}

TEST(TemperatureScalingFormulas, ShapeScalingAtPcx1OneTakesTheUpperBranch)
{
    tnc_tyre_properties p = tnc_test::make_car_tyre(70, 2.0);
    p.longitudinal.PCX1 = 1.0;
    owned_model m(&p);
    ASSERT_NE(nullptr, m.model);
    set_tread(m.model, 320.0); // raw peak scaling 1
    operating_point op;
    const double s = 1.0 - 0.6366197629629073 * std::asin(0.999);
    EXPECT_NEAR(s + 1.0, raw_of(m.model, op, TNC_TEMPERATURE_SCALING_LONGITUDINAL_SHAPE), 1e-12);
}

TEST(TemperatureScalingFormulas, CurvatureOffsetUsesTheCoefficientsOfTheSlipSign)
{
    tnc_tyre_properties p = tnc_test::make_car_tyre(70, 2.0);
    p.tvx.PEXT1 = 0.5;
    p.tvx.PEXT3 = 2.0;
    owned_model m(&p);
    ASSERT_NE(nullptr, m.model);
    set_tread(m.model, 336.0); // (T0 - D)/D = 0.05
    operating_point op;
    op.slips.kappa_kin = 0.1;
    EXPECT_NEAR(0.025, raw_of(m.model, op, TNC_TEMPERATURE_SCALING_LONGITUDINAL_CURVATURE_OFFSET), 1e-12);
    op.slips.kappa_kin = -0.1;
    EXPECT_NEAR(0.1, raw_of(m.model, op, TNC_TEMPERATURE_SCALING_LONGITUDINAL_CURVATURE_OFFSET), 1e-12);
    set_tread(m.model, 300.0); // below the reference: clamped at 0
    EXPECT_EQ(0.0, raw_of(m.model, op, TNC_TEMPERATURE_SCALING_LONGITUDINAL_CURVATURE_OFFSET));
}

TEST(TemperatureScalingFormulas, NaturalOffValuesGiveFiniteScalings)
{
    tnc_tyre_properties p = tnc_test::make_car_tyre(70, 2.0);
    p.tvx.PDXT5 = 0.0; // flat temperature curve: F = 1
    p.tvx.PDYT3 = p.tvx.PDYT2; // reference at the optimum: F = 1 as well
    p.tvx.PKXV1 = 0.0;
    owned_model m(&p);
    ASSERT_NE(nullptr, m.model);
    set_tread(m.model, 300.0);
    operating_point op(4000.0, 10.0);
    EXPECT_DOUBLE_EQ(1.1, raw_of(m.model, op, TNC_TEMPERATURE_SCALING_LONGITUDINAL_PEAK));
    EXPECT_DOUBLE_EQ(1.08, raw_of(m.model, op, TNC_TEMPERATURE_SCALING_LATERAL_PEAK));
    // PKXV1 = 0 takes the limit of atan(c v)/atan(c), so it joins the values of a small PKXV1 smoothly.
    const double at_zero = raw_of(m.model, op, TNC_TEMPERATURE_SCALING_LONGITUDINAL_SLIP_STIFFNESS);
    ASSERT_TRUE(std::isfinite(at_zero));
    p.tvx.PKXV1 = 1e-6;
    EXPECT_NEAR(at_zero, raw_of(m.model, op, TNC_TEMPERATURE_SCALING_LONGITUDINAL_SLIP_STIFFNESS), 1e-9);
    double raw[TNC_TEMPERATURE_SCALING_COUNT];
    tnc_temperature_update_scaling_raw(m.model, &op.result, &op.wheel, &op.slips, raw);
    for (double r : raw) {
        EXPECT_TRUE(std::isfinite(r));
    }
}

TEST(TemperatureScalingFilter, FirstUpdateCopiesLaterUpdatesFilter)
{
    tnc_tyre_properties p = tnc_test::make_car_tyre(70, 2.0);
    owned_model m(&p);
    ASSERT_NE(nullptr, m.model);
    operating_point op;
    set_tread(m.model, 350.0);
    const double raw_hot = raw_of(m.model, op, TNC_TEMPERATURE_SCALING_LONGITUDINAL_PEAK);
    op.result.time = 0.0;
    tnc_temperature_update_scaling(m.model, &op.result, &op.wheel, &op.slips);
    EXPECT_EQ(raw_hot, tnc_temperature_get_longitudinal_peak_scaling(m.model));
    EXPECT_EQ(1, m.model->scaled_once);
    EXPECT_EQ(0.0, m.model->transient.scaling_update_time);

    set_tread(m.model, 320.0); // raw value 1
    tnc_temperature_update_scaling(m.model, &op.result, &op.wheel, &op.slips); // same time: no change
    EXPECT_EQ(raw_hot, tnc_temperature_get_longitudinal_peak_scaling(m.model));

    op.result.time = 0.001;
    tnc_temperature_update_scaling(m.model, &op.result, &op.wheel, &op.slips);
    EXPECT_NEAR(raw_hot + (1.0 - raw_hot) * 62.8318530718 * 0.001, tnc_temperature_get_longitudinal_peak_scaling(m.model),
                1e-12);

    // 30 ms later the explicit step's gain would be 1.9, and the value would overshoot the raw one: the
    // gain is held at 1, and the filter takes the raw value.
    op.result.time = 0.031;
    tnc_temperature_update_scaling(m.model, &op.result, &op.wheel, &op.slips);
    EXPECT_NEAR(raw_of(m.model, op, TNC_TEMPERATURE_SCALING_LONGITUDINAL_PEAK),
                tnc_temperature_get_longitudinal_peak_scaling(m.model), 1e-15);
}

// Whatever the time since the last update, the filtered scalings and pressure ratio end between the
// values they held and the raw ones (the explicit step without a limit overshoots past 1/62.83 s and
// diverges between updates 33 ms apart); past 1/62.83 s they take the raw values.
TEST(TemperatureScalingFilter, AGapOfAnyLengthEndsBetweenTheHeldAndTheRawValue)
{
    const double gaps[] = {0.001, 0.0159, 0.016, 0.033, 0.05, 9.9};
    for (double gap : gaps) {
        tnc_tyre_properties p = tnc_test::make_car_tyre(70, 3.0);
        owned_model m(&p);
        ASSERT_NE(nullptr, m.model);
        operating_point op;
        filter_at(m.model, &op, 350.0, 1.1 * p.tvx.PPT1, 0.0);
        const tnc_temperature_transient_values held = m.model->transient;

        set_tread(m.model, 320.0);
        double raw[TNC_TEMPERATURE_SCALING_COUNT];
        tnc_temperature_update_scaling_raw(m.model, &op.result, &op.wheel, &op.slips, raw);
        filter_at(m.model, &op, 320.0, p.tvx.PPT1, gap);

        const double gain = std::min(1.0, 62.8318530718 * gap);
        struct filtered {
            double held;
            double raw;
            double now;
        };
        std::vector<filtered> values = {{held.inflation_pressure_scaling, 1.0,
                                         tnc_temperature_get_inflation_pressure_scaling(m.model)}};
        for (int i = 0; i < TNC_TEMPERATURE_SCALING_COUNT; ++i) {
            values.push_back({held.scalings[i], raw[i], m.model->transient.scalings[i]});
        }
        for (const filtered &v : values) {
            EXPECT_GE(v.now, std::min(v.held, v.raw) - 1e-15) << gap;
            EXPECT_LE(v.now, std::max(v.held, v.raw) + 1e-15) << gap;
            EXPECT_NEAR(v.held + (v.raw - v.held) * gain, v.now, 1e-15) << gap;
        }
    }
}

// An update behind the last one (a host's retry from before a rejected stage) filters nothing and
// leaves the filters' time where it was, so that the next update filters only the time beyond it.
TEST(TemperatureScalingFilter, AnUpdateBehindTheLastChangesNothingAndLeavesTheFiltersTime)
{
    tnc_tyre_properties p = tnc_test::make_car_tyre(70, 3.0);
    owned_model m(&p);
    ASSERT_NE(nullptr, m.model);
    operating_point op;
    filter_at(m.model, &op, 350.0, p.tvx.PPT1, 0.0);
    filter_at(m.model, &op, 320.0, 1.1 * p.tvx.PPT1, 0.101);
    const tnc_temperature_transient_values ahead = m.model->transient;

    filter_at(m.model, &op, 360.0, 1.2 * p.tvx.PPT1, 0.099);
    const tnc_temperature_transient_values &now = m.model->transient;
    EXPECT_EQ(0, std::memcmp(ahead.scalings, now.scalings, sizeof(ahead.scalings)));
    EXPECT_EQ(0.101, now.scaling_update_time);
    EXPECT_EQ(ahead.inflation_pressure_scaling, now.inflation_pressure_scaling);
    EXPECT_EQ(ahead.normalized_pressure_offset, now.normalized_pressure_offset);
    EXPECT_EQ(0.101, now.pressure_update_time);

    op.result.time = 0.102;
    const double raw = raw_of(m.model, op, TNC_TEMPERATURE_SCALING_LATERAL_PEAK);
    tnc_temperature_update_scaling(m.model, &op.result, &op.wheel, &op.slips);
    const double held = ahead.scalings[TNC_TEMPERATURE_SCALING_LATERAL_PEAK];
    EXPECT_NEAR(held + (raw - held) * 62.8318530718 * (0.102 - 0.101),
                tnc_temperature_get_lateral_peak_scaling(m.model), 1e-15);
    EXPECT_EQ(0.102, m.model->transient.scaling_update_time);
}

// A first update at -1 s is a time like any other: the filters mark that they have started, and the
// next update filters. A state without the mark (an image of an earlier version) has started when its
// time is not -1, and has not when it is.
TEST(TemperatureScalingFilter, AFirstUpdateAtMinusOneSecondStartsTheFilters)
{
    tnc_tyre_properties p = tnc_test::make_car_tyre(70, 3.0);
    owned_model m(&p);
    ASSERT_NE(nullptr, m.model);
    operating_point op;
    EXPECT_EQ(TNC_FALSE, tnc_temperature_scalings_filtered(&m.model->transient));
    filter_at(m.model, &op, 350.0, 1.1 * p.tvx.PPT1, -1.0);
    EXPECT_EQ(TNC_TRUE, tnc_temperature_scalings_filtered(&m.model->transient));
    EXPECT_EQ(1.0, m.model->transient.pressure_filtered);
    const tnc_temperature_transient_values held = m.model->transient;
    set_tread(m.model, 320.0);
    op.result.time = -0.999;
    const double raw = raw_of(m.model, op, TNC_TEMPERATURE_SCALING_LATERAL_PEAK);
    filter_at(m.model, &op, 320.0, p.tvx.PPT1, -0.999);
    const double start = held.scalings[TNC_TEMPERATURE_SCALING_LATERAL_PEAK];
    EXPECT_NEAR(start + (raw - start) * 62.8318530718 * 0.001, tnc_temperature_get_lateral_peak_scaling(m.model),
                1e-12);
    EXPECT_NE(1.0, tnc_temperature_get_inflation_pressure_scaling(m.model));
    EXPECT_NE(held.inflation_pressure_scaling, tnc_temperature_get_inflation_pressure_scaling(m.model));

    tnc_temperature_transient_values earlier = held;
    earlier.scaling_filtered = 0.0;
    earlier.scaling_update_time = 2.0;
    EXPECT_EQ(TNC_TRUE, tnc_temperature_scalings_filtered(&earlier));
    earlier.scaling_update_time = -1.0;
    EXPECT_EQ(TNC_FALSE, tnc_temperature_scalings_filtered(&earlier));
}

TEST(TemperatureScalingFilter, AirborneTyreKeepsTheLastValuesAndNoNaN)
{
    tnc_tyre_properties p = tnc_test::make_car_tyre(70, 2.0);
    owned_model m(&p);
    ASSERT_NE(nullptr, m.model);
    set_tread(m.model, 340.0);
    operating_point op;
    tnc_temperature_update_scaling(m.model, &op.result, &op.wheel, &op.slips);
    const tnc_temperature_transient_values loaded = m.model->transient;

    operating_point air(0.0); // no load, no contact patch
    air.result.contact_patch_dimensions.half_length = 0.0;
    air.result.time = 0.01;
    tnc_temperature_update_scaling(m.model, &air.result, &air.wheel, &air.slips);
    for (int i = 0; i < TNC_TEMPERATURE_SCALING_COUNT; ++i) {
        EXPECT_TRUE(std::isfinite(m.model->transient.scalings[i])) << i;
    }
    EXPECT_EQ(loaded.scalings[TNC_TEMPERATURE_SCALING_LONGITUDINAL_STIFFNESS],
              m.model->transient.scalings[TNC_TEMPERATURE_SCALING_LONGITUDINAL_STIFFNESS]);

    // Back on the road the filter goes on from the held values.
    op.result.time = 0.02;
    tnc_temperature_update_scaling(m.model, &op.result, &op.wheel, &op.slips);
    for (int i = 0; i < TNC_TEMPERATURE_SCALING_COUNT; ++i) {
        EXPECT_TRUE(std::isfinite(m.model->transient.scalings[i])) << i;
    }
}

TEST(TemperatureScalingFilter, AirborneFirstUpdateKeepsNeutralValues)
{
    tnc_tyre_properties p = tnc_test::make_car_tyre(70, 2.0);
    owned_model m(&p);
    ASSERT_NE(nullptr, m.model);
    operating_point air(0.0);
    air.result.contact_patch_dimensions.half_length = 0.0;
    tnc_temperature_update_scaling(m.model, &air.result, &air.wheel, &air.slips);
    EXPECT_EQ(1.0, tnc_temperature_get_longitudinal_stiffness_scaling(m.model));
    EXPECT_EQ(1.0, tnc_temperature_get_lateral_stiffness_scaling(m.model));
    EXPECT_EQ(1.0, tnc_temperature_get_yaw_stiffness_scaling(m.model));
}

TEST(TemperatureScalingModes, ModeZeroChangesNothing)
{
    tnc_tyre_properties p = tnc_test::make_car_tyre(70, 0.0);
    p.derived.pressure_increment = -0.1;
    owned_model m(&p);
    ASSERT_NE(nullptr, m.model);
    operating_point op;
    tnc_temperature_update_scaling(m.model, &op.result, &op.wheel, &op.slips);
    tnc_temperature_update_pressure_scaling(m.model, 0.0);
    for (int i = 0; i < TNC_TEMPERATURE_SCALING_COUNT; ++i) {
        const bool offset = i == TNC_TEMPERATURE_SCALING_LONGITUDINAL_CURVATURE_OFFSET ||
                            i == TNC_TEMPERATURE_SCALING_LATERAL_CURVATURE_OFFSET;
        EXPECT_EQ(offset ? 0.0 : 1.0, m.model->transient.scalings[i]) << i;
    }
    EXPECT_EQ(1.0, tnc_temperature_get_inflation_pressure_scaling(m.model));
    EXPECT_EQ(-0.1, tnc_temperature_get_dpi(m.model));
    EXPECT_EQ(0, m.model->scaled_once);
}

TEST(TemperatureScalingModes, ModeOneFormsTheScalingsOnce)
{
    tnc_tyre_properties p = tnc_test::make_car_tyre(70, 1.0);
    owned_model m(&p);
    ASSERT_NE(nullptr, m.model);
    operating_point op(4000.0);
    tnc_temperature_update_scaling(m.model, &op.result, &op.wheel, &op.slips);
    const tnc_temperature_transient_values first = m.model->transient;
    operating_point other(7000.0, 30.0);
    other.result.time = 1.0;
    tnc_temperature_update_scaling(m.model, &other.result, &other.wheel, &other.slips);
    EXPECT_EQ(0, std::memcmp(first.scalings, m.model->transient.scalings, sizeof(first.scalings)));
}

TEST(TemperatureScalingPressure, RatioFollowsTheGasAndIsLimitedOnce)
{
    tnc_tyre_properties p = tnc_test::make_car_tyre(70, 3.0);
    p.model.INFLPRES = 200000;
    p.model.NOMPRES = 250000;
    p.derived.pressure_increment = (200000.0 - 250000.0) / 250000.0;
    owned_model m(&p);
    ASSERT_NE(nullptr, m.model);
    m.model->transient.core_temperature = 335.5; // ratio 1.1
    tnc_test::log_capture log;
    tnc_temperature_update_pressure_scaling(m.model, 0.0);
    EXPECT_NEAR(1.1, tnc_temperature_get_inflation_pressure_scaling(m.model), 1e-12);
    EXPECT_NEAR(220000.0, tnc_temperature_get_inflation_pressure(m.model), 1e-6);
    // pressure_increment + offset = (ratio INFLPRES - NOMPRES) / NOMPRES
    EXPECT_NEAR((220000.0 - 250000.0) / 250000.0, tnc_temperature_get_dpi(m.model), 1e-12);
    EXPECT_EQ(0.0, m.model->transient.pressure_update_time);

    m.model->transient.core_temperature = 3050.0; // ratio 10, far above PRESMAX / INFLPRES
    for (double t : {0.5, 1.0}) {
        tnc_temperature_update_pressure_scaling(m.model, t);
    }
    EXPECT_EQ(1u, log.count(TNC_LOG_LEVEL_WARNING));
    double raw[2];
    tnc_temperature_update_pressure_scaling_raw(m.model, raw);
    EXPECT_DOUBLE_EQ(350000.0 / 200000.0, raw[0]);
}

TEST(TemperatureScalingPressure, OtherModesKeepRatioOne)
{
    tnc_tyre_properties p = tnc_test::make_car_tyre(70, 2.0);
    owned_model m(&p);
    ASSERT_NE(nullptr, m.model);
    m.model->transient.core_temperature = 400.0;
    tnc_temperature_update_pressure_scaling(m.model, 1.0);
    EXPECT_EQ(1.0, tnc_temperature_get_inflation_pressure_scaling(m.model));
    EXPECT_EQ(0.0, tnc_temperature_get_normalized_pressure_offset(m.model));
}
