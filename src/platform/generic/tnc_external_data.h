#pragma once
/* Host-held tyre state: the mapping of the host's state vector (external solver) onto the tyre's
 * first-order equations, and the internal-state image that saves and restores a tyre. */

#include <stdint.h>

#include "generic/tnc_types.h"
#include "kernel/contact/tnc_contact.h"
#include "kernel/dynamics/tnc_transient_system.h"
#include "kernel/temperature/tnc_temperature.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_platform_data tnc_platform_data;
typedef struct tnc_tyre_properties tnc_tyre_properties;

/* Longest host state vector. */
#define TNC_LEN_DEQVAR 40
/* Host state-vector lengths by dynamics mode and for the enveloping contact. */
#define TNC_DEQVAR_NDEQV_D1 4
#define TNC_DEQVAR_NDEQV_D2 17
#define TNC_DEQVAR_NDEQV_C4 8
/* Host indices that can be bound to an equation (31 to 39 never are). */
#define TNC_DEQVAR_MAP_SIZE 31

/* The internal-state image of one tyre; an image is restored only into a build of the same kind. */
typedef struct tnc_external_tyre_state {
    tnc_transient_system transient_system;
    TNC_VECTOR_2D previous_wheel_orientation;
    TNC_VECTOR cached_wheel_centre;
    tnc_road_contact cached_road_contact;
    double time;
    int tyre_id;
    tnc_temperature_transient_values temperature;
    int valid;
} tnc_external_tyre_state;

/* contact method, dynamics mode, size => host state-vector length; 0 */
int tnc_get_deqvar_size(int contact_method, int dynamics_mode, int *p_size);
/* system, map => map[i] the equation bound to host index i, NULL for none; 0 */
int tnc_get_deqvar_map(tnc_transient_system *p_transient_system, tnc_transient_ode *map[TNC_DEQVAR_MAP_SIZE]);
/* n (at most 40), host values, system => bound equations take the host values; 0 */
int tnc_get_deqvar_data(int n, const double *values, tnc_transient_system *p_transient_system);
/* Result of tnc_first_host_state_not_finite when every value is finite. */
#define TNC_DEQVAR_ALL_FINITE (-1)
/* n (at most 40), host values => the first host index bound to an equation whose value is not
 * finite, or TNC_DEQVAR_ALL_FINITE (an unbound index is never read) */
int tnc_first_host_state_not_finite(int n, const double *values);
/* system, n, host values => values of the bound equations in use, else 0; 0 */
int tnc_set_deqvar_data(const tnc_transient_system *p_transient_system, int n, double *values);
/* system, n, host derivatives => derivatives of the bound equations in use, else 0; 0 */
int tnc_set_deqder_data(const tnc_transient_system *p_transient_system, int n, double *derivatives);

/* use mode, size => image size for a use mode with a valid dynamics digit; 0, else size 0 and -1 */
int tnc_platform_external_data_get_required_size(int use_mode, int *p_size);
/* platform data, buffer size, buffer, whether the tyre has started, the time of its last good
 * update => image written; 0 or -1. The image of a tyre that has not started carries the time
 * -1000 s with valid flag 1, as the images of earlier versions did; one of a tyre that started at
 * exactly -1000 s carries valid flag 2. */
int tnc_platform_external_data_get_tyre_state(const tnc_platform_data *p_platform_data, int buffer_size, void *buffer,
                                              int started, double time);
/* platform data, buffer size, buffer => tyre restored from a checked image (all-zero buffer: no
 * change): equations, step counter, thermal state and contact data; 0, or -1 with the tyre
 * unchanged */
int tnc_platform_external_data_push_tyre_state(tnc_platform_data *p_platform_data, int buffer_size,
                                               const void *buffer);
/* tyre data => a hash of it, the same for the same data; an image names the tyre data it was written
 * with by it */
uint64_t tnc_platform_external_data_tyre_data_hash(const tnc_tyre_properties *p_tyre_properties);
/* buffer size, buffer => 1 when every byte is 0: such a buffer stands for "no state", else 0 */
int tnc_platform_external_data_is_empty(int buffer_size, const void *buffer);
/* image of at least the image size, out started flag, out time => the clock it was written with:
 * whether the tyre had started, and the time of its last good update */
void tnc_platform_external_data_image_clock(const void *buffer, int *p_started, double *p_time);
/* platform data => 1 when it exists */
int tnc_platform_external_data_tyre_is_initialized(const tnc_platform_data *p_platform_data);

#ifdef __cplusplus
}
#endif
