#pragma once
/* Moving-road contact: the road is one plane whose pose (position, orientation, velocity and
 * angular velocity) the road writes into the query. */

#include "generic/tnc_types.h"
#include "kernel/contact/tnc_contact.h"

#ifdef __cplusplus
extern "C" {
#endif

/* parameters, contact data => one query point; 0 or -1 */
int tnc_moving_road_init(const tnc_contact_parameters *p_parameters, tnc_contact_data *p_contact_data);
/* contact data => the point freed, count 0; 0 */
int tnc_moving_road_delete(tnc_contact_data *p_contact_data);
/* parameters, contact data => one query point (placed under the wheel centre); 0 */
int tnc_moving_road_determine_road_contour(const tnc_contact_parameters *p_parameters,
                                           tnc_contact_data *p_contact_data);
/* parameters, sampled contour with the plane's pose, contact data => road contact; 0 or -1 */
int tnc_moving_road_evaluate(const tnc_contact_parameters *p_parameters, tnc_road_contour *p_road_contour,
                             tnc_contact_data *p_contact_data, tnc_road_contact *p_road_contact);

/* contact data, foot point of the wheel centre on the plane, road contact (normal) => the tyre's
 * contact point written in the road contact; 0 or -1 */
typedef int (*tnc_moving_road_contact_point)(const tnc_contact_data *p_contact_data, const TNC_VECTOR *p_foot_point,
                                             tnc_road_contact *p_road_contact);
/* sampled contour with the plane's pose, contact data, contact-point step, road contact => normal,
 * contact point, road velocities, friction and curvature, zero height and angles; 0, or -1 when
 * the contact point failed (the other steps still run) */
int tnc_moving_road_set_effective_road(const tnc_road_contour *p_road_contour, const tnc_contact_data *p_contact_data,
                                       tnc_moving_road_contact_point set_contact_point,
                                       tnc_road_contact *p_road_contact);

/* Motorcycle tyres */

/* parameters, contact data => one query point and the motorcycle record; 0 or -1 */
int tnc_moving_road_init_motorcycle(const tnc_contact_parameters *p_parameters, tnc_contact_data *p_contact_data);
/* contact data => the point and the motorcycle record freed; 0 */
int tnc_moving_road_delete_motorcycle(tnc_contact_data *p_contact_data);
/* parameters, sampled contour with the plane's pose, contact data => road contact with the contour
 * deflection, zero-load radius, contour contact point and wheel frame; 0 or -1 */
int tnc_moving_road_evaluate_motorcycle(const tnc_contact_parameters *p_parameters, tnc_road_contour *p_road_contour,
                                        tnc_contact_data *p_contact_data, tnc_road_contact *p_road_contact);
/* contact data (motorcycle record), foot point, road contact (normal) => free-rolling deflection,
 * zero-load radius and contact point of the contour against the plane, wheel frame where the wheel
 * plane cuts the plane; 0 or -1 */
int tnc_moving_road_set_contour_contact_motorcycle(const tnc_contact_data *p_contact_data,
                                                   const TNC_VECTOR *p_foot_point, tnc_road_contact *p_road_contact);

/* contour (pose) => effective_road_normal = third column of the plane's orientation; 0 */
int tnc_moving_road_set_normal(const tnc_road_contour *p_road_contour, tnc_road_contact *p_road_contact);
/* contour (pose), contact data => foot point of the wheel centre on the plane and its offset from the
 * plane's position; 0 */
int tnc_wheel_carrier_set_road_projection(const tnc_road_contour *p_road_contour,
                                          const tnc_contact_data *p_contact_data, TNC_VECTOR *p_foot_point,
                                          TNC_VECTOR *p_offset);
/* contact data, foot point, road contact (normal) => contact point where the wheel plane cuts the
 * plane through the foot point; 0 or -1 */
int tnc_moving_road_set_road_contact_point(const tnc_contact_data *p_contact_data, const TNC_VECTOR *p_foot_point,
                                           tnc_road_contact *p_road_contact);
/* contour (v, w), offset r => road_total_velocity = v + w x r; 0 */
int tnc_moving_road_set_total_road_velocity(const tnc_road_contour *p_road_contour, const TNC_VECTOR *p_offset,
                                            tnc_road_contact *p_road_contact);
/* contour (w) => road_angular_velocity = w; 0 */
int tnc_moving_road_set_road_angular_velocity(const tnc_road_contour *p_road_contour,
                                              tnc_road_contact *p_road_contact);

#ifdef __cplusplus
}
#endif
