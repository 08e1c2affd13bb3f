// Data section of a road file: the v axis from the column definitions, then the cross-sections
// in one of the four data formats (fixed-width text or big-endian binary).
#include <float.h>
#include <math.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>

#include "generic/tnc_memory.h"
#include "opencrg/crg_api.h"
#include "opencrg/crg_loader.h"

namespace {

// Cuts closer than this cannot be told apart.
constexpr double k_min_cut_spacing = 1e-6;
// Below this relative spread of the spacings the cuts count as equidistant.
constexpr double k_equidistant_spread = 1e-3;
// Width of the longest text field (LDFI), terminator excluded.
constexpr int k_max_field_width = 20;
// Cross sections are counted in int.
constexpr size_t k_max_rows = INT32_MAX / 2;

// The columns of the data rows, resolved: where each cut goes in the v-sorted grid.
struct column_map {
    int *cut_slot; // per file column: index into the sorted cuts, or -1
    int phi;       // file column of the heading channel, or -1
    int slope;
    int bank;
};

// format => bytes (binary) or characters (text) per value
int value_width(int format)
{
    switch (format) {
    case CRG_FORMAT_LRFI: return 10;
    case CRG_FORMAT_LDFI: return 20;
    case CRG_FORMAT_KRBI: return 4;
    default: return 8;
    }
}

// format => values per text line
int values_per_line(int format)
{
    return format == CRG_FORMAT_LRFI ? 8 : 4;
}

// header, data set, map => v axis of the data set and the column map built from the cut
// definitions; 0, or -1 with a FATAL message
int build_v_axis(const crg_header *header, crg_data_set *ds, column_map *map)
{
    int numbered = 0;
    int positioned = 0;
    map->phi = map->slope = map->bank = -1;
    for (int c = 0; c < header->n_columns; ++c) {
        map->cut_slot[c] = -1;
        switch (header->columns[c].kind) {
        case CRG_COLUMN_CUT_NUMBERED: ++numbered; break;
        case CRG_COLUMN_CUT_AT_V: ++positioned; break;
        case CRG_COLUMN_PHI: map->phi = c; break;
        case CRG_COLUMN_SLOPE: map->slope = c; break;
        case CRG_COLUMN_BANK: map->bank = c; break;
        default: break;
        }
    }
    if (numbered > 0 && positioned > 0) {
        crg_msg(CRG_MSG_LEVEL_FATAL, "crgLoaderReadFile: numbered and positioned long sections are mixed.\n");
        return -1;
    }
    const int n = numbered + positioned;
    if (n < 2) {
        crg_msg(CRG_MSG_LEVEL_FATAL, "crgLoaderReadFile: %d long sections defined, at least 2 are needed.\n", n);
        return -1;
    }
    ds->nv = n;
    ds->v = static_cast<double *>(tnc_malloc(static_cast<size_t>(n) * sizeof(double)));
    if (ds->v == NULL) {
        crg_msg(CRG_MSG_LEVEL_FATAL, "crgLoaderReadFile: out of memory.\n");
        return -1;
    }
    if (numbered > 0) {
        const double v_right = header->road.set[CRG_V_RIGHT] ? header->road.value[CRG_V_RIGHT] : 0.0;
        const double dv = header->road.set[CRG_V_INCREMENT] ? header->road.value[CRG_V_INCREMENT] : 0.01;
        for (int j = 0; j < n; ++j) {
            ds->v[j] = NAN;
        }
        for (int c = 0; c < header->n_columns; ++c) {
            if (header->columns[c].kind != CRG_COLUMN_CUT_NUMBERED) {
                continue;
            }
            const double number = header->columns[c].position;
            const bool in_range = number >= 1.0 && number <= n && number == floor(number);
            const int slot = in_range ? static_cast<int>(number) - 1 : 0;
            if (!in_range || !isnan(ds->v[slot])) {
                crg_msg(CRG_MSG_LEVEL_FATAL,
                        "crgLoaderReadFile: long section numbers must be 1 to %d, each once.\n", n);
                return -1;
            }
            ds->v[slot] = v_right + slot * dv;
            map->cut_slot[c] = slot;
        }
        if (!isfinite(ds->v[0]) || !isfinite(ds->v[n - 1])) {
            crg_msg(CRG_MSG_LEVEL_FATAL, "crgLoaderReadFile: long section positions out of range.\n");
            return -1;
        }
        ds->v_equidistant = 1;
        ds->dv = dv;
        return 0;
    }
    // Positioned cuts: sorted by v, each keeping its own column.
    int slot = 0;
    for (int c = 0; c < header->n_columns; ++c) {
        if (header->columns[c].kind == CRG_COLUMN_CUT_AT_V) {
            map->cut_slot[c] = slot++;
        }
    }
    int *order = static_cast<int *>(tnc_malloc(static_cast<size_t>(header->n_columns) * sizeof(int)));
    if (order == NULL) {
        crg_msg(CRG_MSG_LEVEL_FATAL, "crgLoaderReadFile: out of memory.\n");
        return -1;
    }
    int count = 0;
    for (int c = 0; c < header->n_columns; ++c) {
        if (map->cut_slot[c] >= 0) {
            order[count++] = c;
        }
    }
    std::stable_sort(order, order + count,
                     [header](int a, int b) { return header->columns[a].position < header->columns[b].position; });
    for (int j = 0; j < count; ++j) {
        map->cut_slot[order[j]] = j;
        ds->v[j] = header->columns[order[j]].position;
    }
    tnc_free(order);
    double smallest = INFINITY;
    double largest = 0.0;
    for (int j = 0; j + 1 < n; ++j) {
        const double spacing = ds->v[j + 1] - ds->v[j];
        smallest = fmin(smallest, spacing);
        largest = fmax(largest, spacing);
    }
    if (smallest < k_min_cut_spacing) {
        crg_msg(CRG_MSG_LEVEL_FATAL, "crgLoaderReadFile: long sections closer than %g m.\n", k_min_cut_spacing);
        return -1;
    }
    const double mean = (ds->v[n - 1] - ds->v[0]) / (n - 1);
    if (!isfinite(mean)) {
        crg_msg(CRG_MSG_LEVEL_FATAL, "crgLoaderReadFile: long section positions out of range.\n");
        return -1;
    }
    ds->v_equidistant = (largest - smallest) / mean < k_equidistant_spread;
    ds->dv = mean;
    return 0;
}

// field text, length => its value: blank 0, "**unused**" 0, a number, or NaN for anything else
double parse_text_field(const char *text, int length)
{
    while (length > 0 && (*text == ' ' || *text == '\t')) {
        ++text;
        --length;
    }
    while (length > 0 && (text[length - 1] == ' ' || text[length - 1] == '\t')) {
        --length;
    }
    if (length == 0 || (length == 10 && memcmp(text, "**unused**", 10) == 0)) {
        return 0.0;
    }
    char buffer[k_max_field_width + 1];
    for (int i = 0; i < length; ++i) {
        const char c = text[i];
        if (c == 'd' || c == 'D') {
            buffer[i] = 'e'; // Fortran exponent
        } else if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E') {
            buffer[i] = c;
        } else {
            return NAN; // placeholders such as "*****" mark missing values
        }
    }
    buffer[length] = '\0';
    char *end = NULL;
    const double value = strtod(buffer, &end);
    return end == buffer + length ? value : NAN;
}

// bytes => big-endian float32 / float64 value
double read_big_endian(const unsigned char *bytes, int width)
{
    if (width == 4) {
        uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) {
            bits = (bits << 8) | bytes[i];
        }
        float value;
        memcpy(&value, &bits, sizeof(value));
        return value;
    }
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) {
        bits = (bits << 8) | bytes[i];
    }
    double value;
    memcpy(&value, &bits, sizeof(value));
    return value;
}

// data set, map, row, column, value => the value stored in the grid or its channel; 0, or -1 with
// a FATAL message for a value that cannot stand there
int store_value(crg_data_set *ds, const column_map *map, int row, int column, double value)
{
    const int slot = map->cut_slot[column];
    if (slot >= 0) {
        // NaN marks a gap (handled by the modifiers); anything else must fit the float grid.
        if (!isnan(value) && !(fabs(value) <= FLT_MAX)) {
            crg_msg(CRG_MSG_LEVEL_FATAL, "crgLoaderReadFile: value out of range in cross section %d.\n", row + 1);
            return -1;
        }
        ds->z[static_cast<size_t>(row) * ds->nv + slot] = static_cast<float>(value);
        return 0;
    }
    double *channel = NULL;
    if (column == map->phi) {
        channel = ds->phi;
    } else if (column == map->slope) {
        channel = ds->slope;
    } else if (column == map->bank) {
        channel = ds->bank;
    }
    if (channel == NULL) {
        return 0;
    }
    // The first heading and the first slope belong to no step and are not used.
    if (row == 0 && channel != ds->bank) {
        channel[0] = 0.0;
        return 0;
    }
    if (!isfinite(value)) {
        crg_msg(CRG_MSG_LEVEL_FATAL, "crgLoaderReadFile: invalid reference line value in cross section %d.\n",
                row + 1);
        return -1;
    }
    channel[row] = value;
    return 0;
}

// data set, map, nu => grid and channels allocated for nu cross-sections; 0 or -1
int allocate_rows(crg_data_set *ds, const column_map *map, size_t nu)
{
    ds->nu = static_cast<int>(nu);
    ds->z = static_cast<float *>(tnc_malloc(nu * static_cast<size_t>(ds->nv) * sizeof(float)));
    bool ok = ds->z != NULL;
    if (map->phi >= 0) {
        ds->phi = static_cast<double *>(tnc_malloc(nu * sizeof(double)));
        ok = ok && ds->phi != NULL;
    }
    if (map->slope >= 0) {
        ds->slope = static_cast<double *>(tnc_malloc(nu * sizeof(double)));
        ok = ok && ds->slope != NULL;
    }
    if (map->bank >= 0) {
        ds->bank = static_cast<double *>(tnc_malloc(nu * sizeof(double)));
        ok = ok && ds->bank != NULL;
    }
    if (!ok) {
        crg_msg(CRG_MSG_LEVEL_FATAL, "crgLoaderReadFile: out of memory.\n");
        return -1;
    }
    return 0;
}

// data, size => number of lines up to the last one that is not empty (a final line without
// terminator counts)
size_t count_text_lines(const char *data, size_t size)
{
    size_t lines = 0;
    size_t counted = 0;
    size_t start = 0;
    while (start < size) {
        const char *newline = static_cast<const char *>(memchr(data + start, '\n', size - start));
        const size_t end = newline != NULL ? static_cast<size_t>(newline - data) : size;
        ++lines;
        size_t length = end - start;
        if (length > 0 && data[end - 1] == '\r') {
            --length;
        }
        if (length > 0) {
            counted = lines;
        }
        start = end + 1;
    }
    return counted;
}

// header, data set, map, text data => rows read from fixed-width fields; 0 or -1
int read_text_rows(const crg_header *header, crg_data_set *ds, const column_map *map, const char *data, size_t size)
{
    const int width = value_width(header->format);
    const int per_line = values_per_line(header->format);
    const int n_columns = header->n_columns;
    const size_t lines_per_row = static_cast<size_t>((n_columns + per_line - 1) / per_line);
    const size_t lines = count_text_lines(data, size);
    if (lines % lines_per_row != 0) {
        crg_msg(CRG_MSG_LEVEL_FATAL, "crgLoaderReadFile: the last cross section is incomplete.\n");
        return -1;
    }
    if (lines / lines_per_row < 2) {
        crg_msg(CRG_MSG_LEVEL_FATAL, "crgLoaderReadFile: %zu cross sections, at least 2 are needed.\n",
                lines / lines_per_row);
        return -1;
    }
    if (lines / lines_per_row > k_max_rows) {
        crg_msg(CRG_MSG_LEVEL_FATAL, "crgLoaderReadFile: too many cross sections.\n");
        return -1;
    }
    if (allocate_rows(ds, map, lines / lines_per_row) != 0) {
        return -1;
    }
    size_t start = 0;
    for (size_t line = 0; line < lines; ++line) {
        const char *newline = static_cast<const char *>(memchr(data + start, '\n', size - start));
        const size_t end = newline != NULL ? static_cast<size_t>(newline - data) : size;
        size_t length = end - start;
        if (length > 0 && data[end - 1] == '\r') {
            --length;
        }
        const int row = static_cast<int>(line / lines_per_row);
        const int first_column = static_cast<int>(line % lines_per_row) * per_line;
        for (int k = 0; k < per_line && first_column + k < n_columns; ++k) {
            const size_t offset = static_cast<size_t>(k) * width;
            int field_length = 0;
            if (offset < length) {
                field_length = static_cast<int>(std::min(static_cast<size_t>(width), length - offset));
            }
            const double value = parse_text_field(data + start + offset, field_length);
            if (store_value(ds, map, row, first_column + k, value) != 0) {
                return -1;
            }
        }
        start = end + 1;
    }
    return 0;
}

// header, data set, map, binary data => rows read from the big-endian stream; the row count
// follows the u range, capped by the bytes present; 0 or -1
int read_binary_rows(const crg_header *header, crg_data_set *ds, const column_map *map, const char *data,
                     size_t size)
{
    const int width = value_width(header->format);
    const size_t row_bytes = static_cast<size_t>(header->n_columns) * width;
    size_t rows = size / row_bytes;
    const crg_road_values &road = header->road;
    if (road.set[CRG_END_U]) {
        const double start_u = road.set[CRG_START_U] ? road.value[CRG_START_U] : 0.0;
        const double du = road.set[CRG_U_INCREMENT] ? road.value[CRG_U_INCREMENT] : 0.01;
        const double wanted = floor((road.value[CRG_END_U] - start_u) / du + 0.5) + 1.0;
        if (!(wanted >= 0.0)) {
            rows = 0;
        } else if (wanted < static_cast<double>(rows)) {
            rows = static_cast<size_t>(wanted);
        } else if (wanted > static_cast<double>(rows)) {
            crg_msg(CRG_MSG_LEVEL_WARNING,
                    "crgLoaderReadFile: the file holds %zu of the %.0f cross sections of its u range.\n", rows,
                    wanted);
        }
    }
    if (rows < 2) {
        crg_msg(CRG_MSG_LEVEL_FATAL, "crgLoaderReadFile: %zu cross sections, at least 2 are needed.\n", rows);
        return -1;
    }
    if (rows > k_max_rows) {
        crg_msg(CRG_MSG_LEVEL_FATAL, "crgLoaderReadFile: too many cross sections.\n");
        return -1;
    }
    if (allocate_rows(ds, map, rows) != 0) {
        return -1;
    }
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(data);
    for (size_t row = 0; row < rows; ++row) {
        for (int c = 0; c < header->n_columns; ++c) {
            const double value = read_big_endian(bytes + row * row_bytes + static_cast<size_t>(c) * width, width);
            if (store_value(ds, map, static_cast<int>(row), c, value) != 0) {
                return -1;
            }
        }
    }
    return 0;
}

} // namespace

// header, data set, data bytes => v axis, grid and channels of the data set; 0 or -1
int crg_loader_read_data(const crg_header *header, crg_data_set *ds, const char *data, size_t size)
{
    column_map map;
    map.cut_slot = static_cast<int *>(tnc_malloc(static_cast<size_t>(header->n_columns + 1) * sizeof(int)));
    if (map.cut_slot == NULL) {
        crg_msg(CRG_MSG_LEVEL_FATAL, "crgLoaderReadFile: out of memory.\n");
        return -1;
    }
    int status = build_v_axis(header, ds, &map);
    if (status == 0) {
        const bool text = header->format == CRG_FORMAT_LRFI || header->format == CRG_FORMAT_LDFI;
        status = text ? read_text_rows(header, ds, &map, data, size) : read_binary_rows(header, ds, &map, data, size);
    }
    tnc_free(map.cut_slot);
    return status;
}
