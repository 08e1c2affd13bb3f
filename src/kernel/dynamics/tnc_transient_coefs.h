#pragma once
/* Transient coefficients of one minor step: per force component the slip stiffness,
 * the relaxation length and the stiffnesses of carcass, contact patch and tyre. */

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_simulation_mode tnc_simulation_mode;
typedef struct tnc_tyre_properties tnc_tyre_properties;
typedef struct tnc_temperature tnc_temperature;
typedef struct tnc_vertical_load_results tnc_vertical_load_results;
typedef struct tnc_magic_formula_switches tnc_magic_formula_switches;
typedef struct tnc_contact_patch_dimensions tnc_contact_patch_dimensions;
typedef struct tnc_scaling_parameters tnc_scaling_parameters;
typedef struct tnc_step_data tnc_step_data;
typedef struct tnc_result_structure tnc_result_structure;

/* The coefficients of one force component. */
typedef struct tnc_transient_component_coefs {
    double damping;                      /* k: low-speed damping */
    double slip_stiffness;               /* C */
    double carcass_stiffness;            /* Cc */
    double patch_stiffness;              /* Cp */
    double overall_stiffness;            /* Co */
    double relaxation_length;            /* sigma (m) */
    double residual_stiffness;           /* Cr, rigid ring only */
    double belt_rotational_stiffness;    /* set by the rigid ring before the coefficients */
    double belt_translational_stiffness; /* set by the rigid ring before the coefficients */
    double patch_damping;                /* motorcycle contact patch */
} tnc_transient_component_coefs;

typedef struct tnc_transient_coefs {
    tnc_transient_component_coefs longitudinal;
    tnc_transient_component_coefs lateral;
    tnc_transient_component_coefs radial;
    tnc_transient_component_coefs rotational;
    tnc_transient_component_coefs trail;
    double signed_cornering_stiffness; /* cs */
    double ksi;                        /* xi */
    double theta;
} tnc_transient_coefs;

/* thermal model, mode, tyre, vertical-load results, switches, patch dimensions, scaling =>
 * longitudinal block; 0 */
int tnc_determine_transient_coefs_lon(const tnc_temperature *p_temperature, const tnc_simulation_mode *p_simulation_mode,
                                      const tnc_tyre_properties *p_tyre_properties,
                                      const tnc_vertical_load_results *p_vertical_load_results,
                                      const tnc_magic_formula_switches *p_switches,
                                      const tnc_contact_patch_dimensions *p_dimensions,
                                      const tnc_scaling_parameters *p_scaling,
                                      tnc_transient_component_coefs *p_block);
/* as the longitudinal one plus the step (camber) => lateral block; 0 */
int tnc_determine_transient_coefs_lat(const tnc_temperature *p_temperature, const tnc_simulation_mode *p_simulation_mode,
                                      const tnc_tyre_properties *p_tyre_properties,
                                      const tnc_vertical_load_results *p_vertical_load_results,
                                      const tnc_magic_formula_switches *p_switches,
                                      const tnc_contact_patch_dimensions *p_dimensions,
                                      const tnc_scaling_parameters *p_scaling, const tnc_step_data *p_step_data,
                                      tnc_transient_component_coefs *p_block);
/* thermal model, mode, tyre, vertical-load results, result (contact Fz), switches, patch
 * dimensions, scaling => rotational block; 0 */
int tnc_determine_transient_coefs_rot(const tnc_temperature *p_temperature, const tnc_simulation_mode *p_simulation_mode,
                                      const tnc_tyre_properties *p_tyre_properties,
                                      const tnc_vertical_load_results *p_vertical_load_results,
                                      const tnc_result_structure *p_result,
                                      const tnc_magic_formula_switches *p_switches,
                                      const tnc_contact_patch_dimensions *p_dimensions,
                                      const tnc_scaling_parameters *p_scaling,
                                      tnc_transient_component_coefs *p_block);
/* the inputs of the three => longitudinal, lateral and rotational blocks in this order; 0 */
int tnc_determine_transient_coefs(const tnc_temperature *p_temperature, const tnc_simulation_mode *p_simulation_mode,
                                  const tnc_tyre_properties *p_tyre_properties,
                                  const tnc_vertical_load_results *p_vertical_load_results,
                                  const tnc_result_structure *p_result, const tnc_magic_formula_switches *p_switches,
                                  const tnc_contact_patch_dimensions *p_dimensions,
                                  const tnc_scaling_parameters *p_scaling, const tnc_step_data *p_step_data,
                                  tnc_transient_coefs *p_transient_coefs);

/* Building blocks of the three blocks, each writing one field, in the order the blocks are formed. */
/* thermal model, tyre, vertical-load results, scaling, block => slip stiffness max(1/LKX, Kxk); 0 */
int tnc_set_transient_stiffness_lon(const tnc_temperature *p_temperature,
                                    const tnc_tyre_properties *p_tyre_properties,
                                    const tnc_vertical_load_results *p_vertical_load_results,
                                    const tnc_scaling_parameters *p_scaling, tnc_transient_component_coefs *p_block);
/* thermal model, tyre, vertical-load results, scaling, step (camber), block => slip stiffness
 * max(1/LKY, Kya); 0 */
int tnc_set_transient_stiffness_lat(const tnc_temperature *p_temperature,
                                    const tnc_tyre_properties *p_tyre_properties,
                                    const tnc_vertical_load_results *p_vertical_load_results,
                                    const tnc_scaling_parameters *p_scaling, const tnc_step_data *p_step_data,
                                    tnc_transient_component_coefs *p_block);
/* tyre, vertical-load results, scaling, block => slip stiffness max(1/LKZC, Cpsi); 0 */
int tnc_set_transient_stiffness_rot(const tnc_tyre_properties *p_tyre_properties,
                                    const tnc_vertical_load_results *p_vertical_load_results,
                                    const tnc_scaling_parameters *p_scaling, tnc_transient_component_coefs *p_block);
/* tyre, vertical-load results, scaling, patch dimensions, block (C set) => model version 6
 * longitudinal relaxation length; other versions write nothing; 0 */
int tnc_set_relaxation_length_lon(const tnc_tyre_properties *p_tyre_properties,
                                  const tnc_vertical_load_results *p_vertical_load_results,
                                  const tnc_scaling_parameters *p_scaling,
                                  const tnc_contact_patch_dimensions *p_dimensions,
                                  tnc_transient_component_coefs *p_block);
/* tyre, vertical-load results, scaling, patch dimensions, step (camber), block (C set) => model
 * version 6 lateral relaxation length; other versions write nothing; 0 */
int tnc_set_relaxation_length_lat(const tnc_tyre_properties *p_tyre_properties,
                                  const tnc_vertical_load_results *p_vertical_load_results,
                                  const tnc_scaling_parameters *p_scaling,
                                  const tnc_contact_patch_dimensions *p_dimensions, const tnc_step_data *p_step_data,
                                  tnc_transient_component_coefs *p_block);
/* thermal model, tyre, vertical-load results, scaling, block (C and the version 6 length set) =>
 * overall stiffness Co; 0 */
int tnc_set_stiffness_overall_lon(const tnc_temperature *p_temperature, const tnc_tyre_properties *p_tyre_properties,
                                  const tnc_vertical_load_results *p_vertical_load_results,
                                  const tnc_scaling_parameters *p_scaling, tnc_transient_component_coefs *p_block);
/* thermal model, tyre, vertical-load results, scaling, block (C and the version 6 length set) =>
 * overall stiffness Co; 0 */
int tnc_set_stiffness_overall_lat(const tnc_temperature *p_temperature, const tnc_tyre_properties *p_tyre_properties,
                                  const tnc_vertical_load_results *p_vertical_load_results,
                                  const tnc_scaling_parameters *p_scaling, tnc_transient_component_coefs *p_block);
/* thermal model, tyre, result (contact Fz), scaling, block => overall stiffness Co; 0 */
int tnc_set_stiffness_overall_rot(const tnc_temperature *p_temperature, const tnc_tyre_properties *p_tyre_properties,
                                  const tnc_result_structure *p_result, const tnc_scaling_parameters *p_scaling,
                                  tnc_transient_component_coefs *p_block);
/* mode, scaling, patch dimensions, block (C and Co set) => patch stiffness max(C' / Ls, 1.01 Co); 0 */
int tnc_set_stiffness_contact_patch_lon(const tnc_simulation_mode *p_simulation_mode,
                                        const tnc_scaling_parameters *p_scaling,
                                        const tnc_contact_patch_dimensions *p_dimensions,
                                        tnc_transient_component_coefs *p_block);
/* mode, scaling, patch dimensions, block (C and Co set) => patch stiffness max(C' / Ls, 1.01 Co); 0 */
int tnc_set_stiffness_contact_patch_lat(const tnc_simulation_mode *p_simulation_mode,
                                        const tnc_scaling_parameters *p_scaling,
                                        const tnc_contact_patch_dimensions *p_dimensions,
                                        tnc_transient_component_coefs *p_block);
/* mode, scaling, patch dimensions, block (C and Co set) => patch stiffness max(C' / (0.333 Ls), 1.01 Co); 0 */
int tnc_set_stiffness_contact_patch_rot(const tnc_simulation_mode *p_simulation_mode,
                                        const tnc_scaling_parameters *p_scaling,
                                        const tnc_contact_patch_dimensions *p_dimensions,
                                        tnc_transient_component_coefs *p_block);
/* tyre, static carcass stiffness of the component, block (Co and Cp set) => carcass stiffness of
 * the longitudinal or lateral block; 0 */
int tnc_set_stiffness_carcass_linear(const tnc_tyre_properties *p_tyre_properties, double static_carcass_stiffness,
                                     tnc_transient_component_coefs *p_block);
/* tyre, block (Co and Cp set) => carcass stiffness of the rotational block; 0 */
int tnc_set_stiffness_carcass_rot(const tnc_tyre_properties *p_tyre_properties, tnc_transient_component_coefs *p_block);

/* thermal model (NULL: none), tyre => dpi: the tyre's pressure increment plus the thermal offset */
double tnc_transient_coefs_get_dpi(const tnc_temperature *p_temperature, const tnc_tyre_properties *p_tyre_properties);

/* one value => relaxation length of the longitudinal, lateral and rotational blocks; 0 */
int tnc_set_relaxation_length_longitudinal_lateral(double length, tnc_transient_coefs *p_transient_coefs);
/* block => relaxation length 0; 0 */
int tnc_set_relaxation_length_to_zero(tnc_transient_component_coefs *p_block);
/* DAMP_VLOW, switches, block => damping = DAMP_VLOW Cc f; 0 */
int tnc_set_transient_damping(double damp_vlow, const tnc_magic_formula_switches *p_switches,
                              tnc_transient_component_coefs *p_block);
/* block => damping 0; 0 */
int tnc_damping_to_zero(tnc_transient_component_coefs *p_block);
/* block => Cc */
double tnc_get_carcass_stiffness(const tnc_transient_component_coefs *p_block);

/* Fz, PKX1, PKX2, PKX3, dfz, PPX1, PPX2, dpi => Kxk with the exponent clamped to +-50 */
double tnc_calculate_transient_stiffness_lon(double fz, double pkx1, double pkx2, double pkx3, double dfz,
                                             double ppx1, double ppx2, double dpi);
/* Fz0', PKY1..PKY5, PPY1, PPY2, gamma, dpi, Fz => Kya */
double tnc_calculate_transient_stiffness_lat(double fz0_scaled, double pky1, double pky2, double pky3, double pky4,
                                             double pky5, double ppy1, double ppy2, double gamma, double dpi,
                                             double fz);
/* PECP1, PECP2, Kzyr0, dfz, R0 => Kzyr0 R0 / (1 - PECP1 (1 + PECP2 dfz) + 1e-10 s) */
double tnc_calculate_stiffness_rot(double pecp1, double pecp2, double kzyr0, double dfz, double r0);
/* Fz, QDZ8, QDZ9, R0, scale, dfz => Fz R0 scale (QDZ8 + QDZ9 dfz) */
double tnc_calculate_transient_stiffness_Kzyr0_06(double fz, double qdz8, double qdz9, double r0, double scale,
                                                  double dfz);
/* C0, PCF1, PCF2, PCF3, dpi, dfz_u => clamp(C0 (1 + PCF1 dfz_u + PCF2 dfz_u^2)(1 + PCF3 dpi), 0.1 C0, 10 C0) */
double tnc_calculate_overall_stiffness_contact(double c0, double pcf1, double pcf2, double pcf3, double dpi,
                                               double dfz_u);
/* C, LK, sigma, C0 => clamp(C / LK / sigma, 0.1 C0, 10 C0) */
double tnc_calculate_overall_stiffness_contact_06(double c, double lk, double sigma, double c0);
/* C0, Fz, FNOMIN, PCMZ1, dpi => clamp(Fz / FNOMIN C0 (1 + PCMZ1 dpi), 0.1 C0, 10 C0) */
double tnc_calculate_overall_stiffness_contact_rot(double c0, double fz, double fnomin, double pcmz1, double dpi);
/* C, L, Co, factor => max(C / (L factor), 1.01 Co) */
double tnc_calculate_patch_stiffness(double c, double l, double co, double factor);
/* Co, Cp => Co Cp / (Cp - Co) */
double tnc_calculate_carcass_stiffness(double co, double cp);
/* DAMP_VLOW, Cc, f => product */
double tnc_calculate_damping(double damp_vlow, double cc, double f);
/* C, Cstatic, Ls => C / Cstatic + Ls */
double tnc_calculate_relaxation_length(double c, double c_static, double ls);
/* Fz, LSGKP, R0, FNOMIN, PTX1, PTX2, PTX3, dfz => model version 6 longitudinal relaxation length */
double tnc_calculate_relaxation_length_lon_06(double fz, double lsgkp, double r0, double fnomin, double ptx1,
                                              double ptx2, double ptx3, double dfz);
/* PTY1, PTY2, Fz, FNOMIN, PKY3, gamma, R0, LFZO, LSGAL => model version 6 lateral relaxation length */
double tnc_calculate_relaxation_length_lat_06(double pty1, double pty2, double fz, double fnomin, double pky3,
                                              double gamma, double r0, double lfzo, double lsgal);
/* Cc, H => Cc H / (H - Cc), H first raised to 1.01 Cc (a non-number H gives 1.01 Cc) */
double tnc_calculate_residual_stiffness(double cc, double h);

#ifdef __cplusplus
}
#endif
