#pragma once
/* Smooth-road contact for car tyres: one plane from four road heights around the point
 * below the wheel centre. The motorcycle contact evaluates its four points the same way, with its
 * own contact point. */

#include "kernel/contact/tnc_contact.h"

#ifdef __cplusplus
extern "C" {
#endif

/* parameters, contact data => four query points allocated; 0, or -1 when out of memory */
int tnc_smooth_road_init(const tnc_contact_parameters *p_parameters, tnc_contact_data *p_contact_data);
/* contact data => query points freed, count 0; 0 */
int tnc_smooth_road_delete(tnc_contact_data *p_contact_data);
/* parameters, contact data => the four points placed around the wheel centre at 0.25 free radius; 0 */
int tnc_smooth_road_determine_road_contour(const tnc_contact_parameters *p_parameters,
                                           tnc_contact_data *p_contact_data);
/* parameters, sampled contour, contact data => effective road plane in the road contact; 0 or -1 */
int tnc_smooth_road_evaluate_car(const tnc_contact_parameters *p_parameters, tnc_road_contour *p_road_contour,
                                 tnc_contact_data *p_contact_data, tnc_road_contact *p_road_contact);
/* contact data, road contact => the tyre's contact point written in the road contact; 0 or -1 */
typedef int (*tnc_smooth_road_contact_point)(tnc_contact_data *p_contact_data, tnc_road_contact *p_road_contact);
/* four sampled points, contact data, contact-point step, road contact => effective height, normal,
 * friction, contact point, curvature, angles and road velocities in the road contact; 0, or -1
 * when a step failed (the others still run) */
int tnc_smooth_road_set_effective_road(const tnc_road_contour_point *p_points, unsigned int count,
                                       tnc_contact_data *p_contact_data, tnc_smooth_road_contact_point set_contact_point,
                                       tnc_road_contact *p_road_contact);

#ifdef __cplusplus
}
#endif
