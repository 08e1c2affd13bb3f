#pragma once
/* The loaded-radius query: the tyre's radius in static equilibrium with a given wheel force,
 * computed on work records so that no state of the tyre changes. */

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_platform_data tnc_platform_data;

/* platform data, wheel force[3], rotation speed (rad/s), radius => loaded radius; 0, or -1 when
 * the kernel is not built or the radius is not finite (an ERROR then; the radius is not written) */
int tnc_platform_set_loaded_radius(const tnc_platform_data *p_platform_data, const double force[3], double omega,
                                   double *p_radius);

#ifdef __cplusplus
}
#endif
