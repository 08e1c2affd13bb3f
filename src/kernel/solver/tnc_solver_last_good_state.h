#pragma once
/* The last good state of a tyre over one update: what an update may change, kept so that an
 * update that fails, or an evaluation that must leave the states as they were, can be undone. */

#include "generic/tnc_types.h"
#include "kernel/contact/tnc_contact.h"
#include "kernel/dynamics/tnc_output_data.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/temperature/tnc_temperature.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_solver_last_good_state {
    tnc_tyre_loads tyre_loads;             /* the result's loads */
    tnc_transient_system transient_system; /* the result's active equations and step counter */
    tnc_output_data output_data;
    TNC_VECTOR wheel_force;
    TNC_VECTOR wheel_moment;
    int has_temperature;
    tnc_temperature_transient_values temperature;
    int temperature_scaled_once;
    int has_contact;
    tnc_road_contact cached_road_contact;
    TNC_VECTOR cached_wheel_centre;
    int contact_cache_valid;
    TNC_VECTOR_2D previous_wheel_orientation;
} tnc_solver_last_good_state;

/* result, outputs, wheel loads, temperature and contact (either may be NULL) => their changing
 * state kept in the record */
void tnc_solver_keep_last_good_state(const tnc_result_structure *p_result, const tnc_output_data *p_output_data,
                                     const TNC_VECTOR *p_wheel_force, const TNC_VECTOR *p_wheel_moment,
                                     const tnc_temperature *p_temperature, const tnc_contact *p_contact,
                                     tnc_solver_last_good_state *p_kept);

/* kept record => the result's loads and equations, the outputs, wheel loads, temperature and contact as
 * they were when it was kept */
void tnc_solver_return_to_last_good_state(const tnc_solver_last_good_state *p_kept, tnc_result_structure *p_result,
                                          tnc_output_data *p_output_data, TNC_VECTOR *p_wheel_force,
                                          TNC_VECTOR *p_wheel_moment, tnc_temperature *p_temperature,
                                          tnc_contact *p_contact);

/* kept record => the result's equations (step counter included), the temperature and the contact as
 * they were when it was kept; loads and outputs stay as they are */
void tnc_solver_return_states_to_last_good_state(const tnc_solver_last_good_state *p_kept,
                                                 tnc_result_structure *p_result, tnc_temperature *p_temperature,
                                                 tnc_contact *p_contact);

/* kept record => the temperature and the contact as they were when it was kept */
void tnc_solver_return_thermal_and_contact_to_last_good_state(const tnc_solver_last_good_state *p_kept,
                                                              tnc_temperature *p_temperature,
                                                              tnc_contact *p_contact);

/* result, outputs, temperature (may be NULL) => TNC_TRUE when the wheel force and moment, every
 * output, the value and derivative of every active equation and the thermal state are finite,
 * else TNC_FALSE */
int tnc_solver_step_is_finite(const tnc_result_structure *p_result, const tnc_output_data *p_output_data,
                              const tnc_temperature *p_temperature);

#ifdef __cplusplus
}
#endif
