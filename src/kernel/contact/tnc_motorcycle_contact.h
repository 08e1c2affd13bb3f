#pragma once
/* Motorcycle contour contact: the tyre's cross-section is an ellipse (semi-axes MC_CONTOUR_A
 * WIDTH along the spin axis and MC_CONTOUR_B WIDTH radially) and the contact lies under the
 * lowest point of the cambered wheel. The smooth-road contact for motorcycles, the contour
 * bottom point, the free-rolling deflection and the effective radius at zero load. */

#include "generic/tnc_types.h"
#include "kernel/contact/tnc_contact.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The motorcycle record of a contact, 15 doubles. */
struct tnc_contact_data_motorcycle {
    double free_radius;                   /* R of the step */
    double mc_contour_a;                  /* MC_CONTOUR_A */
    double mc_contour_b;                  /* MC_CONTOUR_B */
    double width;                         /* WIDTH */
    TNC_VECTOR normal;                    /* normal of the last deflection */
    TNC_VECTOR road_point;                /* road point of the last deflection */
    TNC_VECTOR bottom_offset;             /* wheel centre to contour bottom point, global */
    TNC_VECTOR_2D projected_lowest_point; /* global x, y of the lowest point of the disc of radius R */
};

/* Method 1, motorcycle */

/* parameters, contact data => four query points and the motorcycle record; 0 or -1 */
int tnc_smooth_road_init_motorcycle(const tnc_contact_parameters *p_parameters, tnc_contact_data *p_contact_data);
/* contact data => points and motorcycle record freed; 0 */
int tnc_smooth_road_delete_motorcycle(tnc_contact_data *p_contact_data);
/* contact data => the motorcycle record allocated alone; 0 or -1 */
int tnc_contact_init_contact_data_motorcycle(tnc_contact_data *p_contact_data);
/* contact data => the motorcycle record freed alone; 0 */
int tnc_contact_delete_contact_data_custom_tyre_type(tnc_contact_data *p_contact_data);
/* wheel input, tyre properties, step, frames, time => the generic copy plus the motorcycle record; 0 */
int tnc_contact_set_data_motorcycle(const tnc_wheel_input *p_wheel_input, const tnc_tyre_properties *p_tyre_properties,
                                    const tnc_step_data *p_step_data, const tnc_transformations *p_transformations,
                                    const double *p_time, tnc_contact_data *p_contact_data);
/* tyre properties, step, contact data => free radius, contour, width and projected lowest point; 0 */
int tnc_contact_set_contact_data_motorcycle(const tnc_tyre_properties *p_tyre_properties,
                                            const tnc_step_data *p_step_data, tnc_contact_data *p_contact_data);
/* parameters, contact data => four points around the projected lowest point at 0.25 R; 0 */
int tnc_smooth_road_determine_contour_motorcycle(const tnc_contact_parameters *p_parameters,
                                                 tnc_contact_data *p_contact_data);
/* parameters, sampled contour, contact data => road plane, contour deflection and contact point; 0 or -1 */
int tnc_smooth_road_evaluate_motorcycle(const tnc_contact_parameters *p_parameters, tnc_road_contour *p_road_contour,
                                        tnc_contact_data *p_contact_data, tnc_road_contact *p_road_contact);
/* contact data, road contact (height, normal) => deflection step at the projected lowest point; status */
int tnc_smooth_road_evaluate_deflection_motorcycle(tnc_contact_data *p_contact_data,
                                                   tnc_road_contact *p_road_contact);

/* Geometry */

/* contact data (wheel centre, rim orientation, free radius), out => projected lowest point; 0 */
int tnc_generic_set_projected_wheel_carrier_position(const tnc_contact_data *p_contact_data, TNC_VECTOR_2D *p_out);
/* W, R, horizontal and vertical spin-axis components => one coordinate of the projected lowest point */
double tnc_calculate_projected_position(double centre, double radius, double spin_axis_horizontal,
                                        double spin_axis_vertical);
/* out, rim orientation, motorcycle record, road contact (normal), status => contour bottom point
 * (0, y_b, z_b) in the wheel-road frame; status -1 when the camber angle cannot be formed */
int tnc_calculate_lowest_point_on_ellipse(TNC_VECTOR *p_out, const TNC_MATRIX *p_rim_orientation,
                                          const tnc_contact_data_motorcycle *p_motorcycle,
                                          const tnc_road_contact *p_road_contact, int *p_status);
/* MC_CONTOUR_A, MC_CONTOUR_B, WIDTH, camber, out => y_b; 0 */
int tnc_set_motorcycle_bottom_y(double a_factor, double b_factor, double width, double camber, double *p_out);
/* MC_CONTOUR_A, MC_CONTOUR_B, WIDTH, camber, R, out => z_b; 0 */
int tnc_set_motorcycle_bottom_z(double a_factor, double b_factor, double width, double camber, double radius,
                                double *p_out);
/* R, b, -b / g => z_b = -(x - y - z) = -(R - b + b / g) */
double tnc_calculate_motorcycle_bottom_z(double x, double y, double z);
/* M, v, out => out = M v; 0 */
int tnc_set_wheel_center_to_lowest_point_on_ellipse(const TNC_MATRIX *p_matrix, const TNC_VECTOR *p_vector,
                                                    TNC_VECTOR *p_out);
/* z_b, out => effective radius at zero load -z_b; 0 */
int tnc_set_effective_radius_zero_load_motorcycle(double bottom_z, double *p_out);
/* rim orientation, wheel centre, road point, normal, motorcycle record, road contact => bottom offset,
 * deflection_free_rolling, effective_radius_zero_load; 0, or -1 when the frame or camber failed */
int tnc_contact_set_deflection_motorcycle(const TNC_MATRIX *p_rim_orientation, const TNC_VECTOR *p_wheel_centre,
                                          const TNC_VECTOR *p_road_point, const TNC_VECTOR *p_normal,
                                          tnc_contact_data_motorcycle *p_motorcycle, tnc_road_contact *p_road_contact);
/* motorcycle record (bottom offset, road point and normal of the last deflection), centre C =>
 * max(0, -((C + o - P) . n)): how far the contour hung from C reaches into that road plane */
double tnc_calculate_contour_deflection(const tnc_contact_data_motorcycle *p_motorcycle, const TNC_VECTOR *p_centre);
/* rim orientation, wheel centre, motorcycle record, road contact (normal, deflection) => contact point
 * W + o + d n; 0, or -1 (point unchanged) when the frame or camber failed */
int tnc_generic_set_road_contact_point_motorcycle(const TNC_MATRIX *p_rim_orientation,
                                                  const TNC_VECTOR *p_wheel_centre,
                                                  const tnc_contact_data_motorcycle *p_motorcycle,
                                                  tnc_road_contact *p_road_contact);
/* x, y, point => the point's x and y written; 0 */
int tnc_set_point_coordinates_x_y(double x, double y, tnc_road_contour_point *p_point);

/* Contact-point forces turned by the camber angle */

/* camber, Fy, Fz => cos(gamma) Fy + sin(gamma) Fz */
double tnc_calculate_contact_point_force_motorcycle_y(double camber, double fy, double fz);
/* camber, Fy, Fz => cos(gamma) Fz - sin(gamma) Fy */
double tnc_calculate_contact_point_force_motorcycle_z(double camber, double fy, double fz);

#ifdef __cplusplus
}
#endif
