/* The Magic Formula evaluation: slips clamped, coefficient pass, forces, moments, low-load factor and
 * sign switches, or the zeros of a flying tyre. */
#pragma once

#include "kernel/magicformula/tnc_magic_formula_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_temperature tnc_temperature;
typedef struct tnc_simulation_mode tnc_simulation_mode;
typedef struct tnc_tyre_properties tnc_tyre_properties;
typedef struct tnc_tyre_properties_longitudinal tnc_tyre_properties_longitudinal;
typedef struct tnc_tyre_properties_lateral tnc_tyre_properties_lateral;
typedef struct tnc_tyre_properties_overturning tnc_tyre_properties_overturning;
typedef struct tnc_tyre_properties_rolling tnc_tyre_properties_rolling;
typedef struct tnc_tyre_properties_aligning tnc_tyre_properties_aligning;
typedef struct tnc_step_data tnc_step_data;
typedef struct tnc_contact_patch_velocities tnc_contact_patch_velocities;
typedef struct tnc_vertical_load_results tnc_vertical_load_results;
typedef struct tnc_tyre_loads tnc_tyre_loads;
typedef struct tnc_result_structure tnc_result_structure;

/* temperature model (NULL: none), mode, tyre, switches, step data, slips (clamped in place), zero-filled
 * coefficient record, result whose tyre loads hold this evaluation's Fz => forces and moments in the tyre
 * loads and the coefficients of this evaluation; 0 */
int tnc_magic_formula(const tnc_temperature *p_temperature, const tnc_simulation_mode *p_mode,
                      const tnc_tyre_properties *p_tyre, const tnc_magic_formula_switches *p_switches,
                      const tnc_step_data *p_step, tnc_mf_input *p_input, tnc_result_mf_coefs *p_coefs,
                      tnc_result_structure *p_result);
/* coefficient pass, then Fx and Fy with their relative forces for the selected components; 0 */
int tnc_solve_forces(const tnc_temperature *p_temperature, const tnc_simulation_mode *p_mode,
                     const tnc_tyre_properties *p_tyre, const tnc_tyre_properties_longitudinal *p_lon_block,
                     const tnc_tyre_properties_lateral *p_lat_block, const tnc_mf_input *p_input,
                     const tnc_step_data *p_step, const tnc_scaling_parameters *p_scaling,
                     const tnc_magic_formula_switches *p_switches, const tnc_vertical_load_results *p_load,
                     tnc_tyre_loads *p_loads, tnc_result_mf_coefs *p_coefs);
/* the coefficient pass: longitudinal and lateral pure slip, both combined blocks, then Ex and Ey; 0 */
int tnc_set_mf_coefficients(const tnc_temperature *p_temperature, const tnc_simulation_mode *p_mode,
                            const tnc_tyre_properties *p_tyre, const tnc_tyre_properties_longitudinal *p_lon_block,
                            const tnc_tyre_properties_lateral *p_lat_block, const tnc_step_data *p_step,
                            const tnc_mf_input *p_input, const tnc_vertical_load_results *p_load,
                            const tnc_magic_formula_switches *p_switches, const tnc_scaling_parameters *p_scaling,
                            tnc_result_mf_coefs *p_coefs);
/* My (longitudinal forces selected), Mx and Mz (lateral forces selected; else Mz = t = 0); 0 */
int tnc_set_moments(const tnc_temperature *p_temperature, const tnc_simulation_mode *p_mode,
                    const tnc_tyre_properties *p_tyre, const tnc_tyre_properties_lateral *p_lat_block,
                    const tnc_tyre_properties_overturning *p_overturning, const tnc_tyre_properties_rolling *p_rolling,
                    const tnc_tyre_properties_aligning *p_aligning, const tnc_mf_input *p_input,
                    const tnc_step_data *p_step, const tnc_contact_patch_velocities *p_velocities,
                    const tnc_scaling_parameters *p_scaling, const tnc_magic_formula_switches *p_switches,
                    const tnc_vertical_load_results *p_load, tnc_result_mf_coefs *p_coefs, tnc_tyre_loads *p_loads);
/* switches, vertical load, tyre loads => Fy, Mx, Mz times the low-load factor, My also times sMy, Fx also
 * times sV; 0 */
int tnc_apply_linear_scaling(const tnc_magic_formula_switches *p_switches, const tnc_vertical_load_results *p_load,
                             tnc_tyre_loads *p_loads);
/* tyre loads, coefficients => the flying-tyre zeros of both; 0 */
int tnc_set_flying_tyre_data(tnc_tyre_loads *p_loads, tnc_result_mf_coefs *p_coefs);
/* tyre loads => Fx, Fy, Mx, My and the force model's Mz := 0; 0 */
int tnc_set_flying_tyre_forces_and_moments(tnc_tyre_loads *p_loads);
/* coefficients => longitudinal mu and SV, lateral mu, SV, guarded stiffness and D, and the trail := 0; 0 */
int tnc_set_flying_tyre_coefficients(tnc_result_mf_coefs *p_coefs);
/* force set, mode, switches, tyre loads => the force and its relative force; 0 */
int tnc_update_force(const tnc_force_coefs *p_set, const tnc_simulation_mode *p_mode,
                     const tnc_magic_formula_switches *p_switches, tnc_tyre_loads *p_loads);

#ifdef __cplusplus
}
#endif
