#include "generic/tnc_checks.h"
#include "generic/tnc_log.h"
#include "generic/tnc_mode_predicates.h"
#include "generic/tnc_types.h"
#include "kernel/contact/tnc_contact.h"
#include "kernel/dynamics/tnc_evaluation.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/solver/tnc_solver.h"
#include "kernel/solver/tnc_solver_last_good_state.h"
#include "kernel/temperature/tnc_temperature.h"

namespace {

/* result, out force and moment => the result's wheel loads copied out */
void copy_wheel_loads(const tnc_result_structure *p_result, TNC_VECTOR *p_wheel_force, TNC_VECTOR *p_wheel_moment)
{
    *p_wheel_force = p_result->tyre_loads.wheel_force;
    *p_wheel_moment = p_result->tyre_loads.wheel_moment;
}

/* kept state, result, outputs, out force and moment, objects => the update undone: everything it
 * changed back to the kept state; -1 */
int undo_step(const tnc_solver_last_good_state *p_kept, tnc_result_structure *p_result,
              tnc_output_data *p_output_data, TNC_VECTOR *p_wheel_force, TNC_VECTOR *p_wheel_moment,
              tnc_temperature *p_temperature, tnc_contact *p_contact)
{
    tnc_solver_return_to_last_good_state(p_kept, p_result, p_output_data, p_wheel_force, p_wheel_moment,
                                         p_temperature, p_contact);
    return TNC_FAILURE;
}

/* kept state, result, outputs, out force and moment, objects, reporting function and line => the
 * update undone with an ERROR; -1 */
int refuse_step_that_is_not_finite(const tnc_solver_last_good_state *p_kept, tnc_result_structure *p_result,
                                   tnc_output_data *p_output_data, TNC_VECTOR *p_wheel_force,
                                   TNC_VECTOR *p_wheel_moment, tnc_temperature *p_temperature, tnc_contact *p_contact,
                                   const char *function, int line)
{
    tnc_log_msg_ex(TNC_LOG_LEVEL_ERROR,
                   "Forces, moments or outputs of the step are not finite: the tyre keeps its last good state",
                   function, line);
    return undo_step(p_kept, p_result, p_output_data, p_wheel_force, p_wheel_moment, p_temperature, p_contact);
}

/* mode, tyre, input, objects, out force and moment, result, outputs, record holding the state from
 * before the update, reporting function and line => one evaluation at the result's time and states,
 * derivatives left in the result; 0 or -1. A failed evaluation gives back the thermal state and the
 * contact's data (and, when its road did not answer or its numbers are not finite, the loads and
 * outputs too) as the record holds them. */
int evaluate_once(const tnc_simulation_mode *p_simulation_mode, const tnc_tyre_properties *p_tyre_properties,
                  const tnc_wheel_input *p_wheel_input, tnc_vertical_load_module *p_vertical_load_module,
                  tnc_contact *p_contact, tnc_temperature *p_temperature, TNC_VECTOR *p_wheel_force,
                  TNC_VECTOR *p_wheel_moment, tnc_result_structure *p_result, tnc_output_data *p_output_data,
                  const tnc_solver_last_good_state *p_kept, const char *function, int line)
{
    const int status = tnc_solver_evaluate_tyre_model(p_simulation_mode, p_tyre_properties, p_wheel_input,
                                                      p_vertical_load_module, p_contact, p_temperature, p_result,
                                                      p_output_data);
    if (status != TNC_SUCCESS && tnc_contact_road_is_unanswered(p_contact) == TNC_TRUE) {
        return undo_step(p_kept, p_result, p_output_data, p_wheel_force, p_wheel_moment, p_temperature, p_contact);
    }
    if (tnc_solver_step_is_finite(p_result, p_output_data, p_temperature) != TNC_TRUE) {
        return refuse_step_that_is_not_finite(p_kept, p_result, p_output_data, p_wheel_force, p_wheel_moment,
                                              p_temperature, p_contact, function, line);
    }
    copy_wheel_loads(p_result, p_wheel_force, p_wheel_moment);
    /* The tyre's own state stays at its last good update; the host reads this evaluation's loads. */
    if (status != TNC_SUCCESS) {
        tnc_solver_return_thermal_and_contact_to_last_good_state(p_kept, p_temperature, p_contact);
    }
    return status;
}

/* mode, tyre, input, objects, result, record holding the state from before the update => the thermal
 * model brought to the result's time: the thermal steps due there, with the loads of an evaluation at
 * that time, and its filters at that time. The evaluation's loads, outputs and contact data are
 * dropped; one that fails leaves the thermal state as it was, and the evaluation that follows says why. */
void bring_thermal_model_to_time(const tnc_simulation_mode *p_simulation_mode,
                                 const tnc_tyre_properties *p_tyre_properties, const tnc_wheel_input *p_wheel_input,
                                 tnc_vertical_load_module *p_vertical_load_module, tnc_contact *p_contact,
                                 tnc_temperature *p_temperature, const tnc_result_structure *p_result,
                                 const tnc_solver_last_good_state *p_kept)
{
    tnc_result_structure probe = *p_result;
    tnc_output_data outputs = {};
    const int status = tnc_solver_evaluate_tyre_model(p_simulation_mode, p_tyre_properties, p_wheel_input,
                                                      p_vertical_load_module, p_contact, p_temperature, &probe,
                                                      &outputs);
    const bool good = status == TNC_SUCCESS && tnc_solver_step_is_finite(&probe, &outputs, p_temperature) == TNC_TRUE;
    tnc_temperature_transient_values brought;
    tnc_temperature_get_transient_values(&brought, p_temperature);
    const int scaled_once = p_temperature->scaled_once;
    tnc_solver_return_thermal_and_contact_to_last_good_state(p_kept, p_temperature, p_contact);
    if (good) {
        tnc_temperature_set_transient_values(p_temperature, &brought);
        p_temperature->scaled_once = scaled_once;
    }
}

/* mode, tyre, input, solver method, objects, out force and moment, result, outputs, number of steps
 * => that many Runge-Kutta steps at the result's time; 0, or -1 when a step failed (the update is
 * undone but for the failed step's loads and outputs, or wholly when its road did not answer or its
 * numbers are not finite) */
int take_steps(const tnc_simulation_mode *p_simulation_mode, const tnc_tyre_properties *p_tyre_properties,
               const tnc_wheel_input *p_wheel_input, const tnc_solver_method *p_solver_method,
               tnc_vertical_load_module *p_vertical_load_module, tnc_contact *p_contact,
               tnc_temperature *p_temperature, TNC_VECTOR *p_wheel_force, TNC_VECTOR *p_wheel_moment,
               tnc_result_structure *p_result, tnc_output_data *p_output_data, const tnc_solver_last_good_state *p_kept,
               int count)
{
    for (int i = 0; i < count; ++i) {
        const int status = tnc_solver_rk4(p_solver_method, p_simulation_mode, p_tyre_properties, p_wheel_input,
                                          p_vertical_load_module, p_contact, p_temperature, p_result,
                                          p_output_data);
        /* Loads over a road that did not answer would look like a contact: the update keeps none of
         * its work. The road, or the contact, has said why. */
        if (status != TNC_SUCCESS && tnc_contact_road_is_unanswered(p_contact) == TNC_TRUE) {
            return undo_step(p_kept, p_result, p_output_data, p_wheel_force, p_wheel_moment, p_temperature,
                             p_contact);
        }
        if (tnc_solver_step_is_finite(p_result, p_output_data, p_temperature) != TNC_TRUE) {
            return refuse_step_that_is_not_finite(p_kept, p_result, p_output_data, p_wheel_force, p_wheel_moment,
                                                  p_temperature, p_contact, __func__, __LINE__);
        }
        copy_wheel_loads(p_result, p_wheel_force, p_wheel_moment);
        /* A step whose evaluation failed (a contact that cannot be evaluated) stops the update: the
         * host reads that step's loads and outputs, and the tyre stays at its last good update, so
         * that the same time offered again steps afresh from there. The evaluation has said why. */
        if (status != TNC_SUCCESS) {
            tnc_solver_return_states_to_last_good_state(p_kept, p_result, p_temperature, p_contact);
            return TNC_FAILURE;
        }
    }
    return TNC_SUCCESS;
}

} // namespace

/* mode, tyre, input, solver method, objects, out force and moment, result, outputs =>
 * the Runge-Kutta steps due up to the result's time; 0, -1 when a step failed (the update is undone
 * but for the failed step's loads and outputs, or wholly when its road did not answer or its numbers
 * are not finite), or TNC_SOLVER_REFUSED when the time was refused and nothing changed */
int tnc_update_with_internal_solver(const tnc_simulation_mode *p_simulation_mode,
                                    const tnc_tyre_properties *p_tyre_properties,
                                    const tnc_wheel_input *p_wheel_input, const tnc_solver_method *p_solver_method,
                                    tnc_vertical_load_module *p_vertical_load_module, tnc_contact *p_contact,
                                    tnc_temperature *p_temperature, TNC_VECTOR *p_wheel_force,
                                    TNC_VECTOR *p_wheel_moment, tnc_result_structure *p_result,
                                    tnc_output_data *p_output_data)
{
    TNC_REQUIRE(p_result != NULL);
    TNC_REQUIRE(p_wheel_force != NULL && p_wheel_moment != NULL);

    tnc_solver_last_good_state kept;
    tnc_solver_keep_last_good_state(p_result, p_output_data, p_wheel_force, p_wheel_moment, p_temperature,
                                    p_contact, &kept);
    int count = 0;
    if (tnc_solver_steps_due(&p_result->transient_system.lastStepIndex, TNC_SOLVER_STEP_RATE, p_result->time,
                             &count, __func__, __LINE__) != TNC_SUCCESS) {
        return TNC_SOLVER_REFUSED;
    }
    return take_steps(p_simulation_mode, p_tyre_properties, p_wheel_input, p_solver_method, p_vertical_load_module,
                      p_contact, p_temperature, p_wheel_force, p_wheel_moment, p_result, p_output_data, &kept, count);
}

/* the arguments of tnc_update_with_internal_solver => one Runge-Kutta step at the result's time that
 * leaves the step counter where it is: a step outside the time line; 0 or -1 as a step fails */
int tnc_update_outside_the_time_line(const tnc_simulation_mode *p_simulation_mode,
                                     const tnc_tyre_properties *p_tyre_properties,
                                     const tnc_wheel_input *p_wheel_input, const tnc_solver_method *p_solver_method,
                                     tnc_vertical_load_module *p_vertical_load_module, tnc_contact *p_contact,
                                     tnc_temperature *p_temperature, TNC_VECTOR *p_wheel_force,
                                     TNC_VECTOR *p_wheel_moment, tnc_result_structure *p_result,
                                     tnc_output_data *p_output_data)
{
    TNC_REQUIRE(p_result != NULL);
    TNC_REQUIRE(p_wheel_force != NULL && p_wheel_moment != NULL);
    tnc_solver_last_good_state kept;
    tnc_solver_keep_last_good_state(p_result, p_output_data, p_wheel_force, p_wheel_moment, p_temperature,
                                    p_contact, &kept);
    /* The thermal model takes no step in a step of no time: for its evaluations its steps count from
     * the step's own time, and afterwards from where they did. */
    int thermal_step_index = 0;
    double thermal_step_origin = 0.0;
    if (p_temperature != NULL) {
        tnc_temperature_get_counter(p_temperature, &thermal_step_index, &thermal_step_origin);
        tnc_temperature_start_clock(p_temperature, p_result->time);
    }
    const int status = take_steps(p_simulation_mode, p_tyre_properties, p_wheel_input, p_solver_method,
                                  p_vertical_load_module, p_contact, p_temperature, p_wheel_force, p_wheel_moment,
                                  p_result, p_output_data, &kept, 1);
    if (p_temperature != NULL) {
        tnc_temperature_set_counter(p_temperature, thermal_step_index, thermal_step_origin);
    }
    return status;
}

/* mode, tyre, input, objects, out force and moment, result, outputs => one evaluation at the
 * result's time and states, derivatives left in the result; 0, -1 when it failed (the thermal state
 * and the contact's data stay as they were), or TNC_SOLVER_REFUSED when the thermal model cannot
 * count the time and nothing changed */
int tnc_update_without_internal_solver(const tnc_simulation_mode *p_simulation_mode,
                                       const tnc_tyre_properties *p_tyre_properties,
                                       const tnc_wheel_input *p_wheel_input,
                                       tnc_vertical_load_module *p_vertical_load_module, tnc_contact *p_contact,
                                       tnc_temperature *p_temperature, TNC_VECTOR *p_wheel_force,
                                       TNC_VECTOR *p_wheel_moment, tnc_result_structure *p_result,
                                       tnc_output_data *p_output_data)
{
    TNC_REQUIRE(p_result != NULL);
    TNC_REQUIRE(p_wheel_force != NULL && p_wheel_moment != NULL);
    /* Without a step counter of its own this path meets a time far ahead only in the thermal model,
     * after the evaluation has filtered the thermal scalings across the whole gap: refuse it first. */
    if (p_temperature != NULL && tnc_temperature_check_time_within_reach(p_temperature, p_result->time, __func__,
                                                                         __LINE__) != TNC_SUCCESS) {
        return TNC_SOLVER_REFUSED;
    }
    tnc_solver_last_good_state kept;
    tnc_solver_keep_last_good_state(p_result, p_output_data, p_wheel_force, p_wheel_moment, p_temperature,
                                    p_contact, &kept);
    /* A host that integrates the states evaluates one time more than once (the classical Runge-Kutta
     * method evaluates the middle of each step twice): each evaluation is to be a function of its
     * time, states and inputs. The thermal model is therefore brought to the time first, once, and
     * every evaluation there sees it the same. */
    if (p_temperature != NULL && tnc_external_solver_is_used(p_simulation_mode) == TNC_TRUE &&
        tnc_temperature_is_behind(p_temperature, p_result->time) == TNC_TRUE) {
        bring_thermal_model_to_time(p_simulation_mode, p_tyre_properties, p_wheel_input, p_vertical_load_module,
                                    p_contact, p_temperature, p_result, &kept);
    }
    return evaluate_once(p_simulation_mode, p_tyre_properties, p_wheel_input, p_vertical_load_module, p_contact,
                         p_temperature, p_wheel_force, p_wheel_moment, p_result, p_output_data, &kept, __func__,
                         __LINE__);
}

/* mode, tyre, input, objects, out force and moment, result, outputs => the tyre evaluated once at
 * the result's time and equations without a step: the wheel loads and outputs are the evaluation's
 * (as the failure rules of a step leave them), the equations, the step counter, the thermal state
 * and the contact's data stay as they were; 0 or -1 */
int tnc_update_without_stepping(const tnc_simulation_mode *p_simulation_mode,
                                const tnc_tyre_properties *p_tyre_properties, const tnc_wheel_input *p_wheel_input,
                                tnc_vertical_load_module *p_vertical_load_module, tnc_contact *p_contact,
                                tnc_temperature *p_temperature, TNC_VECTOR *p_wheel_force, TNC_VECTOR *p_wheel_moment,
                                tnc_result_structure *p_result, tnc_output_data *p_output_data)
{
    TNC_REQUIRE(p_result != NULL);
    TNC_REQUIRE(p_wheel_force != NULL && p_wheel_moment != NULL);
    tnc_solver_last_good_state kept;
    tnc_solver_keep_last_good_state(p_result, p_output_data, p_wheel_force, p_wheel_moment, p_temperature,
                                    p_contact, &kept);
    const int status = evaluate_once(p_simulation_mode, p_tyre_properties, p_wheel_input, p_vertical_load_module,
                                     p_contact, p_temperature, p_wheel_force, p_wheel_moment, p_result,
                                     p_output_data, &kept, __func__, __LINE__);
    tnc_solver_return_states_to_last_good_state(&kept, p_result, p_temperature, p_contact);
    return status;
}
