#include "generic/tnc_checks.h"
#include "generic/tnc_memory.h"
#include "kernel/parser/tnc_parser_property.h"

#include <cstdint>

// initial capacity => empty vector with that many slots, or NULL (nothing left allocated)
tnc_parser_property_vector *tnc_parser_property_vector_create(size_t initial_capacity)
{
    TNC_REQUIRE(initial_capacity > 0);
    if (initial_capacity == 0 || initial_capacity > SIZE_MAX / sizeof(tnc_parser_property *)) {
        return nullptr;
    }
    tnc_parser_property_vector *vector =
        static_cast<tnc_parser_property_vector *>(tnc_malloc(sizeof(tnc_parser_property_vector)));
    if (vector == nullptr) {
        return nullptr;
    }
    vector->items =
        static_cast<tnc_parser_property **>(tnc_malloc(initial_capacity * sizeof(tnc_parser_property *)));
    if (vector->items == nullptr) {
        tnc_free(vector);
        return nullptr;
    }
    vector->capacity = initial_capacity;
    vector->size = 0;
    return vector;
}

// vector, descriptor => appended, the item array doubled first when full; 0, or -1 (vector unchanged)
int tnc_parser_property_vector_push_back(tnc_parser_property_vector *vector, tnc_parser_property *property)
{
    TNC_REQUIRE(vector != nullptr);
    if (vector == nullptr) {
        return -1;
    }
    if (vector->size == vector->capacity) {
        if (vector->capacity > SIZE_MAX / (2 * sizeof(tnc_parser_property *))) {
            return -1;
        }
        const size_t new_capacity = 2 * vector->capacity;
        void *items = tnc_realloc(vector->items, new_capacity * sizeof(tnc_parser_property *));
        if (items == nullptr) {
            return -1;
        }
        vector->items = static_cast<tnc_parser_property **>(items);
        vector->capacity = new_capacity;
    }
    vector->items[vector->size] = property;
    vector->size += 1;
    return 0;
}

// vector, idx below size => the descriptor in that slot (NULL for an index out of range)
tnc_parser_property *tnc_parser_property_vector_get(const tnc_parser_property_vector *vector, size_t idx)
{
    TNC_REQUIRE(vector != nullptr);
    TNC_REQUIRE(idx < vector->size);
    if (vector == nullptr || idx >= vector->size) {
        return nullptr;
    }
    return vector->items[idx];
}

// vector => its size
size_t tnc_parser_property_vector_size(const tnc_parser_property_vector *vector)
{
    TNC_REQUIRE(vector != nullptr);
    return vector->size;
}

// vector => its capacity
size_t tnc_parser_property_vector_capacity(const tnc_parser_property_vector *vector)
{
    TNC_REQUIRE(vector != nullptr);
    return vector->capacity;
}

// vector, descriptor => 1 when that very pointer is listed, else 0
int tnc_parser_property_vector_has_node(const tnc_parser_property_vector *vector,
                                        const tnc_parser_property *property)
{
    TNC_REQUIRE(vector != nullptr);
    for (size_t i = 0; i < vector->size; ++i) {
        if (vector->items[i] == property) {
            return 1;
        }
    }
    return 0;
}

// vector => item array and vector freed; the descriptors stay
void tnc_parser_property_vector_delete(tnc_parser_property_vector *vector)
{
    if (vector == nullptr) {
        return;
    }
    tnc_free(vector->items);
    tnc_free(vector);
}
