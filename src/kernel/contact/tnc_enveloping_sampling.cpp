// Enveloping contact: road sampling of every ellipse and the lift search. The front and rear
// rows are queried ellipse by ellipse; the long rows share one presampled road line each.
// Every buffer is allocated at creation, so a sampling allocates nothing.

#include <cmath>
#include <cstring>

#include "generic/tnc_checks.h"
#include "generic/tnc_log.h"
#include "generic/tnc_numerics.h"
#include "kernel/contact/tnc_enveloping.h"

namespace {

// Values a point takes where the road could not answer: those of a flat road.
constexpr double undefined_height = 0.0;
constexpr double undefined_friction = 1.0;
constexpr double undefined_curvature = 0.0;

// point => true when the members the road wrote are finite; non-finite ones replaced by defined values
bool keep_finite(tnc_road_contour_point *p_point)
{
    bool finite = true;
    if (!std::isfinite(p_point->height)) {
        p_point->height = undefined_height;
        finite = false;
    }
    if (!std::isfinite(p_point->mu_x)) {
        p_point->mu_x = undefined_friction;
        finite = false;
    }
    if (!std::isfinite(p_point->mu_y)) {
        p_point->mu_y = undefined_friction;
        finite = false;
    }
    if (!std::isfinite(p_point->curvature)) {
        p_point->curvature = undefined_curvature;
        finite = false;
    }
    return finite;
}

// road operation, road, query, enveloping record, heights only => the operation run; the outputs
// read afterwards (the heights only, or all) finite; the record's failure flag raised when the
// road failed or had to be corrected
int query_road(int (*operation)(tnc_road *, tnc_road_contour *), tnc_road *p_road, tnc_road_contour *p_query,
               tnc_contact_data_enveloping *p_enveloping, bool heights_only = false)
{
    const int status = operation(p_road, p_query);
    bool finite = true;
    tnc_road_contour_point *p_points = p_query->road_contour_points;
    const unsigned int n = p_query->nr_of_contour_points;
    if (heights_only) {
        for (unsigned int i = 0; i < n; ++i) {
            if (!std::isfinite(p_points[i].height)) {
                p_points[i].height = undefined_height;
                finite = false;
            }
        }
    } else {
        for (unsigned int i = 0; i < n; ++i) {
            finite = keep_finite(&p_points[i]) && finite;
        }
    }
    if (status != TNC_SUCCESS || !finite) {
        p_enveloping->road_failed = 1;
    }
    return status;
}

// heading, centre, query => the query's points turned by the heading and moved to the centre
void place_points(const TNC_VECTOR_2D &heading, double cx, double cy, tnc_road_contour *p_query)
{
    tnc_road_contour_point *p_points = p_query->road_contour_points;
    for (unsigned int k = 0; k < p_query->nr_of_contour_points; ++k) {
        const double x = p_points[k].x;
        const double y = p_points[k].y;
        p_points[k].x = tnc_transform_dx(&heading, x, y) + cx;
        p_points[k].y = tnc_transform_dy(&heading, x, y) + cy;
    }
}

// enveloping record, heading => the reference contour turned by the heading (again only when the
// heading changed: the rows of one evaluation share it)
void turn_reference(tnc_contact_data_enveloping *p_enveloping, const TNC_VECTOR_2D &heading)
{
    if (p_enveloping->turned_heading.x == heading.x && p_enveloping->turned_heading.y == heading.y) {
        return;
    }
    p_enveloping->turned_heading = heading;
    const tnc_road_contour &reference = p_enveloping->untransformedEllipseData;
    for (unsigned int k = 0; k < reference.nr_of_contour_points; ++k) {
        const tnc_road_contour_point &point = reference.road_contour_points[k];
        p_enveloping->turned_reference[k].x = tnc_transform_dx(&heading, point.x, point.y);
        p_enveloping->turned_reference[k].y = tnc_transform_dy(&heading, point.x, point.y);
    }
}

// enveloping record (turned reference), centre => roadDataPerEllipse holds the reference contour
// (time included) moved to the centre, its outputs cleared as the reference's are: the copy and the
// move in one pass, as the sampling runs it for every ellipse
void place_ellipse(tnc_contact_data_enveloping *p_enveloping, double cx, double cy)
{
    const tnc_road_contour &reference = p_enveloping->untransformedEllipseData;
    tnc_road_contour &target = p_enveloping->roadDataPerEllipse;
    const TNC_VECTOR_2D *p_turned = p_enveloping->turned_reference;
    tnc_road_contour_point *p_to = target.road_contour_points;
    for (unsigned int k = 0; k < reference.nr_of_contour_points; ++k) {
        p_to[k].x = p_turned[k].x + cx;
        p_to[k].y = p_turned[k].y + cy;
        p_to[k].height = 0.0;
        p_to[k].mu_x = 0.0;
        p_to[k].mu_y = 0.0;
        p_to[k].curvature = 0.0;
    }
    target.nr_of_contour_points = reference.nr_of_contour_points;
    target.time = reference.time;
}

// The presampled line of one row: its first point, its direction and spacing, so that a point's
// place on it is one projection (the points of a row's ellipses lie on the line).
struct presampled_line {
    const tnc_road_contour_point *p_points;
    unsigned int n;
    double x0;
    double y0;
    double dx;    // last point minus first
    double dy;
    double scale; // (n - 1) / |last - first|^2: a projection times this is the point's index
};

// presampled query => its line
presampled_line line_of(const tnc_road_contour *p_presampled)
{
    presampled_line line;
    line.p_points = p_presampled->road_contour_points;
    line.n = p_presampled->nr_of_contour_points;
    line.x0 = line.p_points[0].x;
    line.y0 = line.p_points[0].y;
    line.dx = line.p_points[line.n - 1].x - line.x0;
    line.dy = line.p_points[line.n - 1].y - line.y0;
    const double squared = line.dx * line.dx + line.dy * line.dy;
    line.scale = squared > 0.0 ? (line.n - 1) / squared : 0.0;
    return line;
}

// line, x, y => the place of (x, y) along the line, in presampling steps from its first point
double place_on_line(const presampled_line &line, double x, double y)
{
    return ((x - line.x0) * line.dx + (y - line.y0) * line.dy) * line.scale;
}

// line, place along it => road height there, interpolated between the presampled neighbours; a
// place at or beyond the last presampled point takes the last height, one behind the first the first
double height_on_line(const presampled_line &line, double position)
{
    const tnc_road_contour_point *p = line.p_points;
    // Kept in double until the place is known to lie on the line.
    if (!(position > 0.0)) {
        return p[0].height;
    }
    if (!(position < static_cast<double>(line.n - 1))) {
        return p[line.n - 1].height;
    }
    // Below the capacity of a presampled row, so the signed cast is exact.
    const int j = static_cast<int>(position);
    return p[j].height + (p[j + 1].height - p[j].height) * (position - j);
}

// four running maxima => the largest
double largest_of_four(const double m[4])
{
    const double a = m[0] > m[1] ? m[0] : m[1];
    const double b = m[2] > m[3] ? m[2] : m[3];
    return a > b ? a : b;
}

// road points, ellipse heights, index range [begin, end), running maxima => raised by the road
// heights of the range against the ellipse heights one before them
void shifted_maximum(const tnc_road_contour_point *r, const TNC_VECTOR *z, int begin, int end, double m[4])
{
    int k = begin;
    for (; k + 3 < end; k += 4) {
        for (int q = 0; q < 4; ++q) {
            const double v = r[k + q].height - z[k + q - 1].z;
            m[q] = v > m[q] ? v : m[q];
        }
    }
    for (; k < end; ++k) {
        const double v = r[k].height - z[k - 1].z;
        m[0] = v > m[0] ? v : m[0];
    }
}

// contact data, x, y, road operation, road => one-point query at (x, y) with the enveloping time;
// the single point holds the answer
void query_single_point(tnc_contact_data *p_contact_data, double x, double y,
                        int (*operation)(tnc_road *, tnc_road_contour *), tnc_road *p_road)
{
    tnc_contact_data_enveloping *p_enveloping = p_contact_data->enveloping_data;
    tnc_road_contour *p_query = &p_enveloping->singlePoint;
    tnc_road_contour_point *p_point = p_query->road_contour_points;
    std::memset(p_point, 0, sizeof(*p_point));
    p_point->x = x;
    p_point->y = y;
    p_point->mu_x = undefined_friction;
    p_point->mu_y = undefined_friction;
    p_query->nr_of_contour_points = 1;
    p_query->time = p_enveloping->time;
    query_road(operation, p_road, p_query, p_enveloping);
}

// contact data => the query point of the single-point friction and curvature: the reference
// contour's last point turned by the heading, from the second ellipse from the front of the left row
void single_point_query_position(const tnc_contact_data *p_contact_data, double *p_x, double *p_y)
{
    const tnc_contact_data_enveloping *p_enveloping = p_contact_data->enveloping_data;
    const unsigned int nl = p_enveloping->ellipses_length;
    const unsigned int index = (nl > 2 ? nl : 2) - 2;
    const tnc_road_contour_point &centre = p_contact_data->roadContour.road_contour_points[index];
    const tnc_road_contour &reference = p_enveloping->untransformedEllipseData;
    const double x_last = reference.road_contour_points[reference.nr_of_contour_points - 1].x;
    const TNC_VECTOR_2D heading = tnc_enveloping_usable_heading(p_enveloping);
    *p_x = centre.x + heading.x * x_last;
    *p_y = centre.y + heading.y * x_last;
}

} // namespace

double tnc_road_contour_point_horizontal_distance(const tnc_road_contour_point *p_a, const tnc_road_contour_point *p_b)
{
    const double dx = p_a->x - p_b->x;
    const double dy = p_a->y - p_b->y;
    return std::sqrt(dx * dx + dy * dy);
}

int tnc_enveloping_reset_road_data_per_ellipse(tnc_contact_data_enveloping *p_enveloping)
{
    TNC_REQUIRE(p_enveloping != NULL);
    const tnc_road_contour &reference = p_enveloping->untransformedEllipseData;
    tnc_road_contour &target = p_enveloping->roadDataPerEllipse;
    std::memcpy(target.road_contour_points, reference.road_contour_points,
                reference.nr_of_contour_points * sizeof(tnc_road_contour_point));
    target.nr_of_contour_points = reference.nr_of_contour_points;
    target.time = reference.time;
    return TNC_SUCCESS;
}

int tnc_enveloping_find_max_height(const tnc_contact_data_enveloping *p_enveloping, tnc_road_contour_point *p_centre)
{
    TNC_REQUIRE(p_enveloping != NULL && p_centre != NULL);
    const tnc_road_contour_point *r = p_enveloping->roadDataPerEllipse.road_contour_points;
    const TNC_VECTOR *z = p_enveloping->ellipse_points;
    const int n = p_enveloping->ellipseNumberOfPoints;
    const int e = (n - 1) / 2;
    // How far the ellipse must rise to touch the road: the largest road height over the contour
    // (z = 0 at the centre). Every road height is finite, so the order of the comparisons does not
    // change the largest value: four running maxima keep the comparisons independent.
    double lift = r[e].height;
    {
        double m[4] = {lift, lift, lift, lift};
        int k = 0;
        for (; k + 3 < n; k += 4) {
            for (int q = 0; q < 4; ++q) {
                const double v = tnc_enveloping_calculate_height_ellipse_road_combined(z[k + q].z, r[k + q].height);
                m[q] = v > m[q] ? v : m[q];
            }
        }
        for (; k < n; ++k) {
            const double v = tnc_enveloping_calculate_height_ellipse_road_combined(z[k].z, r[k].height);
            m[0] = v > m[0] ? v : m[0];
        }
        lift = largest_of_four(m);
    }
    // The same ellipse one sampling step forward: each road point against the ellipse height
    // before it, the centre's road point left out.
    double shifted = lift;
    if (e > 0) {
        const double first = r[e + 1].height - z[e].z;
        double m[4] = {first, first, first, first};
        shifted_maximum(r, z, 1, e, m);
        shifted_maximum(r, z, e + 1, n, m);
        shifted = largest_of_four(m);
    }
    p_centre->height = lift;
    p_centre->curvature = shifted;
    return TNC_SUCCESS;
}

int tnc_enveloping_check_ellipse_border_conditions(const tnc_contact_data_enveloping *p_enveloping,
                                                   const tnc_road_contour_point *p_centre,
                                                   tnc_contact_data *p_contact_data)
{
    TNC_REQUIRE(p_enveloping != NULL && p_centre != NULL && p_contact_data != NULL);
    static const char *const message =
        "Maximum height found at ellips edge, consider increasing tyre parameter ELLIPS_MAX_STEP.";
    const int n = p_enveloping->ellipseNumberOfPoints;
    const tnc_road_contour_point *r = p_enveloping->roadDataPerEllipse.road_contour_points;
    const TNC_VECTOR *z = p_enveloping->ellipse_points;
    const double lift = p_centre->height;
    if (lift == r[n - 1].height - z[n - 1].z || lift == r[0].height - z[n - 1].z) {
        TNC_LOG(TNC_LOG_LEVEL_WARNING, message);
        p_contact_data->ellipse_edge_warned = 1;
    }
    // A reference ellipse of one point has no second-to-last height.
    if (n >= 2) {
        const double shifted = p_centre->curvature;
        if (shifted == r[n - 1].height - z[n - 2].z || shifted == r[0].height - z[n - 2].z) {
            TNC_LOG(TNC_LOG_LEVEL_WARNING, message);
            p_contact_data->ellipse_edge_warned = 1;
        }
    }
    return TNC_SUCCESS;
}

int tnc_enveloping_evaluate_road(int side, tnc_contact_data *p_contact_data, tnc_road *p_road)
{
    TNC_REQUIRE(p_contact_data != NULL && p_contact_data->enveloping_data != NULL && p_road != NULL);
    TNC_REQUIRE(side == TNC_SIDE_FRONT || side == TNC_SIDE_REAR);
    tnc_contact_data_enveloping *p_enveloping = p_contact_data->enveloping_data;
    const tnc_enveloping_index_range range = p_enveloping->side_ranges[side];
    turn_reference(p_enveloping, tnc_enveloping_usable_heading(p_enveloping));
    tnc_road_contour_point *p_centres = p_contact_data->roadContour.road_contour_points;
    int status = TNC_SUCCESS;
    for (unsigned int i = range.begin; i < range.end; ++i) {
        place_ellipse(p_enveloping, p_centres[i].x, p_centres[i].y);
        status = query_road(tnc_road_evaluate_road_height, p_road, &p_enveloping->roadDataPerEllipse, p_enveloping,
                            true);
        tnc_enveloping_find_max_height(p_enveloping, &p_centres[i]);
        if (p_contact_data->ellipse_edge_warned == 0) {
            tnc_enveloping_check_ellipse_border_conditions(p_enveloping, &p_centres[i], p_contact_data);
        }
    }
    return status;
}

double tnc_enveloping_calculate_pre_evaluate_range(const tnc_contact_data *p_contact_data)
{
    TNC_REQUIRE(p_contact_data != NULL && p_contact_data->enveloping_data != NULL);
    const tnc_contact_data_enveloping *p_enveloping = p_contact_data->enveloping_data;
    const tnc_road_contour &reference = p_enveloping->untransformedEllipseData;
    const double x_last = reference.road_contour_points[reference.nr_of_contour_points - 1].x;
    return p_enveloping->shift * p_enveloping->patch_length + 2.0 * std::fabs(x_last);
}

unsigned int tnc_enveloping_calculate_pre_evaluated_point_count(double length, double road_increment,
                                                                unsigned int capacity)
{
    // Counted in double: a length or increment from damaged data never reaches the cast unbounded,
    // and two points are the fewest that still give the line a direction.
    const double count = std::ceil(length / road_increment);
    if (!(count > 2.0)) {
        return 2;
    }
    return count < static_cast<double>(capacity) ? static_cast<unsigned int>(count) : capacity;
}

int tnc_enveloping_calculate_pre_evaluated_contour_relative_positions(double length, unsigned int n,
                                                                      tnc_road_contour *p_query)
{
    TNC_REQUIRE(p_query != NULL && n >= 2);
    tnc_road_contour_point *p_points = p_query->road_contour_points;
    for (unsigned int j = 0; j < n; ++j) {
        p_points[j].x = length * j / (n - 1) - length / 2.0;
        p_points[j].y = 0.0;
    }
    p_query->nr_of_contour_points = n;
    return TNC_SUCCESS;
}

int tnc_enveloping_calculate_center_position_for_index_range(const tnc_road_contour_point *p_points,
                                                             const tnc_enveloping_index_range *p_range,
                                                             TNC_VECTOR_2D *p_out)
{
    TNC_REQUIRE(p_points != NULL && p_range != NULL && p_out != NULL && p_range->end > p_range->begin);
    const tnc_road_contour_point &first = p_points[p_range->begin];
    const tnc_road_contour_point &last = p_points[p_range->end - 1];
    p_out->x = 0.5 * (first.x + last.x);
    p_out->y = 0.5 * (first.y + last.y);
    return TNC_SUCCESS;
}

int tnc_enveloping_road_contour_interpolate_height(const tnc_road_contour *p_presampled, tnc_road_contour *p_ellipse)
{
    TNC_REQUIRE(p_presampled != NULL && p_ellipse != NULL && p_presampled->nr_of_contour_points >= 2);
    const presampled_line line = line_of(p_presampled);
    for (unsigned int k = 0; k < p_ellipse->nr_of_contour_points; ++k) {
        tnc_road_contour_point &point = p_ellipse->road_contour_points[k];
        point.height = height_on_line(line, place_on_line(line, point.x, point.y));
    }
    return TNC_SUCCESS;
}

int tnc_enveloping_evaluate_road_patch_side_with_presampling(int side, tnc_contact_data *p_contact_data,
                                                             tnc_road *p_road)
{
    TNC_REQUIRE(p_contact_data != NULL && p_contact_data->enveloping_data != NULL && p_road != NULL);
    TNC_REQUIRE(side == TNC_SIDE_LEFT || side == TNC_SIDE_RIGHT);
    tnc_contact_data_enveloping *p_enveloping = p_contact_data->enveloping_data;
    const tnc_enveloping_index_range range = p_enveloping->side_ranges[side];
    if (range.end <= range.begin) {
        return TNC_SUCCESS;
    }
    const double length = tnc_enveloping_calculate_pre_evaluate_range(p_contact_data);
    const unsigned int n = tnc_enveloping_calculate_pre_evaluated_point_count(length, p_enveloping->road_increment,
                                                                             p_enveloping->presampled_capacity);
    tnc_road_contour *p_presampled = &p_enveloping->presampledRoad;
    tnc_road_contour_point *p_centres = p_contact_data->roadContour.road_contour_points;
    tnc_enveloping_calculate_pre_evaluated_contour_relative_positions(length, n, p_presampled);
    TNC_VECTOR_2D middle;
    tnc_enveloping_calculate_center_position_for_index_range(p_centres, &range, &middle);
    const TNC_VECTOR_2D heading = tnc_enveloping_usable_heading(p_enveloping);
    turn_reference(p_enveloping, heading);
    place_points(heading, middle.x, middle.y, p_presampled);
    p_presampled->time = p_enveloping->time;
    const int status = query_road(tnc_road_evaluate_road_height, p_road, p_presampled, p_enveloping, true);
    // Only the heights of these ellipses are needed. The ellipses of a row lie on its line, so a
    // point's place along it is the place of its offset from the ellipse centre, the same for every
    // ellipse, plus the place of the centre.
    const presampled_line line = line_of(p_presampled);
    const TNC_VECTOR_2D *p_turned = p_enveloping->turned_reference;
    double *p_offsets = p_enveloping->row_positions;
    tnc_road_contour_point *p_ellipse = p_enveloping->roadDataPerEllipse.road_contour_points;
    const unsigned int n_ellipse = p_enveloping->untransformedEllipseData.nr_of_contour_points;
    for (unsigned int k = 0; k < n_ellipse; ++k) {
        p_offsets[k] = (p_turned[k].x * line.dx + p_turned[k].y * line.dy) * line.scale;
    }
    for (unsigned int i = range.begin; i < range.end; ++i) {
        const double centre = place_on_line(line, p_centres[i].x, p_centres[i].y);
        for (unsigned int k = 0; k < n_ellipse; ++k) {
            p_ellipse[k].height = height_on_line(line, p_offsets[k] + centre);
        }
        tnc_enveloping_find_max_height(p_enveloping, &p_centres[i]);
    }
    return status;
}

int tnc_enveloping_sample_road(tnc_road *p_road, tnc_contact_data *p_contact_data)
{
    TNC_REQUIRE(p_road != NULL && p_contact_data != NULL && p_contact_data->enveloping_data != NULL);
    tnc_contact_data_enveloping *p_enveloping = p_contact_data->enveloping_data;
    // A failed external-curvature query of this evaluation is already in the flag.
    const TNC_VECTOR_2D &lowest = p_enveloping->projected_lowest_point;
    query_single_point(p_contact_data, lowest.x, lowest.y, tnc_road_evaluate_road_height, p_road);
    p_enveloping->single_point_height = p_enveloping->singlePoint.road_contour_points[0].height;
    double x = lowest.x;
    double y = lowest.y;
    if (p_contact_data->roadContour.nr_of_contour_points != 0) {
        tnc_enveloping_evaluate_road_patch_side_with_presampling(TNC_SIDE_LEFT, p_contact_data, p_road);
        tnc_enveloping_evaluate_road_patch_side_with_presampling(TNC_SIDE_RIGHT, p_contact_data, p_road);
        tnc_enveloping_evaluate_road(TNC_SIDE_FRONT, p_contact_data, p_road);
        tnc_enveloping_evaluate_road(TNC_SIDE_REAR, p_contact_data, p_road);
        single_point_query_position(p_contact_data, &x, &y);
    }
    query_single_point(p_contact_data, x, y, tnc_road_evaluate_road_friction, p_road);
    p_enveloping->single_point_friction_x = p_enveloping->singlePoint.road_contour_points[0].mu_x;
    p_enveloping->single_point_friction_y = p_enveloping->singlePoint.road_contour_points[0].mu_y;
    query_single_point(p_contact_data, x, y, tnc_road_evaluate_road_curvature_external, p_road);
    p_enveloping->single_point_curvature = p_enveloping->singlePoint.road_contour_points[0].curvature;
    const int status = p_enveloping->road_failed != 0 ? -1 : TNC_SUCCESS;
    p_enveloping->road_failed = 0;
    return status;
}
