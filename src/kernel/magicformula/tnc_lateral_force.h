/* Lateral force: cornering and camber stiffness, the turn-slip factors zeta0, zeta2, zeta3, zeta4, the
 * pure-slip coefficients of the lateral set, the curvature factor Ey and the lateral force at zero camber
 * that the aligning moment uses. */
#pragma once

#include "kernel/magicformula/tnc_magic_formula_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_temperature tnc_temperature;
typedef struct tnc_simulation_mode tnc_simulation_mode;
typedef struct tnc_tyre_properties tnc_tyre_properties;
typedef struct tnc_tyre_properties_lateral tnc_tyre_properties_lateral;
typedef struct tnc_step_data tnc_step_data;
typedef struct tnc_vertical_load_results tnc_vertical_load_results;
typedef struct tnc_tyre_loads tnc_tyre_loads;

/* temperature model, mode, lateral block, tyre, slips, step data (camber), vertical load, switches, lateral and
 * generic scaling, turn-slip block => every pure-slip coefficient of the lateral set and its turn-slip block; 0 */
int tnc_set_coefs_lateral(const tnc_temperature *p_temperature, const tnc_simulation_mode *p_mode,
                          const tnc_tyre_properties_lateral *p_block, const tnc_tyre_properties *p_tyre,
                          const tnc_mf_input *p_input, const tnc_step_data *p_step,
                          const tnc_vertical_load_results *p_load, const tnc_magic_formula_switches *p_switches,
                          const tnc_scaling_lateral *p_scaling, const tnc_scaling_generic *p_generic,
                          tnc_turn_slip_coefs *p_turn, tnc_force_coefs *p_set);
/* the same with the inclination angle given directly in place of the step data */
int tnc_set_coefs_lateral_at_camber(const tnc_temperature *p_temperature, const tnc_simulation_mode *p_mode,
                                    const tnc_tyre_properties_lateral *p_block, const tnc_tyre_properties *p_tyre,
                                    const tnc_mf_input *p_input, double gamma, const tnc_vertical_load_results *p_load,
                                    const tnc_magic_formula_switches *p_switches, const tnc_scaling_lateral *p_scaling,
                                    const tnc_scaling_generic *p_generic, tnc_turn_slip_coefs *p_turn,
                                    tnc_force_coefs *p_set);
/* turn-slip block => zeta0, zeta2, zeta3, zeta4 and the spare factor := 1; 0 */
int tnc_set_coefs_lat_turn_slip_to_default(tnc_turn_slip_coefs *p_turn);
/* lateral block, dfz, gamma, lateral scaling, set => Ey from the slip input plus SH of the set; 0 */
int tnc_set_pure_slip_lat_eCoef(const tnc_tyre_properties_lateral *p_block, double dfz, double gamma,
                                const tnc_scaling_lateral *p_scaling, tnc_force_coefs *p_set);

/* The lateral force at zero camber for the aligning moment, stored in the tyre loads (0). Evaluated on
 * stack copies: turn slip replaced by combined slip, both components selected, camber 0; the weight Gyk is
 * the real set's unless the combined slip is estimated. gamma is the camber of the real lateral set, which is
 * reused as it is when gamma is 0 and there is no turn slip. */
int tnc_determine_lat_force_with_camber(const tnc_temperature *p_temperature, const tnc_simulation_mode *p_mode,
                                        const tnc_tyre_properties_lateral *p_block, const tnc_tyre_properties *p_tyre,
                                        const tnc_mf_input *p_input, const tnc_vertical_load_results *p_load,
                                        const tnc_magic_formula_switches *p_switches,
                                        const tnc_scaling_parameters *p_scaling, const tnc_force_coefs *p_lon_set,
                                        const tnc_force_coefs *p_lat_set, double gamma, tnc_tyre_loads *p_loads);
/* the same without the curvature factor (Ey = 0) and with the copy's own weight */
int tnc_determine_lat_force_zero_camber(const tnc_temperature *p_temperature, const tnc_simulation_mode *p_mode,
                                        const tnc_tyre_properties_lateral *p_block, const tnc_tyre_properties *p_tyre,
                                        const tnc_mf_input *p_input, const tnc_vertical_load_results *p_load,
                                        const tnc_magic_formula_switches *p_switches,
                                        const tnc_scaling_parameters *p_scaling, const tnc_force_coefs *p_lon_set,
                                        const tnc_force_coefs *p_lat_set, double gamma, tnc_tyre_loads *p_loads);
/* filled lateral set, weight G => lateral force for the aligning moment (no SVyk, no low-speed blend) in the loads; 0 */
int tnc_set_lateral_force_zero_camber(const tnc_force_coefs *p_set, double g, tnc_tyre_loads *p_loads);

/* PKY1..PKY5, PPY1, PPY2, dpi, Fz, Fz0', gamma, zeta3, LKY => Kya (zero camber and zeta3 = 1 give Kya0) */
double tnc_calculate_stiffness_lat(double pky1, double pky2, double pky3, double pky4, double pky5, double ppy1,
                                   double ppy2, double dpi, double fz, double fz0, double gamma, double zeta3,
                                   double lky);
/* LKYC, PVY3, PVY4, dfz, Fz, PHY3, Kya0 guarded => Kyg0 of the versions before 60 */
double tnc_calculate_stiffness_lat_camber_5X(double lkyc, double pvy3, double pvy4, double dfz, double fz, double phy3,
                                             double kya0);
/* PKY6, PKY7, dfz, Fz, LKYC, PPY5, dpi => Kyg0 of the versions 60 and later */
double tnc_calculate_stiffness_lat_camber_6X(double pky6, double pky7, double dfz, double fz, double lkyc,
                                             double ppy5, double dpi);
/* alpha, SHy => alpha + SHy */
double tnc_calculate_pure_slip_lat_alphay(double alpha, double shy);
/* PCY1, LCY => Cy */
double tnc_calculate_pure_slip_lat_cCoef(double pcy1, double lcy);
/* PDY1, PDY2, dfz, PPY3, PPY4, dpi, PDY3, gamma, LMUY => muy (camber factor floored at 1e-5) */
double tnc_calculate_pure_slip_lat_mu(double pdy1, double pdy2, double dfz, double ppy3, double ppy4, double dpi,
                                      double pdy3, double gamma, double lmuy);
/* muy, Fz, zeta2 => Dy */
double tnc_calculate_pure_slip_lat_dCoef(double mu, double fz, double zeta2);
/* Kya, Cy, Dy => By = Kya / (Cy Dy +-1e-5 guarded) */
double tnc_calculate_pure_slip_lat_bCoef(double k, double c, double d);
/* PEY1..PEY5, dfz, gamma, alpha_y, LEY, curvature offset => Ey, capped at 1 */
double tnc_calculate_pure_slip_lat_eCoef(double pey1, double pey2, double pey3, double pey4, double pey5, double dfz,
                                         double gamma, double alpha_y, double ley, double offset);
/* PHY1, PHY2, dfz, LHY, s0 => camber-free part of SHy */
double tnc_calculate_pure_slip_lat_SHy0(double phy1, double phy2, double dfz, double lhy, double s0);
/* PHY3, gamma, LKYC, zeta0, s0, zeta4 => camber part of SHy, version 6 */
double tnc_calculate_pure_slip_lat_SHyg_5X(double phy3, double gamma, double lkyc, double zeta0, double s0,
                                           double zeta4);
/* Kyg0, gamma, SVyg', zeta0, s0, Kya guarded, zeta4 => camber part of SHy, versions 60 and later */
double tnc_calculate_pure_slip_lat_SHyg_6X(double kyg0, double gamma, double svyg, double zeta0, double s0,
                                           double kya_guarded, double zeta4);
/* SHy0, SHyg => SHy */
double tnc_calculate_pure_slip_lat_SHy(double shy0, double shyg);
/* PVY1, PVY2, dfz, Fz, LVY, LMUY, s0, zeta2 => camber-free part of SVy */
double tnc_calculate_pure_slip_lat_SVy0(double pvy1, double pvy2, double dfz, double fz, double lvy, double lmuy,
                                        double s0, double zeta2);
/* PVY3, PVY4, dfz, gamma, Fz, LKYC, LMUY, zeta2, s0 => camber part of SVy (SVyg') */
double tnc_calculate_pure_slip_lat_SVyg(double pvy3, double pvy4, double dfz, double gamma, double fz, double lkyc,
                                        double lmuy, double zeta2, double s0);
/* SVy0, SVyg => SVy */
double tnc_calculate_pure_slip_lat_SVy(double svy0, double svyg);
/* => 0 (zeta0 with turn slip) */
double tnc_calculate_turn_slip_lat_zeta0(void);
/* Byphi, R0, phi, PDYP4 => zeta2 = cos(atan(Byphi r + PDYP4 Byphi sqrt(r))), r = R0 |phi| */
double tnc_calculate_turn_slip_lat_zeta2(double by_phi, double r0, double phi, double pdyp4);
/* PKYP1, R0, phi => zeta3 = cos(atan(PKYP1 (R0 phi)^2)) */
double tnc_calculate_turn_slip_lat_zeta3(double pkyp1, double r0, double phi);
/* BHyphi, CHyphi, DHyphi, EHyphi, R0, phi, SVyg', Kya guarded => zeta4 */
double tnc_calculate_turn_slip_lat_zeta4(double bh_phi, double ch_phi, double dh_phi, double eh_phi, double r0,
                                         double phi, double svyg, double kya_guarded);
/* PDYP1, PDYP2, dfz, PDYP3, alpha => Byphi */
double tnc_calculate_turn_slip_lat_bCoef(double pdyp1, double pdyp2, double dfz, double pdyp3, double alpha);
/* PHYP1 => CHyphi */
double tnc_calculate_turn_slip_lat_cCoef(double phyp1);
/* PHYP2, PHYP3, dfz, sV => DHyphi */
double tnc_calculate_turn_slip_lat_dCoef(double phyp2, double phyp3, double dfz, double sv);
/* PHYP4 => EHyphi */
double tnc_calculate_turn_slip_lat_eCoef(double phyp4);
/* Kyg0, PECP1, PECP2, dfz => KyRphi0 = Kyg0 / (1 - PECP1 (1 + PECP2 dfz)), +-1e-10 guarded */
double tnc_calculate_turn_slip_lat_Kyrp0(double kyg0, double pecp1, double pecp2, double dfz);
/* KyRphi0, CHyphi, DHyphi, Kya0 guarded => BHyphi = -KyRphi0 / (CHyphi DHyphi Kya0 +-1e-5 guarded) */
double tnc_calculate_turn_slip_lat_bhCoef(double kyrp0, double ch_phi, double dh_phi, double kya0);

#ifdef __cplusplus
}
#endif
