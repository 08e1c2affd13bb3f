// Exported calls: creation, initialisation and termination of a tyre.
#include <cstring>

#include "generic/tnc_atomic_counter.h"
#include "generic/tnc_log.h"
#include "generic/tnc_memory.h"
#include "generic/tnc_string_utils.h"
#include "generic/tnc_types.h"
#include "interface/tnc/tnc_api_checks.h"
#include "interface/tnc/tnc_api_setup_lock.h"
#include "interface/tnc/tnc_api_tire_internal.h"
#include "kernel/dynamics/tnc_initialise.h"
#include "kernel/dynamics/tnc_platform_data.h"
#include "kernel/parser/tnc_parser_property.h"
#include "platform/generic/tnc_external_data.h"
#include "platform/generic/tnc_generic_interface.h"
#include "platform/generic/tnc_tyre_clock.h"
#include "platform/generic/tnc_use_mode.h"
#include "tnc_api.h"

namespace {

constexpr int k_external_road_sti_mode = 99;
constexpr int k_moving_road_contact_digit = 3;

} // namespace

extern "C" {

// tyre, callback, points limit, user data => road configuration replaced by the callback; 0
int tnc_api_tire_set_road_callback(tnc_api_tire *tire, tnc_external_road_callback callback, size_t max_points,
                                   void *user_data)
{
    tire->road_callback = callback;
    tire->road_callback_max_points = max_points;
    tire->road_callback_user_data = user_data;
    tire->sti_road_mode = k_external_road_sti_mode;
    tnc_free(tire->road_string);
    // NULL and the empty string mean the same (no road files) should the copy fail.
    tire->road_string = tnc_strdup("");
    tire->road_string_length = 0;
    return TNC_SUCCESS;
}

// simulation => new tyre with the next number, or NULL
TNC_API_EXPORT tnc_api_tire *tnc_api_tire_create(tnc_api_simulation *simulation)
{
    // Also keeps the plain counter of the real-time builds from handing one number out twice.
    const tnc_api_setup_guard guard;
    TNC_API_CHECK_SIMULATION(simulation, NULL);
    tnc_api_tire *tire = static_cast<tnc_api_tire *>(tnc_calloc(1, sizeof(tnc_api_tire)));
    if (tire == NULL) {
        return NULL;
    }
    tire->tire_id = tnc_atomic_counter_increase(simulation->tire_counter);
    tire->simulation = simulation;
    tire->absrot = 0;
    tire->linearized = 0;
    tire->inflation_pressure = -1.0;
    tire->temperature_and_velocity_mode = -1;
    tire->initialized = 0;
    tire->rigid_ring_initialization_cycles = 0;
    // Numbers are never reused: once 100 tyres were made the context makes no more. The counter
    // stays just above the limit, so that endless refused creates cannot overflow it.
    if (tire->tire_id > TNC_API_MAXIMUM_TIRE_ID) {
        (void)tnc_atomic_counter_decrease(simulation->tire_counter);
        tnc_free(tire);
        return NULL;
    }
    if (tnc_api_handle_register(tire, TNC_API_HANDLE_TIRE) != TNC_SUCCESS) {
        tnc_free(tire);
        return NULL;
    }
    return tire;
}

// tyre => initialised from its configuration; 1 or 0
TNC_API_EXPORT int tnc_api_tire_init(tnc_api_tire *tire)
{
    const tnc_api_setup_guard guard;
    TNC_API_CHECK_TIRE(tire, 0);
    if (tire->platform_data != NULL) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Input error : the tyre is already initialised");
        return 0;
    }
    tire->platform_data = static_cast<tnc_platform_data *>(tnc_calloc(1, sizeof(tnc_platform_data)));
    if (tire->platform_data == NULL) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Failed to allocate memory");
        return 0;
    }
    if (tnc_extract_digit(tire->use_mode, TNC_USE_MODE_DIGIT_B) == k_moving_road_contact_digit) {
        // The moving road's plane comes only from the moving-road setters.
        (void)tnc_api_tire_set_road_callback(tire, NULL, 0, NULL);
    }
    const int status = tnc_platform_generic_interface_init(
        tire->platform_data, tire->use_mode, tire->tire_id, tire->tire_property_file, tire->road_string_length,
        tire->inflation_pressure, tire->road_string, NULL, tire->road_callback, tire->road_callback_user_data,
        tire->road_callback_max_points, tire->sti_road_mode, tire->sti_parameter_count, tire->sti_parameters,
        tire->typarr, tire->external_solver == 1 ? 1 : 0, tire->absrot == 1 ? 1 : 0,
        tire->temperature_and_velocity_mode);
    if (tire->external_solver == 1) {
        // Whatever the outcome: the host vector follows the mode as far as it was decoded (none
        // when the decoding failed), not the longest one the solver-mode call assumed.
        int length = 0;
        (void)tnc_get_deqvar_size(tire->platform_data->simulation_mode.contact_method,
                                  tire->platform_data->simulation_mode.dynamics_mode, &length);
        tire->state_count = length;
    }
    if (status != TNC_SUCCESS) {
        // Nothing of the kernel is left: the tyre stays configured and may be initialised again.
        tnc_free(tire->platform_data);
        tire->platform_data = NULL;
        return 0;
    }
    tire->property_map = tnc_parser_tire_property_map_create(&tire->platform_data->tyre_properties);
    if (tire->property_map == NULL) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Failed to allocate memory");
        (void)tnc_platform_generic_interface_endsim(&tire->platform_data);
        return 0;
    }
    tnc_tyre_clock_init(&tire->clock, tire->platform_data);
    tire->initialized = 1;
    return 1;
}

// tyre => kernel ended, tyre freed; 1
TNC_API_EXPORT int tnc_api_tire_terminate(tnc_api_tire *tire)
{
    // Checked and unregistered under the lock: of two threads ending one tyre, one frees it.
    const tnc_api_setup_guard guard;
    TNC_API_CHECK_TIRE(tire, 0);
    if (tire->simulation == NULL || tire->tire_id == 0) {
        return 0;
    }
    tnc_api_handle_unregister(tire);
    if (tire->platform_data != NULL) {
        (void)tnc_platform_generic_interface_endsim(&tire->platform_data);
    }
    tnc_free(tire->tire_property_file);
    tnc_free(tire->road_string);
    tnc_parser_property_map_delete(tire->property_map);
    std::memset(tire, 0, sizeof(*tire));
    tnc_free(tire);
    return 1;
}

} // extern "C"
