#pragma once
/* The first-order equations of one tyre: slip states, contact-patch states, filter
 * forces, turn-slip states and rigid-ring belt states, all of one common form
 * (derivative = (right-hand side - gain x value) / time constant). */

#include "generic/tnc_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_simulation_mode tnc_simulation_mode;
typedef struct tnc_tyre_properties tnc_tyre_properties;
typedef struct tnc_magic_formula_switches tnc_magic_formula_switches;
typedef struct tnc_result_structure tnc_result_structure;
typedef struct tnc_result_mf_coefs tnc_result_mf_coefs;
typedef struct tnc_step_data tnc_step_data;
typedef struct tnc_temperature tnc_temperature;
typedef struct tnc_mf_input tnc_mf_input;
typedef struct tnc_transient_coefs tnc_transient_coefs;
typedef struct tnc_contact_patch_velocities tnc_contact_patch_velocities;
typedef struct tnc_tyre_loads tnc_tyre_loads;
typedef struct tnc_rigid_ring_loads tnc_rigid_ring_loads;
typedef struct tnc_belt_velocities tnc_belt_velocities;
typedef struct tnc_wheel_velocities tnc_wheel_velocities;

/* Equation identifiers; 0 is an empty slot that no equation carries. */
typedef enum tnc_ode_component {
    TNC_COMPONENT_ODE_BELT_WINDUP = 1,
    TNC_COMPONENT_ODE_BELT_QUATERNION_3 = 2,
    TNC_COMPONENT_ODE_BELT_ROTATION_Z = 3,
    TNC_COMPONENT_ODE_BELT_ROTATION_Y = 4,
    TNC_COMPONENT_ODE_BELT_ROTATION_X = 5,
    TNC_COMPONENT_ODE_BELT_VELOCITY_X = 6,
    TNC_COMPONENT_ODE_BELT_VELOCITY_Y = 7,
    TNC_COMPONENT_ODE_BELT_VELOCITY_Z = 8,
    TNC_COMPONENT_ODE_BELT_DISPLACEMENT_X = 9,
    TNC_COMPONENT_ODE_BELT_DISPLACEMENT_Y = 10,
    TNC_COMPONENT_ODE_BELT_DISPLACEMENT_Z = 11,
    TNC_COMPONENT_ODE_BELT_ANGULAR_VELOCITY_X = 12,
    TNC_COMPONENT_ODE_BELT_ANGULAR_VELOCITY_Y = 13,
    TNC_COMPONENT_ODE_BELT_ANGULAR_VELOCITY_Z = 14,
    TNC_COMPONENT_ODE_CONTACT_PATCH_X = 15,
    TNC_COMPONENT_ODE_CONTACT_PATCH_Y = 16,
    TNC_COMPONENT_ODE_CONTACT_PATCH_Z = 17,
    TNC_COMPONENT_ODE_CONTACT_PATCH_YAW = 18,
    TNC_COMPONENT_ODE_CONTACT_PATCH_HALF_LENGTH = 19,
    TNC_COMPONENT_ODE_CONTACT_PATCH_HALF_WIDTH = 20,
    TNC_COMPONENT_ODE_SLIP_STATE_LON = 21,
    TNC_COMPONENT_ODE_SLIP_STATE_LAT = 22,
    TNC_COMPONENT_ODE_SLIP_STATE_TRAIL = 23,
    TNC_COMPONENT_ODE_FILTER_FORCE_LON = 24,
    TNC_COMPONENT_ODE_FILTER_FORCE_LAT = 25,
    TNC_COMPONENT_ODE_TURN_SLIP_PHI1 = 26,
    TNC_COMPONENT_ODE_TURN_SLIP_PHI2 = 27,
    TNC_COMPONENT_ODE_TURN_SLIP_PHI3 = 28,
    TNC_COMPONENT_ODE_TURN_SLIP_PHI4 = 29,
    TNC_COMPONENT_ODE_TURN_SLIP_PHIM = 30
} tnc_ode_component;

/* Number of equation slots, ids 0 to 30. */
#define TNC_NUMBER_OF_ODES 31

/* One first-order equation. */
typedef struct tnc_transient_ode {
    int odeComponent;
    double timeConstant;
    double gain;
    double rightHandSide;
    double derivative;
    double rateModification;
    double value;
    int isSet;
} tnc_transient_ode;

/* The equations of one tyre by id, with the active range [firstOde, endOde). */
typedef struct tnc_transient_system {
    tnc_transient_ode odes[TNC_NUMBER_OF_ODES];
    int numberOfStates;
    int firstOde;
    int endOde;
    int lastStepIndex;
    int isSet;
} tnc_transient_system;

/* mode record, system => active range chosen, its equations reset; 0 or -1 */
int tnc_initialize_transient_system(const tnc_simulation_mode *p_simulation_mode,
                                    tnc_transient_system *p_transient_system);

/* system => first and end of its active equation range, clipped to the slot table */
void tnc_get_active_equation_range(const tnc_transient_system *p_system, int *p_first, int *p_end);

/* source, target => the source's bookkeeping and active equations in the target. A step neither
 * reads nor writes an equation outside the active range, so the target's other slots are left as
 * they were. */
void tnc_copy_active_equations(const tnc_transient_system *p_source, tnc_transient_system *p_target);

/* system => equations 26 to 30 reset; 0 */
int tnc_set_turn_slip_odes_to_zero(tnc_transient_system *p_transient_system);

/* => decay rate of the transient linear no-contact rule (1/s) */
double tnc_get_transient_linear_time_constant(void);
/* => decay rate of the non-linear no-contact rule (1/s) */
double tnc_get_transient_non_linear_time_constant(void);

/* T, g, value, r, factor => factor / T x (r - g x value) */
double tnc_calculate_state_derivative(double time_constant, double gain, double value,
                                      double right_hand_side, double factor);
/* a, base, power => 1 - a base^power */
double tnc_calculate_dynamic_amplification(double a, double base, double power);
/* a, c => 1 - a c^2 */
double tnc_calculate_dynamic_amplification_pow2(double a, double c);
/* a, c => 1 - a c^8 */
double tnc_calculate_dynamic_amplification_pow8(double a, double c);

/* equation => derivative = (r - g value) / T; 0 */
int tnc_set_state_derivative(tnc_transient_ode *p_ode);
/* equation => derivative = (r - g value) / T; 0 */
int tnc_set_state_derivative_force(tnc_transient_ode *p_ode);
/* equation => derivative = -30 value; 0 */
int tnc_set_state_derivative_no_contact(tnc_transient_ode *p_ode);
/* equation => derivative = -30 value; 0 */
int tnc_set_state_derivative_filter_force_no_contact(tnc_transient_ode *p_ode);
/* equation => derivative = -500 value; 0 */
int tnc_set_state_derivative_no_contact2(tnc_transient_ode *p_ode);
/* equation => derivative scaled by rateModification when derivative and value share a sign; 0 */
int tnc_modify_state_derivative(tnc_transient_ode *p_ode);
/* equation => derivative scaled by rateModification; 0 */
int tnc_modify_state_derivative_always(tnc_transient_ode *p_ode);
/* switches, equation => tnc_modify_state_derivative while at low speed; 0 */
int tnc_correct_state_derivative(const tnc_magic_formula_switches *p_switches, tnc_transient_ode *p_ode);
/* switches, equation => derivative formed, then corrected; 0 */
int tnc_update_state_derivative(const tnc_magic_formula_switches *p_switches, tnc_transient_ode *p_ode);

/* length, equation => timeConstant; 0 */
int tnc_set_ode_time_constant(double length, tnc_transient_ode *p_ode);
/* velocities, equation => gain = |Vcx|; 0 */
int tnc_set_ode_transient_gain(const tnc_contact_patch_velocities *p_velocities, tnc_transient_ode *p_ode);

/* id, result => base of the low-speed rate modification */
double tnc_get_rate_modification_base(int ode_component, const tnc_result_structure *p_result);
/* dynamics mode, result, switches, equation => rateModification; 0 */
int tnc_set_rate_modification(int dynamics_mode, const tnc_result_structure *p_result,
                              const tnc_magic_formula_switches *p_switches, tnc_transient_ode *p_ode);
/* result, switches, equation => rate modification (power 2), derivative, low-speed correction; 0 */
int tnc_set_ode_derivative_with_contact2(const tnc_result_structure *p_result,
                                         const tnc_magic_formula_switches *p_switches,
                                         tnc_transient_ode *p_ode);
/* result, switches, equation => as above with contact, -500 value without; 0 */
int tnc_set_ode_derivative2(const tnc_result_structure *p_result, const tnc_magic_formula_switches *p_switches,
                            tnc_transient_ode *p_ode);

/* d, a, b, x, y => d + x y / (a b) */
double tnc_calculate_static_deflection_derivative_correction(double d, double a, double b, double x, double y);
/* p, tyre loads, q, equation => derivative + Mz p / (T q), Mz the corrected aligning moment; 0 */
int tnc_apply_static_deflection_derivative_correction(double p, const tnc_tyre_loads *p_forces, double q,
                                                      tnc_transient_ode *p_ode);

/* source vector, equations a and b => out = (x of the source, value of a, value of b); 0 */
int tnc_copy_ode_to_vector(const TNC_VECTOR *p_source, const tnc_transient_ode *p_a, const tnc_transient_ode *p_b,
                           TNC_VECTOR *p_out);

/* Belt equations by axis (TNC_COMPONENT_X, _Y or _Z; any other selector gives a right-hand side of 0). */
/* belt velocities, axis, equation => r = belt minus rim angular velocity about the axis, derivative; 0 */
int tnc_set_ode_angular_displacement(const tnc_belt_velocities *p_belt, int axis, tnc_transient_ode *p_ode);
/* belt velocities, axis, equation => r = belt minus rim angular velocity about the axis; 0 */
int tnc_set_ode_rot_disp_rhs(const tnc_belt_velocities *p_belt, int axis, tnc_transient_ode *p_ode);
/* belt velocities, wheel velocities, axis, equation => r = belt minus rim velocity along the axis, derivative; 0 */
int tnc_set_ode_linear_displacement(const tnc_belt_velocities *p_belt, const tnc_wheel_velocities *p_rim, int axis,
                                    tnc_transient_ode *p_ode);
/* belt velocities, wheel velocities, axis, equation => r = belt minus rim velocity along the axis; 0 */
int tnc_set_ode_lin_disp_rhs(const tnc_belt_velocities *p_belt, const tnc_wheel_velocities *p_rim, int axis,
                             tnc_transient_ode *p_ode);
/* rigid-ring loads, axis, equation => r = sum of the three belt moments about the axis; 0 */
int tnc_set_ode_rot_acc_rhs(const tnc_rigid_ring_loads *p_loads, int axis, tnc_transient_ode *p_ode);
/* tyre, rigid-ring loads, axis, equation => r = the two belt forces plus the belt's weight along the axis; 0 */
int tnc_set_ode_lin_acc_rhs(const tnc_tyre_properties *p_tyre_properties, const tnc_rigid_ring_loads *p_loads,
                            int axis, tnc_transient_ode *p_ode);

/* mode, tyre, switches, step, thermal model, slips, coefficients, result => slips for the
 * force model by dynamics mode; 0 */
int tnc_magic_formula_pre(const tnc_simulation_mode *p_simulation_mode, const tnc_tyre_properties *p_tyre_properties,
                          const tnc_magic_formula_switches *p_switches, tnc_step_data *p_step_data,
                          const tnc_temperature *p_temperature, tnc_mf_input *p_mf_input,
                          tnc_transient_coefs *p_transient_coefs, tnc_result_structure *p_result);

/* mode, tyre, switches, force-model coefficients, step, coefficients, result => corrected
 * aligning moment and the equations' coefficients and derivatives; 0 or -1 */
int tnc_magic_formula_post(const tnc_simulation_mode *p_simulation_mode, const tnc_tyre_properties *p_tyre_properties,
                           const tnc_magic_formula_switches *p_switches, const tnc_result_mf_coefs *p_mf_coefs,
                           tnc_step_data *p_step_data, tnc_transient_coefs *p_transient_coefs,
                           tnc_result_structure *p_result);

#ifdef __cplusplus
}
#endif
