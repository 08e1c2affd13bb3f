// Reference line of a data set: its x, y points from the start point and the heading channel,
// its elevation from the slope, its banking.
#include <math.h>
#include <string.h>

#include "generic/tnc_memory.h"
#include "opencrg/crg_api.h"
#include "opencrg/crg_data_set.h"

namespace {

// The end point is only checked against a straight line; beyond this it is reported.
constexpr double k_end_point_tolerance = 5e-4;

// data set, key, fallback => the header value when set, else the fallback
double header_value(const crg_data_set *ds, crg_road_key key, double fallback)
{
    return ds->header.set[key] ? ds->header.value[key] : fallback;
}

// data set, px, py => points of a line without heading channel: straight from the start point
void build_straight(const crg_data_set *ds, double *px, double *py)
{
    const double x0 = header_value(ds, CRG_START_X, 0.0);
    const double y0 = header_value(ds, CRG_START_Y, 0.0);
    const double phi0 = header_value(ds, CRG_START_PHI, 0.0);
    const double c = cos(phi0);
    const double s = sin(phi0);
    for (int i = 0; i < ds->nu; ++i) {
        px[i] = x0 + i * ds->du * c;
        py[i] = y0 + i * ds->du * s;
    }
    if (ds->end_xy_valid && ds->header.set[CRG_END_X] && ds->header.set[CRG_END_Y]) {
        const double dx = ds->header.value[CRG_END_X] - px[ds->nu - 1];
        const double dy = ds->header.value[CRG_END_Y] - py[ds->nu - 1];
        if (sqrt(dx * dx + dy * dy) > k_end_point_tolerance) {
            crg_msg(CRG_MSG_LEVEL_WARNING,
                    "crgLoaderReadFile: reference line end point (%.6f, %.6f) differs from the computed end "
                    "point (%.6f, %.6f).\n",
                    ds->header.value[CRG_END_X], ds->header.value[CRG_END_Y], px[ds->nu - 1], py[ds->nu - 1]);
        }
    }
}

// data set, px, py => points integrated along the heading channel; with an end point the forward
// and the backward integration are blended so the drift of the headings ends exactly there
void build_from_headings(const crg_data_set *ds, double *px, double *py)
{
    const int n = ds->nu;
    const double du = ds->du;
    px[0] = header_value(ds, CRG_START_X, 0.0);
    py[0] = header_value(ds, CRG_START_Y, 0.0);
    const bool blend = ds->end_xy_valid && ds->header.set[CRG_END_X] && ds->header.set[CRG_END_Y];
    if (!blend) {
        for (int i = 0; i + 1 < n; ++i) {
            px[i + 1] = px[i] + du * cos(ds->phi[i + 1]);
            py[i + 1] = py[i] + du * sin(ds->phi[i + 1]);
        }
        return;
    }
    // The backward line is kept in the upper points first and read before being overwritten:
    // the blend of point i + 1 needs only backward point i + 1 and the blended point i.
    px[n - 1] = ds->header.value[CRG_END_X];
    py[n - 1] = ds->header.value[CRG_END_Y];
    for (int i = n - 2; i >= 1; --i) {
        px[i] = px[i + 1] - du * cos(ds->phi[i + 1]);
        py[i] = py[i + 1] - du * sin(ds->phi[i + 1]);
    }
    for (int i = 0; i + 1 < n; ++i) {
        const double f = static_cast<double>(i + 1) / static_cast<double>(n - 1);
        const double fx = px[i] + du * cos(ds->phi[i + 1]);
        const double fy = py[i] + du * sin(ds->phi[i + 1]);
        px[i + 1] = (1.0 - f) * fx + f * px[i + 1];
        py[i + 1] = (1.0 - f) * fy + f * py[i + 1];
    }
}

// data set, i => slope of the step from point i - 1 to point i
double slope_at(const crg_data_set *ds, int i)
{
    return ds->slope != NULL ? ds->slope[i] : header_value(ds, CRG_START_S, 0.0);
}

// data set, zref => elevation of every point from the slopes, blended towards END_Z when valid
void build_elevation(const crg_data_set *ds, double *zref)
{
    const int n = ds->nu;
    const double du = ds->du;
    zref[0] = header_value(ds, CRG_START_Z, 0.0);
    const bool blend = ds->end_z_valid && ds->header.set[CRG_END_Z];
    if (!blend) {
        for (int i = 0; i + 1 < n; ++i) {
            zref[i + 1] = zref[i] + slope_at(ds, i + 1) * du;
        }
        return;
    }
    zref[n - 1] = ds->header.value[CRG_END_Z];
    for (int i = n - 2; i >= 1; --i) {
        zref[i] = zref[i + 1] - slope_at(ds, i + 1) * du;
    }
    for (int i = 0; i + 1 < n; ++i) {
        const double f = static_cast<double>(i + 1) / static_cast<double>(n - 1);
        zref[i + 1] = (1.0 - f) * (zref[i] + slope_at(ds, i + 1) * du) + f * zref[i + 1];
    }
}

// data set, channel, fallback, u => channel interpolated linearly in u (clamped), or the fallback
double interpolate_in_u(const crg_data_set *ds, const double *channel, double fallback, double u)
{
    if (channel == NULL) {
        return fallback;
    }
    double t = (u - ds->u_first) / ds->du;
    if (!(t > 0.0)) {
        return channel[0];
    }
    if (t >= ds->nu - 1) {
        return channel[ds->nu - 1];
    }
    const int i = static_cast<int>(t);
    t -= i;
    return (1.0 - t) * channel[i] + t * channel[i + 1];
}

} // namespace

// data set => px, py, zref and the end headings rebuilt in place (allocated on the first
// build); 0, or -1 when memory runs out
int crg_reference_line_build(crg_data_set *ds)
{
    const size_t n = static_cast<size_t>(ds->nu);
    const bool has_elevation = ds->slope != NULL || header_value(ds, CRG_START_S, 0.0) != 0.0;
    if (ds->px == NULL) {
        ds->px = static_cast<double *>(tnc_malloc(n * sizeof(double)));
    }
    if (ds->py == NULL) {
        ds->py = static_cast<double *>(tnc_malloc(n * sizeof(double)));
    }
    if (has_elevation && ds->zref == NULL) {
        ds->zref = static_cast<double *>(tnc_malloc(n * sizeof(double)));
    } else if (!has_elevation) {
        tnc_free(ds->zref);
        ds->zref = NULL;
    }
    if (ds->nodes == NULL) {
        ds->nodes = static_cast<crg_line_node *>(tnc_malloc(n * sizeof(crg_line_node)));
    }
    if (ds->grid_start == NULL) {
        ds->grid_start = static_cast<int *>(tnc_malloc((2 * n + 1) * sizeof(int)));
    }
    if (ds->grid_nodes == NULL) {
        ds->grid_nodes = static_cast<int *>(tnc_malloc(n * sizeof(int)));
    }
    if (ds->px == NULL || ds->py == NULL || ds->nodes == NULL || ds->grid_start == NULL || ds->grid_nodes == NULL ||
        (has_elevation && ds->zref == NULL)) {
        return -1;
    }
    ds->phi_start = header_value(ds, CRG_START_PHI, 0.0);
    if (ds->phi == NULL) {
        build_straight(ds, ds->px, ds->py);
        ds->phi_end = ds->phi_start;
    } else {
        build_from_headings(ds, ds->px, ds->py);
        // The end heading of the header is often left at 0 on curved lines; the channel knows better.
        ds->phi_end = ds->phi[ds->nu - 1];
    }
    if (has_elevation) {
        build_elevation(ds, ds->zref);
    }
    crg_reference_line_derive(ds);
    return 0;
}

// data set => node constants, last u, search reach, end headings' cosines and sines and the nodes'
// bounding box from the current points, increments and v positions; the shape counted on
void crg_reference_line_derive(crg_data_set *ds)
{
    const int n = ds->nu;
    crg_line_node *nodes = ds->nodes;
    for (int k = 0; k < n; ++k) {
        const int before = k > 0 ? k - 1 : 0;
        const int after = k < n - 1 ? k + 1 : n - 1;
        nodes[k].chord_x = ds->px[after] - ds->px[before];
        nodes[k].chord_y = ds->py[after] - ds->py[before];
    }
    nodes[0].length = 0.0;
    nodes[0].chord_in = 0.0;
    nodes[0].chord_out = 0.0;
    for (int k = 1; k < n; ++k) {
        const double ab_x = ds->px[k] - ds->px[k - 1];
        const double ab_y = ds->py[k] - ds->py[k - 1];
        nodes[k].length = sqrt(ab_x * ab_x + ab_y * ab_y);
        nodes[k].chord_in = ab_x * nodes[k - 1].chord_x + ab_y * nodes[k - 1].chord_y;
        nodes[k].chord_out = ab_x * nodes[k].chord_x + ab_y * nodes[k].chord_y;
    }
    for (int k = 0; k < n; ++k) {
        nodes[k].turn_x = 0.0;
        nodes[k].turn_y = 0.0;
        nodes[k].turn_length = 0.0;
        nodes[k].chord_sum = 0.0;
    }
    // The walk reads the chords of nodes 1 to n - 2 only.
    for (int k = 1; k + 2 < n; ++k) {
        nodes[k].turn_x = nodes[k + 1].chord_x - nodes[k].chord_x;
        nodes[k].turn_y = nodes[k + 1].chord_y - nodes[k].chord_y;
        nodes[k].turn_length = hypot(nodes[k].turn_x, nodes[k].turn_y);
        nodes[k].chord_sum = hypot(nodes[k].chord_x, nodes[k].chord_y) + hypot(nodes[k + 1].chord_x, nodes[k + 1].chord_y);
    }
    ds->u_last = ds->u_first + (n - 1) * ds->du;
    ds->search_reach = 2.0 * fmax(fabs(ds->v[0]), fabs(ds->v[ds->nv - 1])) + ds->du;
    ds->cos_start = cos(ds->phi_start);
    ds->sin_start = sin(ds->phi_start);
    ds->cos_end = cos(ds->phi_end);
    ds->sin_end = sin(ds->phi_end);
    ds->line_x_min = ds->px[0];
    ds->line_x_max = ds->px[0];
    ds->line_y_min = ds->py[0];
    ds->line_y_max = ds->py[0];
    for (int k = 1; k < n; ++k) {
        ds->line_x_min = fmin(ds->line_x_min, ds->px[k]);
        ds->line_x_max = fmax(ds->line_x_max, ds->px[k]);
        ds->line_y_min = fmin(ds->line_y_min, ds->py[k]);
        ds->line_y_max = fmax(ds->line_y_max, ds->py[k]);
    }
    // Never 0, which marks a search state without disk.
    ds->shape = ds->shape + 1 != 0 ? ds->shape + 1 : 1;
    crg_node_grid_build(ds);
}

// data set, u => elevation of the reference line (START_Z without slope), plus the rigid shift
double crg_reference_line_z(const crg_data_set *ds, double u)
{
    return interpolate_in_u(ds, ds->zref, header_value(ds, CRG_START_Z, 0.0), u) + ds->z_shift;
}

// data set, u => banking at u
double crg_reference_line_bank(const crg_data_set *ds, double u)
{
    return interpolate_in_u(ds, ds->bank, header_value(ds, CRG_START_B, 0.0), u);
}
