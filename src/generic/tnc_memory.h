#pragma once
/* Heap wrappers: every allocation of the library goes through them. Real-time builds
 * (TNC_USE_IPGRT) forward to the run-time library's allocator. */

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* size => a new block, or NULL when memory runs out */
void *tnc_malloc(size_t size);
/* count, size => a new zero-filled block of count elements, or NULL */
void *tnc_calloc(size_t count, size_t size);
/* block, size => the resized block, or NULL (the old block then stays valid) */
void *tnc_realloc(void *pointer, size_t size);
/* block => frees it; NULL does nothing */
void tnc_free(void *pointer);

/* Failure injection for tests. n >= 0: the next n allocations (malloc, calloc, realloc)
 * succeed and every later one returns NULL; a negative n switches injection off. */
void tnc_memory_fail_after(long n);
/* => number of allocations refused by injection since the last tnc_memory_fail_after */
long tnc_memory_injected_failures(void);

#ifdef __cplusplus
}
#endif
