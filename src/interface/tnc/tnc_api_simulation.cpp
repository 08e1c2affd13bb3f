// Exported calls: version and sizes, the simulation context.
#include <cstring>

#include "generic/tnc_atomic_counter.h"
#include "generic/tnc_log.h"
#include "generic/tnc_memory.h"
#include "generic/tnc_types.h"
#include "interface/tnc/tnc_api_checks.h"
#include "interface/tnc/tnc_api_log.h"
#include "interface/tnc/tnc_api_setup_lock.h"
#include "platform/generic/tnc_data_mapper.h"
#include "platform/generic/tnc_external_data.h"
#include "platform/generic/tnc_platform_adapter.h"
#include "tnc_api.h"

namespace {

constexpr int k_major_version = 1;
constexpr int k_minor_version = 0;
constexpr int k_patch_version = 6;
// Use mode whose image size is the one reported as the maximum.
constexpr int k_maximum_state_use_mode = 11535;

// new context, counted among the live ones, with or without a callback registered => the context
// completed, or NULL (freed, no longer counted)
tnc_api_simulation *complete_simulation(tnc_api_simulation *simulation)
{
    int status = TNC_SUCCESS;
    tnc_platform_select_adapter_sdk(&status);
    simulation->tire_counter = tnc_atomic_create(0);
    if (simulation->tire_counter == NULL ||
        tnc_api_handle_register(simulation, TNC_API_HANDLE_SIMULATION) != TNC_SUCCESS) {
        tnc_atomic_counter_terminate(simulation->tire_counter);
        tnc_free(simulation);
        tnc_api_log_context_end();
        return NULL;
    }
    return simulation;
}

} // namespace

extern "C" {

// => 1
TNC_API_EXPORT int tnc_api_get_major_version(void)
{
    return k_major_version;
}

// => 0
TNC_API_EXPORT int tnc_api_get_minor_version(void)
{
    return k_minor_version;
}

// => 6
TNC_API_EXPORT int tnc_api_get_patch_version(void)
{
    return k_patch_version;
}

// size => 40; 1
TNC_API_EXPORT int tnc_api_get_maximum_state_size(size_t *size)
{
    TNC_API_CHECK_POINTER(size, 0);
    *size = TNC_LEN_DEQVAR;
    return 1;
}

// contact method, dynamics digit, size => host state-vector length; 1
TNC_API_EXPORT int tnc_api_get_state_size(int contact_method, int dynamics_digit, size_t *size)
{
    TNC_API_CHECK_POINTER(size, 0);
    const int dynamics_mode = dynamics_digit >= 0 && dynamics_digit <= 3 ? dynamics_digit + 1 : 0;
    int length = 0;
    (void)tnc_get_deqvar_size(contact_method, dynamics_mode, &length);
    *size = static_cast<size_t>(length);
    return 1;
}

// size => internal-state image size; 1
TNC_API_EXPORT int tnc_api_get_maximum_internal_state_size(size_t *size)
{
    TNC_API_CHECK_POINTER(size, 0);
    int length = 0;
    (void)tnc_platform_external_data_get_required_size(k_maximum_state_use_mode, &length);
    *size = static_cast<size_t>(length);
    return 1;
}

// simulation, size => 60; 1
TNC_API_EXPORT int tnc_api_simulation_get_varinf_size(tnc_api_simulation *simulation, size_t *size)
{
    TNC_API_CHECK_SIMULATION(simulation, 0);
    TNC_API_CHECK_POINTER(size, 0);
    *size = TNC_VARINF_SIZE;
    return 1;
}

// => new context without log callback, or NULL
TNC_API_EXPORT tnc_api_simulation *tnc_api_simulation_create(void)
{
    const tnc_api_setup_guard guard;
    tnc_api_simulation *simulation = static_cast<tnc_api_simulation *>(tnc_calloc(1, sizeof(tnc_api_simulation)));
    if (simulation == NULL) {
        return NULL;
    }
    tnc_api_log_context_begin();
    tnc_api_set_registered_log_callback(NULL);
    return complete_simulation(simulation);
}

// callback => new context with the callback registered, or NULL
TNC_API_EXPORT tnc_api_simulation *tnc_api_simulation_create_with_logger(tnc_api_log_callback callback)
{
    const tnc_api_setup_guard guard;
    tnc_api_simulation *simulation = static_cast<tnc_api_simulation *>(tnc_calloc(1, sizeof(tnc_api_simulation)));
    if (simulation == NULL) {
        return NULL;
    }
    tnc_api_log_context_begin();
    tnc_api_register_log_callback(callback);
    return complete_simulation(simulation);
}

// simulation, callback => registered; 1
TNC_API_EXPORT int tnc_api_simulation_set_log_handler(tnc_api_simulation *simulation, tnc_api_log_callback callback)
{
    const tnc_api_setup_guard guard;
    TNC_API_CHECK_SIMULATION(simulation, 0);
    tnc_api_register_log_callback(callback);
    return 1;
}

// simulation => freed, logging torn down with the last live context; 1
TNC_API_EXPORT int tnc_api_simulation_terminate(tnc_api_simulation *simulation)
{
    const tnc_api_setup_guard guard;
    TNC_API_CHECK_SIMULATION(simulation, 0);
    tnc_api_handle_unregister(simulation);
    tnc_atomic_counter_terminate(simulation->tire_counter);
    tnc_api_log_context_end();
    std::memset(simulation, 0, sizeof(*simulation));
    tnc_free(simulation);
    return 1;
}

} // extern "C"
