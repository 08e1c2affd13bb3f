// The host callback road: query points go to the host's road function in batches.

#include <algorithm>
#include <cmath>

#include "generic/tnc_checks.h"
#include "generic/tnc_log.h"
#include "generic/tnc_memory.h"
#include "generic/tnc_vector.h"
#include "kernel/road/tnc_road_host.h"

namespace {

// road => its data
sdk_road_data *sdk_of(tnc_road *p_road)
{
    return static_cast<sdk_road_data *>(p_road->road_data);
}

// data, batch size => TNC_TRUE when the host's answers for the batch are all finite
int batch_is_finite(const sdk_road_data *p_data, size_t count)
{
    for (size_t k = 0; k < count; ++k) {
        // Each point owns three consecutive properties, mu_x, mu_y and curvature, so point 2 uses
        // entries 6, 7 and 8. One bad value rejects the whole batch.
        if (!std::isfinite(p_data->heights[k]) || !std::isfinite(p_data->properties[3 * k]) ||
            !std::isfinite(p_data->properties[3 * k + 1]) || !std::isfinite(p_data->properties[3 * k + 2])) {
            return TNC_FALSE;
        }
    }
    return TNC_TRUE;
}

// data, contour, first point, count => the batch handed to the callback and its answers stored
// in the points; 0, or -1 (the batch's points untouched) when the host fails or answers non-finite
int road_sdk_call_external_road_normal(sdk_road_data *p_data, tnc_road_contour *p_contour, size_t first,
                                       size_t count)
{
    // Refills the shared buffers from index 0 for each batch. The answers are preset to height 0,
    // friction 1 and curvature 0, so an entry the host leaves unwritten reads as a level road and
    // not as the previous batch's answer. The count must not exceed TNC_ROAD_SDK_BATCH_SIZE, which
    // evaluate ensures.
    for (size_t k = 0; k < count; ++k) {
        const tnc_road_contour_point *p_point = &p_contour->road_contour_points[first + k];
        p_data->positions[3 * k] = p_point->x;
        p_data->positions[3 * k + 1] = p_point->y;
        p_data->positions[3 * k + 2] = 0.0;
        p_data->heights[k] = 0.0;
        p_data->properties[3 * k] = 1.0;
        p_data->properties[3 * k + 1] = 1.0;
        p_data->properties[3 * k + 2] = 0.0;
    }
    const int result =
        p_data->callback(p_contour->time, count, p_data->positions, p_data->heights, p_data->properties, p_data->user_data);
    // The host signals success with 1, unlike the functions here; a return of 0 counts as a
    // failure.
    if (result != 1) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Error return from tnc_api external road evaluate call");
        return -1;
    }
    // A NaN height would pass through the contact into the forces as if it were a road.
    if (batch_is_finite(p_data, count) != TNC_TRUE) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "The external road callback returned a non-finite height, friction or curvature");
        return -1;
    }
    // Copied only after both checks, so a rejected batch leaves no part of its answers in the
    // points.
    for (size_t k = 0; k < count; ++k) {
        tnc_road_contour_point *p_point = &p_contour->road_contour_points[first + k];
        p_point->height = p_data->heights[k];
        p_point->mu_x = p_data->properties[3 * k];
        p_point->mu_y = p_data->properties[3 * k + 1];
        p_point->curvature = p_data->properties[3 * k + 2];
    }
    return TNC_SUCCESS;
}

// data, contour => the stored pose and motion copied into the contour
void road_sdk_set_contour(const sdk_road_data *p_data, tnc_road_contour *p_contour)
{
    p_contour->road_position = p_data->road_position;
    p_contour->road_angular_velocity = p_data->road_angular_velocity;
    p_contour->road_velocity = p_data->road_velocity;
    p_contour->transformation_matrix = p_data->transformation_matrix;
}

} // namespace

// Returns NULL after releasing whatever it had allocated. The init data must be non-null, which
// create has tested. The three buffers are sized for the largest batch and reused by every call.
sdk_road_data *road_sdk_initialize(const tnc_road_init_data *p_road_init_data)
{
    sdk_road_data *p_data = static_cast<sdk_road_data *>(tnc_calloc(1, sizeof(sdk_road_data)));
    if (p_data == NULL) {
        return NULL;
    }
    // Zero-filled, so that whatever the host reads beyond what was written holds no stale memory.
    p_data->positions = static_cast<double *>(tnc_calloc(3 * TNC_ROAD_SDK_BATCH_SIZE, sizeof(double)));
    p_data->heights = static_cast<double *>(tnc_calloc(TNC_ROAD_SDK_BATCH_SIZE, sizeof(double)));
    p_data->properties = static_cast<double *>(tnc_calloc(3 * TNC_ROAD_SDK_BATCH_SIZE, sizeof(double)));
    if (p_data->positions == NULL || p_data->heights == NULL || p_data->properties == NULL) {
        tnc_free(p_data->positions);
        tnc_free(p_data->heights);
        tnc_free(p_data->properties);
        tnc_free(p_data);
        return NULL;
    }
    p_data->callback = p_road_init_data->host_callback.callback;
    // Kept only to be handed back to the callback; delete does not free it.
    p_data->user_data = p_road_init_data->host_callback.user_data;
    p_data->max_points_per_call = p_road_init_data->host_callback.max_points_per_call;
    (void)tnc_set_identity_matrix(&p_data->transformation_matrix);
    // In force until the host calls the friction and curvature setters; the zero fill alone would
    // mean a road without friction.
    p_data->mu_x = 1.0;
    p_data->mu_y = 1.0;
    p_data->curvature = 0.0;
    return p_data;
}

tnc_road *tnc_road_sdk_create(const tnc_road_init_data *p_road_init_data)
{
    if (p_road_init_data == NULL) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: the host road callback needs its creation data");
        return NULL;
    }
    // A null callback is accepted when max_points_per_call is 0, because evaluate then returns
    // before it reaches the callback.
    if (p_road_init_data->host_callback.callback == NULL && p_road_init_data->host_callback.max_points_per_call > 0) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Input error : the external road callback is NULL");
        return NULL;
    }
    tnc_road *p_road = static_cast<tnc_road *>(tnc_calloc(1, sizeof(tnc_road)));
    // Skipped when the road itself could not be allocated, so the single test below covers both
    // failures.
    sdk_road_data *p_data = p_road != NULL ? road_sdk_initialize(p_road_init_data) : NULL;
    if (p_data == NULL) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Error allocating memory.");
        tnc_free(p_road);
        return NULL;
    }
    p_road->delete_road = tnc_road_sdk_delete;
    // The four queries share one function, since a callback call delivers height, friction and
    // curvature together.
    p_road->evaluate = tnc_road_sdk_evaluate;
    p_road->evaluate_height = tnc_road_sdk_evaluate;
    p_road->evaluate_friction = tnc_road_sdk_evaluate;
    p_road->evaluate_curvature_external = tnc_road_sdk_evaluate;
    p_road->set_position = tnc_road_sdk_set_position;
    p_road->set_angular_velocity = tnc_road_sdk_set_angular_velocity;
    p_road->set_velocity = tnc_road_sdk_set_velocity;
    p_road->set_transformation_matrix = tnc_road_sdk_set_transformation_matrix;
    p_road->set_patch = tnc_road_set_patch_noop;
    p_road->set_friction = tnc_road_sdk_set_friction;
    p_road->set_external_curvature = tnc_road_sdk_set_curvature;
    p_road->road_data = p_data;
    return p_road;
}

// Fills in the pose first, then answers the points either from stored values or through the
// callback in batches. When a batch fails, the points of the batches before it keep their new
// answers although the result is -1.
int tnc_road_sdk_evaluate(tnc_road *p_road, tnc_road_contour *p_contour)
{
    TNC_REQUIRE(p_road != NULL);
    // A missing point array is acceptable as long as there are no points.
    if (p_contour == NULL || (p_contour->nr_of_contour_points > 0 && p_contour->road_contour_points == NULL)) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: null pointer");
        return -1;
    }
    sdk_road_data *p_data = sdk_of(p_road);
    // Comes before the failure test, so the contour receives the current pose even when the points
    // are refused.
    road_sdk_set_contour(p_data, p_contour);
    // The host has failed in this evaluation already and said so: asking again would only repeat
    // the failure and its message.
    if (p_road->failure_reported != 0) {
        return -1;
    }
    const size_t n = p_contour->nr_of_contour_points;
    if (p_data->max_points_per_call == 0) {
        // The moving-road configuration: the one-point query reads the friction and curvature
        // that the host set; the plane itself comes from the pose.
        if (n == 1) {
            tnc_road_contour_point *p_point = &p_contour->road_contour_points[0];
            p_point->height = 0.0;
            p_point->mu_x = p_data->mu_x;
            p_point->mu_y = p_data->mu_y;
            p_point->curvature = p_data->curvature;
        }
        // Any other number of points also succeeds, but with the points left as they were.
        return TNC_SUCCESS;
    }
    // At least 1, as the zero case has returned above; otherwise the loop would never advance.
    // With a limit of 4, 10 points go out as batches of 4, 4 and 2, starting at 0, 4 and 8.
    const size_t limit = std::min(p_data->max_points_per_call, static_cast<size_t>(TNC_ROAD_SDK_BATCH_SIZE));
    for (size_t first = 0; first < n; first += limit) {
        const size_t count = std::min(n - first, limit);
        if (road_sdk_call_external_road_normal(p_data, p_contour, first, count) != TNC_SUCCESS) {
            // While this flag is set, further evaluations of the road stop before the callback.
            p_road->failure_reported = 1;
            return -1;
        }
    }
    return TNC_SUCCESS;
}

// This setter and the three after it only store the value; a contour receives it at the next
// evaluate. The road must be non-null.
int tnc_road_sdk_set_position(tnc_road *p_road, TNC_VECTOR position)
{
    sdk_of(p_road)->road_position = position;
    return TNC_SUCCESS;
}

int tnc_road_sdk_set_angular_velocity(tnc_road *p_road, TNC_VECTOR angular_velocity)
{
    sdk_of(p_road)->road_angular_velocity = angular_velocity;
    return TNC_SUCCESS;
}

int tnc_road_sdk_set_velocity(tnc_road *p_road, TNC_VECTOR velocity)
{
    sdk_of(p_road)->road_velocity = velocity;
    return TNC_SUCCESS;
}

int tnc_road_sdk_set_transformation_matrix(tnc_road *p_road, TNC_MATRIX matrix)
{
    sdk_of(p_road)->transformation_matrix = matrix;
    return TNC_SUCCESS;
}

// Read back only when max_points_per_call is 0 and a single point is queried; with the callback in
// use, the host's answers supply the friction.
int tnc_road_sdk_set_friction(tnc_road *p_road, double mu_x, double mu_y)
{
    sdk_of(p_road)->mu_x = mu_x;
    sdk_of(p_road)->mu_y = mu_y;
    return TNC_SUCCESS;
}

int tnc_road_sdk_set_curvature(tnc_road *p_road, double curvature)
{
    sdk_of(p_road)->curvature = curvature;
    return TNC_SUCCESS;
}

void tnc_road_sdk_delete(tnc_road *p_road)
{
    if (p_road == NULL) {
        return;
    }
    sdk_road_data *p_data = sdk_of(p_road);
    // The buffers are reached through the data block, so they are freed before it.
    if (p_data != NULL) {
        tnc_free(p_data->positions);
        tnc_free(p_data->heights);
        tnc_free(p_data->properties);
        tnc_free(p_data);
    }
    tnc_free(p_road);
}
