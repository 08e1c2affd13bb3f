#include "kernel/solver/tnc_solver_last_good_state.h"

#include <cmath>

#include "generic/tnc_checks.h"

namespace {

/* vector => all three components finite */
bool vector_is_finite(const TNC_VECTOR &v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/* values, count => all finite */
bool all_finite(const double *values, int count)
{
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(values[i])) {
            return false;
        }
    }
    return true;
}

/* model => its temperatures, scalings and pressure terms finite. The thermal steps come after the
 * outputs of an evaluation, so a value that is not finite here shows in no output of the step. */
bool temperature_is_finite(const tnc_temperature *p_temperature)
{
    tnc_temperature_transient_values t;
    tnc_temperature_get_transient_values(&t, p_temperature);
    const double scalars[] = {t.ambient_temperature,        t.road_temperature,           t.core_temperature,
                              t.scaling_update_time,        t.inflation_pressure_scaling, t.normalized_pressure_offset,
                              t.pressure_update_time};
    return all_finite(scalars, sizeof(scalars) / sizeof(scalars[0])) &&
           all_finite(t.node_temperature, TNC_TEMPERATURE_NODE_COUNT) &&
           all_finite(t.saved_node_temperature, TNC_TEMPERATURE_NODE_COUNT) &&
           all_finite(t.scalings, TNC_TEMPERATURE_SCALING_COUNT);
}

} // namespace

/* result, outputs, wheel loads, temperature and contact (either may be NULL) => their changing
 * state kept in the record */
void tnc_solver_keep_last_good_state(const tnc_result_structure *p_result, const tnc_output_data *p_output_data,
                                     const TNC_VECTOR *p_wheel_force, const TNC_VECTOR *p_wheel_moment,
                                     const tnc_temperature *p_temperature, const tnc_contact *p_contact,
                                     tnc_solver_last_good_state *p_kept)
{
    TNC_REQUIRE(p_result != NULL && p_output_data != NULL && p_kept != NULL);
    TNC_REQUIRE(p_wheel_force != NULL && p_wheel_moment != NULL);
    p_kept->result = *p_result;
    p_kept->output_data = *p_output_data;
    p_kept->wheel_force = *p_wheel_force;
    p_kept->wheel_moment = *p_wheel_moment;
    /* The thermal chain and the contact's cache carry over from step to step: a value that is not
     * finite left in them would spoil every later step. */
    p_kept->has_temperature = p_temperature != NULL;
    if (p_temperature != NULL) {
        tnc_temperature_get_transient_values(&p_kept->temperature, p_temperature);
        p_kept->temperature_scaled_once = p_temperature->scaled_once;
    }
    p_kept->has_contact = p_contact != NULL;
    if (p_contact != NULL) {
        p_kept->cached_road_contact = p_contact->cached_road_contact;
        p_kept->cached_wheel_centre = p_contact->cached_wheel_centre;
        p_kept->contact_cache_valid = p_contact->cache_valid;
        tnc_contact_get_previous_wheel_orientation(p_contact, &p_kept->previous_wheel_orientation);
    }
}

/* kept record => the result, the outputs, wheel loads, temperature and contact as
 * they were when it was kept */
void tnc_solver_return_to_last_good_state(const tnc_solver_last_good_state *p_kept, tnc_result_structure *p_result,
                                          tnc_output_data *p_output_data, TNC_VECTOR *p_wheel_force,
                                          TNC_VECTOR *p_wheel_moment, tnc_temperature *p_temperature,
                                          tnc_contact *p_contact)
{
    TNC_REQUIRE(p_result != NULL && p_output_data != NULL && p_kept != NULL);
    TNC_REQUIRE(p_wheel_force != NULL && p_wheel_moment != NULL);
    *p_result = p_kept->result;
    *p_output_data = p_kept->output_data;
    *p_wheel_force = p_kept->wheel_force;
    *p_wheel_moment = p_kept->wheel_moment;
    if (p_temperature != NULL && p_kept->has_temperature) {
        tnc_temperature_set_transient_values(p_temperature, &p_kept->temperature);
        p_temperature->scaled_once = p_kept->temperature_scaled_once;
    }
    if (p_contact != NULL && p_kept->has_contact) {
        p_contact->cached_road_contact = p_kept->cached_road_contact;
        p_contact->cached_wheel_centre = p_kept->cached_wheel_centre;
        p_contact->cache_valid = p_kept->contact_cache_valid;
        tnc_contact_set_previous_wheel_orientation(p_contact, &p_kept->previous_wheel_orientation);
    }
}

/* result, outputs, temperature (may be NULL) => TNC_TRUE when the wheel force and moment, every
 * output, the value and derivative of every active equation and the thermal state are finite,
 * else TNC_FALSE */
int tnc_solver_step_is_finite(const tnc_result_structure *p_result, const tnc_output_data *p_output_data,
                              const tnc_temperature *p_temperature)
{
    TNC_REQUIRE(p_result != NULL && p_output_data != NULL);
    if (!vector_is_finite(p_result->tyre_loads.wheel_force) || !vector_is_finite(p_result->tyre_loads.wheel_moment) ||
        !all_finite(p_output_data->values, TNC_OUTPUT_DATA_SIZE)) {
        return TNC_FALSE;
    }
    if (p_temperature != NULL && !temperature_is_finite(p_temperature)) {
        return TNC_FALSE;
    }
    const tnc_transient_system &system = p_result->transient_system;
    const int first = system.firstOde < 0 ? 0 : system.firstOde;
    const int end = system.endOde > TNC_NUMBER_OF_ODES ? TNC_NUMBER_OF_ODES : system.endOde;
    for (int id = first; id < end; ++id) {
        if (!std::isfinite(system.odes[id].value) || !std::isfinite(system.odes[id].derivative)) {
            return TNC_FALSE;
        }
    }
    return TNC_TRUE;
}
