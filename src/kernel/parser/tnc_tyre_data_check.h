#pragma once
/* Tyre-data check: completes and validates a tyre property record before any kernel object is
 * built. Every step runs even after an earlier one failed, so one pass reports all problems. */

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_tyre_properties tnc_tyre_properties;

/* tyre properties => record completed in place; 0 when every step succeeded, else -1 */
int tnc_parser_check_tyre_properties(tnc_tyre_properties *tyre_properties);
/* tyre properties => the same check */
int tnc_check_tyre_data(tnc_tyre_properties *tyre_properties);

/* The steps, in the order the check runs them; each returns 0 or -1. */
int tnc_set_fittype_enum(tnc_tyre_properties *tyre_properties);
int tnc_check_tyre_data_dimension(tnc_tyre_properties *tyre_properties);
int tnc_check_tyre_data_ranges(tnc_tyre_properties *tyre_properties);
int tnc_estimate_tyre_mass_inertia(tnc_tyre_properties *tyre_properties);
int tnc_limit_bottoming_offset(tnc_tyre_properties *tyre_properties);
int tnc_estimate_tyre_vertical_stiffness(tnc_tyre_properties *tyre_properties);
int tnc_check_tyre_mc_contour_values(tnc_tyre_properties *tyre_properties);
int tnc_set_tyre_type(tnc_tyre_properties *tyre_properties);
int tnc_limit_bottom_stiffness(tnc_tyre_properties *tyre_properties);
int tnc_check_tyre_data_correction(tnc_tyre_properties *tyre_properties);
int tnc_set_pressure_increment(tnc_tyre_properties *tyre_properties);
int tnc_chechk_tyre_data_bounds(tnc_tyre_properties *tyre_properties);
int tnc_estimate_contact_patch_length_parameters(tnc_tyre_properties *tyre_properties);
int tnc_estimate_contact_patch_width_parameters(tnc_tyre_properties *tyre_properties);
int tnc_set_tyre_overturning_alternative_equation(tnc_tyre_properties *tyre_properties);
int tnc_estimate_residual_damping(tnc_tyre_properties *tyre_properties);
int tnc_set_belt_to_rim_stiffness_linear(tnc_tyre_properties *tyre_properties);
int tnc_set_belt_to_rim_stiffness_windup(tnc_tyre_properties *tyre_properties);
int tnc_set_belt_to_rim_stiffness_yaw(tnc_tyre_properties *tyre_properties);
int tnc_estimate_tyre_longitudinal_stiffness(tnc_tyre_properties *tyre_properties);
int tnc_estimate_tyre_lateral_stiffness(tnc_tyre_properties *tyre_properties);
int tnc_estimate_tyre_yaw_stiffness(tnc_tyre_properties *tyre_properties);
int tnc_set_static_carcass_stiffnesses(tnc_tyre_properties *tyre_properties);
int tnc_estimate_tyre_eigen_frequencies(tnc_tyre_properties *tyre_properties);
int tnc_set_static_residual_stiffnesses(tnc_tyre_properties *tyre_properties);
/* Last step: refuses properties the model divides by when they are zero, negative or not numbers. */
int tnc_check_tyre_data_divisors(tnc_tyre_properties *tyre_properties);

/* Helpers of the steps. */
/* target, value, threshold => target = value when threshold > target; 0 */
int tnc_set_default_parameter(double *target, double value, double threshold);
/* source, target, threshold, factor => target = factor source when threshold > target; 0 */
int tnc_set_default_from_scaled_parameter(const double *source, double *target, double threshold, double factor);
/* frequency, mass => (6.2831854 frequency)^2 mass */
double tnc_calculate_belt_to_rim_stiffness(double frequency, double mass);
/* frequency, mass, out => the belt-to-rim stiffness into out; 0 */
int tnc_set_belt_to_rim_stiffness_impl(const double *frequency, const double *mass, double *out);
/* tyre properties => contact-patch half-length at the nominal load */
double tnc_estimate_contact_patch_length(const tnc_tyre_properties *tyre_properties);

#ifdef __cplusplus
}
#endif
