#include "generic/tnc_checks.h"
#include "generic/tnc_double_vector.h"
#include "generic/tnc_memory.h"
#include "kernel/parser/tnc_parser_property.h"

#include <cstdint>
#include <cstring>
#include <functional>

namespace {

constexpr size_t derived_vector_capacity = 256;

// map, predicate on a descriptor => new vector of the descriptors it keeps, in map order, or NULL
template <typename Keep>
tnc_parser_property_vector *select_descriptors(const tnc_parser_property_map *map, Keep keep)
{
    tnc_parser_property_vector *selected = tnc_parser_property_vector_create(derived_vector_capacity);
    if (selected == nullptr) {
        return nullptr;
    }
    const tnc_parser_property_vector *vector = map->property_vector;
    for (size_t i = 0; i < vector->size; ++i) {
        if (keep(vector->items[i]) && tnc_parser_property_vector_push_back(selected, vector->items[i]) != 0) {
            tnc_parser_property_vector_delete(selected);
            return nullptr;
        }
    }
    return selected;
}

// key => FNV-1a hash of the key alone. Section names are long and shared by many keys: hashing
// them would cost more than the few probes that keys of one name in several sections share.
size_t key_hash(const char *key_name)
{
    uint64_t h = 1469598103934665603ULL;
    for (const char *p = key_name; *p != '\0'; ++p) {
        h = (h ^ static_cast<unsigned char>(*p)) * 1099511628211ULL;
    }
    // 64-bit arithmetic on every build, the upper half folded into the lower one that a 32-bit
    // size_t keeps.
    return static_cast<size_t>(h ^ (h >> 32));
}

// descriptor, key, section => true when it has exactly that key and section
bool has_key(const tnc_parser_property *property, const char *key_name, const char *section_name)
{
    return std::strcmp(property->key_name, key_name) == 0 && std::strcmp(property->section_name, section_name) == 0;
}

// index, capacity (power of two), key, section => slot holding that (key, section), or the empty slot
// where it would go
size_t find_slot(tnc_parser_property *const *index, size_t capacity, const char *key_name, const char *section_name)
{
    size_t slot = key_hash(key_name) & (capacity - 1);
    while (index[slot] != nullptr && !has_key(index[slot], key_name, section_name)) {
        slot = (slot + 1) & (capacity - 1);
    }
    return slot;
}

// map => its key index built (at most half full; the first descriptor of each key in table order
// holds the key); false when out of memory (the map then has no index)
bool build_key_index(tnc_parser_property_map *map)
{
    const tnc_parser_property_vector *vector = map->property_vector;
    size_t capacity = 16;
    while (capacity < 2 * vector->size) {
        capacity *= 2;
    }
    tnc_parser_property **index =
        static_cast<tnc_parser_property **>(tnc_malloc(capacity * sizeof(tnc_parser_property *)));
    if (index == nullptr) {
        return false;
    }
    for (size_t i = 0; i < capacity; ++i) {
        index[i] = nullptr;
    }
    for (size_t i = 0; i < vector->size; ++i) {
        tnc_parser_property *property = vector->items[i];
        const size_t slot = find_slot(index, capacity, property->key_name, property->section_name);
        if (index[slot] == nullptr) {
            index[slot] = property;
        }
    }
    map->key_index = index;
    map->key_index_capacity = capacity;
    return true;
}

} // namespace

// map => its key index built for the descriptors listed now; 0, or -1 when out of memory
int tnc_parser_property_map_index_keys(tnc_parser_property_map *map)
{
    TNC_REQUIRE(map != nullptr);
    if (map == nullptr) {
        return -1;
    }
    tnc_free(map->key_index);
    map->key_index = nullptr;
    map->key_index_capacity = 0;
    return build_key_index(map) ? 0 : -1;
}

namespace {

// map => key index dropped (rebuilt at the next lookup)
void drop_key_index(tnc_parser_property_map *map)
{
    tnc_free(map->key_index);
    map->key_index = nullptr;
    map->key_index_capacity = 0;
}

} // namespace

// initial capacity => empty map, or NULL (nothing left allocated)
tnc_parser_property_map *tnc_parser_property_map_create(size_t initial_capacity)
{
    tnc_parser_property_map *map =
        static_cast<tnc_parser_property_map *>(tnc_malloc(sizeof(tnc_parser_property_map)));
    if (map == nullptr) {
        return nullptr;
    }
    map->property_vector = tnc_parser_property_vector_create(initial_capacity);
    if (map->property_vector == nullptr) {
        tnc_free(map);
        return nullptr;
    }
    map->key_index = nullptr;
    map->key_index_capacity = 0;
    map->descriptor_block = nullptr;
    map->descriptor_block_size = 0;
    return map;
}

// map, descriptor => the map owns it; 0, or -1 (the descriptor stays with the caller)
int tnc_parser_property_map_add_property(tnc_parser_property_map *map, tnc_parser_property *property)
{
    TNC_REQUIRE(map != nullptr);
    if (map == nullptr) {
        return -1;
    }
    if (property == nullptr || tnc_parser_property_vector_push_back(map->property_vector, property) != 0) {
        return -1;
    }
    drop_key_index(map);
    return 0;
}

// map => every descriptor with its data array, the vector and the holder freed
void tnc_parser_property_map_delete(tnc_parser_property_map *map)
{
    if (map == nullptr) {
        return;
    }
    tnc_parser_property_vector *vector = map->property_vector;
    if (vector != nullptr) {
        const tnc_parser_property *block_end = map->descriptor_block + map->descriptor_block_size;
        for (size_t i = 0; i < vector->size; ++i) {
            tnc_parser_property *property = vector->items[i];
            const bool in_block = map->descriptor_block != nullptr &&
                                  std::less_equal<const tnc_parser_property *>()(map->descriptor_block, property) &&
                                  std::less<const tnc_parser_property *>()(property, block_end);
            if (!in_block) {
                tnc_parser_property_delete(property);
            } else if (property->data_array != nullptr) {
                tnc_double_vector_delete(&property->data_array);
            }
        }
        tnc_parser_property_vector_delete(vector);
    }
    tnc_free(map->descriptor_block);
    tnc_free(map->key_index);
    tnc_free(map);
}

// map => number of descriptors
size_t tnc_parser_property_map_size(const tnc_parser_property_map *map)
{
    TNC_REQUIRE(map != nullptr);
    return map->property_vector->size;
}

// map, key, section => first descriptor whose key and section equal the texts exactly, or NULL
tnc_parser_property *tnc_parser_property_map_get_with_key(const tnc_parser_property_map *map,
                                                          const char *key_name, const char *section_name)
{
    TNC_REQUIRE(map != nullptr);
    if (map == nullptr || key_name == nullptr || section_name == nullptr) {
        return nullptr;
    }
    // The index is built at the first lookup: maps made only to be walked never pay for it. It is
    // a cache of the descriptor list, so building it leaves the map's contents unchanged.
    if (map->key_index != nullptr || build_key_index(const_cast<tnc_parser_property_map *>(map))) {
        return map->key_index[find_slot(map->key_index, map->key_index_capacity, key_name, section_name)];
    }
    const tnc_parser_property_vector *vector = map->property_vector;
    for (size_t i = 0; i < vector->size; ++i) {
        if (has_key(vector->items[i], key_name, section_name)) {
            return vector->items[i];
        }
    }
    return nullptr;
}

// map, array index => first descriptor with that index, or NULL
tnc_parser_property *tnc_parser_property_map_get_with_typarr_idx(const tnc_parser_property_map *map, int idx)
{
    TNC_REQUIRE(map != nullptr);
    if (map == nullptr) {
        return nullptr;
    }
    const tnc_parser_property_vector *vector = map->property_vector;
    for (size_t i = 0; i < vector->size; ++i) {
        if (vector->items[i]->typarr_index == idx) {
            return vector->items[i];
        }
    }
    return nullptr;
}

// map, model version => new vector of the descriptors valid for it in map order, or NULL
tnc_parser_property_vector *tnc_parser_property_map_get_with_fittyp(const tnc_parser_property_map *map,
                                                                    int fittyp)
{
    TNC_REQUIRE(map != nullptr);
    return select_descriptors(map, [fittyp](const tnc_parser_property *property) {
        return tnc_parser_property_supports_fittyp(property, fittyp) != 0;
    });
}

// map => new vector of the descriptors that have a target, in map order, or NULL
tnc_parser_property_vector *tnc_parser_property_map_get_struct_entries(const tnc_parser_property_map *map)
{
    TNC_REQUIRE(map != nullptr);
    return select_descriptors(map, [](const tnc_parser_property *property) {
        return property->property_struct_entry != nullptr;
    });
}
