/* Combined slip: the weighting functions Gxa and Gyk, the kappa-induced lateral shift SVyk and the
 * estimate of the combined slip for tyre data without combined-slip coefficients. */
#pragma once

#include "kernel/magicformula/tnc_magic_formula_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_simulation_mode tnc_simulation_mode;
typedef struct tnc_tyre_properties tnc_tyre_properties;
typedef struct tnc_tyre_properties_longitudinal tnc_tyre_properties_longitudinal;
typedef struct tnc_tyre_properties_lateral tnc_tyre_properties_lateral;
typedef struct tnc_step_data tnc_step_data;
typedef struct tnc_vertical_load_results tnc_vertical_load_results;

/* Selectors of the combined-slip estimate. */
#define TNC_COMBINED_SLIP_EST_LONGITUDINAL 0
#define TNC_COMBINED_SLIP_EST_LATERAL 1

/* tyre, mode => the mode's estimated-combined-slip flag (combined modes without RCX1 or RCY1); 0 */
int tnc_set_estimate_combined_slip_switch(const tnc_tyre_properties *p_tyre, tnc_simulation_mode *p_mode);
/* mode, longitudinal block, slips, step data (camber), vertical load, both sets => combined block of the
 * longitudinal set by slip mode; 0 */
int tnc_set_coefs_combined_lon(const tnc_simulation_mode *p_mode, const tnc_tyre_properties_longitudinal *p_block,
                               const tnc_mf_input *p_input, const tnc_step_data *p_step,
                               const tnc_vertical_load_results *p_load, tnc_force_coefs *p_lon_set,
                               const tnc_force_coefs *p_lat_set);
/* mode, lateral block, slips, step data (camber), vertical load, switches, both sets => combined block of the
 * lateral set by slip mode, SVyk included; 0 */
int tnc_set_coefs_combined_lat(const tnc_simulation_mode *p_mode, const tnc_tyre_properties_lateral *p_block,
                               const tnc_mf_input *p_input, const tnc_step_data *p_step,
                               const tnc_vertical_load_results *p_load, const tnc_magic_formula_switches *p_switches,
                               const tnc_force_coefs *p_lon_set, tnc_force_coefs *p_lat_set);
/* the same with the inclination angle given directly in place of the step data */
int tnc_set_coefs_combined_lat_at_camber(const tnc_simulation_mode *p_mode, const tnc_tyre_properties_lateral *p_block,
                                         const tnc_mf_input *p_input, double gamma,
                                         const tnc_vertical_load_results *p_load,
                                         const tnc_magic_formula_switches *p_switches, const tnc_force_coefs *p_lon_set,
                                         tnc_force_coefs *p_lat_set);
/* longitudinal block, slips, gamma, dfz, set => weighting from the coefficients, slip input kappa; 0 */
int tnc_set_coefs_lon_combined_slip(const tnc_tyre_properties_longitudinal *p_block, const tnc_mf_input *p_input,
                                    double gamma, double dfz, tnc_force_coefs *p_set);
/* lateral block, slips, gamma, vertical load, s0, set => weighting from the coefficients and SVyk, slip input alpha; 0 */
int tnc_set_coefs_lat_combined_slip(const tnc_tyre_properties_lateral *p_block, const tnc_mf_input *p_input,
                                    double gamma, const tnc_vertical_load_results *p_load, double s0,
                                    tnc_force_coefs *p_set);
/* slips, both sets, combined block, selector => B, E, SH := 0, the estimated weight and combined slip; 0 */
int tnc_set_coefs_combined_slip_est(const tnc_mf_input *p_input, const tnc_force_coefs *p_lon_set,
                                    const tnc_force_coefs *p_lat_set, tnc_combined_slip_coefs *p_block, int selector);

/* RBX1, RBX3, gamma, RBX2, kappa, LXAL => Bxa, floored at 0 */
double tnc_calculate_combined_slip_lon_Bxa(double rbx1, double rbx3, double gamma, double rbx2, double kappa,
                                           double lxal);
/* RCX1 => Cxa */
double tnc_calculate_combined_slip_lon_Cxa(double rcx1);
/* a, b, c => min(a + b c, 1) (Exa from REX1, REX2, dfz) */
double tnc_calculate_combined_slip_lon_Exa(double a, double b, double c);
/* RHX1 => SHxa */
double tnc_calculate_combined_slip_lon_sHxa(double rhx1);
/* RBY1, RBY4, gamma, RBY2, alpha, RBY3, LYKA => Byk, floored at 0 */
double tnc_calculate_combined_slip_lat_Byk(double rby1, double rby4, double gamma, double rby2, double alpha,
                                           double rby3, double lyka);
/* RCY1 => Cyk */
double tnc_calculate_combined_slip_lat_Cyk(double rcy1);
/* a, b, c => min(a + b c, 1) (Eyk from REY1, REY2, dfz) */
double tnc_calculate_combined_slip_lat_Eyk(double a, double b, double c);
/* a, b, c => a + b c (SHyk from RHY1, RHY2, dfz) */
double tnc_calculate_combined_slip_lat_sHyk(double a, double b, double c);
/* Byk, Cyk, Eyk, SHyk, kappa => Gyk */
double tnc_calculate_combined_slip_lat_Gyk(double b, double c, double e, double sh, double kappa);
/* muy, Fz, RVY1, RVY2, dfz, RVY3, gamma, RVY4, alpha, zeta2 => DVyk */
double tnc_calculate_combined_slip_lat_DVyk(double mu, double fz, double rvy1, double rvy2, double dfz, double rvy3,
                                            double gamma, double rvy4, double alpha, double zeta2);
/* DVyk, RVY5, RVY6, kappa, LVYKA, s0 => SVyk */
double tnc_calculate_combined_slip_lat_SVyk(double dvyk, double rvy5, double rvy6, double kappa, double lvyka,
                                            double s0);
/* equivalent slips kappa_eq, t_eq, selector => estimated weight (0 and an ERROR for an unknown selector) */
double tnc_calculate_weight_func_est(double kappa_eq, double t_eq, int selector);
/* kappa_eq, t_eq, shift (SH + SV/K of the selected set), selector => estimated combined slip (0 and an ERROR
 * for an unknown selector) */
double tnc_calculate_combined_slip_est(double kappa_eq, double t_eq, double shift, int selector);

#ifdef __cplusplus
}
#endif
