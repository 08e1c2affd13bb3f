#pragma once
/* One evaluation of the tyre model: kinematics, dynamics and the loads on the wheel, in
 * their fixed order. */

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_simulation_mode tnc_simulation_mode;
typedef struct tnc_tyre_properties tnc_tyre_properties;
typedef struct tnc_wheel_input tnc_wheel_input;
typedef struct tnc_vertical_load_module tnc_vertical_load_module;
typedef struct tnc_contact tnc_contact;
typedef struct tnc_temperature tnc_temperature;
typedef struct tnc_step_data tnc_step_data;
typedef struct tnc_result_structure tnc_result_structure;
typedef struct tnc_output_data tnc_output_data;
typedef struct tnc_transient_system tnc_transient_system;

/* result, time => result zero-filled with the time stored; 0 */
int tnc_initialize_result_structure(tnc_result_structure *p_result, double time);

/* result, time => loads and patch zero, the time stored and an empty equation system; 0 */
int tnc_initialize_result_structure_without_equations(tnc_result_structure *p_result, double time);

/* step => the step data ready for a major step: the two unit vectors to the contact point start
 * at zero, as they are written only when they can be formed; the rest is written before it is read */
void tnc_start_step_data(tnc_step_data *p_step_data);

/* mode, tyre, input, objects, result, outputs => one major step on a started step data record
 * (tnc_start_step_data); 0 or -1 */
int tnc_solver_evaluate_tyre_model(const tnc_simulation_mode *p_simulation_mode,
                                   const tnc_tyre_properties *p_tyre_properties,
                                   const tnc_wheel_input *p_wheel_input,
                                   tnc_vertical_load_module *p_vertical_load_module, tnc_contact *p_contact,
                                   tnc_temperature *p_temperature, tnc_result_structure *p_result,
                                   tnc_output_data *p_output_data);

/* mode, tyre, input, objects, step, result, outputs => kinematics, dynamics, wheel loads; 0 or -1 */
int tnc_update_on_major_timestep(const tnc_simulation_mode *p_simulation_mode,
                                 const tnc_tyre_properties *p_tyre_properties, const tnc_wheel_input *p_wheel_input,
                                 tnc_vertical_load_module *p_vertical_load_module, tnc_contact *p_contact,
                                 tnc_temperature *p_temperature, tnc_step_data *p_step_data,
                                 tnc_result_structure *p_result, tnc_output_data *p_output_data);

/* mode, time, tyre, input, equations, vertical-load table, contact, step => frames, contact,
 * vertical-load kinematics in the step; 0 or -1 */
int tnc_update_tyre_kinematics(const tnc_simulation_mode *p_simulation_mode, double time,
                               const tnc_tyre_properties *p_tyre_properties, const tnc_wheel_input *p_wheel_input,
                               const tnc_transient_system *p_transient_system,
                               tnc_vertical_load_module *p_vertical_load_module, tnc_contact *p_contact,
                               tnc_step_data *p_step_data);

/* mode, tyre, input, objects, step, result, outputs (NULL for a stage whose outputs nobody reads)
 * => forces, equation derivatives and outputs of one right-hand-side evaluation; 0 or -1 */
int tnc_update_tyre_dynamics(const tnc_simulation_mode *p_simulation_mode,
                             const tnc_tyre_properties *p_tyre_properties, const tnc_wheel_input *p_wheel_input,
                             tnc_vertical_load_module *p_vertical_load_module, tnc_contact *p_contact,
                             tnc_temperature *p_temperature, tnc_step_data *p_step_data,
                             tnc_result_structure *p_result, tnc_output_data *p_output_data);

/* the same operation as tnc_update_tyre_dynamics */
int tnc_update_on_minor_timestep(const tnc_simulation_mode *p_simulation_mode,
                                 const tnc_tyre_properties *p_tyre_properties, const tnc_wheel_input *p_wheel_input,
                                 tnc_vertical_load_module *p_vertical_load_module, tnc_contact *p_contact,
                                 tnc_temperature *p_temperature, tnc_step_data *p_step_data,
                                 tnc_result_structure *p_result, tnc_output_data *p_output_data);

#ifdef __cplusplus
}
#endif
