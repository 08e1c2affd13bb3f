#pragma once

/* The readers' shared message for a property file that cannot be opened. */

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Size of the message buffer; the file name is cut so that the whole text fits. */
#define TNC_PARSER_OPEN_MESSAGE_SIZE 200

/* file name, buffer, size => "Parser: The file <name> can not be opened", the name cut so that the
 * text has at most size - 1 characters */
void tnc_parser_compose_open_message(const char *file_name, char *message, size_t size);

#ifdef __cplusplus
}
#endif
