/* Logging core: the process-wide registry of log writers, the one reporting call, and the
 * once-only limit warnings. Nothing is printed here; registered writers decide where messages go. */
#pragma once

#include "generic/tnc_printf_format.h"

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Message levels (int). */
typedef enum tnc_log_level {
    TNC_LOG_LEVEL_UNKNOWN = 0,
    TNC_LOG_LEVEL_INFO = 1,
    TNC_LOG_LEVEL_WARNING = 2,
    TNC_LOG_LEVEL_ERROR = 3,
    TNC_LOG_LEVEL_DEBUG = 4
} tnc_log_level;

/* Size of the text buffers that messages are formatted into (terminator included). */
#define TNC_LOG_BUFFER_SIZE 1024

/* The record handed to writers; its texts belong to the reporter and live only during the call. */
typedef struct tnc_log_message {
    int level;
    const char *message;
    int line;
    const char *function;
} tnc_log_message;

/* A log writer: called once per message, in slot order. */
typedef void (*tnc_log_writer)(const tnc_log_message *record);

typedef struct tnc_log_writer_slot {
    int id;
    tnc_log_writer writer; /* NULL marks a free slot */
} tnc_log_writer_slot;

/* Quantity index of a limit warning. */
typedef enum tnc_limit_quantity {
    TNC_LIMIT_VERTICAL_LOAD = 0,
    TNC_LIMIT_INFLATION_PRESSURE = 1,
    TNC_LIMIT_LONGITUDINAL_SLIP = 2,
    TNC_LIMIT_SLIP_ANGLE = 3,
    TNC_LIMIT_INCLINATION_ANGLE = 4,
    TNC_LIMIT_LONGITUDINAL_FRICTION = 5,
    TNC_LIMIT_LATERAL_FRICTION = 6,
    TNC_LIMIT_CURVATURE = 7
} tnc_limit_quantity;

#define TNC_LIMIT_QUANTITY_COUNT 8

/* The one process-wide registry. It is changed (init, uninit, writers added or removed) by one
 * thread at a time, while any thread may report: reporting reads it without a lock. */
typedef struct tnc_log_registry {
    tnc_log_writer_slot *writers; /* NULL while not initialised */
    size_t count;
    size_t capacity;
    int next_id;
    int lower_limit_warned[TNC_LIMIT_QUANTITY_COUNT];
    int upper_limit_warned[TNC_LIMIT_QUANTITY_COUNT];
} tnc_log_registry;

extern tnc_log_registry g_tnc_log;

/* capacity => registry with that many writer slots; 0, or -1 when it exists already or memory runs out */
int tnc_log_init(size_t capacity);
/* => tears the registry down; 0, or -1 when there is none */
int tnc_log_uninit(void);
/* writer => its id (0 or more), or -1 (no registry, already registered, table full) */
int tnc_add_writer(tnc_log_writer writer);
/* id => unregisters that writer; 0 or -1 */
int tnc_remove_writer(int id);

/* level, message, function, line => record handed to every registered writer */
void tnc_log_msg_ex(int level, const char *message, const char *function, int line);
/* level, function, line, printf format and arguments => formatted (cut at 1023 characters) and reported */
void tnc_log_msgf_ex(int level, const char *function, int line, const char *format, ...)
    TNC_PRINTF_FORMAT(4, 5)
    ;
/* ready-made record => handed to every registered writer */
void tnc_log_msg(const tnc_log_message *record);

/* text, quantity 0..7 => WARNING issued once per quantity and registry */
void tnc_log_warn_below_lower_limit(const char *text, int quantity);
void tnc_log_warn_above_upper_limit(const char *text, int quantity);

/* lower, value, upper, quantity => value clamped to [lower, upper], warning once per quantity and side */
double tnc_enforce_limits_with_warnings(double lower_limit, double value, double upper_limit, int quantity);

/* Error-message routine of a front end: (address of 0, address of code, address of running maximum, text). */
typedef int (*tnc_emsg_routine)(int *unit, int *code, int *maximum, const char *text);

/* record => forwarded to the registered error-message routine (INFO, WARNING, ERROR only) */
void generic_writer(const tnc_log_message *record);
/* routine => stored as the error-message routine; NULL clears it */
void register_emsg(tnc_emsg_routine routine);
/* four pointers => running maximum updated, forwarded to the routine; its result or 0 */
int tnc_dtemsg(int *unit, int *code, int *maximum, const char *text);
void set_dtemsg_error_level(int level);
int get_dtemsg_error_level(void);

#ifdef __cplusplus
}
#endif

/* Report a fixed text from the calling function. */
#define TNC_LOG(level, text) tnc_log_msg_ex((level), (text), __func__, __LINE__)

/* Report a printf-style text from the calling function, formatted into a 1024-character
 * stack buffer and cut when longer. Formatting is skipped when no writer listens. A text that
 * is not a format (a path, a user string) goes through TNC_LOG or a "%s" format. */
#define TNC_LOGF(level, ...) tnc_log_msgf_ex((level), __func__, __LINE__, __VA_ARGS__)
