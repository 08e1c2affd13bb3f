// Live-handle set: handle addresses spread by hash over independent stripes, each an
// open-addressing table with its own lock. Tyres stepped on several threads look their handles up
// in their own stripes, so they do not queue behind one process-wide lock.
#include "interface/tnc/tnc_api_handles.h"

#include <atomic>
#include <cstdint>
#include <thread>

#include "generic/tnc_memory.h"
#include "generic/tnc_types.h"

namespace {

struct handle_entry {
    const void *handle; // NULL marks a free slot
    int kind;
};

constexpr size_t k_initial_capacity = 64;
constexpr unsigned k_stripe_bits = 6;
constexpr size_t k_stripe_count = size_t{1} << k_stripe_bits;

// Spins on a held stripe lock before a waiting thread yields its time slice.
constexpr int k_spins_before_yield = 64;

// One stripe on a cache line of its own, so that threads using different stripes share nothing.
// Its lock is a flag: every section it guards is a few probes of a small table (or, at a handle's
// creation, the table's growth), far shorter than a sleep in the kernel, and an uncontended check
// of a handle costs one atomic exchange instead of a mutex's lock and unlock calls.
struct alignas(64) stripe {
    std::atomic<bool> locked{false};
    handle_entry *entries = nullptr;
    size_t capacity = 0; // a power of two
    size_t count = 0;
};

stripe g_stripes[k_stripe_count];

// stripe held by another thread => its lock taken once let go of, spinning and then yielding.
// Out of line: the uncontended path stays one exchange without this loop's registers.
[[gnu::noinline]] void wait_for_stripe(stripe &s)
{
    do {
        for (int spins = 0; s.locked.load(std::memory_order_relaxed); ++spins) {
            if (spins >= k_spins_before_yield) {
                std::this_thread::yield();
            }
        }
    } while (s.locked.exchange(true, std::memory_order_acquire));
}

// The stripe's lock, held while the guard lives.
struct stripe_guard {
    stripe &s;

    // stripe => its lock taken
    explicit stripe_guard(stripe &held) : s(held)
    {
        if (s.locked.exchange(true, std::memory_order_acquire)) {
            wait_for_stripe(s);
        }
    }
    // => the lock released
    ~stripe_guard() { s.locked.store(false, std::memory_order_release); }
    stripe_guard(const stripe_guard &) = delete;
    stripe_guard &operator=(const stripe_guard &) = delete;
};

// handle => mixed bits of its address
uint64_t mix(const void *handle)
{
    uint64_t x = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(handle));
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    return x;
}

// handle => its stripe (the top bits of the mix; the home slot takes the low ones)
stripe &stripe_of(const void *handle)
{
    return g_stripes[mix(handle) >> (64 - k_stripe_bits)];
}

// handle, capacity => home slot
size_t home_slot(const void *handle, size_t capacity)
{
    return static_cast<size_t>(mix(handle)) & (capacity - 1);
}

// stripe (locked), handle => its slot, or capacity when absent
size_t find_slot(const stripe &s, const void *handle)
{
    if (s.entries == nullptr) {
        return s.capacity;
    }
    for (size_t i = home_slot(handle, s.capacity);; i = (i + 1) & (s.capacity - 1)) {
        if (s.entries[i].handle == handle) {
            return i;
        }
        if (s.entries[i].handle == nullptr) {
            return s.capacity;
        }
    }
}

// table, capacity, entry => entry placed in its probe sequence
void place(handle_entry *table, size_t capacity, handle_entry entry)
{
    size_t i = home_slot(entry.handle, capacity);
    while (table[i].handle != nullptr) {
        i = (i + 1) & (capacity - 1);
    }
    table[i] = entry;
}

// stripe (locked) => room for one more entry at a load of at most one half; false when memory runs out
bool reserve_one(stripe &s)
{
    if (s.entries != nullptr && 2 * (s.count + 1) <= s.capacity) {
        return true;
    }
    const size_t capacity = s.entries == nullptr ? k_initial_capacity : 2 * s.capacity;
    handle_entry *table = static_cast<handle_entry *>(tnc_calloc(capacity, sizeof(handle_entry)));
    if (table == nullptr) {
        return false;
    }
    for (size_t i = 0; i < s.capacity; ++i) {
        if (s.entries[i].handle != nullptr) {
            place(table, capacity, s.entries[i]);
        }
    }
    tnc_free(s.entries);
    s.entries = table;
    s.capacity = capacity;
    return true;
}

} // namespace

// handle, kind => recorded; 0 or -1
int tnc_api_handle_register(const void *handle, int kind)
{
    if (handle == nullptr) {
        return -1;
    }
    stripe &s = stripe_of(handle);
    const stripe_guard guard(s);
    const size_t slot = find_slot(s, handle);
    if (slot != s.capacity) {
        s.entries[slot].kind = kind;
        return TNC_SUCCESS;
    }
    if (!reserve_one(s)) {
        return -1;
    }
    place(s.entries, s.capacity, handle_entry{handle, kind});
    ++s.count;
    return TNC_SUCCESS;
}

// handle => removed
void tnc_api_handle_unregister(const void *handle)
{
    if (handle == nullptr) {
        return;
    }
    stripe &s = stripe_of(handle);
    const stripe_guard guard(s);
    size_t hole = find_slot(s, handle);
    if (hole == s.capacity) {
        return;
    }
    // Backward-shift deletion keeps every remaining entry reachable from its home slot.
    const size_t mask = s.capacity - 1;
    s.entries[hole].handle = nullptr;
    for (size_t i = (hole + 1) & mask; s.entries[i].handle != nullptr; i = (i + 1) & mask) {
        const size_t home = home_slot(s.entries[i].handle, s.capacity);
        const size_t distance_entry = (i - home) & mask;
        const size_t distance_hole = (i - hole) & mask;
        if (distance_entry >= distance_hole) {
            s.entries[hole] = s.entries[i];
            s.entries[i].handle = nullptr;
            hole = i;
        }
    }
    --s.count;
    if (s.count == 0) {
        tnc_free(s.entries);
        s.entries = nullptr;
        s.capacity = 0;
    }
}

// handle, kind => 1 when live with that kind
int tnc_api_handle_is_live(const void *handle, int kind)
{
    if (handle == nullptr) {
        return TNC_FALSE;
    }
    stripe &s = stripe_of(handle);
    const stripe_guard guard(s);
    const size_t slot = find_slot(s, handle);
    return slot != s.capacity && s.entries[slot].kind == kind ? TNC_TRUE : TNC_FALSE;
}
