// Logging core: registry of writers, the reporting calls and the once-only limit warnings.
#include "generic/tnc_log.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include <atomic>
#include <thread>

#include "generic/tnc_checks.h"
#include "generic/tnc_memory.h"
#include "generic/tnc_types.h"

tnc_log_registry g_tnc_log = {NULL, 0, 0, 0, {0}, {0}};

namespace {

struct limit_quantity_names {
    const char *name;
    const char *lower_parameter;
    const char *upper_parameter;
};

// Names used in the limit warnings; the road-model quantities have no file parameters.
constexpr limit_quantity_names k_limit_names[TNC_LIMIT_QUANTITY_COUNT] = {
    {"Vertical load", "FZMIN", "FZMAX"},
    {"Inflation pressure", "PRESMIN", "PRESMAX"},
    {"Longitudinal slip", "KPUMIN", "KPUMAX"},
    {"Slip angle", "ALPMIN", "ALPMAX"},
    {"Inclination angle", "CAMMIN", "CAMMAX"},
    {"longitudinal friction", NULL, NULL},
    {"lateral friction", NULL, NULL},
    {"curvature", NULL, NULL},
};

// The quantities below this index take their limits from the tyre property file.
constexpr int k_first_road_quantity = TNC_LIMIT_LONGITUDINAL_FRICTION;

// quantity => TNC_TRUE when it indexes the flag and name tables
bool quantity_is_valid(int quantity)
{
    return quantity >= 0 && quantity < TNC_LIMIT_QUANTITY_COUNT;
}

// The registry is changed (created, torn down, writers added and removed) by one thread at a time:
// the interface does so under its set-up lock. Messages are reported on any thread meanwhile,
// without a lock, so what reporting reads (the table, the count, each slot's writer and the
// once-only flags) is read and written atomically, and a table is freed only once no report is
// still reading it. Sequentially consistent accesses to the table, the count and the readers:
// a report either is seen by the teardown, which then waits for it, or sees the table gone.

// Reports reading the writer table at this moment.
std::atomic<int> s_table_readers{0};

// => the number of registered writers as reporting sees it
size_t registered_count()
{
    return __atomic_load_n(&g_tnc_log.count, __ATOMIC_SEQ_CST);
}

// slot index => the writer registered there, or NULL once the index lies past the registered
// writers or the table is gone. Only the reading of the table is counted: a writer is called after
// it, so a writer that ends the last context (and so tears the registry down) waits for nobody.
tnc_log_writer writer_of_slot(size_t i)
{
    s_table_readers.fetch_add(1, std::memory_order_seq_cst);
    tnc_log_writer writer = NULL;
    const tnc_log_writer_slot *writers = __atomic_load_n(&g_tnc_log.writers, __ATOMIC_SEQ_CST);
    if (writers != NULL && i < registered_count()) {
        writer = __atomic_load_n(&writers[i].writer, __ATOMIC_ACQUIRE);
    }
    s_table_readers.fetch_sub(1, std::memory_order_release);
    return writer;
}

// record => handed to the writers of slots 0 .. count - 1
void dispatch(const tnc_log_message *record)
{
    for (size_t i = 0;; ++i) {
        const tnc_log_writer writer = writer_of_slot(i);
        if (writer == NULL) {
            return;
        }
        writer(record);
    }
}

// flag => its value; another thread may set it meanwhile
int flag_is_set(const int *flag)
{
    return __atomic_load_n(flag, __ATOMIC_RELAXED);
}

// text, flag => warning issued unless the flag is set; the flag is set either way
void warn_once(const char *text, int *flag)
{
    // Set before the warning goes out: of the threads that meet the limit at once, one warns.
    if (__atomic_exchange_n(flag, 1, __ATOMIC_RELAXED) != 0) {
        return;
    }
    if (registered_count() != 0) {
        const tnc_log_message record = {TNC_LOG_LEVEL_WARNING, text, 0, ""};
        dispatch(&record);
    }
}

} // namespace

// capacity => registry with zeroed flags and ids; 0, or -1 when it exists or memory runs out
int tnc_log_init(size_t capacity)
{
    if (g_tnc_log.writers != NULL) {
        return -1;
    }
    // The registry zeroed field by field: steps of other threads may read the flags.
    __atomic_store_n(&g_tnc_log.count, 0, __ATOMIC_SEQ_CST);
    g_tnc_log.capacity = 0;
    g_tnc_log.next_id = 0;
    for (int q = 0; q < TNC_LIMIT_QUANTITY_COUNT; ++q) {
        __atomic_store_n(&g_tnc_log.lower_limit_warned[q], 0, __ATOMIC_RELAXED);
        __atomic_store_n(&g_tnc_log.upper_limit_warned[q], 0, __ATOMIC_RELAXED);
    }
    // At least one element, so that a zero capacity still marks the registry as created.
    tnc_log_writer_slot *slots =
        static_cast<tnc_log_writer_slot *>(tnc_calloc(capacity > 0 ? capacity : 1, sizeof(tnc_log_writer_slot)));
    if (slots == NULL) {
        return -1;
    }
    g_tnc_log.capacity = capacity;
    __atomic_store_n(&g_tnc_log.writers, slots, __ATOMIC_SEQ_CST);
    return TNC_SUCCESS;
}

// => table freed, logging silent until the next init; flags and next id kept
int tnc_log_uninit(void)
{
    tnc_log_writer_slot *slots = g_tnc_log.writers;
    if (slots == NULL) {
        return -1;
    }
    __atomic_store_n(&g_tnc_log.writers, NULL, __ATOMIC_SEQ_CST);
    __atomic_store_n(&g_tnc_log.count, 0, __ATOMIC_SEQ_CST);
    g_tnc_log.capacity = 0;
    // A report on another thread may still be reading the table: it is done within a few loads.
    while (s_table_readers.load(std::memory_order_seq_cst) != 0) {
        std::this_thread::yield();
    }
    tnc_free(slots);
    return TNC_SUCCESS;
}

// writer => id of its slot, or -1
int tnc_add_writer(tnc_log_writer writer)
{
    if (g_tnc_log.writers == NULL || writer == NULL) {
        return -1;
    }
    for (size_t i = 0; i < g_tnc_log.count; ++i) {
        if (g_tnc_log.writers[i].writer == writer) {
            return -1;
        }
    }
    for (size_t i = 0; i < g_tnc_log.capacity; ++i) {
        if (g_tnc_log.writers[i].writer == NULL) {
            g_tnc_log.writers[i].id = g_tnc_log.next_id;
            __atomic_store_n(&g_tnc_log.writers[i].writer, writer, __ATOMIC_RELEASE);
            ++g_tnc_log.next_id;
            __atomic_store_n(&g_tnc_log.count, g_tnc_log.count + 1, __ATOMIC_SEQ_CST);
            return g_tnc_log.writers[i].id;
        }
    }
    return -1;
}

// id => writer removed, later writers moved down keeping their order; 0 or -1
int tnc_remove_writer(int id)
{
    if (g_tnc_log.writers == NULL) {
        return -1;
    }
    size_t found = g_tnc_log.count;
    for (size_t i = 0; i < g_tnc_log.count; ++i) {
        if (g_tnc_log.writers[i].id == id && g_tnc_log.writers[i].writer != NULL) {
            found = i;
            break;
        }
    }
    if (found == g_tnc_log.count) {
        return -1;
    }
    // A report running meanwhile may meet a writer twice or miss one; it never meets a freed slot.
    for (size_t i = found; i + 1 < g_tnc_log.count; ++i) {
        g_tnc_log.writers[i].id = g_tnc_log.writers[i + 1].id;
        __atomic_store_n(&g_tnc_log.writers[i].writer, g_tnc_log.writers[i + 1].writer, __ATOMIC_RELEASE);
    }
    const size_t count = g_tnc_log.count - 1;
    __atomic_store_n(&g_tnc_log.count, count, __ATOMIC_SEQ_CST);
    __atomic_store_n(&g_tnc_log.writers[count].writer, static_cast<tnc_log_writer>(NULL), __ATOMIC_RELEASE);
    g_tnc_log.writers[count].id = 0;
    return TNC_SUCCESS;
}

// level, message, function, line => record on the stack handed to every writer
void tnc_log_msg_ex(int level, const char *message, const char *function, int line)
{
    if (registered_count() == 0) {
        return;
    }
    const tnc_log_message record = {level, message, line, function};
    dispatch(&record);
}

// level, function, line, format, ... => formatted into a 1024-character buffer (cut) and reported
void tnc_log_msgf_ex(int level, const char *function, int line, const char *format, ...)
{
    if (registered_count() == 0) {
        return;
    }
    char buffer[TNC_LOG_BUFFER_SIZE];
    buffer[0] = '\0';
    if (format != NULL) {
        va_list arguments;
        va_start(arguments, format);
        if (vsnprintf(buffer, sizeof(buffer), format, arguments) < 0) {
            buffer[0] = '\0';
        }
        va_end(arguments);
    }
    tnc_log_msg_ex(level, buffer, function, line);
}

// record => handed to every writer
void tnc_log_msg(const tnc_log_message *record)
{
    if (registered_count() == 0 || record == NULL) {
        return;
    }
    dispatch(record);
}

// text, quantity => WARNING once per quantity; an index outside 0..7 is refused
void tnc_log_warn_below_lower_limit(const char *text, int quantity)
{
    if (!quantity_is_valid(quantity)) {
        return;
    }
    warn_once(text, &g_tnc_log.lower_limit_warned[quantity]);
}

// text, quantity => WARNING once per quantity; an index outside 0..7 is refused
void tnc_log_warn_above_upper_limit(const char *text, int quantity)
{
    if (!quantity_is_valid(quantity)) {
        return;
    }
    warn_once(text, &g_tnc_log.upper_limit_warned[quantity]);
}

// lower, value, upper, quantity => the WARNING of each side the value is beyond, once per side.
// Kept out of line: its text buffer and formatting stay off the path of values within limits.
[[gnu::noinline]] static void warn_outside_limits(double lower_limit, double value, double upper_limit, int quantity)
{
    if (quantity_is_valid(quantity)) {
        const limit_quantity_names &names = k_limit_names[quantity];
        char text[TNC_LOG_BUFFER_SIZE];
        // Called in every evaluation step: a warning already spent is not composed again.
        if (lower_limit > value && !flag_is_set(&g_tnc_log.lower_limit_warned[quantity])) {
            if (quantity < k_first_road_quantity) {
                snprintf(text, sizeof(text), "%s is below tire file parameter %s. It is capped at (%g).", names.name,
                         names.lower_parameter, lower_limit);
            } else {
                snprintf(text, sizeof(text), "Road model %s is below allowed minimum. It is capped at (%g).",
                         names.name, lower_limit);
            }
            tnc_log_warn_below_lower_limit(text, quantity);
        }
        if (value > upper_limit && !flag_is_set(&g_tnc_log.upper_limit_warned[quantity])) {
            if (quantity < k_first_road_quantity) {
                snprintf(text, sizeof(text), "%s is above tire file maximum parameter %s. It is capped at (%g).",
                         names.name, names.upper_parameter, upper_limit);
            } else {
                snprintf(text, sizeof(text), "Road model %s is above allowed maximum. It is capped at (%g).",
                         names.name, upper_limit);
            }
            tnc_log_warn_above_upper_limit(text, quantity);
        }
    }
}

// lower, value, upper, quantity => min(max(value, lower), upper), warnings once per side
double tnc_enforce_limits_with_warnings(double lower_limit, double value, double upper_limit, int quantity)
{
    TNC_REQUIRE(lower_limit <= upper_limit);
    if (lower_limit > value || value > upper_limit) {
        warn_outside_limits(lower_limit, value, upper_limit, quantity);
    }
    // Written this way round so that a value that is not a number gives the lower limit.
    const double m = value > lower_limit ? value : lower_limit;
    return upper_limit > m ? m : upper_limit;
}

// ---------------------------------------------------------------------------------------------
// Error-message writer: forwards INFO, WARNING and ERROR to a front end's error-message routine.

namespace {

tnc_emsg_routine s_pt2emsg = NULL;
int g_dtemsg_ierr = 0;

constexpr size_t k_level_name_size = 20;
constexpr char k_level_names[5][k_level_name_size] = {"UNKNOWN", "INFO", "WARNING", "ERROR", "DEBUG"};

// The real-time shared objects (the builds with the in-memory file table) forward DEBUG as well
// and put the reporting function and line behind every message.
#if defined(TNC_FILE_TABLE)
constexpr bool k_realtime_writer = true;
#else
constexpr bool k_realtime_writer = false;
#endif

// level => error code handed to the routine, or -1 for a level that is not forwarded
int error_code_of_level(int level)
{
    switch (level) {
    case TNC_LOG_LEVEL_ERROR:
        return 3;
    case TNC_LOG_LEVEL_WARNING:
        return 1;
    case TNC_LOG_LEVEL_INFO:
        return 0;
    case TNC_LOG_LEVEL_DEBUG:
        return k_realtime_writer ? 0 : -1;
    default:
        return -1;
    }
}

// buffer, size, text => text appended, cut at the end of the buffer
void append_cut(char *buffer, size_t size, const char *text)
{
    const size_t used = strlen(buffer);
    if (text == NULL || used + 1 >= size) {
        return;
    }
    snprintf(buffer + used, size - used, "%s", text);
}

} // namespace

// record => text "LEVEL - message[ - function(line)]" forwarded with its error code and running maximum
void generic_writer(const tnc_log_message *record)
{
    if (record == NULL) {
        return;
    }
    int code = error_code_of_level(record->level);
    if (code < 0) {
        return;
    }
    char text[TNC_LOG_BUFFER_SIZE];
    memset(text, 0, sizeof(text));
    append_cut(text, sizeof(text), k_level_names[record->level]);
    append_cut(text, sizeof(text), " - ");
    append_cut(text, sizeof(text), record->message);
    if (record->level == TNC_LOG_LEVEL_ERROR || k_realtime_writer) {
        char line[32];
        snprintf(line, sizeof(line), "%i", record->line);
        append_cut(text, sizeof(text), " - ");
        append_cut(text, sizeof(text), record->function);
        append_cut(text, sizeof(text), "(");
        append_cut(text, sizeof(text), line);
        append_cut(text, sizeof(text), ")");
    }
    int unit = 0;
    if (k_realtime_writer) {
        int maximum = 0;
        tnc_dtemsg(&unit, &code, &maximum, text);
        return;
    }
    if (g_dtemsg_ierr < code) {
        g_dtemsg_ierr = code;
    }
    int maximum = g_dtemsg_ierr;
    if (s_pt2emsg != NULL) {
        s_pt2emsg(&unit, &code, &maximum, text);
    }
}

// routine => stored; NULL clears it
void register_emsg(tnc_emsg_routine routine)
{
    s_pt2emsg = routine;
}

// unit, code, maximum, text => running maximum updated and written to *maximum; routine's result or 0
int tnc_dtemsg(int *unit, int *code, int *maximum, const char *text)
{
    if (maximum != NULL) {
        *maximum = g_dtemsg_ierr;
    }
    if (code != NULL && *code > g_dtemsg_ierr) {
        g_dtemsg_ierr = *code;
        if (maximum != NULL) {
            *maximum = *code;
        }
    }
    if (s_pt2emsg == NULL) {
        return 0;
    }
    return s_pt2emsg(unit, code, maximum, text);
}

void set_dtemsg_error_level(int level)
{
    g_dtemsg_ierr = level;
}

int get_dtemsg_error_level(void)
{
    return g_dtemsg_ierr;
}
