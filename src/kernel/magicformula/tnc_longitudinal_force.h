/* Longitudinal force: the pure-slip coefficients of the longitudinal set, the turn-slip reduction
 * zeta1 and the curvature factor Ex. */
#pragma once

#include "kernel/magicformula/tnc_magic_formula_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_temperature tnc_temperature;
typedef struct tnc_simulation_mode tnc_simulation_mode;
typedef struct tnc_tyre_properties tnc_tyre_properties;
typedef struct tnc_tyre_properties_longitudinal tnc_tyre_properties_longitudinal;
typedef struct tnc_step_data tnc_step_data;
typedef struct tnc_vertical_load_results tnc_vertical_load_results;

/* Turn-slip factors of the longitudinal force. */
typedef struct tnc_lon_turn_slip_coefs {
    double bx_phi; /* Bxphi */
    double zeta1;
} tnc_lon_turn_slip_coefs;

/* temperature model, longitudinal block, tyre, slips, step data (camber), vertical load, mode, switches,
 * longitudinal scaling => pure-slip coefficients (with zeta1 in turn-slip mode) in the set; C D guarded */
double tnc_set_coefs_longitudinal(const tnc_temperature *p_temperature, const tnc_tyre_properties_longitudinal *p_block,
                                  const tnc_tyre_properties *p_tyre, const tnc_mf_input *p_input,
                                  const tnc_step_data *p_step, const tnc_vertical_load_results *p_load,
                                  const tnc_simulation_mode *p_mode, const tnc_magic_formula_switches *p_switches,
                                  const tnc_scaling_longitudinal *p_scaling, tnc_force_coefs *p_set);
/* same inputs => SH, SV, C, mu, D, K, K guarded, B of the set; 0 */
int tnc_set_coefs_lon_pure_slip(const tnc_temperature *p_temperature, const tnc_simulation_mode *p_mode,
                                const tnc_tyre_properties_longitudinal *p_block, const tnc_tyre_properties *p_tyre,
                                const tnc_mf_input *p_input, const tnc_step_data *p_step,
                                const tnc_vertical_load_results *p_load, const tnc_magic_formula_switches *p_switches,
                                const tnc_scaling_longitudinal *p_scaling, tnc_force_coefs *p_set);
/* longitudinal block, tyre, slips, vertical load, switches => Bxphi and zeta1; 0 */
int tnc_set_coefs_lon_turn_slip(const tnc_tyre_properties_longitudinal *p_block, const tnc_tyre_properties *p_tyre,
                                const tnc_mf_input *p_input, const tnc_vertical_load_results *p_load,
                                const tnc_magic_formula_switches *p_switches, tnc_lon_turn_slip_coefs *p_turn);
/* zeta1, set => D and SV reduced by zeta1, B recomputed; 0 */
int tnc_apply_turn_slip_coefs_lon(const tnc_lon_turn_slip_coefs *p_turn, tnc_force_coefs *p_set);
/* longitudinal block, dfz, longitudinal scaling, set => Ex from the slip input plus SH of the set; 0 */
int tnc_set_pure_slip_lon_eCoef(const tnc_tyre_properties_longitudinal *p_block, double dfz,
                                const tnc_scaling_longitudinal *p_scaling, tnc_force_coefs *p_set);

/* PHX1, PHX2, dfz, LHX, s0 => SHx */
double tnc_calculate_pure_slip_lon_sHx(double phx1, double phx2, double dfz, double lhx, double s0);
/* PVX1, PVX2, dfz, Fz, LVX, LMUX, s0 => SVx */
double tnc_calculate_pure_slip_lon_sVx(double pvx1, double pvx2, double dfz, double fz, double lvx, double lmux,
                                       double s0);
/* PCX1, LCX => Cx */
double tnc_calculate_pure_slip_lon_cCoef(double pcx1, double lcx);
/* PDX1, PDX2, dfz, PPX3, PPX4, dpi, PDX3, gamma, LMUX => mux (camber factor floored at 1e-5) */
double tnc_calculate_pure_slip_lon_mu(double pdx1, double pdx2, double dfz, double ppx3, double ppx4, double dpi,
                                      double pdx3, double gamma, double lmux);
/* mux, Fz => Dx */
double tnc_calculate_pure_slip_lon_dCoef(double mu, double fz);
/* Fz, PKX1, PKX2, PKX3, dfz, PPX1, PPX2, dpi, LKX => Kx (exponent limited to +-50) */
double tnc_calculate_pure_slip_lon_K(double fz, double pkx1, double pkx2, double pkx3, double dfz, double ppx1,
                                     double ppx2, double dpi, double lkx);
/* Kx, Cx, Dx => Bx = Kx / (Cx Dx +-1e-5 guarded) */
double tnc_calculate_pure_slip_lon_bCoef(double k, double c, double d);
/* PEX1..PEX4, dfz, kappa_x, LEX, curvature offset => Ex, capped at 1 */
double tnc_calculate_pure_slip_lon_eCoef(double pex1, double pex2, double pex3, double pex4, double dfz,
                                         double kappa_x, double lex, double offset);
/* PDXP1, PDXP2, PDXP3, dfz, kappa => Bxphi */
double tnc_calculate_turn_slip_lon_bCoef(double pdxp1, double pdxp2, double pdxp3, double dfz, double kappa);
/* Bxphi, R0, phi => zeta1 = cos(atan(Bxphi R0 phi)) */
double tnc_calculate_turn_slip_lon_zeta1(double bx_phi, double r0, double phi);

#ifdef __cplusplus
}
#endif
