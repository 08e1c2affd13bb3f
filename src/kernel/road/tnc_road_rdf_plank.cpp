// The plank road: a trapezoidal obstacle across a flat road, its edges skewed by the direction.

#include <algorithm>
#include <cmath>

#include "generic/tnc_checks.h"
#include "generic/tnc_log.h"
#include "generic/tnc_memory.h"
#include "kernel/road/tnc_road_rdf.h"

namespace {

// Width of the near and far faces: the plank rises over this distance, not in a jump.
constexpr double k_face_width = 1e-5;
// In radians and just short of pi/2 (about 1.571), where the tangent taken of the direction grows
// without bound; at 1.5 it is still about 14.1.
constexpr double k_direction_limit = 1.5;

// plank, x, y => height above the offset plane
double plank_height_above_offset(const tnc_road_plank_data *p_plank, double x, double y)
{
    const double r = p_plank->rotation;
    const double s = p_plank->start;
    const double h = p_plank->height;
    const double b = p_plank->bevel;
    // m mirrors the axis, so a start of -2 with length 1 covers axis coordinates -2 to -3 but is
    // compared as 2 to 3. o turns the bevels downwards when the height is negative.
    const double m = s < 0.0 ? -1.0 : 1.0;
    const double o = h < 0.0 ? -1.0 : 1.0;
    // Height where the upright face ends and the bevel begins: height 0.05 with bevel 0.02 gives
    // 0.03, and height -0.05 gives -0.03.
    const double foot = h - o * b;
    // Distance along the rotated axis, shifted by the lateral coordinate times tan(direction) so
    // that the edges run at the direction angle to the normal of the axis.
    const double p = m * (x * std::cos(r) + y * std::sin(r) + (y * std::cos(r) - x * std::sin(r)) * std::tan(p_plank->direction));
    const double v = (s - k_face_width) * m;
    // far_edge keeps the sign of the axis, whereas far_bevel is already multiplied by m; this is
    // why the comparisons below multiply only far_edge by m again.
    const double far_edge = m * p_plank->length + s;
    const double far_bevel = (far_edge - m * b) * m;
    // The tests run in ascending order of p, so each one relies on those before it having failed.
    if (p < v) {
        return 0.0;
    }
    if (p < m * s) {
        return (p - v) * foot / k_face_width;
    }
    // The bevel climbs one unit per unit of p. With start 2, height 0.05, bevel 0.02 and no
    // rotation or direction, x = 2.01 gives 0.01 + 0.03 = 0.04.
    if (p < (m * b + s) * m) {
        return (p - m * s) * o + foot;
    }
    if (p < far_bevel) {
        return h;
    }
    // The near bevel in reverse: with length 1 in the same example, far_bevel is 2.98 and x = 2.99
    // gives 0.05 - 0.01 = 0.04, so the slope comes down to foot where the far face starts.
    if (p < m * far_edge) {
        return -(p - far_bevel) * o + h;
    }
    if (p < m * (far_edge + k_face_width)) {
        return (p - m * far_edge) * foot / (-k_face_width) + foot;
    }
    return 0.0;
}

// road => its plank data
const tnc_road_plank_data *plank_of(const tnc_road *p_road)
{
    return static_cast<const tnc_road_plank_data *>(p_road->road_data);
}

} // namespace

tnc_road *tnc_road_rdf_plank_create(const tnc_rdf_properties *p_rdf_properties)
{
    if (p_rdf_properties == NULL) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: null pointer");
        return NULL;
    }
    tnc_road *p_road = static_cast<tnc_road *>(tnc_calloc(1, sizeof(tnc_road)));
    tnc_road_plank_data *p_plank = static_cast<tnc_road_plank_data *>(tnc_calloc(1, sizeof(tnc_road_plank_data)));
    // One allocation may have succeeded while the other failed, so both are released before
    // leaving.
    if (p_road == NULL || p_plank == NULL) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Error allocating memory.");
        tnc_free(p_road);
        tnc_free(p_plank);
        return NULL;
    }
    road_plank_set_initial_values(p_rdf_properties, p_plank);
    p_road->delete_road = tnc_road_rdf_plank_delete;
    p_road->evaluate = tnc_road_rdf_plank_evaluate;
    // The height query runs the full evaluation too, so it also overwrites friction and curvature
    // in the points.
    p_road->evaluate_height = tnc_road_rdf_plank_evaluate;
    p_road->evaluate_friction = tnc_road_rdf_plank_friction;
    p_road->evaluate_curvature_external = tnc_road_rdf_plank_curvature;
    tnc_road_set_noop_setters(p_road);
    p_road->road_data = p_plank;
    return p_road;
}

// Converts lengths and angles by the record's factors: with a length factor of 0.001 a START of
// 2000 becomes 2.0. Friction is taken as it stands. Both pointers must be non-null, which create
// has made sure of.
void road_plank_set_initial_values(const tnc_rdf_properties *p_rdf_properties, tnc_road_plank_data *p_plank)
{
    const double length_factor = p_rdf_properties->length;
    const double angle_factor = p_rdf_properties->angle;
    p_plank->inverse_drum_radius = tnc_calculate_inverse_drum_radius(p_rdf_properties->DRUM_RADIUS, length_factor);
    p_plank->friction = p_rdf_properties->MU;
    p_plank->offset = p_rdf_properties->OFFSET * length_factor;
    p_plank->rotation = p_rdf_properties->ROTATION_ANGLE_XY_PLANE * angle_factor;
    p_plank->start = p_rdf_properties->START * length_factor;
    p_plank->height = p_rdf_properties->HEIGHT * length_factor;
    p_plank->length = p_rdf_properties->LENGTH * length_factor;
    p_plank->bevel = p_rdf_properties->BEVEL_EDGE_LENGTH * length_factor;
    if (p_plank->bevel - std::fabs(p_plank->height) > 1e-5) {
        TNC_LOG(TNC_LOG_LEVEL_WARNING, "The height of the bevel edge is larger than the plank height. Setting "
                                       "BEVEL_EDGE_LENGTH equal to HEIGHT");
        p_plank->bevel = p_plank->height;
    }
    // Works on the bevel as the check above left it. Length 0.06 and bevel 0.05 give 0.10 - 0.06 =
    // 0.04, over the tolerance, so the bevel becomes 0.03: the two slopes then meet in the middle
    // and no flat top remains.
    if (2.0 * p_plank->bevel - p_plank->length > 1e-5) {
        TNC_LOG(TNC_LOG_LEVEL_WARNING, "The width of the bevel edges is larger than the plank length. Setting "
                                       "BEVEL_EDGE_LENGTH equal to 0.5 * LENGHT");
        p_plank->bevel = 0.5 * p_plank->length;
    }
    const double direction = p_rdf_properties->DIRECTION * angle_factor;
    // A NaN direction compares false everywhere: it becomes the upper limit.
    p_plank->direction = std::isnan(direction) ? k_direction_limit
                                               : std::min(k_direction_limit, std::max(-k_direction_limit, direction));
}

int tnc_road_rdf_plank_evaluate(tnc_road *p_road, tnc_road_contour *p_contour)
{
    TNC_REQUIRE(p_road != NULL && p_contour != NULL);
    const tnc_road_plank_data *p_plank = plank_of(p_road);
    for (unsigned int i = 0; i < p_contour->nr_of_contour_points; ++i) {
        tnc_road_contour_point *p_point = &p_contour->road_contour_points[i];
        p_point->height = plank_height_above_offset(p_plank, p_point->x, p_point->y) + p_plank->offset;
        p_point->mu_x = p_plank->friction;
        p_point->mu_y = p_plank->friction;
        p_point->curvature = p_plank->inverse_drum_radius;
    }
    return TNC_SUCCESS;
}

int tnc_road_rdf_plank_friction(tnc_road *p_road, tnc_road_contour *p_contour)
{
    TNC_REQUIRE(p_road != NULL && p_contour != NULL);
    return tnc_road_rdf_fill_friction(p_contour, plank_of(p_road)->friction);
}

int tnc_road_rdf_plank_curvature(tnc_road *p_road, tnc_road_contour *p_contour)
{
    TNC_REQUIRE(p_road != NULL && p_contour != NULL);
    return tnc_road_rdf_fill_curvature(p_contour, plank_of(p_road)->inverse_drum_radius);
}

// The plank data is one block without storage of its own, so freeing it and then the road releases
// all that create allocated.
void tnc_road_rdf_plank_delete(tnc_road *p_road)
{
    if (p_road == NULL) {
        return;
    }
    tnc_free(p_road->road_data);
    tnc_free(p_road);
}
