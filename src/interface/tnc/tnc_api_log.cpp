// Log writer of the interface, the registered host callback and the life of the logging registry.
#include "interface/tnc/tnc_api_log.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#include "generic/tnc_version.h"

namespace {

// Read by the writer on whichever thread reports, while a set-up on another thread may replace it.
std::atomic<tnc_api_log_callback> g_registered_log_callback{NULL};

// Contexts alive, simulations and stand-alone evaluations alike; changed under the set-up lock.
int g_live_contexts = 0;

// level => its fixed name; "UNKNOWN" outside 1 to 4
const char *level_name(int level)
{
    static const char names[5][20] = {"UNKNOWN", "INFO", "WARNING", "ERROR", "DEBUG"};
    if (level < TNC_LOG_LEVEL_INFO || level > TNC_LOG_LEVEL_DEBUG) {
        return names[0];
    }
    return names[level];
}

} // namespace

// level => severity
int tnc_level_to_severity(int level)
{
    switch (level) {
    case TNC_LOG_LEVEL_INFO:
        return 1;
    case TNC_LOG_LEVEL_WARNING:
        return 2;
    case TNC_LOG_LEVEL_ERROR:
        return 3;
    case TNC_LOG_LEVEL_DEBUG:
        return 0;
    default:
        return -1;
    }
}

// callback => stored
void tnc_api_set_registered_log_callback(tnc_api_log_callback callback)
{
    g_registered_log_callback.store(callback, std::memory_order_release);
}

// => stored callback
tnc_api_log_callback tnc_api_get_registered_log_callback(void)
{
    return g_registered_log_callback.load(std::memory_order_acquire);
}

// message => one line to the host's callback
void api_log_writer(const tnc_log_message *message)
{
    char line[TNC_API_LOG_LINE_SIZE];
    std::memset(line, 0, sizeof(line));
    const tnc_api_log_callback callback = g_registered_log_callback.load(std::memory_order_acquire);
    if (callback == NULL || message == NULL) {
        return;
    }
    const int severity = tnc_level_to_severity(message->level);
    const char *text = message->message != NULL ? message->message : "";
    if (message->level == TNC_LOG_LEVEL_ERROR) {
        const char *function = message->function != NULL ? message->function : "";
        (void)std::snprintf(line, sizeof(line), "%s - %s [%s (%i)]", level_name(message->level), text, function,
                            message->line);
    } else {
        (void)std::snprintf(line, sizeof(line), "%s - %s", level_name(message->level), text);
    }
    callback(severity, line);
}

// callback => registered for every message, writer added, banner logged
void tnc_api_register_log_callback(tnc_api_log_callback callback)
{
    tnc_api_set_registered_log_callback(callback);
    // A registry that could not be made with its context (no memory then) is made now: a callback
    // that is registered receives every later message.
    (void)tnc_log_init(1);
    (void)tnc_add_writer(api_log_writer);
    (void)tnc_write_logo();
}

// => registry made unless it exists, one more context counted
void tnc_api_log_context_begin(void)
{
    (void)tnc_log_init(1);
    ++g_live_contexts;
}

// => one context fewer; the last one takes the registry and the callback with it
void tnc_api_log_context_end(void)
{
    if (g_live_contexts > 0) {
        --g_live_contexts;
    }
    // The registry is shared: ending one context while others live must not silence them.
    if (g_live_contexts == 0) {
        (void)tnc_log_uninit();
        tnc_api_set_registered_log_callback(NULL);
    }
}
