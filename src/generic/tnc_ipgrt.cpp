// Real-time run-time services: each call forwards to the table that the host attached and fails
// cleanly while none is attached.
#include "generic/tnc_ipgrt.h"

#include <string.h>

#include "generic/tnc_types.h"

namespace {

// Static storage starts zeroed, so every service pointer is NULL before the first attach. The
// wrappers below test their own pointer in this table, not s_attached.
ipgrt_services s_services;
bool s_attached = false;

} // namespace

// services => copied and used from now on; NULL detaches. 0
int IPGRT_Attach(const ipgrt_services *services)
{
    if (services == NULL) {
        // Clearing the pointers is what makes later calls fail; the flag only feeds
        // ipgrt_is_attached. Blocks and files obtained from the host must be released before this,
        // since ipgrt_free and ipgrt_fclose no longer reach it afterwards.
        memset(&s_services, 0, sizeof(s_services));
        s_attached = false;
        return TNC_SUCCESS;
    }
    // The struct is copied, so the caller's table may go out of scope, but the functions it points
    // to must stay callable.
    s_services = *services;
    s_attached = true;
    return TNC_SUCCESS;
}

int ipgrt_is_attached(void)
{
    // Says only that a table was given: one with some members NULL still counts as attached.
    return s_attached ? TNC_TRUE : TNC_FALSE;
}

void *ipgrt_malloc(size_t size)
{
    return s_services.malloc_fn != NULL ? s_services.malloc_fn(size) : NULL;
}

void *ipgrt_calloc(size_t count, size_t size)
{
    return s_services.calloc_fn != NULL ? s_services.calloc_fn(count, size) : NULL;
}

void *ipgrt_realloc(void *memory, size_t size)
{
    // When the service is absent, the NULL result leaves the old block untouched and still owned
    // by the caller.
    return s_services.realloc_fn != NULL ? s_services.realloc_fn(memory, size) : NULL;
}

void ipgrt_free(void *memory)
{
    // NULL is filtered here, so the host's function never receives it.
    if (s_services.free_fn != NULL && memory != NULL) {
        s_services.free_fn(memory);
    }
}

FILE *ipgrt_fopen(const char *path, const char *mode)
{
    if (s_services.fopen_fn == NULL || path == NULL || mode == NULL) {
        return NULL;
    }
    return s_services.fopen_fn(path, mode);
}

int ipgrt_fclose(FILE *file)
{
    if (s_services.fclose_fn == NULL || file == NULL) {
        return EOF;
    }
    return s_services.fclose_fn(file);
}

int ipgrt_fgetc(FILE *file)
{
    if (s_services.fgetc_fn == NULL || file == NULL) {
        // Looks the same as the end of the file, so a loop reading up to EOF stops at once.
        return EOF;
    }
    return s_services.fgetc_fn(file);
}

int ipgrt_fputs(const char *text, FILE *file)
{
    if (s_services.fputs_fn == NULL || file == NULL || text == NULL) {
        return EOF;
    }
    return s_services.fputs_fn(text, file);
}

int ipgrt_vfprintf(FILE *file, const char *format, va_list arguments)
{
    if (s_services.vfprintf_fn == NULL || file == NULL || format == NULL) {
        return -1;
    }
    return s_services.vfprintf_fn(file, format, arguments);
}

int ipgrt_fprintf(FILE *file, const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    // Going through ipgrt_vfprintf reuses its NULL checks and means the host supplies a single
    // formatting function.
    const int result = ipgrt_vfprintf(file, format, arguments);
    va_end(arguments);
    return result;
}

size_t ipgrt_fread(void *buffer, size_t item_size, size_t count, FILE *file)
{
    if (s_services.fread_fn == NULL || file == NULL || buffer == NULL) {
        return 0;
    }
    return s_services.fread_fn(buffer, item_size, count, file);
}

size_t ipgrt_fwrite(const void *buffer, size_t item_size, size_t count, FILE *file)
{
    if (s_services.fwrite_fn == NULL || file == NULL || buffer == NULL) {
        return 0;
    }
    return s_services.fwrite_fn(buffer, item_size, count, file);
}

int ipgrt_fflush(FILE *file)
{
    if (s_services.fflush_fn == NULL || file == NULL) {
        // Unlike the C library's fflush, a NULL file does not flush every open stream; it is
        // refused.
        return EOF;
    }
    return s_services.fflush_fn(file);
}

int ipgrt_ferror(FILE *file)
{
    // Without services nothing can be known about the file: report an error.
    if (s_services.ferror_fn == NULL || file == NULL) {
        return 1;
    }
    return s_services.ferror_fn(file);
}

int ipgrt_rename(const char *from, const char *to)
{
    if (s_services.rename_fn == NULL || from == NULL || to == NULL) {
        return -1;
    }
    return s_services.rename_fn(from, to);
}

int ipgrt_remove(const char *path)
{
    if (s_services.remove_fn == NULL || path == NULL) {
        return -1;
    }
    return s_services.remove_fn(path);
}
