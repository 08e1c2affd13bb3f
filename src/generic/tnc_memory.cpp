// Heap wrappers with the allocation-failure injection that tests use.
#include "generic/tnc_memory.h"

#include <atomic>
#include <cstdlib>

#if defined(TNC_USE_IPGRT)
#include "generic/tnc_ipgrt.h"
#endif

namespace {

// Allocations still allowed before injected failures start; negative when injection is off.
std::atomic<long> g_allocations_left{-1};
std::atomic<long> g_injected_failures{0};

// => TNC_TRUE when this allocation is to be refused (and counts it as allowed otherwise)
bool refuse_allocation()
{
    long left = g_allocations_left.load(std::memory_order_relaxed);
    while (left > 0) {
        if (g_allocations_left.compare_exchange_weak(left, left - 1, std::memory_order_relaxed)) {
            return false;
        }
    }
    if (left == 0) {
        g_injected_failures.fetch_add(1, std::memory_order_relaxed);
        return true;
    }
    return false;
}

} // namespace

// size => a new block, or NULL
void *tnc_malloc(size_t size)
{
    if (refuse_allocation()) {
        return NULL;
    }
#if defined(TNC_USE_IPGRT)
    return ipgrt_malloc(size);
#else
    return std::malloc(size);
#endif
}

// count, size => a new zero-filled block, or NULL
void *tnc_calloc(size_t count, size_t size)
{
    if (refuse_allocation()) {
        return NULL;
    }
#if defined(TNC_USE_IPGRT)
    return ipgrt_calloc(count, size);
#else
    return std::calloc(count, size);
#endif
}

// block, size => the resized block, or NULL with the old block still valid
void *tnc_realloc(void *pointer, size_t size)
{
    if (refuse_allocation()) {
        return NULL;
    }
#if defined(TNC_USE_IPGRT)
    return ipgrt_realloc(pointer, size);
#else
    return std::realloc(pointer, size);
#endif
}

// block => freed; NULL does nothing
void tnc_free(void *pointer)
{
    if (pointer == NULL) {
        return;
    }
#if defined(TNC_USE_IPGRT)
    ipgrt_free(pointer);
#else
    std::free(pointer);
#endif
}

// n => the next n allocations succeed, later ones fail; negative n switches injection off
void tnc_memory_fail_after(long n)
{
    g_injected_failures.store(0, std::memory_order_relaxed);
    g_allocations_left.store(n < 0 ? -1 : n, std::memory_order_relaxed);
}

// => allocations refused since the last tnc_memory_fail_after
long tnc_memory_injected_failures(void)
{
    return g_injected_failures.load(std::memory_order_relaxed);
}
