// File access layer, line readers, tyre property array file and file helpers.
#include "generic/tnc_file.h"

#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>

#include "generic/tnc_log.h"
#include "generic/tnc_memory.h"
#include "generic/tnc_types.h"

#if defined(TNC_USE_IPGRT)
#include "generic/tnc_ipgrt.h"
#endif

namespace {

// The platform's stdio calls used by the line readers and the writing helpers: the real-time
// library's in builds that have it, the C library's otherwise.
#if defined(TNC_USE_IPGRT)
constexpr auto platform_open = ipgrt_fopen;
constexpr auto platform_close = ipgrt_fclose;
constexpr auto platform_getc = ipgrt_fgetc;
constexpr auto platform_vprintf = ipgrt_vfprintf;
constexpr auto platform_rename = ipgrt_rename;
#else
constexpr auto platform_open = fopen;
constexpr auto platform_close = fclose;
constexpr auto platform_vprintf = vfprintf;
constexpr auto platform_rename = rename;
#endif

// A line is read under one lock of its stream instead of one lock per character. The real-time
// library's stream calls are used as they are.
#if defined(TNC_USE_IPGRT)
void lock_stream(FILE *) {}
void unlock_stream(FILE *) {}
int getc_locked(FILE *file) { return platform_getc(file); }
#elif defined(_WIN32)
void lock_stream(FILE *file) { _lock_file(file); }
void unlock_stream(FILE *file) { _unlock_file(file); }
int getc_locked(FILE *file) { return _getc_nolock(file); }
#else
void lock_stream(FILE *file) { flockfile(file); }
void unlock_stream(FILE *file) { funlockfile(file); }
int getc_locked(FILE *file) { return getc_unlocked(file); }
#endif

// file, format, ... => characters written, negative on failure
TNC_PRINTF_FORMAT(2, 3) int platform_printf(FILE *file, const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int result = platform_vprintf(file, format, arguments);
    va_end(arguments);
    return result;
}

// file, whether every print succeeded, path, reporting function and line => file closed; 0, or -1
// with the write or close failure logged for the reporting function (buffered output may only
// fail when it is flushed on closing)
int close_written_file(FILE *file, bool written, const char *path, const char *function, int line)
{
    const bool closed = platform_close(file) == 0;
    if (!written) {
        tnc_log_msgf_ex(TNC_LOG_LEVEL_ERROR, function, line, "IO error : could not write file %s. \n", path);
        return -1;
    }
    if (!closed) {
        tnc_log_msgf_ex(TNC_LOG_LEVEL_ERROR, function, line, "IO error : could not close file %s. \n", path);
        return -1;
    }
    return TNC_SUCCESS;
}

#if !defined(TNC_FILE_TABLE)
// path, size => 0 with the file's size, else the failing status
int platform_stat(const char *path, size_t *file_size)
{
#if defined(_WIN32)
    struct _stat64 status;
    const int result = _stat64(path, &status);
#else
    struct stat status;
    const int result = stat(path, &status);
#endif
    if (result == 0) {
        *file_size = static_cast<size_t>(status.st_size);
    }
    return result;
}
#endif

} // namespace

// path => "$TNC_RESOURCE_DIR/path" newly allocated, or NULL
char *get_alternative_path(const char *path)
{
    const char *directory = getenv(TNC_RESOURCE_DIR_VARIABLE);
    if (directory == NULL || path == NULL) {
        return NULL;
    }
    const size_t directory_length = strlen(directory);
    const size_t path_length = strlen(path);
    char *alternative = static_cast<char *>(tnc_malloc(directory_length + 1 + path_length + 1));
    if (alternative == NULL) {
        return NULL;
    }
    memcpy(alternative, directory, directory_length);
    alternative[directory_length] = '/';
    memcpy(alternative + directory_length + 1, path, path_length + 1);
    return alternative;
}

#if defined(TNC_FILE_TABLE)

// path, mode => handle of the table entry named path (mode ignored), or NULL
void *tnc_fopen(const char *path, const char *mode)
{
    (void)mode;
    return tnc_data_table_fopen(path);
}

// path, size => 0 with the entry's size, or -1
int tnc_stat(const char *path, size_t *file_size)
{
    return tnc_data_table_stat(path, file_size);
}

// buffer, item size, count, handle => bytes copied
size_t tnc_fread(void *buffer, size_t item_size, size_t count, void *handle)
{
    return tnc_data_table_fread(buffer, item_size, count, handle);
}

// handle => 0, or -1 for a handle that is not open
int tnc_fclose(void *handle)
{
    return tnc_data_table_fclose(handle);
}

#else

// path, mode => the file opened under the path, else under its alternative; NULL when neither opens
void *tnc_fopen(const char *path, const char *mode)
{
    if (path == NULL || mode == NULL) {
        return NULL;
    }
    char *alternative = get_alternative_path(path);
    FILE *file = fopen(path, mode);
    if (file == NULL && alternative != NULL) {
        file = fopen(alternative, mode);
    }
    tnc_free(alternative);
    return file;
}

// path, size => 0 with the size of the path or of its alternative; else the failing status
int tnc_stat(const char *path, size_t *file_size)
{
    if (path == NULL || file_size == NULL) {
        return -1;
    }
    char *alternative = get_alternative_path(path);
    int result = platform_stat(path, file_size);
    if (result != 0 && alternative != NULL) {
        result = platform_stat(alternative, file_size);
    }
    tnc_free(alternative);
    return result;
}

// buffer, item size, count, handle => items read
size_t tnc_fread(void *buffer, size_t item_size, size_t count, void *handle)
{
    if (buffer == NULL || handle == NULL) {
        return 0;
    }
    return fread(buffer, item_size, count, static_cast<FILE *>(handle));
}

// handle => 0, or non-zero on failure
int tnc_fclose(void *handle)
{
    if (handle == NULL) {
        return -1;
    }
    return fclose(static_cast<FILE *>(handle));
}

#endif

// path, mode => the platform's buffered file, or NULL
FILE *tnc_platform_fopen(const char *path, const char *mode)
{
    if (path == NULL || mode == NULL) {
        return NULL;
    }
    return platform_open(path, mode);
}

// file => closed; 0, or EOF
int tnc_platform_fclose(FILE *file)
{
    if (file == NULL) {
        return EOF;
    }
    return platform_close(file);
}

// file, size, buffer => one line stored; the last character value obtained from the file
int tnc_read_line(FILE *file, int size, char *buffer)
{
    if (file == NULL || buffer == NULL || size < 1) {
        return EOF;
    }
    int stored = 0;
    lock_stream(file);
    int character = getc_locked(file);
    while (character != '\n' && character != EOF && stored < size - 1) {
        if (character != '\r') {
            buffer[stored] = static_cast<char>(character);
            ++stored;
        }
        character = getc_locked(file);
    }
    unlock_stream(file);
    buffer[stored] = '\0';
    return character;
}

// file, size, line => 0 for a line with text, -1 for an empty line or the end of the file
int tnc_read_line_with_checks(FILE *file, int size, char *p_line)
{
    if (file == NULL || p_line == NULL || size < 1) {
        return -1;
    }
    tnc_read_line(file, size, p_line);
    if (p_line[0] == '\0') {
        return -1;
    }
    return TNC_SUCCESS;
}

// file, buffer, size => up to size bytes read; the count, 0 at the end of the file
size_t tnc_read_block(FILE *file, char *buffer, size_t size)
{
    if (file == NULL || buffer == NULL) {
        return 0;
    }
#if defined(TNC_USE_IPGRT)
    // The real-time library's hosts need only provide the character call the line readers use.
    size_t count = 0;
    while (count < size) {
        const int character = platform_getc(file);
        if (character == EOF) {
            break;
        }
        buffer[count] = static_cast<char>(character);
        ++count;
    }
    return count;
#else
    return fread(buffer, 1, size, file);
#endif
}

// path, values, n => "-1, n" and one "i, value" line per value; 0, or -1 with the ERROR logged
int tnc_write_double_array_to_file(const char *path, const double *values, size_t n)
{
    if (path == NULL || (values == NULL && n != 0)) {
        return -1;
    }
    FILE *file = platform_open(path, "w");
    if (file == NULL) {
        TNC_LOGF(TNC_LOG_LEVEL_ERROR, "IO error : could not open file %s. \n", path);
        return -1;
    }
    bool written = platform_printf(file, "-1, %zu\n", n) >= 0;
    for (size_t i = 0; i < n && written; ++i) {
        written = platform_printf(file, "%zu, %.16le\n", i, values[i]) >= 0;
    }
    return close_written_file(file, written, path, __func__, __LINE__);
}

// path, text => text appended to the file; 0, or -1 with the ERROR logged
int tnc_write_to_file(const char *path, const char *text)
{
    if (path == NULL || text == NULL) {
        return -1;
    }
    FILE *file = platform_open(path, "a");
    if (file == NULL) {
        TNC_LOGF(TNC_LOG_LEVEL_ERROR, "IO error : could not open file %s. \n", path);
        return -1;
    }
    const bool written = platform_printf(file, "%s", text) >= 0;
    return close_written_file(file, written, path, __func__, __LINE__);
}

// path => an existing file emptied; 0 when done or when it cannot be read, else -1
int tnc_clear_file(const char *path)
{
    if (path == NULL) {
        return TNC_SUCCESS;
    }
    FILE *file = platform_open(path, "r");
    if (file == NULL) {
        return TNC_SUCCESS;
    }
    platform_close(file);
    file = platform_open(path, "w");
    if (file == NULL) {
        return -1;
    }
    return platform_close(file) == 0 ? TNC_SUCCESS : -1;
}

// from, to => the platform's rename; 0 on success
int tnc_rename_file_name(const char *from, const char *to)
{
    if (from == NULL || to == NULL) {
        return -1;
    }
    return platform_rename(from, to);
}
