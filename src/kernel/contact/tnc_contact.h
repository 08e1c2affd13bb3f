#pragma once
/* The contact object: turns the road, seen through the road interface, into one effective
 * road result per evaluation. Contact methods plug in through a table of operations. */

#include "generic/tnc_types.h"
#include "kernel/road/tnc_road.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_wheel_input tnc_wheel_input;
typedef struct tnc_tyre_properties tnc_tyre_properties;
typedef struct tnc_tyre_properties_contact tnc_tyre_properties_contact;
typedef struct tnc_step_data tnc_step_data;
typedef struct tnc_transformations tnc_transformations;
typedef struct tnc_belt_geometry tnc_belt_geometry;
typedef struct tnc_contact_data_enveloping tnc_contact_data_enveloping;
typedef struct tnc_contact_data_motorcycle tnc_contact_data_motorcycle;

/* Effective road under the tyre: 28 doubles, also the cache image of the internal state. */
typedef struct tnc_road_contact {
    double effective_road_bank_angle;  /* as its tangent */
    double effective_road_pitch_angle; /* as its tangent */
    double effective_road_height;
    double effective_road_curvature;
    TNC_VECTOR effective_road_normal; /* unit, global */
    TNC_VECTOR effective_road_contact_point_position;
    TNC_VECTOR origin_wheel_frame;
    TNC_VECTOR normal_wheel_frame;
    double effective_road_friction_coefficient_x;
    double effective_road_friction_coefficient_y;
    double external_road_curvature;
    double spare; /* 0 in a result; in the cached result, the key of what it was evaluated for */
    double deflection_free_rolling;    /* motorcycle contour contacts */
    double effective_radius_zero_load; /* motorcycle contour contacts */
    TNC_VECTOR road_angular_velocity;  /* global */
    TNC_VECTOR road_total_velocity;    /* global */
} tnc_road_contact;

#define TNC_ROAD_CONTACT_DOUBLES 28

/* Working data handed to every contact operation. */
typedef struct tnc_contact_data {
    double external_curvature;
    double curvature_factor; /* 1 + 0.8 R0 external_curvature */
    double free_radius;
    tnc_road_contour roadContour;
    TNC_MATRIX rim_orientation; /* rim to global; 2nd column is the spin axis */
    double contact_patch_length; /* full length 2a */
    double contact_patch_width;  /* full width 2b */
    TNC_VECTOR wheel_centre;     /* global */
    tnc_contact_data_enveloping *enveloping_data;
    tnc_contact_data_motorcycle *customTyreType;
    int ellipse_edge_warned;
} tnc_contact_data;

/* Parameters handed to contact_init, determine_road_contour and evaluate. */
typedef struct tnc_contact_parameters {
    const tnc_tyre_properties_contact *tyre_contact;
    double unloaded_radius;
} tnc_contact_parameters;

typedef int (*tnc_contact_init_function)(const tnc_contact_parameters *p_parameters,
                                         tnc_contact_data *p_contact_data);
typedef int (*tnc_contact_delete_function)(tnc_contact_data *p_contact_data);
typedef int (*tnc_contact_evaluate_function)(const tnc_contact_parameters *p_parameters,
                                             tnc_road_contour *p_road_contour,
                                             tnc_contact_data *p_contact_data,
                                             tnc_road_contact *p_road_contact);
typedef int (*tnc_contact_determine_road_contour_function)(const tnc_contact_parameters *p_parameters,
                                                           tnc_contact_data *p_contact_data);
typedef int (*tnc_contact_sample_road_function)(tnc_road *p_road, tnc_contact_data *p_contact_data);
typedef int (*tnc_contact_set_external_curvature_function)(tnc_road *p_road, tnc_contact_data *p_contact_data);
typedef int (*tnc_contact_set_contact_data_function)(const tnc_wheel_input *p_wheel_input,
                                                     const tnc_tyre_properties *p_tyre_properties,
                                                     const tnc_step_data *p_step_data,
                                                     const tnc_transformations *p_transformations,
                                                     const double *p_time, tnc_contact_data *p_contact_data);
typedef int (*tnc_contact_transformation_update_function)(const tnc_transformations *p_transformations,
                                                          tnc_contact_data *p_contact_data);
typedef int (*tnc_contact_get_previous_wheel_orientation_function)(const tnc_contact_data *p_contact_data,
                                                                   TNC_VECTOR_2D *p_heading);
typedef int (*tnc_contact_set_previous_wheel_orientation_function)(tnc_contact_data *p_contact_data,
                                                                   const TNC_VECTOR_2D *p_heading);
typedef int (*tnc_contact_use_cached_data_function)(const TNC_VECTOR *p_cached_wheel_centre,
                                                    const TNC_VECTOR *p_wheel_centre, int cache_valid);
typedef int (*tnc_contact_set_W_frame_rcp_function)(tnc_road *p_road, const tnc_wheel_input *p_wheel_input,
                                                    const tnc_tyre_properties *p_tyre_properties,
                                                    const tnc_step_data *p_step_data,
                                                    const tnc_transformations *p_transformations,
                                                    const double *p_time, tnc_road_contact *p_road_contact);

/* The twelve operations of a contact method; optional slots may be NULL. */
typedef struct tnc_contact_interface_table {
    tnc_contact_init_function contact_init;
    tnc_contact_delete_function contact_delete;
    tnc_contact_evaluate_function evaluate;
    tnc_contact_determine_road_contour_function determine_road_contour;
    tnc_contact_sample_road_function sample_road;
    tnc_contact_set_external_curvature_function set_external_curvature;                 /* optional */
    tnc_contact_set_contact_data_function set_contact_data;
    tnc_contact_transformation_update_function transformation_update;
    tnc_contact_get_previous_wheel_orientation_function get_previous_wheel_orientation; /* optional */
    tnc_contact_set_previous_wheel_orientation_function set_previous_wheel_orientation; /* optional */
    tnc_contact_use_cached_data_function use_cached_data;                               /* optional */
    tnc_contact_set_W_frame_rcp_function set_W_frame_rcp;
} tnc_contact_interface_table;

typedef struct tnc_contact {
    tnc_contact_interface_table contact_interface_table;
    tnc_road *road; /* referenced, not owned */
    int contact_method;
    tnc_contact_parameters contact_parameters;
    tnc_contact_data contact_data;
    tnc_road_contact road_contact; /* result of the last evaluation */
    tnc_road_contact cached_road_contact;
    TNC_VECTOR cached_wheel_centre;
    int cache_valid;
} tnc_contact;

/* Life cycle */

/* road, method, tyre type, tyre properties => new contact object, or NULL */
tnc_contact *tnc_contact_create(tnc_road *p_road, int contact_method, int tyre_type,
                                const tnc_tyre_properties *p_tyre_properties);
/* contact, method, tyre type => the twelve slots filled; 0, or -1 for an unknown combination */
int tnc_contact_set_interfaces(tnc_contact *p_contact, int contact_method, int tyre_type);
/* contact => its method data freed, then the record; the road is not touched */
void tnc_contact_delete(tnc_contact *p_contact);

/* Evaluation */

/* contact, time, wheel input, tyre properties, step data, frames => road_contact; 0 or -1 */
int tnc_contact_evaluate(tnc_contact *p_contact, const double *p_time, const tnc_wheel_input *p_wheel_input,
                         const tnc_tyre_properties *p_tyre_properties, const tnc_step_data *p_step_data,
                         const tnc_transformations *p_transformations);
/* contact, frames => transformation_update slot run; 0 */
int tnc_contact_update(tnc_contact *p_contact, const tnc_transformations *p_transformations);
/* contact => TNC_TRUE when in its last evaluation the road could not answer and said why (the
 * road under the tyre is unknown), else TNC_FALSE */
int tnc_contact_road_is_unanswered(const tnc_contact *p_contact);

/* Getters of road_contact */
double tnc_contact_get_effective_road_bank_angle(const tnc_contact *p_contact);
double tnc_contact_get_effective_road_pitch_angle(const tnc_contact *p_contact);
double tnc_contact_get_effective_road_height(const tnc_contact *p_contact);
double tnc_contact_get_effective_road_curvature(const tnc_contact *p_contact);
double tnc_contact_get_external_road_curvature(const tnc_contact *p_contact);
TNC_VECTOR tnc_contact_get_effective_road_normal(const tnc_contact *p_contact);
TNC_VECTOR tnc_contact_get_effective_road_contact_point_position(const tnc_contact *p_contact);
TNC_VECTOR tnc_contact_get_origin_wheel_frame(const tnc_contact *p_contact);
TNC_VECTOR tnc_contact_get_normal_wheel_frame(const tnc_contact *p_contact);
double tnc_contact_get_effective_road_friction_coefficient_x(const tnc_contact *p_contact);
double tnc_contact_get_effective_road_friction_coefficient_y(const tnc_contact *p_contact);
TNC_VECTOR tnc_contact_get_road_total_velocity(const tnc_contact *p_contact);
TNC_VECTOR tnc_contact_get_road_angular_velocity(const tnc_contact *p_contact);
double tnc_contact_get_deflection_free_rolling(const tnc_contact *p_contact);
double tnc_contact_get_effective_radius_zero_load(const tnc_contact *p_contact);

/* Contact-patch size input */

/* contact, half-length => contact_patch_length = 2 half-length; 0 */
int tnc_contact_set_contact_patch_length(tnc_contact *p_contact, double half_length);
/* contact, half-width => contact_patch_width = 2 half-width; 0 */
int tnc_contact_set_contact_patch_width(tnc_contact *p_contact, double half_width);

/* Saved state */

/* contact => cached wheel centre (3 doubles) and cached road contact (28 doubles, its key in spare); 0 */
int tnc_contact_get_cache_data(const tnc_contact *p_contact, TNC_VECTOR *p_wheel_centre_out,
                               tnc_road_contact *p_road_contact_out);
/* contact, road contact, wheel centre => cache filled and valid; 0 */
int tnc_contact_set_cache_data(tnc_contact *p_contact, const tnc_road_contact *p_road_contact_in,
                               const TNC_VECTOR *p_wheel_centre);
/* contact (this evaluation's data), time => the key of everything besides the wheel centre that
 * shapes the method's result: the contact-patch size, the free radius, the spin axis, the stored
 * heading and, on a road that changes in time, the time. A number in [1, 2) that differs for any
 * change of these (up to a chance of 2^-52), so that it fits the road contact's spare member */
double tnc_contact_cache_key(const tnc_contact *p_contact, double time);
/* contact => stored wheel heading, (0, 0) when the method keeps none; 0 */
int tnc_contact_get_previous_wheel_orientation(const tnc_contact *p_contact, TNC_VECTOR_2D *p_heading);
/* contact, heading => stored when the method keeps one; 0 */
int tnc_contact_set_previous_wheel_orientation(tnc_contact *p_contact, const TNC_VECTOR_2D *p_heading);
/* contact => TNC_TRUE when its method keeps a wheel heading, else TNC_FALSE */
int tnc_contact_keeps_previous_wheel_orientation(const tnc_contact *p_contact);

/* Rigid ring */

/* contact, belt record => free-rolling belt deflection for a motorcycle rigid ring: the contour
 * hung from the belt centre against the road plane of the contact's last deflection (on the
 * enveloping contact, that of its result, which the cache and an image carry) */
double tnc_contact_get_belt_deflection_free_rolling(const tnc_contact *p_contact,
                                                    const tnc_belt_geometry *p_belt_geometry);
/* contact, step data => belt contact frame and belt unit radius in the step's frames; 0 or -1 */
int tnc_ring_ring_set_contact(const tnc_contact *p_contact, tnc_step_data *p_step_data);

/* Members shared by several methods */

/* road, contact data => road evaluate slot on roadContour; its status */
int tnc_contact_evaluate_road_wrapper(tnc_road *p_road, tnc_contact_data *p_contact_data);
/* frames, contact data => nothing to update; 0 */
int tnc_contact_transformation_update(const tnc_transformations *p_transformations,
                                      tnc_contact_data *p_contact_data);
/* road, wheel input, tyre properties, step, frames, time => wheel-frame origin and normal
 * from an independent four-point sample; 0 or -1 */
int tnc_contact_set_W_frame_rcp(tnc_road *p_road, const tnc_wheel_input *p_wheel_input,
                                const tnc_tyre_properties *p_tyre_properties, const tnc_step_data *p_step_data,
                                const tnc_transformations *p_transformations, const double *p_time,
                                tnc_road_contact *p_road_contact);
/* as above for the moving road: contact point and normal copied; 0 */
int tnc_contact_set_W_frame_rcp_moving_road(tnc_road *p_road, const tnc_wheel_input *p_wheel_input,
                                            const tnc_tyre_properties *p_tyre_properties,
                                            const tnc_step_data *p_step_data,
                                            const tnc_transformations *p_transformations, const double *p_time,
                                            tnc_road_contact *p_road_contact);
/* as above for a motorcycle tyre on the moving road: the origin and normal that the evaluation
 * found where the wheel plane cuts the plane are kept; 0 */
int tnc_contact_set_W_frame_rcp_moving_road_motorcycle(tnc_road *p_road, const tnc_wheel_input *p_wheel_input,
                                                       const tnc_tyre_properties *p_tyre_properties,
                                                       const tnc_step_data *p_step_data,
                                                       const tnc_transformations *p_transformations,
                                                       const double *p_time, tnc_road_contact *p_road_contact);

#ifdef __cplusplus
}
#endif
