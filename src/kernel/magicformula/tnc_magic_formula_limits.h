/* Input limits of the force model: slips and inclination angle clamped to the ranges of the tyre data,
 * with the once-only limit warnings. */
#pragma once

#include "kernel/magicformula/tnc_magic_formula_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_tyre_properties tnc_tyre_properties;
typedef struct tnc_step_data tnc_step_data;

/* tyre, slips => kappa clamped to [KPUMIN, KPUMAX], alpha and alpha_M to [ALPMIN, ALPMAX]; 0 */
int tnc_validate_mf_input(const tnc_tyre_properties *p_tyre, tnc_mf_input *p_input);
/* tyre, slips => kappa clamped to [KPUMIN, KPUMAX]; 0 */
int tnc_check_bounds_slip_lon(const tnc_tyre_properties *p_tyre, tnc_mf_input *p_input);
/* tyre, slips => alpha, then alpha_M clamped to [ALPMIN, ALPMAX]; 0 */
int tnc_check_bounds_slip_lat(const tnc_tyre_properties *p_tyre, tnc_mf_input *p_input);
/* tyre, step data => bounded inclination angle = raw inclination angle clamped to [CAMMIN, CAMMAX]; 0 */
int tnc_check_bounds_camber(const tnc_tyre_properties *p_tyre, tnc_step_data *p_step);

#ifdef __cplusplus
}
#endif
