#include "kernel/solver/tnc_solver_last_good_state.h"

#include <cstddef>
#include <cstring>

#include "generic/tnc_checks.h"
#include "kernel/dynamics/tnc_transient_system.h"

namespace {

/* Infinity and NaN times 0 are NaN, every finite value times 0 is 0: a sum of the products is 0
 * exactly when all values are finite, found without a branch per value. Four independent sums let
 * the products be added side by side; a NaN in any of them stays NaN. */
struct zero_products {
    double sums[4];
};

/* values, count, sums => value x 0 of every value added to the sums */
void add_zero_products(const double *values, int count, zero_products *p_products)
{
    double *sums = p_products->sums;
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        for (int lane = 0; lane < 4; ++lane) {
            sums[lane] += values[i + lane] * 0.0;
        }
    }
    for (; i < count; ++i) {
        sums[i - count + 4] += values[i] * 0.0;
    }
}

/* sums => every value added was finite */
bool all_added_finite(const zero_products &products)
{
    const double *sums = products.sums;
    return (sums[0] + sums[1]) + (sums[2] + sums[3]) == 0.0;
}

/* values, count => all finite */
bool all_finite(const double *values, int count)
{
    zero_products products = {{0.0, 0.0, 0.0, 0.0}};
    add_zero_products(values, count, &products);
    return all_added_finite(products);
}

/* The 41 doubles of the thermal state follow each other from the ambient temperature on. */
constexpr int k_thermal_doubles = 41;
static_assert(offsetof(tnc_temperature_transient_values, pressure_update_time) -
                      offsetof(tnc_temperature_transient_values, ambient_temperature) ==
                  (k_thermal_doubles - 1) * sizeof(double),
              "the thermal state is one run of doubles");

/* model => its temperatures, scalings and pressure terms finite. The thermal steps come after the
 * outputs of an evaluation, so a value that is not finite here shows in no output of the step. */
bool temperature_is_finite(const tnc_temperature *p_temperature)
{
    if (p_temperature->mode == TNC_TEMPERATURE_MODE_OFF) {
        return true;
    }
    double values[k_thermal_doubles];
    std::memcpy(values, &p_temperature->transient.ambient_temperature, sizeof values);
    return all_finite(values, k_thermal_doubles);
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
    /* Of the result, the loads and the equations are what a caller reads after a refused step;
     * every evaluation writes the contact-patch size and the rigid ring's loads before it reads them. */
    p_kept->tyre_loads = p_result->tyre_loads;
    tnc_copy_active_equations(&p_result->transient_system, &p_kept->transient_system);
    p_kept->output_data = *p_output_data;
    p_kept->wheel_force = *p_wheel_force;
    p_kept->wheel_moment = *p_wheel_moment;
    /* The thermal chain and the contact's cache carry over from step to step: a value that is not
     * finite left in them would spoil every later step. */
    /* With the thermal model off no step writes its state: there is nothing to keep or give back. */
    p_kept->has_temperature = p_temperature != NULL && p_temperature->mode != TNC_TEMPERATURE_MODE_OFF;
    if (p_kept->has_temperature) {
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

/* kept record => the result's loads and equations, the outputs, wheel loads, temperature and contact as
 * they were when it was kept */
void tnc_solver_return_to_last_good_state(const tnc_solver_last_good_state *p_kept, tnc_result_structure *p_result,
                                          tnc_output_data *p_output_data, TNC_VECTOR *p_wheel_force,
                                          TNC_VECTOR *p_wheel_moment, tnc_temperature *p_temperature,
                                          tnc_contact *p_contact)
{
    TNC_REQUIRE(p_result != NULL && p_output_data != NULL && p_kept != NULL);
    TNC_REQUIRE(p_wheel_force != NULL && p_wheel_moment != NULL);
    p_result->tyre_loads = p_kept->tyre_loads;
    *p_output_data = p_kept->output_data;
    *p_wheel_force = p_kept->wheel_force;
    *p_wheel_moment = p_kept->wheel_moment;
    tnc_solver_return_states_to_last_good_state(p_kept, p_result, p_temperature, p_contact);
}

/* kept record => the result's equations (step counter included), the temperature and the contact as
 * they were when it was kept; loads and outputs stay as they are */
void tnc_solver_return_states_to_last_good_state(const tnc_solver_last_good_state *p_kept,
                                                 tnc_result_structure *p_result, tnc_temperature *p_temperature,
                                                 tnc_contact *p_contact)
{
    TNC_REQUIRE(p_result != NULL && p_kept != NULL);
    tnc_copy_active_equations(&p_kept->transient_system, &p_result->transient_system);
    tnc_solver_return_thermal_and_contact_to_last_good_state(p_kept, p_temperature, p_contact);
}

/* kept record => the temperature and the contact as they were when it was kept */
void tnc_solver_return_thermal_and_contact_to_last_good_state(const tnc_solver_last_good_state *p_kept,
                                                              tnc_temperature *p_temperature,
                                                              tnc_contact *p_contact)
{
    TNC_REQUIRE(p_kept != NULL);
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
    /* One run of sums over all the step wrote: loads, outputs and the active equations. */
    zero_products products = {{0.0, 0.0, 0.0, 0.0}};
    const TNC_VECTOR &force = p_result->tyre_loads.wheel_force;
    const TNC_VECTOR &moment = p_result->tyre_loads.wheel_moment;
    const double loads[] = {force.x, force.y, force.z, moment.x, moment.y, moment.z};
    add_zero_products(loads, 6, &products);
    add_zero_products(p_output_data->values, TNC_OUTPUT_DATA_SIZE, &products);
    const tnc_transient_system &system = p_result->transient_system;
    int first = 0;
    int end = 0;
    tnc_get_active_equation_range(&system, &first, &end);
    for (int id = first; id < end; ++id) {
        const double equation[] = {system.odes[id].value, system.odes[id].derivative};
        add_zero_products(equation, 2, &products);
    }
    if (!all_added_finite(products)) {
        return TNC_FALSE;
    }
    if (p_temperature != NULL && !temperature_is_finite(p_temperature)) {
        return TNC_FALSE;
    }
    return TNC_TRUE;
}
