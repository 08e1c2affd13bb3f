#pragma once
/* The aligning-moment correction of the non-linear transient modes: the lateral force and the
 * pneumatic trail follow their slip states with different lags, and the force model's aligning
 * moment is corrected by a term proportional to the difference of the two states. */

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_simulation_mode tnc_simulation_mode;
typedef struct tnc_tyre_properties tnc_tyre_properties;
typedef struct tnc_tyre_properties_aligning tnc_tyre_properties_aligning;
typedef struct tnc_transient_system tnc_transient_system;
typedef struct tnc_contact_patch_dimensions tnc_contact_patch_dimensions;
typedef struct tnc_result_mf_coefs tnc_result_mf_coefs;
typedef struct tnc_magic_formula_switches tnc_magic_formula_switches;
typedef struct tnc_transient_coefs tnc_transient_coefs;
typedef struct tnc_result_structure tnc_result_structure;

/* mode, system, patch dimensions, force-model coefficients, switches, tyre, aligning group,
 * coefficients, result => cs, theta, xi stored; corrected aligning moment of the result; 0 */
int tnc_set_corrected_Mz_non_linear(const tnc_simulation_mode *p_simulation_mode,
                                    const tnc_transient_system *p_transient_system,
                                    const tnc_contact_patch_dimensions *p_dimensions,
                                    const tnc_result_mf_coefs *p_mf_coefs,
                                    const tnc_magic_formula_switches *p_switches,
                                    const tnc_tyre_properties *p_tyre_properties,
                                    const tnc_tyre_properties_aligning *p_aligning,
                                    tnc_transient_coefs *p_transient_coefs, tnc_result_structure *p_result);
/* mode, force-model coefficients, coefficients => cs: |C_y| with the sign of Kya for the moment
 * components, else 0; 0 */
int tnc_set_signed_cornering_stiffnes(const tnc_simulation_mode *p_simulation_mode,
                                      const tnc_result_mf_coefs *p_mf_coefs, tnc_transient_coefs *p_transient_coefs);
/* force-model coefficients, coefficients (cs set) => theta = |cs| / (3 |Dy| + 1e-5); 0 */
int tnc_set_theta_nonlinear(const tnc_result_mf_coefs *p_mf_coefs, tnc_transient_coefs *p_transient_coefs);
/* mode, system, patch dimensions, tyre, switches, coefficients (cs set) => xi; 0 */
int tnc_set_ksi_non_linear(const tnc_simulation_mode *p_simulation_mode, const tnc_transient_system *p_transient_system,
                           const tnc_contact_patch_dimensions *p_dimensions,
                           const tnc_tyre_properties *p_tyre_properties,
                           const tnc_magic_formula_switches *p_switches, tnc_transient_coefs *p_transient_coefs);
/* mode, system, switches, tyre, aligning group, coefficients, result => corrected aligning moment
 * with contact; 0 */
int tnc_set_corrected_Mz_non_linear_contact(const tnc_simulation_mode *p_simulation_mode,
                                            const tnc_transient_system *p_transient_system,
                                            const tnc_magic_formula_switches *p_switches,
                                            const tnc_tyre_properties *p_tyre_properties,
                                            const tnc_tyre_properties_aligning *p_aligning,
                                            const tnc_transient_coefs *p_transient_coefs,
                                            tnc_result_structure *p_result);
/* result => corrected aligning moment 0; 0 */
int tnc_set_corrected_Mz_non_linear_no_contact(tnc_result_structure *p_result);

/* K, C => |C| with the sign of K (+1 for K >= 0) */
double tnc_calculate_signed_cornering_stiffness(double k, double c);
/* cs, Dy => |cs| / (3 |Dy| + 1e-5) */
double tnc_calculate_theta_nonlinear(double cs, double dy);
/* v, x28, x29, x26, u, Ls, WIDTH, Cx, cs, f => sqrt(a^2 + b^2) (1 - f), a = |v| + 4 Ls |x28 - x29|,
 * b = (|u| + 2 WIDTH |x26| / 3) Cx / (|cs| + 1e-5) */
double tnc_calculate_ksi_nonlinear(double v, double x28, double x29, double x26, double u, double ls, double width,
                                   double cx, double cs, double fade);
/* theta, xi, cs, s0, QDZ1, R0 => cs s0 QDZ1 R0 max(1 - theta xi, 0) */
double tnc_calculate_cdm_nonlinear(double theta, double xi, double cs, double s0, double qdz1, double r0);
/* v, v_t, cdm => (v - v_t) cdm */
double tnc_calculate_delta_Mz(double v, double v_t, double cdm);
/* theta, xi, v, v_t, cs, s0, QDZ1, R0 => cdm (v - v_t) */
double tnc_calculate_Mz_correction(double theta, double xi, double v, double v_t, double cs, double s0, double qdz1,
                                   double r0);

#ifdef __cplusplus
}
#endif
