#pragma once
/* Pieces shared by the contact methods: the contact-data copy, the four-point contour,
 * the averaging reducers, the four-point normal and the wheel-plane/road-plane intersection. */

#include "generic/tnc_types.h"
#include "kernel/contact/tnc_contact.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The four-point contours sit at this fraction of the free radius from their centre. */
#define TNC_FOUR_POINT_OFFSET_FACTOR 0.25

/* wheel input, tyre properties, step, frames, time => wheel centre, free radius, rim
 * orientation and query time copied into the contact data; 0 */
int tnc_generic_set_data(const tnc_wheel_input *p_wheel_input, const tnc_tyre_properties *p_tyre_properties,
                         const tnc_step_data *p_step_data, const tnc_transformations *p_transformations,
                         const double *p_time, tnc_contact_data *p_contact_data);
/* contact data, centre (xc, yc), offset r => four query points (+r,+r) (+r,-r) (-r,+r) (-r,-r); 0 */
int tnc_generic_determine_four_point_road_contour(tnc_contact_data *p_contact_data, double xc, double yc, double r);

/* points, count => effective_road_height = mean height; 0 */
int tnc_generic_set_effective_height(const tnc_road_contour_point *p_points, unsigned int count,
                                     tnc_road_contact *p_road_contact);
/* contact data (free radius), four points => unit effective_road_normal; 0 or -1 */
int tnc_generic_set_effective_normal(const tnc_contact_data *p_contact_data, const tnc_road_contour_point *p_points,
                                     unsigned int count, tnc_road_contact *p_road_contact);
/* four heights in point order, radius => unnormalised normal of the least-squares plane */
TNC_VECTOR tnc_generic_calculate_effective_normal_four_points(double h0, double h1, double h2, double h3,
                                                              double radius);
/* points, count => mean friction x, each clamped to [1e-5, 2] with limit warnings; 0 */
int tnc_generic_set_effective_friction_x(const tnc_road_contour_point *p_points, unsigned int count,
                                         tnc_road_contact *p_road_contact);
/* points, count => mean friction y, each clamped to [1e-5, 2] with limit warnings; 0 */
int tnc_generic_set_effective_friction_y(const tnc_road_contour_point *p_points, unsigned int count,
                                         tnc_road_contact *p_road_contact);
/* points, count => external_road_curvature = mean curvature, each clamped to [-2, 2]; 0 */
int tnc_generic_set_effective_curvature_external(const tnc_road_contour_point *p_points, unsigned int count,
                                                 tnc_road_contact *p_road_contact);
/* road curvature => clamped to [-2, 2] with the once-only limit warning of the curvature */
double tnc_generic_calculate_limited_curvature(double curvature);
/* road contact => effective_road_curvature 0; 0 */
int tnc_generic_set_effective_curvature(tnc_road_contact *p_road_contact);
/* road contact => effective_road_bank_angle 0; 0 */
int tnc_generic_set_effective_angle_bank(tnc_road_contact *p_road_contact);
/* road contact => effective_road_pitch_angle 0; 0 */
int tnc_generic_set_effective_angle_pitch(tnc_road_contact *p_road_contact);
/* road contact => road_total_velocity zero; 0 */
int tnc_generic_set_total_road_velocity(tnc_road_contact *p_road_contact);
/* road contact => road_angular_velocity zero; 0 */
int tnc_generic_set_road_angular_velocity(tnc_road_contact *p_road_contact);
/* contact data, road contact (normal, height) => effective_road_contact_point_position; 0 or -1 */
int tnc_generic_set_road_contact_point(const tnc_contact_data *p_contact_data, tnc_road_contact *p_road_contact);
/* wheel centre, rim orientation, road normal, road height => wheel-plane/road-plane intersection; 0 or -1 */
int tnc_generic_set_road_contact_point_impl(const TNC_VECTOR *p_wheel_centre, const TNC_MATRIX *p_rim_orientation,
                                            const TNC_VECTOR *p_normal, double height, TNC_VECTOR *p_out);
/* wheel centre, rim orientation, road normal, any point of the road plane => wheel-plane/road-plane
 * intersection; 0, or -1 (zero point) after ERROR when the planes are parallel */
int tnc_generic_set_road_contact_point_through(const TNC_VECTOR *p_wheel_centre, const TNC_MATRIX *p_rim_orientation,
                                               const TNC_VECTOR *p_normal, const TNC_VECTOR *p_road_point,
                                               TNC_VECTOR *p_out);
/* a point of the road plane, wheel centre W, spin axis s, normal n => the intersection along the
 * normal projected into the wheel plane; status -1 (and zero) when the planes are parallel */
TNC_VECTOR tnc_generic_calculate_rcp_coordinates(const TNC_VECTOR *p_road_point, const TNC_VECTOR *p_wheel_centre,
                                                 const TNC_VECTOR *p_spin_axis, const TNC_VECTOR *p_normal,
                                                 int *p_status);
/* heights, n => mean */
double tnc_generic_calculate_effective_road_height(const double *p_values, unsigned int n);
/* friction values, n => mean */
double tnc_generic_calculate_effective_road_friction(const double *p_values, unsigned int n);
/* curvature values, n => mean */
double tnc_generic_calculate_effective_road_curvature(const double *p_values, unsigned int n);

#ifdef __cplusplus
}
#endif
