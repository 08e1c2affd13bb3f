// Heap allocations counted for the benchmarks: the benchmark executable defines the C allocator
// entry points itself, so every allocation of the library (which calls malloc through its
// wrappers) passes through here and is counted before glibc serves it.
#pragma once

#include <atomic>
#include <cstddef>

extern "C" {
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *pointer, size_t size);
void __libc_free(void *pointer);
}

namespace bench_api {

inline std::atomic<long> &allocations()
{
    static std::atomic<long> count{0};
    return count;
}

} // namespace bench_api

extern "C" {

void *malloc(size_t size)
{
    bench_api::allocations().fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

void *calloc(size_t count, size_t size)
{
    bench_api::allocations().fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}

void *realloc(void *pointer, size_t size)
{
    bench_api::allocations().fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(pointer, size);
}

void free(void *pointer)
{
    __libc_free(pointer);
}

} // extern "C"
