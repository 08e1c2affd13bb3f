// Enveloping contact: the effective road plane from the lifted ellipse rows (height, pitch,
// bank, normal, effective curvature, contact point) and the single-point values.

#include <cmath>

#include "generic/tnc_checks.h"
#include "generic/tnc_log.h"
#include "generic/tnc_vector.h"
#include "kernel/contact/tnc_contact_generic.h"
#include "kernel/contact/tnc_enveloping.h"
#include "kernel/contact/tnc_motorcycle_contact.h"

namespace {

// Below this length or width the pitch and bank are no longer divided by it.
constexpr double min_patch_dimension = 0.01;

typedef double (*point_value)(const tnc_road_contour_point *);

// point => its lift height
double lift_height(const tnc_road_contour_point *p_point)
{
    return p_point->height;
}

// point => its shifted lift height (kept in the curvature member)
double shifted_lift_height(const tnc_road_contour_point *p_point)
{
    return p_point->curvature;
}

// contact data, side, getter, start value => (start + sum over the side) / ellipses on the side (1 if none)
double side_mean(const tnc_contact_data *p_contact_data, int side, point_value value, double start)
{
    const tnc_enveloping_index_range range = p_contact_data->enveloping_data->side_ranges[side];
    double sum = start;
    for (unsigned int i = range.begin; i < range.end; ++i) {
        sum += value(&p_contact_data->roadContour.road_contour_points[i]);
    }
    const unsigned int count = range.end > range.begin ? range.end - range.begin : 1;
    return sum / count;
}

// contact data, getter => pitch from the rear-minus-front difference of the getter's side means
double pitch_from(const tnc_contact_data *p_contact_data, point_value value)
{
    const tnc_contact_data_enveloping *p_enveloping = p_contact_data->enveloping_data;
    const double h_sp = p_enveloping->single_point_height;
    return tnc_calculate_effective_road_pitch_angle(side_mean(p_contact_data, TNC_SIDE_REAR, value, h_sp),
                                                    side_mean(p_contact_data, TNC_SIDE_FRONT, value, h_sp),
                                                    p_enveloping->shift * p_enveloping->patch_length);
}

typedef int (*contact_point_function)(tnc_contact_data *, tnc_road_contact *);

// contact data (this step's rim), centre, motorcycle record, road contact (contact point) => the
// contour's deflection step below the centre with the vertical as normal, into the record and the
// road contact; its status
int deflect_contour(const tnc_contact_data *p_contact_data, const TNC_VECTOR *p_centre,
                    tnc_contact_data_motorcycle *p_motorcycle, tnc_road_contact *p_road_contact)
{
    TNC_VECTOR vertical;
    tnc_set_base_vector_z(&vertical);
    const TNC_VECTOR road_point = p_road_contact->effective_road_contact_point_position;
    return tnc_contact_set_deflection_motorcycle(&p_contact_data->rim_orientation, p_centre, &road_point, &vertical,
                                                 p_motorcycle, p_road_contact);
}

// contact data, road contact => car contact point: the wheel plane meets the horizontal plane at the
// effective height; 0 or -1
int car_contact_point(tnc_contact_data *p_contact_data, tnc_road_contact *p_road_contact)
{
    TNC_VECTOR vertical;
    tnc_set_base_vector_z(&vertical);
    return tnc_generic_set_road_contact_point_impl(&p_contact_data->wheel_centre, &p_contact_data->rim_orientation,
                                                   &vertical, p_road_contact->effective_road_height,
                                                   &p_road_contact->effective_road_contact_point_position);
}

// contact data, road contact => motorcycle contact point: the projected lowest point at the
// effective height; 0
int motorcycle_contact_point(tnc_contact_data *p_contact_data, tnc_road_contact *p_road_contact)
{
    const TNC_VECTOR_2D &lowest = p_contact_data->enveloping_data->projected_lowest_point;
    p_road_contact->effective_road_contact_point_position =
        TNC_VECTOR{lowest.x, lowest.y, p_road_contact->effective_road_height};
    return TNC_SUCCESS;
}

// parameters, contact data, contact-point function, road contact => the common evaluation; the
// contact point's status
int enveloping_evaluate_impl(const tnc_contact_parameters *p_parameters, tnc_contact_data *p_contact_data,
                             contact_point_function contact_point, tnc_road_contact *p_road_contact)
{
    (void)p_parameters;
    tnc_contact_data_enveloping *p_enveloping = p_contact_data->enveloping_data;
    const double h_sp = p_enveloping->single_point_height;
    const double width = p_enveloping->patch_width;

    const double start = p_contact_data->roadContour.nr_of_contour_points != 0 ? 0.0 : h_sp;
    p_road_contact->effective_road_height = 0.5 * (side_mean(p_contact_data, TNC_SIDE_FRONT, lift_height, start) +
                                                   side_mean(p_contact_data, TNC_SIDE_REAR, lift_height, start));
    p_road_contact->effective_road_pitch_angle = pitch_from(p_contact_data, lift_height);
    const double left = side_mean(p_contact_data, TNC_SIDE_LEFT, lift_height, h_sp);
    const double right = side_mean(p_contact_data, TNC_SIDE_RIGHT, lift_height, h_sp);
    p_road_contact->effective_road_bank_angle = tnc_calculate_effective_road_bank_angle(right, left, width);
    int normal_status = TNC_SUCCESS;
    const TNC_VECTOR_2D heading = tnc_enveloping_usable_heading(p_enveloping);
    p_road_contact->effective_road_normal = tnc_calculate_effective_unit_normal_in_global_frame(
        p_road_contact->effective_road_pitch_angle, left, right, width, &heading, &normal_status);
    p_road_contact->effective_road_friction_coefficient_x = p_enveloping->single_point_friction_x;
    p_road_contact->effective_road_friction_coefficient_y = p_enveloping->single_point_friction_y;
    const int status = contact_point(p_contact_data, p_road_contact);
    p_enveloping->shifted_pitch = pitch_from(p_contact_data, shifted_lift_height);
    // Clamped as the other contacts clamp it: the vertical load takes it as it is.
    p_road_contact->external_road_curvature =
        tnc_generic_calculate_limited_curvature(p_enveloping->single_point_curvature);
    p_road_contact->effective_road_curvature = tnc_calculate_effective_curvature(
        p_road_contact->effective_road_pitch_angle, p_enveloping->shifted_pitch, p_enveloping->road_increment);
    tnc_generic_set_total_road_velocity(p_road_contact);
    tnc_generic_set_road_angular_velocity(p_road_contact);
    return status;
}

} // namespace

double tnc_calculate_effective_road_pitch_angle(double a, double b, double length)
{
    const double difference = a - b;
    if (length > min_patch_dimension) {
        return difference / length;
    }
    // A patch shorter than 0.01 fades the pitch out linearly instead of dividing by almost nothing.
    return (difference / min_patch_dimension) * (length > 0.0 ? length : 0.0) / min_patch_dimension;
}

double tnc_calculate_effective_road_bank_angle(double a, double b, double width)
{
    return (b - a) / (width > min_patch_dimension ? width : min_patch_dimension);
}

double tnc_calculate_effective_curvature(double a, double b, double road_increment)
{
    const double step = 0.3 * road_increment;
    return (b - a) / (step > 0.001 ? step : 0.001);
}

TNC_VECTOR tnc_calculate_effective_road_normal(double pitch, double a, double b, double width, int *p_status)
{
    TNC_REQUIRE(p_status != NULL);
    const TNC_VECTOR normal{pitch, tnc_calculate_effective_road_bank_angle(a, b, width), 1.0};
    return tnc_normalize_vector(normal, p_status);
}

TNC_VECTOR tnc_calculate_effective_unit_normal_in_global_frame(double pitch, double a, double b, double width,
                                                               const TNC_VECTOR_2D *p_heading, int *p_status)
{
    TNC_REQUIRE(p_heading != NULL);
    const TNC_VECTOR v = tnc_calculate_effective_road_normal(pitch, a, b, width, p_status);
    return TNC_VECTOR{tnc_transform_dx(p_heading, v.x, v.y), tnc_transform_dy(p_heading, v.x, v.y), v.z};
}

int tnc_enveloping_deflection(tnc_contact_data *p_contact_data, tnc_road_contact *p_road_contact)
{
    TNC_REQUIRE(p_contact_data != NULL && p_contact_data->customTyreType != NULL && p_road_contact != NULL);
    return deflect_contour(p_contact_data, &p_contact_data->wheel_centre, p_contact_data->customTyreType,
                           p_road_contact);
}

double tnc_enveloping_belt_deflection(const tnc_contact_data *p_contact_data, const tnc_road_contact *p_road_contact,
                                      const TNC_VECTOR *p_belt_centre)
{
    TNC_REQUIRE(p_contact_data != NULL && p_contact_data->customTyreType != NULL && p_road_contact != NULL);
    TNC_REQUIRE(p_belt_centre != NULL);
    // Worked out anew from the result rather than read from what the last sampling left in the
    // motorcycle record: a result served from the cache, or restored with an image, brings no record.
    tnc_contact_data_motorcycle contour = *p_contact_data->customTyreType;
    tnc_road_contact deflected = *p_road_contact;
    (void)deflect_contour(p_contact_data, p_belt_centre, &contour, &deflected);
    return deflected.deflection_free_rolling;
}

int tnc_enveloping_evaluate(const tnc_contact_parameters *p_parameters, tnc_road_contour *p_road_contour,
                            tnc_contact_data *p_contact_data, tnc_road_contact *p_road_contact)
{
    TNC_REQUIRE(p_contact_data != NULL && p_contact_data->enveloping_data != NULL && p_road_contact != NULL);
    (void)p_road_contour;
    return enveloping_evaluate_impl(p_parameters, p_contact_data, car_contact_point, p_road_contact);
}

int tnc_enveloping_evaluate_motorcycle(const tnc_contact_parameters *p_parameters, tnc_road_contour *p_road_contour,
                                       tnc_contact_data *p_contact_data, tnc_road_contact *p_road_contact)
{
    TNC_REQUIRE(p_contact_data != NULL && p_contact_data->enveloping_data != NULL && p_road_contact != NULL);
    (void)p_road_contour;
    enveloping_evaluate_impl(p_parameters, p_contact_data, motorcycle_contact_point, p_road_contact);
    // A contour deflection without a frame or camber angle is a failed evaluation, not a zero load.
    return tnc_enveloping_deflection(p_contact_data, p_road_contact);
}
