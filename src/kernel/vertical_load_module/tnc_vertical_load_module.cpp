// The table of vertical-load operations: selection by tyre type and dynamics mode, the kinematics
// sequence after the contact evaluation and the dispatch of the dynamics operation.
#include "kernel/vertical_load_module/tnc_vertical_load_module.h"

#include "generic/tnc_checks.h"
#include "generic/tnc_log.h"
#include "generic/tnc_memory.h"
#include "generic/tnc_vector.h"
#include "kernel/contact/tnc_contact.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "kernel/vertical_load_module/tnc_vertical_load_rigid_ring.h"
#include "platform/generic/tnc_simulation_mode.h"

extern "C" {

// table, dynamics mode => slot 0; -1 for a mode outside 1 to 4
int tnc_vertical_load_set_dynamics_callback(tnc_vertical_load_module *p_vertical_load_module, int dynamics_mode)
{
    TNC_REQUIRE(p_vertical_load_module != NULL);
    switch (dynamics_mode) {
    case TNC_DYNAMICS_MODE_STEADY_STATE:
    case TNC_DYNAMICS_MODE_TRANSIENT_LINEAR:
    case TNC_DYNAMICS_MODE_TRANSIENT_NONLINEAR:
        p_vertical_load_module->vertical_load_dynamics = tnc_vertical_load_dynamics;
        return TNC_SUCCESS;
    case TNC_DYNAMICS_MODE_RIGID_RING:
        p_vertical_load_module->vertical_load_dynamics = tnc_vertical_load_dynamics_rigid_ring;
        return TNC_SUCCESS;
    default:
        TNC_REQUIRE(0);
        return -1;
    }
}

// table, tyre type => slots 1 to 7; -1 for a type other than car or motorcycle
int tnc_vertical_load_set_vehicle_type_callbacks(tnc_vertical_load_module *p_vertical_load_module, int tyre_type)
{
    TNC_REQUIRE(p_vertical_load_module != NULL);
    tnc_vertical_load_module *t = p_vertical_load_module;
    switch (tyre_type) {
    case TNC_TYRE_TYPE_CAR:
        t->effective_radius_zero_load = tnc_set_effective_radius_zero_load_car;
        t->effective_radius = tnc_set_effective_radius_car;
        t->loaded_radius_W_frame = tnc_copy_loaded_radius_W_frame;
        t->tyre_deflection = tnc_set_tyre_deflection_car;
        t->vertical_load_undamped_correction = tnc_vertical_load_undamped_no_correction;
        t->belt_deflection = tnc_set_belt_deflection_car;
        t->residual_stiffness_vertical = tnc_set_residual_stiffness_vertical_unset;
        return TNC_SUCCESS;
    case TNC_TYRE_TYPE_MOTORCYCLE:
        t->effective_radius_zero_load = tnc_copy_effective_radius_zero_load_motorcycle;
        t->effective_radius = tnc_set_effective_radius_motorcycle;
        t->loaded_radius_W_frame = tnc_set_loaded_radius_W_frame;
        t->tyre_deflection = tnc_set_tyre_deflection_motorcycle;
        t->vertical_load_undamped_correction = tnc_vertical_load_undamped_apply_camber_correction;
        t->belt_deflection = tnc_set_belt_deflection_motorcycle;
        t->residual_stiffness_vertical = tnc_set_residual_stiffness_vertical;
        return TNC_SUCCESS;
    default:
        TNC_REQUIRE(0);
        return -1;
    }
}

// table, tyre type, dynamics mode => slots 0 to 7; -1 when either code is unknown
int tnc_vertical_load_set_interfaces(tnc_vertical_load_module *p_vertical_load_module, int tyre_type,
                                     int dynamics_mode)
{
    const int dynamics = tnc_vertical_load_set_dynamics_callback(p_vertical_load_module, dynamics_mode);
    const int vehicle = tnc_vertical_load_set_vehicle_type_callbacks(p_vertical_load_module, tyre_type);
    return (dynamics == TNC_SUCCESS && vehicle == TNC_SUCCESS) ? TNC_SUCCESS : -1;
}

// contact, tyre type, dynamics mode => a new table, or NULL (out of memory, unknown codes)
tnc_vertical_load_module *tnc_vertical_load_module_create(tnc_contact *contact, int tyre_type, int dynamics_mode)
{
    tnc_vertical_load_module *table =
        static_cast<tnc_vertical_load_module *>(tnc_calloc(1, sizeof(tnc_vertical_load_module)));
    if (table == nullptr) {
        return nullptr;
    }
    // An incomplete table would be called through empty slots later, so it is refused. A code outside
    // the known ones has already been reported where it was decided (use-mode decoding, tyre-data
    // check, equation set-up); the refusal adds no second message for it.
    if (tnc_vertical_load_set_interfaces(table, tyre_type, dynamics_mode) != TNC_SUCCESS) {
        tnc_free(table);
        return nullptr;
    }
    table->user_data = contact;
    table->state = 0;
    return table;
}

// table => freed
void tnc_vertical_load_module_delete(tnc_vertical_load_module *p_vertical_load_module)
{
    TNC_REQUIRE(p_vertical_load_module);
    tnc_free(p_vertical_load_module);
}

// tyre properties, vertical block, velocities, step => free radius before the contact evaluation; 0
int tnc_vertical_load_pre_contact_kinematics(const tnc_tyre_properties *tyre_properties,
                                             const tnc_tyre_properties_vertical *vertical,
                                             const tnc_wheel_velocities *velocities, tnc_step_data *step)
{
    tnc_set_free_radius(tyre_properties, vertical, velocities, step);
    return TNC_SUCCESS;
}

// step (frames) => raw camber angle; -1 (angle 3.1415927) when it cannot be formed
int tnc_set_camber_angle(tnc_step_data *step)
{
    TNC_REQUIRE(step != NULL);
    return tnc_set_camber_angle_impl(step->transformations.unit_vector_rim_center_to_contact_point,
                                     step->transformations.aligned_road_to_global, &step->inclination_angle_raw);
}

// table, tyre properties, wheel input, step => radii, camber angles and deflections; -1 on a bad camber
int tnc_vertical_load_kinematics(const tnc_vertical_load_module *p_vertical_load_module,
                                 const tnc_tyre_properties *tyre_properties, const tnc_wheel_input *wheel_input,
                                 tnc_step_data *step)
{
    TNC_REQUIRE(p_vertical_load_module != NULL);
    TNC_REQUIRE(tyre_properties != NULL);
    TNC_REQUIRE(wheel_input != NULL);
    TNC_REQUIRE(step != NULL);
    const tnc_vertical_load_module *t = p_vertical_load_module;
    const tnc_contact *contact = t->user_data;
    t->effective_radius_zero_load(contact, step);
    const int camber_status = tnc_set_camber_angle(step);
    step->inclination_angle =
        tnc_enforce_limits_with_warnings(tyre_properties->operating_ranges.CAMMIN, step->inclination_angle_raw,
                                         tyre_properties->operating_ranges.CAMMAX, TNC_LIMIT_INCLINATION_ANGLE);
    tnc_set_loaded_radius(contact, wheel_input, step);
    t->loaded_radius_W_frame(contact, wheel_input, step);
    t->tyre_deflection(contact, tyre_properties, &tyre_properties->vertical, step);
    return camber_status == TNC_SUCCESS ? TNC_SUCCESS : -1;
}

// table, tyre properties, wheel input, step => the kinematics sequence after the contact; its status
int tnc_vertical_load_post_contact_kinematics(const tnc_vertical_load_module *p_vertical_load_module,
                                              const tnc_tyre_properties *tyre_properties,
                                              const tnc_wheel_input *wheel_input, tnc_step_data *step)
{
    TNC_REQUIRE(p_vertical_load_module);
    return tnc_vertical_load_kinematics(p_vertical_load_module, tyre_properties, wheel_input, step);
}

// table and the dynamics inputs => slot 0 called with the table's contact; its status
int tnc_vertical_load_calculate_dynamics(const tnc_vertical_load_module *p_vertical_load_module,
                                         const tnc_temperature *temperature, const tnc_simulation_mode *mode,
                                         const tnc_tyre_properties *tyre_properties,
                                         const tnc_wheel_input *wheel_input, tnc_transient_system *transient_system,
                                         tnc_mf_input *mf_input, tnc_transient_coefs *transient_coefs,
                                         tnc_step_data *step, tnc_tyre_loads *tyre_loads)
{
    TNC_REQUIRE(p_vertical_load_module);
    return p_vertical_load_module->vertical_load_dynamics(p_vertical_load_module->user_data, temperature, mode,
                                                          tyre_properties, wheel_input, transient_system,
                                                          p_vertical_load_module, mf_input, transient_coefs, step,
                                                          tyre_loads);
}

} // extern "C"
