/* What every force and moment formula shares: the generic Magic Formula and its weighting function,
 * the low-speed blend, the relative force and the initialisation of the coefficient record. */
#pragma once

#include "kernel/magicformula/tnc_magic_formula_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_simulation_mode tnc_simulation_mode;
typedef struct tnc_tyre_loads tnc_tyre_loads;
typedef struct tnc_tyre_properties tnc_tyre_properties;
typedef struct tnc_temperature tnc_temperature;

/* temperature model (NULL: none), tyre => normalised pressure increment dpi with the thermal pressure offset */
double tnc_mf_get_dpi(const tnc_temperature *p_temperature, const tnc_tyre_properties *p_tyre);
/* temperature model (NULL: none), tyre => inflation pressure (thermal pressure ratio times INFLPRES) */
double tnc_mf_get_inflation_pressure(const tnc_temperature *p_temperature, const tnc_tyre_properties *p_tyre);

/* result coefficients => component ids set (longitudinal 10, lateral 11); 0 */
int tnc_initialize_result_mf_coefs(tnc_result_mf_coefs *p_coefs);

/* p, q, r => p q + r */
double tnc_calculate_force_generic(double p, double q, double r);
/* K, C, D => K / (C D +-1e-5 guarded) */
double tnc_generic_pure_slip_bCoef(double k, double c, double d);
/* PC1, lambda_C => PC1 lambda_C */
double tnc_generic_pure_slip_cCoef(double pc1, double lambda_c);
/* mu, Fz, zeta => mu Fz zeta */
double tnc_generic_pure_slip_dCoef(double mu, double fz, double zeta);
/* E1, E2, E3, q, e0, e1, e2, h, lambda_E => (E1 + E2 q + E3 q^2)(e0 + e1 h + e2 h^2) lambda_E */
double tnc_generic_pure_slip_eCoef(double e1, double e2, double e3, double q, double f0, double f1, double f2,
                                   double h, double lambda_e);
/* a..m, x, lambda => (a + b c)(d + e g + f g^2) max(h + k x + m x^2, 1e-5) lambda */
double tnc_generic_pure_slip_friction(double a, double b, double c, double d, double e, double f, double g,
                                      double h, double k, double m, double x, double lambda);
/* p, q, r => p + q / r */
double tnc_calculate_horizontal_shift(double p, double q, double r);
/* F, D, G => F / (|D| |G| + 1e-5) */
double tnc_calculate_force_relative(double force, double d, double g);
/* B, C, D, s, SH => sgn(x) min(C |x|, 1) D with x = B (s + SH): the linear force of slope B C D saturated at D */
double tnc_calculate_linear_force(double b, double c, double d, double slip, double sh);
/* B, C, D, E, s, SV, SH => D sin(C atan(x - E (x - atan x))) + SV with x = B (s + SH) */
double tnc_generic_force_func(double b, double c, double d, double e, double slip, double sv, double sh);
/* C, x, E => cos(C atan(x - E (x - atan x))) */
double tnc_generic_weight_func(double c, double x, double e);
/* B, C, E, SH, s => the weighting cosine at s + SH divided by the same at SH (+-1e-5 guarded) */
double tnc_calculate_weight_func(double b, double c, double e, double sh, double slip);
/* factor, coefficient => coefficient multiplied by factor */
void tnc_apply_turn_slip_correction(double factor, double *p_coefficient);

/* force set, mode, switches => Fx or Fy of the tyre loads (with the low-speed blend); 0 */
int tnc_set_force(const tnc_force_coefs *p_set, const tnc_simulation_mode *p_mode,
                  const tnc_magic_formula_switches *p_switches, tnc_tyre_loads *p_loads);
/* force set, tyre loads => relative longitudinal or lateral force of the tyre loads; 0 */
int tnc_set_force_relative(const tnc_force_coefs *p_set, tnc_tyre_loads *p_loads);

#ifdef __cplusplus
}
#endif
