// Loader of road files: the file read whole through the foundation's file access, its header
// blocks ($ROAD_CRG, $KD_DEFINITION, $ROAD_CRG_OPTS, $ROAD_CRG_MODS, $ROAD_CRG_FILE) and included
// files gathered into one header, then the data section and the reference line of a new data set.
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include "generic/tnc_file.h"
#include "generic/tnc_memory.h"
#include "opencrg/crg_api.h"
#include "opencrg/crg_loader.h"

namespace {

// Includes nest at most this deep; a file that includes itself stops here at the latest.
constexpr int k_max_include_depth = 8;
// Longest header line and longest include path, terminator included.
constexpr size_t k_max_line = 1024;
// Largest file accepted, so a size cannot overflow the buffer arithmetic.
constexpr size_t k_max_file_size = static_cast<size_t>(1) << 31;

enum block_kind {
    BLOCK_NONE = 0,
    BLOCK_CT,
    BLOCK_ROAD,
    BLOCK_DEFINITION,
    BLOCK_OPTIONS,
    BLOCK_MODIFIERS,
    BLOCK_FILE,
    BLOCK_OTHER
};

// Blocks recognised by the prefix of their keyword line; the longer keywords come first.
struct block_keyword {
    const char *keyword;
    block_kind kind;
};
const block_keyword k_keywords[] = {
    {"$ROAD_CRG_MODS", BLOCK_MODIFIERS}, {"$ROAD_CRG_OPTS", BLOCK_OPTIONS}, {"$ROAD_CRG_FILE", BLOCK_FILE},
    {"$ROAD_CRG", BLOCK_ROAD},           {"$KD_DEFINITION", BLOCK_DEFINITION}, {"$CT", BLOCK_CT},
};

// Names of the $ROAD_CRG keys, in the order of crg_road_key.
const char *const k_road_keys[CRG_ROAD_KEY_COUNT] = {
    "REFERENCE_LINE_START_U",   "REFERENCE_LINE_END_U",   "REFERENCE_LINE_INCREMENT", "LONG_SECTION_V_RIGHT",
    "LONG_SECTION_V_LEFT",      "LONG_SECTION_V_INCREMENT", "REFERENCE_LINE_START_X", "REFERENCE_LINE_START_Y",
    "REFERENCE_LINE_END_X",     "REFERENCE_LINE_END_Y",   "REFERENCE_LINE_START_PHI", "REFERENCE_LINE_END_PHI",
    "REFERENCE_LINE_START_Z",   "REFERENCE_LINE_END_Z",   "REFERENCE_LINE_START_S",   "REFERENCE_LINE_END_S",
    "REFERENCE_LINE_START_B",   "REFERENCE_LINE_END_B",
};

// Names of the $ROAD_CRG_MODS keys, in the order of crg_mod_key.
const char *const k_mod_keys[CRG_MOD_KEY_COUNT] = {
    "SCALE_Z_GRID",        "SCALE_SLOPE",         "SCALE_BANKING",         "SCALE_LENGTH",
    "SCALE_WIDTH",         "SCALE_CURVATURE",     "GRID_NAN_MODE",         "GRID_NAN_OFFSET",
    "REFLINE_ROTCENTER_X", "REFLINE_ROTCENTER_Y", "REFLINE_OFFSET_PHI",    "REFLINE_OFFSET_X",
    "REFLINE_OFFSET_Y",    "REFLINE_OFFSET_Z",    "REFPOINT_U",            "REFPOINT_U_FRACTION",
    "REFPOINT_U_OFFSET",   "REFPOINT_V",          "REFPOINT_V_FRACTION",   "REFPOINT_V_OFFSET",
    "REFPOINT_X",          "REFPOINT_Y",          "REFPOINT_Z",            "REFPOINT_PHI",
};

// Everything gathered while reading a file and its includes.
struct loader {
    crg_header header;
    crg_data_set *data_set;          // created when a data section is read
    const char *chain[k_max_include_depth + 1]; // paths of the files being read, outermost first
    int depth;
};

// One line of a file: its text without terminator.
struct line_view {
    const char *text;
    size_t length;
};

// c => whether it is a blank
bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}

// line => the line without leading and trailing blanks
line_view trim(line_view line)
{
    while (line.length > 0 && is_blank(line.text[0])) {
        ++line.text;
        --line.length;
    }
    while (line.length > 0 && is_blank(line.text[line.length - 1])) {
        --line.length;
    }
    return line;
}

// line => the line cut at its first '!' (inline comment) and trimmed
line_view strip_comment(line_view line)
{
    const char *mark = static_cast<const char *>(memchr(line.text, '!', line.length));
    if (mark != NULL) {
        line.length = static_cast<size_t>(mark - line.text);
    }
    return trim(line);
}

// line, prefix => whether the line starts with the prefix, ignoring case
bool starts_with(line_view line, const char *prefix)
{
    const size_t n = strlen(prefix);
    if (line.length < n) {
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        char a = line.text[i];
        char b = prefix[i];
        a = (a >= 'a' && a <= 'z') ? static_cast<char>(a - 'a' + 'A') : a;
        b = (b >= 'a' && b <= 'z') ? static_cast<char>(b - 'a' + 'A') : b;
        if (a != b) {
            return false;
        }
    }
    return true;
}

// line, name => whether the line is exactly the name, ignoring case
bool equals_key(line_view line, const char *name)
{
    return line.length == strlen(name) && starts_with(line, name);
}

// text, value => the leading number of the text; 0, or -1 when it has none or it is not finite
int parse_number(line_view text, double *value)
{
    char buffer[k_max_line];
    if (text.length == 0 || text.length >= sizeof(buffer)) {
        return -1;
    }
    memcpy(buffer, text.text, text.length);
    buffer[text.length] = '\0';
    char *end = NULL;
    const double parsed = strtod(buffer, &end);
    if (end == buffer || !isfinite(parsed)) {
        return -1;
    }
    if (end != buffer + text.length) {
        crg_msg(CRG_MSG_LEVEL_NOTICE, "crgLoaderReadFile: characters after the number <%s> ignored.\n", buffer);
    }
    *value = parsed;
    return 0;
}

// line, key, value => the key and the number of a "KEY = value" line; 0, 1 for a line without
// '=' (ignored), -1 for a value that is not a finite number (FATAL reported)
int split_assignment(line_view line, line_view *key, double *value)
{
    const char *equals = static_cast<const char *>(memchr(line.text, '=', line.length));
    if (equals == NULL) {
        return 1;
    }
    *key = trim({line.text, static_cast<size_t>(equals - line.text)});
    const line_view text = trim({equals + 1, line.length - static_cast<size_t>(equals - line.text) - 1});
    if (parse_number(text, value) != 0) {
        crg_msg(CRG_MSG_LEVEL_FATAL, "crgLoaderReadFile: invalid value <%.*s> for key <%.*s>.\n",
                static_cast<int>(text.length), text.text, static_cast<int>(key->length), key->text);
        return -1;
    }
    return 0;
}

// header, line => a $ROAD_CRG key stored; 0 or -1
int read_road_line(crg_header *header, line_view line)
{
    line_view key;
    double value = 0.0;
    const int split = split_assignment(line, &key, &value);
    if (split != 0) {
        return split < 0 ? -1 : 0;
    }
    for (int k = 0; k < CRG_ROAD_KEY_COUNT; ++k) {
        if (equals_key(key, k_road_keys[k])) {
            header->road.value[k] = value;
            header->road.set[k] = 1;
        }
    }
    return 0;
}

// header, line => a $ROAD_CRG_OPTS key stored; 0, or -1 for a value out of its range
int read_options_line(crg_header *header, line_view line)
{
    line_view key;
    double value = 0.0;
    const int split = split_assignment(line, &key, &value);
    if (split != 0) {
        return split < 0 ? -1 : 0;
    }
    crg_options &o = header->options;
    bool valid = true;
    const bool mode_value = value >= 0.0 && value <= 4.0 && value == floor(value);
    if (equals_key(key, "BORDER_MODE_U")) {
        valid = mode_value;
        o.border_mode_u = valid ? static_cast<int>(value) : 2;
    } else if (equals_key(key, "BORDER_MODE_V")) {
        valid = mode_value;
        o.border_mode_v = valid ? static_cast<int>(value) : 2;
    } else if (equals_key(key, "BORDER_OFFSET_U")) {
        o.border_offset_u = value;
    } else if (equals_key(key, "BORDER_OFFSET_V")) {
        o.border_offset_v = value;
    } else if (equals_key(key, "BORDER_SMOOTH_UBEG")) {
        valid = value >= 0.0;
        o.smooth_ubeg = valid ? value : 0.0;
    } else if (equals_key(key, "BORDER_SMOOTH_UEND")) {
        valid = value >= 0.0;
        o.smooth_uend = valid ? value : 0.0;
    } else if (equals_key(key, "REFLINE_CONTINUATION")) {
        valid = value == 0.0 || value == 1.0;
        o.refline_continuation = valid ? static_cast<int>(value) : 0;
    } else if (equals_key(key, "REFLINE_SEARCH_FAR")) {
        o.refline_search_far = value;
    } else if (equals_key(key, "REFLINE_SEARCH_CLOSE")) {
        o.refline_search_close = value;
    } else if (equals_key(key, "CHECK_EPS")) {
        o.check_eps = value;
    } else if (equals_key(key, "CHECK_INC")) {
        o.check_inc = value;
    } else if (equals_key(key, "CHECK_TOL")) {
        o.check_tol = value;
    }
    if (!valid) {
        crg_msg(CRG_MSG_LEVEL_FATAL, "crgLoaderReadFile: option <%.*s> out of range: %g.\n",
                static_cast<int>(key.length), key.text, value);
        return -1;
    }
    return 0;
}

// header, line => a $ROAD_CRG_MODS key stored; 0, or -1 for a scale that would collapse the
// grid or an unknown NaN mode
int read_modifiers_line(crg_header *header, line_view line)
{
    line_view key;
    double value = 0.0;
    const int split = split_assignment(line, &key, &value);
    if (split != 0) {
        return split < 0 ? -1 : 0;
    }
    for (int k = 0; k < CRG_MOD_KEY_COUNT; ++k) {
        if (!equals_key(key, k_mod_keys[k])) {
            continue;
        }
        const bool collapsing = (k == CRG_MOD_SCALE_LENGTH || k == CRG_MOD_SCALE_WIDTH) && !(value > 0.0);
        const bool bad_mode = k == CRG_MOD_GRID_NAN_MODE && value != 0.0 && value != 1.0 && value != 2.0;
        if (collapsing || bad_mode) {
            crg_msg(CRG_MSG_LEVEL_FATAL, "crgLoaderReadFile: modifier <%s> out of range: %g.\n", k_mod_keys[k], value);
            return -1;
        }
        header->modifiers.value[k] = value;
        header->modifiers.set[k] = 1;
    }
    return 0;
}

// header => room for one more column; 0 or -1
int grow_columns(crg_header *header)
{
    if (header->n_columns < header->column_capacity) {
        return 0;
    }
    const int capacity = header->column_capacity == 0 ? 16 : 2 * header->column_capacity;
    void *grown = tnc_realloc(header->columns, static_cast<size_t>(capacity) * sizeof(crg_column));
    if (grown == NULL) {
        crg_msg(CRG_MSG_LEVEL_FATAL, "crgLoaderReadFile: out of memory.\n");
        return -1;
    }
    header->columns = static_cast<crg_column *>(grown);
    header->column_capacity = capacity;
    return 0;
}

// text after "long section", column => the cut it defines ("N,m" or "at v = X,m"); 0 or -1
int parse_cut(line_view rest, crg_column *column)
{
    rest = trim(rest);
    const char *comma = static_cast<const char *>(memchr(rest.text, ',', rest.length));
    if (comma == NULL) {
        return -1;
    }
    const line_view unit = trim({comma + 1, rest.length - static_cast<size_t>(comma - rest.text) - 1});
    if (!(unit.length == 1 && unit.text[0] == 'm')) {
        crg_msg(CRG_MSG_LEVEL_FATAL, "crgLoaderReadFile: long sections must be given in m.\n");
        return -1;
    }
    line_view position = trim({rest.text, static_cast<size_t>(comma - rest.text)});
    if (starts_with(position, "at v ")) {
        position = trim({position.text + 5, position.length - 5});
        if (position.length == 0 || position.text[0] != '=') {
            return -1;
        }
        position = trim({position.text + 1, position.length - 1});
        column->kind = CRG_COLUMN_CUT_AT_V;
    } else {
        column->kind = CRG_COLUMN_CUT_NUMBERED;
    }
    return parse_number(position, &column->position);
}

// header, line => the data format or one more column taken from a $KD_DEFINITION line; 0 or -1
int read_definition_line(crg_header *header, line_view line)
{
    if (starts_with(line, "#:")) {
        const line_view format = trim({line.text + 2, line.length - 2});
        const char *const names[] = {"LRFI", "LDFI", "KRBI", "KDBI"};
        for (int f = 0; f < 4; ++f) {
            if (equals_key(format, names[f])) {
                header->format = f;
                return 0;
            }
        }
        crg_msg(CRG_MSG_LEVEL_FATAL, "crgLoaderReadFile: unknown data format <%.*s>.\n",
                static_cast<int>(format.length), format.text);
        return -1;
    }
    if (!starts_with(line, "D:")) {
        return 0; // "U:" lines and others take no column
    }
    if (grow_columns(header) != 0) {
        return -1;
    }
    const line_view definition = trim({line.text + 2, line.length - 2});
    crg_column column = {CRG_COLUMN_IGNORED, 0.0};
    if (starts_with(definition, "long section")) {
        if (parse_cut({definition.text + 12, definition.length - 12}, &column) != 0) {
            crg_msg(CRG_MSG_LEVEL_FATAL, "crgLoaderReadFile: invalid long section definition <%.*s>.\n",
                    static_cast<int>(line.length), line.text);
            return -1;
        }
    } else if (starts_with(definition, "reference line phi,")) {
        column.kind = CRG_COLUMN_PHI;
    } else if (starts_with(definition, "reference line slope,")) {
        column.kind = CRG_COLUMN_SLOPE;
    } else if (starts_with(definition, "reference line banking,")) {
        column.kind = CRG_COLUMN_BANK;
    } else if (starts_with(definition, "reference line")) {
        // Counted all the same, so the columns after it keep their place.
        crg_msg(CRG_MSG_LEVEL_NOTICE, "crgLoaderReadFile: channel <%.*s> not supported, ignored.\n",
                static_cast<int>(definition.length), definition.text);
    }
    header->columns[header->n_columns++] = column;
    return 0;
}

// path => the path with each "$NAME" replaced by that environment variable (the name ends at
// '/'), into result; 0, or -1 when a variable is not set or the result does not fit
int expand_path(const char *path, char *result, size_t size)
{
    size_t used = 0;
    for (const char *p = path; *p != '\0';) {
        const char *piece = p;
        size_t length = 1;
        if (*p == '$') {
            const char *slash = strchr(p, '/');
            const size_t name_length = slash != NULL ? static_cast<size_t>(slash - p - 1) : strlen(p + 1);
            char name[k_max_line];
            memcpy(name, p + 1, name_length);
            name[name_length] = '\0';
            piece = getenv(name);
            if (piece == NULL) {
                crg_msg(CRG_MSG_LEVEL_FATAL, "crgLoaderReadFile: environment variable <%s> not set.\n", name);
                return -1;
            }
            length = strlen(piece);
            p += 1 + name_length;
        } else {
            ++p;
        }
        if (used + length >= size) {
            crg_msg(CRG_MSG_LEVEL_FATAL, "crgLoaderReadFile: include path too long.\n");
            return -1;
        }
        memcpy(result + used, piece, length);
        used += length;
    }
    result[used] = '\0';
    return 0;
}

int read_file(loader *state, const char *path, unsigned inherited);

// loader, gathered path, blocks of the including files => the included file read; 0 or -1
int include_file(loader *state, const char *gathered, unsigned inherited)
{
    char path[k_max_line];
    if (gathered[0] == '\0') {
        crg_msg(CRG_MSG_LEVEL_FATAL, "crgLoaderReadFile: empty include block.\n");
        return -1;
    }
    if (expand_path(gathered, path, sizeof(path)) != 0) {
        return -1;
    }
    for (int i = 0; i <= state->depth; ++i) {
        if (strcmp(state->chain[i], path) == 0) {
            crg_msg(CRG_MSG_LEVEL_FATAL, "crgLoaderReadFile: file <%s> includes itself.\n", path);
            return -1;
        }
    }
    if (state->depth + 1 > k_max_include_depth) {
        crg_msg(CRG_MSG_LEVEL_FATAL, "crgLoaderReadFile: includes nested deeper than %d at <%s>.\n",
                k_max_include_depth, path);
        return -1;
    }
    // Keys the including files set win over the included file's own.
    const crg_road_values outer = state->header.road;
    ++state->depth;
    const int status = read_file(state, path, inherited);
    --state->depth;
    for (int k = 0; k < CRG_ROAD_KEY_COUNT; ++k) {
        if (outer.set[k]) {
            state->header.road.value[k] = outer.value[k];
        }
    }
    return status;
}

// loader, data bytes => the data section read into a new data set; 0 or -1
int read_data_section(loader *state, const char *data, size_t size)
{
    if (state->data_set != NULL) {
        crg_msg(CRG_MSG_LEVEL_FATAL, "crgLoaderReadFile: a second data section.\n");
        return -1;
    }
    const crg_road_values &road = state->header.road;
    if (road.set[CRG_U_INCREMENT] && !(road.value[CRG_U_INCREMENT] > 0.0)) {
        crg_msg(CRG_MSG_LEVEL_FATAL, "crgLoaderReadFile: REFERENCE_LINE_INCREMENT must be positive.\n");
        return -1;
    }
    if (road.set[CRG_V_INCREMENT] && !(road.value[CRG_V_INCREMENT] > 0.0)) {
        crg_msg(CRG_MSG_LEVEL_FATAL, "crgLoaderReadFile: LONG_SECTION_V_INCREMENT must be positive.\n");
        return -1;
    }
    state->data_set = static_cast<crg_data_set *>(tnc_calloc(1, sizeof(crg_data_set)));
    if (state->data_set == NULL) {
        crg_msg(CRG_MSG_LEVEL_FATAL, "crgLoaderReadFile: out of memory.\n");
        return -1;
    }
    return crg_loader_read_data(&state->header, state->data_set, data, size);
}

// path, size => the whole file in a new terminated buffer (through the file access layer), or NULL
char *read_whole_file(const char *path, size_t *size)
{
    size_t file_size = 0;
    if (tnc_stat(path, &file_size) != 0) {
        crg_msg(CRG_MSG_LEVEL_FATAL, "crgLoaderReadFile: cannot find file <%s>.\n", path);
        return NULL;
    }
    if (file_size >= k_max_file_size) {
        crg_msg(CRG_MSG_LEVEL_FATAL, "crgLoaderReadFile: file <%s> too large.\n", path);
        return NULL;
    }
    void *file = tnc_fopen(path, "rb");
    if (file == NULL) {
        crg_msg(CRG_MSG_LEVEL_FATAL, "crgLoaderReadFile: cannot open file <%s>.\n", path);
        return NULL;
    }
    char *buffer = static_cast<char *>(tnc_malloc(file_size + 1));
    if (buffer == NULL) {
        tnc_fclose(file);
        crg_msg(CRG_MSG_LEVEL_FATAL, "crgLoaderReadFile: out of memory.\n");
        return NULL;
    }
    // The size is what the file holds now; a file shorter than reported is read as it is.
    *size = file_size > 0 ? tnc_fread(buffer, 1, file_size, file) : 0;
    tnc_fclose(file);
    buffer[*size] = '\0';
    return buffer;
}

// loader, kind, line, gathered path => one line of an open block handled; 0 or -1
int read_block_line(loader *state, block_kind kind, line_view raw, char *gathered)
{
    if (kind == BLOCK_CT || kind == BLOCK_OTHER || kind == BLOCK_NONE) {
        return 0;
    }
    const line_view trimmed = trim(raw);
    if (trimmed.length == 0 || trimmed.text[0] == '*') {
        return 0;
    }
    if (raw.length >= k_max_line) {
        crg_msg(CRG_MSG_LEVEL_FATAL, "crgLoaderReadFile: header line longer than %zu characters.\n", k_max_line - 1);
        return -1;
    }
    if (kind == BLOCK_FILE) {
        size_t length = 0;
        while (length < trimmed.length && !is_blank(trimmed.text[length]) && trimmed.text[length] != '!') {
            ++length;
        }
        const size_t used = strlen(gathered);
        if (used + length >= k_max_line) {
            crg_msg(CRG_MSG_LEVEL_FATAL, "crgLoaderReadFile: include path too long.\n");
            return -1;
        }
        memcpy(gathered + used, trimmed.text, length);
        gathered[used + length] = '\0';
        return 0;
    }
    const line_view line = strip_comment(raw);
    if (line.length == 0) {
        return 0;
    }
    switch (kind) {
    case BLOCK_ROAD: return read_road_line(&state->header, line);
    case BLOCK_DEFINITION: return read_definition_line(&state->header, line);
    case BLOCK_OPTIONS: return read_options_line(&state->header, line);
    case BLOCK_MODIFIERS: return read_modifiers_line(&state->header, line);
    default: return 0;
    }
}

// keyword line => the block it opens (BLOCK_OTHER for an unknown keyword)
block_kind keyword_kind(line_view line)
{
    for (const block_keyword &k : k_keywords) {
        if (starts_with(line, k.keyword)) {
            return k.kind;
        }
    }
    return BLOCK_OTHER;
}

// loader, block, kinds already given by including files => the block opened; its kind, or
// BLOCK_OTHER when an including file's own block of that kind wins
block_kind open_block(loader *state, block_kind kind, unsigned inherited)
{
    // Definitions, options and modifiers come whole from the outermost file that gives them.
    const bool whole = kind == BLOCK_DEFINITION || kind == BLOCK_OPTIONS || kind == BLOCK_MODIFIERS;
    if (whole && ((inherited >> kind) & 1u)) {
        return BLOCK_OTHER;
    }
    if (kind == BLOCK_OPTIONS) {
        state->header.options = crg_options_defaults();
    } else if (kind == BLOCK_MODIFIERS) {
        memset(&state->header.modifiers, 0, sizeof(state->header.modifiers));
        state->header.has_modifier_block = 1;
    }
    return kind;
}

// loader, path, blocks the including files hold => the file's blocks, includes and data read; 0 or -1
int read_file(loader *state, const char *path, unsigned inherited)
{
    size_t size = 0;
    char *buffer = read_whole_file(path, &size);
    if (buffer == NULL) {
        return -1;
    }
    state->chain[state->depth] = path;
    char gathered[k_max_line] = "";
    block_kind block = BLOCK_NONE;
    unsigned seen = 0;
    int status = 0;
    size_t start = 0;
    while (status == 0 && start < size) {
        const char *newline = static_cast<const char *>(memchr(buffer + start, '\n', size - start));
        const size_t end = newline != NULL ? static_cast<size_t>(newline - buffer) : size;
        line_view raw = {buffer + start, end - start};
        if (raw.length > 0 && raw.text[raw.length - 1] == '\r') {
            --raw.length;
        }
        const size_t next = end < size ? end + 1 : size;
        // Free text and include paths end only at a '$' in the first column.
        const line_view lead = (block == BLOCK_CT || block == BLOCK_FILE) ? raw : trim(raw);
        if (lead.length == 0 || lead.text[0] != '$') {
            status = read_block_line(state, block, raw, gathered);
            start = next;
            continue;
        }
        if (block == BLOCK_FILE) {
            status = include_file(state, gathered, inherited | seen);
            gathered[0] = '\0';
            if (status != 0) {
                break;
            }
        }
        if (starts_with(lead, "$$$$")) {
            status = read_data_section(state, buffer + next, size - next);
            block = BLOCK_NONE;
            break;
        }
        const bool keyword = lead.length > 1 && ((lead.text[1] >= 'A' && lead.text[1] <= 'Z') ||
                                                 (lead.text[1] >= 'a' && lead.text[1] <= 'z'));
        if (keyword && block != BLOCK_NONE) {
            // A keyword inside an open block only ends that block.
            crg_msg(CRG_MSG_LEVEL_WARNING, "crgLoaderReadFile: keyword <%.*s> inside an open block ignored.\n",
                    static_cast<int>(lead.length), lead.text);
            block = BLOCK_NONE;
        } else if (keyword) {
            block = open_block(state, keyword_kind(lead), inherited);
            seen |= 1u << block;
        } else {
            block = BLOCK_NONE;
        }
        start = next;
    }
    if (status == 0 && block == BLOCK_FILE) {
        status = include_file(state, gathered, inherited | seen);
    }
    tnc_free(buffer);
    return status;
}

// loader => the header checked and the data set completed (sizes, options, modifiers,
// reference line); 0 or -1
int finish_data_set(loader *state)
{
    crg_data_set *ds = state->data_set;
    if (ds == NULL) {
        crg_msg(CRG_MSG_LEVEL_FATAL, "crgLoaderReadFile: no road data found.\n");
        return -1;
    }
    const crg_road_values &road = state->header.road;
    ds->header = road;
    ds->u_first = road.set[CRG_START_U] ? road.value[CRG_START_U] : 0.0;
    ds->du = road.set[CRG_U_INCREMENT] ? road.value[CRG_U_INCREMENT] : 0.01;
    ds->options = state->header.options;
    if (ds->options.refline_continuation == 1) {
        crg_msg(CRG_MSG_LEVEL_WARNING,
                "crgLoaderReadFile: REFLINE_CONTINUATION = 1 (closed track) is not supported; the reference line "
                "is continued straight.\n");
    }
    ds->modifiers = state->header.has_modifier_block ? state->header.modifiers : crg_modifiers_defaults();
    ds->end_xy_valid = 1;
    ds->end_z_valid = 1;
    if (crg_reference_line_build(ds) != 0) {
        crg_msg(CRG_MSG_LEVEL_FATAL, "crgLoaderReadFile: out of memory.\n");
        return -1;
    }
    // Positions beyond the range of doubles would make every later step NaN.
    bool finite = isfinite(ds->u_first + (ds->nu - 1) * ds->du);
    for (int i = 0; i < ds->nu && finite; ++i) {
        finite = isfinite(ds->px[i]) && isfinite(ds->py[i]) && (ds->zref == NULL || isfinite(ds->zref[i]));
    }
    if (!finite) {
        crg_msg(CRG_MSG_LEVEL_FATAL, "crgLoaderReadFile: reference line out of range.\n");
        return -1;
    }
    return 0;
}

} // namespace

// path => data-set id >= 1, or 0 when the file cannot be read or is not a valid road (nothing
// then stays allocated)
int crgLoaderReadFile(const char *path)
{
    if (path == NULL || path[0] == '\0') {
        crg_msg(CRG_MSG_LEVEL_FATAL, "crgLoaderReadFile: no file name given.\n");
        return 0;
    }
    loader state;
    memset(&state, 0, sizeof(state));
    state.header.options = crg_options_defaults();
    state.header.format = CRG_FORMAT_KRBI; // the standard's choice when "#:" is missing
    int status = read_file(&state, path, 0u);
    if (status == 0) {
        status = finish_data_set(&state);
    }
    tnc_free(state.header.columns);
    int id = 0;
    if (status == 0) {
        id = crg_data_set_register(state.data_set);
        if (id == 0) {
            crg_msg(CRG_MSG_LEVEL_FATAL, "crgLoaderReadFile: out of memory.\n");
        }
    }
    if (id == 0) {
        crg_data_set_free(state.data_set);
        crg_msg(CRG_MSG_LEVEL_FATAL, "crgLoaderReadFile: could not read file <%s>.\n", path);
        return 0;
    }
    crg_msg(CRG_MSG_LEVEL_INFO, "crgLoaderReadFile: data set %d read from <%s>: %d x %d values.\n", id, path,
            state.data_set->nu, state.data_set->nv);
    return id;
}
