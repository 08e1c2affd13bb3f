// Host state vector <-> equations, and the internal-state image of a tyre.
#include "platform/generic/tnc_external_data.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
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

// image => 1 when it is of a tyre that had started, else 0
int image_is_started(const tnc_external_tyre_state &image)
{
    return image.valid == k_valid_started_at_the_mark || image.time != k_time_before_the_start ? 1 : 0;
}

// Bytes of the image that no field holds: the padding behind the ints that doubles follow, with
// doubles aligned to 8 bytes (none with doubles aligned to 4). An image is written with them zero.
struct byte_range {
    size_t first;
    size_t end;
};
constexpr size_t k_ode_size = sizeof(tnc_transient_ode);
constexpr size_t k_int_end_in_ode = offsetof(tnc_transient_ode, odeComponent) + sizeof(int);
constexpr size_t k_set_end_in_ode = offsetof(tnc_transient_ode, isSet) + sizeof(int);
constexpr size_t k_thermal = offsetof(tnc_external_tyre_state, temperature);
constexpr byte_range k_image_paddings[] = {
    {offsetof(tnc_transient_system, isSet) + sizeof(int), sizeof(tnc_transient_system)},
    {offsetof(tnc_external_tyre_state, tyre_id) + sizeof(int), k_thermal},
    {k_thermal + offsetof(tnc_temperature_transient_values, thermal_step_index) + sizeof(int),
     k_thermal + offsetof(tnc_temperature_transient_values, ambient_temperature)},
    {offsetof(tnc_external_tyre_state, valid) + sizeof(int), sizeof(tnc_external_tyre_state)},
};
static_assert(offsetof(tnc_external_tyre_state, transient_system) == 0, "the equations open the image");

// => padding bytes of the image: those of the 31 equation records and the ranges above
constexpr size_t padding_byte_count()
{
    size_t count = TNC_NUMBER_OF_ODES * (offsetof(tnc_transient_ode, timeConstant) - k_int_end_in_ode +
                                         k_ode_size - k_set_end_in_ode);
    for (const byte_range &range : k_image_paddings) {
        count += range.end - range.first;
    }
    return count;
}
// The fields take 2368 bytes in both layouts: every other byte is one of the paddings named here.
static_assert(sizeof(tnc_external_tyre_state) - padding_byte_count() == 2368, "padding of the image not all named");

// image bytes, operation(first, end) => the operation on every padding range of the image
template <typename Operation>
void for_each_padding(Operation operation)
{
    for (size_t id = 0; id < TNC_NUMBER_OF_ODES; ++id) {
        const size_t ode = id * k_ode_size;
        operation(ode + k_int_end_in_ode, ode + offsetof(tnc_transient_ode, timeConstant));
        operation(ode + k_set_end_in_ode, ode + k_ode_size);
    }
    for (const byte_range &range : k_image_paddings) {
        operation(range.first, range.end);
    }
}

// image => its padding bytes zero
void clear_paddings(tnc_external_tyre_state *p_image)
{
    unsigned char *bytes = reinterpret_cast<unsigned char *>(p_image);
    for_each_padding([bytes](size_t first, size_t end) { std::memset(bytes + first, 0, end - first); });
}

// image => true when every padding byte is zero
bool paddings_are_zero(const tnc_external_tyre_state &image)
{
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(&image);
    bool zero = true;
    for_each_padding([bytes, &zero](size_t first, size_t end) {
        for (size_t i = first; i < end; ++i) {
            zero = zero && bytes[i] == 0;
        }
    });
    return zero;
}

// An image names the tyre it was written for in the equation slot that no equation uses (id 0):
// flag 1 in isSet, the use mode in the time constant, the temperature mode in the gain, and the
// hash of the checked tyre data, its high and low 32 bits, in the right-hand side and derivative.
// Images of earlier versions hold zeros there: they name no tyre and are judged by their contents.
constexpr int k_fingerprint_slot = 0;
static_assert(k_fingerprint_slot < TNC_COMPONENT_ODE_BELT_WINDUP, "the fingerprint slot holds no equation");

// platform data => the fingerprint of its images
tnc_transient_ode fingerprint_of(const tnc_platform_data &platform)
{
    tnc_transient_ode slot;
    std::memset(&slot, 0, sizeof(slot));
    slot.isSet = 1;
    slot.timeConstant = platform.use_mode;
    slot.gain = tnc_temperature_get_mode(platform.temperature);
    slot.rightHandSide = static_cast<double>(platform.tyre_data_hash >> 32);
    slot.derivative = static_cast<double>(platform.tyre_data_hash & 0xffffffffu);
    return slot;
}

// a, b => true when the two hold the same bits (0 and -0 differ: an image must read back as it was)
bool same_bits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

// value => true when it is an int, held exactly
bool holds_an_int(double value)
{
    return std::fabs(value) < 2147483648.0 && same_bits(value, static_cast<double>(static_cast<int>(value)));
}

// value => true when it is a whole number of 32 bits, held exactly
bool holds_a_hash_half(double value)
{
    return value >= 0.0 && value < 4294967296.0 && value == std::floor(value) && !std::signbit(value);
}

// image's fingerprint slot => true when it has the form of a fingerprint: all zero (an earlier
// version), or flag 1, the two modes as ints, the two hash halves, the rest zero
bool fingerprint_is_well_formed(const tnc_transient_ode &slot)
{
    const bool zero_rest = slot.odeComponent == 0 && same_bits(slot.rateModification, 0.0) &&
                           same_bits(slot.value, 0.0);
    if (slot.isSet == 0) {
        return zero_rest && same_bits(slot.timeConstant, 0.0) && same_bits(slot.gain, 0.0) &&
               same_bits(slot.rightHandSide, 0.0) && same_bits(slot.derivative, 0.0);
    }
    return slot.isSet == 1 && zero_rest && holds_an_int(slot.timeConstant) && holds_an_int(slot.gain) &&
           holds_a_hash_half(slot.rightHandSide) && holds_a_hash_half(slot.derivative);
}

// image, platform data => 0 when the image names no tyre or names this one (its use mode, thermal
// setting and tyre data); else -1 with one ERROR naming what differs
int check_fingerprint(const tnc_external_tyre_state &image, const tnc_platform_data &platform)
{
    const tnc_transient_ode &slot = image.transient_system.odes[k_fingerprint_slot];
    const tnc_transient_ode own = fingerprint_of(platform);
    if (!fingerprint_is_well_formed(slot)) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR,
                "Internal state image rejected: its record of the tyre it was written for is damaged");
        return -1;
    }
    if (slot.isSet == 0) {
        return TNC_SUCCESS;
    }
    if (!same_bits(slot.timeConstant, own.timeConstant)) {
        TNC_LOGF(TNC_LOG_LEVEL_ERROR, "Internal state image rejected: it was written in use mode %d, not in use mode %d",
                 static_cast<int>(slot.timeConstant), platform.use_mode);
        return -1;
    }
    if (!same_bits(slot.gain, own.gain)) {
        TNC_LOGF(TNC_LOG_LEVEL_ERROR,
                 "Internal state image rejected: it was written with temperature mode %d, not with temperature mode %d",
                 static_cast<int>(slot.gain), static_cast<int>(own.gain));
        return -1;
    }
    if (!same_bits(slot.rightHandSide, own.rightHandSide) || !same_bits(slot.derivative, own.derivative)) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Internal state image rejected: it was written with other tyre data");
        return -1;
    }
    return TNC_SUCCESS;
}

// image, platform data => true when restoring the image would reset the time constant or gain of
// a belt equation: the start of the rigid ring sets them, and a restored tyre that has started
// takes them from the tyre, not from the image
bool belt_constants_differ(const tnc_external_tyre_state &image, const tnc_platform_data &platform)
{
    if (!image_is_started(image) || tnc_dynamics_mode_is_rigid_ring(&platform.simulation_mode) != TNC_TRUE) {
        return false;
    }
    tnc_transient_system set = image.transient_system;
    tnc_set_belt_equation_constants(&platform.simulation_mode, &platform.tyre_properties, &set);
    return std::memcmp(&set, &image.transient_system, sizeof(set)) != 0;
}

// image => the reason it cannot be restored, or NULL when every field is plausible
const char *image_rejection(const tnc_external_tyre_state &image, const tnc_platform_data &platform)
{
    if (!std::isfinite(image.time)) {
        return "Internal state image rejected: time is not finite";
    }
    // Flag 2 marks a start at exactly the time of a tyre from before its start, and only that.
    if (image.valid == k_valid_started_at_the_mark && image.time != k_time_before_the_start) {
        return "Internal state image rejected: its valid flag does not fit its time";
    }
    if (!paddings_are_zero(image)) {
        return "Internal state image rejected: its padding bytes are not zero";
    }
    if (!transient_system_fits(image.transient_system, platform.transient_system)) {
        return "Internal state image rejected: equations do not match the tyre's mode";
    }
    if (belt_constants_differ(image, platform)) {
        return "Internal state image rejected: a time constant or gain of the belt equations is not the tyre's";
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
        if (tnc_temperature_get_mode(platform.temperature) == TNC_TEMPERATURE_MODE_OFF) {
            return "Internal state image rejected: it holds a thermal state, and the tyre's thermal model is off";
        }
        return image.temperature.ambient_temperature == 0.0 && image.temperature.road_temperature == 0.0
                   ? "Internal state image rejected: it holds no temperatures, and the tyre's thermal model is on"
                   : "Internal state image rejected: its ambient and road temperatures are not the tyre's";
    }
    if (tnc_temperature_scalings_fit(platform.temperature, &image.temperature) != TNC_TRUE) {
        return "Internal state image rejected: temperature scalings out of range";
    }
    if (!vector_is_finite(image.cached_wheel_centre) || !road_contact_is_finite(image.cached_road_contact) ||
        !std::isfinite(image.previous_wheel_orientation.x) || !std::isfinite(image.previous_wheel_orientation.y)) {
        return "Internal state image rejected: contact data is not finite";
    }
    // A contact that keeps no wheel heading reads (0, 0): any other would not read back.
    if (tnc_contact_keeps_previous_wheel_orientation(platform.contact) != TNC_TRUE &&
        (!same_bits(image.previous_wheel_orientation.x, 0.0) || !same_bits(image.previous_wheel_orientation.y, 0.0))) {
        return "Internal state image rejected: it holds a wheel heading, and the tyre's contact keeps none";
    }
    return NULL;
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

// n, host values => first bound host index whose value is not finite, or TNC_DEQVAR_ALL_FINITE
int tnc_first_host_state_not_finite(int n, const double *values)
{
    const int count = bounded_count(n);
    for (int i = 0; i < count; ++i) {
        if (equation_of_host_index(i) != 0 && !std::isfinite(values[i])) {
            return i;
        }
    }
    return TNC_DEQVAR_ALL_FINITE;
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
        TNC_LOGF(TNC_LOG_LEVEL_ERROR,
                 "Internal state image not written: the buffer of %d bytes is shorter than the image of %d bytes",
                 buffer_size, k_image_size);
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
    image.transient_system.odes[k_fingerprint_slot] = fingerprint_of(*p_platform_data);
    clear_paddings(&image);
    std::memcpy(buffer, &image, sizeof(image));
    return TNC_SUCCESS;
}

// platform data, buffer size, buffer => tyre restored; 0 or -1
int tnc_platform_external_data_push_tyre_state(tnc_platform_data *p_platform_data, int buffer_size,
                                               const void *buffer)
{
    // Every refusal is one ERROR that names why: the host sees only the 0 of the interface call
    // otherwise.
    if (buffer == NULL || buffer_size < k_image_size) {
        TNC_LOG(TNC_LOG_LEVEL_DEBUG, "Unmatching data handling");
        TNC_LOGF(TNC_LOG_LEVEL_ERROR,
                 "Internal state image rejected: the buffer of %d bytes is shorter than the image of %d bytes",
                 buffer_size, k_image_size);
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
    if (check_fingerprint(image, *p_platform_data) != TNC_SUCCESS) {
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
    // restored. The fingerprint stays in the image: the tyre's own slot holds no equation.
    const tnc_transient_ode own_slot = p_platform_data->transient_system.odes[k_fingerprint_slot];
    p_platform_data->transient_system = image.transient_system;
    p_platform_data->transient_system.odes[k_fingerprint_slot] = own_slot;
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

// tyre data => FNV-1a hash of its bytes, the padding behind its two ints zeroed first, so that the
// same data always gives the same hash
uint64_t tnc_platform_external_data_tyre_data_hash(const tnc_tyre_properties *p_tyre_properties)
{
    tnc_tyre_properties data;
    std::memcpy(&data, p_tyre_properties, sizeof(data));
    unsigned char *bytes = reinterpret_cast<unsigned char *>(&data);
    const size_t derived = offsetof(tnc_tyre_properties, derived);
    const size_t derived_end = derived + offsetof(tnc_tyre_properties_derived, tyre_type) + sizeof(int);
    std::memset(bytes + derived_end, 0, derived + sizeof(tnc_tyre_properties_derived) - derived_end);
    const size_t overturning = offsetof(tnc_tyre_properties, overturning);
    const size_t overturning_end =
        overturning + offsetof(tnc_tyre_properties_overturning, overturning_alternative_equation) + sizeof(int);
    std::memset(bytes + overturning_end, 0, overturning + sizeof(tnc_tyre_properties_overturning) - overturning_end);
    uint64_t hash = 14695981039346656037ULL;
    for (size_t i = 0; i < sizeof(data); ++i) {
        hash = (hash ^ bytes[i]) * 1099511628211ULL;
    }
    return hash;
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
