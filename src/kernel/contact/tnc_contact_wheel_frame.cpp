// Contact members shared by several methods: the road query, the empty frame update and
// the wheel-frame origin and normal.

#include "kernel/contact/tnc_contact.h"

#include "generic/tnc_checks.h"
#include "generic/tnc_log.h"
#include "kernel/contact/tnc_contact_generic.h"
#include "kernel/dynamics/tnc_step_data.h"

namespace {

constexpr unsigned int wheel_frame_points = 4;

} // namespace

int tnc_contact_evaluate_road_wrapper(tnc_road *p_road, tnc_contact_data *p_contact_data)
{
    if (p_road == NULL || p_contact_data == NULL) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: null pointer");
        return -1;
    }
    return tnc_road_evaluate_road(p_road, &p_contact_data->roadContour);
}

int tnc_contact_transformation_update(const tnc_transformations *p_transformations,
                                      tnc_contact_data *p_contact_data)
{
    (void)p_transformations;
    (void)p_contact_data;
    return TNC_SUCCESS;
}

int tnc_contact_set_W_frame_rcp(tnc_road *p_road, const tnc_wheel_input *p_wheel_input,
                                const tnc_tyre_properties *p_tyre_properties, const tnc_step_data *p_step_data,
                                const tnc_transformations *p_transformations, const double *p_time,
                                tnc_road_contact *p_road_contact)
{
    TNC_REQUIRE(p_wheel_input != NULL && p_step_data != NULL && p_transformations != NULL);
    TNC_REQUIRE(p_time != NULL && p_road_contact != NULL);
    // An own sample, independent of the method's contour, so every method sees the same wheel frame.
    /* The heights start at zero: a road that fails may leave them unwritten, and they are all of the
     * points read below (the contour writes the positions). Of the query only what no step below
     * writes is filled, and the plane's height and normal are written before use. */
    tnc_road_contour_point points[wheel_frame_points];
    for (tnc_road_contour_point &point : points) {
        point.height = 0.0;
    }
    tnc_contact_data query;
    query.external_curvature = 0.0;
    query.curvature_factor = 0.0;
    query.contact_patch_length = 0.0;
    query.contact_patch_width = 0.0;
    query.enveloping_data = NULL;
    query.customTyreType = NULL;
    query.ellipse_edge_warned = 0;
    query.roadContour.road_contour_points = points;
    int status = TNC_SUCCESS;
    tnc_generic_set_data(p_wheel_input, p_tyre_properties, p_step_data, p_transformations, p_time, &query);
    tnc_generic_determine_four_point_road_contour(&query, query.wheel_centre.x, query.wheel_centre.y,
                                                  TNC_FOUR_POINT_OFFSET_FACTOR * query.free_radius);
    if (tnc_contact_evaluate_road_wrapper(p_road, &query) == -1) {
        status = -1;
    }
    tnc_road_contact plane;
    tnc_generic_set_effective_height(points, wheel_frame_points, &plane);
    if (tnc_generic_set_effective_normal(&query, points, wheel_frame_points, &plane) != TNC_SUCCESS) {
        status = -1;
    }
    TNC_VECTOR origin;
    if (tnc_generic_set_road_contact_point_impl(&query.wheel_centre, &query.rim_orientation,
                                                &plane.effective_road_normal, plane.effective_road_height,
                                                &origin) != TNC_SUCCESS) {
        status = -1;
    }
    p_road_contact->normal_wheel_frame = plane.effective_road_normal;
    p_road_contact->origin_wheel_frame = origin;
    return status;
}

int tnc_contact_set_W_frame_rcp_moving_road(tnc_road *p_road, const tnc_wheel_input *p_wheel_input,
                                            const tnc_tyre_properties *p_tyre_properties,
                                            const tnc_step_data *p_step_data,
                                            const tnc_transformations *p_transformations, const double *p_time,
                                            tnc_road_contact *p_road_contact)
{
    TNC_REQUIRE(p_road_contact != NULL);
    (void)p_road;
    (void)p_wheel_input;
    (void)p_tyre_properties;
    (void)p_step_data;
    (void)p_transformations;
    (void)p_time;
    p_road_contact->origin_wheel_frame = p_road_contact->effective_road_contact_point_position;
    p_road_contact->normal_wheel_frame = p_road_contact->effective_road_normal;
    return TNC_SUCCESS;
}

int tnc_contact_set_W_frame_rcp_moving_road_motorcycle(tnc_road *p_road, const tnc_wheel_input *p_wheel_input,
                                                       const tnc_tyre_properties *p_tyre_properties,
                                                       const tnc_step_data *p_step_data,
                                                       const tnc_transformations *p_transformations,
                                                       const double *p_time, tnc_road_contact *p_road_contact)
{
    TNC_REQUIRE(p_road_contact != NULL);
    (void)p_road;
    (void)p_wheel_input;
    (void)p_tyre_properties;
    (void)p_step_data;
    (void)p_transformations;
    (void)p_time;
    // The contour's contact point lies off the wheel plane on a leaning tyre, so it cannot be copied
    // as the car's is; the cut of the wheel plane with the plane needs the plane's pose, which only
    // the evaluation sees, and the evaluation has stored it.
    return TNC_SUCCESS;
}
