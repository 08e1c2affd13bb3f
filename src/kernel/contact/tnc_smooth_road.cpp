// Smooth-road contact for car tyres: four road heights around the point below the wheel
// centre give one effective road plane.

#include "kernel/contact/tnc_smooth_road.h"

#include "generic/tnc_checks.h"
#include "generic/tnc_log.h"
#include "kernel/contact/tnc_contact_generic.h"
#include "kernel/contact/tnc_contact_utilities.h"

namespace {

// Init allocates this many points and evaluate accepts no other count, so both follow the
// constant. The placement in determine calls a four-point routine that does not take it, so a
// different value here would also need another placement.
constexpr unsigned int smooth_road_points = 4;

/* contact data, road contact => the car tyre's contact point below the wheel centre; 0 or -1 */
int set_contact_point_car(tnc_contact_data *p_contact_data, tnc_road_contact *p_road_contact)
{
    return tnc_generic_set_road_contact_point(p_contact_data, p_road_contact);
}

} // namespace

int tnc_smooth_road_init(const tnc_contact_parameters *p_parameters, tnc_contact_data *p_contact_data)
{
    TNC_REQUIRE(p_contact_data != NULL);
    (void)p_parameters;
    return tnc_contact_utilities_allocate_contour_points(&p_contact_data->roadContour, smooth_road_points);
}

int tnc_smooth_road_delete(tnc_contact_data *p_contact_data)
{
    TNC_REQUIRE(p_contact_data != NULL);
    tnc_contact_utilities_free_contour_points(&p_contact_data->roadContour);
    return TNC_SUCCESS;
}

// The spacing scales with the tyre: with the factor of 0.25 given in the header, a free radius of
// 0.32 puts the offset at 0.08. The wheel centre's x and y are read on each call, so the points
// follow the wheel and must be placed again before the road is sampled for a new position.
int tnc_smooth_road_determine_road_contour(const tnc_contact_parameters *p_parameters,
                                           tnc_contact_data *p_contact_data)
{
    TNC_REQUIRE(p_contact_data != NULL);
    (void)p_parameters;
    return tnc_generic_determine_four_point_road_contour(p_contact_data, p_contact_data->wheel_centre.x,
                                                         p_contact_data->wheel_centre.y,
                                                         TNC_FOUR_POINT_OFFSET_FACTOR * p_contact_data->free_radius);
}

int tnc_smooth_road_evaluate_car(const tnc_contact_parameters *p_parameters, tnc_road_contour *p_road_contour,
                                 tnc_contact_data *p_contact_data, tnc_road_contact *p_road_contact)
{
    TNC_REQUIRE(p_road_contour != NULL && p_contact_data != NULL && p_road_contact != NULL);
    (void)p_parameters;
    const tnc_road_contour_point *p_points = p_road_contour->road_contour_points;
    const unsigned int count = p_road_contour->nr_of_contour_points;
    // A contour whose points were freed, or not yet allocated, stops here. The road contact is not
    // written on this path, so it still holds whatever the caller had in it.
    if (p_points == NULL || count != smooth_road_points) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: the smooth-road contact needs four road points.");
        return -1;
    }
    return tnc_smooth_road_set_effective_road(p_points, count, p_contact_data, &set_contact_point_car, p_road_contact);
}

// The count is passed on unchecked, so the caller must have confirmed it, as the car evaluation
// does. A failing normal or contact point is remembered in the status and not returned at once, so
// a road contact that looks filled in may still belong to a -1.
int tnc_smooth_road_set_effective_road(const tnc_road_contour_point *p_points, unsigned int count,
                                       tnc_contact_data *p_contact_data, tnc_smooth_road_contact_point set_contact_point,
                                       tnc_road_contact *p_road_contact)
{
    TNC_REQUIRE(p_points != NULL && p_contact_data != NULL && set_contact_point != NULL && p_road_contact != NULL);
    int status = TNC_SUCCESS;
    tnc_generic_set_effective_height(p_points, count, p_road_contact);
    if (tnc_generic_set_effective_normal(p_contact_data, p_points, count, p_road_contact) != TNC_SUCCESS) {
        status = -1;
    }
    tnc_generic_set_effective_friction_x(p_points, count, p_road_contact);
    tnc_generic_set_effective_friction_y(p_points, count, p_road_contact);
    // The step gets no road points, only the contact data and the road contact. Height, normal and
    // friction are therefore stored first, and a step may read them from there.
    if (set_contact_point(p_contact_data, p_road_contact) != TNC_SUCCESS) {
        status = -1;
    }
    tnc_generic_set_effective_curvature_external(p_points, count, p_road_contact);
    // From here on the steps take the road contact alone and work without the sampled points. The
    // road velocities are set without any contour pose, unlike those of the moving road.
    tnc_generic_set_effective_curvature(p_road_contact);
    tnc_generic_set_effective_angle_bank(p_road_contact);
    tnc_generic_set_effective_angle_pitch(p_road_contact);
    tnc_generic_set_total_road_velocity(p_road_contact);
    tnc_generic_set_road_angular_velocity(p_road_contact);
    return status;
}
