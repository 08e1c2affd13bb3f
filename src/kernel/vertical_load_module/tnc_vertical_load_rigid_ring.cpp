// Vertical force, radii and velocities of one minor step with the rigid ring.
#include "kernel/vertical_load_module/tnc_vertical_load_rigid_ring.h"

#include "generic/tnc_checks.h"
#include "generic/tnc_mode_predicates.h"
#include "generic/tnc_types.h"
#include "kernel/contact/tnc_contact.h"
#include "kernel/dynamics/tnc_belt_kinematics.h"
#include "kernel/dynamics/tnc_belt_loads.h"
#include "kernel/dynamics/tnc_contact_patch_velocities.h"
#include "kernel/dynamics/tnc_filter_forces.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/dynamics/tnc_transient_coefs.h"
#include "kernel/dynamics/tnc_transient_system.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "kernel/vertical_load_module/tnc_vertical_load_module.h"
#include "platform/generic/tnc_simulation_mode.h"

namespace {

// mode, equations, frames => belt_to_global from the quaternion or the three angles
void update_belt_orientation(const tnc_simulation_mode *mode, const tnc_transient_system *transient_system,
                             tnc_transformations *frames)
{
    // The belt's orientation is read from the transient system's states, and the transform
    // functions receive pointers to those states, not copies.
    const tnc_transient_ode *odes = transient_system->odes;
    // The three rotation states have two meanings. In quaternion mode they are passed as
    // quaternion components together with a fourth state; otherwise they are passed alone as
    // angles. Reading them without checking the mode would misinterpret them.
    if (tnc_belt_transformation_is_quaternion_based(mode) == TNC_TRUE) {
        tnc_update_transform_belt_to_global_with_quaternion(
            &odes[TNC_COMPONENT_ODE_BELT_ROTATION_X], &odes[TNC_COMPONENT_ODE_BELT_ROTATION_Y],
            &odes[TNC_COMPONENT_ODE_BELT_ROTATION_Z], &odes[TNC_COMPONENT_ODE_BELT_QUATERNION_3], frames);
    } else {
        tnc_update_transform_belt_to_global(&odes[TNC_COMPONENT_ODE_BELT_ROTATION_X],
                                            &odes[TNC_COMPONENT_ODE_BELT_ROTATION_Y],
                                            &odes[TNC_COMPONENT_ODE_BELT_ROTATION_Z], frames);
    }
}

} // namespace

extern "C" {

// filtered forces, contact, longitudinal and lateral blocks, step, belt => loaded belt radius; 0
int tnc_set_belt_loaded_radius(const tnc_filtered_forces *p_filtered_forces, const tnc_contact *contact,
                               const tnc_transient_component_coefs *longitudinal,
                               const tnc_transient_component_coefs *lateral, const tnc_step_data *step,
                               tnc_belt_geometry *belt)
{
    TNC_REQUIRE(p_filtered_forces != NULL && contact != NULL && longitudinal != NULL && lateral != NULL);
    TNC_REQUIRE(step != NULL && belt != NULL);
    // Fetched as a local copy because the radius formula takes the point by address.
    const TNC_VECTOR contact_point = tnc_contact_get_effective_road_contact_point_position(contact);
    // The belt record supplies the centre and receives the radius, so its centre must be up to
    // date before this call. Each filtered force is paired with the belt's translational stiffness
    // in its own direction. The last argument carries the sign of the loaded radius: -0.31 gives
    // -1.0, while 0.31 and exactly 0.0 give 1.0.
    belt->loaded_belt_radius = tnc_calculate_loaded_belt_radius(
        &contact_point, &belt->belt_center_position, p_filtered_forces->force_lon, p_filtered_forces->force_lat,
        longitudinal->belt_translational_stiffness, lateral->belt_translational_stiffness,
        step->inclination_angle_raw, step->loaded_radius < 0.0 ? -1.0 : 1.0);
    return TNC_SUCCESS;
}

// contact, thermal model, mode, tyre, wheel input, equations, operations, coefficients, step =>
// belt orientation, belt contact frame, belt stiffnesses, belt centre, radius and deflections; 0 or -1
int tnc_rigid_ring_pre_operations(const tnc_contact *contact, const tnc_temperature *temperature,
                                  const tnc_simulation_mode *mode, const tnc_tyre_properties *tyre_properties,
                                  const tnc_wheel_input *wheel_input, const tnc_transient_system *transient_system,
                                  const tnc_vertical_load_module *operations, tnc_transient_coefs *transient_coefs,
                                  tnc_step_data *step)
{
    TNC_REQUIRE(contact != NULL && mode != NULL && tyre_properties != NULL && operations != NULL && step != NULL);
    // Comes first so that the calls below, which receive the same step, find this step's belt
    // orientation in its transformations.
    update_belt_orientation(mode, transient_system, &step->transformations);
    // The status is kept instead of returned at once: the remaining operations still run, and a
    // failure is reported at the end.
    const int status = tnc_ring_ring_set_contact(contact, step);
    // Must precede the loaded belt radius, which reads the longitudinal and lateral belt
    // stiffnesses from transient_coefs. The force calculation later reads the longitudinal one
    // again.
    tnc_rigid_ring_set_stiffnesses(temperature, tyre_properties, transient_system, step, transient_coefs);
    // Starts from zero so both forces have defined values before the call fills them.
    tnc_filtered_forces filtered = {0.0, 0.0};
    tnc_set_filtered_forces_transient(&mode->force_equations, tyre_properties, &tyre_properties->vertical,
                                      transient_system, step, &filtered);
    // Places the belt centre, which the loaded belt radius on the next call measures from.
    tnc_set_belt_displacement(wheel_input, transient_system, &step->belt_geometry);
    tnc_set_belt_loaded_radius(&filtered, contact, &transient_coefs->longitudinal, &transient_coefs->lateral, step,
                               &step->belt_geometry);
    // Chosen through the operations table, so the vehicle type decides the formula. It runs last
    // because it works on the belt geometry completed above, and the force calculation takes its
    // total deflection from there.
    operations->belt_deflection(contact, tyre_properties, &tyre_properties->vertical, step, &step->belt_geometry);
    // Only the contact status counts here; whatever value other than TNC_SUCCESS it holds becomes
    // TNC_FAILURE.
    return status == TNC_SUCCESS ? TNC_SUCCESS : TNC_FAILURE;
}

// arguments of slot 0 => vertical force of the belt deflection, radii, rim and belt velocities,
// the belt's contact-patch velocities and the slips; 0
int tnc_update_vertical_force_and_velocity_rigid_ring(const tnc_contact *contact, const tnc_temperature *temperature,
                                                      const tnc_simulation_mode *mode,
                                                      const tnc_tyre_properties *tyre_properties,
                                                      const tnc_wheel_input *wheel_input,
                                                      tnc_transient_system *transient_system,
                                                      const tnc_vertical_load_module *operations,
                                                      tnc_mf_input *mf_input, tnc_transient_coefs *transient_coefs,
                                                      tnc_step_data *step, tnc_tyre_loads *tyre_loads)
{
    TNC_REQUIRE(contact != NULL && tyre_properties != NULL && transient_system != NULL && operations != NULL);
    TNC_REQUIRE(transient_coefs != NULL && step != NULL && tyre_loads != NULL);
    (void)wheel_input;
    const tnc_tyre_properties *tp = tyre_properties;
    const tnc_tyre_properties_vertical *vertical = &tp->vertical;
    // Points into step, so each result written below is also visible to functions that receive
    // only step.
    tnc_vertical_load_results *results = &step->vertical_load_results;
    // Relies on tnc_rigid_ring_pre_operations having run on this step. Copying the value once
    // makes the load, stiffness and radius calculations below use the same deflection.
    const double belt_deflection = step->belt_geometry.belt_deflection_total;

    tnc_set_vertical_load_bottoming_force(tp, vertical, step, results);
    // The wheel velocities used here are those already held in step, since tnc_set_rim_velocity
    // refreshes them further down. The filter forces are passed as pointers to the longitudinal
    // and lateral states.
    tnc_set_vertical_load_correction_term(mode, temperature, tp, step, &step->wheel_velocities, vertical,
                                          &transient_system->odes[TNC_COMPONENT_ODE_FILTER_FORCE_LON],
                                          &transient_system->odes[TNC_COMPONENT_ODE_FILTER_FORCE_LAT],
                                          tnc_contact_get_external_road_curvature(contact), results);
    // The tyre's vertical spring acts in series with the belt's in-plane spring.
    tnc_set_vertical_load_undamped_rigid_ring(tp, vertical, belt_deflection,
                                              transient_coefs->longitudinal.belt_translational_stiffness, results);
    // Follows the undamped load because it takes the same results record, and fills the radial
    // coefficients that the residual stiffness needs next.
    tnc_set_vertical_carcass_stiffness_rigid_ring(tp, vertical, belt_deflection, results, &transient_coefs->radial);
    operations->residual_stiffness_vertical(&transient_coefs->longitudinal, &transient_coefs->radial);
    // Adjusts the undamped load in results before the effective radius is computed from those
    // results. Moving it below that call would leave the radius based on the uncorrected load.
    operations->vertical_load_undamped_correction(temperature, tp, belt_deflection, step->inclination_angle_raw,
                                                  results);
    // Uses the load as it stands before the bounding step further down.
    operations->effective_radius(temperature, tp, vertical, results, step);
    // Corrects the radius just stored, so it has to come directly after it. The belt's deflection
    // is used here, not the whole tyre's.
    tnc_apply_effective_radius_curvature_correction(contact, tp->model.UNLOADED_RADIUS, belt_deflection, step);

    // The velocity steps form a chain: rim velocity first, then the contact-patch velocities
    // derived from it, then the slip.
    tnc_set_rim_velocity(contact, &step->transformations, step, &step->wheel_velocities);
    tnc_set_velocities_in_contact_patch(&step->wheel_velocities, step, &step->contact_patch_velocities);
    // Must run before the contact-patch velocities are replaced by the belt's. The slip written to
    // mf_input here comes from the wheel's motion; moved below the rigid-ring call, it would
    // follow the belt instead.
    tnc_set_slip_STS(tp, &step->contact_patch_velocities, mf_input);
    tnc_set_belt_velocities(contact, &step->transformations, transient_system, step, &step->belt_velocities);
    // The contact-patch velocities are both input and output, so the wheel-based values are
    // overwritten in place. Code that runs after this point sees the belt-based ones.
    tnc_set_contact_patch_velocities_rigid_ring(&step->belt_velocities, &step->wheel_velocities,
                                                &step->contact_patch_velocities, step,
                                                &step->contact_patch_velocities);

    // No damping: the belt's dampers carry it.
    tnc_bound_vertical_load_undamped(tp, results);
    // The scale factor and both load increments are derived after bounding, so they see the
    // bounded results. The unbound increment is set before the bound one.
    tnc_set_scale_factor_vertical_load_undamped(tp, results);
    tnc_set_vertical_load_increment_unbound_rigid_ring(tp, results);
    tnc_set_vertical_load_increment_bound(tp, results);
    // Read after bounding, so the force handed out agrees with the final results. Only the z
    // component is written here; the other components of the contact force are left as they were.
    tyre_loads->contact_force.z = results->load_undamped;
    return TNC_SUCCESS;
}

// slot 0 for the rigid ring (arguments of slot 0) => pre-operations, then the force; 0 or -1
int tnc_vertical_load_dynamics_rigid_ring(const tnc_contact *contact, const tnc_temperature *temperature,
                                          const tnc_simulation_mode *mode, const tnc_tyre_properties *tyre_properties,
                                          const tnc_wheel_input *wheel_input, tnc_transient_system *transient_system,
                                          const tnc_vertical_load_module *operations, tnc_mf_input *mf_input,
                                          tnc_transient_coefs *transient_coefs, tnc_step_data *step,
                                          tnc_tyre_loads *tyre_loads)
{
    // The force calculation depends on the belt geometry, stiffnesses and orientation left in step
    // and transient_coefs by this call, so the two cannot be swapped.
    const int pre = tnc_rigid_ring_pre_operations(contact, temperature, mode, tyre_properties, wheel_input,
                                                  transient_system, operations, transient_coefs, step);
    // Stored in its own variable instead of being called inside the final condition, where &&
    // would skip it after a failed first part. The loads are thus updated even when the
    // pre-operations report a failure.
    const int force = tnc_update_vertical_force_and_velocity_rigid_ring(
        contact, temperature, mode, tyre_properties, wheel_input, transient_system, operations, mf_input,
        transient_coefs, step, tyre_loads);
    // Both parts must succeed: a failed contact set-up with a successful force calculation still
    // returns TNC_FAILURE, although tyre_loads has been written.
    return pre == TNC_SUCCESS && force == TNC_SUCCESS ? TNC_SUCCESS : TNC_FAILURE;
}

} // extern "C"
