#pragma once
/* The STI road: every query point goes to an external STI road routine, called with job 2 when
 * the road is created, job 0 per point, and job 99 when it is deleted. */

#include "kernel/road/tnc_road.h"

#ifdef __cplusplus
extern "C" {
#endif

#define TNC_STI_JOB_EVALUATE 0
#define TNC_STI_JOB_INIT 2
#define TNC_STI_JOB_END 99
/* Points per call announced to the routine at job 2. */
#define TNC_STI_POINT_LIMIT 3000
/* Length of the road properties argument; elements 0 to 2 are mu_x, mu_y, curvature. */
#define TNC_STI_ROAD_PROPERTY_COUNT 5

/* The STI road's data: its own copy of the STI road block. */
typedef struct tnc_sti_road {
    tnc_sti_road_data block;
    int enable_bulk_mode; /* always 0: bulk mode is not used */
} tnc_sti_road;

/* creation data => STI road (also when the routine's job 2 failed: that is only logged), or
 * NULL without creation data or when out of memory */
tnc_road *tnc_road_sti_create(const tnc_road_init_data *p_road_init_data);
/* block => job 2; 0, or -1 with an ERROR (bulk mode asked for, error flag above 1, no routine) */
int road_sti_call_external_road_init(const tnc_sti_road_data *p_block);
/* block, contour, point => job 0 for the point, its four outputs stored; 0, or -1 (the point
 * untouched) for an error flag above 1, a non-finite answer or no routine */
int road_sti_call_external_road_normal(const tnc_sti_road_data *p_block, const tnc_road_contour *p_contour,
                                       tnc_road_contour_point *p_point);
/* block => job 99; 0 or -1 */
int road_sti_call_external_road_delete(const tnc_sti_road_data *p_block);
/* road, contour => zero velocity, identity matrix, every point in order; 0, or -1 at the first
 * failing point */
int tnc_road_sti_evaluate(tnc_road *p_road, tnc_road_contour *p_contour);
/* road => job 99 (its result ignored), data and road freed */
void tnc_road_sti_delete(tnc_road *p_road);

#ifdef __cplusplus
}
#endif
