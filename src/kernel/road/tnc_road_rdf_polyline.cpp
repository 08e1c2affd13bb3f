// The polyline road: a height profile of x and height rows along the rotated x axis.

#include <cmath>

#include "generic/tnc_checks.h"
#include "generic/tnc_log.h"
#include "generic/tnc_memory.h"
#include "kernel/road/tnc_road_rdf.h"

namespace {

// column => TNC_TRUE when every value is greater than the one before
int is_strictly_increasing(const tnc_double_vector *p_column)
{
    // The comparison is negated so that a NaN in a column of two or more rows also counts as not
    // increasing. A single row passes. The interpolation relies on this result, since equal
    // neighbours would make it divide by zero.
    for (size_t i = 1; i < p_column->size; ++i) {
        if (!(p_column->storage[i] > p_column->storage[i - 1])) {
            return TNC_FALSE;
        }
    }
    return TNC_TRUE;
}

// column, factor => every value multiplied by the factor
void scale_column(tnc_double_vector *p_column, double factor)
{
    for (size_t i = 0; i < p_column->size; ++i) {
        p_column->storage[i] *= factor;
    }
}

// polyline, axis coordinate => height above the offset plane; the search index follows p
double polyline_height_above_offset(tnc_road_polyline_data *p_polyline, double p)
{
    const double *x = p_polyline->x.storage;
    const double *z = p_polyline->height.storage;
    const size_t n = p_polyline->x.size;
    // Resumes at the row found by the last query, so neighbouring points cost few steps. The road
    // is therefore written to during evaluation, although the starting index affects the speed and
    // not the height.
    size_t j = p_polyline->search_index;
    while (j < n && p > x[j]) {
        ++j;
    }
    // After both loops j is 0 before the profile, n beyond it, and otherwise satisfies x[j - 1] <=
    // p <= x[j]. At most one of the loops moves it in a given call.
    while (j > 0 && p < x[j - 1]) {
        --j;
    }
    p_polyline->search_index = j;
    // Outside the rows the profile continues level at its first or last height.
    if (j == 0) {
        return z[0];
    }
    if (j == n) {
        return z[n - 1];
    }
    // On a row the segments to either side would round differently; the row's own height keeps
    // the answer independent of where the search came from.
    if (p == x[j]) {
        return z[j];
    }
    // Rows x = 0, 1, 3 with heights 0, 0.1, 0.3 and p = 2 give j = 2 and 0.1 + 0.2 * 1 / 2 = 0.2.
    return z[j - 1] + (z[j] - z[j - 1]) * (p - x[j - 1]) / (x[j] - x[j - 1]);
}

// polyline, x, y => coordinate along the axis of the profile (0 at the origin)
double polyline_axis_coordinate(const tnc_road_polyline_data *p_polyline, double x, double y)
{
    // The angle of a point has no meaning at the origin, so the answer is given directly.
    if (x == 0.0 && y == 0.0) {
        return 0.0;
    }
    // Projects the point on the rotated axis: (3, 4) has radius 5 and, with no rotation, gives 5 *
    // 0.6 = 3. The distance to the side of the axis drops out, so the height does not vary across
    // the road.
    return std::sqrt(x * x + y * y) * std::cos(std::atan2(y, x) - p_polyline->rotation);
}

// road => its polyline data
tnc_road_polyline_data *polyline_of(tnc_road *p_road)
{
    return static_cast<tnc_road_polyline_data *>(p_road->road_data);
}

} // namespace

// Takes the columns out of the record instead of copying them, so the same record cannot serve a
// second road. The tests and both allocations come before the move, so a failed create leaves the
// record as it was.
tnc_road *tnc_road_rdf_polyline_create(tnc_rdf_properties *p_rdf_properties, int tyre_side)
{
    if (p_rdf_properties == NULL) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: null pointer");
        return NULL;
    }
    const tnc_double_vector *p_x = p_rdf_properties->x_column;
    const tnc_double_vector *p_heights =
        tyre_side == 2 ? p_rdf_properties->height_right_column : p_rdf_properties->height_left_column;
    // The height search takes its row count from x alone and uses it for both arrays, hence the
    // demand for equal, non-zero sizes.
    if (p_x == NULL || p_heights == NULL || p_x->size == 0 || p_heights->size != p_x->size) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "The XZ_DATA section of the road data file holds no rows");
        return NULL;
    }
    if (is_strictly_increasing(p_x) != TNC_TRUE) {
        TNC_LOG(TNC_LOG_LEVEL_WARNING, "The x coordinate in the XZ_DATA section needs to be increasing");
        return NULL;
    }
    tnc_road *p_road = static_cast<tnc_road *>(tnc_calloc(1, sizeof(tnc_road)));
    tnc_road_polyline_data *p_polyline =
        static_cast<tnc_road_polyline_data *>(tnc_calloc(1, sizeof(tnc_road_polyline_data)));
    if (p_road == NULL || p_polyline == NULL) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Error allocating memory.");
        tnc_free(p_road);
        tnc_free(p_polyline);
        return NULL;
    }
    road_polyline_set_initial_values(p_rdf_properties, tyre_side, p_polyline);
    p_road->delete_road = tnc_road_rdf_polyline_delete;
    p_road->evaluate = tnc_road_rdf_polyline_evaluate;
    p_road->evaluate_height = tnc_road_rdf_polyline_evaluate;
    p_road->evaluate_friction = tnc_road_rdf_polyline_friction;
    p_road->evaluate_curvature_external = tnc_road_rdf_polyline_curvature;
    tnc_road_set_noop_setters(p_road);
    p_road->road_data = p_polyline;
    return p_road;
}

void road_polyline_set_initial_values(tnc_rdf_properties *p_rdf_properties, int tyre_side,
                                      tnc_road_polyline_data *p_polyline)
{
    const double length_factor = p_rdf_properties->length;
    p_polyline->inverse_drum_radius = tnc_calculate_inverse_drum_radius(p_rdf_properties->DRUM_RADIUS, length_factor);
    p_polyline->friction = p_rdf_properties->MU;
    p_polyline->offset = p_rdf_properties->OFFSET * length_factor;
    p_polyline->rotation = p_rdf_properties->ROTATION_ANGLE_XY_PLANE * p_rdf_properties->angle;
    // The storage moves into the road, which alone frees it; the record keeps empty columns.
    tnc_double_vector_move(&p_polyline->x, p_rdf_properties->x_column);
    // Must pick the same side as create, which compared only that column's size with x.
    tnc_double_vector_move(&p_polyline->height, tyre_side == 2 ? p_rdf_properties->height_right_column
                                                                : p_rdf_properties->height_left_column);
    // Scaling comes after the move because it works in place on the storage the road now owns. A
    // positive factor keeps the order that create has checked.
    scale_column(&p_polyline->x, length_factor);
    scale_column(&p_polyline->height, length_factor);
    p_polyline->search_index = 0;
}

int tnc_road_rdf_polyline_evaluate(tnc_road *p_road, tnc_road_contour *p_contour)
{
    TNC_REQUIRE(p_road != NULL && p_contour != NULL);
    tnc_road_polyline_data *p_polyline = polyline_of(p_road);
    for (unsigned int i = 0; i < p_contour->nr_of_contour_points; ++i) {
        tnc_road_contour_point *p_point = &p_contour->road_contour_points[i];
        const double p = polyline_axis_coordinate(p_polyline, p_point->x, p_point->y);
        p_point->height = polyline_height_above_offset(p_polyline, p) + p_polyline->offset;
        p_point->mu_x = p_polyline->friction;
        p_point->mu_y = p_polyline->friction;
        p_point->curvature = p_polyline->inverse_drum_radius;
    }
    return TNC_SUCCESS;
}

int tnc_road_rdf_polyline_friction(tnc_road *p_road, tnc_road_contour *p_contour)
{
    TNC_REQUIRE(p_road != NULL && p_contour != NULL);
    return tnc_road_rdf_fill_friction(p_contour, polyline_of(p_road)->friction);
}

int tnc_road_rdf_polyline_curvature(tnc_road *p_road, tnc_road_contour *p_contour)
{
    TNC_REQUIRE(p_road != NULL && p_contour != NULL);
    return tnc_road_rdf_fill_curvature(p_contour, polyline_of(p_road)->inverse_drum_radius);
}

void tnc_road_rdf_polyline_delete(tnc_road *p_road)
{
    if (p_road == NULL) {
        return;
    }
    tnc_road_polyline_data *p_polyline = polyline_of(p_road);
    // The two arrays are reached through the data block, so they have to be freed while it can
    // still be read.
    if (p_polyline != NULL) {
        tnc_free(p_polyline->x.storage);
        tnc_free(p_polyline->height.storage);
        tnc_free(p_polyline);
    }
    tnc_free(p_road);
}
