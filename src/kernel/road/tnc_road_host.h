#pragma once
/* Roads fed by the host at run time: the host callback road, which hands batches of query
 * points to a function of the host, and the host-fed patch road, one patch for every point.
 * Both keep the road pose that the host sets last. */

#include "kernel/road/tnc_road.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Largest batch handed to the host callback, and the size of its call buffers. */
#define TNC_ROAD_SDK_BATCH_SIZE 3000

/* The host callback road's data. */
typedef struct sdk_road_data {
    tnc_external_road_callback callback;
    void *user_data;
    size_t max_points_per_call; /* 0: the callback is never called */
    TNC_VECTOR road_position;
    TNC_VECTOR road_angular_velocity;
    TNC_VECTOR road_velocity;
    TNC_MATRIX transformation_matrix;
    double mu_x;
    double mu_y;
    double curvature;
    double *positions;  /* 3 x TNC_ROAD_SDK_BATCH_SIZE: x, y, 0 */
    double *heights;    /* TNC_ROAD_SDK_BATCH_SIZE */
    double *properties; /* 3 x TNC_ROAD_SDK_BATCH_SIZE: mu_x, mu_y, curvature */
} sdk_road_data;

/* The host-fed patch road's data. */
typedef struct simulink_road_data {
    tnc_road_patch patch;
    TNC_VECTOR road_position;
    TNC_VECTOR road_angular_velocity;
    TNC_VECTOR road_velocity;
    TNC_MATRIX transformation_matrix;
} simulink_road_data;

/* Host callback road */

/* creation data => host callback road, or NULL (no creation data, a NULL callback that would be
 * called, out of memory) */
tnc_road *tnc_road_sdk_create(const tnc_road_init_data *p_road_init_data);
/* creation data => data with zero pose, identity matrix, friction 1, zero-filled buffers, or NULL */
sdk_road_data *road_sdk_initialize(const tnc_road_init_data *p_road_init_data);
/* road, contour => the stored pose, then every point from the callback in batches (or, without
 * calls, a one-point query from the stored friction and curvature); 0 or -1. A failing host
 * answer is logged once and raises the road's failure flag; while it is raised the host is not
 * called and the result is -1. */
int tnc_road_sdk_evaluate(tnc_road *p_road, tnc_road_contour *p_contour);
/* road, value => stored; 0 */
int tnc_road_sdk_set_position(tnc_road *p_road, TNC_VECTOR position);
int tnc_road_sdk_set_angular_velocity(tnc_road *p_road, TNC_VECTOR angular_velocity);
int tnc_road_sdk_set_velocity(tnc_road *p_road, TNC_VECTOR velocity);
int tnc_road_sdk_set_transformation_matrix(tnc_road *p_road, TNC_MATRIX matrix);
int tnc_road_sdk_set_friction(tnc_road *p_road, double mu_x, double mu_y);
int tnc_road_sdk_set_curvature(tnc_road *p_road, double curvature);
/* road => buffers, data and road freed */
void tnc_road_sdk_delete(tnc_road *p_road);

/* Host-fed patch road */

/* => patch road with a zero patch, zero pose and identity matrix, or NULL when out of memory */
tnc_road *tnc_road_simulink_create(void);
/* road, contour => the stored pose, and the patch at every point; 0 */
int tnc_road_simulink_evaluate(tnc_road *p_road, tnc_road_contour *p_contour);
/* road, value => stored; 0 */
int tnc_road_simulink_set_position(tnc_road *p_road, TNC_VECTOR position);
int tnc_road_simulink_set_angular_velocity(tnc_road *p_road, TNC_VECTOR angular_velocity);
int tnc_road_simulink_set_velocity(tnc_road *p_road, TNC_VECTOR velocity);
int tnc_road_simulink_set_transformation_matrix(tnc_road *p_road, TNC_MATRIX matrix);
/* road, patch => its four values copied; 0 (a NULL patch changes nothing) */
int tnc_road_simulink_set_patch(tnc_road *p_road, const tnc_road_patch *p_patch);
/* road => data and road freed */
void tnc_road_simulink_delete(tnc_road *p_road);

#ifdef __cplusplus
}
#endif
