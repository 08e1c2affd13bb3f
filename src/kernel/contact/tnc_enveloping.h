#pragma once
/* Enveloping contact: a grid of super-ellipses (the tyre's lower contour) is placed on the road
 * under the contact patch in four rows, each ellipse is lifted until it touches the road, and
 * the lifted rows give the effective road plane. Creation, placement and per-step data, road
 * sampling with the lift search, and the effective plane. */

#include "generic/tnc_types.h"
#include "kernel/contact/tnc_contact.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Patch sides: the two long rows along the patch, then the front and rear rows across it. */
enum {
    TNC_SIDE_LEFT = 0,
    TNC_SIDE_RIGHT = 1,
    TNC_SIDE_FRONT = 2,
    TNC_SIDE_REAR = 3,
    TNC_SIDE_COUNT = 4
};

/* Limits of what one contact accepts; larger set-ups are refused at creation. */
#define TNC_ENVELOPING_MAX_ELLIPSES_PER_ROW 1000
#define TNC_ENVELOPING_MAX_POINTS_PER_ELLIPSE 20001
#define TNC_ENVELOPING_MAX_PRESAMPLED_POINTS 100000

/* One index range [begin, end) of roadContour. */
typedef struct tnc_enveloping_index_range {
    unsigned int begin;
    unsigned int end;
} tnc_enveloping_index_range;

/* The enveloping record of a contact. */
struct tnc_contact_data_enveloping {
    double time;
    double road_increment; /* ROAD_INCREMENT */
    double shift;          /* ELLIPS_SHIFT */
    tnc_road_contour untransformedEllipseData; /* reference ellipse, own frame: point k at (x_k, 0) */
    tnc_road_contour roadDataPerEllipse;       /* the same points placed on the road for one ellipse */
    TNC_VECTOR *ellipse_points;                /* (x_k, 0, z_k) */
    int ellipseNumberOfPoints;                 /* odd */
    tnc_enveloping_index_range side_ranges[TNC_SIDE_COUNT];
    double shifted_pitch;
    TNC_VECTOR_2D projected_lowest_point;
    TNC_VECTOR_2D heading; /* previous wheel orientation, not normalised */
    double single_point_height;
    double single_point_friction_x;
    double single_point_friction_y;
    double single_point_curvature;
    /* Fixed at creation. */
    unsigned int ellipses_width;  /* NW */
    unsigned int ellipses_length; /* NL */
    double max_patch_length;      /* the longest contact patch placed: the tyre's diameter */
    tnc_road_contour presampledRoad; /* capacity for the longest presampled row */
    unsigned int presampled_capacity;
    tnc_road_contour singlePoint; /* one query point */
    TNC_VECTOR_2D *turned_reference; /* the reference contour turned by the heading below */
    TNC_VECTOR_2D turned_heading;
    double *row_positions;           /* its points' places along a presampled row, in steps */
    /* Of this evaluation. */
    double patch_length; /* contact_patch_length as placed: finite, in [0, max_patch_length] */
    double patch_width;  /* contact_patch_width as placed: finite, at least 0 */
    int road_failed;     /* a road query of this evaluation failed or gave a non-finite value */
};

/* Creation and set-up */

/* tyre properties => 0 when every enveloping property is finite and at least its table minimum,
 * else -1 after an ERROR naming the property */
int tnc_enveloping_check_tyre_properties(const tnc_tyre_properties *p_tyre_properties);
/* parameters, contact data => ellipse contour points, enveloping record, reference ellipse, side
 * ranges and presample buffer; 0 or -1 */
int tnc_enveloping_init(const tnc_contact_parameters *p_parameters, tnc_contact_data *p_contact_data);
/* as tnc_enveloping_init, plus the motorcycle record; 0 or -1 */
int tnc_enveloping_init_motorcycle(const tnc_contact_parameters *p_parameters, tnc_contact_data *p_contact_data);
/* contact data => everything tnc_enveloping_init allocated freed; 0 */
int tnc_enveloping_delete(tnc_contact_data *p_contact_data);
/* as tnc_enveloping_delete, plus the motorcycle record; 0 */
int tnc_enveloping_delete_motorcycle(tnc_contact_data *p_contact_data);
/* parameters, contact data => enveloping record with both contours, ellipse points and presample
 * buffer; 0 or -1 */
int tnc_enveloping_allocate_contact_data_custom(const tnc_contact_parameters *p_parameters,
                                                tnc_contact_data *p_contact_data);
/* n, contact data => both ellipse contours of n points; 0 or -1 */
int tnc_enveloping_allocate_ellipse_contours(unsigned int n, tnc_contact_data *p_contact_data);
/* n, enveloping record => n ellipse points; 0 or -1 */
int tnc_enveloping_allocate_ellipse_points(unsigned int n, tnc_contact_data_enveloping *p_enveloping);
/* parameters, contact data => reference ellipse, heading (1, 0), road increment and shift; 0 */
int tnc_enveloping_initialize_contact_data_enveloping(const tnc_contact_parameters *p_parameters,
                                                      tnc_contact_data *p_contact_data);

/* Formulas */

/* ELLIPS_LENGTH, ELLIPS_HEIGHT, ELLIPS_ORDER, ELLIPS_MAX_STEP, R0, ROAD_INCREMENT => points on the
 * reference ellipse (odd); 0 when they would be more than TNC_ENVELOPING_MAX_POINTS_PER_ELLIPSE */
int tnc_calculate_number_of_points_on_ellipse(double ellips_length, double ellips_height, double order,
                                              double max_step, double r0, double road_increment);
/* ROAD_INCREMENT => ellipse sampling step max(0.3 ROAD_INCREMENT, 0.001) */
double tnc_calculate_ellipse_sampling_step(double road_increment);
/* x, a_e, b_e, order => height of the ellipse contour above its lowest point */
double tnc_enveloping_calculate_z_ellipse(double x, double a_e, double b_e, double order);
/* NW, NL => 2 NW + 2 NL */
unsigned int tnc_calculate_number_of_ellipses_enveloping(unsigned int nw, unsigned int nl);
/* z, r => r - z */
double tnc_enveloping_calculate_height_ellipse_road_combined(double z, double r);
/* heading, x, y => x h0 - y h1 */
double tnc_transform_dx(const TNC_VECTOR_2D *p_heading, double x, double y);
/* heading, x, y => x h1 + y h0 */
double tnc_transform_dy(const TNC_VECTOR_2D *p_heading, double x, double y);

/* Per step (placement, data, cache, heading) */

/* wheel input, tyre properties, step, frames, time => generic copy, projected lowest point, time; 0 */
int tnc_enveloping_set_data(const tnc_wheel_input *p_wheel_input, const tnc_tyre_properties *p_tyre_properties,
                            const tnc_step_data *p_step_data, const tnc_transformations *p_transformations,
                            const double *p_time, tnc_contact_data *p_contact_data);
/* as tnc_enveloping_set_data, plus the motorcycle record; 0 */
int tnc_enveloping_set_data_motorcycle(const tnc_wheel_input *p_wheel_input,
                                       const tnc_tyre_properties *p_tyre_properties,
                                       const tnc_step_data *p_step_data, const tnc_transformations *p_transformations,
                                       const double *p_time, tnc_contact_data *p_contact_data);
/* cached wheel centre, wheel centre, valid => true when the cached result may be reused */
int tnc_enveloping_use_cached_data(const TNC_VECTOR *p_cached_wheel_centre, const TNC_VECTOR *p_wheel_centre,
                                   int cache_valid);
/* road, contact data => external_curvature from a one-point query at the wheel centre; 0 */
int tnc_enveloping_set_external_curvature(tnc_road *p_road, tnc_contact_data *p_contact_data);
/* parameters, contact data => curvature factor and the ellipse centres in roadContour; 0 */
int tnc_enveloping_determine_road_contour(const tnc_contact_parameters *p_parameters,
                                          tnc_contact_data *p_contact_data);
/* same as tnc_enveloping_determine_road_contour */
int tnc_enveloping_determine_ellipse_centers_positions(const tnc_contact_parameters *p_parameters,
                                                       tnc_contact_data *p_contact_data);
/* frames, contact data => heading = x and y of the road-aligned frame's x axis; 0 */
int tnc_enveloping_set_transformation_update(const tnc_transformations *p_transformations,
                                             tnc_contact_data *p_contact_data);
/* contact data => stored heading; 0 */
int tnc_enveloping_get_previous_wheel_orientation(const tnc_contact_data *p_contact_data, TNC_VECTOR_2D *p_heading);
/* contact data, heading => stored; 0 */
int tnc_enveloping_set_previous_wheel_orientation(tnc_contact_data *p_contact_data, const TNC_VECTOR_2D *p_heading);
/* enveloping record => the heading to place with: the stored one, or (1, 0) when it is zero or not finite */
TNC_VECTOR_2D tnc_enveloping_usable_heading(const tnc_contact_data_enveloping *p_enveloping);

/* Road sampling and lift search */

/* road, contact data => lift heights of every ellipse and the single-point values; 0, or -1 when a
 * road query failed or gave a non-finite value (the buffers then hold defined values) */
int tnc_enveloping_sample_road(tnc_road *p_road, tnc_contact_data *p_contact_data);
/* side, contact data, road => front or rear row sampled ellipse by ellipse; status of the last query */
int tnc_enveloping_evaluate_road(int side, tnc_contact_data *p_contact_data, tnc_road *p_road);
/* side, contact data, road => left or right row from one presampled road line; 0 or -1 */
int tnc_enveloping_evaluate_road_patch_side_with_presampling(int side, tnc_contact_data *p_contact_data,
                                                             tnc_road *p_road);
/* enveloping record, centre point => lift height L (height) and shifted lift L_s (curvature); 0 */
int tnc_enveloping_find_max_height(const tnc_contact_data_enveloping *p_enveloping,
                                   tnc_road_contour_point *p_centre);
/* enveloping record, centre point, contact data => edge warning once per tyre; 0 */
int tnc_enveloping_check_ellipse_border_conditions(const tnc_contact_data_enveloping *p_enveloping,
                                                   const tnc_road_contour_point *p_centre,
                                                   tnc_contact_data *p_contact_data);
/* contact data => presample length Lp = ELLIPS_SHIFT 2a + 2 |x_last| */
double tnc_enveloping_calculate_pre_evaluate_range(const tnc_contact_data *p_contact_data);
/* Lp, road increment, capacity => number of presampled points, in [2, capacity] */
unsigned int tnc_enveloping_calculate_pre_evaluated_point_count(double length, double road_increment,
                                                                unsigned int capacity);
/* Lp, N, query => relative positions Lp j / (N - 1) - Lp / 2, y = 0; 0 */
int tnc_enveloping_calculate_pre_evaluated_contour_relative_positions(double length, unsigned int n,
                                                                      tnc_road_contour *p_query);
/* points, range, out => midpoint of the range's first and last point; 0 */
int tnc_enveloping_calculate_center_position_for_index_range(const tnc_road_contour_point *p_points,
                                                             const tnc_enveloping_index_range *p_range,
                                                             TNC_VECTOR_2D *p_out);
/* presampled query, ellipse query => ellipse heights interpolated from the presampled line; 0 */
int tnc_enveloping_road_contour_interpolate_height(const tnc_road_contour *p_presampled,
                                                   tnc_road_contour *p_ellipse);
/* enveloping record => reference contour and its time copied into roadDataPerEllipse; 0 */
int tnc_enveloping_reset_road_data_per_ellipse(tnc_contact_data_enveloping *p_enveloping);
/* a, b => horizontal distance */
double tnc_road_contour_point_horizontal_distance(const tnc_road_contour_point *p_a,
                                                  const tnc_road_contour_point *p_b);

/* Effective road plane */

/* parameters, contour, contact data => effective plane with the car contact point; 0 or -1 */
int tnc_enveloping_evaluate(const tnc_contact_parameters *p_parameters, tnc_road_contour *p_road_contour,
                            tnc_contact_data *p_contact_data, tnc_road_contact *p_road_contact);
/* parameters, contour, contact data => effective plane with the motorcycle contact point and the
 * contour deflection; 0, or -1 when the deflection's frame or camber failed */
int tnc_enveloping_evaluate_motorcycle(const tnc_contact_parameters *p_parameters, tnc_road_contour *p_road_contour,
                                       tnc_contact_data *p_contact_data, tnc_road_contact *p_road_contact);
/* a, b, length => pitch (a - b) / length, scaled down linearly to 0 below a length of 0.01 */
double tnc_calculate_effective_road_pitch_angle(double a, double b, double length);
/* a, b, width => (b - a) / max(width, 0.01) */
double tnc_calculate_effective_road_bank_angle(double a, double b, double width);
/* a, b, road increment => (b - a) / max(0.3 road increment, 0.001) */
double tnc_calculate_effective_curvature(double a, double b, double road_increment);
/* pitch, a, b, width => unit(pitch, (b - a) / max(width, 0.01), 1) */
TNC_VECTOR tnc_calculate_effective_road_normal(double pitch, double a, double b, double width, int *p_status);
/* pitch, a, b, width, heading => that normal turned about z by the heading */
TNC_VECTOR tnc_calculate_effective_unit_normal_in_global_frame(double pitch, double a, double b, double width,
                                                               const TNC_VECTOR_2D *p_heading, int *p_status);
/* contact data, road contact => deflection step with the vertical as normal; status */
int tnc_enveloping_deflection(tnc_contact_data *p_contact_data, tnc_road_contact *p_road_contact);
/* contact data (this step's rim and contour), road contact (contact point), belt centre => the
 * contour's free-rolling deflection below the belt centre: the deflection step with the belt centre
 * for the wheel centre, whatever the motorcycle record holds */
double tnc_enveloping_belt_deflection(const tnc_contact_data *p_contact_data, const tnc_road_contact *p_road_contact,
                                      const TNC_VECTOR *p_belt_centre);

#ifdef __cplusplus
}
#endif
