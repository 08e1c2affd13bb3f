// Host state vector <-> equations, and the internal-state image of a tyre.
#include "platform/generic/tnc_external_data.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "generic/tnc_log.h"
#include "generic/tnc_mode_predicates.h"
#include "kernel/dynamics/tnc_platform_data.h"
#include "kernel/dynamics/tnc_rigid_ring_statics.h"
#include "kernel/solver/tnc_solver.h"
#include "platform/generic/tnc_use_mode.h"

// The image layout is part of the interface: hosts store images and size their buffers by it.
static_assert(alignof(double) != 8 || sizeof(tnc_external_tyre_state) == 2632, "internal-state image size changed");
static_assert(alignof(double) != 8 || offsetof(tnc_external_tyre_state, previous_wheel_orientation) == 2008,
              "internal-state image layout changed");
static_assert(alignof(double) != 8 || offsetof(tnc_external_tyre_state, cached_wheel_centre) == 2024,
              "internal-state image layout changed");
static_assert(alignof(double) != 8 || offsetof(tnc_external_tyre_state, cached_road_contact) == 2048,
              "internal-state image layout changed");
static_assert(alignof(double) != 8 || offsetof(tnc_external_tyre_state, time) == 2272,
              "internal-state image layout changed");
static_assert(alignof(double) != 8 || offsetof(tnc_external_tyre_state, tyre_id) == 2280,
              "internal-state image layout changed");
static_assert(alignof(double) != 8 || offsetof(tnc_external_tyre_state, temperature) == 2288,
              "internal-state image layout changed");
static_assert(alignof(double) != 8 || offsetof(tnc_external_tyre_state, valid) == 2624,
              "internal-state image layout changed");
static_assert(alignof(double) != 4 || sizeof(tnc_external_tyre_state) == 2368, "internal-state image size changed");
static_assert(alignof(double) != 4 || offsetof(tnc_external_tyre_state, previous_wheel_orientation) == 1756,
              "internal-state image layout changed");
static_assert(alignof(double) != 4 || offsetof(tnc_external_tyre_state, cached_wheel_centre) == 1772,
              "internal-state image layout changed");
static_assert(alignof(double) != 4 || offsetof(tnc_external_tyre_state, cached_road_contact) == 1796,
              "internal-state image layout changed");
static_assert(alignof(double) != 4 || offsetof(tnc_external_tyre_state, time) == 2020,
              "internal-state image layout changed");
static_assert(alignof(double) != 4 || offsetof(tnc_external_tyre_state, tyre_id) == 2028,
              "internal-state image layout changed");
static_assert(alignof(double) != 4 || offsetof(tnc_external_tyre_state, temperature) == 2032,
              "internal-state image layout changed");
static_assert(alignof(double) != 4 || offsetof(tnc_external_tyre_state, valid) == 2364,
              "internal-state image layout changed");
// Only the two layouts exist: a build with another alignment of doubles is refused here.
static_assert(alignof(double) == 4 || alignof(double) == 8, "internal-state image of an unknown layout");

namespace {

constexpr int k_image_size = static_cast<int>(sizeof(tnc_external_tyre_state));
constexpr int k_thermal_step_rate = 10;

// The image of a tyre that has not started carries this time, as the images of earlier versions
// did (hosts keep such images): a time, not a state, but the only mark they have. A tyre that did
// start at exactly this time writes the second valid flag, so that its image is not taken for one
// from before the start. Every other image has valid flag 1, as before.
constexpr double k_time_before_the_start = -1000.0;
constexpr int k_valid = 1;
constexpr int k_valid_started_at_the_mark = 2;

// Equation id bound to each host index; 0 for none.
constexpr int k_deqvar_equation[TNC_DEQVAR_MAP_SIZE] = {
    TNC_COMPONENT_ODE_SLIP_STATE_LON,            // 0
    TNC_COMPONENT_ODE_SLIP_STATE_LAT,            // 1
    TNC_COMPONENT_ODE_FILTER_FORCE_LON,          // 2
    TNC_COMPONENT_ODE_FILTER_FORCE_LAT,          // 3
    TNC_COMPONENT_ODE_TURN_SLIP_PHIM,            // 4
    TNC_COMPONENT_ODE_CONTACT_PATCH_HALF_LENGTH, // 5
    TNC_COMPONENT_ODE_CONTACT_PATCH_HALF_WIDTH,  // 6
    0,                                           // 7
    TNC_COMPONENT_ODE_SLIP_STATE_TRAIL,          // 8
    TNC_COMPONENT_ODE_TURN_SLIP_PHI1,            // 9
    TNC_COMPONENT_ODE_TURN_SLIP_PHI2,            // 10
    TNC_COMPONENT_ODE_TURN_SLIP_PHI3,            // 11
    TNC_COMPONENT_ODE_TURN_SLIP_PHI4,            // 12
    TNC_COMPONENT_ODE_CONTACT_PATCH_X,           // 13
    TNC_COMPONENT_ODE_CONTACT_PATCH_Y,           // 14
    TNC_COMPONENT_ODE_CONTACT_PATCH_Z,           // 15
    TNC_COMPONENT_ODE_CONTACT_PATCH_YAW,         // 16
    TNC_COMPONENT_ODE_BELT_VELOCITY_X,           // 17
    TNC_COMPONENT_ODE_BELT_VELOCITY_Y,           // 18
    TNC_COMPONENT_ODE_BELT_VELOCITY_Z,           // 19
    TNC_COMPONENT_ODE_BELT_ANGULAR_VELOCITY_X,   // 20
    TNC_COMPONENT_ODE_BELT_ANGULAR_VELOCITY_Y,   // 21
    TNC_COMPONENT_ODE_BELT_ANGULAR_VELOCITY_Z,   // 22
    TNC_COMPONENT_ODE_BELT_DISPLACEMENT_X,       // 23
    TNC_COMPONENT_ODE_BELT_DISPLACEMENT_Y,       // 24
    TNC_COMPONENT_ODE_BELT_DISPLACEMENT_Z,       // 25
    TNC_COMPONENT_ODE_BELT_ROTATION_X,           // 26
    TNC_COMPONENT_ODE_BELT_ROTATION_Y,           // 27
    TNC_COMPONENT_ODE_BELT_ROTATION_Z,           // 28
    TNC_COMPONENT_ODE_BELT_QUATERNION_3,         // 29
    TNC_COMPONENT_ODE_BELT_WINDUP,               // 30
};

// n => n limited to the host vector's length
int bounded_count(int n)
{
    if (n < 0) {
        return 0;
    }
    return n > TNC_LEN_DEQVAR ? TNC_LEN_DEQVAR : n;
}

// host index => bound equation id, 0 for none
int equation_of_host_index(int index)
{
    return index < TNC_DEQVAR_MAP_SIZE ? k_deqvar_equation[index] : 0;
}

// system, n, out, derivative flag => bound values or derivatives of equations in use, else 0
void write_equations_out(const tnc_transient_system *p_system, int n, double *out, bool derivatives)
{
    const int count = bounded_count(n);
    for (int i = 0; i < count; ++i) {
        const int id = equation_of_host_index(i);
        const tnc_transient_ode *p_ode = id != 0 ? &p_system->odes[id] : NULL;
        if (p_ode != NULL && p_ode->odeComponent != 0) {
            out[i] = derivatives ? p_ode->derivative : p_ode->value;
        } else {
            out[i] = 0.0;
        }
    }
}

bool all_finite(const double *values, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        if (!std::isfinite(values[i])) {
            return false;
        }
    }
    return true;
}

bool vector_is_finite(const TNC_VECTOR &v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool equation_is_finite(const tnc_transient_ode &ode)
{
    const double values[] = {ode.timeConstant, ode.gain,  ode.rightHandSide, ode.derivative,
                             ode.rateModification, ode.value};
    return all_finite(values, sizeof(values) / sizeof(values[0]));
}

bool road_contact_is_finite(const tnc_road_contact &c)
{
    const double scalars[] = {c.effective_road_bank_angle,
                              c.effective_road_pitch_angle,
                              c.effective_road_height,
                              c.effective_road_curvature,
                              c.effective_road_friction_coefficient_x,
                              c.effective_road_friction_coefficient_y,
                              c.external_road_curvature,
                              c.spare,
                              c.deflection_free_rolling,
                              c.effective_radius_zero_load};
    return all_finite(scalars, sizeof(scalars) / sizeof(scalars[0])) && vector_is_finite(c.effective_road_normal) &&
           vector_is_finite(c.effective_road_contact_point_position) && vector_is_finite(c.origin_wheel_frame) &&
           vector_is_finite(c.normal_wheel_frame) && vector_is_finite(c.road_angular_velocity) &&
           vector_is_finite(c.road_total_velocity);
}

bool temperature_is_finite(const tnc_temperature_transient_values &t)
{
    double scalars[] = {t.ambient_temperature, t.road_temperature,   t.core_temperature,
                        t.step_origin,         t.scaling_filtered,   t.pressure_filtered,
                        t.scaling_update_time, t.inflation_pressure_scaling, t.normalized_pressure_offset,
                        t.pressure_update_time};
    return all_finite(scalars, sizeof(scalars) / sizeof(scalars[0])) &&
           all_finite(t.node_temperature, TNC_TEMPERATURE_NODE_COUNT) &&
           all_finite(t.saved_node_temperature, TNC_TEMPERATURE_NODE_COUNT) &&
           all_finite(t.scalings, TNC_TEMPERATURE_SCALING_COUNT);
}

// Range of a restored multiplicative thermal scaling and of the pressure ratio. The thermal model
// never leaves it from plausible temperatures; outside it the stiffnesses, peaks and shape factors
// that the scalings multiply turn zero, negative or infinite and the forces become NaN.
constexpr double k_min_restored_scaling = 1e-3;
constexpr double k_max_restored_scaling = 1e3;

// value => inside the restored-scaling range
bool scaling_is_plausible(double value)
{
    return value >= k_min_restored_scaling && value <= k_max_restored_scaling;
}

// thermal state => its scalings, pressure ratio and pressure offset are ones the model can produce
// (the curvature offsets and the pressure offset are additive and only bounded in size)
bool temperature_scalings_are_plausible(const tnc_temperature_transient_values &t)
{
    for (int i = 0; i < TNC_TEMPERATURE_SCALING_COUNT; ++i) {
        const bool additive = i == TNC_TEMPERATURE_SCALING_LONGITUDINAL_CURVATURE_OFFSET ||
                              i == TNC_TEMPERATURE_SCALING_LATERAL_CURVATURE_OFFSET;
        if (additive ? !(std::fabs(t.scalings[i]) <= k_max_restored_scaling) : !scaling_is_plausible(t.scalings[i])) {
            return false;
        }
    }
    return scaling_is_plausible(t.inflation_pressure_scaling) &&
           std::fabs(t.normalized_pressure_offset) <= k_max_restored_scaling;
}

// image system, tyre system => the image's equations fit the tyre's mode: same active range, each
// slot carrying its own id (always inside the range), flags 0 or 1, finite numbers
bool transient_system_fits(const tnc_transient_system &image, const tnc_transient_system &own)
{
    if (image.numberOfStates != own.numberOfStates || image.firstOde != own.firstOde || image.endOde != own.endOde) {
        return false;
    }
    for (int id = 0; id < TNC_NUMBER_OF_ODES; ++id) {
        const tnc_transient_ode &ode = image.odes[id];
        const bool active = id >= own.firstOde && id < own.endOde;
        if (ode.odeComponent != id && (active || ode.odeComponent != 0)) {
            return false;
        }
        if ((ode.isSet != 0 && ode.isSet != 1) || !equation_is_finite(ode)) {
            return false;
        }
    }
    return true;
}

// image => the reason it cannot be restored, or NULL when every field is plausible
const char *image_rejection(const tnc_external_tyre_state &image, const tnc_platform_data &platform)
{
    if (!std::isfinite(image.time)) {
        return "Internal state image rejected: time is not finite";
    }
    if (!transient_system_fits(image.transient_system, platform.transient_system)) {
        return "Internal state image rejected: equations do not match the tyre's mode";
    }
    // A counter far behind both the start and the image's own time would make the next update
    // step through an arbitrary stretch of time.
    const int solver_floor = std::min(-1, tnc_solver_step_index(TNC_SOLVER_STEP_RATE, image.time));
    if (image.transient_system.lastStepIndex < solver_floor) {
        return "Internal state image rejected: solver step index out of range";
    }
    // The thermal steps count from their origin, the tyre's start (0 in the images of earlier
    // versions, whose steps kept to the host's grid).
    const int thermal_floor =
        std::min(0, tnc_solver_step_index(k_thermal_step_rate, image.time - image.temperature.step_origin));
    if (image.temperature.thermal_step_index < thermal_floor) {
        return "Internal state image rejected: thermal step index out of range";
    }
    if (!temperature_is_finite(image.temperature)) {
        return "Internal state image rejected: temperature state is not finite";
    }
    if (tnc_temperature_state_fits(platform.temperature, &image.temperature) != TNC_TRUE) {
        return tnc_temperature_get_mode(platform.temperature) == TNC_TEMPERATURE_MODE_OFF
                   ? "Internal state image rejected: it holds a thermal state, and the tyre's thermal model is off"
                   : "Internal state image rejected: it holds no temperatures, and the tyre's thermal model is on";
    }
    if (!temperature_scalings_are_plausible(image.temperature)) {
        return "Internal state image rejected: temperature scalings out of range";
    }
    if (!vector_is_finite(image.cached_wheel_centre) || !road_contact_is_finite(image.cached_road_contact) ||
        !std::isfinite(image.previous_wheel_orientation.x) || !std::isfinite(image.previous_wheel_orientation.y)) {
        return "Internal state image rejected: contact data is not finite";
    }
    return NULL;
}

// image => 1 when it is of a tyre that had started, else 0
int image_is_started(const tnc_external_tyre_state &image)
{
    return image.valid == k_valid_started_at_the_mark || image.time != k_time_before_the_start ? 1 : 0;
}

} // namespace

// contact method, dynamics mode => host state-vector length
int tnc_get_deqvar_size(int contact_method, int dynamics_mode, int *p_size)
{
    int by_contact = 0;
    if (contact_method == 5) {
        by_contact = TNC_DEQVAR_NDEQV_C4;
    }
    int by_dynamics = 0;
    switch (dynamics_mode) {
    case 2:
        by_dynamics = TNC_DEQVAR_NDEQV_D1;
        break;
    case 3:
        by_dynamics = TNC_DEQVAR_NDEQV_D2;
        break;
    case 4:
        by_dynamics = TNC_LEN_DEQVAR;
        break;
    default:
        by_dynamics = 0;
        break;
    }
    if (p_size != NULL) {
        *p_size = by_contact > by_dynamics ? by_contact : by_dynamics;
    }
    return TNC_SUCCESS;
}

// system, map => equations bound to the host indices
int tnc_get_deqvar_map(tnc_transient_system *p_transient_system, tnc_transient_ode *map[TNC_DEQVAR_MAP_SIZE])
{
    for (int i = 0; i < TNC_DEQVAR_MAP_SIZE; ++i) {
        const int id = k_deqvar_equation[i];
        map[i] = id != 0 ? &p_transient_system->odes[id] : NULL;
    }
    return TNC_SUCCESS;
}

// n, host values, system => values stored into the bound equations
int tnc_get_deqvar_data(int n, const double *values, tnc_transient_system *p_transient_system)
{
    const int count = bounded_count(n);
    for (int i = 0; i < count; ++i) {
        const int id = equation_of_host_index(i);
        if (id != 0) {
            p_transient_system->odes[id].value = values[i];
        }
    }
    return TNC_SUCCESS;
}

// system, n, host values => equation values out
int tnc_set_deqvar_data(const tnc_transient_system *p_transient_system, int n, double *values)
{
    write_equations_out(p_transient_system, n, values, false);
    return TNC_SUCCESS;
}

// system, n, host derivatives => equation derivatives out
int tnc_set_deqder_data(const tnc_transient_system *p_transient_system, int n, double *derivatives)
{
    write_equations_out(p_transient_system, n, derivatives, true);
    return TNC_SUCCESS;
}

// use mode, size => image size; 0, or -1 for a bad dynamics digit
int tnc_platform_external_data_get_required_size(int use_mode, int *p_size)
{
    int error = TNC_SUCCESS;
    (void)tnc_decode_dynamics_mode(use_mode, &error);
    const int size = error == TNC_SUCCESS ? k_image_size : 0;
    if (p_size != NULL) {
        *p_size = size;
    }
    return error == TNC_SUCCESS ? TNC_SUCCESS : -1;
}

// platform data, buffer size, buffer, started flag, time => image written; 0 or -1
int tnc_platform_external_data_get_tyre_state(const tnc_platform_data *p_platform_data, int buffer_size, void *buffer,
                                              int started, double time)
{
    tnc_external_tyre_state image;
    std::memset(&image, 0, sizeof(image));
    if (buffer == NULL || buffer_size < k_image_size) {
        TNC_LOG(TNC_LOG_LEVEL_DEBUG, "Unmatching data handling");
        return -1;
    }
    if (p_platform_data == NULL) {
        TNC_LOG(TNC_LOG_LEVEL_DEBUG, "Program error: null pointer");
        return -1;
    }
    if (p_platform_data->transient_system.isSet != TNC_TRUE) {
        TNC_LOG(TNC_LOG_LEVEL_DEBUG, "Required input is not yet set or initialized");
        return -1;
    }
    if (p_platform_data->temperature == NULL || p_platform_data->contact == NULL) {
        return -1;
    }
    image.transient_system = p_platform_data->transient_system;
    image.time = started ? time : k_time_before_the_start;
    image.tyre_id = p_platform_data->tyre_id;
    (void)tnc_temperature_get_transient_values(&image.temperature, p_platform_data->temperature);
    image.valid = started && time == k_time_before_the_start ? k_valid_started_at_the_mark : k_valid;
    if (tnc_contact_get_previous_wheel_orientation(p_platform_data->contact, &image.previous_wheel_orientation) !=
        TNC_SUCCESS) {
        return -1;
    }
    (void)tnc_contact_get_cache_data(p_platform_data->contact, &image.cached_wheel_centre,
                                     &image.cached_road_contact);
    std::memcpy(buffer, &image, sizeof(image));
    return TNC_SUCCESS;
}

// platform data, buffer size, buffer => tyre restored; 0 or -1
int tnc_platform_external_data_push_tyre_state(tnc_platform_data *p_platform_data, int buffer_size,
                                               const void *buffer)
{
    // Every refusal is one ERROR: the host sees only the 0 of the interface call otherwise.
    if (buffer == NULL || buffer_size < k_image_size) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Unmatching data handling");
        return -1;
    }
    if (p_platform_data == NULL) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: null pointer");
        return -1;
    }
    if (tnc_platform_external_data_is_empty(buffer_size, buffer) == TNC_TRUE) {
        return TNC_SUCCESS;
    }
    tnc_external_tyre_state image;
    std::memcpy(&image, buffer, sizeof(image));
    if (image.valid != k_valid && image.valid != k_valid_started_at_the_mark) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Internal state image rejected: its valid flag is not set");
        return -1;
    }
    if (image.tyre_id != p_platform_data->tyre_id) {
        TNC_LOGF(TNC_LOG_LEVEL_ERROR, "Internal state image rejected: it was written by tyre %d, not by tyre %d",
                 image.tyre_id, p_platform_data->tyre_id);
        return -1;
    }
    if (p_platform_data->temperature == NULL || p_platform_data->contact == NULL) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: null pointer");
        return -1;
    }
    if (image.transient_system.isSet != TNC_TRUE) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Required input is not yet set or initialized");
        return -1;
    }
    // Everything is checked before anything changes, so a refused image leaves the tyre as it was.
    const char *rejection = image_rejection(image, *p_platform_data);
    if (rejection != NULL) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, rejection);
        return -1;
    }
    // With the external solver the host holds the values of the equations and hands them in at
    // every update; the rest of the system is restored too, so that the image read back is the one
    // restored.
    p_platform_data->transient_system = image.transient_system;
    if (image_is_started(image) && tnc_dynamics_mode_is_rigid_ring(&p_platform_data->simulation_mode) == TNC_TRUE) {
        // A started tyre goes on from the image without a start of its own, so whatever the start
        // sets besides the belt's states is set here. A tyre from before its start makes its start
        // at its next update.
        (void)tnc_initialize_rigid_ring_without_states(&p_platform_data->simulation_mode,
                                                       &p_platform_data->tyre_properties,
                                                       &p_platform_data->transient_system);
    }
    (void)tnc_temperature_set_transient_values(p_platform_data->temperature, &image.temperature);
    // The image holds no flag of the one-time scaling (temperature mode 1), but the scalings were
    // formed exactly when their filter took its first update: an image from before it forms them
    // again.
    p_platform_data->temperature->scaled_once = tnc_temperature_scalings_filtered(&image.temperature) == TNC_TRUE;
    (void)tnc_contact_set_cache_data(p_platform_data->contact, &image.cached_road_contact,
                                     &image.cached_wheel_centre);
    // A tyre from before its start has looked at no road yet: its cache holds nothing to use.
    if (!image_is_started(image)) {
        p_platform_data->contact->cache_valid = 0;
    }
    return tnc_contact_set_previous_wheel_orientation(p_platform_data->contact, &image.previous_wheel_orientation);
}

// buffer size, buffer => 1 when all its bytes are 0
int tnc_platform_external_data_is_empty(int buffer_size, const void *buffer)
{
    const unsigned char *bytes = static_cast<const unsigned char *>(buffer);
    for (int i = 0; i < buffer_size; ++i) {
        if (bytes[i] != 0) {
            return TNC_FALSE;
        }
    }
    return TNC_TRUE;
}

// image, out started flag, out time => the clock it was written with
void tnc_platform_external_data_image_clock(const void *buffer, int *p_started, double *p_time)
{
    tnc_external_tyre_state image;
    std::memcpy(&image, buffer, sizeof(image));
    *p_started = image_is_started(image);
    *p_time = image.time;
}

// platform data => 1 when present
int tnc_platform_external_data_tyre_is_initialized(const tnc_platform_data *p_platform_data)
{
    return p_platform_data != NULL ? TNC_TRUE : TNC_FALSE;
}
