// Evaluation of a data set at a global x, y: the way to (u, v) along the reference line, the
// border handling, the grid interpolation and the reference-line terms.
#include <math.h>
#include <stdint.h>
#include <string.h>

#include "opencrg/crg_api.h"
#include "opencrg/crg_data_set.h"

namespace {

// The stages of one point's evaluation: inlined into the loops over many points, where the calls
// would cost as much as the arithmetic.
#if defined(__GNUC__)
#define CRG_POINT_STAGE inline __attribute__((always_inline))
#else
#define CRG_POINT_STAGE inline
#endif

// Positions this close to a cell border count as on it.
constexpr double k_snap = 1e-8;

struct point {
    double x;
    double y;
};

// data set, index => point of the reference line, the index clamped to the line
point node(const crg_data_set *ds, int i)
{
    if (i < 0) {
        i = 0;
    } else if (i > ds->nu - 1) {
        i = ds->nu - 1;
    }
    return {ds->px[i], ds->py[i]};
}

// data set, k => chord from node k - 1 to node k + 1 (the bisector normal at node k), clamped at the ends
point chord(const crg_data_set *ds, int k)
{
    const point a = node(ds, k - 1);
    const point b = node(ds, k + 1);
    return {b.x - a.x, b.y - a.y};
}

// a, b => dot product
double dot(point a, point b)
{
    return a.x * b.x + a.y * b.y;
}

// value, first, length, mode => the value folded into [first, first + length] by repeat (3) or
// mirror (4); other modes leave it
double fold(double value, double first, double length, int mode)
{
    if (length <= 0.0) {
        return value;
    }
    if (mode == 3) {
        double r = fmod(value - first, length);
        if (r < 0.0) {
            r += length;
        }
        return first + r;
    }
    if (mode == 4) {
        double r = fmod(value - first, 2.0 * length);
        if (r < 0.0) {
            r += 2.0 * length;
        }
        return first + (r <= length ? r : 2.0 * length - r);
    }
    return value;
}

// data set, v => cell index j (0..nv-2) and fraction in [0, 1]
CRG_POINT_STAGE void v_cell(const crg_data_set *ds, double v, int *j, double *fraction)
{
    const int nv = ds->nv;
    if (ds->v_equidistant) {
        double t = (v - ds->v[0]) / ds->dv;
        // v lies within the columns, so t >= 0 but for rounding: truncation is the floor here, and
        // a slightly negative t gives cell 0 either way.
        int cell = static_cast<int>(t);
        if (cell < 0) {
            cell = 0;
        } else if (cell > nv - 2) {
            cell = nv - 2;
        }
        t -= cell;
        *j = cell;
        *fraction = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
        return;
    }
    int low = 0;
    int high = nv - 1;
    while (high - low > 1) {
        const int mid = low + (high - low) / 2;
        if (ds->v[mid] <= v) {
            low = mid;
        } else {
            high = mid;
        }
    }
    const double width = ds->v[low + 1] - ds->v[low];
    double t = (v - ds->v[low]) / width;
    t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
    *j = low;
    *fraction = t;
}

// data set, u, v (inside the grid) => bilinear interpolation of the grid
CRG_POINT_STAGE double grid_value(const crg_data_set *ds, double u, double v)
{
    double t = (u - ds->u_first) / ds->du;
    // As for v: u lies within the rows, so truncation is the floor.
    int i = static_cast<int>(t);
    if (i < 0) {
        i = 0;
    } else if (i > ds->nu - 2) {
        i = ds->nu - 2;
    }
    double fu = t - i;
    fu = fu < 0.0 ? 0.0 : (fu > 1.0 ? 1.0 : fu);
    int j = 0;
    double fv = 0.0;
    v_cell(ds, v, &j, &fv);
    const float *row0 = ds->z + static_cast<size_t>(i) * ds->nv;
    const float *row1 = row0 + ds->nv;
    return (1.0 - fu) * (1.0 - fv) * row0[j] + fu * (1.0 - fv) * row1[j] + (1.0 - fu) * fv * row0[j + 1] +
           fu * fv * row1[j + 1];
}

// value, low, high => value within [low, high], snapped to a border it is within k_snap of
CRG_POINT_STAGE double snap_clamp(double value, double low, double high)
{
    if (value < low + k_snap) {
        return low;
    }
    if (value > high - k_snap) {
        return high;
    }
    return value;
}

// What one evaluation of (u, v) reads of a data set and a contact point's options, gathered once
// for all points of a query.
struct surface {
    const crg_data_set *ds;
    const crg_options *options;
    double u_first;
    double u_last;
    double v_first;
    double v_last;
    double z_level; // reference-line elevation where it is the same everywhere (no slope)
    double bank;    // banking where it is the same everywhere (no channel)
};

// data set, options => the surface record of both
surface surface_of(const crg_data_set *ds, const crg_options *options)
{
    surface s;
    s.ds = ds;
    s.options = options;
    s.u_first = ds->u_first;
    s.u_last = ds->u_last;
    s.v_first = ds->v[0];
    s.v_last = ds->v[ds->nv - 1];
    s.z_level = crg_reference_line_z(ds, ds->u_first);
    s.bank = crg_reference_line_bank(ds, ds->u_first);
    return s;
}

// surface, u, v => surface value; 1, or 0 with z = 0 outside the road in border mode 0
CRG_POINT_STAGE int surface_value(const surface &s, double u, double v, double *z)
{
    const crg_data_set *ds = s.ds;
    const crg_options *options = s.options;
    *z = 0.0;
    if (!isfinite(u) || !isfinite(v)) {
        return 0; // a line moved beyond the range of doubles
    }
    const double u_first = s.u_first;
    const double u_last = s.u_last;
    const double v_first = s.v_first;
    const double v_last = s.v_last;
    const bool outside_u = u < u_first || u > u_last;
    const bool outside_v = v < v_first || v > v_last;
    if ((outside_u && options->border_mode_u == 0) || (outside_v && options->border_mode_v == 0)) {
        return 0;
    }
    if (outside_u && options->border_mode_u == 1) {
        *z = options->border_offset_u;
        return 1;
    }
    if (outside_v && options->border_mode_v == 1) {
        *z = options->border_offset_v;
        return 1;
    }
    // Only repeat and mirror fold; the common modes skip the call.
    if (options->border_mode_u >= 3) {
        u = fold(u, u_first, u_last - u_first, options->border_mode_u);
    }
    if (options->border_mode_v >= 3) {
        v = fold(v, v_first, v_last - v_first, options->border_mode_v);
    }
    u = snap_clamp(u, u_first, u_last);
    v = snap_clamp(v, v_first, v_last);

    double value = grid_value(ds, u, v);
    // Without slope and banking channels these are the same at every u.
    value += ds->zref != NULL ? crg_reference_line_z(ds, u) : s.z_level;
    value += (ds->bank != NULL ? crg_reference_line_bank(ds, u) : s.bank) * v;
    if (outside_u && options->border_mode_u == 2) {
        value += options->border_offset_u;
    }
    if (outside_v && options->border_mode_v == 2) {
        value += options->border_offset_v;
    }
    if (options->smooth_ubeg > 0.0 && u - u_first < options->smooth_ubeg) {
        const double base = crg_reference_line_z(ds, u_first);
        value = base + (value - base) * (u - u_first) / options->smooth_ubeg;
    }
    if (options->smooth_uend > 0.0 && u_last - u < options->smooth_uend) {
        const double base = crg_reference_line_z(ds, u_last);
        value = base + (value - base) * (u_last - u) / options->smooth_uend;
    }
    *z = value;
    return 1;
}

// data set, start segment, point => the segment whose bisectors enclose the point, walking
// along the line from the start
CRG_POINT_STAGE int walk(const crg_data_set *ds, int k, point p)
{
    const int n = ds->nu;
    const crg_line_node *nodes = ds->nodes;
    while (k < n - 1 && (p.x - ds->px[k]) * nodes[k].chord_x + (p.y - ds->py[k]) * nodes[k].chord_y > 0.0) {
        ++k;
    }
    while (k > 1 &&
           (p.x - ds->px[k - 1]) * nodes[k - 1].chord_x + (p.y - ds->py[k - 1]) * nodes[k - 1].chord_y < 0.0) {
        --k;
    }
    return k;
}

// data set, segment k, point => u, v of the point within the segment, the bisector normals at
// both ends taken as the borders so that u is continuous from segment to segment
CRG_POINT_STAGE void segment_uv(const crg_data_set *ds, int k, point p, double *u, double *v)
{
    const point a = {ds->px[k - 1], ds->py[k - 1]};
    const point b = {ds->px[k], ds->py[k]};
    const point ab = {b.x - a.x, b.y - a.y};
    const point ap = {p.x - a.x, p.y - a.y};
    // At the ends the clamped chords fall onto the segment itself.
    const crg_line_node &start = ds->nodes[k - 1];
    const crg_line_node &end = ds->nodes[k];
    const double ta = (ap.x * start.chord_x + ap.y * start.chord_y) / end.chord_in;
    const double tb = ((b.x - p.x) * end.chord_x + (b.y - p.y) * end.chord_y) / end.chord_out;
    const double sum = ta + tb;
    const double fraction = sum != 0.0 ? ta / sum : ta;
    *u = ds->u_first + (k - 1) * ds->du + ds->du * fraction;
    *v = (ab.x * ap.y - ab.y * ap.x) / end.length;
}

// Rounding allowed for in the single-segment test, relative to the size of the walk's test values:
// far above the few units in the last place their products and sums can lose.
constexpr double k_walk_rounding = 1e-13;

// data set, x, y => signed radius of a disk around (x, y): positive, the walk's test value falls
// strictly from every node to the next for every point within it, by more than rounding can
// change, so that every such point lies between the bisectors of one segment only; negative, for
// every point within it the value does not fall somewhere (bisectors cross there, or the line
// folds back)
double single_segment_radius(const crg_data_set *ds, double x, double y)
{
    const crg_line_node *nodes = ds->nodes;
    const double half_width = 0.5 * (ds->line_x_max - ds->line_x_min);
    const double half_height = 0.5 * (ds->line_y_max - ds->line_y_min);
    // No node lies farther from the point than this, which bounds the size of the test values.
    const double reach = hypot(x - (ds->line_x_min + half_width), y - (ds->line_y_min + half_height)) +
                         hypot(half_width, half_height);
    double radius = INFINITY;
    for (int k = 1; k + 2 < ds->nu; ++k) {
        const crg_line_node &node = nodes[k];
        const double fall = nodes[k + 1].chord_out - ((x - ds->px[k]) * node.turn_x + (y - ds->py[k]) * node.turn_y);
        // Moving the point by r lowers the fall by at most r turn_length and raises the allowance by
        // at most r k_walk_rounding chord_sum.
        const double margin = fall - k_walk_rounding * reach * node.chord_sum;
        const double rate = node.turn_length + k_walk_rounding * node.chord_sum;
        const double r = rate > 0.0 ? margin / rate : (margin > 0.0 ? INFINITY : -INFINITY);
        if (!(r >= radius)) {
            radius = r;
        }
    }
    return radius;
}

// data set, search state (in/out), point => whether one segment alone holds the point, from the
// state's disk while the point lies in it, else from a disk found anew around the point
bool single_segment(const crg_data_set *ds, crg_search_state *search, point p)
{
    const double dx = p.x - search->disk_x;
    const double dy = p.y - search->disk_y;
    if (search->shape != ds->shape || !(dx * dx + dy * dy < search->disk_radius2)) {
        const double radius = single_segment_radius(ds, p.x, p.y);
        search->shape = ds->shape;
        search->single = radius > 0.0 ? 1 : 0;
        search->disk_x = p.x;
        search->disk_y = p.y;
        search->disk_radius2 = radius * radius;
    }
    return search->single != 0;
}

// data set, search state (in/out), x, y => u, v: the walk along the bisector normals from the last
// segment found, straight continuation before the start and past the end
CRG_POINT_STAGE void locate(const crg_data_set *ds, crg_search_state *search, double x, double y, double *u, double *v)
{
    const int n = ds->nu;
    const point p = {x, y};
    const double u_last = ds->u_last;
    double uu = 0.0;
    double vv = 0.0;
    bool found = false;
    if (search->history >= 1 && search->history <= n - 1) {
        // A path moves a few segments per query. The walk stops at the first segment that
        // encloses the point, which on a line that comes back near itself (a closed track) may
        // be another one than the nearest: a result beyond the ends, or farther beside the road
        // than its width, is searched again from the nearest node, unless the point lies where
        // no other segment encloses it (then every walk ends at this one).
        const int k = walk(ds, search->history, p);
        segment_uv(ds, k, p, &uu, &vv);
        found = (uu >= ds->u_first && uu <= u_last && fabs(vv) <= ds->search_reach) || single_segment(ds, search, p);
        search->history = k;
    }
    if (!found) {
        const int start = crg_node_grid_nearest(ds, x, y);
        const int k = walk(ds, start < 1 ? 1 : start, p);
        segment_uv(ds, k, p, &uu, &vv);
        search->history = k;
    }
    if (uu < ds->u_first) {
        const double dx = x - ds->px[0];
        const double dy = y - ds->py[0];
        uu = ds->u_first + dx * ds->cos_start + dy * ds->sin_start;
        vv = -dx * ds->sin_start + dy * ds->cos_start;
    } else if (uu > u_last) {
        const double dx = x - ds->px[n - 1];
        const double dy = y - ds->py[n - 1];
        uu = u_last + dx * ds->cos_end + dy * ds->sin_end;
        vv = -dx * ds->sin_end + dy * ds->cos_end;
    }
    *u = uu;
    *v = vv;
}

// a, b => whether the two values are the same bits (so that -0 and 0 count as different points)
bool same_bits(double a, double b)
{
    uint64_t bits_a = 0;
    uint64_t bits_b = 0;
    memcpy(&bits_a, &a, sizeof(a));
    memcpy(&bits_b, &b, sizeof(b));
    return bits_a == bits_b;
}

// contact point, x, y => the kept answer for exactly this point, or NULL
const crg_answer *kept_answer(const crg_contact_point *cp, double x, double y)
{
    for (int i = 0; i < cp->answer_count; ++i) {
        const crg_answer &answer = cp->answers[i];
        if (same_bits(answer.x, x) && same_bits(answer.y, y)) {
            return &answer;
        }
    }
    return NULL;
}

// contact point, x, y, status, z => the answer kept in place of the oldest one
void keep_answer(crg_contact_point *cp, double x, double y, int status, double z)
{
    cp->answers[cp->next_answer] = {x, y, z, status};
    cp->next_answer = (cp->next_answer + 1) % CRG_KEPT_ANSWERS;
    if (cp->answer_count < CRG_KEPT_ANSWERS) {
        ++cp->answer_count;
    }
}

// contact point, its surface, global x, y => 1 with the surface value in *z, or 0 with *z = 0
CRG_POINT_STAGE int answer(crg_contact_point *cp, const surface &s, double x, double y, double *z)
{
    *z = 0.0;
    if (!isfinite(x) || !isfinite(y)) {
        return 0;
    }
    double u = 0.0;
    double v = 0.0;
    locate(cp->data_set, &cp->search, x, y, &u, &v);
    double value = 0.0;
    const int status = surface_value(s, u, v, &value) && isfinite(value) ? 1 : 0;
    *z = status ? value : 0.0;
    return status;
}

// contact point, global x, y => as answer, from the kept answers when the point is one of them
// (the answer kept otherwise)
int answer_kept(crg_contact_point *cp, double x, double y, double *z)
{
    if (!isfinite(x) || !isfinite(y)) {
        *z = 0.0;
        return 0; // refused, and not kept
    }
    const crg_answer *kept = kept_answer(cp, x, y);
    if (kept != NULL) {
        *z = kept->z;
        return kept->status;
    }
    const int status = answer(cp, surface_of(cp->data_set, &cp->options), x, y, z);
    keep_answer(cp, x, y, status, *z);
    return status;
}

} // namespace

// data set, search state (in/out), x, y => u, v of the point
void crg_eval_xy2uv(const crg_data_set *ds, crg_search_state *search, double x, double y, double *u, double *v)
{
    locate(ds, search, x, y, u, v);
}

// data set, u, v => x, y of the point whose u, v are these (the inverse of the search above)
// and the heading of its segment; before the start and past the end the line continues
// straight along the start and end headings
void crg_eval_uv2xy(const crg_data_set *ds, double u, double v, double *x, double *y, double *heading)
{
    const int n = ds->nu;
    const double u_last = ds->u_first + (n - 1) * ds->du;
    if (u <= ds->u_first || u >= u_last) {
        const bool before = u <= ds->u_first;
        const double h = before ? ds->phi_start : ds->phi_end;
        const point base = before ? node(ds, 0) : node(ds, n - 1);
        const double along = u - (before ? ds->u_first : u_last);
        *x = base.x + along * cos(h) - v * sin(h);
        *y = base.y + along * sin(h) + v * cos(h);
        *heading = h;
        return;
    }
    const double t = (u - ds->u_first) / ds->du;
    int k = static_cast<int>(t) + 1;
    if (k > n - 1) {
        k = n - 1;
    }
    const double fraction = t - (k - 1);
    const point a = node(ds, k - 1);
    const point b = node(ds, k);
    const double length = hypot(b.x - a.x, b.y - a.y);
    const point e = {(b.x - a.x) / length, (b.y - a.y) / length};
    const point normal = {-e.y, e.x};
    // With P = A + s e + v normal, the fraction of u along the segment is
    // (s + v alpha) / (length + v (alpha - beta)), alpha and beta from the bisector chords.
    const point ca = chord(ds, k - 1);
    const point cb = chord(ds, k);
    const double alpha = dot(normal, ca) / dot(e, ca);
    const double beta = dot(normal, cb) / dot(e, cb);
    const double s = fraction * (length + v * (alpha - beta)) - v * alpha;
    *x = a.x + s * e.x + v * normal.x;
    *y = a.y + s * e.y + v * normal.y;
    *heading = atan2(e.y, e.x);
}

// data set, options, u, v => surface value; 1, or 0 with z = 0 outside the road in border mode 0
int crg_eval_uv2z(const crg_data_set *ds, const crg_options *options, double u, double v, double *z)
{
    return surface_value(surface_of(ds, options), u, v, z);
}

// contact point, global x, y => 1 with the surface value in *z, or 0 with *z = 0 (unknown contact
// point, outside the road in border mode 0, or a gap the grid keeps as NaN)
int crgEvalxy2z(int contact_point_id, double x, double y, double *z)
{
    crg_contact_point *cp = crg_contact_point_find(contact_point_id);
    if (z == NULL) {
        return 0;
    }
    *z = 0.0;
    if (cp == NULL) {
        return 0;
    }
    return answer_kept(cp, x, y, z);
}

// contact point, n points at x[i stride], y[i stride] => every point's value as crgEvalxy2z gives
// it in z[i stride] (0 where that fails); 1 when every point was answered, else 0
int crgEvalxy2zPoints(int contact_point_id, unsigned int n, const double *x, const double *y, double *z,
                      size_t stride)
{
    crg_contact_point *cp = crg_contact_point_find(contact_point_id);
    if (x == NULL || y == NULL || z == NULL) {
        return 0;
    }
    int all = 1;
    if (cp == NULL || n <= CRG_KEPT_ANSWERS) {
        // A few points are what a tyre asks for again within one step: they are kept.
        for (size_t i = 0, at = 0; i < n; ++i, at += stride) {
            z[at] = 0.0;
            all &= cp != NULL ? answer_kept(cp, x[at], y[at], &z[at]) : 0;
        }
        return all;
    }
    const surface s = surface_of(cp->data_set, &cp->options);
    for (size_t i = 0, at = 0; i < n; ++i, at += stride) {
        all &= answer(cp, s, x[at], y[at], &z[at]);
    }
    return all;
}
