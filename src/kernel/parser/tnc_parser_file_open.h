#pragma once

/* Opening and closing the property files of the two file readers, with their shared message for
 * a file that cannot be opened. */

#include <stddef.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Size of the message buffer; the file name is cut so that the whole text fits. */
#define TNC_PARSER_OPEN_MESSAGE_SIZE 200

/* The parse step of a reader: open file, record => 0 or -1. */
typedef int (*tnc_parser_parse_function)(FILE *file, void *record);

/* file name, buffer, size => "Parser: The file <name> can not be opened", the name cut so that the
 * text has at most size - 1 characters */
void tnc_parser_compose_open_message(const char *file_name, char *message, size_t size);

/* file name, parse step, record and the name of the reader's record argument, reporting function
 * and line => the file opened for reading in text mode with the platform's file functions, parsed
 * and closed: the parse result; -1 with an ERROR, reported under the given function and line, for a
 * NULL file name or record and for a file that cannot be opened */
int tnc_parser_parse_file(const char *file_name, tnc_parser_parse_function parse, void *record,
                          const char *record_argument, const char *function, int line);

#ifdef __cplusplus
}
#endif
