// Legacy spellings: every tnc_api_tyre_ call forwards to its tnc_api_tire_ call; the two
// property-path calls also accept paths beginning "tyre_properties".
#include <cstring>

#include "generic/tnc_string_utils.h"
#include "interface/tnc/tnc_api_log.h"
#include "tnc_api.h"

namespace {

// modern_path's array parameter is really a pointer, so this size cannot be read back from it and
// is passed to the copy explicitly. Each caller must declare its buffer with this same constant.
constexpr size_t k_path_buffer_size = 1024;
// Only the second character differs from the modern spelling, so both prefixes have the same
// length and the path can be respelled in place, with nothing shifted.
constexpr const char *k_legacy_prefix = "tyre_properties";

// path, buffer => the path, with a leading "tyre_properties" spelled "tire_properties" (in the buffer)
const char *modern_path(const char *path, char buffer[k_path_buffer_size])
{
    // The NULL test comes first because strncmp needs a real string; a NULL path is handed on for
    // the forwarded call to deal with. The comparison is case-sensitive and stops at the end of
    // the prefix, so whatever follows "tyre_properties" does not affect the match. A path already
    // starting "tire_properties" differs at index 1 and is returned as the caller's own pointer,
    // without a copy and without touching the buffer.
    if (path == NULL || std::strncmp(path, k_legacy_prefix, std::strlen(k_legacy_prefix)) != 0) {
        return path;
    }
    (void)tnc_c_string_copy_safe(buffer, k_path_buffer_size, path);
    // Index 1 is the 'y': "tyre_properties/X" becomes "tire_properties/X". Any later "tyre" in the
    // path stays as written. The edit is made on the copy because the caller's string is const.
    buffer[1] = 'i';
    // The result points into the caller's buffer, so it is valid only as long as that buffer is.
    return buffer;
}

} // namespace

extern "C" {

// same as tnc_api_tire_create
TNC_API_EXPORT tnc_api_tire *tnc_api_tyre_create(tnc_api_simulation *simulation)
{
    // The pointer comes back unwrapped, so a handle made here works with either spelling of the
    // later calls, and the two can be mixed on one tyre.
    return tnc_api_tire_create(simulation);
}

// same as tnc_api_tire_init
TNC_API_EXPORT int tnc_api_tyre_init(tnc_api_tire *tire)
{
    return tnc_api_tire_init(tire);
}

// same as tnc_api_tire_terminate
TNC_API_EXPORT int tnc_api_tyre_terminate(tnc_api_tire *tire)
{
    // Nothing is kept on this side, so a handle made under either spelling can be ended here.
    return tnc_api_tire_terminate(tire);
}

// same as tnc_api_tire_initialize_simulation_mode
TNC_API_EXPORT int tnc_api_tyre_initialize_simulation_mode(tnc_api_tire *tire, int use_mode)
{
    return tnc_api_tire_initialize_simulation_mode(tire, use_mode);
}

// same as tnc_api_tire_initialize_road_type
TNC_API_EXPORT int tnc_api_tyre_initialize_road_type(tnc_api_tire *tire, int value)
{
    return tnc_api_tire_initialize_road_type(tire, value);
}

// same as tnc_api_tire_initialize_tire_side
TNC_API_EXPORT int tnc_api_tyre_initialize_tyre_side(tnc_api_tire *tire, int value)
{
    return tnc_api_tire_initialize_tire_side(tire, value);
}

// same as tnc_api_tire_initialize_contact_mode
TNC_API_EXPORT int tnc_api_tyre_initialize_contact_mode(tnc_api_tire *tire, int value)
{
    return tnc_api_tire_initialize_contact_mode(tire, value);
}

// same as tnc_api_tire_initialize_dynamics_mode
TNC_API_EXPORT int tnc_api_tyre_initialize_dynamics_mode(tnc_api_tire *tire, int value)
{
    return tnc_api_tire_initialize_dynamics_mode(tire, value);
}

// same as tnc_api_tire_initialize_magic_formula_mode
TNC_API_EXPORT int tnc_api_tyre_initialize_magic_formula_mode(tnc_api_tire *tire, int value)
{
    return tnc_api_tire_initialize_magic_formula_mode(tire, value);
}

// same as tnc_api_tire_initialize_tire_property_file
TNC_API_EXPORT int tnc_api_tyre_initialize_tyre_property_file(tnc_api_tire *tire, const char *path)
{
    // This path names a file, not a property, so it must not go through modern_path: respelling it
    // would ask for a different file.
    return tnc_api_tire_initialize_tire_property_file(tire, path);
}

// same as tnc_api_tire_initialize_tire_property_data
TNC_API_EXPORT int tnc_api_tyre_initialize_tyre_property_data(tnc_api_tire *tire, const double *array, size_t length)
{
    return tnc_api_tire_initialize_tire_property_data(tire, array, length);
}

// same as tnc_api_tire_initialize_opencrg_file_paths
TNC_API_EXPORT int tnc_api_tyre_initialize_opencrg_file_paths(tnc_api_tire *tire, const char *path1, const char *path2)
{
    return tnc_api_tire_initialize_opencrg_file_paths(tire, path1, path2);
}

// same as tnc_api_tire_initialize_external_road_callback
TNC_API_EXPORT int tnc_api_tyre_initialize_external_road_callback(tnc_api_tire *tire, tnc_external_road_callback callback,
                                                                  size_t max_points, void *user_data)
{
    // The callback and its user_data are handed over directly, with no adapter in between, so the
    // callback type must stay the same for both spellings.
    return tnc_api_tire_initialize_external_road_callback(tire, callback, max_points, user_data);
}

// same as tnc_api_tire_initialize_solver_mode
TNC_API_EXPORT int tnc_api_tyre_initialize_solver_mode(tnc_api_tire *tire, int mode)
{
    return tnc_api_tire_initialize_solver_mode(tire, mode);
}

// same as tnc_api_tire_initialize_outputs
TNC_API_EXPORT int tnc_api_tyre_initialize_outputs(tnc_api_tire *tire, const double force[3], const double moment[3])
{
    return tnc_api_tire_initialize_outputs(tire, force, moment);
}

// same as tnc_api_tire_set_rigid_ring_initialization_cycles
TNC_API_EXPORT int tnc_api_tyre_set_rigid_ring_initialization_cycles(tnc_api_tire *tire, int cycles)
{
    return tnc_api_tire_set_rigid_ring_initialization_cycles(tire, cycles);
}

// same as tnc_api_tire_set_property_value, with a leading "tyre_properties" accepted
TNC_API_EXPORT int tnc_api_tyre_set_property_value(tnc_api_tire *tire, const char *path, double value)
{
    // The buffer lives on this call's stack, so calls on several threads do not overwrite each
    // other's paths. It is left unfilled because it is read only after modern_path has copied into
    // it.
    char buffer[k_path_buffer_size];
    return tnc_api_tire_set_property_value(tire, modern_path(path, buffer), value);
}

// same as tnc_api_tire_set_input
TNC_API_EXPORT int tnc_api_tyre_set_input(tnc_api_tire *tire, const double input[21])
{
    // The bound of 21 in the signature is not enforced by the language: only a pointer arrives,
    // and the caller must supply the full array.
    return tnc_api_tire_set_input(tire, input);
}

// same as tnc_api_tire_update
TNC_API_EXPORT int tnc_api_tyre_update(tnc_api_tire *tire)
{
    return tnc_api_tire_update(tire);
}

// same as tnc_api_tire_get_output
TNC_API_EXPORT int tnc_api_tyre_get_output(tnc_api_tire *tire, double force[3], double moment[3], double *varinf,
                                           size_t n)
{
    return tnc_api_tire_get_output(tire, force, moment, varinf, n);
}

// same as tnc_api_tire_get_state_size
TNC_API_EXPORT int tnc_api_tyre_get_state_size(tnc_api_tire *tire, size_t *n)
{
    return tnc_api_tire_get_state_size(tire, n);
}

// same as tnc_api_tire_set_state
TNC_API_EXPORT int tnc_api_tyre_set_state(tnc_api_tire *tire, const double *states, size_t n)
{
    return tnc_api_tire_set_state(tire, states, n);
}

// same as tnc_api_tire_get_state_derivative
TNC_API_EXPORT int tnc_api_tyre_get_state_derivative(tnc_api_tire *tire, double *derivatives, size_t n)
{
    return tnc_api_tire_get_state_derivative(tire, derivatives, n);
}

// same as tnc_api_tire_get_initial_condition
TNC_API_EXPORT int tnc_api_tyre_get_initial_condition(tnc_api_tire *tire, double *states, const void *reserved,
                                                      void *buffer, size_t size)
{
    return tnc_api_tire_get_initial_condition(tire, states, reserved, buffer, size);
}

// same as tnc_api_tire_get_property_value, with a leading "tyre_properties" accepted
TNC_API_EXPORT int tnc_api_tyre_get_property_value(tnc_api_tire *tire, const char *path, double *value)
{
    // Getter and setter share the same respelling, so a legacy path used to set a value names the
    // same property when it is read back.
    char buffer[k_path_buffer_size];
    return tnc_api_tire_get_property_value(tire, modern_path(path, buffer), value);
}

// same as tnc_api_tire_get_loaded_radius
TNC_API_EXPORT int tnc_api_tyre_get_loaded_radius(tnc_api_tire *tire, double *radius)
{
    return tnc_api_tire_get_loaded_radius(tire, radius);
}

// same as tnc_api_tire_set_moving_road
TNC_API_EXPORT int tnc_api_tyre_set_moving_road(tnc_api_tire *tire, const double position[3], const double velocity[3],
                                                const double angular_velocity[3], const double orientation[9])
{
    // All four arrays arrive as the same pointer type, so the compiler would not notice two of
    // them swapped; their order must match the forwarded call.
    return tnc_api_tire_set_moving_road(tire, position, velocity, angular_velocity, orientation);
}

// same as tnc_api_tire_set_moving_road_friction
TNC_API_EXPORT int tnc_api_tyre_set_moving_road_friction(tnc_api_tire *tire, double mu_x, double mu_y)
{
    return tnc_api_tire_set_moving_road_friction(tire, mu_x, mu_y);
}

// same as tnc_api_tire_set_moving_road_curvature
TNC_API_EXPORT int tnc_api_tyre_set_moving_road_curvature(tnc_api_tire *tire, double curvature)
{
    return tnc_api_tire_set_moving_road_curvature(tire, curvature);
}

// same as tnc_api_tire_get_required_internal_state_size
TNC_API_EXPORT int tnc_api_tyre_get_required_internal_state_size(tnc_api_tire *tire, size_t *size)
{
    return tnc_api_tire_get_required_internal_state_size(tire, size);
}

// same as tnc_api_tire_get_internal_state
TNC_API_EXPORT int tnc_api_tyre_get_internal_state(tnc_api_tire *tire, void *buffer, int size)
{
    // The size is an int here and in the matching setter, while the size query reports a size_t,
    // so a host passing one to the other converts it.
    return tnc_api_tire_get_internal_state(tire, buffer, size);
}

// same as tnc_api_tire_set_internal_state
TNC_API_EXPORT int tnc_api_tyre_set_internal_state(tnc_api_tire *tire, const void *buffer, int size)
{
    return tnc_api_tire_set_internal_state(tire, buffer, size);
}

} // extern "C"
