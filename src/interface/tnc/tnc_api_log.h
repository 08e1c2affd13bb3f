#pragma once
/* The interface's log writer: turns every message of the system into one line for the host's
 * log callback, and the process-wide registered callback. */

#include "generic/tnc_log.h"
#include "tnc_api.h"

/* The real-time shared objects also hand the callback accessors to their host. */
#if defined(TNC_FILE_TABLE)
#define TNC_API_REALTIME_EXPORT TNC_API_EXPORT
#else
#define TNC_API_REALTIME_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Size of the line handed to the host (terminator included). */
#define TNC_API_LOG_LINE_SIZE 1024

/* message => one formatted line handed to the registered callback (nothing without one) */
void api_log_writer(const tnc_log_message *message);
/* callback => stored as the process-wide callback (NULL clears it) */
TNC_API_REALTIME_EXPORT void tnc_api_set_registered_log_callback(tnc_api_log_callback callback);
/* => the stored callback */
TNC_API_REALTIME_EXPORT tnc_api_log_callback tnc_api_get_registered_log_callback(void);
/* level => host severity: INFO 1, WARNING 2, ERROR 3, DEBUG 0, any other -1 */
int tnc_level_to_severity(int level);

/* callback => callback stored, the writer registered (refused quietly when present), banner logged */
void tnc_api_register_log_callback(tnc_api_log_callback callback);

#ifdef __cplusplus
}
#endif
