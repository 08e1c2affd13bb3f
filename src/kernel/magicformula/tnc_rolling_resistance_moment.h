/* Rolling-resistance moment My in its reduced (old versions without QSY1, QSY2) and its full form. */
#pragma once

#include "kernel/magicformula/tnc_magic_formula_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_temperature tnc_temperature;
typedef struct tnc_tyre_properties tnc_tyre_properties;
typedef struct tnc_tyre_properties_rolling tnc_tyre_properties_rolling;
typedef struct tnc_step_data tnc_step_data;
typedef struct tnc_contact_patch_velocities tnc_contact_patch_velocities;
typedef struct tnc_tyre_loads tnc_tyre_loads;

/* temperature model, tyre, rolling block, step data, contact-patch velocities, rolling scaling, longitudinal set,
 * tyre loads (Fx, Fz) => My of the tyre loads; 0 */
int tnc_set_rolling_resistance_moment(const tnc_temperature *p_temperature, const tnc_tyre_properties *p_tyre,
                                      const tnc_tyre_properties_rolling *p_block, const tnc_step_data *p_step,
                                      const tnc_contact_patch_velocities *p_velocities,
                                      const tnc_scaling_resistance *p_scaling, const tnc_force_coefs *p_lon_set,
                                      tnc_tyre_loads *p_loads);

/* Fx, SHx, SVx, R0, LMY => (Fx SHx + SVx) R0 LMY: the reduced form */
double tnc_calculate_rolling_resistance_moment_5X(double fx, double shx, double svx, double r0, double lmy);
/* rolling block, Fz, Fx, Vx, gamma, R0, FNOMIN, LONGVL, p, p0, LMY, with the QSY5-QSY8 terms (non-zero flag) =>
 * the full form; without them q5 = q6 = 0, q7 = 1, q8 = 0 and the pressure ratio is not used */
double tnc_calculate_rolling_resistance_moment_6X(const tnc_tyre_properties_rolling *p_block, double fz, double fx,
                                                  double vx, double gamma, double r0, double fnomin, double longvl,
                                                  double p, double p0, double lmy, int with_pressure_terms);

#ifdef __cplusplus
}
#endif
