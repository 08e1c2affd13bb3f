#pragma once
/* Size of the contact patch from load (or deflection), inflation pressure and road curvature. */

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_tyre_properties tnc_tyre_properties;
typedef struct tnc_temperature tnc_temperature;
typedef struct tnc_simulation_mode tnc_simulation_mode;
typedef struct tnc_step_data tnc_step_data;
typedef struct tnc_contact tnc_contact;
typedef struct tnc_result_structure tnc_result_structure;
typedef struct tnc_tyre_loads tnc_tyre_loads;
typedef struct tnc_contact_patch_velocities tnc_contact_patch_velocities;
typedef struct tnc_transient_system tnc_transient_system;

typedef struct tnc_contact_patch_dimensions {
    double half_length;        /* a */
    double curved_half_length; /* a corrected for the external road curvature */
    double stability_length;   /* curved half-length with a speed-dependent floor */
    double half_width;         /* b */
} tnc_contact_patch_dimensions;

/* Addresses of the four members. */
double* tnc_contact_patch_get_length(tnc_contact_patch_dimensions* dimensions);
double* tnc_contact_patch_get_curved_length(tnc_contact_patch_dimensions* dimensions);
double* tnc_contact_patch_get_stability_length(tnc_contact_patch_dimensions* dimensions);
double* tnc_contact_patch_get_width(tnc_contact_patch_dimensions* dimensions);

/* Formulas on doubles. */
double tnc_calculate_contact_patch_half_length(double fz, double fnomin, double q_a1, double q_a2, double q_ra1,
                                               double q_ra2, double r0, double rim_radius, double bottom_offst,
                                               double cz, double pfz1, double dpi);
double tnc_calculate_contact_patch_relative_deflection(double fz, double cz, double pfz1, double dpi, double r0,
                                                       double rim_radius, double bottom_offst);
double tnc_calculate_contact_patch_curved_half_length(double half_length, double r0, double curvature);
double tnc_calculate_contact_patch_stability_length(int limited_poles, double vcx, double r0,
                                                    double curved_half_length);
double tnc_calculate_contact_patch_half_width(int fittyp_is_60, double width, double q_rb1, double q_rb2,
                                              double relative_deflection);

/* All four dimensions from the load in the tyre-load block, Vcx and the external curvature. */
int tnc_contact_patch_calculate_dimensions(tnc_contact_patch_dimensions* dimensions,
                                           const tnc_temperature* temperature,
                                           const tnc_tyre_properties* tyre_properties,
                                           const tnc_tyre_loads* tyre_loads,
                                           const tnc_contact_patch_velocities* velocities,
                                           const double* external_curvature, const tnc_simulation_mode* mode);

/* The same with the arguments taken from the evaluation's records (result receives the dimensions). */
int tnc_contact_patch_update_dimensions(const tnc_simulation_mode* mode, const tnc_tyre_properties* tyre_properties,
                                        const tnc_step_data* step, const tnc_contact* contact,
                                        const tnc_temperature* temperature, tnc_result_structure* result);

/* Half-length alone, for the nominal-load estimate of the tyre-data check. */
double contact_patch_calculate_length(const tnc_temperature* temperature, const tnc_tyre_properties* tyre_properties,
                                      const tnc_tyre_loads* tyre_loads);

/* Derivatives of the filtered half-length and half-width states. */
int tnc_contact_patch_update_derivatives(const tnc_contact_patch_dimensions* dimensions,
                                         tnc_transient_system* system);

#ifdef __cplusplus
}
#endif
