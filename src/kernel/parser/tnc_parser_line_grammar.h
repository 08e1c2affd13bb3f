#pragma once

/* The line grammar shared by the tyre property file and road data file readers: sections in
 * brackets, key = value lines, comments, a skipped SHAPE section and an (XZ_DATA) data section.
 * Each value is converted with the converter of the map's descriptor for its key and section. */

#include <stddef.h>
#include <stdio.h>

#include "kernel/parser/tnc_parser_line_reader.h"
#include "kernel/parser/tnc_parser_property.h"

#ifdef __cplusplus
extern "C" {
#endif

/* open file, map, read vector => every line read under the grammar, the descriptors whose values
 * were stored appended to the read vector; 0 at the end of the file, -1 (with an ERROR) at the first
 * error */
int tnc_parser_read_lines(FILE *file, tnc_parser_property_map *map, tnc_parser_property_vector *read_vector);

/* open file after an "(XZ_DATA)" line, map, read vector => the rows up to the end of the file (three
 * numbers each; empty lines passed over, any other line must be a row) appended to the data array of
 * the data-section descriptor, that descriptor appended to the read vector; 0 or -1 */
int tnc_parser_read_data_section(FILE *file, tnc_parser_property_map *map,
                                 tnc_parser_property_vector *read_vector);

/* The property-set check of a reader: record the map is bound to, map, read vector => 0, or -1 with
 * an ERROR */
typedef int (*tnc_parser_check_function)(void *record, tnc_parser_property_map *map,
                                         const tnc_parser_property_vector *read_vector);

/* open file, map bound to record (or NULL when it could not be built; deleted before the call
 * returns), check, record => the file read under the grammar into a fresh read vector, then checked
 * when the read succeeded; 0 or -1 */
int tnc_parser_read_and_check(FILE *file, tnc_parser_property_map *map, tnc_parser_check_function check,
                              void *record);

/* line, section buffer and its size, status => 1 when the line is a section header (the text between
 * '[' and the first ']' written to section); 0 when not; for a header without ']' (or a section
 * that does not fit) an ERROR, *status = -1 and 0 */
int tnc_parser_line_is_header(const char *line, char *section, size_t section_size, int *status);

/* line => 1 when it holds only tabs, newlines, carriage returns and blanks (or nothing), or starts
 * with '!' or '$'; else 0 */
int tnc_parser_line_is_comment(const char *line);

/* line => 1 when it holds only tabs, newlines, carriage returns and blanks (or nothing); else 0 */
int tnc_parser_line_is_empty(const char *line);

/* line, key buffer and size, value buffer and size => key (up to the first blank before the first
 * '=', else up to the '=') and value (after the '=' up to the first '$' or the end, blanks kept);
 * 0, or -1 with an ERROR when the line has no '=' (or a part does not fit its buffer) */
int tnc_parser_split_line(const char *line, char *key, size_t key_size, char *value, size_t value_size);

#ifdef __cplusplus
}
#endif
