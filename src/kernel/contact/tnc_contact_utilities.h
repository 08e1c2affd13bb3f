#pragma once
/* Query-point storage of the contact methods: allocated once when a contact is created. */

#include "kernel/road/tnc_road.h"

#ifdef __cplusplus
extern "C" {
#endif

/* contour, n => n zero-filled query points allocated, count n; 0, or -1 (count 0) after
 * ERROR "Error allocating memory." */
int tnc_contact_utilities_allocate_contour_points(tnc_road_contour *p_contour, unsigned int n);
/* contour => its points freed, count 0 */
void tnc_contact_utilities_free_contour_points(tnc_road_contour *p_contour);

#ifdef __cplusplus
}
#endif
