// Growable double array: growth policy, reserve, move, delete and out-of-memory behaviour.
#include <gtest/gtest.h>

#include "generic/tnc_double_vector.h"
#include "generic/tnc_memory.h"
#include "generic/tnc_types.h"

namespace {

// Switches allocation-failure injection off however a test ends.
struct InjectionGuard {
    // A failing ASSERT returns from the test body at once, so the reset sits in a destructor; an
    // injection left on would make allocations in later tests fail.
    ~InjectionGuard() { tnc_memory_fail_after(-1); }
};

} // namespace

TEST(DoubleVector, CreatedEmpty)
{
    tnc_double_vector *v = tnc_double_vector_create();
    ASSERT_NE(nullptr, v);
    EXPECT_EQ(0u, tnc_double_vector_size(v));
    EXPECT_EQ(0u, tnc_double_vector_capacity(v));
    EXPECT_EQ(nullptr, v->storage);
    // Delete takes the address of the pointer so that it can set the caller's pointer to null,
    // which is what makes the second call harmless.
    tnc_double_vector_delete(&v);
    EXPECT_EQ(nullptr, v);
    tnc_double_vector_delete(&v); // deleting again is harmless
    tnc_double_vector_delete(nullptr);
}

TEST(DoubleVector, CapacityDoublesFromTwo)
{
    tnc_double_vector *v = tnc_double_vector_create();
    ASSERT_NE(nullptr, v);
    // Capacity expected after each append: the first one allocates 2 slots, and an append to a
    // full vector doubles them, so append 3 gives 4, append 5 gives 8 and append 9 gives 16.
    const size_t expected_capacity[] = {2, 2, 4, 4, 8, 8, 8, 8, 16};
    for (size_t i = 0; i < 9; ++i) {
        ASSERT_EQ(TNC_TRUE, tnc_double_vector_push_back(v, 0.5 * i));
        EXPECT_EQ(i + 1, tnc_double_vector_size(v));
        EXPECT_EQ(expected_capacity[i], tnc_double_vector_capacity(v)) << "after append " << i + 1;
    }
    for (size_t i = 0; i < 9; ++i) {
        ASSERT_NE(nullptr, tnc_double_vector_get(v, i));
        EXPECT_EQ(0.5 * i, *tnc_double_vector_get(v, i));
    }
    *tnc_double_vector_get(v, 3) = -1.0;
    // Get returns a pointer into the storage, not a copy, so writing through it changes the vector
    // itself.
    EXPECT_EQ(-1.0, v->storage[3]);
    tnc_double_vector_delete(&v);
}

TEST(DoubleVector, ManyValuesKeepTheirOrder)
{
    tnc_double_vector *v = tnc_double_vector_create();
    ASSERT_NE(nullptr, v);
    for (int i = 0; i < 5000; ++i) {
        ASSERT_EQ(TNC_TRUE, tnc_double_vector_push_back(v, i));
    }
    // Doubling from 2 passes through 4096, which is too small for 5000 values, and stops at 8192.
    EXPECT_EQ(8192u, tnc_double_vector_capacity(v));
    for (int i = 0; i < 5000; ++i) {
        ASSERT_EQ(static_cast<double>(i), *tnc_double_vector_get(v, i));
    }
    tnc_double_vector_delete(&v);
}

TEST(DoubleVector, ReserveIsExactAndNeverShrinks)
{
    tnc_double_vector *v = tnc_double_vector_create();
    ASSERT_NE(nullptr, v);
    // Reserve takes the requested capacity as it is, without rounding 10 up to 16, and leaves the
    // size at 0.
    EXPECT_EQ(TNC_TRUE, tnc_double_vector_reserve(v, 10));
    EXPECT_EQ(10u, tnc_double_vector_capacity(v));
    EXPECT_EQ(0u, tnc_double_vector_size(v));
    for (int i = 0; i < 11; ++i) {
        ASSERT_EQ(TNC_TRUE, tnc_double_vector_push_back(v, i));
        // Ten appends fit into the reserved slots; the eleventh finds them full and doubles 10 to
        // 20.
        EXPECT_EQ(i < 10 ? 10u : 20u, tnc_double_vector_capacity(v));
    }
    // A request below the present capacity counts as success and changes nothing.
    EXPECT_EQ(TNC_TRUE, tnc_double_vector_reserve(v, 3));
    EXPECT_EQ(20u, tnc_double_vector_capacity(v));
    EXPECT_EQ(11u, tnc_double_vector_size(v));
    tnc_double_vector_delete(&v);
}

TEST(DoubleVector, GrowToRefusesToDropElementsInUse)
{
    tnc_double_vector *v = tnc_double_vector_create();
    ASSERT_NE(nullptr, v);
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(TNC_TRUE, tnc_double_vector_push_back(v, i));
    }
    const double *storage = v->storage;
    // Five elements are in use, so a capacity of 4 would cut off the last one and 0 would drop
    // them all; both are refused with the storage left where it was.
    EXPECT_EQ(TNC_FALSE, double_vector_grow_to(v, 4));
    EXPECT_EQ(TNC_FALSE, double_vector_grow_to(v, 0));
    EXPECT_EQ(8u, tnc_double_vector_capacity(v));
    EXPECT_EQ(5u, tnc_double_vector_size(v));
    EXPECT_EQ(storage, v->storage);
    // Shrinking to exactly the elements in use is allowed and keeps them.
    EXPECT_EQ(TNC_TRUE, double_vector_grow_to(v, 5));
    EXPECT_EQ(5u, tnc_double_vector_capacity(v));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(static_cast<double>(i), *tnc_double_vector_get(v, i));
    }
    // Size and capacity are both 5 now, and growth doubles whatever capacity it finds, so the
    // result is 10 and not a power of two.
    EXPECT_EQ(TNC_TRUE, double_vector_grow(v));
    EXPECT_EQ(10u, tnc_double_vector_capacity(v));
    tnc_double_vector_delete(&v);
}

TEST(DoubleVector, GrowOfAnEmbeddedVector)
{
    tnc_double_vector v;
    // The struct lives on the stack and only its storage comes from the allocator, so it is set up
    // with init instead of create and is not passed to delete.
    double_vector_init(&v);
    EXPECT_EQ(TNC_TRUE, double_vector_grow(&v));
    EXPECT_EQ(2u, v.capacity);
    // A capacity of 0 is allowed here because no element is in use; it releases the storage and
    // leaves a null pointer.
    EXPECT_EQ(TNC_TRUE, double_vector_grow_to(&v, 0));
    EXPECT_EQ(nullptr, v.storage);
    EXPECT_EQ(0u, v.capacity);
    tnc_free(v.storage);
}

TEST(DoubleVector, MoveIntoANewVector)
{
    tnc_double_vector *source = tnc_double_vector_create();
    tnc_double_vector *destination = tnc_double_vector_create();
    ASSERT_NE(nullptr, source);
    ASSERT_NE(nullptr, destination);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(TNC_TRUE, tnc_double_vector_push_back(source, i + 1.0));
    }
    // The storage changes owner together with its capacity of 4, the result of three appends. The
    // source is left empty with null storage, so deleting it cannot free the elements the
    // destination now holds.
    tnc_double_vector_move(destination, source);
    EXPECT_EQ(0u, tnc_double_vector_size(source));
    EXPECT_EQ(0u, tnc_double_vector_capacity(source));
    EXPECT_EQ(nullptr, source->storage);
    tnc_double_vector_delete(&source);
    ASSERT_EQ(3u, tnc_double_vector_size(destination));
    EXPECT_EQ(4u, tnc_double_vector_capacity(destination));
    EXPECT_EQ(3.0, *tnc_double_vector_get(destination, 2));
    tnc_double_vector_delete(&destination);
}

// The destination's own storage used to be dropped without being freed (the sanitizer build
// reports the leak if it comes back).
TEST(DoubleVector, MoveIntoAFilledVectorReleasesItsStorage)
{
    tnc_double_vector *source = tnc_double_vector_create();
    tnc_double_vector *destination = tnc_double_vector_create();
    ASSERT_NE(nullptr, source);
    ASSERT_NE(nullptr, destination);
    ASSERT_EQ(TNC_TRUE, tnc_double_vector_push_back(source, 7.0));
    // Gives the destination a block of its own that the move has to free. Afterwards its capacity
    // is the source's 2, not 100, which shows that the storage was replaced and not copied into.
    ASSERT_EQ(TNC_TRUE, tnc_double_vector_reserve(destination, 100));
    ASSERT_EQ(TNC_TRUE, tnc_double_vector_push_back(destination, 1.0));
    tnc_double_vector_move(destination, source);
    EXPECT_EQ(1u, tnc_double_vector_size(destination));
    EXPECT_EQ(2u, tnc_double_vector_capacity(destination));
    EXPECT_EQ(7.0, *tnc_double_vector_get(destination, 0));
    // Moving a vector onto itself keeps its elements.
    tnc_double_vector_move(destination, destination);
    EXPECT_EQ(7.0, *tnc_double_vector_get(destination, 0));
    // The source lost its storage in the move, but its struct still has to be deleted.
    tnc_double_vector_delete(&source);
    tnc_double_vector_delete(&destination);
}

TEST(DoubleVector, OutOfMemoryLeavesTheVectorAsItWas)
{
    InjectionGuard guard;
    tnc_memory_fail_after(0);
    EXPECT_EQ(nullptr, tnc_double_vector_create());
    tnc_memory_fail_after(-1);

    tnc_double_vector *v = tnc_double_vector_create();
    ASSERT_NE(nullptr, v);
    // Four appends fill the capacity of 4 exactly, so the next one cannot succeed without an
    // allocation.
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(TNC_TRUE, tnc_double_vector_push_back(v, i));
    }
    const double *storage = v->storage;
    tnc_memory_fail_after(0);
    EXPECT_EQ(TNC_FALSE, tnc_double_vector_push_back(v, 99.0));
    EXPECT_EQ(TNC_FALSE, tnc_double_vector_reserve(v, 50));
    EXPECT_EQ(TNC_FALSE, double_vector_grow(v));
    // One failure each for the append, the reserve and the grow. The failed create further up is
    // not included, so switching injection on again starts the count afresh.
    EXPECT_EQ(3, tnc_memory_injected_failures());
    tnc_memory_fail_after(-1);
    EXPECT_EQ(4u, tnc_double_vector_size(v));
    EXPECT_EQ(4u, tnc_double_vector_capacity(v));
    EXPECT_EQ(storage, v->storage);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(static_cast<double>(i), *tnc_double_vector_get(v, i));
    }
    // Room left in the storage needs no allocation.
    tnc_double_vector_delete(&v);
    v = tnc_double_vector_create();
    ASSERT_NE(nullptr, v);
    // With 3 slots reserved, one append and a reserve of 2 both fit, so they must succeed even
    // while every allocation would fail.
    ASSERT_EQ(TNC_TRUE, tnc_double_vector_reserve(v, 3));
    tnc_memory_fail_after(0);
    EXPECT_EQ(TNC_TRUE, tnc_double_vector_push_back(v, 1.0));
    EXPECT_EQ(TNC_TRUE, tnc_double_vector_reserve(v, 2));
    tnc_memory_fail_after(-1);
    tnc_double_vector_delete(&v);
}

#if defined(TNC_EXTRA_CHECKS)
TEST(DoubleVectorDeathTest, IndexBeyondSizeStopsCheckedBuilds)
{
    tnc_double_vector *v = tnc_double_vector_create();
    ASSERT_NE(nullptr, v);
    ASSERT_EQ(TNC_TRUE, tnc_double_vector_push_back(v, 1.0));
    // Index 1 lies within the capacity of 2 but equals the size, so this shows that the size is
    // the bound. The death test runs the call in a child process, so the vector is still intact
    // here and has to be deleted.
    EXPECT_DEATH(tnc_double_vector_get(v, 1), "index < self->size");
    tnc_double_vector_delete(&v);
}
#else
// Without the extra checks the index is still compared with the size, but the caller gets a null
// pointer instead of a stopped program and must test for it before dereferencing.
TEST(DoubleVector, IndexBeyondSizeGivesNoElement)
{
    tnc_double_vector *v = tnc_double_vector_create();
    ASSERT_NE(nullptr, v);
    ASSERT_EQ(TNC_TRUE, tnc_double_vector_push_back(v, 1.0));
    EXPECT_EQ(nullptr, tnc_double_vector_get(v, 1)); // inside the capacity, beyond the size
    EXPECT_EQ(nullptr, tnc_double_vector_get(v, 1000));
    tnc_double_vector_delete(&v);
}
#endif
