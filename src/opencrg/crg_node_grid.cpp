// Grid of the reference line's nodes: the node nearest to a point without a scan of the whole
// line, for queries that cannot start from the search history (points beyond the ends, beside the
// road, or the first query of a contact point).
#include <math.h>

#include "opencrg/crg_data_set.h"

namespace {

// value, count => cell index of a position already scaled to cells, clamped to 0..count-1
// (clamped as a double first, so that far points cannot overflow the conversion)
int cell_of(double scaled, int count)
{
    if (!(scaled > 0.0)) {
        return 0;
    }
    if (scaled >= count - 1) {
        return count - 1;
    }
    return static_cast<int>(scaled);
}

// data set, cell column, row, point, best (in/out) => the nodes of that cell compared with the
// best so far; the lowest index wins among equally near nodes, as in a scan from the start
void visit_cell(const crg_data_set *ds, int cx, int cy, double x, double y, int *best, double *best_d2)
{
    const int cell = cy * ds->grid_nx + cx;
    for (int k = ds->grid_start[cell]; k < ds->grid_start[cell + 1]; ++k) {
        const int i = ds->grid_nodes[k];
        const double dx = x - ds->px[i];
        const double dy = y - ds->py[i];
        const double d2 = dx * dx + dy * dy;
        if (d2 < *best_d2 || (d2 == *best_d2 && i < *best)) {
            *best_d2 = d2;
            *best = i;
        }
    }
}

// data set, x, y => index of the nearest node by a scan of the whole line (the first of equally
// near nodes)
int scan_nearest(const crg_data_set *ds, double x, double y)
{
    int best = 0;
    double best_d2 = INFINITY;
    for (int i = 0; i < ds->nu; ++i) {
        const double dx = x - ds->px[i];
        const double dy = y - ds->py[i];
        const double d2 = dx * dx + dy * dy;
        if (d2 < best_d2) {
            best_d2 = d2;
            best = i;
        }
    }
    return best;
}

} // namespace

// data set (its nodes' bounding box derived) => nodes sorted into at most 2 nu square cells over that box
void crg_node_grid_build(crg_data_set *ds)
{
    const int n = ds->nu;
    const double x_min = ds->line_x_min;
    const double x_max = ds->line_x_max;
    const double y_min = ds->line_y_min;
    const double y_max = ds->line_y_max;
    // Square cells of about one node each on average; a point-like line gets one cell.
    const double width = x_max - x_min;
    const double height = y_max - y_min;
    double cell = sqrt(width * height / n);
    if (!(cell > 0.0)) {
        cell = fmax(width, height) / n;
    }
    int nx = 1;
    int ny = 1;
    if (cell > 0.0 && isfinite(cell)) {
        nx = static_cast<int>(fmin(floor(width / cell) + 1.0, static_cast<double>(n)));
        ny = static_cast<int>(fmin(floor(height / cell) + 1.0, static_cast<double>(n)));
        while (static_cast<double>(nx) * ny > 2.0 * n) {
            cell *= 1.25;
            nx = static_cast<int>(fmin(floor(width / cell) + 1.0, static_cast<double>(n)));
            ny = static_cast<int>(fmin(floor(height / cell) + 1.0, static_cast<double>(n)));
        }
    } else {
        cell = 1.0;
    }
    ds->grid_nx = nx;
    ds->grid_ny = ny;
    ds->grid_x0 = x_min;
    ds->grid_y0 = y_min;
    ds->grid_cell = cell;
    // Counting sort of the nodes by cell, each cell's nodes in increasing index.
    const int cells = nx * ny;
    for (int c = 0; c <= cells; ++c) {
        ds->grid_start[c] = 0;
    }
    for (int i = 0; i < n; ++i) {
        const int c = cell_of((ds->py[i] - y_min) / cell, ny) * nx + cell_of((ds->px[i] - x_min) / cell, nx);
        ++ds->grid_start[c + 1];
    }
    for (int c = 0; c < cells; ++c) {
        ds->grid_start[c + 1] += ds->grid_start[c];
    }
    for (int i = 0; i < n; ++i) {
        const int c = cell_of((ds->py[i] - y_min) / cell, ny) * nx + cell_of((ds->px[i] - x_min) / cell, nx);
        ds->grid_nodes[ds->grid_start[c]++] = i;
    }
    // The fill moved every start to the next cell's start: move them back.
    for (int c = cells; c > 0; --c) {
        ds->grid_start[c] = ds->grid_start[c - 1];
    }
    ds->grid_start[0] = 0;
}

// data set, x, y => index of the nearest node: the cells in rings around the point's cell, until
// no farther ring can hold a nearer node; a point far outside the grid is scanned for instead,
// as the rings would grow to the whole grid before their bound passes its distance
int crg_node_grid_nearest(const crg_data_set *ds, double x, double y)
{
    const int nx = ds->grid_nx;
    const int ny = ds->grid_ny;
    const double cell = ds->grid_cell;
    const double margin = 2.0 * ds->search_reach + cell;
    if (!(x > ds->grid_x0 - margin && x < ds->grid_x0 + nx * cell + margin && y > ds->grid_y0 - margin &&
          y < ds->grid_y0 + ny * cell + margin)) {
        return scan_nearest(ds, x, y);
    }
    const int cx = cell_of((x - ds->grid_x0) / cell, nx);
    const int cy = cell_of((y - ds->grid_y0) / cell, ny);
    int best = 0;
    double best_d2 = INFINITY;
    const int rings = nx > ny ? nx : ny;
    for (int r = 0; r < rings; ++r) {
        // Every node of ring r lies at least (r - 1) cells from the point (clamping into the grid
        // only brings a point nearer to the nodes).
        const double gap = (r - 1) * cell;
        if (r > 1 && gap * gap > best_d2) {
            break;
        }
        const int x_low = cx - r;
        const int x_high = cx + r;
        const int y_low = cy - r;
        const int y_high = cy + r;
        const int j_first = y_low > 0 ? y_low : 0;
        const int j_last = y_high < ny - 1 ? y_high : ny - 1;
        for (int j = j_first; j <= j_last; ++j) {
            const bool edge_row = j == y_low || j == y_high;
            for (int i = x_low; i <= x_high; i += edge_row ? 1 : x_high - x_low) {
                if (i >= 0 && i < nx) {
                    visit_cell(ds, i, j, x, y, &best, &best_d2);
                }
                if (x_high == x_low) {
                    break;
                }
            }
        }
    }
    return best;
}
