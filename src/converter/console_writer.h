#pragma once
/* The converter's log writer: prints log messages to standard output until the first error. */

#include "generic/tnc_log.h"

#ifdef __cplusplus
extern "C" {
#endif

/* log record => INFO and WARNING as "LEVEL - message", ERROR as "ERROR - function line n - message";
 * nothing once an error has been printed, nothing for UNKNOWN and DEBUG */
void console_writer(const tnc_log_message *record);

/* => the highest severity printed so far: 0 nothing or information only, 1 a warning, 2 an error */
int console_writer_get_state(void);

/* => the printed-severity state back to 0 (for a second conversion in the same process) */
void console_writer_reset(void);

#ifdef __cplusplus
}
#endif
