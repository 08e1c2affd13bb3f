// Contact pieces shared by several methods: data copy, four-point contour, reducers,
// four-point normal and the wheel-plane/road-plane intersection.

#include "kernel/contact/tnc_contact_generic.h"

#include <cmath>

#include "generic/tnc_checks.h"
#include "generic/tnc_log.h"
#include "generic/tnc_numerics.h"
#include "generic/tnc_vector.h"
#include "kernel/dynamics/tnc_step_data.h"

namespace {

// The reducers and the normal work on at most four query points.
constexpr unsigned int max_reduced_points = 4;

// Road curvature the vertical load is formed with, in 1/m, either sign.
constexpr double max_road_curvature = 2.0;

// points, count => how many of them the reducers read
unsigned int reduced_count(unsigned int count)
{
    // Both the check and the cap keep the count within the four-element arrays used by the
    // callers. The cap still bounds their loops if execution goes on past the check.
    TNC_REQUIRE(count <= max_reduced_points);
    return count < max_reduced_points ? count : max_reduced_points;
}

// points, count, lower, upper, limit quantity => mean of a member clamped with limit warnings
template <typename Member>
double clamped_mean(const tnc_road_contour_point *p_points, unsigned int count, Member member, double lower,
                    double upper, int quantity, double (*mean)(const double *, unsigned int))
{
    // The mean reads the first n values alone, all written below.
    double values[max_reduced_points];
    const unsigned int n = reduced_count(count);
    // Each point is limited before the mean is taken, so one extreme point cannot dominate. With
    // an upper limit of 2.0, the values 0.8, 0.8, 0.8 and 5.0 give 4.4 / 4 = 1.1, whereas limiting
    // the plain mean of 1.85 would change nothing.
    for (unsigned int i = 0; i < n; ++i) {
        values[i] = tnc_enforce_limits_with_warnings(lower, p_points[i].*member, upper, quantity);
    }
    return mean(values, n);
}

} // namespace

// Loads the contact data with the inputs of this evaluation. It has to run before the road is
// sampled, which needs the time in roadContour, and before the normal and the contact point are
// computed, which read the free radius, wheel centre and rim orientation from here. The tyre
// properties are accepted only to fit the signature of the set_contact_data slot.
int tnc_generic_set_data(const tnc_wheel_input *p_wheel_input, const tnc_tyre_properties *p_tyre_properties,
                         const tnc_step_data *p_step_data, const tnc_transformations *p_transformations,
                         const double *p_time, tnc_contact_data *p_contact_data)
{
    TNC_REQUIRE(p_wheel_input != NULL && p_step_data != NULL && p_transformations != NULL);
    TNC_REQUIRE(p_time != NULL && p_contact_data != NULL);
    (void)p_tyre_properties;
    p_contact_data->wheel_centre = p_wheel_input->position;
    p_contact_data->free_radius = p_step_data->free_radius;
    p_contact_data->rim_orientation = p_transformations->rim_to_global;
    p_contact_data->roadContour.time = *p_time;
    return TNC_SUCCESS;
}

// Places the points at the corners of a square with side 2r around (xc, yc), along the global
// axes. The caller must provide an array with room for four points. Only x and y are written, so
// heights, friction and curvature are not valid until the road has been evaluated on this contour.
int tnc_generic_determine_four_point_road_contour(tnc_contact_data *p_contact_data, double xc, double yc, double r)
{
    TNC_REQUIRE(p_contact_data != NULL);
    TNC_REQUIRE(p_contact_data->roadContour.road_contour_points != NULL);
    // The order of the corners is a contract with
    // tnc_generic_calculate_effective_normal_four_points, which takes the slopes from heights 0 to
    // 3 by position. Reordering the rows here without changing the formula there would tilt the
    // normal the wrong way.
    static const double signs[max_reduced_points][2] = {{1.0, 1.0}, {1.0, -1.0}, {-1.0, 1.0}, {-1.0, -1.0}};
    tnc_road_contour_point *p_points = p_contact_data->roadContour.road_contour_points;
    for (unsigned int i = 0; i < max_reduced_points; ++i) {
        p_points[i].x = xc + signs[i][0] * r;
        p_points[i].y = yc + signs[i][1] * r;
    }
    p_contact_data->roadContour.nr_of_contour_points = max_reduced_points;
    return TNC_SUCCESS;
}

double tnc_generic_calculate_effective_road_height(const double *p_values, unsigned int n)
{
    return tnc_compute_average(p_values, n);
}

double tnc_generic_calculate_effective_road_friction(const double *p_values, unsigned int n)
{
    return tnc_compute_average(p_values, n);
}

double tnc_generic_calculate_effective_road_curvature(const double *p_values, unsigned int n)
{
    return tnc_compute_average(p_values, n);
}

// Heights are averaged without limits, unlike friction and curvature. On an evenly sloping road
// the offsets cancel: 1.01, 1.01, 0.99 and 0.99 give 1.0, the height at the centre of the square.
int tnc_generic_set_effective_height(const tnc_road_contour_point *p_points, unsigned int count,
                                     tnc_road_contact *p_road_contact)
{
    TNC_REQUIRE(p_points != NULL && p_road_contact != NULL);
    double heights[max_reduced_points] = {0.0, 0.0, 0.0, 0.0};
    const unsigned int n = reduced_count(count);
    for (unsigned int i = 0; i < n; ++i) {
        heights[i] = p_points[i].height;
    }
    p_road_contact->effective_road_height = tnc_generic_calculate_effective_road_height(heights, n);
    return TNC_SUCCESS;
}

TNC_VECTOR tnc_generic_calculate_effective_normal_four_points(double h0, double h1, double h2, double h3,
                                                              double radius)
{
    TNC_VECTOR normal;
    normal.x = (-h0 - h1 + h2 + h3) / radius;
    normal.y = (h1 - h0 - h2 + h3) / radius;
    normal.z = 1.0;
    return normal;
}

int tnc_generic_set_effective_normal(const tnc_contact_data *p_contact_data, const tnc_road_contour_point *p_points,
                                     unsigned int count, tnc_road_contact *p_road_contact)
{
    TNC_REQUIRE(p_contact_data != NULL && p_points != NULL && p_road_contact != NULL);
    // The formula reads heights 0 to 3, so averaging over fewer points, as the other reducers do,
    // is not possible here. The caller gets a zero normal together with -1 and must not go on to
    // use it as a direction.
    if (count < max_reduced_points) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: four road points are needed for the road normal.");
        tnc_set_zero_vector(&p_road_contact->effective_road_normal);
        return -1;
    }
    int status = TNC_SUCCESS;
    // The free radius serves as the divisor, which ties the sampling offset to a quarter of it.
    // The z component of 1 keeps the length at 1 or more for finite slopes, so normalising does
    // not meet a zero vector.
    const TNC_VECTOR normal = tnc_generic_calculate_effective_normal_four_points(
        p_points[0].height, p_points[1].height, p_points[2].height, p_points[3].height, p_contact_data->free_radius);
    p_road_contact->effective_road_normal = tnc_normalize_vector(normal, &status);
    return status;
}

int tnc_generic_set_effective_friction_x(const tnc_road_contour_point *p_points, unsigned int count,
                                         tnc_road_contact *p_road_contact)
{
    TNC_REQUIRE(p_points != NULL && p_road_contact != NULL);
    p_road_contact->effective_road_friction_coefficient_x =
        clamped_mean(p_points, count, &tnc_road_contour_point::mu_x, TNC_EPS, 2.0, TNC_LIMIT_LONGITUDINAL_FRICTION,
                     tnc_generic_calculate_effective_road_friction);
    return TNC_SUCCESS;
}

int tnc_generic_set_effective_friction_y(const tnc_road_contour_point *p_points, unsigned int count,
                                         tnc_road_contact *p_road_contact)
{
    TNC_REQUIRE(p_points != NULL && p_road_contact != NULL);
    p_road_contact->effective_road_friction_coefficient_y =
        clamped_mean(p_points, count, &tnc_road_contour_point::mu_y, TNC_EPS, 2.0, TNC_LIMIT_LATERAL_FRICTION,
                     tnc_generic_calculate_effective_road_friction);
    return TNC_SUCCESS;
}

// The sign is kept through limiting and averaging, so crests and hollows among the points offset
// each other. The result goes to external_road_curvature, while effective_road_curvature is set
// separately.
int tnc_generic_set_effective_curvature_external(const tnc_road_contour_point *p_points, unsigned int count,
                                                 tnc_road_contact *p_road_contact)
{
    TNC_REQUIRE(p_points != NULL && p_road_contact != NULL);
    p_road_contact->external_road_curvature =
        clamped_mean(p_points, count, &tnc_road_contour_point::curvature, -max_road_curvature, max_road_curvature,
                     TNC_LIMIT_CURVATURE,
                     tnc_generic_calculate_effective_road_curvature);
    return TNC_SUCCESS;
}

// Applies the same limits of -2 to 2 per metre, a radius no tighter than 0.5 m, to a single
// curvature that does not come from contour points.
double tnc_generic_calculate_limited_curvature(double curvature)
{
    return tnc_enforce_limits_with_warnings(-max_road_curvature, curvature, max_road_curvature, TNC_LIMIT_CURVATURE);
}

// Writes an explicit zero because the record may still hold the value of an earlier evaluation.
// The bank, pitch and velocity setters below do the same for their members.
int tnc_generic_set_effective_curvature(tnc_road_contact *p_road_contact)
{
    TNC_REQUIRE(p_road_contact != NULL);
    p_road_contact->effective_road_curvature = 0.0;
    return TNC_SUCCESS;
}

int tnc_generic_set_effective_angle_bank(tnc_road_contact *p_road_contact)
{
    TNC_REQUIRE(p_road_contact != NULL);
    p_road_contact->effective_road_bank_angle = 0.0;
    return TNC_SUCCESS;
}

int tnc_generic_set_effective_angle_pitch(tnc_road_contact *p_road_contact)
{
    TNC_REQUIRE(p_road_contact != NULL);
    p_road_contact->effective_road_pitch_angle = 0.0;
    return TNC_SUCCESS;
}

int tnc_generic_set_total_road_velocity(tnc_road_contact *p_road_contact)
{
    TNC_REQUIRE(p_road_contact != NULL);
    return tnc_set_zero_vector(&p_road_contact->road_total_velocity);
}

int tnc_generic_set_road_angular_velocity(tnc_road_contact *p_road_contact)
{
    TNC_REQUIRE(p_road_contact != NULL);
    return tnc_set_zero_vector(&p_road_contact->road_angular_velocity);
}

// Intersects the road plane with the line from the wheel centre along the projected normal. The
// spin axis must have unit length for the projection to lie in the wheel plane. *p_status is
// written only on failure, so the caller has to set it to success first.
TNC_VECTOR tnc_generic_calculate_rcp_coordinates(const TNC_VECTOR *p_road_point, const TNC_VECTOR *p_wheel_centre,
                                                 const TNC_VECTOR *p_spin_axis, const TNC_VECTOR *p_normal,
                                                 int *p_status)
{
    TNC_REQUIRE(p_road_point != NULL && p_wheel_centre != NULL && p_spin_axis != NULL && p_normal != NULL);
    TNC_REQUIRE(p_status != NULL);
    // The road normal projected into the wheel plane points from the centre to the contact point.
    const TNC_VECTOR direction = tnc_add_vecvec(1.0, *p_normal, -tnc_dot_product(*p_spin_axis, *p_normal), *p_spin_axis);
    // For unit vectors this equals 1 - (axis · normal)², which falls to zero as the wheel lies
    // flat on the road.
    const double denominator = tnc_dot_product(*p_normal, direction);
    // The negated comparison also rejects a NaN denominator, which a plain "less than or equal"
    // test would let through.
    if (!(std::fabs(denominator) > TNC_EPS2)) {
        *p_status = -1;
        TNC_VECTOR zero;
        tnc_set_zero_vector(&zero);
        return zero;
    }
    // On a level road (normal exactly (0, 0, 1)) the x and y terms are exact zeros, so any point of
    // the plane gives the bits of the height difference alone.
    const TNC_VECTOR centre_to_road = tnc_add_vecvec(1.0, *p_road_point, -1.0, *p_wheel_centre);
    // t is negative when the centre is above the road, and the division makes up for the direction
    // not being unit length. For a level road, centre height 0.3 and spin axis (0, 0.8, 0.6), the
    // direction is (0, -0.48, 0.64) and t = -0.3 / 0.64 = -0.46875, so the point lies 0.225
    // sideways at height 0.
    const double t = tnc_dot_product(centre_to_road, *p_normal) / denominator;
    return tnc_add_vecvec(1.0, *p_wheel_centre, t, direction);
}

int tnc_generic_set_road_contact_point_impl(const TNC_VECTOR *p_wheel_centre, const TNC_MATRIX *p_rim_orientation,
                                            const TNC_VECTOR *p_normal, double height, TNC_VECTOR *p_out)
{
    TNC_REQUIRE(p_wheel_centre != NULL);
    // The height is taken to hold vertically below the wheel centre, so the road plane is fixed by
    // that point and the normal.
    TNC_VECTOR road_point = *p_wheel_centre;
    road_point.z = height;
    return tnc_generic_set_road_contact_point_through(p_wheel_centre, p_rim_orientation, p_normal, &road_point, p_out);
}

int tnc_generic_set_road_contact_point_through(const TNC_VECTOR *p_wheel_centre, const TNC_MATRIX *p_rim_orientation,
                                               const TNC_VECTOR *p_normal, const TNC_VECTOR *p_road_point,
                                               TNC_VECTOR *p_out)
{
    TNC_REQUIRE(p_wheel_centre != NULL && p_rim_orientation != NULL && p_normal != NULL && p_road_point != NULL);
    TNC_REQUIRE(p_out != NULL);
    // One status covers both calls: a failure reported while fetching the spin axis survives,
    // since the intersection never sets it back to success.
    int status = TNC_SUCCESS;
    const TNC_VECTOR spin_axis = tnc_get_matrix_column(p_rim_orientation, TNC_COMPONENT_Y, &status);
    *p_out = tnc_generic_calculate_rcp_coordinates(p_road_point, p_wheel_centre, &spin_axis, p_normal, &status);
    if (status != TNC_SUCCESS) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Wheel plane parallel to road, no contact point found.");
        tnc_set_zero_vector(p_out);
        return -1;
    }
    return TNC_SUCCESS;
}

// Needs the effective normal and height already stored in the same record, so their setters must
// run first, after the wheel centre and rim orientation have been loaded.
int tnc_generic_set_road_contact_point(const tnc_contact_data *p_contact_data, tnc_road_contact *p_road_contact)
{
    TNC_REQUIRE(p_contact_data != NULL && p_road_contact != NULL);
    return tnc_generic_set_road_contact_point_impl(
        &p_contact_data->wheel_centre, &p_contact_data->rim_orientation, &p_road_contact->effective_road_normal,
        p_road_contact->effective_road_height, &p_road_contact->effective_road_contact_point_position);
}
