#include "kernel/parser/tnc_parser_line_grammar.h"

#include <cstring>

#include "generic/tnc_double_vector.h"
#include "kernel/parser/tnc_parser_log.h"
#include "kernel/parser/tnc_parser_number.h"

namespace {

constexpr const char *data_section_line = "(XZ_DATA)";
constexpr const char *data_section_key = "DUMMY";
constexpr const char *data_section_name = "XZ_DATA";
constexpr const char *shape_section_name = "SHAPE";
constexpr const char *data_section_reporter = "tnc_parser_read_data_section";
constexpr size_t read_vector_capacity = 300;

// character => true for tab, newline, carriage return and blank
bool is_blank_character(char c)
{
    return c == '\t' || c == '\n' || c == '\r' || c == ' ';
}

// key line => true when its value ends at a '$' inside the text, so that whatever follows is comment
bool value_ends_in_text(const char *text)
{
    const char *equals = std::strchr(text, '=');
    return equals != nullptr && std::strchr(equals + 1, '$') != nullptr;
}

// first, end, buffer, size => [first, end) copied and terminated; false when it does not fit
bool copy_part(const char *first, const char *end, char *buffer, size_t size)
{
    const size_t length = static_cast<size_t>(end - first);
    if (buffer == nullptr || length >= size) {
        return false;
    }
    std::memcpy(buffer, first, length);
    buffer[length] = '\0';
    return true;
}

} // namespace

// line => 1 when only tabs, newlines, carriage returns and blanks (or nothing)
int tnc_parser_line_is_empty(const char *line)
{
    for (const char *p = line; *p != '\0'; ++p) {
        if (!is_blank_character(*p)) {
            return 0;
        }
    }
    return 1;
}

// line => 1 when blank or starting with '!' or '$'
int tnc_parser_line_is_comment(const char *line)
{
    if (line[0] == '!' || line[0] == '$') {
        return 1;
    }
    return tnc_parser_line_is_empty(line);
}

// line, section buffer => 1 and the section text for a header line; 0 otherwise (status -1 on error)
int tnc_parser_line_is_header(const char *line, char *section, size_t section_size, int *status)
{
    if (line[0] != '[') {
        return 0;
    }
    const char *close = std::strchr(line, ']');
    if (close == nullptr) {
        TNC_PARSER_LOGF(TNC_LOG_LEVEL_ERROR, "Closing bracket missing on header tag: %s", line);
        *status = -1;
        return 0;
    }
    if (!copy_part(line + 1, close, section, section_size)) {
        TNC_PARSER_LOGF(TNC_LOG_LEVEL_ERROR, "Section name too long on header tag: %s", line);
        *status = -1;
        return 0;
    }
    return 1;
}

// line => key and value texts; 0, or -1 with an ERROR
int tnc_parser_split_line(const char *line, char *key, size_t key_size, char *value, size_t value_size)
{
    const char *equals = std::strchr(line, '=');
    if (equals == nullptr) {
        TNC_PARSER_LOGF(TNC_LOG_LEVEL_ERROR, "Missing '=' sign in line: %s", line);
        return -1;
    }
    const char *blank = std::strchr(line, ' ');
    const char *key_end = (blank != nullptr && blank < equals) ? blank : equals;
    const char *value_begin = equals + 1;
    const char *comment = std::strchr(value_begin, '$');
    const char *value_end = (comment != nullptr) ? comment : value_begin + std::strlen(value_begin);
    if (!copy_part(line, key_end, key, key_size) || !copy_part(value_begin, value_end, value, value_size)) {
        TNC_PARSER_LOGF(TNC_LOG_LEVEL_ERROR, "Key or value too long in line: %s", line);
        return -1;
    }
    return 0;
}

namespace {

// reader after "(XZ_DATA)", map, read vector => rows appended to the data array; 0 or -1. Reports
// as the data-section reader, also when the line grammar hands over to it.
int read_data_rows(tnc_parser_line_reader *reader, tnc_parser_property_map *map,
                   tnc_parser_property_vector *read_vector)
{
    tnc_parser_property *property = tnc_parser_property_map_get_with_key(map, data_section_key, data_section_name);
    tnc_double_vector *rows = (property != nullptr) ? tnc_parser_property_get_data_array(property) : nullptr;
    if (rows == nullptr) {
        TNC_PARSER_LOGF_FOR(TNC_LOG_LEVEL_ERROR, data_section_reporter,
                            "The data section %s is not allowed in this file", data_section_line);
        return -1;
    }
    tnc_parser_line line;
    while (tnc_parser_next_line(reader, &line)) {
        if (line.too_long) {
            TNC_PARSER_LOGF_FOR(TNC_LOG_LEVEL_ERROR, data_section_reporter, "Line longer than %d characters: %s",
                                TNC_PARSER_LINE_SIZE - 1, line.text);
            return -1;
        }
        // Empty lines do not end the rows; any other line must be a row, comments included.
        if (line.text[0] == '\0') {
            continue;
        }
        double row[3] = {0.0, 0.0, 0.0};
        const char *p = line.text;
        for (double &number : row) {
            if (tnc_parser_parse_number(p, &number, &p) != TNC_PARSE_NUMBER_OK) {
                TNC_PARSER_LOGF_FOR(TNC_LOG_LEVEL_ERROR, data_section_reporter,
                                    "Three finite numbers expected in the %s row: %s", data_section_name, line.text);
                return -1;
            }
        }
        for (double number : row) {
            if (!tnc_double_vector_push_back(rows, number)) {
                TNC_PARSER_LOGF_FOR(TNC_LOG_LEVEL_ERROR, data_section_reporter,
                                    "Out of memory while reading the %s rows", data_section_name);
                return -1;
            }
        }
    }
    if (tnc_parser_property_vector_push_back(read_vector, property) != 0) {
        TNC_PARSER_LOGF_FOR(TNC_LOG_LEVEL_ERROR, data_section_reporter, "Out of memory while reading the %s rows",
                            data_section_name);
        return -1;
    }
    return 0;
}

} // namespace

// open file after "(XZ_DATA)", map, read vector => rows appended to the data array; 0 or -1
int tnc_parser_read_data_section(FILE *file, tnc_parser_property_map *map,
                                 tnc_parser_property_vector *read_vector)
{
    tnc_parser_line_reader reader;
    tnc_parser_line_reader_start(&reader, file);
    return read_data_rows(&reader, map, read_vector);
}

// open file, map, read vector => the file read under the line grammar; 0, or -1 at the first error
int tnc_parser_read_lines(FILE *file, tnc_parser_property_map *map, tnc_parser_property_vector *read_vector)
{
    tnc_parser_line_reader reader;
    tnc_parser_line_reader_start(&reader, file);
    char section[TNC_PARSER_LINE_SIZE] = "";
    tnc_parser_line line;
    while (tnc_parser_next_line(&reader, &line)) {
        const char *text = line.text;
        // The meaning of a long line is safe only when the cut-off tail is a comment or ignored.
        bool tail_matters = line.too_long;
        if (text[0] == '[') {
            tail_matters = tail_matters && std::strchr(text, ']') == nullptr;
        } else if (text[0] == '!' || text[0] == '$' || std::strcmp(section, shape_section_name) == 0) {
            tail_matters = false;
        } else if (!tnc_parser_line_is_empty(text)) {
            tail_matters = tail_matters && !value_ends_in_text(text);
        }
        if (tail_matters) {
            TNC_PARSER_LOGF(TNC_LOG_LEVEL_ERROR, "Line longer than %d characters: %s", TNC_PARSER_LINE_SIZE - 1,
                            text);
            return -1;
        }

        int status = 0;
        if (tnc_parser_line_is_header(text, section, sizeof section, &status)) {
            continue;
        }
        if (status != 0) {
            return -1;
        }
        if (std::strcmp(text, data_section_line) == 0) {
            return read_data_rows(&reader, map, read_vector);
        }
        if (tnc_parser_line_is_comment(text) || std::strcmp(section, shape_section_name) == 0) {
            continue;
        }

        char key[TNC_PARSER_LINE_SIZE];
        char value_text[TNC_PARSER_LINE_SIZE];
        if (tnc_parser_split_line(text, key, sizeof key, value_text, sizeof value_text) != 0) {
            return -1;
        }
        tnc_parser_property *property = tnc_parser_property_map_get_with_key(map, key, section);
        if (property == nullptr) {
            TNC_PARSER_LOGF(TNC_LOG_LEVEL_ERROR, "The property '%s' in section '%s' is not allowed", key, section);
            return -1;
        }
        double *target = tnc_parser_property_get_property_struct_entry(property);
        if (target == nullptr) {
            continue; // accepted and ignored
        }
        tnc_parser_read_function convert = tnc_parser_property_get_read_function(property);
        if (convert == nullptr) {
            TNC_PARSER_LOGF(TNC_LOG_LEVEL_ERROR, "The property '%s' in section '%s' can only be given as data rows",
                            key, section);
            return -1;
        }
        double value = 0.0;
        if (convert(value_text, &value) != 0) {
            TNC_PARSER_LOGF(TNC_LOG_LEVEL_ERROR, "Conversion failed for property '%s' with value '%s'", key,
                            value_text);
            return -1;
        }
        *target = value;
        if (tnc_parser_property_vector_push_back(read_vector, property) != 0) {
            TNC_PARSER_LOGF(TNC_LOG_LEVEL_ERROR, "Out of memory while reading property '%s'", key);
            return -1;
        }
    }
    return 0;
}

// open file, map (owned), check, record => lines read, then checked; 0 or -1
int tnc_parser_read_and_check(FILE *file, tnc_parser_property_map *map, tnc_parser_check_function check,
                              void *record)
{
    tnc_parser_property_vector *read_vector =
        (map != nullptr) ? tnc_parser_property_vector_create(read_vector_capacity) : nullptr;
    if (read_vector == nullptr) {
        tnc_parser_property_map_delete(map);
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Out of memory while reading the property file");
        return -1;
    }
    int result = tnc_parser_read_lines(file, map, read_vector);
    if (result == 0) {
        result = check(record, map, read_vector);
    }
    tnc_parser_property_vector_delete(read_vector);
    tnc_parser_property_map_delete(map);
    return result;
}
