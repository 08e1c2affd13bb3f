// Moving-road contact: one plane moved by the host; normal from its orientation, contact
// point in the wheel plane (for a motorcycle tyre, under its contour), road velocity at the foot
// point of the wheel centre.

#include "kernel/contact/tnc_moving_road.h"

#include "generic/tnc_checks.h"
#include "generic/tnc_log.h"
#include "generic/tnc_vector.h"
#include "kernel/contact/tnc_contact_generic.h"
#include "kernel/contact/tnc_contact_utilities.h"
#include "kernel/contact/tnc_motorcycle_contact.h"

namespace {

// contour => it holds the one point the plane's friction and curvature come from
bool has_one_point(const tnc_road_contour *p_road_contour)
{
    return p_road_contour->road_contour_points != NULL && p_road_contour->nr_of_contour_points == 1;
}

// contact data, foot point, plane normal => where the wheel plane cuts the plane itself; 0 or -1
int cut_wheel_plane_with_plane(const tnc_contact_data *p_contact_data, const TNC_VECTOR *p_foot_point,
                               const TNC_VECTOR *p_normal, TNC_VECTOR *p_out)
{
    // Through the foot point, which lies on the plane: a turn of the whole scene then turns the cut
    // with it. The level plane at the foot point's height would lie off a tilted road, and the load
    // would change with the turn.
    return tnc_generic_set_road_contact_point_through(&p_contact_data->wheel_centre, &p_contact_data->rim_orientation,
                                                      p_normal, p_foot_point, p_out);
}

} // namespace

int tnc_moving_road_init(const tnc_contact_parameters *p_parameters, tnc_contact_data *p_contact_data)
{
    TNC_REQUIRE(p_contact_data != NULL);
    (void)p_parameters;
    return tnc_contact_utilities_allocate_contour_points(&p_contact_data->roadContour, 1);
}

int tnc_moving_road_delete(tnc_contact_data *p_contact_data)
{
    TNC_REQUIRE(p_contact_data != NULL);
    tnc_contact_utilities_free_contour_points(&p_contact_data->roadContour);
    return TNC_SUCCESS;
}

int tnc_moving_road_determine_road_contour(const tnc_contact_parameters *p_parameters,
                                           tnc_contact_data *p_contact_data)
{
    TNC_REQUIRE(p_contact_data != NULL && p_contact_data->roadContour.road_contour_points != NULL);
    (void)p_parameters;
    // The moving roads answer without reading the position; a road that reads it gets the point
    // under the wheel centre rather than whatever the point last held.
    tnc_road_contour_point *p_point = p_contact_data->roadContour.road_contour_points;
    p_point->x = p_contact_data->wheel_centre.x;
    p_point->y = p_contact_data->wheel_centre.y;
    p_contact_data->roadContour.nr_of_contour_points = 1;
    return TNC_SUCCESS;
}

int tnc_moving_road_set_normal(const tnc_road_contour *p_road_contour, tnc_road_contact *p_road_contact)
{
    TNC_REQUIRE(p_road_contour != NULL && p_road_contact != NULL);
    int status = TNC_SUCCESS;
    // The plane's own z axis, taken as the host gave it.
    p_road_contact->effective_road_normal =
        tnc_get_matrix_column(&p_road_contour->transformation_matrix, TNC_COMPONENT_Z, &status);
    return TNC_SUCCESS;
}

int tnc_wheel_carrier_set_road_projection(const tnc_road_contour *p_road_contour,
                                          const tnc_contact_data *p_contact_data, TNC_VECTOR *p_foot_point,
                                          TNC_VECTOR *p_offset)
{
    TNC_REQUIRE(p_road_contour != NULL && p_contact_data != NULL && p_foot_point != NULL && p_offset != NULL);
    const TNC_MATRIX &plane = p_road_contour->transformation_matrix;
    TNC_VECTOR local;
    tnc_multiply_by_transposed_matvec(
        plane, tnc_add_vecvec(1.0, p_contact_data->wheel_centre, -1.0, p_road_contour->road_position), &local);
    local.z = 0.0;
    tnc_multiply_matvec(plane, local, p_offset);
    *p_foot_point = tnc_add_vector(p_road_contour->road_position, *p_offset);
    return TNC_SUCCESS;
}

int tnc_moving_road_set_road_contact_point(const tnc_contact_data *p_contact_data, const TNC_VECTOR *p_foot_point,
                                           tnc_road_contact *p_road_contact)
{
    TNC_REQUIRE(p_contact_data != NULL && p_foot_point != NULL && p_road_contact != NULL);
    return cut_wheel_plane_with_plane(p_contact_data, p_foot_point, &p_road_contact->effective_road_normal,
                                      &p_road_contact->effective_road_contact_point_position);
}

int tnc_moving_road_set_total_road_velocity(const tnc_road_contour *p_road_contour, const TNC_VECTOR *p_offset,
                                            tnc_road_contact *p_road_contact)
{
    TNC_REQUIRE(p_road_contour != NULL && p_offset != NULL && p_road_contact != NULL);
    p_road_contact->road_total_velocity = tnc_add_vector(
        p_road_contour->road_velocity, tnc_cross_product(p_road_contour->road_angular_velocity, *p_offset));
    return TNC_SUCCESS;
}

int tnc_moving_road_set_road_angular_velocity(const tnc_road_contour *p_road_contour,
                                              tnc_road_contact *p_road_contact)
{
    TNC_REQUIRE(p_road_contour != NULL && p_road_contact != NULL);
    p_road_contact->road_angular_velocity = p_road_contour->road_angular_velocity;
    return TNC_SUCCESS;
}

int tnc_moving_road_set_effective_road(const tnc_road_contour *p_road_contour, const tnc_contact_data *p_contact_data,
                                       tnc_moving_road_contact_point set_contact_point,
                                       tnc_road_contact *p_road_contact)
{
    TNC_REQUIRE(p_road_contour != NULL && p_contact_data != NULL && set_contact_point != NULL);
    TNC_REQUIRE(p_road_contact != NULL);
    const tnc_road_contour_point *p_points = p_road_contour->road_contour_points;
    const unsigned int count = p_road_contour->nr_of_contour_points;
    int status = TNC_SUCCESS;
    tnc_moving_road_set_normal(p_road_contour, p_road_contact);
    TNC_VECTOR foot_point;
    TNC_VECTOR offset;
    tnc_wheel_carrier_set_road_projection(p_road_contour, p_contact_data, &foot_point, &offset);
    if (set_contact_point(p_contact_data, &foot_point, p_road_contact) != TNC_SUCCESS) {
        status = -1;
    }
    tnc_moving_road_set_total_road_velocity(p_road_contour, &offset, p_road_contact);
    tnc_generic_set_effective_curvature(p_road_contact);
    tnc_moving_road_set_road_angular_velocity(p_road_contour, p_road_contact);
    tnc_generic_set_effective_angle_bank(p_road_contact);
    tnc_generic_set_effective_angle_pitch(p_road_contact);
    p_road_contact->effective_road_height = 0.0;
    tnc_generic_set_effective_curvature_external(p_points, count, p_road_contact);
    tnc_generic_set_effective_friction_x(p_points, count, p_road_contact);
    tnc_generic_set_effective_friction_y(p_points, count, p_road_contact);
    return status;
}

int tnc_moving_road_evaluate(const tnc_contact_parameters *p_parameters, tnc_road_contour *p_road_contour,
                             tnc_contact_data *p_contact_data, tnc_road_contact *p_road_contact)
{
    TNC_REQUIRE(p_road_contour != NULL && p_contact_data != NULL && p_road_contact != NULL);
    (void)p_parameters;
    if (!has_one_point(p_road_contour)) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: the moving-road contact needs one road point.");
        return -1;
    }
    return tnc_moving_road_set_effective_road(p_road_contour, p_contact_data, tnc_moving_road_set_road_contact_point,
                                              p_road_contact);
}

// ---------------------------------------------------------------------------------------------
// Motorcycle tyres: the contour of the cambered tyre against the moving plane

int tnc_moving_road_init_motorcycle(const tnc_contact_parameters *p_parameters, tnc_contact_data *p_contact_data)
{
    if (tnc_moving_road_init(p_parameters, p_contact_data) != TNC_SUCCESS) {
        return -1;
    }
    return tnc_contact_init_contact_data_motorcycle(p_contact_data);
}

int tnc_moving_road_delete_motorcycle(tnc_contact_data *p_contact_data)
{
    tnc_moving_road_delete(p_contact_data);
    return tnc_contact_delete_contact_data_custom_tyre_type(p_contact_data);
}

int tnc_moving_road_set_contour_contact_motorcycle(const tnc_contact_data *p_contact_data,
                                                   const TNC_VECTOR *p_foot_point,
                                                   tnc_road_contact *p_road_contact)
{
    TNC_REQUIRE(p_contact_data != NULL && p_contact_data->customTyreType != NULL);
    TNC_REQUIRE(p_foot_point != NULL && p_road_contact != NULL);
    const TNC_VECTOR normal = p_road_contact->effective_road_normal;
    int status = TNC_SUCCESS;
    // The deflection needs a point of the plane, not one under the contour: the foot point is one.
    if (tnc_contact_set_deflection_motorcycle(&p_contact_data->rim_orientation, &p_contact_data->wheel_centre,
                                              p_foot_point, &normal, p_contact_data->customTyreType,
                                              p_road_contact) != TNC_SUCCESS) {
        status = -1;
    }
    if (tnc_generic_set_road_contact_point_motorcycle(&p_contact_data->rim_orientation, &p_contact_data->wheel_centre,
                                                      p_contact_data->customTyreType,
                                                      p_road_contact) != TNC_SUCCESS) {
        status = -1;
    }
    // The wheel frame is where the wheel plane cuts the plane, as for a car tyre (whose contact point
    // it is); the plane's pose is at hand only here.
    if (cut_wheel_plane_with_plane(p_contact_data, p_foot_point, &normal, &p_road_contact->origin_wheel_frame) !=
        TNC_SUCCESS) {
        status = -1;
    }
    p_road_contact->normal_wheel_frame = normal;
    return status;
}

int tnc_moving_road_evaluate_motorcycle(const tnc_contact_parameters *p_parameters, tnc_road_contour *p_road_contour,
                                        tnc_contact_data *p_contact_data, tnc_road_contact *p_road_contact)
{
    TNC_REQUIRE(p_road_contour != NULL && p_contact_data != NULL && p_road_contact != NULL);
    (void)p_parameters;
    if (!has_one_point(p_road_contour) || p_contact_data->customTyreType == NULL) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: the moving-road contact needs one road point and its record.");
        return -1;
    }
    return tnc_moving_road_set_effective_road(p_road_contour, p_contact_data,
                                              tnc_moving_road_set_contour_contact_motorcycle, p_road_contact);
}
