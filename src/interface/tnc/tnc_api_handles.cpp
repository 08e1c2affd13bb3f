// Live-handle set: an open-addressing hash table of handle addresses, guarded by one mutex so
// that tyres stepped on several threads may look their handles up while others are created.
#include "interface/tnc/tnc_api_handles.h"

#include <cstdint>
#include <mutex>

#include "generic/tnc_memory.h"
#include "generic/tnc_types.h"

namespace {

struct handle_entry {
    const void *handle; // NULL marks a free slot
    int kind;
};

constexpr size_t k_initial_capacity = 64;

std::mutex g_mutex;
handle_entry *g_entries = nullptr;
size_t g_capacity = 0; // a power of two
size_t g_count = 0;

// handle, capacity => home slot
size_t home_slot(const void *handle, size_t capacity)
{
    uint64_t x = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(handle));
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    return static_cast<size_t>(x) & (capacity - 1);
}

// handle => its slot, or capacity when absent
size_t find_slot(const void *handle)
{
    if (g_entries == nullptr) {
        return g_capacity;
    }
    for (size_t i = home_slot(handle, g_capacity);; i = (i + 1) & (g_capacity - 1)) {
        if (g_entries[i].handle == handle) {
            return i;
        }
        if (g_entries[i].handle == nullptr) {
            return g_capacity;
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

// => room for one more entry at a load of at most one half; false when memory runs out
bool reserve_one()
{
    if (g_entries != nullptr && 2 * (g_count + 1) <= g_capacity) {
        return true;
    }
    const size_t capacity = g_entries == nullptr ? k_initial_capacity : 2 * g_capacity;
    handle_entry *table = static_cast<handle_entry *>(tnc_calloc(capacity, sizeof(handle_entry)));
    if (table == nullptr) {
        return false;
    }
    for (size_t i = 0; i < g_capacity; ++i) {
        if (g_entries[i].handle != nullptr) {
            place(table, capacity, g_entries[i]);
        }
    }
    tnc_free(g_entries);
    g_entries = table;
    g_capacity = capacity;
    return true;
}

} // namespace

// handle, kind => recorded; 0 or -1
int tnc_api_handle_register(const void *handle, int kind)
{
    if (handle == nullptr) {
        return -1;
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    const size_t slot = find_slot(handle);
    if (slot != g_capacity) {
        g_entries[slot].kind = kind;
        return TNC_SUCCESS;
    }
    if (!reserve_one()) {
        return -1;
    }
    place(g_entries, g_capacity, handle_entry{handle, kind});
    ++g_count;
    return TNC_SUCCESS;
}

// handle => removed
void tnc_api_handle_unregister(const void *handle)
{
    if (handle == nullptr) {
        return;
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    size_t hole = find_slot(handle);
    if (hole == g_capacity) {
        return;
    }
    // Backward-shift deletion keeps every remaining entry reachable from its home slot.
    g_entries[hole].handle = nullptr;
    for (size_t i = (hole + 1) & (g_capacity - 1); g_entries[i].handle != nullptr; i = (i + 1) & (g_capacity - 1)) {
        const size_t home = home_slot(g_entries[i].handle, g_capacity);
        const size_t distance_entry = (i - home) & (g_capacity - 1);
        const size_t distance_hole = (i - hole) & (g_capacity - 1);
        if (distance_entry >= distance_hole) {
            g_entries[hole] = g_entries[i];
            g_entries[i].handle = nullptr;
            hole = i;
        }
    }
    --g_count;
    if (g_count == 0) {
        tnc_free(g_entries);
        g_entries = nullptr;
        g_capacity = 0;
    }
}

// handle, kind => 1 when live with that kind
int tnc_api_handle_is_live(const void *handle, int kind)
{
    if (handle == nullptr) {
        return TNC_FALSE;
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    const size_t slot = find_slot(handle);
    return slot != g_capacity && g_entries[slot].kind == kind ? TNC_TRUE : TNC_FALSE;
}
