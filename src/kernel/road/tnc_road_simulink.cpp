// The host-fed patch road: every point gets the patch that the host wrote last.

#include "generic/tnc_checks.h"
#include "generic/tnc_log.h"
#include "generic/tnc_memory.h"
#include "generic/tnc_vector.h"
#include "kernel/road/tnc_road_host.h"

namespace {

// road => its data
simulink_road_data *patch_of(tnc_road *p_road)
{
    return static_cast<simulink_road_data *>(p_road->road_data);
}

} // namespace

// The zero fill matters: until the host writes a patch, points are answered with height 0,
// friction 0 and curvature 0. The matrix is set explicitly, because all zeros would not be a
// rotation.
tnc_road *tnc_road_simulink_create(void)
{
    tnc_road *p_road = static_cast<tnc_road *>(tnc_calloc(1, sizeof(tnc_road)));
    simulink_road_data *p_data = static_cast<simulink_road_data *>(tnc_calloc(1, sizeof(simulink_road_data)));
    if (p_road == NULL || p_data == NULL) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Error allocating memory.");
        tnc_free(p_road);
        tnc_free(p_data);
        return NULL;
    }
    (void)tnc_set_identity_matrix(&p_data->transformation_matrix);
    p_road->delete_road = tnc_road_simulink_delete;
    p_road->evaluate = tnc_road_simulink_evaluate;
    p_road->evaluate_height = tnc_road_simulink_evaluate;
    p_road->evaluate_friction = tnc_road_simulink_evaluate;
    p_road->evaluate_curvature_external = tnc_road_simulink_evaluate;
    p_road->set_position = tnc_road_simulink_set_position;
    p_road->set_angular_velocity = tnc_road_simulink_set_angular_velocity;
    p_road->set_velocity = tnc_road_simulink_set_velocity;
    p_road->set_transformation_matrix = tnc_road_simulink_set_transformation_matrix;
    p_road->set_patch = tnc_road_simulink_set_patch;
    // Friction and curvature arrive as part of the patch, so their separate setters have nothing
    // to store.
    p_road->set_friction = tnc_road_set_friction_noop;
    p_road->set_external_curvature = tnc_road_set_curvature_noop;
    p_road->road_data = p_data;
    return p_road;
}

// Copies the stored pose into the contour and the same patch into each point, without looking at x
// or y: a patch height of 0.02 gives 0.02 at every point. The result depends only on what the
// setters stored last.
int tnc_road_simulink_evaluate(tnc_road *p_road, tnc_road_contour *p_contour)
{
    TNC_REQUIRE(p_road != NULL);
    // With zero points a null array passes, and only the pose is filled in.
    if (p_contour == NULL || (p_contour->nr_of_contour_points > 0 && p_contour->road_contour_points == NULL)) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: null pointer");
        return -1;
    }
    const simulink_road_data *p_data = patch_of(p_road);
    p_contour->road_position = p_data->road_position;
    p_contour->road_angular_velocity = p_data->road_angular_velocity;
    p_contour->road_velocity = p_data->road_velocity;
    p_contour->transformation_matrix = p_data->transformation_matrix;
    for (unsigned int i = 0; i < p_contour->nr_of_contour_points; ++i) {
        tnc_road_contour_point *p_point = &p_contour->road_contour_points[i];
        p_point->height = p_data->patch.height;
        p_point->mu_x = p_data->patch.mu_x;
        p_point->mu_y = p_data->patch.mu_y;
        p_point->curvature = p_data->patch.curvature;
    }
    return TNC_SUCCESS;
}

// Takes effect at the next evaluate, which copies the stored value into the contour; contours
// filled earlier keep theirs. The other motion setters work the same way.
int tnc_road_simulink_set_position(tnc_road *p_road, TNC_VECTOR position)
{
    patch_of(p_road)->road_position = position;
    return TNC_SUCCESS;
}

int tnc_road_simulink_set_angular_velocity(tnc_road *p_road, TNC_VECTOR angular_velocity)
{
    patch_of(p_road)->road_angular_velocity = angular_velocity;
    return TNC_SUCCESS;
}

int tnc_road_simulink_set_velocity(tnc_road *p_road, TNC_VECTOR velocity)
{
    patch_of(p_road)->road_velocity = velocity;
    return TNC_SUCCESS;
}

int tnc_road_simulink_set_transformation_matrix(tnc_road *p_road, TNC_MATRIX matrix)
{
    patch_of(p_road)->transformation_matrix = matrix;
    return TNC_SUCCESS;
}

int tnc_road_simulink_set_patch(tnc_road *p_road, const tnc_road_patch *p_patch)
{
    // The patch is copied, so the caller may reuse its struct afterwards. A null patch keeps the
    // previous one and still reports success.
    if (p_patch != NULL) {
        patch_of(p_road)->patch = *p_patch;
    }
    return TNC_SUCCESS;
}

void tnc_road_simulink_delete(tnc_road *p_road)
{
    if (p_road == NULL) {
        return;
    }
    // The pose and the patch are members of this one block, so there is no further storage to
    // release.
    tnc_free(p_road->road_data);
    tnc_free(p_road);
}
