// Vertical force, damping and velocities of one minor step for the steady-state and transient modes,
// and the velocities of the rim that follow from the effective rolling radius.
#include <cmath>

#include "generic/tnc_checks.h"
#include "generic/tnc_types.h"
#include "kernel/contact/tnc_contact.h"
#include "kernel/dynamics/tnc_contact_patch_velocities.h"
#include "kernel/dynamics/tnc_frames.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/dynamics/tnc_transient_coefs.h"
#include "kernel/dynamics/tnc_transient_system.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "kernel/temperature/tnc_temperature.h"
#include "kernel/vertical_load_module/tnc_vertical_load_module.h"

extern "C" {

// contact (road velocities), frames, step (Re), velocities => rim, contact-patch and road velocities;
// in a later Runge-Kutta stage (the step's flag) the term of Re alone, the rest being the first stage's
int tnc_set_rim_velocity(const tnc_contact *contact, const tnc_transformations *frames, const tnc_step_data *step,
                         tnc_wheel_velocities *velocities)
{
    TNC_REQUIRE(contact != NULL);
    TNC_REQUIRE(frames != NULL);
    TNC_REQUIRE(step != NULL);
    TNC_REQUIRE(velocities != NULL);
    if (step->reuses_first_stage_kinematics != 0) {
        /* The frames, the wheel's own velocities and the road's are those of the first stage, and
         * so are their products: only the term of the rolling radius can differ. */
        tnc_set_angular_velocity_rim_frame(frames, step, velocities);
        return TNC_SUCCESS;
    }
    tnc_set_rotation_velocity_rim_global(frames, velocities);
    tnc_set_rotation_velocity_contact_patch_frame(frames, velocities);
    tnc_set_translation_velocity_global_frame(frames, velocities);
    tnc_set_translation_velocity_contact_patch_frame(frames, velocities);
    tnc_set_angular_velocity_rim_frame(frames, step, velocities);
    const TNC_VECTOR road_angular = tnc_contact_get_road_angular_velocity(contact);
    const TNC_VECTOR road_velocity = tnc_contact_get_road_total_velocity(contact);
    tnc_set_road_angular_velocity_contact_patch_frame(frames, &road_angular, velocities);
    tnc_set_road_translation_velocity_contact_patch_frame(frames, &road_velocity, velocities);
    return TNC_SUCCESS;
}

// contact, thermal model, mode, tyre properties, wheel input, equations, operations, slips, transient
// coefficients, step, loads => vertical force, radii, velocities and slips of modes 1 to 3
int tnc_update_vertical_force_and_velocity(const tnc_contact *contact, const tnc_temperature *temperature,
                                           const tnc_simulation_mode *mode,
                                           const tnc_tyre_properties *tyre_properties,
                                           const tnc_wheel_input *wheel_input,
                                           tnc_transient_system *transient_system,
                                           const tnc_vertical_load_module *operations, tnc_mf_input *mf_input,
                                           tnc_transient_coefs *transient_coefs, tnc_step_data *step,
                                           tnc_tyre_loads *tyre_loads)
{
    TNC_REQUIRE(contact != NULL);
    TNC_REQUIRE(tyre_properties != NULL);
    TNC_REQUIRE(transient_system != NULL);
    TNC_REQUIRE(operations != NULL);
    TNC_REQUIRE(transient_coefs != NULL);
    TNC_REQUIRE(step != NULL);
    TNC_REQUIRE(tyre_loads != NULL);
    (void)wheel_input;
    const tnc_tyre_properties *tp = tyre_properties;
    const tnc_tyre_properties_vertical *vertical = &tp->vertical;
    tnc_vertical_load_results *results = &step->vertical_load_results;

    tnc_set_vertical_load_bottoming_force(tp, vertical, step, results);
    tnc_set_vertical_load_correction_term(mode, temperature, tp, step, &step->wheel_velocities, vertical,
                                          &transient_system->odes[TNC_COMPONENT_ODE_FILTER_FORCE_LON],
                                          &transient_system->odes[TNC_COMPONENT_ODE_FILTER_FORCE_LAT],
                                          tnc_contact_get_external_road_curvature(contact), results);
    tnc_set_vertical_load_undamped(tp, vertical, step, results);
    tnc_set_vertical_carcass_stiffness(tp, vertical, step, results, &transient_coefs->radial);
    operations->vertical_load_undamped_correction(temperature, tp, step->deflection_free_rolling,
                                                  step->inclination_angle_raw, results);
    operations->effective_radius(temperature, tp, vertical, results, step);
    tnc_apply_effective_radius_curvature_correction(contact, tp->model.UNLOADED_RADIUS, step->tyre_deflection, step);

    tnc_set_rim_velocity(contact, &step->transformations, step, &step->wheel_velocities);
    tnc_set_velocities_in_contact_patch(&step->wheel_velocities, step, &step->contact_patch_velocities);
    tnc_set_slip_STS(tp, &step->contact_patch_velocities, mf_input);

    const int status = tnc_set_vertical_load_damped(tp, vertical, step, results);
    tnc_bound_vertical_load_damped(tp, results);
    tnc_set_scale_factor_vertical_load_damped(tp, results);
    tnc_set_vertical_load_increment_unbound(tp, results);
    tnc_set_vertical_load_increment_bound(tp, results);
    tyre_loads->contact_force.z = results->load_damped;
    return status;
}

// slot 0 for the steady-state and transient modes (arguments as above) => its status
int tnc_vertical_load_dynamics(const tnc_contact *contact, const tnc_temperature *temperature,
                               const tnc_simulation_mode *mode, const tnc_tyre_properties *tyre_properties,
                               const tnc_wheel_input *wheel_input, tnc_transient_system *transient_system,
                               const tnc_vertical_load_module *operations, tnc_mf_input *mf_input,
                               tnc_transient_coefs *transient_coefs, tnc_step_data *step, tnc_tyre_loads *tyre_loads)
{
    return tnc_update_vertical_force_and_velocity(contact, temperature, mode, tyre_properties, wheel_input,
                                                  transient_system, operations, mf_input, transient_coefs, step,
                                                  tyre_loads);
}

} // extern "C"
