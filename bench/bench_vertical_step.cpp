// One vertical-load minor step (force law, damping, effective radius, rim and contact-patch velocities,
// slips) and one thermal step, as the evaluation runs them for a rolling car tyre on a flat road.
#include <benchmark/benchmark.h>

#include <cstring>

#include "kernel/contact/tnc_contact.h"
#include "kernel/contact/tnc_contact_patch_dimensions.h"
#include "kernel/dynamics/tnc_frames.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/dynamics/tnc_transient_coefs.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "kernel/temperature/tnc_temperature.h"
#include "kernel/vertical_load_module/tnc_vertical_load_module.h"
#include "platform/generic/tnc_simulation_mode.h"

namespace {

// => a car tyre with the values the vertical step and the thermal model read
tnc_tyre_properties bench_tyre()
{
    tnc_tyre_properties p;
    // Everything not assigned below stays zero, so a model term that needs another coefficient
    // must have it added here.
    std::memset(&p, 0, sizeof(p));
    p.model.FITTYP = 70;
    // The enum form of the fit type is set alongside FITTYP and has to carry the same number.
    p.model.fittype_enum.isSet = 1;
    p.model.fittype_enum.value = 70;
    p.model.LONGVL = 16.7;
    p.model.UNLOADED_RADIUS = 0.31;
    // Inflation pressure equals nominal pressure, so the relative pressure deviation is (220000 -
    // 220000) / 220000 = 0.
    p.model.INFLPRES = 220000;
    p.model.NOMPRES = 220000;
    p.model.FNOMIN = 4000;
    p.operating_ranges.FZMIN = 100;
    p.operating_ranges.FZMAX = 12000;
    p.operating_ranges.CAMMIN = -0.2;
    p.operating_ranges.CAMMAX = 0.2;
    p.general.LFZO = 1.0;
    p.general.WIDTH = 0.205;
    p.dimension.RIM_RADIUS = 0.19;
    p.model_settings.VXLOW = 1.0;
    p.contact.Q_RA1 = 0.5;
    p.contact.Q_RA2 = 1.0;
    p.contact.Q_RB1 = 1.0;
    p.contact.Q_RB2 = -0.5;
    p.vertical.VERTICAL_STIFFNESS = 220000;
    p.vertical.Q_RE0 = 1.0;
    p.vertical.Q_V1 = 7e-4;
    p.vertical.Q_V2 = 0.04;
    p.vertical.Q_FZ2 = 15.0;
    p.vertical.PFZ1 = 0.7;
    p.vertical.BOTTOM_OFFST = 0.01;
    p.vertical.BOTTOM_STIFF = 2e6;
    p.vertical.BREFF = 8.0;
    p.vertical.DREFF = 0.26;
    p.vertical.FREFF = 0.07;
    p.vertical.VERTICAL_DAMPING = 500;
    p.initial_temperatures.INITTREAD = 315;
    p.initial_temperatures.INITLINER = 315;
    p.initial_temperatures.INITCOREAIR = 305;
    p.thermal_conditions.TROAD = 295;
    p.thermal_conditions.TAMB = 295;
    p.thermal_conditions.TV_MODEL = 2;
    p.tvx.QRR_EM = 5e6;
    p.tvx.QRR_EL = 0.1;
    p.tvx.CPRHO = 1.8e6;
    p.tvx.LAMBDA_TR = 0.3;
    p.tvx.LAMBDA_BL = 0.5;
    p.tvx.HCV_IA = 50;
    p.tvx.HCV_RM = 20;
    p.tvx.HCV_AA_NOM = 30;
    p.tvx.HCV_TR = 500;
    p.tvx.ETATR1 = 0.5;
    p.tvx.ALSL = 1.0;
    // Called last because it receives the whole tyre and its vertical block, which must already
    // hold their values.
    tnc_set_quadratic_load_dependency(&p, &p.vertical);
    return p;
}

// Sets up one fixed wheel state and its kinematics outside the timing, then repeats load, contact
// patch and thermal scaling on it.
void vertical_minor_step(benchmark::State &state)
{
    tnc_tyre_properties tyre = bench_tyre();
    tnc_contact contact;
    std::memset(&contact, 0, sizeof(contact));
    // The cleared contact has a zero-length normal; a flat road needs the unit vector along z.
    contact.road_contact.effective_road_normal = TNC_VECTOR{0.0, 0.0, 1.0};
    tnc_simulation_mode mode;
    std::memset(&mode, 0, sizeof(mode));
    mode.dynamics_mode = TNC_DYNAMICS_MODE_TRANSIENT_LINEAR;
    mode.limited_poles = 1;
    tnc_wheel_input wheel;
    std::memset(&wheel, 0, sizeof(wheel));
    // Elements 0, 4 and 8 are the diagonal of the 3x3 matrix, giving the identity: an upright
    // wheel heading along x.
    wheel.orientation.m[0] = wheel.orientation.m[4] = wheel.orientation.m[8] = 1.0;
    // With an unloaded radius of 0.31, this centre height compresses the tyre by 0.015. Stiffness
    // alone would then give 220000 * 0.015 = 3300, a load inside the FZMIN to FZMAX range.
    wheel.position.z = 0.295;
    wheel.velocity.x = 20.0;
    // Forward speed over spin is 20 / 66 = 0.303, a little below the unloaded radius, so the wheel
    // is close to free rolling.
    wheel.angular_velocity.y = 66.0;
    tnc_temperature *thermal = tnc_temperature_create(&tyre);
    tnc_vertical_load_module *table = tnc_vertical_load_module_create(&contact, TNC_TYRE_TYPE_CAR, mode.dynamics_mode);
    tnc_transient_system system;
    std::memset(&system, 0, sizeof(system));
    tnc_step_data step;
    std::memset(&step, 0, sizeof(step));
    // These calls build up step in order: the wheel velocities and transformations filled here are
    // passed to the calls after it. Wheel and road stay fixed, so this is done once, untimed.
    tnc_set_transformations(&wheel, &step.wheel_velocities, &step.transformations);
    tnc_vertical_load_pre_contact_kinematics(&tyre, &tyre.vertical, &step.wheel_velocities, &step);
    tnc_set_matrix_rim_aligned_road_to_global(&contact, &step.transformations);
    tnc_set_vector_rim_center_to_contact_point(&step.transformations);
    tnc_vertical_load_post_contact_kinematics(table, &tyre, &wheel, &step);
    tnc_result_structure result;
    std::memset(&result, 0, sizeof(result));
    for (auto _ : state) {
        tnc_mf_input slips;
        tnc_transient_coefs coefs;
        // Slips and coefficients start from zero in each pass, whereas step, system, contact and
        // result carry over from the pass before.
        std::memset(&slips, 0, sizeof(slips));
        std::memset(&coefs, 0, sizeof(coefs));
        // The order matters: this call receives the tyre loads inside result and the slips to
        // fill, and the patch and scaling calls below are then given the same result and slips.
        tnc_vertical_load_calculate_dynamics(table, thermal, &mode, &tyre, &wheel, &system, &slips, &coefs, &step,
                                             &result.tyre_loads);
        tnc_contact_patch_update_dimensions(&mode, &tyre, &step, &contact, thermal, &result);
        tnc_temperature_update_scaling(thermal, &result, &wheel, &slips);
        benchmark::DoNotOptimize(result);
    }
    tnc_vertical_load_module_delete(table);
    tnc_temperature_delete(&thermal);
}

// Times the temperature update alone: no vertical step runs here, so its inputs are filled by
// hand.
void thermal_step(benchmark::State &state)
{
    tnc_tyre_properties tyre = bench_tyre();
    tnc_temperature *thermal = tnc_temperature_create(&tyre);
    tnc_vertical_load_results vertical;
    // The vertical results stay zero, so this input brings no load or deflection into the thermal
    // step.
    std::memset(&vertical, 0, sizeof(vertical));
    tnc_result_structure result;
    std::memset(&result, 0, sizeof(result));
    // These are half dimensions, so the full patch is 0.14 by 0.16.
    result.contact_patch_dimensions.half_length = 0.07;
    result.contact_patch_dimensions.half_width = 0.08;
    tnc_wheel_input wheel;
    std::memset(&wheel, 0, sizeof(wheel));
    wheel.velocity.x = 20.0;
    // The spin rate is set directly, while the other benchmark gives the angular velocity vector.
    wheel.spin_rate = 66.0;
    tnc_mf_input slips;
    std::memset(&slips, 0, sizeof(slips));
    for (auto _ : state) {
        // The same thermal object is advanced in each pass, so the temperatures evolve over the
        // run rather than restarting from their initial values.
        tnc_temperature_update_temperatures(thermal, &vertical, &result, &wheel, &slips);
        benchmark::DoNotOptimize(thermal->transient);
    }
    // Takes the address of the pointer, unlike the vertical-load module's delete, which takes the
    // pointer itself.
    tnc_temperature_delete(&thermal);
}

} // namespace

BENCHMARK(vertical_minor_step);
BENCHMARK(thermal_step);

BENCHMARK_MAIN();
