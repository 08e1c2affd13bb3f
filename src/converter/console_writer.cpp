/* The converter's log writer. After the first error it stays silent, so the user sees the error
 * that stopped the conversion last, not the follow-up messages of the callers. */

#include "converter/console_writer.h"

#include <stdio.h>

namespace {

/* Highest severity printed so far: 0 nothing or information only, 1 a warning, 2 an error. */
int g_console_state = 0;

constexpr int k_state_warning = 1;
constexpr int k_state_error = 2;

constexpr char k_level_names[5][20] = {"UNKNOWN", "INFO", "WARNING", "ERROR", "DEBUG"};

/* text or NULL => printable text */
const char *printable(const char *text) { return text != NULL ? text : ""; }

}  // namespace

/* log record => the record printed to standard output by its level */
void console_writer(const tnc_log_message *record)
{
    if (record == NULL || g_console_state > k_state_warning) {
        return;
    }
    switch (record->level) {
    case TNC_LOG_LEVEL_INFO:
        printf("%s - %s\n", k_level_names[TNC_LOG_LEVEL_INFO], printable(record->message));
        break;
    case TNC_LOG_LEVEL_WARNING:
        printf("%s - %s\n", k_level_names[TNC_LOG_LEVEL_WARNING], printable(record->message));
        g_console_state = k_state_warning;
        break;
    case TNC_LOG_LEVEL_ERROR:
        printf("%s - %s line %d - %s\n", k_level_names[TNC_LOG_LEVEL_ERROR], printable(record->function),
               record->line, printable(record->message));
        g_console_state = k_state_error;
        break;
    default:
        break;
    }
}

/* => the highest severity printed so far */
int console_writer_get_state(void) { return g_console_state; }

/* => state back to "nothing printed" */
void console_writer_reset(void) { g_console_state = 0; }
