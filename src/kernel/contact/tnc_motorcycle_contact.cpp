// Motorcycle contour contact: smooth-road contact under the lowest point of the cambered
// wheel, contour bottom point, free-rolling deflection and effective radius at zero load.

#include "kernel/contact/tnc_motorcycle_contact.h"

#include <algorithm>
#include <cmath>

#include "generic/tnc_checks.h"
#include "generic/tnc_log.h"
#include "generic/tnc_memory.h"
#include "generic/tnc_numerics.h"
#include "generic/tnc_vector.h"
#include "kernel/contact/tnc_contact_generic.h"
#include "kernel/contact/tnc_contact_utilities.h"
#include "kernel/contact/tnc_smooth_road.h"
#include "kernel/dynamics/tnc_frames.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/parser/tnc_tyre_properties.h"

namespace {

// The same count is allocated at init and demanded by tnc_smooth_road_evaluate_motorcycle, and it
// has to match what the four-point contour routine fills in. Changing it here alone breaks that
// agreement.
constexpr unsigned int smooth_road_points = 4;

// a_factor, b_factor, width, camber => g = sqrt(1 + (a tan(gamma))^2 / b^2) of the contour ellipse
double contour_g(double a_factor, double b_factor, double width, double camber)
{
    // Width cancels out of the ratio a / b, so g depends only on the two factors and the camber,
    // but b must still be nonzero. With factors 0.5 and 0.4, width 0.2 and 45 degrees of camber, a
    // = 0.1, b = 0.08 and g = sqrt(1 + 0.01 / 0.0064) = 1.601. An upright wheel gives g = 1.
    const double a = a_factor * width;
    const double b = b_factor * width;
    const double a_tan = a * std::tan(camber);
    return std::sqrt(1.0 + a_tan * a_tan / (b * b));
}

// rim orientation, normal, motorcycle record => wheel-road frame M, bottom point (0, y_b, z_b), the
// zero-load radius -z_b; 0, or -1 when the frame or the camber angle could not be formed
int contour_bottom(const TNC_MATRIX *p_rim_orientation, const TNC_VECTOR *p_normal,
                   const tnc_contact_data_motorcycle *p_motorcycle, TNC_MATRIX *p_frame, TNC_VECTOR *p_bottom)
{
    // One status serves both steps. The lowest-point routine writes it only on failure and itself
    // returns success regardless, so it must start as success here, and a failed frame is not
    // masked by a good camber angle.
    int status = TNC_SUCCESS;
    tnc_construct_rotation_matrix(p_frame, p_rim_orientation, p_normal, &status);
    // The lowest-point routine takes a whole road contact but reads only its normal, so a zeroed
    // temporary carrying that normal is enough.
    tnc_road_contact normal_only = {};
    normal_only.effective_road_normal = *p_normal;
    tnc_calculate_lowest_point_on_ellipse(p_bottom, p_rim_orientation, p_motorcycle, &normal_only, &status);
    return status;
}

/* contact data, road contact => the deflection and the contact point of the cambered tyre; 0 or -1 */
int set_contact_point_motorcycle(tnc_contact_data *p_contact_data, tnc_road_contact *p_road_contact)
{
    int status = TNC_SUCCESS;
    // The deflection has to come first, because the contact point is shifted along the normal by
    // the deflection_free_rolling it stores. A failure here does not stop the second step; either
    // one failing makes the result -1.
    if (tnc_smooth_road_evaluate_deflection_motorcycle(p_contact_data, p_road_contact) != TNC_SUCCESS) {
        status = -1;
    }
    if (tnc_generic_set_road_contact_point_motorcycle(&p_contact_data->rim_orientation, &p_contact_data->wheel_centre,
                                                      p_contact_data->customTyreType,
                                                      p_road_contact) != TNC_SUCCESS) {
        status = -1;
    }
    return status;
}

} // namespace

// The contact data owns the record and tnc_contact_delete_contact_data_custom_tyre_type releases
// it. The pointer is overwritten without a look at its old value, so call this only when no record
// is held. The record starts zeroed and carries no usable geometry until
// tnc_contact_set_contact_data_motorcycle fills it.
int tnc_contact_init_contact_data_motorcycle(tnc_contact_data *p_contact_data)
{
    TNC_REQUIRE(p_contact_data != NULL);
    p_contact_data->customTyreType =
        static_cast<tnc_contact_data_motorcycle *>(tnc_calloc(1, sizeof(tnc_contact_data_motorcycle)));
    if (p_contact_data->customTyreType == NULL) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Error allocating memory.");
        return -1;
    }
    return TNC_SUCCESS;
}

int tnc_contact_delete_contact_data_custom_tyre_type(tnc_contact_data *p_contact_data)
{
    TNC_REQUIRE(p_contact_data != NULL);
    tnc_free(p_contact_data->customTyreType);
    // Clearing the pointer lets tnc_smooth_road_evaluate_motorcycle detect the absent record and
    // return -1 instead of reading freed memory.
    p_contact_data->customTyreType = NULL;
    return TNC_SUCCESS;
}

int tnc_smooth_road_init_motorcycle(const tnc_contact_parameters *p_parameters, tnc_contact_data *p_contact_data)
{
    TNC_REQUIRE(p_contact_data != NULL);
    (void)p_parameters;
    // The points are allocated before the record, so when this fails no record has been created.
    if (tnc_contact_utilities_allocate_contour_points(&p_contact_data->roadContour, smooth_road_points) !=
        TNC_SUCCESS) {
        return -1;
    }
    return tnc_contact_init_contact_data_motorcycle(p_contact_data);
}

int tnc_smooth_road_delete_motorcycle(tnc_contact_data *p_contact_data)
{
    TNC_REQUIRE(p_contact_data != NULL);
    tnc_contact_utilities_free_contour_points(&p_contact_data->roadContour);
    return tnc_contact_delete_contact_data_custom_tyre_type(p_contact_data);
}

int tnc_contact_set_data_motorcycle(const tnc_wheel_input *p_wheel_input, const tnc_tyre_properties *p_tyre_properties,
                                    const tnc_step_data *p_step_data, const tnc_transformations *p_transformations,
                                    const double *p_time, tnc_contact_data *p_contact_data)
{
    // The generic copy must run first: the projected lowest point computed by the next call is
    // derived from the wheel centre, rim orientation and free radius held in the contact data.
    tnc_generic_set_data(p_wheel_input, p_tyre_properties, p_step_data, p_transformations, p_time, p_contact_data);
    return tnc_contact_set_contact_data_motorcycle(p_tyre_properties, p_step_data, p_contact_data);
}

int tnc_contact_set_contact_data_motorcycle(const tnc_tyre_properties *p_tyre_properties,
                                            const tnc_step_data *p_step_data, tnc_contact_data *p_contact_data)
{
    TNC_REQUIRE(p_tyre_properties != NULL && p_step_data != NULL && p_contact_data != NULL);
    // The record must already have been allocated by one of the init functions; this function only
    // fills it.
    tnc_contact_data_motorcycle *p_motorcycle = p_contact_data->customTyreType;
    TNC_REQUIRE(p_motorcycle != NULL);
    p_motorcycle->free_radius = p_step_data->free_radius;
    p_motorcycle->mc_contour_a = p_tyre_properties->vertical.MC_CONTOUR_A;
    p_motorcycle->mc_contour_b = p_tyre_properties->vertical.MC_CONTOUR_B;
    p_motorcycle->width = p_tyre_properties->general.WIDTH;
    // The projection takes its radius from the contact data, not from the record's copy set above,
    // so both need to describe the same step.
    return tnc_generic_set_projected_wheel_carrier_position(p_contact_data, &p_motorcycle->projected_lowest_point);
}

double tnc_calculate_projected_position(double centre, double radius, double spin_axis_horizontal,
                                        double spin_axis_vertical)
{
    // Rounding can leave a unit vector's component slightly outside [-1, 1], where asin would
    // return NaN.
    const double sz = tnc_calculate_bounded_value(-1.0, 1.0, spin_axis_vertical);
    // For a unit spin axis k is the length of its horizontal part, sqrt(1 - sz^2). With centre 0,
    // radius 0.3, horizontal 0.8 and vertical 0.6, k = 0.8, the ratio is 1 and the result is 0.18.
    // An upright wheel has sz = 0 and returns the centre itself. Near a flat wheel k is tiny, and
    // bounding the ratio keeps the offset within the radius.
    const double k = std::cos(std::asin(sz));
    // A wheel lying flat (k = 0) has no lowest point: its horizontal ratio 0/0 is taken as 0.
    const double ratio = k > 0.0 ? tnc_calculate_bounded_value(-1.0, 1.0, spin_axis_horizontal / k) : 0.0;
    return centre + ratio * sz * radius;
}

int tnc_generic_set_projected_wheel_carrier_position(const tnc_contact_data *p_contact_data, TNC_VECTOR_2D *p_out)
{
    TNC_REQUIRE(p_contact_data != NULL && p_out != NULL);
    const TNC_MATRIX &rim = p_contact_data->rim_orientation;
    // Elements 1, 4 and 7 form the second column of the row-by-row 3x3 matrix, used here as the
    // global x, y and z of the wheel's spin axis.
    const double sx = rim.m[1];
    const double sy = rim.m[4];
    const double sz = rim.m[7];
    p_out->x = tnc_calculate_projected_position(p_contact_data->wheel_centre.x, p_contact_data->free_radius, sx, sz);
    p_out->y = tnc_calculate_projected_position(p_contact_data->wheel_centre.y, p_contact_data->free_radius, sy, sz);
    return TNC_SUCCESS;
}

int tnc_set_motorcycle_bottom_y(double a_factor, double b_factor, double width, double camber, double *p_out)
{
    TNC_REQUIRE(p_out != NULL);
    // The result has the opposite sign to the camber and vanishes for an upright wheel. With a =
    // 0.1, b = 0.08 and 45 degrees, g = 1.601 and y_b = -(0.01 / 0.08) / 1.601 = -0.078.
    const double a = a_factor * width;
    const double b = b_factor * width;
    *p_out = -(a * a * std::tan(camber) / b) / contour_g(a_factor, b_factor, width, camber);
    return TNC_SUCCESS;
}

double tnc_calculate_motorcycle_bottom_z(double x, double y, double z)
{
    // The last argument arrives already negated, as -b / g, so subtracting it adds b / g to the
    // radius.
    return -(x - y - z);
}

int tnc_set_motorcycle_bottom_z(double a_factor, double b_factor, double width, double camber, double radius,
                                double *p_out)
{
    TNC_REQUIRE(p_out != NULL);
    // With R = 0.3, b = 0.08 and g = 1.601, z_b = -(0.3 - 0.08 + 0.05) = -0.27. At zero camber g =
    // 1 and z_b is simply -R.
    const double b = b_factor * width;
    // -(R - b + b / g): the ellipse centre lies R - b below the wheel centre.
    *p_out = tnc_calculate_motorcycle_bottom_z(radius, b, -b / contour_g(a_factor, b_factor, width, camber));
    return TNC_SUCCESS;
}

// Failure is reported only through p_status, which is left untouched on success, so the caller
// must initialise it and must not rely on the return value. The point is written in both cases.
int tnc_calculate_lowest_point_on_ellipse(TNC_VECTOR *p_out, const TNC_MATRIX *p_rim_orientation,
                                          const tnc_contact_data_motorcycle *p_motorcycle,
                                          const tnc_road_contact *p_road_contact, int *p_status)
{
    TNC_REQUIRE(p_out != NULL && p_rim_orientation != NULL && p_motorcycle != NULL && p_road_contact != NULL);
    TNC_REQUIRE(p_status != NULL);
    double camber = 0.0;
    if (tnc_set_camber_angle_impl(p_road_contact->effective_road_normal, *p_rim_orientation, &camber) !=
        TNC_SUCCESS) {
        *p_status = -1;
    }
    // The contour ellipse lies in the plane across the wheel, so its bottom point has no
    // longitudinal component.
    p_out->x = 0.0;
    tnc_set_motorcycle_bottom_y(p_motorcycle->mc_contour_a, p_motorcycle->mc_contour_b, p_motorcycle->width, camber,
                                &p_out->y);
    tnc_set_motorcycle_bottom_z(p_motorcycle->mc_contour_a, p_motorcycle->mc_contour_b, p_motorcycle->width, camber,
                                p_motorcycle->free_radius, &p_out->z);
    return TNC_SUCCESS;
}

int tnc_set_wheel_center_to_lowest_point_on_ellipse(const TNC_MATRIX *p_matrix, const TNC_VECTOR *p_vector,
                                                    TNC_VECTOR *p_out)
{
    TNC_REQUIRE(p_matrix != NULL && p_vector != NULL && p_out != NULL);
    // This is a pure rotation of the offset into global axes. The wheel centre is not added here;
    // callers do that themselves.
    tnc_multiply_matvec(*p_matrix, *p_vector, p_out);
    return TNC_SUCCESS;
}

// z_b is measured downwards from the wheel centre and is therefore negative for ordinary
// dimensions; the sign change gives a positive radius, for example 0.27 from -0.27.
int tnc_set_effective_radius_zero_load_motorcycle(double bottom_z, double *p_out)
{
    TNC_REQUIRE(p_out != NULL);
    *p_out = -bottom_z;
    return TNC_SUCCESS;
}

int tnc_contact_set_deflection_motorcycle(const TNC_MATRIX *p_rim_orientation, const TNC_VECTOR *p_wheel_centre,
                                          const TNC_VECTOR *p_road_point, const TNC_VECTOR *p_normal,
                                          tnc_contact_data_motorcycle *p_motorcycle, tnc_road_contact *p_road_contact)
{
    TNC_REQUIRE(p_rim_orientation != NULL && p_wheel_centre != NULL && p_road_point != NULL && p_normal != NULL);
    TNC_REQUIRE(p_motorcycle != NULL && p_road_contact != NULL);
    TNC_MATRIX frame;
    TNC_VECTOR bottom;
    // A failed frame or camber angle is reported, but the values are still computed.
    const int status = contour_bottom(p_rim_orientation, p_normal, p_motorcycle, &frame, &bottom);
    tnc_set_effective_radius_zero_load_motorcycle(bottom.z, &p_road_contact->effective_radius_zero_load);
    // The normal, road point and bottom offset must all be stored before the deflection is
    // calculated, since tnc_calculate_contour_deflection reads them from the record. Keeping them
    // there also allows the deflection to be evaluated for another wheel centre against the same
    // road plane, without rebuilding the frame.
    p_motorcycle->normal = *p_normal;
    p_motorcycle->road_point = *p_road_point;
    tnc_set_wheel_center_to_lowest_point_on_ellipse(&frame, &bottom, &p_motorcycle->bottom_offset);
    p_road_contact->deflection_free_rolling = tnc_calculate_contour_deflection(p_motorcycle, p_wheel_centre);
    return status;
}

double tnc_calculate_contour_deflection(const tnc_contact_data_motorcycle *p_motorcycle, const TNC_VECTOR *p_centre)
{
    TNC_REQUIRE(p_motorcycle != NULL && p_centre != NULL);
    // The vector runs from the road point to the contour bottom, and its component along the
    // normal is the clearance. With a normal of (0, 0, 1), a road point at height 0, a centre at
    // 0.29 and an offset of -0.3, the clearance is -0.01 and the deflection 0.01. A wheel above
    // the plane gives 0, not a negative value. The result is a true distance only for a unit
    // normal.
    const TNC_VECTOR road_to_bottom = tnc_add_vecvec(1.0, tnc_add_vector(*p_centre, p_motorcycle->bottom_offset),
                                                     -1.0, p_motorcycle->road_point);
    return std::max(0.0, -tnc_dot_product(road_to_bottom, p_motorcycle->normal));
}

int tnc_generic_set_road_contact_point_motorcycle(const TNC_MATRIX *p_rim_orientation,
                                                  const TNC_VECTOR *p_wheel_centre,
                                                  const tnc_contact_data_motorcycle *p_motorcycle,
                                                  tnc_road_contact *p_road_contact)
{
    TNC_REQUIRE(p_rim_orientation != NULL && p_wheel_centre != NULL && p_motorcycle != NULL);
    TNC_REQUIRE(p_road_contact != NULL);
    const TNC_VECTOR normal = p_road_contact->effective_road_normal;
    TNC_MATRIX frame;
    TNC_VECTOR bottom;
    // The offset is rebuilt from the normal in the road contact instead of being taken from the
    // record's bottom_offset. Unlike the deflection step, a failure returns at once, before the
    // stored contact point is touched.
    if (contour_bottom(p_rim_orientation, &normal, p_motorcycle, &frame, &bottom) != TNC_SUCCESS) {
        return -1;
    }
    TNC_VECTOR offset;
    // Continuing with a centre at 0.29, an offset of -0.3 and a deflection of 0.01, the contact
    // point lands at height 0, on the road. With zero deflection it stays at the contour bottom,
    // even when that hangs above the road.
    tnc_set_wheel_center_to_lowest_point_on_ellipse(&frame, &bottom, &offset);
    // The contour bottom point pushed out along the normal to the road plane.
    p_road_contact->effective_road_contact_point_position = tnc_add_vecvec(
        1.0, tnc_add_vector(*p_wheel_centre, offset), p_road_contact->deflection_free_rolling, normal);
    return TNC_SUCCESS;
}

int tnc_set_point_coordinates_x_y(double x, double y, tnc_road_contour_point *p_point)
{
    TNC_REQUIRE(p_point != NULL);
    // Only x and y are written; the other contents of the point keep their values.
    p_point->x = x;
    p_point->y = y;
    return TNC_SUCCESS;
}

int tnc_smooth_road_determine_contour_motorcycle(const tnc_contact_parameters *p_parameters,
                                                 tnc_contact_data *p_contact_data)
{
    TNC_REQUIRE(p_contact_data != NULL && p_contact_data->customTyreType != NULL);
    (void)p_parameters;
    // The query points are centred under the cambered wheel's lowest point, not under its centre.
    // That position comes from tnc_contact_set_contact_data_motorcycle, which must have run for
    // the current step.
    const TNC_VECTOR_2D &lowest = p_contact_data->customTyreType->projected_lowest_point;
    return tnc_generic_determine_four_point_road_contour(p_contact_data, lowest.x, lowest.y,
                                                         TNC_FOUR_POINT_OFFSET_FACTOR * p_contact_data->free_radius);
}

int tnc_smooth_road_evaluate_deflection_motorcycle(tnc_contact_data *p_contact_data, tnc_road_contact *p_road_contact)
{
    TNC_REQUIRE(p_contact_data != NULL && p_contact_data->customTyreType != NULL && p_road_contact != NULL);
    tnc_contact_data_motorcycle *p_motorcycle = p_contact_data->customTyreType;
    // The road point combines the projected x and y with the effective road height, so the height
    // and normal in the road contact must be filled in before this call.
    const TNC_VECTOR road_point{p_motorcycle->projected_lowest_point.x, p_motorcycle->projected_lowest_point.y,
                                p_road_contact->effective_road_height};
    // A local copy keeps the normal passed on separate from the road contact, which the callee
    // also writes to.
    const TNC_VECTOR normal = p_road_contact->effective_road_normal;
    return tnc_contact_set_deflection_motorcycle(&p_contact_data->rim_orientation, &p_contact_data->wheel_centre,
                                                 &road_point, &normal, p_motorcycle, p_road_contact);
}

int tnc_smooth_road_evaluate_motorcycle(const tnc_contact_parameters *p_parameters, tnc_road_contour *p_road_contour,
                                        tnc_contact_data *p_contact_data, tnc_road_contact *p_road_contact)
{
    TNC_REQUIRE(p_road_contour != NULL && p_contact_data != NULL && p_road_contact != NULL);
    (void)p_parameters;
    const tnc_road_contour_point *p_points = p_road_contour->road_contour_points;
    const unsigned int count = p_road_contour->nr_of_contour_points;
    // The contour must have exactly the expected number of points and the record must exist;
    // otherwise the road contact is left unwritten and -1 is returned.
    if (p_points == NULL || count != smooth_road_points || p_contact_data->customTyreType == NULL) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: the motorcycle contact needs four road points and its record.");
        return -1;
    }
    // The generic routine receives the motorcycle step as a callback. That callback reads the
    // effective road height and normal, so it depends on the plane having been established first.
    return tnc_smooth_road_set_effective_road(p_points, count, p_contact_data, &set_contact_point_motorcycle,
                                              p_road_contact);
}

// Together with the z counterpart this is a rotation by the camber angle in radians, so the size
// of the force is preserved. At 30 degrees with fy = 100 and fz = 1000 the result is 86.6 + 500 =
// 586.6.
double tnc_calculate_contact_point_force_motorcycle_y(double camber, double fy, double fz)
{
    return std::cos(camber) * fy + std::sin(camber) * fz;
}

// Both components must be computed from the same unrotated fy and fz; feeding the y result in here
// would break the rotation. The same 30 degree example gives 866.0 - 50 = 816.0.
double tnc_calculate_contact_point_force_motorcycle_z(double camber, double fy, double fz)
{
    return std::cos(camber) * fz - std::sin(camber) * fy;
}
