#pragma once

/* Messages of the property-file readers are composed in a 256-character buffer and cut
 * at 255 characters, then reported from the calling function. */

#include "generic/tnc_log.h"
#include "generic/tnc_string_utils.h"

#define TNC_PARSER_MESSAGE_SIZE 256

#define TNC_PARSER_LOGF(level, ...)                                           \
    do {                                                                      \
        char tnc_parser_message_[TNC_PARSER_MESSAGE_SIZE];                    \
        (void)tnc_sprintf(tnc_parser_message_, TNC_PARSER_MESSAGE_SIZE, __VA_ARGS__); \
        tnc_log_msg_ex((level), tnc_parser_message_, __func__, __LINE__);     \
    } while (0)

/* The same, reported for the named function (for a helper that reports on behalf of a reader entry). */
#define TNC_PARSER_LOGF_FOR(level, function, ...)                             \
    do {                                                                      \
        char tnc_parser_message_[TNC_PARSER_MESSAGE_SIZE];                    \
        (void)tnc_sprintf(tnc_parser_message_, TNC_PARSER_MESSAGE_SIZE, __VA_ARGS__); \
        tnc_log_msg_ex((level), tnc_parser_message_, (function), __LINE__);   \
    } while (0)
