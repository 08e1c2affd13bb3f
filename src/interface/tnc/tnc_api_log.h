#pragma once
/* The interface's log writer: turns every message of the system into one line for the host's
 * log callback, the process-wide registered callback, and the life of the logging registry, which
 * all contexts share. */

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

/* callback => callback stored, the registry made when it is missing, the writer registered
 * (refused quietly when present), banner logged */
void tnc_api_register_log_callback(tnc_api_log_callback callback);

/* The logging registry lives while any context (simulation or stand-alone evaluation) does. Both
 * calls are made under the set-up lock, once when a context is made and once when it ends. */
/* => the registry made unless it exists; one more live context counted */
void tnc_api_log_context_begin(void);
/* => one live context fewer; with the last one the registry is torn down and the callback cleared */
void tnc_api_log_context_end(void);

#ifdef __cplusplus
}
#endif
