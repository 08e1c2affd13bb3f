#include "kernel/dynamics/tnc_transient_system.h"

#include <cmath>
#include <cstring>

#include "generic/tnc_checks.h"
#include "generic/tnc_log.h"
#include "generic/tnc_mode_predicates.h"
#include "generic/tnc_numerics.h"
#include "generic/tnc_types.h"
#include "generic/tnc_vector.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "kernel/dynamics/tnc_contact_patch_velocities.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "platform/generic/tnc_simulation_mode.h"

namespace {

/* Active range of the equations of one dynamics mode. */
struct ode_range {
    int first;
    int end;
};

constexpr int kTurnSlipEnd = TNC_COMPONENT_ODE_TURN_SLIP_PHIM + 1;
constexpr ode_range kSteadyStateRange = {TNC_COMPONENT_ODE_CONTACT_PATCH_HALF_LENGTH,
                                         TNC_COMPONENT_ODE_SLIP_STATE_LON};
constexpr ode_range kTransientLinearRange = {TNC_COMPONENT_ODE_CONTACT_PATCH_HALF_LENGTH,
                                             TNC_COMPONENT_ODE_TURN_SLIP_PHI1};
constexpr ode_range kTransientNonLinearRange = {TNC_COMPONENT_ODE_CONTACT_PATCH_X, TNC_COMPONENT_ODE_TURN_SLIP_PHI1};
constexpr ode_range kRigidRingRange = {TNC_COMPONENT_ODE_BELT_ROTATION_Z, TNC_COMPONENT_ODE_TURN_SLIP_PHI1};
constexpr ode_range kRigidRingQuaternionRange = {TNC_COMPONENT_ODE_BELT_WINDUP, TNC_COMPONENT_ODE_TURN_SLIP_PHI1};

static_assert(kSteadyStateRange.end - kSteadyStateRange.first == 2, "steady state has two states");
static_assert(kTransientLinearRange.end - kTransientLinearRange.first == 7, "transient linear has seven states");
static_assert(kTransientNonLinearRange.end - kTransientNonLinearRange.first == 11, "non-linear has 11 states");
static_assert(kRigidRingRange.end - kRigidRingRange.first == 23, "rigid ring has 23 states");
static_assert(kRigidRingQuaternionRange.end - kRigidRingQuaternionRange.first == 25, "quaternion belt has 25");

/* Decay rates of the no-contact rules (1/s). */
constexpr double kTransientLinearDecay = 30.0;
constexpr double kTransientNonLinearDecay = 500.0;

/* mode record, range out => true when the dynamics mode is one of the four */
bool select_range(const tnc_simulation_mode *p_simulation_mode, ode_range *p_range)
{
    if (tnc_dynamics_mode_is_steady_state(p_simulation_mode) == TNC_TRUE) {
        *p_range = kSteadyStateRange;
    } else if (tnc_dynamics_mode_is_transient_linear(p_simulation_mode) == TNC_TRUE) {
        *p_range = kTransientLinearRange;
    } else if (tnc_dynamics_mode_is_transient_nonlinear(p_simulation_mode) == TNC_TRUE) {
        *p_range = kTransientNonLinearRange;
    } else if (tnc_dynamics_mode_is_rigid_ring(p_simulation_mode) == TNC_TRUE) {
        *p_range = tnc_belt_transformation_is_quaternion_based(p_simulation_mode) == TNC_TRUE
                       ? kRigidRingQuaternionRange
                       : kRigidRingRange;
    } else {
        return false;
    }
    /* The turn-slip chain exists only where the slip states are non-linear. */
    const bool non_linear = tnc_dynamics_mode_is_transient_nonlinear(p_simulation_mode) == TNC_TRUE ||
                            tnc_dynamics_mode_is_rigid_ring(p_simulation_mode) == TNC_TRUE;
    if (non_linear && tnc_slip_mode_is_turn_slip(p_simulation_mode) == TNC_TRUE) {
        p_range->end = kTurnSlipEnd;
    }
    return true;
}

} // namespace

/* mode record, system => active range chosen, its equations reset; 0 or -1 */
int tnc_initialize_transient_system(const tnc_simulation_mode *p_simulation_mode,
                                    tnc_transient_system *p_transient_system)
{
    TNC_REQUIRE(p_simulation_mode != NULL);
    TNC_REQUIRE(p_transient_system != NULL);
    ode_range range = {0, 0};
    if (!select_range(p_simulation_mode, &range)) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: unknown dynamics mode selected.");
        return TNC_FAILURE;
    }
    int status = TNC_SUCCESS;
    for (int id = range.first; id < range.end; ++id) {
        if (tnc_set_ode_to_zero(id, &p_transient_system->odes[id]) != TNC_SUCCESS) {
            status = TNC_FAILURE;
        }
    }
    p_transient_system->numberOfStates = range.end - range.first;
    p_transient_system->firstOde = range.first;
    p_transient_system->endOde = range.end;
    p_transient_system->lastStepIndex = -1;
    p_transient_system->isSet = TNC_TRUE;
    return status;
}

// system => first and end of its active equation range, clipped to the slot table
void tnc_get_active_equation_range(const tnc_transient_system *p_system, int *p_first, int *p_end)
{
    *p_first = p_system->firstOde < 0 ? 0 : p_system->firstOde;
    *p_end = p_system->endOde > TNC_NUMBER_OF_ODES ? TNC_NUMBER_OF_ODES : p_system->endOde;
}

// source, target => the source's bookkeeping and active equations in the target
void tnc_copy_active_equations(const tnc_transient_system *p_source, tnc_transient_system *p_target)
{
    int first = 0;
    int end = 0;
    tnc_get_active_equation_range(p_source, &first, &end);
    if (end > first) {
        std::memcpy(&p_target->odes[first], &p_source->odes[first],
                    static_cast<size_t>(end - first) * sizeof(tnc_transient_ode));
    }
    p_target->numberOfStates = p_source->numberOfStates;
    p_target->firstOde = p_source->firstOde;
    p_target->endOde = p_source->endOde;
    p_target->lastStepIndex = p_source->lastStepIndex;
    p_target->isSet = p_source->isSet;
}

/* system => equations 26 to 30 reset; 0 */
int tnc_set_turn_slip_odes_to_zero(tnc_transient_system *p_transient_system)
{
    for (int id = TNC_COMPONENT_ODE_TURN_SLIP_PHI1; id <= TNC_COMPONENT_ODE_TURN_SLIP_PHIM; ++id) {
        tnc_set_ode_to_zero(id, &p_transient_system->odes[id]);
    }
    return TNC_SUCCESS;
}

/* => decay rate of the transient linear no-contact rule (1/s) */
double tnc_get_transient_linear_time_constant(void)
{
    return kTransientLinearDecay;
}

/* => decay rate of the non-linear no-contact rule (1/s) */
double tnc_get_transient_non_linear_time_constant(void)
{
    return kTransientNonLinearDecay;
}

/* T, g, value, r, factor => factor / T x (r - g x value) */
double tnc_calculate_state_derivative(double time_constant, double gain, double value, double right_hand_side,
                                      double factor)
{
    return factor / time_constant * (right_hand_side - gain * value);
}

/* a, base, power => 1 - a base^power */
double tnc_calculate_dynamic_amplification(double a, double base, double power)
{
    return 1.0 - a * std::pow(base, power);
}

/* a, c => 1 - a c^2 */
double tnc_calculate_dynamic_amplification_pow2(double a, double c)
{
    return 1.0 - a * (c * c);
}

/* a, c => 1 - a c^8 */
double tnc_calculate_dynamic_amplification_pow8(double a, double c)
{
    const double c2 = c * c;
    const double c4 = c2 * c2;
    return 1.0 - a * (c4 * c4);
}

/* equation => derivative = (r - g value) / T; 0 */
int tnc_set_state_derivative(tnc_transient_ode *p_ode)
{
    TNC_REQUIRE(p_ode != NULL);
    p_ode->derivative = (p_ode->rightHandSide - p_ode->gain * p_ode->value) * (1.0 / p_ode->timeConstant);
    return TNC_SUCCESS;
}

/* equation => derivative = (r - g value) / T; 0 */
int tnc_set_state_derivative_force(tnc_transient_ode *p_ode)
{
    return tnc_set_state_derivative(p_ode);
}

/* equation => derivative = -30 value; 0 */
int tnc_set_state_derivative_no_contact(tnc_transient_ode *p_ode)
{
    TNC_REQUIRE(p_ode != NULL);
    p_ode->derivative = -tnc_get_transient_linear_time_constant() * p_ode->value;
    return TNC_SUCCESS;
}

/* equation => derivative = -30 value; 0 */
int tnc_set_state_derivative_filter_force_no_contact(tnc_transient_ode *p_ode)
{
    return tnc_set_state_derivative_no_contact(p_ode);
}

/* equation => derivative = -500 value; 0 */
int tnc_set_state_derivative_no_contact2(tnc_transient_ode *p_ode)
{
    TNC_REQUIRE(p_ode != NULL);
    p_ode->derivative = -tnc_get_transient_non_linear_time_constant() * p_ode->value;
    return TNC_SUCCESS;
}

/* equation => derivative scaled by rateModification when derivative and value share a sign; 0 */
int tnc_modify_state_derivative(tnc_transient_ode *p_ode)
{
    TNC_REQUIRE(p_ode != NULL);
    /* A state growing in magnitude is slowed; a shrinking one is left alone. */
    if (tnc_signs_are_equal(p_ode->derivative, p_ode->value) == TNC_TRUE) {
        p_ode->derivative *= p_ode->rateModification;
    }
    return TNC_SUCCESS;
}

/* equation => derivative scaled by rateModification; 0 */
int tnc_modify_state_derivative_always(tnc_transient_ode *p_ode)
{
    TNC_REQUIRE(p_ode != NULL);
    p_ode->derivative *= p_ode->rateModification;
    return TNC_SUCCESS;
}

/* switches, equation => tnc_modify_state_derivative while at low speed; 0 */
int tnc_correct_state_derivative(const tnc_magic_formula_switches *p_switches, tnc_transient_ode *p_ode)
{
    if (tnc_in_low_speed_regime(p_switches) != TNC_FALSE) {
        tnc_modify_state_derivative(p_ode);
    }
    return TNC_SUCCESS;
}

/* switches, equation => derivative formed, then corrected; 0 */
int tnc_update_state_derivative(const tnc_magic_formula_switches *p_switches, tnc_transient_ode *p_ode)
{
    tnc_set_state_derivative(p_ode);
    tnc_correct_state_derivative(p_switches, p_ode);
    return TNC_SUCCESS;
}

/* length, equation => timeConstant; 0 */
int tnc_set_ode_time_constant(double length, tnc_transient_ode *p_ode)
{
    TNC_REQUIRE(p_ode != NULL);
    p_ode->timeConstant = length;
    return TNC_SUCCESS;
}

/* velocities, equation => gain = |Vcx|; 0 */
int tnc_set_ode_transient_gain(const tnc_contact_patch_velocities *p_velocities, tnc_transient_ode *p_ode)
{
    TNC_REQUIRE(p_ode != NULL);
    p_ode->gain = std::fabs(tnc_get_translation_velocity_x(p_velocities));
    return TNC_SUCCESS;
}

/* id, result => base of the low-speed rate modification */
double tnc_get_rate_modification_base(int ode_component, const tnc_result_structure *p_result)
{
    TNC_REQUIRE(p_result != NULL);
    switch (ode_component) {
    case TNC_COMPONENT_ODE_SLIP_STATE_LON:
        return p_result->tyre_loads.relative_force_lon;
    case TNC_COMPONENT_ODE_SLIP_STATE_LAT:
        return p_result->tyre_loads.relative_force_lat;
    case TNC_COMPONENT_ODE_SLIP_STATE_TRAIL:
        return 0.0;
    case TNC_COMPONENT_ODE_TURN_SLIP_PHI1:
    case TNC_COMPONENT_ODE_TURN_SLIP_PHI2:
    case TNC_COMPONENT_ODE_TURN_SLIP_PHI3:
    case TNC_COMPONENT_ODE_TURN_SLIP_PHI4:
    case TNC_COMPONENT_ODE_TURN_SLIP_PHIM:
        return p_result->tyre_loads.turn_slip_moment_ratio;
    default:
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "invalid ODE selected in this context.");
        return 0.0;
    }
}

/* dynamics mode, result, switches, equation => rateModification; 0 */
int tnc_set_rate_modification(int dynamics_mode, const tnc_result_structure *p_result,
                              const tnc_magic_formula_switches *p_switches, tnc_transient_ode *p_ode)
{
    TNC_REQUIRE(p_switches != NULL);
    TNC_REQUIRE(p_ode != NULL);
    const double base = tnc_get_rate_modification_base(p_ode->odeComponent, p_result);
    switch (dynamics_mode) {
    case TNC_DYNAMICS_MODE_TRANSIENT_LINEAR:
        p_ode->rateModification = tnc_calculate_dynamic_amplification_pow8(p_switches->fade, base);
        break;
    case TNC_DYNAMICS_MODE_TRANSIENT_NONLINEAR:
    case TNC_DYNAMICS_MODE_RIGID_RING:
        p_ode->rateModification = tnc_calculate_dynamic_amplification_pow2(p_switches->fade, base);
        break;
    default:
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "invalid dynamics-mode selected in this context.");
        p_ode->rateModification = 0.0;
        break;
    }
    return TNC_SUCCESS;
}

/* result, switches, equation => rate modification (power 2), derivative, low-speed correction; 0 */
int tnc_set_ode_derivative_with_contact2(const tnc_result_structure *p_result,
                                         const tnc_magic_formula_switches *p_switches, tnc_transient_ode *p_ode)
{
    tnc_set_rate_modification(TNC_DYNAMICS_MODE_TRANSIENT_NONLINEAR, p_result, p_switches, p_ode);
    tnc_update_state_derivative(p_switches, p_ode);
    return TNC_SUCCESS;
}

/* result, switches, equation => as above with contact, -500 value without; 0 */
int tnc_set_ode_derivative2(const tnc_result_structure *p_result, const tnc_magic_formula_switches *p_switches,
                            tnc_transient_ode *p_ode)
{
    if (tnc_tyre_has_contact(&p_result->tyre_loads) == TNC_TRUE) {
        return tnc_set_ode_derivative_with_contact2(p_result, p_switches, p_ode);
    }
    return tnc_set_state_derivative_no_contact2(p_ode);
}

/* d, a, b, x, y => d + x y / (a b) */
double tnc_calculate_static_deflection_derivative_correction(double d, double a, double b, double x, double y)
{
    return d + x * y / (a * b);
}

/* p, tyre loads, q, equation => derivative + Mz p / (T q), Mz the corrected aligning moment; 0 */
int tnc_apply_static_deflection_derivative_correction(double p, const tnc_tyre_loads *p_forces, double q,
                                                      tnc_transient_ode *p_ode)
{
    p_ode->derivative = tnc_calculate_static_deflection_derivative_correction(
        p_ode->derivative, p_ode->timeConstant, q, p_forces->contact_moment.z, p);
    return TNC_SUCCESS;
}

/* source vector, equations a and b => out = (x of the source, value of a, value of b); 0 */
int tnc_copy_ode_to_vector(const TNC_VECTOR *p_source, const tnc_transient_ode *p_a, const tnc_transient_ode *p_b,
                           TNC_VECTOR *p_out)
{
    p_out->x = p_source->x;
    p_out->y = p_a->value;
    p_out->z = p_b->value;
    return TNC_SUCCESS;
}

namespace {

/* vector, axis selector => the component, 0 for a selector other than x, y, z */
double component_or_zero(const TNC_VECTOR &vector, int axis)
{
    switch (axis) {
    case TNC_COMPONENT_X:
        return vector.x;
    case TNC_COMPONENT_Y:
        return vector.y;
    case TNC_COMPONENT_Z:
        return vector.z;
    default:
        return 0.0;
    }
}

} // namespace

/* belt velocities, axis, equation => r = belt minus rim angular velocity about the axis; 0 */
int tnc_set_ode_rot_disp_rhs(const tnc_belt_velocities *p_belt, int axis, tnc_transient_ode *p_ode)
{
    p_ode->rightHandSide = component_or_zero(p_belt->rotation_velocity_belt, axis) -
                           component_or_zero(p_belt->rim_rotation_velocity_belt, axis);
    return TNC_SUCCESS;
}

/* belt velocities, axis, equation => r = belt minus rim angular velocity about the axis, derivative; 0 */
int tnc_set_ode_angular_displacement(const tnc_belt_velocities *p_belt, int axis, tnc_transient_ode *p_ode)
{
    tnc_set_ode_rot_disp_rhs(p_belt, axis, p_ode);
    return tnc_set_state_derivative(p_ode);
}

/* belt velocities, wheel velocities, axis, equation => r = belt minus rim velocity along the axis; 0 */
int tnc_set_ode_lin_disp_rhs(const tnc_belt_velocities *p_belt, const tnc_wheel_velocities *p_rim, int axis,
                             tnc_transient_ode *p_ode)
{
    p_ode->rightHandSide = component_or_zero(p_belt->translation_velocity_global, axis) -
                           component_or_zero(p_rim->translation_velocity_global, axis);
    return TNC_SUCCESS;
}

/* belt velocities, wheel velocities, axis, equation => r = belt minus rim velocity along the axis, derivative; 0 */
int tnc_set_ode_linear_displacement(const tnc_belt_velocities *p_belt, const tnc_wheel_velocities *p_rim, int axis,
                                    tnc_transient_ode *p_ode)
{
    tnc_set_ode_lin_disp_rhs(p_belt, p_rim, axis, p_ode);
    return tnc_set_state_derivative(p_ode);
}

/* rigid-ring loads, axis, equation => r = sum of the three belt moments about the axis; 0 */
int tnc_set_ode_rot_acc_rhs(const tnc_rigid_ring_loads *p_loads, int axis, tnc_transient_ode *p_ode)
{
    p_ode->rightHandSide = component_or_zero(p_loads->torque_rim_to_belt_belt_frame, axis) +
                           component_or_zero(p_loads->contact_moment_belt_frame, axis) +
                           component_or_zero(p_loads->belt_gyroscopic_moment, axis);
    return TNC_SUCCESS;
}

/* tyre, rigid-ring loads, axis, equation => r = the two belt forces plus the belt's weight along the axis; 0 */
int tnc_set_ode_lin_acc_rhs(const tnc_tyre_properties *p_tyre_properties, const tnc_rigid_ring_loads *p_loads,
                            int axis, tnc_transient_ode *p_ode)
{
    const bool known_axis = axis == TNC_COMPONENT_X || axis == TNC_COMPONENT_Y || axis == TNC_COMPONENT_Z;
    p_ode->rightHandSide =
        known_axis ? component_or_zero(p_loads->force_rim_to_belt, axis) +
                         component_or_zero(p_loads->contact_force_global, axis) +
                         component_or_zero(p_tyre_properties->derived.gravitational_belt_force, axis)
                   : 0.0;
    return TNC_SUCCESS;
}
