// Growable array of doubles.
#include "generic/tnc_double_vector.h"

#include <cstdint>

#include "generic/tnc_checks.h"
#include "generic/tnc_memory.h"
#include "generic/tnc_types.h"

namespace {

constexpr size_t k_max_elements = SIZE_MAX / sizeof(double);

} // namespace

// => a new empty vector, or NULL
tnc_double_vector *tnc_double_vector_create(void)
{
    tnc_double_vector *self = static_cast<tnc_double_vector *>(tnc_malloc(sizeof(tnc_double_vector)));
    if (self != NULL) {
        double_vector_init(self);
    }
    return self;
}

// vector => all fields zero
void double_vector_init(tnc_double_vector *self)
{
    TNC_REQUIRE(self != NULL);
    self->capacity = 0;
    self->storage = NULL;
    self->size = 0;
}

// address of the vector pointer => storage and vector freed, pointer NULL
void tnc_double_vector_delete(tnc_double_vector **p_self)
{
    if (p_self == NULL || *p_self == NULL) {
        return;
    }
    tnc_free((*p_self)->storage);
    tnc_free(*p_self);
    *p_self = NULL;
}

// vector => elements in use
size_t tnc_double_vector_size(const tnc_double_vector *self)
{
    TNC_REQUIRE(self != NULL);
    return self->size;
}

// vector => doubles the storage can hold
size_t tnc_double_vector_capacity(const tnc_double_vector *self)
{
    TNC_REQUIRE(self != NULL);
    return self->capacity;
}

// vector, index => pointer to the element, NULL when the index is not below size
double *tnc_double_vector_get(const tnc_double_vector *self, size_t index)
{
    TNC_REQUIRE(self != NULL);
    TNC_REQUIRE(index < self->size);
    if (index >= self->size) {
        return NULL;
    }
    return self->storage + index;
}

// vector, count (not below size) => capacity exactly count; TNC_TRUE, or TNC_FALSE with the vector unchanged
int double_vector_grow_to(tnc_double_vector *self, size_t count)
{
    TNC_REQUIRE(self != NULL);
    // Shrinking below the elements in use would leave size above capacity.
    if (count < self->size || count > k_max_elements) {
        return TNC_FALSE;
    }
    if (count == self->capacity) {
        return TNC_TRUE;
    }
    if (count == 0) {
        tnc_free(self->storage);
        self->storage = NULL;
        self->capacity = 0;
        return TNC_TRUE;
    }
    double *storage = static_cast<double *>(tnc_realloc(self->storage, count * sizeof(double)));
    if (storage == NULL) {
        return TNC_FALSE;
    }
    self->storage = storage;
    self->capacity = count;
    return TNC_TRUE;
}

// vector => capacity doubled (2 from 0); TNC_TRUE or TNC_FALSE
int double_vector_grow(tnc_double_vector *self)
{
    TNC_REQUIRE(self != NULL);
    if (self->capacity == 0) {
        return double_vector_grow_to(self, 2);
    }
    if (self->capacity > k_max_elements / 2) {
        return TNC_FALSE;
    }
    return double_vector_grow_to(self, 2 * self->capacity);
}

// vector, value => appended; TNC_TRUE, or TNC_FALSE with the vector unchanged
int tnc_double_vector_push_back(tnc_double_vector *self, double value)
{
    TNC_REQUIRE(self != NULL);
    if (self->capacity < self->size + 1 && double_vector_grow(self) != TNC_TRUE) {
        return TNC_FALSE;
    }
    self->storage[self->size] = value;
    ++self->size;
    return TNC_TRUE;
}

// vector, count => capacity at least count; TNC_TRUE or TNC_FALSE
int tnc_double_vector_reserve(tnc_double_vector *self, size_t count)
{
    TNC_REQUIRE(self != NULL);
    if (self->capacity >= count) {
        return TNC_TRUE;
    }
    return double_vector_grow_to(self, count);
}

// destination, source => destination's old storage freed, destination takes the source's elements,
// source empty
void tnc_double_vector_move(tnc_double_vector *destination, tnc_double_vector *source)
{
    TNC_REQUIRE(destination != NULL);
    TNC_REQUIRE(source != NULL);
    if (destination == source) {
        return;
    }
    tnc_free(destination->storage);
    destination->capacity = source->capacity;
    destination->storage = source->storage;
    destination->size = source->size;
    double_vector_init(source);
}
