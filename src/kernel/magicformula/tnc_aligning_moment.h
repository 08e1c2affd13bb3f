/* Self-aligning moment: pneumatic trail, residual moment, moment arm of Fx and the turn-slip (spin)
 * moment factors zeta5 to zeta8. */
#pragma once

#include "kernel/magicformula/tnc_magic_formula_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_temperature tnc_temperature;
typedef struct tnc_simulation_mode tnc_simulation_mode;
typedef struct tnc_tyre_properties tnc_tyre_properties;
typedef struct tnc_tyre_properties_lateral tnc_tyre_properties_lateral;
typedef struct tnc_tyre_properties_aligning tnc_tyre_properties_aligning;
typedef struct tnc_step_data tnc_step_data;
typedef struct tnc_vertical_load_results tnc_vertical_load_results;
typedef struct tnc_tyre_loads tnc_tyre_loads;

/* temperature model, mode, tyre, lateral and aligning blocks, slips, step data, both sets, switches, scaling,
 * vertical load => aligning-moment block, Mz (and with turn slip the moment ratio) in the tyre loads; 0 */
int tnc_set_self_aligning_moment(const tnc_temperature *p_temperature, const tnc_simulation_mode *p_mode,
                                 const tnc_tyre_properties *p_tyre, const tnc_tyre_properties_lateral *p_lateral,
                                 const tnc_tyre_properties_aligning *p_block, const tnc_mf_input *p_input,
                                 const tnc_step_data *p_step, const tnc_force_coefs *p_lon_set,
                                 const tnc_force_coefs *p_lat_set, const tnc_magic_formula_switches *p_switches,
                                 const tnc_scaling_parameters *p_scaling, const tnc_vertical_load_results *p_load,
                                 tnc_aligning_moment_coefs *p_coefs, tnc_tyre_loads *p_loads);
/* the same inputs => every coefficient of the aligning-moment block; 0 */
int tnc_set_self_aligning_coefficients(const tnc_temperature *p_temperature, const tnc_simulation_mode *p_mode,
                                       const tnc_tyre_properties *p_tyre, const tnc_tyre_properties_aligning *p_block,
                                       const tnc_mf_input *p_input, const tnc_step_data *p_step,
                                       const tnc_force_coefs *p_lon_set, const tnc_force_coefs *p_lat_set,
                                       const tnc_magic_formula_switches *p_switches,
                                       const tnc_scaling_parameters *p_scaling, const tnc_vertical_load_results *p_load,
                                       tnc_aligning_moment_coefs *p_coefs);
/* tyre, filled block, lateral set, switches, tyre loads (Fx, Fy and the zero-camber Fy) => Mz; 0 */
int tnc_set_self_aligning_component(const tnc_tyre_properties *p_tyre, const tnc_aligning_moment_coefs *p_coefs,
                                    const tnc_force_coefs *p_lat_set, const tnc_magic_formula_switches *p_switches,
                                    tnc_tyre_loads *p_loads);
/* filled block => turn-slip moment ratio |Drphi / Mzphi_inf| in the tyre loads; 0 */
int tnc_set_self_aligning_component_relative(const tnc_aligning_moment_coefs *p_coefs, tnc_tyre_loads *p_loads);

/* Fy', t, Fx sV, s, Mzr => Fx sV s - Fy' t + Mzr */
double tnc_calculate_self_aligning_moment(double fy, double t, double fx_signed, double s, double mzr);
/* Drphi, Mzphi_inf => |Drphi / Mzphi_inf| */
double tnc_calculate_self_aligning_component_relative(double dr_phi, double mz_phi_inf);
/* QHZ1..QHZ4, dfz, gamma, s0 => SHt */
double tnc_calculate_pneum_trail_sH(double qhz1, double qhz2, double qhz3, double qhz4, double dfz, double gamma,
                                    double s0);
/* LKY, LMUY, QBZ1, QBZ2, QBZ3, dfz, QBZ4, QBZ5, gamma => Bt (LMUY moved off zero when |LMUY| < 1e-5) */
double tnc_calculate_pneum_trail_bCoef(double lky, double lmuy, double qbz1, double qbz2, double qbz3, double dfz,
                                       double qbz4, double qbz5, double gamma);
/* QCZ1 => Ct */
double tnc_calculate_pneum_trail_cCoef(double qcz1);
/* QDZ1..QDZ4, dfz, gamma, Fz, R0, FNOMIN, LTR, zeta5, sV, PPZ1, dpi => Dt */
double tnc_calculate_pneum_trail_dCoef_60(double qdz1, double qdz2, double qdz3, double qdz4, double dfz, double gamma,
                                          double fz, double r0, double fnomin, double ltr, double zeta5, double sv,
                                          double ppz1, double dpi);
/* QEZ1..QEZ5, dfz, gamma, Bt, Ct, alpha_M + SHt => Et, capped at 1 */
double tnc_calculate_pneum_trail_eCoef(double qez1, double qez2, double qez3, double qez4, double qez5, double dfz,
                                       double gamma, double bt, double ct, double alpha);
/* alpha_M, SHt => alpha_M + SHt */
double tnc_calculate_pneum_trail_alpha_equiv(double alpha_m, double sht);
/* alpha, kappa, Kx, Ky (guarded) => sgn(alpha) atan(sqrt(tan^2 alpha + (Kx kappa / Ky)^2)) */
double tnc_calculate_equivalent_slip_angle(double alpha, double kappa, double kx, double ky);
/* Dt, Ct, Bt, Et, alpha_t, cos(alpha_M), s0 => pneumatic trail t */
double tnc_calculate_pneumatic_trail(double dt, double ct, double bt, double et, double alpha_t, double cos_alpha_m,
                                     double s0);
/* QBZ9, LKY, LMUY, QBZ10, By, Cy, zeta6 => Br (LMUY moved off zero when |LMUY| < 1e-5) */
double tnc_calculate_residual_moment_bCoef(double qbz9, double lky, double lmuy, double qbz10, double by, double cy,
                                           double zeta6);
/* Fz, R0, LMUY, cos(alpha_M), s0, sV, QDZ6..QDZ11, dfz, LRES, zeta2, PPZ2, dpi, LKZC, gamma, zeta0, zeta8 => Dr */
double tnc_calculate_residual_moment_dCoef(double fz, double r0, double lmuy, double cos_alpha_m, double s0, double sv,
                                           double qdz6, double qdz7, double qdz8, double qdz9, double qdz10,
                                           double qdz11, double dfz, double lres, double zeta2, double ppz2, double dpi,
                                           double lkzc, double gamma, double zeta0, double zeta8);
/* alpha, SHy, SVy, Ky (guarded) => alpha + SHy + SVy / Ky */
double tnc_calculate_residual_moment_alpha_equiv_pure_slip(double alpha, double shy, double svy, double ky);
/* Dr, zeta7, Br, alpha_r => Mzr = Dr cos(zeta7 atan(Br alpha_r)) */
double tnc_calculate_residual_moment(double dr, double zeta7, double br, double alpha_r);
/* R0, LS, SSZ1, SSZ2, Fy, FNOMIN, SSZ3, SSZ4, dfz, gamma => moment arm s */
double tnc_calculate_moment_arm_Fx(double r0, double ls, double ssz1, double ssz2, double fy, double fnomin,
                                   double ssz3, double ssz4, double dfz, double gamma);
/* QDTP1, R0, phi => zeta5 = cos(atan(QDTP1 R0 phi)) */
double tnc_calculate_turn_slip_zeta5(double qdtp1, double r0, double phi);
/* a, b, c => cos(atan(a b c)) (zeta6 from QBRP1, R0, phi_M) */
double tnc_calculate_turn_slip_zeta6(double a, double b, double c);
/* Mzphi90, Drphi => zeta7 = (2/pi) acos(Mzphi90 / |Drphi +-1e-5 guarded|) for ratios below 1 (ratio limited
 * to -1 from below), else 0 */
double tnc_calculate_turn_slip_zeta7(double mz_phi90, double dr_phi);
/* a => a + 1 */
double tnc_calculate_turn_slip_zeta8(double a);
/* QCRP1, muy, R0, Fz, FNOMIN, LFZO, LMP => Mzphi_inf, floored at 1e-5 */
double tnc_calculate_peak_spin_torque_asymp(double qcrp1, double mu, double r0, double fz, double fnomin, double lfzo,
                                            double lmp);
/* Mzphi_inf, QCRP2, R0, phi_t, Gyk => Mzphi90 */
double tnc_calculate_mz_phi_90(double mz_phi_inf, double qcrp2, double r0, double phi_t, double gyk);
/* Fz, R0, QDZ8, QDZ9, QDZ10, QDZ11, dfz, gamma, LKZC => Kzgr0 with the |gamma| term (versions 60 and later) */
double tnc_calculate_stiffness_Kzyr0_60(double fz, double r0, double qdz8, double qdz9, double qdz10, double qdz11,
                                        double dfz, double gamma, double lkzc);
/* Fz, R0, QDZ8, QDZ9, dfz, LKZC => Kzgr0 without the |gamma| term */
double tnc_calculate_stiffness_Kzyr0_06(double fz, double r0, double qdz8, double qdz9, double dfz, double lkzc);
/* QDRP1 => Cdrphi */
double tnc_calculate_turn_slip_momz_cCoef(double qdrp1);
/* Mzphi_inf, Cdrphi => Ddrphi = Mzphi_inf / (sin(pi/2 Cdrphi) +-1e-5 guarded) */
double tnc_calculate_turn_slip_momz_dCoef(double mz_phi_inf, double cdr_phi);
/* Kzgr0, PECP1, PECP2, dfz, Ddrphi, Cdrphi => Bdrphi */
double tnc_calculate_turn_slip_momz_bCoef(double kzgr0, double pecp1, double pecp2, double dfz, double ddr_phi,
                                          double cdr_phi);
/* Ddrphi, Cdrphi, Bdrphi, R0, phi_M => Drphi = Ddrphi sin(Cdrphi atan(Bdrphi R0 phi_M)) */
double tnc_calculate_peak_spin_torque(double ddr_phi, double cdr_phi, double bdr_phi, double r0, double phi_m);
/* Ddrphi, Cdrphi, Bdrphi, R0, phi_M => sgn(v) min(|v|, 1) Ddrphi, v = Bdrphi Cdrphi R0 phi_M */
double tnc_calculate_peak_spin_torque_linear(double ddr_phi, double cdr_phi, double bdr_phi, double r0, double phi_m);

#ifdef __cplusplus
}
#endif
