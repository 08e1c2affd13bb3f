// Road interface: the slot wrappers and the setters of roads that the host does not move.

#include "kernel/road/tnc_road.h"

#include "generic/tnc_checks.h"

// Reporting success matters, because the setter wrappers below check the status that a slot
// returns. One function serves position, angular velocity and velocity, as these three slots share
// a signature.
int tnc_road_set_vector_noop(tnc_road *p_road, TNC_VECTOR vector)
{
    (void)p_road;
    (void)vector;
    return TNC_SUCCESS;
}

int tnc_road_set_transformation_matrix_noop(tnc_road *p_road, TNC_MATRIX matrix)
{
    (void)p_road;
    (void)matrix;
    return TNC_SUCCESS;
}

// The patch is not read, so a null pointer is accepted here.
int tnc_road_set_patch_noop(tnc_road *p_road, const tnc_road_patch *p_patch)
{
    (void)p_road;
    (void)p_patch;
    return TNC_SUCCESS;
}

int tnc_road_set_friction_noop(tnc_road *p_road, double mu_x, double mu_y)
{
    (void)p_road;
    (void)mu_x;
    (void)mu_y;
    return TNC_SUCCESS;
}

int tnc_road_set_curvature_noop(tnc_road *p_road, double curvature)
{
    (void)p_road;
    (void)curvature;
    return TNC_SUCCESS;
}

// Fills the seven setter slots and leaves the delete slot, the evaluate slots and road_data as
// they were. A road that needs a setter of its own must assign it after this call, or it is
// overwritten.
void tnc_road_set_noop_setters(tnc_road *p_road)
{
    p_road->set_position = tnc_road_set_vector_noop;
    p_road->set_angular_velocity = tnc_road_set_vector_noop;
    p_road->set_velocity = tnc_road_set_vector_noop;
    p_road->set_transformation_matrix = tnc_road_set_transformation_matrix_noop;
    p_road->set_patch = tnc_road_set_patch_noop;
    p_road->set_friction = tnc_road_set_friction_noop;
    p_road->set_external_curvature = tnc_road_set_curvature_noop;
}

// Accepts a null road or an empty delete slot and does nothing then. Otherwise the slot frees the
// road, so the caller's pointer must not be used afterwards.
int tnc_road_delete(tnc_road *p_road)
{
    if (p_road != NULL && p_road->delete_road != NULL) {
        p_road->delete_road(p_road);
    }
    return TNC_SUCCESS;
}

// The evaluate wrappers hand the slot's own result back unchanged, unlike the setters below, so
// the caller has to look at it. The contour is passed on without a check, and the slot itself must
// be filled.
int tnc_road_evaluate_road(tnc_road *p_road, tnc_road_contour *p_contour)
{
    TNC_REQUIRE(p_road != NULL);
    return p_road->evaluate(p_road, p_contour);
}

int tnc_road_evaluate_road_height(tnc_road *p_road, tnc_road_contour *p_contour)
{
    TNC_REQUIRE(p_road != NULL);
    return p_road->evaluate_height(p_road, p_contour);
}

int tnc_road_evaluate_road_friction(tnc_road *p_road, tnc_road_contour *p_contour)
{
    TNC_REQUIRE(p_road != NULL);
    return p_road->evaluate_friction(p_road, p_contour);
}

// Fills curvature through its own slot, so a caller can ask for it without running the full
// evaluate operation.
int tnc_road_evaluate_road_curvature_external(tnc_road *p_road, tnc_road_contour *p_contour)
{
    TNC_REQUIRE(p_road != NULL);
    return p_road->evaluate_curvature_external(p_road, p_contour);
}

// The position comes in by pointer but the slot takes a TNC_VECTOR, hence the dereference and the
// check before it.
int tnc_road_set_road_position(tnc_road *p_road, const TNC_VECTOR *p_position)
{
    TNC_REQUIRE(p_road != NULL);
    TNC_REQUIRE(p_position != NULL);
    const int status = p_road->set_position(p_road, *p_position);
    // The slot's status goes to this check alone; the return value below is TNC_SUCCESS whatever
    // the slot answered.
    TNC_REQUIRE(status == TNC_SUCCESS);
    (void)status;
    return TNC_SUCCESS;
}

int tnc_road_set_road_angular_velocity(tnc_road *p_road, const TNC_VECTOR *p_angular_velocity)
{
    TNC_REQUIRE(p_road != NULL);
    TNC_REQUIRE(p_angular_velocity != NULL);
    const int status = p_road->set_angular_velocity(p_road, *p_angular_velocity);
    TNC_REQUIRE(status == TNC_SUCCESS);
    (void)status;
    return TNC_SUCCESS;
}

int tnc_road_set_road_velocity(tnc_road *p_road, const TNC_VECTOR *p_velocity)
{
    TNC_REQUIRE(p_road != NULL);
    TNC_REQUIRE(p_velocity != NULL);
    const int status = p_road->set_velocity(p_road, *p_velocity);
    TNC_REQUIRE(status == TNC_SUCCESS);
    (void)status;
    return TNC_SUCCESS;
}

// Follows the same pattern as the vector setters, with a TNC_MATRIX handed to the slot.
int tnc_road_set_transformation_matrix(tnc_road *p_road, const TNC_MATRIX *p_matrix)
{
    TNC_REQUIRE(p_road != NULL);
    TNC_REQUIRE(p_matrix != NULL);
    const int status = p_road->set_transformation_matrix(p_road, *p_matrix);
    TNC_REQUIRE(status == TNC_SUCCESS);
    (void)status;
    return TNC_SUCCESS;
}

// Unlike the vector and matrix setters, the patch pointer is forwarded as it is, without a check
// or dereference, so each patch slot has to decide what a null patch means.
int tnc_road_set_patch(tnc_road *p_road, const tnc_road_patch *p_patch)
{
    TNC_REQUIRE(p_road != NULL);
    const int status = p_road->set_patch(p_road, p_patch);
    TNC_REQUIRE(status == TNC_SUCCESS);
    (void)status;
    return TNC_SUCCESS;
}

// Returns nothing, so a status other than TNC_SUCCESS is seen only by the check after the slot
// call.
void tnc_road_set_friction(tnc_road *p_road, double mu_x, double mu_y)
{
    TNC_REQUIRE(p_road != NULL);
    const int status = p_road->set_friction(p_road, mu_x, mu_y);
    TNC_REQUIRE(status == TNC_SUCCESS);
    (void)status;
}

// On a road filled by tnc_road_set_noop_setters this call succeeds and the curvature is dropped.
void tnc_road_set_external_curvature(tnc_road *p_road, double curvature)
{
    TNC_REQUIRE(p_road != NULL);
    const int status = p_road->set_external_curvature(p_road, curvature);
    TNC_REQUIRE(status == TNC_SUCCESS);
    (void)status;
}
