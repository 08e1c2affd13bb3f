/*
 * Runs one read of a property file from open to close: the arguments are checked, the file is
 * opened and handed with the record to the caller's parse step, then closed. Failures before
 * parsing are logged under the function and line passed in.
 */
#include "kernel/parser/tnc_parser_file_open.h"

#include <cstring>

#include "generic/tnc_file.h"
#include "generic/tnc_log.h"
#include "generic/tnc_string_utils.h"

// file name, buffer, size => the open-failure text with the name cut to fit
void tnc_parser_compose_open_message(const char *file_name, char *message, size_t size)
{
    static const char prefix[] = "Parser: The file ";
    static const char suffix[] = " can not be opened";
    if (message == nullptr || size == 0) {
        return;
    }
    // Each sizeof counts the terminator, so one is taken off: 17 + 18 = 35 characters. With a
    // 200-byte buffer, room becomes 199 - 35 = 164.
    const size_t fixed = (sizeof prefix - 1) + (sizeof suffix - 1);
    // Compared before subtracting, since size_t would wrap below zero; a buffer too small for the
    // fixed text gets no name characters.
    const size_t room = (size - 1 > fixed) ? size - 1 - fixed : 0;
    const char *name = (file_name != nullptr) ? file_name : "";
    const size_t name_length = std::strlen(name);
    // The precision of %.*s has to be an int.
    const int shown = static_cast<int>(name_length < room ? name_length : room);
    (void)tnc_sprintf(message, size, "%s%.*s%s", prefix, shown, name, suffix);
}

// file name, parse step, record, reporter => opened, parsed and closed; the parse result or -1
int tnc_parser_parse_file(const char *file_name, tnc_parser_parse_function parse, void *record,
                          const char *record_argument, const char *function, int line)
{
    // the reader that was asked reports every message
    char message[TNC_PARSER_OPEN_MESSAGE_SIZE];
    if (file_name == nullptr) {
        tnc_log_msg_ex(TNC_LOG_LEVEL_ERROR, "NULL pointer accounted for p_file_name argument", function, line);
        return -1;
    }
    if (record == nullptr) {
        (void)tnc_sprintf(message, sizeof message, "NULL pointer accounted for %s argument", record_argument);
        tnc_log_msg_ex(TNC_LOG_LEVEL_ERROR, message, function, line);
        return -1;
    }
    FILE *file = tnc_platform_fopen(file_name, "r");
    if (file == nullptr) {
        tnc_parser_compose_open_message(file_name, message, sizeof message);
        tnc_log_msg_ex(TNC_LOG_LEVEL_ERROR, message, function, line);
        return -1;
    }
    // Held in a local so that the file is closed whether parsing succeeded or not.
    const int result = parse(file, record);
    (void)tnc_platform_fclose(file);
    return result;
}
