#pragma once
/* Predicates on the decoded use mode, the tyre type and the per-step switches, so that the
 * meaning of every mode value is fixed in one place, and the helpers that set the
 * filter-force switch, reset one equation and read the belt displacement. */

#include "generic/tnc_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_simulation_mode tnc_simulation_mode;
typedef struct tnc_tyre_properties tnc_tyre_properties;
typedef struct tnc_tyre_properties_vertical tnc_tyre_properties_vertical;
typedef struct tnc_magic_formula_switches tnc_magic_formula_switches;
typedef struct tnc_tyre_loads tnc_tyre_loads;
typedef struct tnc_transient_ode tnc_transient_ode;
typedef struct tnc_transient_system tnc_transient_system;

/* Predicates on the mode record: TNC_TRUE or TNC_FALSE, or the stored flag unchanged. */

/* mode => dynamics mode is 1 */
int tnc_dynamics_mode_is_steady_state(const tnc_simulation_mode *p_mode);
/* mode => dynamics mode is 2 */
int tnc_dynamics_mode_is_transient_linear(const tnc_simulation_mode *p_mode);
/* mode => dynamics mode is 3 */
int tnc_dynamics_mode_is_transient_nonlinear(const tnc_simulation_mode *p_mode);
/* mode => dynamics mode is 4 */
int tnc_dynamics_mode_is_rigid_ring(const tnc_simulation_mode *p_mode);
/* mode => slip mode is 1 */
int tnc_slip_mode_is_pure_slip(const tnc_simulation_mode *p_mode);
/* mode => slip mode is 2 */
int tnc_slip_mode_is_combined_slip(const tnc_simulation_mode *p_mode);
/* mode => slip mode is 3 */
int tnc_slip_mode_is_turn_slip(const tnc_simulation_mode *p_mode);
/* mode => slip mode is 2 or 3 */
int tnc_slip_mode_is_combined_or_turn_slip(const tnc_simulation_mode *p_mode);
/* mode => the estimated-combined-slip flag as stored */
int tnc_slip_mode_is_estimated_combined_slip(const tnc_simulation_mode *p_mode);
/* mode => components mode is 2 or 4 */
int tnc_has_in_plane_components(const tnc_simulation_mode *p_mode);
/* mode => components mode is 3 or 4 */
int tnc_has_out_of_plane_components(const tnc_simulation_mode *p_mode);
/* mode => contact method is 5 */
int tnc_contact_mode_is_enveloping(const tnc_simulation_mode *p_mode);
/* mode => road type is 2 */
int tnc_road_type_is_opencrg(const tnc_simulation_mode *p_mode);
/* mode => road type is 3 or 4 */
int tnc_road_type_is_external_pointer(const tnc_simulation_mode *p_mode);
/* mode => road type is 5 */
int tnc_road_type_is_external_data(const tnc_simulation_mode *p_mode);
/* mode => road type is 2, 3, 4 or 5 */
int tnc_road_type_is_external(const tnc_simulation_mode *p_mode);
/* mode => the limited-poles flag as stored */
int tnc_has_limited_poles(const tnc_simulation_mode *p_mode);
/* mode => the filter-force switch as stored */
int tnc_contact_patch_forces_are_filtered(const tnc_simulation_mode *p_mode);
/* mode => the tyre has first-order equations: dynamics mode other than 1, or contact method 5 */
int tnc_solver_is_used(const tnc_simulation_mode *p_mode);
/* mode => solver flag is 0 */
int tnc_internal_solver_is_used(const tnc_simulation_mode *p_mode);
/* mode => the solver flag as stored */
int tnc_external_solver_is_used(const tnc_simulation_mode *p_mode);
/* mode => the quaternion-belt flag as stored */
int tnc_belt_transformation_is_quaternion_based(const tnc_simulation_mode *p_mode);

/* Predicates on other records */

/* tyre properties => tyre type is motorcycle */
int tnc_tyre_type_is_motorcycle(const tnc_tyre_properties *p_tyre_properties);
/* tyre properties => |RCX1| <= 1e-5 or |RCY1| <= 1e-5 */
int tnc_estimated_combined_slip_parameters_are_triggered(const tnc_tyre_properties *p_tyre_properties);
/* switches => the low-speed flag as stored */
int tnc_in_low_speed_regime(const tnc_magic_formula_switches *p_switches);
/* tyre-load block => contact-point vertical force above 0 */
int tnc_tyre_has_contact(const tnc_tyre_loads *p_tyre_loads);

/* Switch helpers */

/* tyre properties, their vertical group, mode => filter-force switch by model version; 0 */
int tnc_set_filter_forces_switch(const tnc_tyre_properties *p_tyre_properties,
                                 const tnc_tyre_properties_vertical *p_vertical, tnc_simulation_mode *p_mode);
/* vertical group, mode => filter-force switch for model versions 62 and later; 0 */
int tnc_set_filter_forces_switch_fittype_ge_62(const tnc_tyre_properties_vertical *p_vertical,
                                               tnc_simulation_mode *p_mode);
/* mode => filter-force switch 0; 0 */
int tnc_force_filter_deactivated(tnc_simulation_mode *p_mode);
/* id, equation => equation reset to id with every double 0 and isSet 1; 0 */
int tnc_set_ode_to_zero(int id, tnc_transient_ode *p_equation);
/* equation set => (x, y, z) of the belt displacement equations 9, 10, 11 */
TNC_VECTOR tnc_get_belt_linear_displacement(const tnc_transient_system *p_transient_system);
/* vector, value => value = x of the vector; 0 */
int tnc_copy_component_x(const TNC_VECTOR *p_source, TNC_VALUE *p_target);

#ifdef __cplusplus
}
#endif
