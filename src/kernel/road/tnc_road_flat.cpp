// The flat road: height 0, friction 1, no curvature, standing still.

#include "kernel/road/tnc_road.h"

#include "generic/tnc_checks.h"
#include "generic/tnc_log.h"
#include "generic/tnc_memory.h"
#include "generic/tnc_vector.h"

// Builds a road whose four query slots share one evaluator, so asking for height, friction or
// curvature alone also fills the other outputs and the pose. Creation leaves road_data NULL, and
// the evaluator requires that. The road is therefore a single block, which the delete slot frees
// on its own.
tnc_road *tnc_road_default_flat_create(void)
{
    tnc_road *p_road = static_cast<tnc_road *>(tnc_calloc(1, sizeof(tnc_road)));
    if (p_road == NULL) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Error allocating memory.");
        return NULL;
    }
    p_road->delete_road = tnc_road_default_flat_delete;
    p_road->evaluate = tnc_road_default_flat_evaluate;
    p_road->evaluate_height = tnc_road_default_flat_evaluate;
    p_road->evaluate_friction = tnc_road_default_flat_evaluate;
    p_road->evaluate_curvature_external = tnc_road_default_flat_evaluate;
    tnc_road_set_noop_setters(p_road);
    p_road->road_data = NULL;
    return p_road;
}

int tnc_road_default_flat_evaluate(tnc_road *p_road, tnc_road_contour *p_contour)
{
    TNC_REQUIRE(p_road != NULL && p_road->road_data == NULL);
    TNC_REQUIRE(p_contour != NULL);
    (void)p_road;
    // A contour of zero points may have a NULL point array: the loop below does not run, and
    // velocity and matrix are still written.
    if (p_contour == NULL || (p_contour->nr_of_contour_points > 0 && p_contour->road_contour_points == NULL)) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: null pointer");
        return -1;
    }
    tnc_set_zero_vector(&p_contour->road_velocity);
    // The road frame is the global one; written whole in place, as this runs twice every step.
    p_contour->transformation_matrix = TNC_MATRIX{{1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0}};
    for (unsigned int i = 0; i < p_contour->nr_of_contour_points; ++i) {
        tnc_road_contour_point *p_point = &p_contour->road_contour_points[i];
        // The answer is the same everywhere, so the point's x and y are neither read nor changed.
        p_point->height = 0.0;
        p_point->mu_x = 1.0;
        p_point->mu_y = 1.0;
        p_point->curvature = 0.0;
    }
    return TNC_SUCCESS;
}

void tnc_road_default_flat_delete(tnc_road *p_road)
{
    tnc_free(p_road);
}
