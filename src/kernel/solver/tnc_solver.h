#pragma once
/* Time stepping: the internal fixed-step Runge-Kutta solver and the single evaluation
 * used with an external solver or without equations. */

#include "generic/tnc_types.h"
#include "kernel/solver/tnc_solver_method.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_simulation_mode tnc_simulation_mode;
typedef struct tnc_tyre_properties tnc_tyre_properties;
typedef struct tnc_wheel_input tnc_wheel_input;
typedef struct tnc_vertical_load_module tnc_vertical_load_module;
typedef struct tnc_contact tnc_contact;
typedef struct tnc_temperature tnc_temperature;
typedef struct tnc_result_structure tnc_result_structure;
typedef struct tnc_output_data tnc_output_data;
typedef struct tnc_transient_system tnc_transient_system;
typedef struct tnc_transient_ode tnc_transient_ode;

/* Solver steps per second of simulated time. */
#define TNC_SOLVER_STEP_RATE 1000

/* Longest stretch of simulated time, in seconds, that one update may step through. A time
 * further ahead of the last step is refused, so that the work of one update stays bounded. */
#define TNC_SOLVER_MAXIMUM_UPDATE_GAP 10.0

/* Status of an update whose time was refused before anything was evaluated: nothing changed. */
#define TNC_SOLVER_REFUSED (-2)

/* counter, rate, time => number of steps due; the counter takes the new step index */
int tnc_amount_of_solver_steps_necessary(int *p_step_index, int rate, double time);

/* rate, time => index of the last step due at that time, as the counter counts it, limited to the
 * range of an int (0 for a time that is not a number) */
int tnc_solver_step_index(int rate, double time);

/* counter, rate, time => 1 when the time lies more than TNC_SOLVER_MAXIMUM_UPDATE_GAP ahead of the
 * counter, else 0 */
int tnc_solver_time_is_beyond_gap(int step_index, int rate, double time);

/* counter, rate, time, steps due at the time (0 or 1), reporting function and line => 0 with the
 * counter where an update at that time takes that many steps; -1 with an ERROR from the reporting
 * function and the counter unchanged when the time lies beyond the counter's range */
int tnc_solver_set_counter(int *p_step_index, int rate, double time, int steps_due, const char *function, int line);

/* counter, rate, time, out count, reporting function and line => 0 with the count of steps due
 * and the counter at the new index; -1 with an ERROR from the reporting function and the counter
 * unchanged when the time lies behind the counter, beyond its range, or more than
 * TNC_SOLVER_MAXIMUM_UPDATE_GAP ahead of it */
int tnc_solver_steps_due(int *p_step_index, int rate, double time, int *p_count, const char *function, int line);

/* counter, rate, time, reporting function and line => 0 when the time lies within reach of the
 * counter (a time behind it included); -1 with an ERROR from the reporting function when it lies
 * beyond the counter's range or more than TNC_SOLVER_MAXIMUM_UPDATE_GAP ahead of it */
int tnc_solver_time_within_reach(int step_index, int rate, double time, const char *function, int line);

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
                                    tnc_output_data *p_output_data);

/* the arguments of tnc_update_with_internal_solver => one Runge-Kutta step at the result's time that
 * leaves the step counter where it is: a step outside the time line; 0 or -1 as a step fails */
int tnc_update_outside_the_time_line(const tnc_simulation_mode *p_simulation_mode,
                                     const tnc_tyre_properties *p_tyre_properties,
                                     const tnc_wheel_input *p_wheel_input, const tnc_solver_method *p_solver_method,
                                     tnc_vertical_load_module *p_vertical_load_module, tnc_contact *p_contact,
                                     tnc_temperature *p_temperature, TNC_VECTOR *p_wheel_force,
                                     TNC_VECTOR *p_wheel_moment, tnc_result_structure *p_result,
                                     tnc_output_data *p_output_data);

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
                                       tnc_output_data *p_output_data);

/* mode, tyre, input, objects, out force and moment, result, outputs => the tyre evaluated once at
 * the result's time and equations without a step: the wheel loads and outputs are the evaluation's
 * (as the failure rules of a step leave them), the equations, the step counter, the thermal state
 * and the contact's data stay as they were; 0 or -1 */
int tnc_update_without_stepping(const tnc_simulation_mode *p_simulation_mode,
                                const tnc_tyre_properties *p_tyre_properties, const tnc_wheel_input *p_wheel_input,
                                tnc_vertical_load_module *p_vertical_load_module, tnc_contact *p_contact,
                                tnc_temperature *p_temperature, TNC_VECTOR *p_wheel_force, TNC_VECTOR *p_wheel_moment,
                                tnc_result_structure *p_result, tnc_output_data *p_output_data);

/* solver method, mode, tyre, input, objects, result, outputs => one Runge-Kutta step of the
 * result's active equations; 0 or -1 */
int tnc_solver_rk4(const tnc_solver_method *p_solver_method, const tnc_simulation_mode *p_simulation_mode,
                   const tnc_tyre_properties *p_tyre_properties, const tnc_wheel_input *p_wheel_input,
                   tnc_vertical_load_module *p_vertical_load_module, tnc_contact *p_contact,
                   tnc_temperature *p_temperature, tnc_result_structure *p_result,
                   tnc_output_data *p_output_data);

/* the arguments of tnc_solver_rk4 (mode first, solver method fourth) => tnc_solver_rk4 */
int tnc_use_internal_solver(const tnc_simulation_mode *p_simulation_mode, const tnc_tyre_properties *p_tyre_properties,
                            const tnc_wheel_input *p_wheel_input, const tnc_solver_method *p_solver_method,
                            tnc_vertical_load_module *p_vertical_load_module, tnc_contact *p_contact,
                            tnc_temperature *p_temperature, tnc_result_structure *p_result,
                            tnc_output_data *p_output_data);

/* solver method, mode, tyre, input, objects, result, three stage records, outputs => the
 * four stage evaluations, k1 in the result, k2 to k4 in the stages; 0 or -1 */
int tnc_determine_state_derivative_rk4(const tnc_solver_method *p_solver_method,
                                       const tnc_simulation_mode *p_simulation_mode,
                                       const tnc_tyre_properties *p_tyre_properties,
                                       const tnc_wheel_input *p_wheel_input,
                                       tnc_vertical_load_module *p_vertical_load_module, tnc_contact *p_contact,
                                       tnc_temperature *p_temperature, tnc_result_structure *p_result,
                                       tnc_result_structure *p_stages, tnc_output_data *p_output_data);

/* result, count, stages => each of the count stage records a copy of the result's loads, patch,
 * system bookkeeping and active equations; 0 */
int tnc_initialize_stages_rk4(const tnc_result_structure *p_result, int count, tnc_result_structure *p_stages);
/* stage index i (1 to 3), solver method, base state y, derivative source k, target => target
 * value = y + h a_i k for every active equation of the target; 0 */
int tnc_prepare_intermediate_state(int stage, const tnc_solver_method *p_solver_method,
                                   const tnc_transient_system *p_state, const tnc_transient_system *p_source,
                                   tnc_transient_system *p_target);
/* i, solver method, equation y, derivative source k, target => target value = y + h a_i k; 0 */
int tnc_set_intermediate_state(int stage, const tnc_solver_method *p_solver_method, const tnc_transient_ode *p_state,
                               const tnc_transient_ode *p_source, tnc_transient_ode *p_target);
/* y, h, a, k => y + h a k */
double tnc_calculate_solver_state(double y, double h, double a, double k);
/* solver method, result, stages => new values into the last stage record; 0 */
int tnc_determine_new_state_rk4(const tnc_solver_method *p_solver_method, const tnc_result_structure *p_result,
                                tnc_result_structure *p_stages);
/* solver method, the equations of the four evaluations, target => new value of one equation; 0 */
int tnc_set_new_state(const tnc_solver_method *p_solver_method, const tnc_transient_ode *p_k1,
                      const tnc_transient_ode *p_k2, const tnc_transient_ode *p_k3, const tnc_transient_ode *p_k4,
                      tnc_transient_ode *p_target);
/* y, h, s => y + h s */
double tnc_calculate_new_state(double y, double h, double s);
/* b1, k1, b2, k2, b3, k3, b4, k4 => b1 k1 + b2 k2 + b3 k3 + b4 k4 */
double tnc_calculate_derivative_rk4(double b1, double k1, double b2, double k2, double b3, double k3, double b4,
                                    double k4);
/* stages, result => the new values of the last stage record into the result's active equations; 0 */
int tnc_transfer_stages_to_result_rk4(const tnc_result_structure *p_stages, tnc_result_structure *p_result);

#ifdef __cplusplus
}
#endif
