// Exported calls: inputs, updates, outputs, host states and initial conditions.
#include <cmath>
#include <cstring>

#include "generic/tnc_log.h"
#include "generic/tnc_types.h"
#include "interface/tnc/tnc_api_checks.h"
#include "kernel/dynamics/tnc_platform_data.h"
#include "platform/generic/tnc_generic_interface.h"
#include "platform/generic/tnc_tyre_clock.h"
#include "tnc_api.h"

namespace {

// Kinematics that no vehicle reaches are a host's glitch, not a motion to model: far beyond them the
// model's arithmetic overflows, and short of that it gives loads of a billion newtons that the
// states keep for seconds. The bounds lie well above any vehicle: no wheeled vehicle has run at
// 450 m/s, and a wheel of 0.1 m radius rolls at the speed bound with the spin bound.
constexpr double k_maximum_speed = 1000.0;     // m/s, each component of the wheel-centre velocity
constexpr double k_maximum_spin = 1.0e4;       // rad/s, each component of the angular velocity, the spin rate
// No entry of a rotation exceeds 1 in size; hosts that build or integrate the orientation in single
// precision stray a little beyond.
constexpr double k_maximum_orientation_entry = 1.001;

// One input value's bound, and what the value is.
struct input_bound {
    int first;
    int last;
    double bound;
    const char *name;
    const char *unit;
};

constexpr input_bound k_input_bounds[] = {
    {4, 6, k_maximum_speed, "wheel-centre velocity", " m/s"},
    {7, 9, k_maximum_spin, "angular velocity", " rad/s"},
    {10, 18, k_maximum_orientation_entry, "orientation matrix", ""},
    {20, 20, k_maximum_spin, "spin rate", " rad/s"},
};

// input record => true when every value is finite and the kinematics lie within their bounds; else
// one ERROR naming the first value that does not
bool input_is_acceptable(const double input[TNC_API_INPUT_SIZE])
{
    for (int i = 0; i < TNC_API_INPUT_SIZE; ++i) {
        if (!std::isfinite(input[i])) {
            TNC_LOGF(TNC_LOG_LEVEL_ERROR, "Input error : input value %d is not a finite number", i);
            return false;
        }
    }
    for (const input_bound &b : k_input_bounds) {
        for (int i = b.first; i <= b.last; ++i) {
            if (std::fabs(input[i]) > b.bound) {
                TNC_LOGF(TNC_LOG_LEVEL_ERROR,
                         "Input error : input value %d (%s) is %g%s, beyond the bound of %g%s that no vehicle "
                         "reaches: the input is refused, and updates fail until an input is accepted",
                         i, b.name, input[i], b.unit, b.bound, b.unit);
                return false;
            }
        }
    }
    return true;
}

// tyre, host states, count, time => the initial conditions at the stored input, their statics
// evaluated at the time; 0 or -1
int run_initial_conditions(tnc_api_tire *tire, double *states, int state_count, double time)
{
    return tnc_platform_generic_interface_initial_conditions(
        tire->platform_data, tire->input_position, tire->input_orientation, tire->input_velocity,
        tire->input_angular_velocity, tire->input_rotation_angle, tire->input_spin_rate, states, tire->tire_id,
        state_count, tire->rigid_ring_initialization_cycles, time);
}

// tyre, operation(time) => the operation (0 or -1) run at the time the tyre's states are at: its
// clock's once it has started, before the start that of the stored input. Before the start the
// kernel's counters stand at that time for the operation's evaluations only: until its start sets
// them the tyre keeps counters of no time, so that its image is one its own restore takes back.
// The operation's status, or TNC_SOLVER_REFUSED for a time beyond the step counter's range
template <typename Operation>
int at_states_time(tnc_api_tire *tire, Operation operation)
{
    if (tire->clock.started) {
        return operation(tire->clock.time);
    }
    tnc_platform_counters kept;
    tnc_platform_generic_interface_keep_counters(tire->platform_data, &kept);
    int status = tnc_platform_generic_interface_start_clock(tire->platform_data, tire->input_time);
    if (status == TNC_SUCCESS) {
        status = operation(tire->input_time);
    }
    tnc_platform_generic_interface_return_counters(tire->platform_data, &kept);
    return status;
}

// tyre, kind of update => the kernel's update at the stored input (tnc_platform_update_kind); its
// status
int run_kernel(tnc_api_tire *tire, int kind)
{
    return tnc_platform_generic_interface_update(
        tire->platform_data, tire->tire_id, tire->input_position, tire->input_orientation, tire->input_velocity,
        tire->input_time, tire->input_rotation_angle, tire->input_spin_rate, tire->input_angular_velocity,
        tire->state_count, tire->states, tire->force, tire->moment, tire->state_derivatives, TNC_API_VARINF_SIZE,
        tire->varinf, kind);
}

// tyre, start or restart => the tyre started at the stored input's time and its first update run
// there. A start sets the initial conditions unless they were set ahead; a start afresh after a
// gap (equations stepped by the internal solver) resets the equations first and sets them again.
// A start that fails or is refused is undone; its status
int start(tnc_api_tire *tire, tnc_tyre_clock_action action)
{
    tnc_platform_data *p = tire->platform_data;
    const bool afresh = action == TNC_TYRE_CLOCK_RESTART && tire->clock.steps;
    const bool initial_conditions = afresh || (action == TNC_TYRE_CLOCK_START && !tire->clock.prepared);
    tnc_solver_last_good_state kept;
    tnc_platform_generic_interface_keep_state(p, &kept);
    if (afresh) {
        tnc_platform_generic_interface_reset_equations(p);
    }
    int status = tnc_platform_generic_interface_start_clock(p, tire->input_time);
    if (status == TNC_SUCCESS && initial_conditions) {
        status = run_initial_conditions(tire, NULL, 0, tire->input_time);
    }
    if (status == TNC_SUCCESS) {
        status = run_kernel(tire, TNC_PLATFORM_UPDATE_STEP);
    }
    if (status != TNC_SUCCESS) {
        tnc_platform_generic_interface_return_state(p, &kept);
    }
    return status;
}

// tyre, host vector length, reporting call => true when the host holds the states (external
// solver) and its vector has room for the state count; else an ERROR from the call
bool host_states_fit(const tnc_api_tire *tire, size_t n, const char *function, int line)
{
    if (tire->external_solver == 0) {
        tnc_log_msg_ex(TNC_LOG_LEVEL_ERROR, "Input error : host states need the external solver", function, line);
        return false;
    }
    if (n < static_cast<size_t>(tire->state_count)) {
        tnc_log_msg_ex(TNC_LOG_LEVEL_ERROR, "Input error : fewer host states than the state size", function, line);
        return false;
    }
    return true;
}

} // namespace

extern "C" {

// tyre, input[21] => stored; 1, or 0 for a value that is not finite or kinematics beyond their
// bounds: the last accepted input stays, marked refused until the next is accepted
TNC_API_EXPORT int tnc_api_tire_set_input(tnc_api_tire *tire, const double input[21])
{
    TNC_API_CHECK_TIRE(tire, 0);
    TNC_API_CHECK_POINTER(input, 0);
    // A host that goes on without looking at the status must not get the last input's update as a
    // success: the calls that run on the stored input fail while it stands for a refused one.
    if (!input_is_acceptable(input)) {
        tire->input_refused = 1;
        return 0;
    }
    tire->input_refused = 0;
    tire->input_time = input[0];
    for (int i = 0; i < 3; ++i) {
        tire->input_position[i] = input[1 + i];
        tire->input_velocity[i] = input[4 + i];
        tire->input_angular_velocity[i] = input[7 + i];
    }
    for (int i = 0; i < 9; ++i) {
        tire->input_orientation[i] = input[10 + i];
    }
    tire->input_rotation_angle = input[19];
    tire->input_spin_rate = input[20];
    return 1;
}

// tyre => one update: the clock says what its time means, the kernel does that, the clock hears
// how it went; 1, or 0 when the update failed, its time was refused, or its input was
TNC_API_EXPORT int tnc_api_tire_update(tnc_api_tire *tire)
{
    TNC_API_CHECK_INITIALISED_TIRE(tire, 0);
    const tnc_tyre_clock_action action = tnc_tyre_clock_meaning(&tire->clock, tire->input_time);
    int status = TNC_SUCCESS;
    // Nothing runs on a refused input: the update fails as one whose step was not finite, with the
    // tyre at its last good update. The refusal has said why.
    if (tire->input_refused) {
        tnc_tyre_clock_after_update(&tire->clock, action, tire->input_time, TNC_FAILURE);
        return 0;
    }
    switch (action) {
    case TNC_TYRE_CLOCK_START:
    case TNC_TYRE_CLOCK_RESTART:
        status = start(tire, action);
        break;
    case TNC_TYRE_CLOCK_EVALUATE:
        status = run_kernel(tire, TNC_PLATFORM_UPDATE_EVALUATE);
        break;
    case TNC_TYRE_CLOCK_STEP:
        status = run_kernel(tire, TNC_PLATFORM_UPDATE_STEP);
        break;
    case TNC_TYRE_CLOCK_OUTSIDE:
        status = run_kernel(tire, TNC_PLATFORM_UPDATE_OUTSIDE);
        break;
    case TNC_TYRE_CLOCK_REPEAT:
        break;
    }
    tnc_tyre_clock_after_update(&tire->clock, action, tire->input_time, status);
    return status == TNC_SUCCESS ? 1 : 0;
}

// tyre, force, moment, outputs, n => copied; 1
TNC_API_EXPORT int tnc_api_tire_get_output(tnc_api_tire *tire, double force[3], double moment[3], double *varinf,
                                           size_t n)
{
    TNC_API_CHECK_TIRE(tire, 0);
    TNC_API_CHECK_POINTER(force, 0);
    TNC_API_CHECK_POINTER(moment, 0);
    if (n > 0) {
        TNC_API_CHECK_POINTER(varinf, 0);
    }
    for (int i = 0; i < 3; ++i) {
        force[i] = tire->force[i];
        moment[i] = tire->moment[i];
    }
    const size_t copied = n < TNC_API_VARINF_SIZE ? n : TNC_API_VARINF_SIZE;
    for (size_t i = 0; i < copied; ++i) {
        varinf[i] = tire->varinf[i];
    }
    for (size_t i = copied; i < n; ++i) {
        varinf[i] = 0.0;
    }
    return 1;
}

// tyre, n => host state-vector length; 1
TNC_API_EXPORT int tnc_api_tire_get_state_size(tnc_api_tire *tire, size_t *n)
{
    TNC_API_CHECK_TIRE(tire, 0);
    TNC_API_CHECK_POINTER(n, 0);
    *n = static_cast<size_t>(tire->state_count);
    return 1;
}

// tyre, states, n => host states stored; 1 with the external solver
TNC_API_EXPORT int tnc_api_tire_set_state(tnc_api_tire *tire, const double *states, size_t n)
{
    TNC_API_CHECK_TIRE(tire, 0);
    if (!host_states_fit(tire, n, __func__, __LINE__)) {
        return 0;
    }
    if (tire->state_count > 0) {
        TNC_API_CHECK_POINTER(states, 0);
    }
    std::memset(tire->states, 0, sizeof(tire->states));
    for (int i = 0; i < tire->state_count && i < TNC_API_STATE_SIZE; ++i) {
        tire->states[i] = states[i];
    }
    return 1;
}

// tyre, derivatives, n => derivatives of the last update; 1 with the external solver
TNC_API_EXPORT int tnc_api_tire_get_state_derivative(tnc_api_tire *tire, double *derivatives, size_t n)
{
    TNC_API_CHECK_TIRE(tire, 0);
    if (!host_states_fit(tire, n, __func__, __LINE__)) {
        return 0;
    }
    if (n > 0) {
        TNC_API_CHECK_POINTER(derivatives, 0);
    }
    for (size_t i = 0; i < n; ++i) {
        derivatives[i] = 0.0;
    }
    for (int i = 0; i < tire->state_count && i < TNC_API_STATE_SIZE; ++i) {
        derivatives[i] = tire->state_derivatives[i];
    }
    return 1;
}

// tyre, states, reserved, buffer, size => initial states at the tyre's time (before the start, the
// stored input's), buffer zeroed; 1, or 0 (nothing set) while the last input was refused
TNC_API_EXPORT int tnc_api_tire_get_initial_condition(tnc_api_tire *tire, double *states, const void *reserved,
                                                      void *buffer, size_t size)
{
    (void)reserved;
    TNC_API_CHECK_INITIALISED_TIRE(tire, 0);
    if (tire->required_internal_state_size > size) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Input error : the buffer is smaller than the internal state");
        return 0;
    }
    if (tire->state_count > 0) {
        TNC_API_CHECK_POINTER(states, 0);
    }
    if (tire->required_internal_state_size > 0) {
        TNC_API_CHECK_POINTER(buffer, 0);
    }
    if (tire->input_refused) {
        return 0;
    }
    if (at_states_time(tire, [tire, states](double time) {
            return run_initial_conditions(tire, states, tire->state_count, time);
        }) != TNC_SUCCESS) {
        return 0;
    }
    if (tire->required_internal_state_size > 0) {
        std::memset(buffer, 0, tire->required_internal_state_size);
    }
    tnc_tyre_clock_prepared(&tire->clock);
    return 1;
}

// tyre => rigid-ring statics rerun at the tyre's time (before the start, the stored input's, from the
// initial conditions that the start would set, which are then set ahead); 1 with the internal
// solver, 0 when they failed or the last input was refused
TNC_API_EXPORT int tnc_api_tire_stabilize_rigid_ring(tnc_api_tire *tire)
{
    TNC_API_CHECK_INITIALISED_TIRE(tire, 0);
    if (tire->external_solver != 0) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Input error : the rigid ring is stabilised only with the internal solver");
        return 0;
    }
    if (tire->input_refused) {
        return 0;
    }
    // Before the initial conditions the belt has no states to settle from.
    const bool set_ahead = !tire->clock.started && !tire->clock.prepared;
    bool prepared = false;
    const int status = at_states_time(tire, [tire, set_ahead, &prepared](double time) {
        if (set_ahead) {
            if (run_initial_conditions(tire, NULL, 0, time) != TNC_SUCCESS) {
                return static_cast<int>(TNC_FAILURE);
            }
            prepared = true;
        }
        return tnc_platform_generic_interface_stabilize_rigid_ring(
            tire->platform_data, tire->input_position, tire->input_orientation, tire->input_velocity,
            tire->input_angular_velocity, tire->input_rotation_angle, tire->input_spin_rate, NULL, tire->tire_id, 0,
            tire->rigid_ring_initialization_cycles, time);
    });
    if (prepared) {
        tnc_tyre_clock_prepared(&tire->clock);
    }
    if (status != TNC_SUCCESS) {
        return 0;
    }
    tnc_tyre_clock_stabilised(&tire->clock);
    return 1;
}

} // extern "C"
