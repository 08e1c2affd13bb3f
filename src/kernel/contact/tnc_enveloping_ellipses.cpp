// Enveloping contact: creation (with the checks of the ellipse set-up), the reference
// ellipse, the placement of the ellipse centres, the per-step data, the cache test and
// the wheel heading.

#include <cmath>
#include <cstring>

#include "generic/tnc_checks.h"
#include "generic/tnc_log.h"
#include "generic/tnc_memory.h"
#include "generic/tnc_numerics.h"
#include "generic/tnc_vector.h"
#include "kernel/contact/tnc_contact_generic.h"
#include "kernel/contact/tnc_contact_utilities.h"
#include "kernel/contact/tnc_enveloping.h"
#include "kernel/contact/tnc_motorcycle_contact.h"
#include "kernel/dynamics/tnc_frames.h"
#include "kernel/parser/tnc_parser_property.h"
#include "kernel/parser/tnc_tyre_properties.h"

namespace {

// Longitudinal length factor of the external curvature: the rows move together on a hollow road.
constexpr double curvature_length_factor = 0.8;
// A heading shorter than this (squared) cannot turn the grid.
constexpr double min_heading_squared = TNC_EPS4;
// The wheel centre must move this far (and this far vertically) before the road is sampled again.
constexpr double cache_distance = 0.001;
constexpr double cache_height = 1e-4;

// Relative start positions of the rows, by side, in patch lengths and widths.
constexpr double x_start_relative[TNC_SIDE_COUNT] = {-0.5, -0.5, 0.5, -0.5};
// Left and right rows start at the rear and run forward in x; front and rear rows start at the
// right and run in y. The rows share the patch corners, so (0.5, 0.5) ends both the left and the
// front row when they have more than one ellipse.
constexpr double y_start_relative[TNC_SIDE_COUNT] = {0.5, -0.5, -0.5, -0.5};

// The properties the enveloping contact reads, with their sections.
constexpr const char *checked_properties[][2] = {
    {"UNLOADED_RADIUS", "DIMENSION"},    {"ROAD_INCREMENT", "MODEL"},      {"ELLIPS_SHIFT", "CONTACT_PATCH"},
    {"ELLIPS_LENGTH", "CONTACT_PATCH"},  {"ELLIPS_HEIGHT", "CONTACT_PATCH"}, {"ELLIPS_ORDER", "CONTACT_PATCH"},
    {"ELLIPS_MAX_STEP", "CONTACT_PATCH"}, {"ELLIPS_NWIDTH", "CONTACT_PATCH"}, {"ELLIPS_NLENGTH", "CONTACT_PATCH"},
};

// value, key => the count truncated, or 0 after an ERROR naming the key when it is not a number
// from 1 to the most ellipses a row takes (checked in double, before any cast)
unsigned int row_count(double value, const char *key)
{
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. The
    // upper bound is exclusive at 1001, so 1000.9 passes and truncates to 1000.
    if (!(value >= 1.0 && value < TNC_ENVELOPING_MAX_ELLIPSES_PER_ROW + 1.0)) {
        TNC_LOGF(TNC_LOG_LEVEL_ERROR, "Input error: %s (%g) must lie between 1 and %d for the enveloping contact.",
                 key, value, TNC_ENVELOPING_MAX_ELLIPSES_PER_ROW);
        return 0;
    }
    return static_cast<unsigned int>(value);
}

// count => step between neighbours of a row in patch units; a row of one has no step
double relative_step(unsigned int count)
{
    // Five ellipses give a step of 0.25, hence -0.5, -0.25, 0, 0.25 and 0.5. The test also avoids
    // a division by zero for a row of one.
    return count > 1 ? 1.0 / static_cast<double>(count - 1) : 0.0;
}

// enveloping record, contact data => the four side ranges in roadContour
void set_patch_side_index_ranges(tnc_contact_data_enveloping *p_enveloping)
{
    // The ranges are half-open and follow each other without gaps, so together they cover the
    // whole contour. With NL = 5 and NW = 3 they are left 0 to 5, right 5 to 10, front 10 to 13
    // and rear 13 to 16, and 16 is also the ellipse count 2 NW + 2 NL.
    const unsigned int nl = p_enveloping->ellipses_length;
    const unsigned int nw = p_enveloping->ellipses_width;
    p_enveloping->side_ranges[TNC_SIDE_LEFT] = {0, nl};
    p_enveloping->side_ranges[TNC_SIDE_RIGHT] = {nl, 2 * nl};
    p_enveloping->side_ranges[TNC_SIDE_FRONT] = {2 * nl, 2 * nl + nw};
    p_enveloping->side_ranges[TNC_SIDE_REAR] = {2 * nl + nw, 2 * nl + 2 * nw};
}

// points, side, range, count => relative centres of one row
void set_relative_ellipse_positions_one_side(tnc_road_contour_point *p_points, int side,
                                             const tnc_enveloping_index_range &range, unsigned int count)
{
    // A long row keeps y and steps x, a cross row keeps x and steps y. A front row of three
    // becomes (0.5, -0.5), (0.5, 0), (0.5, 0.5).
    const bool along = side == TNC_SIDE_LEFT || side == TNC_SIDE_RIGHT;
    const double step = relative_step(count);
    double x = x_start_relative[side];
    double y = y_start_relative[side];
    for (unsigned int i = range.begin; i < range.end; ++i) {
        p_points[i].x = x;
        p_points[i].y = y;
        // The step follows each point, so a row of one sits at its start value.
        if (along) {
            x += step;
        } else {
            y += step;
        }
    }
}

// contact patch length, the longest accepted => the length placed: a length that is not a finite
// positive number (host states can hold anything) places no ellipses
double accepted_patch_length(double length, double max_length)
{
    // The negated comparison catches NaN as well as zero and negative lengths. An infinite length
    // gives 0 here rather than being cut to the maximum below.
    if (!(length > 0.0) || !std::isfinite(length)) {
        return 0.0;
    }
    return length < max_length ? length : max_length;
}

// contact patch width => the width placed: finite and not negative
double accepted_patch_width(double width)
{
    return (width > 0.0 && std::isfinite(width)) ? width : 0.0;
}

} // namespace

// Looks up each listed property in a temporary map bound to the tyre properties and tests the
// value found. The loop does not stop at the first bad property, so one call logs all of them, and
// the single exit after it deletes the map.
int tnc_enveloping_check_tyre_properties(const tnc_tyre_properties *p_tyre_properties)
{
    TNC_REQUIRE(p_tyre_properties != NULL);
    // The map only reads through its bindings here.
    tnc_parser_property_map *p_map =
        tnc_parser_tire_property_map_create(const_cast<tnc_tyre_properties *>(p_tyre_properties));
    if (p_map == NULL) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Error allocating memory.");
        return -1;
    }
    int status = TNC_SUCCESS;
    for (const auto &key : checked_properties) {
        const tnc_parser_property *p_property = tnc_parser_property_map_get_with_key(p_map, key[0], key[1]);
        const double *p_value =
            p_property != NULL ? tnc_parser_property_get_property_struct_entry(p_property) : NULL;
        // A key the map does not know, or one without a bound value, counts as a failure; the
        // tests below dereference the value and rely on this branch coming first.
        if (p_value == NULL) {
            TNC_LOGF(TNC_LOG_LEVEL_ERROR, "Program error: no tyre property %s.", key[0]);
            status = -1;
        } else if (!std::isfinite(*p_value)) {
            TNC_LOGF(TNC_LOG_LEVEL_ERROR, "Input error: %s of the enveloping contact is not a finite number.",
                     key[0]);
            status = -1;
        } else if (tnc_parser_property_has_minimum_value(p_property) &&
                   *p_value < tnc_parser_property_get_minimum_value(p_property)) {
            TNC_LOGF(TNC_LOG_LEVEL_ERROR, "Input error: %s (%g) of the enveloping contact is below its minimum %g.",
                     key[0], *p_value, tnc_parser_property_get_minimum_value(p_property));
            status = -1;
        }
    }
    tnc_parser_property_map_delete(p_map);
    return status;
}

double tnc_calculate_ellipse_sampling_step(double road_increment)
{
    // A road increment of 0.01 gives a step of 0.003; one of 0.002 would give 0.0006 and is raised
    // to 0.001. The floor keeps the step positive, which matters because the point count divides
    // by it.
    const double step = 0.3 * road_increment;
    return step > 0.001 ? step : 0.001;
}

// Converts the half-length in use into sampling steps, truncates it to k and returns 2 k + 7
// points: k + 3 on each side of the centre one, so the count is odd. With a_e = b_e = 0.3, order
// 2, a maximum step of 0.03 and a sampling step of 0.003, the half-length is about 0.1308, f is
// about 43.6, k is 43 and the result is 93.
int tnc_calculate_number_of_points_on_ellipse(double ellips_length, double ellips_height, double order,
                                              double max_step, double r0, double road_increment)
{
    const double a_e = ellips_length * r0;
    const double b_e = ellips_height * r0;
    const double delta = tnc_calculate_ellipse_sampling_step(road_increment);
    // The rise is capped at the ellipse's half-height b_e; beyond it 1 - rise / b_e would turn
    // negative, and a power with a fractional order would give NaN. The sign of the maximum step
    // is dropped.
    const double rise = std::fabs(max_step) < b_e ? std::fabs(max_step) : b_e;
    // The half-length over which the ellipse rises by ELLIPS_MAX_STEP, in sampling steps.
    const double f = a_e * std::pow(1.0 - std::pow(1.0 - rise / b_e, order), 1.0 / order) / delta;
    // Still in double: a count that is not a number or too large never reaches the integer cast.
    const double largest_half = (TNC_ENVELOPING_MAX_POINTS_PER_ELLIPSE - 7) / 2;
    // NaN fails this comparison as well, so the inner test separates the two cases: NaN returns 0,
    // which the caller refuses, and a value of -3 or less returns the single centre point.
    if (!(f > -3.0) ) {
        return std::isnan(f) ? 0 : 1;
    }
    // largest_half is (20001 - 7) / 2 = 9997, so f must stay below 9998. The largest k is then
    // 9997 and gives exactly 2 * 9997 + 7 = 20001 points. Infinity is refused here too.
    if (!(f < largest_half + 1.0)) {
        return 0;
    }
    const int k = static_cast<int>(f);
    return k > -3 ? 2 * k + 7 : 1;
}

// The result is 0 at x = 0 and grows to b_e at |x| = a_e. Sampling points can lie past the end of
// the ellipse, so |x| is held at a_e; otherwise the base of the outer power would become negative.
double tnc_enveloping_calculate_z_ellipse(double x, double a_e, double b_e, double order)
{
    const double ax = std::fabs(x) < a_e ? std::fabs(x) : a_e;
    return b_e - b_e * std::pow(1.0 - std::pow(ax / a_e, order), 1.0 / order);
}

unsigned int tnc_calculate_number_of_ellipses_enveloping(unsigned int nw, unsigned int nl)
{
    return 2 * nw + 2 * nl;
}

// This is the lift at which a contour point z above the ellipse's lowest point meets a road of
// height r. With r = 0.02 and z = 0.005 the lift is 0.015; a negative result means the road lies
// below that point.
double tnc_enveloping_calculate_height_ellipse_road_combined(double z, double r)
{
    return r - z;
}

// Together with tnc_transform_dy this turns (x, y) by the heading: heading (0, 1) takes (x, y) to
// (-y, x). The heading is not normalised here, so a length other than 1 also scales the result by
// that length.
double tnc_transform_dx(const TNC_VECTOR_2D *p_heading, double x, double y)
{
    return x * p_heading->x - y * p_heading->y;
}

double tnc_transform_dy(const TNC_VECTOR_2D *p_heading, double x, double y)
{
    return x * p_heading->y + y * p_heading->x;
}

// The enveloping record must already be attached. If the second contour fails, the first stays in
// the record, where tnc_enveloping_delete releases it.
int tnc_enveloping_allocate_ellipse_contours(unsigned int n, tnc_contact_data *p_contact_data)
{
    TNC_REQUIRE(p_contact_data != NULL && p_contact_data->enveloping_data != NULL);
    tnc_contact_data_enveloping *p_enveloping = p_contact_data->enveloping_data;
    if (tnc_contact_utilities_allocate_contour_points(&p_enveloping->untransformedEllipseData, n) != TNC_SUCCESS) {
        return -1;
    }
    return tnc_contact_utilities_allocate_contour_points(&p_enveloping->roadDataPerEllipse, n);
}

// Unlike the contour allocation, a missing record is reported as an error here and not required by
// a check. The points are only reserved; tnc_enveloping_initialize_contact_data_enveloping fills
// them.
int tnc_enveloping_allocate_ellipse_points(unsigned int n, tnc_contact_data_enveloping *p_enveloping)
{
    if (p_enveloping == NULL) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: custom field of contact data structure not set.");
        return -1;
    }
    p_enveloping->ellipse_points = static_cast<TNC_VECTOR *>(tnc_calloc(n > 0 ? n : 1, sizeof(TNC_VECTOR)));
    if (p_enveloping->ellipse_points == NULL) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Error allocating memory.");
        return -1;
    }
    return TNC_SUCCESS;
}

// Works in two phases. First the row counts, the ellipse point count and the presample size are
// worked out and checked, each logging its own error, before anything is allocated. Then the
// record is created and its buffers follow. A failure in the second phase returns -1 with the
// record still attached, so the buffers already obtained remain reachable for
// tnc_enveloping_delete.
int tnc_enveloping_allocate_contact_data_custom(const tnc_contact_parameters *p_parameters,
                                                tnc_contact_data *p_contact_data)
{
    TNC_REQUIRE(p_parameters != NULL && p_parameters->tyre_contact != NULL && p_contact_data != NULL);
    if (p_contact_data->enveloping_data != NULL) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: custom field of contact data structure not set.");
        return -1;
    }
    const tnc_tyre_properties_contact *p_tyre = p_parameters->tyre_contact;
    const double r0 = p_parameters->unloaded_radius;
    const unsigned int nw = row_count(p_tyre->ELLIPS_NWIDTH, "ELLIPS_NWIDTH");
    const unsigned int nl = row_count(p_tyre->ELLIPS_NLENGTH, "ELLIPS_NLENGTH");
    const int n = tnc_calculate_number_of_points_on_ellipse(p_tyre->ELLIPS_LENGTH, p_tyre->ELLIPS_HEIGHT,
                                                            p_tyre->ELLIPS_ORDER, p_tyre->ELLIPS_MAX_STEP, r0,
                                                            p_tyre->ROAD_INCREMENT);
    // The return is left to the combined test below, so a bad presample size can still be reported
    // in the same call.
    if (n <= 0) {
        TNC_LOGF(TNC_LOG_LEVEL_ERROR,
                 "Input error: ELLIPS_LENGTH, ELLIPS_HEIGHT, ELLIPS_ORDER, ELLIPS_MAX_STEP and ROAD_INCREMENT give no "
                 "number of ellipse points up to %d.",
                 TNC_ENVELOPING_MAX_POINTS_PER_ELLIPSE);
    }
    // The presampled rows are longest under the longest contact patch placed, the tyre's diameter.
    const double max_patch_length = 2.0 * r0;
    // The outermost sampling point lies (n - 1) / 2 steps from the centre: 93 points at a step of
    // 0.003 give 46 * 0.003 = 0.138.
    const double x_last = 0.5 * (n - 1) * tnc_calculate_ellipse_sampling_step(p_tyre->ROAD_INCREMENT);
    // Counts road increments over the shifted patch length plus the ellipse overhang at both ends.
    // With R0 = 0.3, a shift of 1, x_last = 0.138 and an increment of 0.01 this is (0.6 + 0.276) /
    // 0.01 = 87.6, rounded up to 88.
    const double presampled =
        std::ceil((p_tyre->ELLIPS_SHIFT * max_patch_length + 2.0 * std::fabs(x_last)) / p_tyre->ROAD_INCREMENT);
    // Compared while still a double and in negated form, so NaN and infinity are refused before
    // the cast to an unsigned capacity.
    if (!(presampled <= TNC_ENVELOPING_MAX_PRESAMPLED_POINTS)) {
        TNC_LOGF(TNC_LOG_LEVEL_ERROR,
                 "Input error: ELLIPS_SHIFT, UNLOADED_RADIUS and ROAD_INCREMENT give %g presampled road points, more "
                 "than the %d the enveloping contact takes.",
                 presampled, TNC_ENVELOPING_MAX_PRESAMPLED_POINTS);
    }
    if (nw == 0 || nl == 0 || n <= 0 || !(presampled <= TNC_ENVELOPING_MAX_PRESAMPLED_POINTS)) {
        return -1;
    }
    tnc_contact_data_enveloping *p_enveloping =
        static_cast<tnc_contact_data_enveloping *>(tnc_calloc(1, sizeof(tnc_contact_data_enveloping)));
    if (p_enveloping == NULL) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Error allocating memory.");
        return -1;
    }
    // Attached before its buffers are allocated, because tnc_enveloping_allocate_ellipse_contours
    // finds the record through the contact data and because cleanup after a failure needs it
    // there.
    p_contact_data->enveloping_data = p_enveloping;
    p_enveloping->ellipses_width = nw;
    p_enveloping->ellipses_length = nl;
    p_enveloping->ellipseNumberOfPoints = n;
    p_enveloping->max_patch_length = max_patch_length;
    // A presampled line needs two points at least, since its positions are spaced by the length
    // over N - 1.
    p_enveloping->presampled_capacity = presampled < 2.0 ? 2u : static_cast<unsigned int>(presampled);
    p_enveloping->time = 0.0;
    // The chain stops at the first failure; buffers after it keep the NULL pointers and zero
    // counts of the zero-filled record.
    if (tnc_enveloping_allocate_ellipse_contours(static_cast<unsigned int>(n), p_contact_data) != TNC_SUCCESS ||
        tnc_enveloping_allocate_ellipse_points(static_cast<unsigned int>(n), p_enveloping) != TNC_SUCCESS ||
        tnc_contact_utilities_allocate_contour_points(&p_enveloping->presampledRoad,
                                                      p_enveloping->presampled_capacity) != TNC_SUCCESS ||
        tnc_contact_utilities_allocate_contour_points(&p_enveloping->singlePoint, 1) != TNC_SUCCESS) {
        return -1;
    }
    p_enveloping->turned_reference =
        static_cast<TNC_VECTOR_2D *>(tnc_calloc(static_cast<size_t>(n), sizeof(TNC_VECTOR_2D)));
    // No heading turned yet: (0, 0) is never a usable heading.
    p_enveloping->turned_heading = TNC_VECTOR_2D{0.0, 0.0};
    p_enveloping->row_positions = static_cast<double *>(tnc_calloc(static_cast<size_t>(n), sizeof(double)));
    if (p_enveloping->turned_reference == NULL || p_enveloping->row_positions == NULL) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Error allocating memory.");
        return -1;
    }
    return TNC_SUCCESS;
}

// Fills the reference ellipse symmetrically about its centre and copies the two tyre values that
// later steps read from the record. It needs the buffers and point count of
// tnc_enveloping_allocate_contact_data_custom.
int tnc_enveloping_initialize_contact_data_enveloping(const tnc_contact_parameters *p_parameters,
                                                      tnc_contact_data *p_contact_data)
{
    TNC_REQUIRE(p_parameters != NULL && p_contact_data != NULL && p_contact_data->enveloping_data != NULL);
    tnc_contact_data_enveloping *p_enveloping = p_contact_data->enveloping_data;
    const tnc_tyre_properties_contact *p_tyre = p_parameters->tyre_contact;
    const double r0 = p_parameters->unloaded_radius;
    const double a_e = p_tyre->ELLIPS_LENGTH * r0;
    const double b_e = p_tyre->ELLIPS_HEIGHT * r0;
    const double delta = tnc_calculate_ellipse_sampling_step(p_tyre->ROAD_INCREMENT);
    const int n = p_enveloping->ellipseNumberOfPoints;
    // The point count is odd, so i runs from -e to e and fills exactly n entries. For n = 93, e is
    // 46, index 0 holds x = -46 delta, and index 46 holds the lowest point at x = 0.
    const int e = (n - 1) / 2;
    tnc_road_contour_point *p_reference = p_enveloping->untransformedEllipseData.road_contour_points;
    for (int i = -e; i <= e; ++i) {
        const int k = i + e;
        const double x = i * delta;
        p_enveloping->ellipse_points[k] = TNC_VECTOR{x, 0.0, tnc_enveloping_calculate_z_ellipse(x, a_e, b_e,
                                                                                               p_tyre->ELLIPS_ORDER)};
        // The query contour and the ellipse points share the index k and the same x, which lets a
        // road height found at point k be paired with the ellipse height z_k.
        tnc_set_point_coordinates_x_y(x, 0.0, &p_reference[k]);
    }
    // Copied once, while the enveloping time is still 0: the per-ellipse queries keep time 0.
    p_enveloping->untransformedEllipseData.time = p_enveloping->time;
    // Until tnc_enveloping_set_transformation_update stores a heading, the grid is placed along
    // the global x axis.
    p_enveloping->heading = TNC_VECTOR_2D{1.0, 0.0};
    p_enveloping->road_increment = p_tyre->ROAD_INCREMENT;
    p_enveloping->shift = p_tyre->ELLIPS_SHIFT;
    return TNC_SUCCESS;
}

// The record comes first because the number of ellipse centres is taken from the row counts it
// holds. A return of -1 may leave part of the storage attached to the contact data, for
// tnc_enveloping_delete to release.
int tnc_enveloping_init(const tnc_contact_parameters *p_parameters, tnc_contact_data *p_contact_data)
{
    TNC_REQUIRE(p_parameters != NULL && p_contact_data != NULL);
    if (tnc_enveloping_allocate_contact_data_custom(p_parameters, p_contact_data) != TNC_SUCCESS) {
        return -1;
    }
    tnc_contact_data_enveloping *p_enveloping = p_contact_data->enveloping_data;
    const unsigned int count =
        tnc_calculate_number_of_ellipses_enveloping(p_enveloping->ellipses_width, p_enveloping->ellipses_length);
    // Sized once for the full grid. Placement later changes only the count in use, between this
    // number and 0, and does not reallocate.
    if (tnc_contact_utilities_allocate_contour_points(&p_contact_data->roadContour, count) != TNC_SUCCESS) {
        return -1;
    }
    tnc_enveloping_initialize_contact_data_enveloping(p_parameters, p_contact_data);
    set_patch_side_index_ranges(p_enveloping);
    return TNC_SUCCESS;
}

// The motorcycle record is added only after the enveloping part succeeded. If adding it fails, the
// enveloping part stays allocated; tnc_enveloping_delete_motorcycle covers both.
int tnc_enveloping_init_motorcycle(const tnc_contact_parameters *p_parameters, tnc_contact_data *p_contact_data)
{
    if (tnc_enveloping_init(p_parameters, p_contact_data) != TNC_SUCCESS) {
        return -1;
    }
    return tnc_contact_init_contact_data_motorcycle(p_contact_data);
}

// Also handles contact data whose creation stopped before the enveloping record existed. The
// buffers are released before the record that holds their pointers, and clearing enveloping_data
// makes a second call skip the record and lets a new one be allocated.
int tnc_enveloping_delete(tnc_contact_data *p_contact_data)
{
    TNC_REQUIRE(p_contact_data != NULL);
    tnc_contact_utilities_free_contour_points(&p_contact_data->roadContour);
    tnc_contact_data_enveloping *p_enveloping = p_contact_data->enveloping_data;
    if (p_enveloping != NULL) {
        tnc_contact_utilities_free_contour_points(&p_enveloping->untransformedEllipseData);
        tnc_contact_utilities_free_contour_points(&p_enveloping->roadDataPerEllipse);
        tnc_contact_utilities_free_contour_points(&p_enveloping->presampledRoad);
        tnc_contact_utilities_free_contour_points(&p_enveloping->singlePoint);
        tnc_free(p_enveloping->ellipse_points);
        tnc_free(p_enveloping->turned_reference);
        tnc_free(p_enveloping->row_positions);
        tnc_free(p_enveloping);
        p_contact_data->enveloping_data = NULL;
    }
    return TNC_SUCCESS;
}

int tnc_enveloping_delete_motorcycle(tnc_contact_data *p_contact_data)
{
    tnc_enveloping_delete(p_contact_data);
    return tnc_contact_delete_contact_data_custom_tyre_type(p_contact_data);
}

// The generic copy must come first: the projected lowest point is worked out from the contact data
// it fills. That point becomes the origin of the ellipse grid in
// tnc_enveloping_determine_road_contour.
int tnc_enveloping_set_data(const tnc_wheel_input *p_wheel_input, const tnc_tyre_properties *p_tyre_properties,
                            const tnc_step_data *p_step_data, const tnc_transformations *p_transformations,
                            const double *p_time, tnc_contact_data *p_contact_data)
{
    TNC_REQUIRE(p_contact_data != NULL && p_contact_data->enveloping_data != NULL);
    tnc_generic_set_data(p_wheel_input, p_tyre_properties, p_step_data, p_transformations, p_time, p_contact_data);
    tnc_contact_data_enveloping *p_enveloping = p_contact_data->enveloping_data;
    tnc_generic_set_projected_wheel_carrier_position(p_contact_data, &p_enveloping->projected_lowest_point);
    p_enveloping->time = *p_time;
    return TNC_SUCCESS;
}

// Runs the full enveloping update before the motorcycle part and returns the status of the latter;
// the enveloping update itself returns success on its only path.
int tnc_enveloping_set_data_motorcycle(const tnc_wheel_input *p_wheel_input,
                                       const tnc_tyre_properties *p_tyre_properties,
                                       const tnc_step_data *p_step_data, const tnc_transformations *p_transformations,
                                       const double *p_time, tnc_contact_data *p_contact_data)
{
    tnc_enveloping_set_data(p_wheel_input, p_tyre_properties, p_step_data, p_transformations, p_time, p_contact_data);
    return tnc_contact_set_contact_data_motorcycle(p_tyre_properties, p_step_data, p_contact_data);
}

// Both limits must hold, so the vertical one is the stricter: a move of (0.0005, 0, 0.0002) is
// about 0.00054 long, below 0.001, yet its height change exceeds 0.0001 and the road is sampled
// again. A NaN coordinate fails the comparisons and also leads to fresh sampling.
int tnc_enveloping_use_cached_data(const TNC_VECTOR *p_cached_wheel_centre, const TNC_VECTOR *p_wheel_centre,
                                   int cache_valid)
{
    TNC_REQUIRE(p_cached_wheel_centre != NULL && p_wheel_centre != NULL);
    // Only the exact value 1 marks a valid cache; any other number forces sampling.
    if (cache_valid != 1) {
        return TNC_FALSE;
    }
    const TNC_VECTOR d = tnc_add_vecvec(1.0, *p_wheel_centre, -1.0, *p_cached_wheel_centre);
    return (tnc_vector_length(d) < cache_distance && std::fabs(d.z) < cache_height) ? TNC_TRUE : TNC_FALSE;
}

// Queries the curvature at one point under the wheel centre, using a contour on the stack, so
// roadContour is left untouched. The result feeds the curvature factor and must therefore be set
// before the ellipses are placed.
int tnc_enveloping_set_external_curvature(tnc_road *p_road, tnc_contact_data *p_contact_data)
{
    TNC_REQUIRE(p_road != NULL && p_contact_data != NULL && p_contact_data->enveloping_data != NULL);
    tnc_contact_data_enveloping *p_enveloping = p_contact_data->enveloping_data;
    // Zero-initialised, so a road that writes no curvature leaves 0, which means a straight road.
    tnc_road_contour_point point = {};
    point.x = p_contact_data->wheel_centre.x;
    point.y = p_contact_data->wheel_centre.y;
    tnc_road_contour query = {};
    query.road_contour_points = &point;
    query.nr_of_contour_points = 1;
    query.time = 0.0;
    const int status = tnc_road_evaluate_road_curvature_external(p_road, &query);
    // A failure is reported with the road sampling of this evaluation; the rows are then placed
    // as on a straight road.
    p_enveloping->road_failed = (status != TNC_SUCCESS || !std::isfinite(point.curvature)) ? 1 : 0;
    p_contact_data->external_curvature = std::isfinite(point.curvature) ? point.curvature : 0.0;
    return TNC_SUCCESS;
}

// Returns the stored heading unchanged, without normalising it, so its length still scales the
// grid. A zero heading is never returned, and that is what lets (0, 0) in turned_heading stand for
// nothing turned yet.
TNC_VECTOR_2D tnc_enveloping_usable_heading(const tnc_contact_data_enveloping *p_enveloping)
{
    TNC_REQUIRE(p_enveloping != NULL);
    const TNC_VECTOR_2D h = p_enveloping->heading;
    const double squared = h.x * h.x + h.y * h.y;
    // A tyre that never ran this contact (an image of another) or a degenerate frame has no heading.
    if (!(squared > min_heading_squared) || !std::isfinite(squared)) {
        return TNC_VECTOR_2D{1.0, 0.0};
    }
    return h;
}

// Writes the ellipse centres in two passes over the same points: first relative positions in patch
// units, then scaling by patch length and width, turning by the heading and moving to the
// projected lowest point. The relative values are written anew on each call, so nothing
// accumulates between steps. The contact data and external curvature of this step must already be
// set.
int tnc_enveloping_determine_road_contour(const tnc_contact_parameters *p_parameters,
                                          tnc_contact_data *p_contact_data)
{
    TNC_REQUIRE(p_parameters != NULL && p_contact_data != NULL && p_contact_data->enveloping_data != NULL);
    tnc_contact_data_enveloping *p_enveloping = p_contact_data->enveloping_data;
    const double r0 = p_parameters->unloaded_radius;
    // Clamped as the other contacts clamp the road curvature, so the factor cannot vanish for the
    // usual tyre sizes (R0 below 0.625 m).
    const double curvature = tnc_generic_calculate_limited_curvature(p_contact_data->external_curvature);
    // With R0 = 0.3 a limited curvature of 1 gives 0.8 * 0.3 * 1 + 1 = 1.24 and one of -1 gives
    // 0.76. The row length is divided by this factor, so positive curvature shortens the rows and
    // negative curvature stretches them.
    p_contact_data->curvature_factor = curvature_length_factor * r0 * curvature + 1.0;
    // Restored on each call because an earlier step with no patch may have set the count to 0.
    p_contact_data->roadContour.nr_of_contour_points =
        tnc_calculate_number_of_ellipses_enveloping(p_enveloping->ellipses_width, p_enveloping->ellipses_length);
    p_enveloping->patch_length =
        accepted_patch_length(p_contact_data->contact_patch_length, p_enveloping->max_patch_length);
    p_enveloping->patch_width = accepted_patch_width(p_contact_data->contact_patch_width);
    // Without a patch length the count and all four ranges become empty, so loops over them visit
    // no stale centres. The point buffer itself stays allocated for the next step with contact.
    if (p_enveloping->patch_length == 0.0) {
        p_contact_data->roadContour.nr_of_contour_points = 0;
        for (tnc_enveloping_index_range &range : p_enveloping->side_ranges) {
            range = {0, 0};
        }
        return TNC_SUCCESS;
    }
    // Brings back the full ranges, which a previous step without a patch may have emptied; the row
    // loop below depends on them.
    set_patch_side_index_ranges(p_enveloping);
    tnc_road_contour_point *p_points = p_contact_data->roadContour.road_contour_points;
    for (int side = 0; side < TNC_SIDE_COUNT; ++side) {
        const bool along = side == TNC_SIDE_LEFT || side == TNC_SIDE_RIGHT;
        set_relative_ellipse_positions_one_side(p_points, side, p_enveloping->side_ranges[side],
                                                along ? p_enveloping->ellipses_length : p_enveloping->ellipses_width);
    }
    double divisor = p_contact_data->curvature_factor;
    // Keeps the division finite when the factor is nearly zero and preserves its sign. The stored
    // curvature_factor is not changed.
    if (std::fabs(divisor) < TNC_EPS) {
        divisor = divisor < 0.0 ? -TNC_EPS : TNC_EPS;
    }
    // The shift and the curvature act on the length only; the width is used as accepted. A patch
    // length of 0.124 with a shift of 1 and a factor of 1.24 spans 0.1.
    const double length = p_enveloping->shift * p_enveloping->patch_length / divisor;
    const double width = p_enveloping->patch_width;
    const TNC_VECTOR_2D heading = tnc_enveloping_usable_heading(p_enveloping);
    const TNC_VECTOR_2D &lowest = p_enveloping->projected_lowest_point;
    const unsigned int count = p_contact_data->roadContour.nr_of_contour_points;
    for (unsigned int i = 0; i < count; ++i) {
        // Both scaled values are saved before the point is overwritten, since each turned
        // coordinate needs both. A relative point (0.5, -0.5) with length 0.1 and width 0.2
        // becomes (0.05, -0.1); heading (0, 1) turns it to (0.1, 0.05), and the lowest point is
        // then added.
        const double x = p_points[i].x * length;
        const double y = p_points[i].y * width;
        p_points[i].x = tnc_transform_dx(&heading, x, y) + lowest.x;
        p_points[i].y = tnc_transform_dy(&heading, x, y) + lowest.y;
    }
    return TNC_SUCCESS;
}

int tnc_enveloping_determine_ellipse_centers_positions(const tnc_contact_parameters *p_parameters,
                                                       tnc_contact_data *p_contact_data)
{
    return tnc_enveloping_determine_road_contour(p_parameters, p_contact_data);
}

// Entries 0 and 3 are the x and y components of the matrix's first column. They are stored without
// a test; tnc_enveloping_usable_heading replaces an unusable pair when the grid is placed.
int tnc_enveloping_set_transformation_update(const tnc_transformations *p_transformations,
                                             tnc_contact_data *p_contact_data)
{
    TNC_REQUIRE(p_transformations != NULL && p_contact_data != NULL && p_contact_data->enveloping_data != NULL);
    // The x axis of the road-aligned frame, as it is: its length is not 1 on a sloped road.
    p_contact_data->enveloping_data->heading =
        TNC_VECTOR_2D{p_transformations->aligned_road_to_global.m[0], p_transformations->aligned_road_to_global.m[3]};
    return TNC_SUCCESS;
}

// Hands out the raw stored heading, which may be zero or not finite; placement goes through
// tnc_enveloping_usable_heading instead.
int tnc_enveloping_get_previous_wheel_orientation(const tnc_contact_data *p_contact_data, TNC_VECTOR_2D *p_heading)
{
    TNC_REQUIRE(p_contact_data != NULL && p_contact_data->enveloping_data != NULL && p_heading != NULL);
    *p_heading = p_contact_data->enveloping_data->heading;
    return TNC_SUCCESS;
}

// Stores the heading unchecked and without scaling it to length 1, so the value read back is
// exactly the one given.
int tnc_enveloping_set_previous_wheel_orientation(tnc_contact_data *p_contact_data, const TNC_VECTOR_2D *p_heading)
{
    TNC_REQUIRE(p_contact_data != NULL && p_contact_data->enveloping_data != NULL && p_heading != NULL);
    p_contact_data->enveloping_data->heading = *p_heading;
    return TNC_SUCCESS;
}
