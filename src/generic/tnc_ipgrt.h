/* Real-time run-time services: memory and stdio-like file calls that the real-time host
 * provides through a table of functions attached with IPGRT_Attach. Until a table is attached
 * (or after it is detached with NULL) every call fails cleanly: NULL, EOF or -1, and
 * ipgrt_free does nothing. File handles are the host's own and are only handed back to it. */
#pragma once

#include "generic/tnc_printf_format.h"

#include <stdarg.h>
#include <stddef.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The host's services. Members left NULL make the matching call fail as if unattached. */
typedef struct ipgrt_services {
    void *(*malloc_fn)(size_t size);
    void *(*calloc_fn)(size_t count, size_t size);
    void *(*realloc_fn)(void *memory, size_t size);
    void (*free_fn)(void *memory);
    FILE *(*fopen_fn)(const char *path, const char *mode);
    int (*fclose_fn)(FILE *file);
    int (*fgetc_fn)(FILE *file);
    int (*fputs_fn)(const char *text, FILE *file);
    int (*vfprintf_fn)(FILE *file, const char *format, va_list arguments);
    size_t (*fread_fn)(void *buffer, size_t item_size, size_t count, FILE *file);
    size_t (*fwrite_fn)(const void *buffer, size_t item_size, size_t count, FILE *file);
    int (*fflush_fn)(FILE *file);
    int (*ferror_fn)(FILE *file);
    int (*rename_fn)(const char *from, const char *to);
    int (*remove_fn)(const char *path);
} ipgrt_services;

/* services => copied and used from now on (NULL detaches); 0. A host attaches to the library's own
 * copy of the layer, so the shared library exports this one entry. */
__attribute__((visibility("default"))) int IPGRT_Attach(const ipgrt_services *services);
/* => TNC_TRUE (1) when a table is attached */
int ipgrt_is_attached(void);

void *ipgrt_malloc(size_t size);
void *ipgrt_calloc(size_t count, size_t size);
void *ipgrt_realloc(void *memory, size_t size);
void ipgrt_free(void *memory);

FILE *ipgrt_fopen(const char *path, const char *mode);
int ipgrt_fclose(FILE *file);
int ipgrt_fgetc(FILE *file);
int ipgrt_fputs(const char *text, FILE *file);
int ipgrt_fprintf(FILE *file, const char *format, ...)
    TNC_PRINTF_FORMAT(2, 3)
    ;
int ipgrt_vfprintf(FILE *file, const char *format, va_list arguments);
size_t ipgrt_fread(void *buffer, size_t item_size, size_t count, FILE *file);
size_t ipgrt_fwrite(const void *buffer, size_t item_size, size_t count, FILE *file);
int ipgrt_fflush(FILE *file);
int ipgrt_ferror(FILE *file);
int ipgrt_rename(const char *from, const char *to);
int ipgrt_remove(const char *path);

#ifdef __cplusplus
}
#endif
