/*
 * Prepares the simulation mode, the tyre properties and the equation system, then creates the
 * road, contact, vertical load module and temperature objects, and later deletes them. The set-up
 * writes switches into the caller's mode and values into the caller's tyre record first, because
 * the object creation reads from both. Failures are gathered in one status instead of ending the
 * run at the first, so a single call can report several problems. If that status is bad at the
 * end, whatever was created is deleted again, through the same helper that the termination uses. A
 * separate group of checks compares the modes of two tyres and treats only a different road type
 * as an error.
 */
#include "kernel/dynamics/tnc_initialise.h"

#include "generic/tnc_checks.h"
#include "generic/tnc_log.h"
#include "generic/tnc_mode_predicates.h"
#include "generic/tnc_types.h"
#include "kernel/contact/tnc_contact.h"
#include "kernel/dynamics/tnc_filter_forces.h"
#include "kernel/dynamics/tnc_platform_data.h"
#include "kernel/dynamics/tnc_rigid_ring_statics.h"
#include "kernel/dynamics/tnc_slip_states_nonlinear.h"
#include "kernel/dynamics/tnc_transient_system.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "kernel/parser/tnc_tyre_side_correction.h"
#include "kernel/road/tnc_road.h"
#include "kernel/solver/tnc_solver_method.h"
#include "kernel/temperature/tnc_temperature.h"
#include "kernel/vertical_load_module/tnc_vertical_load_force.h"
#include "kernel/vertical_load_module/tnc_vertical_load_module.h"
#include "platform/generic/tnc_simulation_mode.h"

namespace {

/* status, failure flag => the flag raised when the status is not a success */
void collect(int status, int *p_status)
{
    // The flag is only ever raised, never lowered, so a later success cannot hide an earlier
    // failure: results of -1 and then 0 leave it at failure.
    if (status != TNC_SUCCESS) {
        *p_status = TNC_FAILURE;
    }
}

/* the four object slots => every object deleted in the order of the termination, slots cleared */
void delete_objects(tnc_vertical_load_module **pp_vertical_load_module, tnc_contact **pp_contact,
                    tnc_road **pp_road, tnc_temperature **pp_temperature)
{
    // The contact was created from the road and the load module from the contact, so users go
    // before what they were built on. Each slot is tested on its own, which lets a partly built
    // set be passed in.
    if (*pp_vertical_load_module != NULL) {
        tnc_vertical_load_module_delete(*pp_vertical_load_module);
        *pp_vertical_load_module = NULL;
    }
    if (*pp_contact != NULL) {
        tnc_contact_delete(*pp_contact);
        *pp_contact = NULL;
    }
    if (*pp_road != NULL) {
        tnc_road_delete(*pp_road);
        *pp_road = NULL;
    }
    if (*pp_temperature != NULL) {
        // Unlike the three deletes above, this one takes the address of the slot and not the
        // pointer held in it.
        tnc_temperature_delete(pp_temperature);
        *pp_temperature = NULL;
    }
}

/* mode, tyre => the properties of the non-linear slip states and of the belt checked where they
 * run (every bad one reported); 0 or -1 */
int check_dynamics_mode_properties(const tnc_simulation_mode *p_simulation_mode,
                                   const tnc_tyre_properties *p_tyre_properties)
{
    int status = TNC_SUCCESS;
    // Rigid ring mode passes this test as well as the next one, so it gets both checks, while the
    // non-linear transient mode gets only this one.
    if (tnc_dynamics_mode_is_transient_nonlinear(p_simulation_mode) == TNC_TRUE ||
        tnc_dynamics_mode_is_rigid_ring(p_simulation_mode) == TNC_TRUE) {
        collect(tnc_check_non_linear_transient_properties(p_tyre_properties), &status);
    }
    if (tnc_dynamics_mode_is_rigid_ring(p_simulation_mode) == TNC_TRUE) {
        collect(tnc_check_rigid_ring_properties(p_tyre_properties), &status);
    }
    return status;
}

/* mode, system, solver method => equations set up for the modes, the internal solver's settings; 0 or -1 */
int set_up_equations(const tnc_simulation_mode *p_simulation_mode, tnc_transient_system *p_transient_system,
                     tnc_solver_method *p_solver_method)
{
    const int status = tnc_initialize_transient_system(p_simulation_mode, p_transient_system);
    // The solver settings are filled in even if the system set-up failed; the returned status is
    // that of the system alone.
    if (tnc_internal_solver_is_used(p_simulation_mode) == TNC_TRUE) {
        tnc_set_solver_method(p_solver_method);
    }
    return status;
}

} // namespace

/* mode, tyre, system, solver method, road init data (or NULL) => the four objects created,
 * equations and solver set up; 0, or -1 with nothing left allocated */
int tnc_initialise(tnc_simulation_mode *p_simulation_mode, tnc_tyre_properties *p_tyre_properties,
                   tnc_transient_system *p_transient_system, tnc_solver_method *p_solver_method,
                   tnc_road **pp_road, const tnc_road_init_data *p_road_init_data,
                   tnc_vertical_load_module **pp_vertical_load_module, tnc_contact **pp_contact,
                   tnc_temperature **pp_temperature)
{
    TNC_REQUIRE(p_simulation_mode != NULL && p_tyre_properties != NULL);
    TNC_REQUIRE(p_transient_system != NULL && p_solver_method != NULL);
    TNC_REQUIRE(pp_road != NULL && pp_vertical_load_module != NULL && pp_contact != NULL && pp_temperature != NULL);
    int status = TNC_SUCCESS;

    // The vertical record handed over here is read again by tnc_update_simulation_mode for the
    // filter-force switch, so this call stays first.
    collect(tnc_set_quadratic_load_dependency(p_tyre_properties, &p_tyre_properties->vertical), &status);
    // Sets the flags in the mode, so it has to precede the calls below that are given the same
    // mode, starting with the filtered forces.
    collect(tnc_update_simulation_mode(p_tyre_properties, p_simulation_mode), &status);
    tnc_init_filtered_forces(p_simulation_mode, &p_simulation_mode->force_equations);
    collect(tnc_update_tyre_data(p_simulation_mode->tyre_side, p_tyre_properties), &status);
    collect(check_dynamics_mode_properties(p_simulation_mode, p_tyre_properties), &status);
    collect(set_up_equations(p_simulation_mode, p_transient_system, p_solver_method), &status);

    // Creation is attempted even when a step above has failed, so that problems with the road are
    // reported in the same run.
    tnc_road *p_road = tnc_road_create(p_road_init_data, p_simulation_mode->road_type);
    if (p_road == NULL) {
        status = TNC_FAILURE;
    }
    // Read only after tnc_update_tyre_data has had the tyre record to change; contact and load
    // module both receive this one value.
    const int tyre_type = static_cast<int>(p_tyre_properties->derived.tyre_type);
    /* A road that could not be created has given its reason; a contact on no road adds nothing. */
    tnc_contact *p_contact =
        p_road != NULL ? tnc_contact_create(p_road, p_simulation_mode->contact_method, tyre_type, p_tyre_properties)
                       : NULL;
    if (p_contact == NULL) {
        status = TNC_FAILURE;
    }
    tnc_vertical_load_module *p_vertical_load_module =
        tnc_vertical_load_module_create(p_contact, tyre_type, p_simulation_mode->dynamics_mode);
    if (p_vertical_load_module == NULL) {
        status = TNC_FAILURE;
    }
    tnc_temperature *p_temperature = tnc_temperature_create(p_tyre_properties);
    if (p_temperature == NULL) {
        status = TNC_FAILURE;
    } else {
        // Gives warnings only: nothing is added to the status, and it needs an existing
        // temperature object.
        tnc_initialisation_warn_untested_temperature_modes(p_temperature, p_tyre_properties, p_simulation_mode);
    }

    // Cleared locals are then copied out, so on failure all four output slots hold NULL. For
    // example, if only the road fails, the contact stays NULL, a temperature object that was
    // created is deleted, and -1 is returned. The slots are overwritten without deleting what they
    // held, so objects from an earlier initialisation must be terminated first.
    if (status != TNC_SUCCESS) {
        delete_objects(&p_vertical_load_module, &p_contact, &p_road, &p_temperature);
    }
    *pp_road = p_road;
    *pp_contact = p_contact;
    *pp_vertical_load_module = p_vertical_load_module;
    *pp_temperature = p_temperature;
    return status;
}

/* platform data => its four objects deleted, pointers cleared; 0 */
int tnc_terminate(tnc_platform_data *p_platform_data)
{
    // No data means nothing to delete, which counts as success. A repeated call on the same data
    // is also harmless, since the first one cleared the slots.
    if (p_platform_data == NULL) {
        return TNC_SUCCESS;
    }
    delete_objects(&p_platform_data->vertical_load_module, &p_platform_data->contact, &p_platform_data->road,
                   &p_platform_data->temperature);
    return TNC_SUCCESS;
}

/* mode => 0 for slip modes 1 to 3, else logged and -1 */
int tnc_check_slip_mode(const tnc_simulation_mode *p_simulation_mode)
{
    if (tnc_slip_mode_is_pure_slip(p_simulation_mode) == TNC_TRUE ||
        tnc_slip_mode_is_combined_or_turn_slip(p_simulation_mode) == TNC_TRUE) {
        return TNC_SUCCESS;
    }
    TNC_LOG(TNC_LOG_LEVEL_ERROR, "Unknown slip mode selected.");
    return TNC_FAILURE;
}

/* mode => limited-poles switch on; 0 */
int tnc_set_stability_solution_switch(tnc_simulation_mode *p_simulation_mode)
{
    // Set whatever the mode holds, so a value chosen by the caller is overwritten.
    p_simulation_mode->limited_poles = 1;
    return TNC_SUCCESS;
}

/* tyre, mode => estimated-combined-slip flag, limited poles and filter-force switch; 0 or -1 */
int tnc_update_simulation_mode(const tnc_tyre_properties *p_tyre_properties, tnc_simulation_mode *p_simulation_mode)
{
    TNC_REQUIRE(p_tyre_properties != NULL && p_simulation_mode != NULL);
    // The tyre parameters are consulted only for combined or turn slip. The flag is written either
    // way, so an old 1 is reset to 0 when the conditions no longer hold.
    p_simulation_mode->estimated_combined_slip =
        tnc_slip_mode_is_combined_or_turn_slip(p_simulation_mode) == TNC_TRUE &&
                tnc_estimated_combined_slip_parameters_are_triggered(p_tyre_properties) == TNC_TRUE
            ? 1
            : 0;
    // The result is held back until the end, so both switches below are still set when the slip
    // mode is unknown.
    const int status = tnc_check_slip_mode(p_simulation_mode);
    tnc_set_stability_solution_switch(p_simulation_mode);
    tnc_set_filter_forces_switch(p_tyre_properties, &p_tyre_properties->vertical, p_simulation_mode);
    return status;
}

/* tyre number and mode of two tyres => differences reported; -1 only for different road types */
int tnc_initialisation_check_consistency_simulation_mode(int tyre_id_a, const tnc_simulation_mode *p_mode_a,
                                                         int tyre_id_b, const tnc_simulation_mode *p_mode_b)
{
    TNC_REQUIRE(p_mode_a != NULL && p_mode_b != NULL);
    int status = TNC_SUCCESS;
    // The comparisons are independent, so one call can report several differences: tyres 1 and 2
    // with different contact methods and road types give one warning, one error and -1.
    if (p_mode_a->contact_method != p_mode_b->contact_method) {
        TNC_LOGF(TNC_LOG_LEVEL_WARNING, "Different Contact Mode selected for tyre %d and tyre %d", tyre_id_a,
                 tyre_id_b);
    }
    if (p_mode_a->dynamics_mode != p_mode_b->dynamics_mode) {
        TNC_LOGF(TNC_LOG_LEVEL_WARNING, "Different Dynamics Mode selected for tyre %d and tyre %d", tyre_id_a,
                 tyre_id_b);
    }
    if (p_mode_a->road_type != p_mode_b->road_type) {
        TNC_LOGF(TNC_LOG_LEVEL_ERROR, "Different Road Type selected for tyre %d and tyre %d", tyre_id_a, tyre_id_b);
        status = TNC_FAILURE;
    }
    // Two settings share this message, so it appears once even if both differ.
    if (p_mode_a->components_mode != p_mode_b->components_mode || p_mode_a->slip_mode != p_mode_b->slip_mode) {
        TNC_LOGF(TNC_LOG_LEVEL_WARNING, "Different Slip Force Mode selected for tyre %d and tyre %d", tyre_id_a,
                 tyre_id_b);
    }
    return status;
}

/* two tyre records => 0 (nothing is compared) */
int tnc_initialisation_check_consistency_tyre_properties(const tnc_tyre_properties *p_tyre_properties_a,
                                                         const tnc_tyre_properties *p_tyre_properties_b)
{
    (void)p_tyre_properties_a;
    (void)p_tyre_properties_b;
    return TNC_SUCCESS;
}

/* two kernel records => mode differences reported; -1 only for different road types */
int tnc_initialisation_check_consistency(const tnc_platform_data *p_platform_data_a,
                                         const tnc_platform_data *p_platform_data_b)
{
    TNC_REQUIRE(p_platform_data_a != NULL && p_platform_data_b != NULL);
    // The tyre numbers serve only to label the messages; this call alone decides the returned
    // status.
    const int status = tnc_initialisation_check_consistency_simulation_mode(
        p_platform_data_a->tyre_id, &p_platform_data_a->simulation_mode, p_platform_data_b->tyre_id,
        &p_platform_data_b->simulation_mode);
    tnc_initialisation_check_consistency_tyre_properties(&p_platform_data_a->tyre_properties,
                                                         &p_platform_data_b->tyre_properties);
    return status;
}
