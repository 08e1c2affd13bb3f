// The generic tyre interface: initialisation, steps, initial conditions and end of a tyre.
#include "platform/generic/tnc_generic_interface.h"

#include <climits>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "generic/tnc_checks.h"
#include "generic/tnc_log.h"
#include "generic/tnc_memory.h"
#include "generic/tnc_mode_predicates.h"
#include "generic/tnc_string_utils.h"
#include "generic/tnc_types.h"
#include "kernel/contact/tnc_contact.h"
#include "kernel/dynamics/tnc_evaluation.h"
#include "kernel/dynamics/tnc_initialise.h"
#include "kernel/dynamics/tnc_platform_data.h"
#include "kernel/dynamics/tnc_rigid_ring_statics.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/dynamics/tnc_transient_system.h"
#include "kernel/parser/tnc_parser_tir_reader.h"
#include "kernel/parser/tnc_parser_typarr.h"
#include "kernel/parser/tnc_tyre_data_check.h"
#include "kernel/solver/tnc_solver.h"
#include "platform/generic/tnc_data_mapper.h"
#include "kernel/solver/tnc_solver_last_good_state.h"
#include "kernel/temperature/tnc_temperature.h"
#include "platform/generic/tnc_external_data.h"
#include "platform/generic/tnc_use_mode.h"

namespace {

// array => true when every value is 0: the host has given no tyre data at all
bool typarr_is_empty(const double *typarr)
{
    for (int i = 0; i < TNC_TYPARR_SIZE; ++i) {
        if (typarr[i] != 0.0) {
            return false;
        }
    }
    return true;
}

// tyre property file, array, record => record read from the file (array overwritten with it)
// or from the array; 0 or -1
int read_tyre_data(const char *tyre_property_file, double *typarr, tnc_tyre_properties *p_tyre_properties)
{
    if (tyre_property_file != NULL && tyre_property_file[0] != '\0') {
        if (tnc_parser_read_from_tir_file(tyre_property_file, p_tyre_properties) != TNC_SUCCESS) {
            return -1;
        }
        return tnc_parser_write_to_typarr(p_tyre_properties, typarr);
    }
    // An array of zeros would pass the reader and then fail every check of the tyre data, one
    // message per property; the host needs to hear only that it configured no tyre.
    if (typarr_is_empty(typarr)) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR,
                "Input error : no tyre data configured; set a tyre property file or a tyre property array");
        return -1;
    }
    return tnc_parser_read_from_typarr(typarr, p_tyre_properties);
}

// tyre record, inflation pressure, temperature mode => host overrides applied; refusals only warn
void apply_overrides(tnc_tyre_properties *p_tyre_properties, double inflation_pressure,
                     int temperature_and_velocity_mode)
{
    if (inflation_pressure >= 0.0) {
        if (tnc_parser_override_property(p_tyre_properties, "INFLPRES", "OPERATING_CONDITIONS", 0,
                                         inflation_pressure) != TNC_SUCCESS) {
            TNC_LOG(TNC_LOG_LEVEL_WARNING, "Requested inlation pressure out of range");
        }
    }
    if (temperature_and_velocity_mode != -1) {
        // Mode 0 (no thermal model) is accepted quietly by every model version.
        const int skip_unsupported = temperature_and_velocity_mode == 0 ? 1 : 0;
        if (tnc_parser_override_property(p_tyre_properties, "TV_MODEL", "MODEL", skip_unsupported,
                                         static_cast<double>(temperature_and_velocity_mode)) != TNC_SUCCESS) {
            TNC_LOG(TNC_LOG_LEVEL_WARNING, "Requested temperature and velocity model is incorrect");
        }
    }
}

// road string, its length, tyre side, creation data => up to three road file names; 0 or -1
int set_road_files(const char *road_string, int road_string_length, int tyre_side, tnc_road_init_data *p_init)
{
    char *names[TNC_ROAD_FILE_COUNT];
    for (int i = 0; i < TNC_ROAD_FILE_COUNT; ++i) {
        names[i] = p_init->road_files.file_names[i];
    }
    size_t found = 0;
    const size_t length = road_string_length > 0 ? static_cast<size_t>(road_string_length) : 0;
    if (tnc_parse_decompose_string(road_string, length, ";", TNC_ROAD_FILE_COUNT, TNC_ROAD_FILE_NAME_LENGTH, names,
                                   &found) != TNC_SUCCESS) {
        return -1;
    }
    p_init->road_files.tyre_side = tyre_side == 2 ? 2 : 1;
    return TNC_SUCCESS;
}

// STI arguments, creation data => the STI block filled; 0 or -1 when the road string does not fit
int set_sti_road(tnc_sti_road_routine routine, int tyre_id, int sti_road_mode, int parameter_count,
                 const double *parameters, const char *road_string, tnc_road_init_data *p_init)
{
    tnc_sti_road_data *p_sti = &p_init->sti;
    p_sti->routine = routine;
    p_sti->tyre_id = tyre_id;
    p_sti->road_mode = sti_road_mode;
    int count = parameter_count < 0 ? 0 : parameter_count;
    if (count > TNC_STI_ROAD_PARAMETER_COUNT) {
        count = TNC_STI_ROAD_PARAMETER_COUNT;
    }
    if (parameters == NULL) {
        count = 0;
    }
    p_sti->parameter_count = count;
    for (int i = 0; i < count; ++i) {
        p_sti->parameters[i] = parameters[i];
    }
    const char *text = road_string != NULL ? road_string : "";
    const size_t length = std::strlen(text);
    if (length >= TNC_STI_ROAD_STRING_LENGTH) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Input error : the road string is too long for the STI road");
        return -1;
    }
    std::memcpy(p_sti->road_string, text, length + 1);
    p_sti->road_string_length = static_cast<int>(length);
    return TNC_SUCCESS;
}

// environment text (or NULL), iteration count => the count, replaced by the text read in base 10
int iterations_from_environment(const char *text, int iterations)
{
    if (text == NULL) {
        return iterations;
    }
    const long value = std::strtol(text, NULL, 10);
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

// count => count limited to the host vector's length
int bounded_state_count(int state_count)
{
    if (state_count < 0) {
        return 0;
    }
    return state_count > TNC_LEN_DEQVAR ? TNC_LEN_DEQVAR : state_count;
}

// platform data, tyre number, iterations, wheel input, time, host states, count => the rigid
// ring's statics on the tyre's equations at that time, then min(count, 40) host states from them;
// the statics' status (statics that failed have left the equations as they were)
int rigid_ring_statics(tnc_platform_data *p_platform_data, int tyre_id, int iterations,
                       const tnc_wheel_input *p_wheel_input, double time, double *states, int state_count)
{
    int result = TNC_SUCCESS;
    // Only the belt has a static position to settle into.
    if (iterations > 0 && tnc_dynamics_mode_is_rigid_ring(&p_platform_data->simulation_mode) == TNC_TRUE) {
        // The statics run in the kernel on the tyre's own equations, whose values are exactly the
        // host states of the rigid ring.
        result = tnc_rigid_ring_initial_statics(p_platform_data, tyre_id, iterations, p_wheel_input, time,
                                                TNC_RIGID_RING_STATICS_TIME_STEP,
                                                TNC_RIGID_RING_STATICS_DAMPING_FACTOR);
    }
    double buffer[TNC_LEN_DEQVAR] = {0.0};
    (void)tnc_set_deqvar_data(&p_platform_data->transient_system, TNC_LEN_DEQVAR, buffer);
    const int count = bounded_state_count(state_count);
    if (states != NULL) {
        for (int i = 0; i < count; ++i) {
            states[i] = buffer[i];
        }
    }
    return result;
}

// system => true when every equation value bound to a host index is finite
bool host_states_are_finite(const tnc_transient_system *p_system)
{
    double values[TNC_LEN_DEQVAR] = {0.0};
    (void)tnc_set_deqvar_data(p_system, TNC_LEN_DEQVAR, values);
    return tnc_first_host_state_not_finite(TNC_LEN_DEQVAR, values) == TNC_DEQVAR_ALL_FINITE;
}

// result, time => the time stored and the tyre loads zero. The finiteness check and the kept state
// read the loads whatever the step reached; the rigid ring's loads and the patch size are written by
// every evaluation before it reads them, and the equations are the caller's to set.
void start_result(tnc_result_structure *p_result, double time)
{
    p_result->time = time;
    std::memset(&p_result->tyre_loads, 0, sizeof p_result->tyre_loads);
}

} // namespace

// source, target => whole system copied
int tnc_copy_transient_states(const tnc_transient_system *p_transient_system_src,
                              tnc_transient_system *p_transient_system_dst)
{
    TNC_REQUIRE(p_transient_system_src->isSet == TNC_TRUE);
    *p_transient_system_dst = *p_transient_system_src;
    return TNC_SUCCESS;
}

// configuration => tyre initialised; 0 or -1
int tnc_platform_generic_interface_init(tnc_platform_data *p_platform_data, int use_mode, int tyre_id,
                                        const char *tyre_property_file, int road_string_length,
                                        double inflation_pressure, const char *road_string,
                                        tnc_sti_road_routine sti_routine, tnc_external_road_callback road_callback,
                                        void *road_callback_user_data, size_t road_callback_max_points,
                                        int sti_road_mode, int sti_parameter_count, const double *sti_parameters,
                                        double *typarr, int external_solver, int quaternion_belt,
                                        int temperature_and_velocity_mode)
{
    // Large (three 1024-character names and the STI block): zero-filled in place, not copied.
    static_assert(sizeof(tnc_road_init_data) < 8192, "road creation data too large for the stack");
    tnc_road_init_data road_init_data;
    std::memset(&road_init_data, 0, sizeof(road_init_data));

    if (tyre_id <= 0) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "The tyre identifier can not be less or equal to 0.");
        return -1;
    }
    if (typarr == NULL || p_platform_data == NULL) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "At least one of the pointer from the external data structure equals NULL.");
        return -1;
    }
    tnc_tyre_properties *p_tyre = &p_platform_data->tyre_properties;
    tnc_simulation_mode *p_mode = &p_platform_data->simulation_mode;
    if (read_tyre_data(tyre_property_file, typarr, p_tyre) != TNC_SUCCESS) {
        return -1;
    }
    apply_overrides(p_tyre, inflation_pressure, temperature_and_velocity_mode);
    if (tnc_parser_check_tyre_properties(p_tyre) != TNC_SUCCESS) {
        return -1;
    }
    if (tnc_decode_operation_modes(use_mode, p_mode) != TNC_SUCCESS) {
        TNC_LOGF(TNC_LOG_LEVEL_ERROR, "Incorrect ISWITCH (%d) selected", use_mode);
        return -1;
    }
    p_mode->external_solver = external_solver > 0 ? 1 : 0;
    p_mode->quaternion_belt = quaternion_belt > 0 ? 1 : 0;

    const bool has_road_string = road_string != NULL && road_string[0] != '\0';
    if (has_road_string && p_mode->road_type != TNC_ROAD_TYPE_ROAD_FILES) {
        TNC_LOG(TNC_LOG_LEVEL_WARNING, "The road property file is unsupported. Please, do not select one");
    } else if (!has_road_string && p_mode->road_type == TNC_ROAD_TYPE_ROAD_FILES) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Input error : Road type OpenCRG (2XXXX) requires road model file(s)");
        return -1;
    }
    if (p_mode->road_type > TNC_ROAD_TYPE_NONE) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "This road type is not supported in this version.");
        return -1;
    }
    switch (p_mode->road_type) {
    case TNC_ROAD_TYPE_ROAD_FILES:
        if (set_road_files(road_string, road_string_length, p_mode->tyre_side, &road_init_data) != TNC_SUCCESS) {
            return -1;
        }
        break;
    case TNC_ROAD_TYPE_EXTERNAL_CALLBACK:
        // Only the moving-road contact needs no callback: its plane comes from the host's setters.
        // Any other contact would read road points that nothing answered.
        if (road_callback == NULL && p_mode->contact_method != TNC_CONTACT_METHOD_MOVING_ROAD) {
            TNC_LOG(TNC_LOG_LEVEL_ERROR, "Input error : Road type external (0XXXX or 3XXXX) requires a road callback");
            return -1;
        }
        // A limit of 0 means the callback is never called: such a contact would roll on a road
        // of height 0 and friction 0 that nobody gave it.
        if (road_callback_max_points == 0 && p_mode->contact_method != TNC_CONTACT_METHOD_MOVING_ROAD) {
            TNC_LOG(TNC_LOG_LEVEL_ERROR, "Input error : Road type external (0XXXX or 3XXXX) requires a points-per-call "
                                         "limit of at least 1 for the road callback; 0 would never call it");
            return -1;
        }
        road_init_data.host_callback.callback = road_callback;
        road_init_data.host_callback.user_data = road_callback_user_data;
        road_init_data.host_callback.max_points_per_call = road_callback_max_points;
        break;
    case 0:
    case TNC_ROAD_TYPE_STI:
        if (set_sti_road(sti_routine, tyre_id, sti_road_mode, sti_parameter_count, sti_parameters, road_string,
                         &road_init_data) != TNC_SUCCESS) {
            return -1;
        }
        break;
    default:
        break;
    }
    if (tnc_initialise(p_mode, p_tyre, &p_platform_data->transient_system, &p_platform_data->solver_method,
                       &p_platform_data->road, &road_init_data, &p_platform_data->vertical_load_module,
                       &p_platform_data->contact, &p_platform_data->temperature) != TNC_SUCCESS) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Internal tyre structure initialization failed");
        return -1;
    }
    p_platform_data->tyre_id = tyre_id;
    p_platform_data->use_mode = use_mode;
    p_platform_data->tyre_data_hash = tnc_platform_external_data_tyre_data_hash(p_tyre);
    return TNC_SUCCESS;
}

// platform data, host kinematics and states => one kernel update; outputs copied; 0, -1, or
// TNC_SOLVER_REFUSED
int tnc_platform_generic_interface_normal(tnc_platform_data *p_platform_data, int tyre_id, const double *position,
                                          const double *orientation, const double *velocity, double time,
                                          double rotation_angle, double spin_rate, const double *angular_velocity,
                                          int state_count, const double *states, double *force, double *moment,
                                          double *derivatives, int output_count, double *outputs)
{
    return tnc_platform_generic_interface_update(p_platform_data, tyre_id, position, orientation, velocity, time,
                                                 rotation_angle, spin_rate, angular_velocity, state_count, states,
                                                 force, moment, derivatives, output_count, outputs,
                                                 TNC_PLATFORM_UPDATE_STEP);
}

// platform data, tyre number, host kinematics and states, kind of update => one kernel update (with
// the internal solver the steps due, one step outside the time line, or one evaluation that leaves
// the states as they were); outputs copied; 0, -1, or TNC_SOLVER_REFUSED
int tnc_platform_generic_interface_update(tnc_platform_data *p_platform_data, int tyre_id, const double *position,
                                          const double *orientation, const double *velocity, double time,
                                          double rotation_angle, double spin_rate, const double *angular_velocity,
                                          int state_count, const double *states, double *force, double *moment,
                                          double *derivatives, int output_count, double *outputs, int kind)
{
    (void)tyre_id;
    if (p_platform_data == NULL) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: null pointer");
        return -1;
    }
    const int count = bounded_state_count(state_count);
    for (int i = 0; i < count; ++i) {
        derivatives[i] = 0.0;
    }
    for (int i = 0; i < 3; ++i) {
        force[i] = 0.0;
        moment[i] = 0.0;
    }
    tnc_wheel_input wheel_input; // every field is written by tnc_set_wheel_input
    (void)tnc_set_wheel_input(position, orientation, rotation_angle, velocity, angular_velocity, spin_rate,
                              &wheel_input);
    tnc_result_structure result;
    tnc_simulation_mode *p_mode = &p_platform_data->simulation_mode;
    start_result(&result, time);
    if (tnc_solver_is_used(p_mode) != TNC_TRUE) {
        // With no active equation no slot of the system is read: its bookkeeping alone is set.
        tnc_transient_system *p_system = &result.transient_system;
        p_system->numberOfStates = 0;
        p_system->firstOde = 0;
        p_system->endOde = 0;
        p_system->lastStepIndex = 0;
        p_system->isSet = 0;
    }

    int status = TNC_SUCCESS;
    if (tnc_solver_is_used(p_mode) == TNC_TRUE && tnc_internal_solver_is_used(p_mode) == TNC_TRUE) {
        TNC_REQUIRE(p_platform_data->transient_system.isSet == TNC_TRUE);
        tnc_copy_active_equations(&p_platform_data->transient_system, &result.transient_system);
        if (kind == TNC_PLATFORM_UPDATE_STEP) {
            status = tnc_update_with_internal_solver(p_mode, &p_platform_data->tyre_properties, &wheel_input,
                                                     &p_platform_data->solver_method,
                                                     p_platform_data->vertical_load_module, p_platform_data->contact,
                                                     p_platform_data->temperature, &p_platform_data->wheel_force,
                                                     &p_platform_data->wheel_moment, &result,
                                                     &p_platform_data->output_data);
        } else if (kind == TNC_PLATFORM_UPDATE_OUTSIDE) {
            status = tnc_update_outside_the_time_line(p_mode, &p_platform_data->tyre_properties, &wheel_input,
                                                      &p_platform_data->solver_method,
                                                      p_platform_data->vertical_load_module, p_platform_data->contact,
                                                      p_platform_data->temperature, &p_platform_data->wheel_force,
                                                      &p_platform_data->wheel_moment, &result,
                                                      &p_platform_data->output_data);
        } else {
            status = tnc_update_without_stepping(p_mode, &p_platform_data->tyre_properties, &wheel_input,
                                                 p_platform_data->vertical_load_module, p_platform_data->contact,
                                                 p_platform_data->temperature, &p_platform_data->wheel_force,
                                                 &p_platform_data->wheel_moment, &result,
                                                 &p_platform_data->output_data);
        }
        tnc_copy_active_equations(&result.transient_system, &p_platform_data->transient_system);
    } else if (tnc_solver_is_used(p_mode) == TNC_TRUE) {
        const int not_finite = tnc_first_host_state_not_finite(count, states);
        if (not_finite != TNC_DEQVAR_ALL_FINITE) {
            // A state that is not a number would stay in an equation that no step reads, and in
            // the tyre's image. The update keeps nothing; the host reads the last good derivatives.
            TNC_LOGF(TNC_LOG_LEVEL_ERROR,
                     "Input error : host state %d is not a finite number: the update keeps nothing of the host's "
                     "states",
                     not_finite);
            (void)tnc_set_deqder_data(&p_platform_data->transient_system, count, derivatives);
            status = TNC_FAILURE;
        } else {
            // The host's state vector reaches slots outside the active range too: the whole system
            // travels.
            (void)tnc_copy_transient_states(&p_platform_data->transient_system, &result.transient_system);
            (void)tnc_get_deqvar_data(count, states, &result.transient_system);
            status = tnc_update_without_internal_solver(
                p_mode, &p_platform_data->tyre_properties, &wheel_input, p_platform_data->vertical_load_module,
                p_platform_data->contact, p_platform_data->temperature, &p_platform_data->wheel_force,
                &p_platform_data->wheel_moment, &result, &p_platform_data->output_data);
            (void)tnc_set_deqder_data(&result.transient_system, count, derivatives);
            // The tyre takes the host's states only from an update that went well: a failed or
            // refused one keeps nothing of them, as it keeps nothing else.
            if (status == TNC_SUCCESS) {
                (void)tnc_copy_transient_states(&result.transient_system, &p_platform_data->transient_system);
            }
        }
    } else {
        status = tnc_update_without_internal_solver(p_mode, &p_platform_data->tyre_properties, &wheel_input,
                                                    p_platform_data->vertical_load_module, p_platform_data->contact,
                                                    p_platform_data->temperature, &p_platform_data->wheel_force,
                                                    &p_platform_data->wheel_moment, &result,
                                                    &p_platform_data->output_data);
    }
    force[0] = p_platform_data->wheel_force.x;
    force[1] = p_platform_data->wheel_force.y;
    force[2] = p_platform_data->wheel_force.z;
    moment[0] = p_platform_data->wheel_moment.x;
    moment[1] = p_platform_data->wheel_moment.y;
    moment[2] = p_platform_data->wheel_moment.z;
    (void)tnc_set_data_varinf(&p_platform_data->output_data, output_count, outputs);
    return status;
}

// platform data, time => the kernel's counters at the time of a start; 0, or TNC_SOLVER_REFUSED
int tnc_platform_generic_interface_start_clock(tnc_platform_data *p_platform_data, double time)
{
    if (p_platform_data == NULL) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: null pointer");
        return -1;
    }
    const tnc_simulation_mode *p_mode = &p_platform_data->simulation_mode;
    int step_index = p_platform_data->transient_system.lastStepIndex;
    // The first update takes one step, to the time's index.
    if (tnc_solver_is_used(p_mode) == TNC_TRUE && tnc_internal_solver_is_used(p_mode) == TNC_TRUE &&
        tnc_solver_set_counter(&step_index, TNC_SOLVER_STEP_RATE, time, 1, __func__, __LINE__) != TNC_SUCCESS) {
        return TNC_SOLVER_REFUSED;
    }
    if (p_platform_data->temperature != NULL) {
        tnc_temperature_start_clock(p_platform_data->temperature, time);
    }
    p_platform_data->transient_system.lastStepIndex = step_index;
    return TNC_SUCCESS;
}

// platform data, record => the kernel's counters kept
void tnc_platform_generic_interface_keep_counters(const tnc_platform_data *p_platform_data,
                                                  tnc_platform_counters *p_counters)
{
    TNC_REQUIRE(p_platform_data != NULL && p_counters != NULL);
    p_counters->solver_step_index = p_platform_data->transient_system.lastStepIndex;
    p_counters->thermal_step_index = 0;
    p_counters->thermal_step_origin = 0.0;
    if (p_platform_data->temperature != NULL) {
        tnc_temperature_get_counter(p_platform_data->temperature, &p_counters->thermal_step_index,
                                    &p_counters->thermal_step_origin);
    }
}

// platform data, record => the kernel's counters as kept
void tnc_platform_generic_interface_return_counters(tnc_platform_data *p_platform_data,
                                                    const tnc_platform_counters *p_counters)
{
    TNC_REQUIRE(p_platform_data != NULL && p_counters != NULL);
    p_platform_data->transient_system.lastStepIndex = p_counters->solver_step_index;
    if (p_platform_data->temperature != NULL) {
        tnc_temperature_set_counter(p_platform_data->temperature, p_counters->thermal_step_index,
                                    p_counters->thermal_step_origin);
    }
}

// platform data => the equations as initialisation left them
void tnc_platform_generic_interface_reset_equations(tnc_platform_data *p_platform_data)
{
    TNC_REQUIRE(p_platform_data != NULL);
    (void)tnc_initialize_transient_system(&p_platform_data->simulation_mode, &p_platform_data->transient_system);
}

// platform data, record => the tyre's equations, step counter, thermal state and contact data kept
void tnc_platform_generic_interface_keep_state(const tnc_platform_data *p_platform_data,
                                               tnc_solver_last_good_state *p_kept)
{
    TNC_REQUIRE(p_platform_data != NULL && p_kept != NULL);
    tnc_result_structure result;
    (void)tnc_initialize_result_structure(&result, 0.0);
    tnc_copy_active_equations(&p_platform_data->transient_system, &result.transient_system);
    tnc_solver_keep_last_good_state(&result, &p_platform_data->output_data, &p_platform_data->wheel_force,
                                    &p_platform_data->wheel_moment, p_platform_data->temperature,
                                    p_platform_data->contact, p_kept);
}

// platform data, record => the tyre's equations, step counter, thermal state and contact data as
// kept; the loads and outputs stay
void tnc_platform_generic_interface_return_state(tnc_platform_data *p_platform_data,
                                                 const tnc_solver_last_good_state *p_kept)
{
    TNC_REQUIRE(p_platform_data != NULL && p_kept != NULL);
    tnc_result_structure result;
    (void)tnc_initialize_result_structure(&result, 0.0);
    tnc_solver_return_states_to_last_good_state(p_kept, &result, p_platform_data->temperature,
                                                p_platform_data->contact);
    tnc_copy_active_equations(&result.transient_system, &p_platform_data->transient_system);
}

// platform data, host kinematics, out states, tyre number, count, iterations, time => initial states
// at the time; 0 or -1
int tnc_platform_generic_interface_initial_conditions(tnc_platform_data *p_platform_data, const double *position,
                                                      const double *orientation, const double *velocity,
                                                      const double *angular_velocity, double rotation_angle,
                                                      double spin_rate, double *states, int tyre_id,
                                                      int state_count, int iterations, double time)
{
    const char *environment = std::getenv(TNC_RR_IS_ITERATIONS_VARIABLE);
    if (p_platform_data == NULL) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: null pointer");
        return -1;
    }
    const int count_of_iterations = iterations_from_environment(environment, iterations);
    tnc_wheel_input wheel_input; // every field is written by tnc_set_wheel_input
    (void)tnc_set_wheel_input(position, orientation, rotation_angle, velocity, angular_velocity, spin_rate,
                              &wheel_input);
    const int count = bounded_state_count(state_count);
    if (states != NULL) {
        for (int i = 0; i < count; ++i) {
            states[i] = 0.0;
        }
    }
    if (tnc_dynamics_mode_is_rigid_ring(&p_platform_data->simulation_mode) != TNC_TRUE) {
        return TNC_SUCCESS;
    }
    const tnc_transient_system before = p_platform_data->transient_system;
    const int result = tnc_initialize_rigid_ring(&p_platform_data->simulation_mode, &wheel_input,
                                                 &p_platform_data->tyre_properties,
                                                 &p_platform_data->transient_system);
    // Statics that fail have said why and left the start values. A belt that diverged starts from
    // them; but without the road under the tyre there is no start to make: this one keeps nothing,
    // and the next begins from the same equations.
    if (rigid_ring_statics(p_platform_data, tyre_id, count_of_iterations, &wheel_input, time, states, state_count) !=
            TNC_SUCCESS &&
        tnc_contact_road_is_unanswered(p_platform_data->contact) == TNC_TRUE) {
        p_platform_data->transient_system = before;
        return -1;
    }
    // No host takes a state that is not a number as an initial condition.
    if (!host_states_are_finite(&p_platform_data->transient_system)) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: the initial states are not finite; none are given");
        for (int i = 0; states != NULL && i < count; ++i) {
            states[i] = 0.0;
        }
        p_platform_data->transient_system = before;
        return -1;
    }
    return result;
}

// as the initial conditions, time => statics rerun on the current states at the tyre's time; 0 or
// -1 when they failed (a diverged run has left the states as they were)
int tnc_platform_generic_interface_stabilize_rigid_ring(tnc_platform_data *p_platform_data, const double *position,
                                                        const double *orientation, const double *velocity,
                                                        const double *angular_velocity, double rotation_angle,
                                                        double spin_rate, double *states, int tyre_id,
                                                        int state_count, int iterations, double time)
{
    if (p_platform_data == NULL) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: null pointer");
        return -1;
    }
    tnc_wheel_input wheel_input; // every field is written by tnc_set_wheel_input
    (void)tnc_set_wheel_input(position, orientation, rotation_angle, velocity, angular_velocity, spin_rate,
                              &wheel_input);
    return rigid_ring_statics(p_platform_data, tyre_id, iterations, &wheel_input, time, states, state_count);
}

// pointer to platform data => kernel ended and record freed; 0 or -1
int tnc_platform_generic_interface_endsim(tnc_platform_data **pp_platform_data)
{
    if (pp_platform_data == NULL || *pp_platform_data == NULL) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: null pointer");
        return -1;
    }
    (void)tnc_terminate(*pp_platform_data);
    tnc_free(*pp_platform_data);
    *pp_platform_data = NULL;
    return TNC_SUCCESS;
}
