/* Effective scaling factors of one evaluation: the user scaling factors of the tyre data combined with
 * the thermal scalings, the road friction and the external road curvature. */
#pragma once

#include "kernel/magicformula/tnc_magic_formula_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_tyre_properties tnc_tyre_properties;
typedef struct tnc_tyre_properties_longitudinal tnc_tyre_properties_longitudinal;
typedef struct tnc_tyre_properties_lateral tnc_tyre_properties_lateral;
typedef struct tnc_tyre_properties_overturning tnc_tyre_properties_overturning;
typedef struct tnc_tyre_properties_aligning tnc_tyre_properties_aligning;
typedef struct tnc_tyre_properties_rolling tnc_tyre_properties_rolling;
typedef struct tnc_contact tnc_contact;
typedef struct tnc_temperature tnc_temperature;

/* A NULL contact stands for a straight road of friction 1 and a NULL temperature model for neutral thermal
 * scalings (factors 1, offsets 0). */

/* tyre, contact, temperature model => every group of the effective scaling factors; 0 */
int tnc_update_scaling_parameters(const tnc_tyre_properties *p_tyre, const tnc_contact *p_contact,
                                  const tnc_temperature *p_temperature, tnc_scaling_parameters *p_scaling);
/* longitudinal block, contact, temperature model => longitudinal group; 0 */
int tnc_update_scaling_parameters_longitudinal(const tnc_tyre_properties_longitudinal *p_block,
                                               const tnc_contact *p_contact, const tnc_temperature *p_temperature,
                                               tnc_scaling_longitudinal *p_group);
/* lateral block, contact, temperature model => lateral group; 0 */
int tnc_update_scaling_parameters_lateral(const tnc_tyre_properties_lateral *p_block, const tnc_contact *p_contact,
                                          const tnc_temperature *p_temperature, tnc_scaling_lateral *p_group);
/* temperature model => yaw group; 0 */
int tnc_update_scaling_parameters_yaw(const tnc_temperature *p_temperature, tnc_scaling_yaw *p_group);
/* overturning block => overturning group; 0 */
int tnc_update_scaling_parameters_overturning(const tnc_tyre_properties_overturning *p_block,
                                              tnc_scaling_overturning *p_group);
/* aligning block, contact => aligning group (LTR reduced by the curvature); 0 */
int tnc_update_scaling_parameters_aligning(const tnc_tyre_properties_aligning *p_block, const tnc_contact *p_contact,
                                           tnc_scaling_aligning *p_group);
/* tyre => generic group (LFZO); 0 */
int tnc_update_scaling_parameters_generic(const tnc_tyre_properties *p_tyre, tnc_scaling_generic *p_group);
/* rolling-resistance block => rolling-resistance group (LMY); 0 */
int tnc_update_scaling_parameters_resistance(const tnc_tyre_properties_rolling *p_block,
                                             tnc_scaling_resistance *p_group);
/* raw factor, coefficient k, external curvature => raw - k curvature, floored at 0.01 (also when not a number) */
double tnc_calculate_curvature_reduced_scaling(double raw, double k, double curvature);

#ifdef __cplusplus
}
#endif
