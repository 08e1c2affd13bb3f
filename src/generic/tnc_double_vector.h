#pragma once
/* Growable array of doubles. */

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_double_vector {
    size_t capacity; /* doubles the storage can hold */
    double *storage; /* owned; NULL while capacity is 0 */
    size_t size;     /* elements in use, 0 to capacity */
} tnc_double_vector;

/* => a new empty vector, or NULL when memory runs out */
tnc_double_vector *tnc_double_vector_create(void);
/* vector => all fields zero (frees nothing: for embedded vectors) */
void double_vector_init(tnc_double_vector *self);
/* address of the vector pointer => frees storage and vector, sets the pointer to NULL */
void tnc_double_vector_delete(tnc_double_vector **p_self);
/* vector => elements in use */
size_t tnc_double_vector_size(const tnc_double_vector *self);
/* vector => doubles the storage can hold */
size_t tnc_double_vector_capacity(const tnc_double_vector *self);
/* vector, index below size => pointer to that element (NULL for an index out of range) */
double *tnc_double_vector_get(const tnc_double_vector *self, size_t index);
/* vector, value => appended; TNC_TRUE, or TNC_FALSE when memory runs out (vector unchanged) */
int tnc_double_vector_push_back(tnc_double_vector *self, double value);
/* vector, count => capacity at least count; TNC_TRUE, or TNC_FALSE when memory runs out */
int tnc_double_vector_reserve(tnc_double_vector *self, size_t count);
/* destination, source => the destination's old storage is freed and it takes the source's
 * elements; the source becomes empty */
void tnc_double_vector_move(tnc_double_vector *destination, tnc_double_vector *source);
/* vector => capacity doubled (2 when it was 0); TNC_TRUE or TNC_FALSE */
int double_vector_grow(tnc_double_vector *self);
/* vector, count (not below size) => capacity exactly count; TNC_TRUE or TNC_FALSE */
int double_vector_grow_to(tnc_double_vector *self, size_t count);

#ifdef __cplusplus
}
#endif
