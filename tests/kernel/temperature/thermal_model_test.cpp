// Thermal model: modes, start values, the implicit finite-element step (heat balance, uniform
// temperature), step counting, getters and the state image.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "generic/tnc_memory.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/temperature/tnc_temperature.h"
#include "kernel/vertical_load_module/vertical_test_tyre.h"
#include "platform/generic/tnc_simulation_mode.h"
#include "support/log_capture.h"

namespace {

const char *const kUnsupportedMode = "Not supported T&V model mode entered. Allowed values are integer [0 - 3]. "
                                     "Please see user manual for details";

// Zero-filled per-evaluation records of one thermal update.
struct thermal_inputs {
    tnc_vertical_load_results vertical;
    tnc_result_structure result;
    tnc_wheel_input wheel;
    tnc_mf_input slips;
    tnc_simulation_mode mode; // internal solver
    thermal_inputs()
    {
        std::memset(&vertical, 0, sizeof(vertical));
        std::memset(&result, 0, sizeof(result));
        std::memset(&wheel, 0, sizeof(wheel));
        std::memset(&slips, 0, sizeof(slips));
        std::memset(&mode, 0, sizeof(mode));
    }
    // => a wheel rolling at 20 m/s on a contact patch 12 cm long and 16 cm wide
    void set_rolling()
    {
        wheel.velocity.x = 20.0;
        wheel.spin_rate = 64.0;
        result.contact_patch_dimensions.half_length = 0.06;
        result.contact_patch_dimensions.half_width = 0.08;
    }
    // model, count => that many 0.1 s steps with these records
    void run(tnc_temperature *model, int steps = 1)
    {
        for (int i = 0; i < steps; ++i) {
            tnc_temperature_update_temperatures(model, &vertical, &result, &wheel, &slips);
        }
    }
};

// tyre record => the same tyre with every heat source and boundary flux switched off
tnc_tyre_properties insulated(tnc_tyre_properties p)
{
    p.tvx.HCV_IA = 0;
    p.tvx.HCV_RM = 0;
    p.tvx.HCV_AA_NOM = 0;
    p.tvx.HCV_AA_VX = 0;
    p.tvx.HCV_TR = 0;
    p.tvx.HCV_TR_VX = 0;
    p.tvx.QRR_EL = 0;
    return p;
}

// model => heat content 1^T M T of the node chain
double heat_content(const tnc_temperature *t)
{
    double sum = 0.0;
    for (int i = 0; i < TNC_TEMPERATURE_NODE_COUNT; ++i) {
        for (int j = 0; j < TNC_TEMPERATURE_NODE_COUNT; ++j) {
            sum += t->capacity_matrix[i * TNC_TEMPERATURE_NODE_COUNT + j] * t->transient.node_temperature[j];
        }
    }
    return sum;
}

using owned_model = tnc_test::owned_thermal_model;

} // namespace

TEST(ThermalModelMode, ConvertsTheFileValueByTruncation)
{
    struct row {
        double tv_model;
        int mode;
        bool warns;
    };
    const row rows[] = {{0.0, 0, false}, {1.0, 1, false}, {2.7, 2, false}, {3.0, 3, false}, {-0.5, 0, false},
                        {-1.0, 0, true}, {4.0, 0, true},  {NAN, 0, true},   {1e300, 0, true}};
    for (const row &r : rows) {
        tnc_test::log_capture log;
        EXPECT_EQ(r.mode, tnc_temperature_convert_temperature_mode(r.tv_model)) << r.tv_model;
        EXPECT_EQ(r.warns, log.contains(TNC_LOG_LEVEL_WARNING, kUnsupportedMode)) << r.tv_model;
    }
}

TEST(ThermalModelCreate, ModeZeroCarriesOnlyNeutralValues)
{
    tnc_tyre_properties p = tnc_test::make_car_tyre(62, 0.0);
    p.derived.pressure_increment = 0.05;
    owned_model m(&p);
    ASSERT_NE(nullptr, m.model);
    EXPECT_EQ(0, tnc_temperature_get_mode(m.model));
    EXPECT_EQ(8, m.model->bulk_node);
    EXPECT_DOUBLE_EQ(0.02, m.model->node_depths[9]);
    EXPECT_EQ(0.0, m.model->tread_area);
    EXPECT_EQ(0.0, tnc_temperature_get_tread_surface_temperature(m.model));
    EXPECT_EQ(1.0, tnc_temperature_get_longitudinal_peak_scaling(m.model));
    EXPECT_EQ(0.0, tnc_temperature_get_lateral_force_curvature_offset(m.model));
    EXPECT_EQ(1.0, tnc_temperature_get_yaw_stiffness_scaling(m.model));
    EXPECT_EQ(-1.0, m.model->transient.scaling_update_time);
    EXPECT_EQ(-1.0, m.model->transient.pressure_update_time);
    EXPECT_EQ(1.0, tnc_temperature_get_inflation_pressure_scaling(m.model));
    EXPECT_DOUBLE_EQ(0.05, tnc_temperature_get_dpi(m.model));
    EXPECT_DOUBLE_EQ(p.model.INFLPRES, tnc_temperature_get_inflation_pressure(m.model));
}

TEST(ThermalModelCreate, ActiveModesNeedModelVersion70)
{
    tnc_tyre_properties p = tnc_test::make_car_tyre(62, 2.0);
    tnc_test::log_capture log;
    owned_model m(&p);
    EXPECT_EQ(nullptr, m.model);
    EXPECT_TRUE(log.contains(TNC_LOG_LEVEL_WARNING, "Temperature and velocity model is only supported in FITTYPE_70"));
}

TEST(ThermalModelCreate, StartTemperaturesFollowTheTreadToLinerProfile)
{
    tnc_tyre_properties p = tnc_test::make_car_tyre(70, 2.0);
    p.initial_temperatures.INITTREAD = 300;
    p.initial_temperatures.INITLINER = 340;
    owned_model m(&p);
    ASSERT_NE(nullptr, m.model);
    const double expected[10] = {300, 310, 320, 330, 340, 340, 340, 340, 340, 340};
    for (int k = 0; k < 10; ++k) {
        EXPECT_DOUBLE_EQ(expected[k], m.model->transient.node_temperature[k]) << k;
        EXPECT_DOUBLE_EQ(expected[k], m.model->transient.saved_node_temperature[k]) << k;
    }
    EXPECT_EQ(305.0, tnc_temperature_get_core_temperature(m.model));
    EXPECT_EQ(295.0, m.model->transient.ambient_temperature);
    EXPECT_EQ(295.0, m.model->transient.road_temperature);
    EXPECT_EQ(0, m.model->transient.thermal_step_index);
    EXPECT_DOUBLE_EQ(6.28318530718 * 0.31 * 0.205, m.model->tread_area);
}

TEST(ThermalModelCreate, ImpossibleConductionMatrixFailsCleanly)
{
    tnc_tyre_properties p = tnc_test::make_car_tyre(70, 2.0);
    p.tvx.CPRHO = 0;
    p.tvx.LAMBDA_TR = 0;
    p.tvx.LAMBDA_BL = 0;
    tnc_test::log_capture log;
    owned_model m(&p);
    EXPECT_EQ(nullptr, m.model);
    EXPECT_GE(log.count(TNC_LOG_LEVEL_ERROR), 1u);
}

TEST(ThermalModelCreate, OutOfMemoryGivesNull)
{
    tnc_tyre_properties p = tnc_test::make_car_tyre(70, 3.0);
    tnc_memory_fail_after(0);
    tnc_temperature *t = tnc_temperature_create(&p);
    tnc_memory_fail_after(-1);
    EXPECT_EQ(nullptr, t);
}

TEST(ThermalModelStep, ConservesHeatWithoutSources)
{
    tnc_tyre_properties p = insulated(tnc_test::make_car_tyre(70, 2.0));
    p.initial_temperatures.INITTREAD = 360;
    p.initial_temperatures.INITLINER = 300;
    owned_model m(&p);
    ASSERT_NE(nullptr, m.model);
    thermal_inputs in;
    in.wheel.velocity.x = 20.0;
    const double before = heat_content(m.model);
    in.run(m.model, 200);
    EXPECT_NEAR(before, heat_content(m.model), 1e-10 * std::fabs(before));
    // Conduction alone evens the profile out: the surface cools, the liner warms.
    EXPECT_LT(tnc_temperature_get_tread_surface_temperature(m.model), 360.0);
    EXPECT_GT(tnc_temperature_get_inner_liner_temperature(m.model), 300.0);
    EXPECT_EQ(305.0, tnc_temperature_get_core_temperature(m.model));
}

TEST(ThermalModelStep, HoldsAUniformTemperature)
{
    tnc_tyre_properties p = insulated(tnc_test::make_car_tyre(70, 2.0));
    p.initial_temperatures.INITTREAD = 320;
    p.initial_temperatures.INITLINER = 320;
    owned_model m(&p);
    ASSERT_NE(nullptr, m.model);
    thermal_inputs in;
    in.run(m.model, 50);
    for (int k = 0; k < 10; ++k) {
        EXPECT_NEAR(320.0, m.model->transient.node_temperature[k], 1e-9) << k;
    }
}

TEST(ThermalModelStep, StaysUniformWhenItsSurroundingsShareItsTemperature)
{
    // Road, air, gas and rim at the tyre's own temperature, every coefficient of the boundary fluxes
    // set: no flux has a difference to act on, whatever its sign or its area.
    tnc_tyre_properties p = tnc_test::make_car_tyre(70, 2.0);
    p.tvx.HCV_TR_VX = 40;
    p.tvx.HCV_AA_VX = 5;
    p.tvx.QRR_EL = 0;
    p.initial_temperatures.INITTREAD = 300;
    p.initial_temperatures.INITLINER = 300;
    p.initial_temperatures.INITCOREAIR = 300;
    p.thermal_conditions.TAMB = 300;
    p.thermal_conditions.TROAD = 300;
    owned_model m(&p);
    ASSERT_NE(nullptr, m.model);
    thermal_inputs in;
    in.wheel.velocity.x = 30.0;
    in.wheel.spin_rate = 95.0;
    in.result.contact_patch_dimensions.half_length = 0.07;
    in.result.contact_patch_dimensions.half_width = 0.08;
    in.run(m.model, 50);
    for (int k = 0; k < 10; ++k) {
        EXPECT_NEAR(300.0, m.model->transient.node_temperature[k], 1e-9) << k;
    }
    EXPECT_NEAR(300.0, tnc_temperature_get_core_temperature(m.model), 1e-12);

    // A road 40 K warmer conducts 4ab (HCV_TR + HCV_TR_VX vr) 40 W into the surface for 0.1 s.
    m.model->transient.road_temperature = 340.0;
    const double before = heat_content(m.model);
    in.run(m.model);
    const double vr = (30.0 - 16.7) / 16.7;
    const double road = 4.0 * 0.07 * 0.08 * (500.0 + 40.0 * vr) * 40.0;
    EXPECT_NEAR(0.1 * road, heat_content(m.model) - before, 1e-9 * before);
    EXPECT_GT(tnc_temperature_get_tread_surface_temperature(m.model), 300.0);
}

TEST(ThermalModelStep, RollingHeatEntersTheTreadInFull)
{
    tnc_tyre_properties p = insulated(tnc_test::make_car_tyre(70, 2.0));
    p.tvx.QRR_EL = 0.1;
    p.tvx.QRR_VX = 0.2;
    owned_model m(&p);
    ASSERT_NE(nullptr, m.model);
    thermal_inputs in;
    in.wheel.velocity.x = 25.0;
    in.wheel.spin_rate = 80.0;
    in.result.contact_patch_dimensions.half_length = 0.07;
    const double r = 0.31 - 0.008;
    const double vr = (25.0 - 16.7) / 16.7;
    const double heat = (220000.0 * 220000.0 / (4.0 * 5e6) + 5e6 * 0.14 * 0.14 / (12.0 * r * r)) *
                        (0.008 * 0.205 * 2.0 * 3.14159265359 * r * 0.7 * 80.0 * 0.5 * 0.1) * (1.0 + 0.2 * vr);
    const double before = heat_content(m.model);
    in.run(m.model);
    // One implicit step: 10 M T_new = 10 M T_old + f, so the heat content grows by 0.1 s times the load.
    EXPECT_NEAR(0.1 * heat, heat_content(m.model) - before, 1e-9 * before);
    // Without a spin-rate input there is no rolling heat, whatever the wheel speed.
    in.wheel.spin_rate = 0.0;
    const double after_first = heat_content(m.model);
    in.run(m.model);
    EXPECT_NEAR(after_first, heat_content(m.model), 1e-10 * after_first);
}

TEST(ThermalModelStep, FrictionEfficiencyIsLimited)
{
    struct row {
        double etatr1;
        double eta;
    };
    const row rows[] = {{-3.0, 0.2}, {0.6, 0.6}, {7.0, 1.0}};
    for (const row &r : rows) {
        tnc_tyre_properties p = insulated(tnc_test::make_car_tyre(70, 2.0));
        p.tvx.ETATR1 = r.etatr1;
        owned_model m(&p);
        ASSERT_NE(nullptr, m.model);
        thermal_inputs in;
        in.wheel.velocity.x = 10.0;
        in.result.tyre_loads.contact_force.x = 2000.0;
        in.result.tyre_loads.contact_force.y = -1500.0;
        in.slips.kappa_kin = 0.05;
        in.slips.alpha_kin = 0.04;
        const double power = 2000.0 * 0.05 * 10.0 * 1.0 + 1500.0 * std::tan(0.04) * 10.0;
        const double before = heat_content(m.model);
        in.run(m.model);
        EXPECT_NEAR(0.1 * r.eta * power, heat_content(m.model) - before, 1e-9 * before) << r.etatr1;
    }
}

// A force against its slip (a slip state lagging a reversed slip, or over a gap stepped in one
// update the states from before it) makes the product of force and slip negative: that is no heat
// drawn out of the tread, which friction never does, but no friction heat at all.
TEST(ThermalModelStep, FrictionNeverCoolsTheTread)
{
    tnc_tyre_properties p = insulated(tnc_test::make_car_tyre(70, 2.0));
    owned_model m(&p);
    ASSERT_NE(nullptr, m.model);
    thermal_inputs in;
    in.wheel.velocity.x = 10.0;
    in.result.tyre_loads.contact_force.x = -2000.0;
    in.result.tyre_loads.contact_force.y = -1500.0;
    in.slips.kappa_kin = 0.05;
    in.slips.alpha_kin = -0.04;
    const double before = heat_content(m.model);
    const double surface = tnc_temperature_get_tread_surface_temperature(m.model);
    in.run(m.model, 99);
    EXPECT_NEAR(before, heat_content(m.model), 1e-10 * before);
    EXPECT_GE(tnc_temperature_get_tread_surface_temperature(m.model), surface - 1e-9);
}

TEST(ThermalModelStep, GasFollowsTheLinerAndTheRim)
{
    tnc_tyre_properties p = tnc_test::make_car_tyre(70, 2.0);
    p.initial_temperatures.INITLINER = 330;
    p.initial_temperatures.INITCOREAIR = 300;
    owned_model m(&p);
    ASSERT_NE(nullptr, m.model);
    thermal_inputs in;
    in.run(m.model);
    const double r0 = 0.31;
    const double rim = 0.19;
    const double expected =
        300.0 + 0.1 * (50.0 * (330.0 - 300.0) * 2.0 * r0 - 20.0 * (300.0 - 295.0) * 2.0 * rim) /
                    (1230.0 * (r0 * r0 - rim * rim));
    EXPECT_DOUBLE_EQ(expected, tnc_temperature_get_core_temperature(m.model));
    EXPECT_EQ(330.0, m.model->transient.saved_node_temperature[9]);
}

TEST(ThermalModelUpdate, RunsTheStepsDueAtRateTen)
{
    tnc_tyre_properties p = tnc_test::make_car_tyre(70, 2.0);
    owned_model m(&p);
    ASSERT_NE(nullptr, m.model);
    thermal_inputs in;
    struct row {
        double time;
        int index;
    };
    // The first update runs trunc(10 (t + 1e-5)) steps; less than 0.1 s later none; a jump of 1 s ten.
    const row rows[] = {{0.35, 3}, {0.38, 3}, {0.399995, 4}, {1.4, 14}};
    for (const row &r : rows) {
        in.result.time = r.time;
        EXPECT_EQ(0, tnc_temperature_update_model(m.model, &in.vertical, &in.result, &in.wheel, &in.slips, &in.mode));
        EXPECT_EQ(r.index, m.model->transient.thermal_step_index) << r.time;
    }
}

// The thermal steps count from their origin: a start at 0.05 s takes its first step at 0.15 s and
// says so beforehand; a state whose origin is 0 (an image of an earlier version) keeps to the host's
// 0.1 s grid, as that version did. A gap is counted in thermal steps from the origin, far from 0
// as near it.
TEST(ThermalModelUpdate, TheStepsCountFromTheirOrigin)
{
    struct row {
        double origin;
        double time;
        int index;
    };
    const row rows[] = {{0.05, 0.149, 0}, {0.05, 0.15, 1}, {0.05, 0.349, 2}, {0.0, 0.149, 1}, {0.0, 0.2, 2},
                        {1e8, 1e8 + 0.35, 3}};
    for (const row &r : rows) {
        tnc_tyre_properties p = tnc_test::make_car_tyre(70, 2.0);
        owned_model m(&p);
        ASSERT_NE(nullptr, m.model);
        thermal_inputs in;
        tnc_temperature_start_clock(m.model, r.origin);
        EXPECT_EQ(r.origin, m.model->transient.step_origin);
        EXPECT_EQ(r.index > 0 ? TNC_TRUE : TNC_FALSE, tnc_temperature_steps_are_due(m.model, r.time)) << r.time;
        EXPECT_EQ(TNC_TRUE, tnc_temperature_is_behind(m.model, r.time));
        in.result.time = r.time;
        EXPECT_EQ(0, tnc_temperature_update_model(m.model, &in.vertical, &in.result, &in.wheel, &in.slips, &in.mode));
        EXPECT_EQ(r.index, m.model->transient.thermal_step_index) << r.origin << " " << r.time;
        EXPECT_EQ(TNC_FALSE, tnc_temperature_steps_are_due(m.model, r.time));
        EXPECT_EQ(TNC_FALSE, tnc_temperature_time_is_beyond_gap(m.model, r.time + 10.0));
        EXPECT_EQ(TNC_TRUE, tnc_temperature_time_is_beyond_gap(m.model, r.time + 10.2));
    }
}

TEST(ThermalModelUpdate, TimeGoingBackwardsFails)
{
    tnc_tyre_properties p = tnc_test::make_car_tyre(70, 3.0);
    owned_model m(&p);
    ASSERT_NE(nullptr, m.model);
    thermal_inputs in;
    in.result.time = 1.0;
    ASSERT_EQ(0, tnc_temperature_update_model(m.model, &in.vertical, &in.result, &in.wheel, &in.slips, &in.mode));
    const tnc_temperature_transient_values before = m.model->transient;
    tnc_test::log_capture log;
    in.result.time = 0.5;
    EXPECT_EQ(-1, tnc_temperature_update_model(m.model, &in.vertical, &in.result, &in.wheel, &in.slips, &in.mode));
    EXPECT_TRUE(log.contains(TNC_LOG_LEVEL_ERROR, "Simulation time is going backwards"));
    EXPECT_EQ(0, std::memcmp(before.node_temperature, m.model->transient.node_temperature,
                             sizeof(before.node_temperature)));
}

// A host that integrates the states retries a rejected step from before a thermal step its stages
// took. With the external solver an update within the thermal step before the thermal clock (up to
// 0.1 s behind it) succeeds and leaves the thermal state as it stands; further behind, and with the
// internal solver any time behind, it is refused. Either way the clock stays, and the next update
// takes the steps due from it.
TEST(ThermalModelUpdate, WithTheExternalSolverATimeWithinTheLastThermalStepKeepsTheState)
{
    struct row {
        int external_solver;
        double time;
        int status;
    };
    const row rows[] = {{1, 0.499, 0},   {1, 0.45, 0},   {1, 0.4, 0}, {1, 0.3999, -1},
                        {1, 0.2, -1},    {0, 0.499, -1}, {0, 0.45, -1}};
    for (const row &r : rows) {
        tnc_tyre_properties p = tnc_test::make_car_tyre(70, 2.0);
        owned_model m(&p);
        ASSERT_NE(nullptr, m.model);
        thermal_inputs in;
        in.mode.external_solver = r.external_solver;
        in.set_rolling();
        in.result.time = 0.5;
        ASSERT_EQ(0, tnc_temperature_update_model(m.model, &in.vertical, &in.result, &in.wheel, &in.slips, &in.mode));
        const tnc_temperature_transient_values before = m.model->transient;
        tnc_test::log_capture log;
        in.result.time = r.time;
        EXPECT_EQ(r.status, tnc_temperature_update_model(m.model, &in.vertical, &in.result, &in.wheel, &in.slips,
                                                         &in.mode))
            << r.external_solver << " " << r.time;
        EXPECT_EQ(r.status != 0, log.contains(TNC_LOG_LEVEL_ERROR, "Simulation time is going backwards"))
            << r.external_solver << " " << r.time;
        EXPECT_EQ(0, std::memcmp(&before, &m.model->transient, sizeof(before))) << r.external_solver << " " << r.time;
        in.result.time = 0.6;
        ASSERT_EQ(0, tnc_temperature_update_model(m.model, &in.vertical, &in.result, &in.wheel, &in.slips, &in.mode));
        EXPECT_EQ(6, m.model->transient.thermal_step_index);
    }
}

TEST(ThermalModelUpdate, ModesZeroAndOneNeverStep)
{
    for (double mode : {0.0, 1.0}) {
        tnc_tyre_properties p = tnc_test::make_car_tyre(70, mode);
        owned_model m(&p);
        ASSERT_NE(nullptr, m.model);
        thermal_inputs in;
        in.result.time = 5.0;
        EXPECT_EQ(0, tnc_temperature_update_model(m.model, &in.vertical, &in.result, &in.wheel, &in.slips, &in.mode));
        EXPECT_EQ(0, m.model->transient.thermal_step_index);
    }
}

TEST(ThermalModelGetters, BulkTemperatureInterpolatesInDepth)
{
    tnc_tyre_properties p = tnc_test::make_car_tyre(70, 2.0);
    owned_model m(&p);
    ASSERT_NE(nullptr, m.model);
    m.model->transient.node_temperature[7] = 330.0;
    m.model->transient.node_temperature[8] = 318.0;
    EXPECT_NEAR((0.004 * 330.0 + 0.002 * 318.0) / 0.006, tnc_temperature_get_tread_bulk_temperature(m.model), 1e-12);
}

TEST(ThermalModelImage, RestoredStateContinuesIdentically)
{
    tnc_tyre_properties p = tnc_test::make_car_tyre(70, 3.0);
    owned_model a(&p);
    owned_model b(&p);
    ASSERT_NE(nullptr, a.model);
    ASSERT_NE(nullptr, b.model);
    thermal_inputs in;
    in.set_rolling();
    in.result.time = 2.0;
    tnc_temperature_update_model(a.model, &in.vertical, &in.result, &in.wheel, &in.slips, &in.mode);
    tnc_temperature_transient_values image;
    tnc_temperature_get_transient_values(&image, a.model);
    tnc_temperature_set_transient_values(b.model, &image);
    in.result.time = 3.0;
    tnc_temperature_update_model(a.model, &in.vertical, &in.result, &in.wheel, &in.slips, &in.mode);
    tnc_temperature_update_model(b.model, &in.vertical, &in.result, &in.wheel, &in.slips, &in.mode);
    EXPECT_EQ(0, std::memcmp(&a.model->transient, &b.model->transient, sizeof(tnc_temperature_transient_values)));
    EXPECT_EQ(30, b.model->transient.thermal_step_index);
}

// A state fits a model of its own kind only: one without temperatures holds the neutral values
// whatever its step counter says, one with temperatures holds the model's ambient and road
// temperatures (the only ones no step changes); the others may be any number, far beyond the tyre's
// data below 0 K too.
TEST(ThermalModelImage, AStateFitsOnlyAModelOfItsKind)
{
    tnc_tyre_properties off_properties = tnc_test::make_car_tyre(70, 0.0);
    tnc_tyre_properties on_properties = tnc_test::make_car_tyre(70, 2.0);
    owned_model off(&off_properties);
    owned_model on(&on_properties);
    ASSERT_NE(nullptr, off.model);
    ASSERT_NE(nullptr, on.model);
    thermal_inputs in;
    in.set_rolling();
    in.result.time = 3.0;
    ASSERT_EQ(0, tnc_temperature_update_model(on.model, &in.vertical, &in.result, &in.wheel, &in.slips, &in.mode));

    EXPECT_EQ(TNC_TRUE, tnc_temperature_state_fits(off.model, &off.model->transient));
    EXPECT_EQ(TNC_TRUE, tnc_temperature_state_fits(on.model, &on.model->transient));
    EXPECT_EQ(TNC_FALSE, tnc_temperature_state_fits(on.model, &off.model->transient));
    EXPECT_EQ(TNC_FALSE, tnc_temperature_state_fits(off.model, &on.model->transient));

    tnc_temperature_transient_values state = off.model->transient;
    state.thermal_step_index = 1000;
    EXPECT_EQ(TNC_TRUE, tnc_temperature_state_fits(off.model, &state));
    state.scalings[TNC_TEMPERATURE_SCALING_LATERAL_PEAK] = 1.01;
    EXPECT_EQ(TNC_FALSE, tnc_temperature_state_fits(off.model, &state));

    state = on.model->transient;
    state.saved_node_temperature[9] = 0.0;
    state.core_temperature = -20.0;
    EXPECT_EQ(TNC_TRUE, tnc_temperature_state_fits(on.model, &state));
    state.ambient_temperature += 0.5;
    EXPECT_EQ(TNC_FALSE, tnc_temperature_state_fits(on.model, &state));
    state = on.model->transient;
    state.road_temperature = 0.0;
    EXPECT_EQ(TNC_FALSE, tnc_temperature_state_fits(on.model, &state));
}

// The scalings a state holds fit where the formulas and their filters can leave them: curvature
// offsets in [0, 1]; the pressure ratio and offset within the data's pressure range (100 to 350 kPa
// at 220 kPa) in temperature mode 3, at 1 and 0 in the modes that never form them. The other
// scalings may be any number.
TEST(ThermalModelImage, ScalingsFitWhereTheFormulasLeaveThem)
{
    tnc_tyre_properties scaling_properties = tnc_test::make_car_tyre(70, 2.0);
    tnc_tyre_properties pressure_properties = tnc_test::make_car_tyre(70, 3.0);
    owned_model scaling(&scaling_properties);
    owned_model pressure(&pressure_properties);
    ASSERT_NE(nullptr, scaling.model);
    ASSERT_NE(nullptr, pressure.model);
    const double low = 100000.0 / 220000.0;
    const double high = 350000.0 / 220000.0;
    struct fit_case {
        const char *name;
        void (*set)(tnc_temperature_transient_values &, double, double);
        int fits_mode_2;
        int fits_mode_3;
    };
    const fit_case cases[] = {
        {"as created", [](tnc_temperature_transient_values &, double, double) {}, TNC_TRUE, TNC_TRUE},
        {"negative slip stiffness",
         [](tnc_temperature_transient_values &v, double, double) {
             v.scalings[TNC_TEMPERATURE_SCALING_LATERAL_SLIP_STIFFNESS] = -2.0;
         },
         TNC_TRUE, TNC_TRUE},
        {"curvature offset 1",
         [](tnc_temperature_transient_values &v, double, double) {
             v.scalings[TNC_TEMPERATURE_SCALING_LONGITUDINAL_CURVATURE_OFFSET] = 1.0;
         },
         TNC_TRUE, TNC_TRUE},
        {"curvature offset above 1",
         [](tnc_temperature_transient_values &v, double, double) {
             v.scalings[TNC_TEMPERATURE_SCALING_LATERAL_CURVATURE_OFFSET] = 1.001;
         },
         TNC_FALSE, TNC_FALSE},
        {"curvature offset below 0",
         [](tnc_temperature_transient_values &v, double, double) {
             v.scalings[TNC_TEMPERATURE_SCALING_LONGITUDINAL_CURVATURE_OFFSET] = -1e-6;
         },
         TNC_FALSE, TNC_FALSE},
        {"pressure at the low end",
         [](tnc_temperature_transient_values &v, double lo, double) {
             v.inflation_pressure_scaling = lo;
             v.normalized_pressure_offset = lo - 1.0;
         },
         TNC_FALSE, TNC_TRUE},
        {"pressure at the high end",
         [](tnc_temperature_transient_values &v, double, double hi) {
             v.inflation_pressure_scaling = hi;
             v.normalized_pressure_offset = hi - 1.0;
         },
         TNC_FALSE, TNC_TRUE},
        {"pressure ratio beyond the high end",
         [](tnc_temperature_transient_values &v, double, double hi) { v.inflation_pressure_scaling = hi * 1.0001; },
         TNC_FALSE, TNC_FALSE},
        {"pressure offset below the low end's",
         [](tnc_temperature_transient_values &v, double lo, double) { v.normalized_pressure_offset = lo - 1.0001; },
         TNC_FALSE, TNC_FALSE},
    };
    for (const fit_case &c : cases) {
        tnc_temperature_transient_values state = scaling.model->transient;
        c.set(state, low, high);
        EXPECT_EQ(c.fits_mode_2, tnc_temperature_scalings_fit(scaling.model, &state)) << c.name;
        state = pressure.model->transient;
        c.set(state, low, high);
        EXPECT_EQ(c.fits_mode_3, tnc_temperature_scalings_fit(pressure.model, &state)) << c.name;
    }
}

TEST(ThermalModelWarnings, UntestedCombinationsAreNamed)
{
    tnc_tyre_properties p = tnc_test::make_car_tyre(70, 1.0);
    p.derived.tyre_type = TNC_TYRE_TYPE_MOTORCYCLE;
    owned_model m(&p);
    ASSERT_NE(nullptr, m.model);
    tnc_simulation_mode mode;
    std::memset(&mode, 0, sizeof(mode));
    mode.dynamics_mode = TNC_DYNAMICS_MODE_RIGID_RING;
    tnc_test::log_capture log;
    tnc_initialisation_warn_untested_temperature_modes(m.model, &p, &mode);
    EXPECT_EQ(2u, log.count(TNC_LOG_LEVEL_WARNING));
    m.model->mode = 0;
    log.clear();
    tnc_initialisation_warn_untested_temperature_modes(m.model, &p, &mode);
    EXPECT_EQ(0u, log.count(TNC_LOG_LEVEL_WARNING));
}
