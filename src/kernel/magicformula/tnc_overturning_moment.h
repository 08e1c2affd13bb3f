/* Overturning moment Mx in its normal and its alternative (QSX12-QSX14) form. */
#pragma once

#include "kernel/magicformula/tnc_magic_formula_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_temperature tnc_temperature;
typedef struct tnc_tyre_properties tnc_tyre_properties;
typedef struct tnc_tyre_properties_overturning tnc_tyre_properties_overturning;
typedef struct tnc_step_data tnc_step_data;
typedef struct tnc_vertical_load_results tnc_vertical_load_results;
typedef struct tnc_tyre_loads tnc_tyre_loads;

/* temperature model, tyre, overturning block, step data, overturning scaling, vertical load, tyre loads (Fy, Fz)
 * => Mx of the tyre loads in the form the tyre data selects; 0 */
int tnc_set_overturning_moment(const tnc_temperature *p_temperature, const tnc_tyre_properties *p_tyre,
                               const tnc_tyre_properties_overturning *p_block, const tnc_step_data *p_step,
                               const tnc_scaling_overturning *p_scaling, const tnc_vertical_load_results *p_load,
                               tnc_tyre_loads *p_loads);
/* the same => Mx by the normal form; 0 */
int tnc_set_overturning_moment_normal(const tnc_temperature *p_temperature, const tnc_tyre_properties *p_tyre,
                                      const tnc_tyre_properties_overturning *p_block, const tnc_step_data *p_step,
                                      const tnc_scaling_overturning *p_scaling, const tnc_vertical_load_results *p_load,
                                      tnc_tyre_loads *p_loads);
/* tyre, overturning block, step data, overturning scaling, tyre loads => Mx by the alternative form; 0 */
int tnc_set_overturning_moment_alternative(const tnc_tyre_properties *p_tyre,
                                           const tnc_tyre_properties_overturning *p_block, const tnc_step_data *p_step,
                                           const tnc_scaling_overturning *p_scaling, tnc_tyre_loads *p_loads);

/* overturning block, Fz, bounded Fz, Fy, gamma, dpi, R0, FNOMIN, LMX, LVMX => Mx, normal form */
double tnc_calculate_overturning_moment(const tnc_tyre_properties_overturning *p_block, double fz, double fz_bounded,
                                        double fy, double gamma, double dpi, double r0, double fnomin, double lmx,
                                        double lvmx);
/* QSX12, QSX13, QSX14, Fz, Fy, gamma, R0, LMX => Mx, alternative form */
double tnc_calculate_overturning_moment_alternative(double qsx12, double qsx13, double qsx14, double fz, double fy,
                                                    double gamma, double r0, double lmx);

#ifdef __cplusplus
}
#endif
