// Heap wrappers and the allocation-failure injection.
#include <gtest/gtest.h>

#include <cstring>

#include "generic/tnc_memory.h"

#if defined(TNC_USE_IPGRT)
#include "generic/tnc_ipgrt.h"
extern "C" int tnc_test_attach_ipgrt(void);
#endif

namespace {

// Puts the failure injection back to off when a test's scope ends, including the early return of a
// failed ASSERT, so a leftover budget cannot refuse allocations in tests that run later.
struct InjectionGuard {
    ~InjectionGuard() { tnc_memory_fail_after(-1); }
};

} // namespace

TEST(Memory, StandardMeanings)
{
    char *p = static_cast<char *>(tnc_malloc(16));
    ASSERT_NE(nullptr, p);
    // The 16 bytes are 15 characters plus the terminating zero, which the string comparison after
    // the realloc relies on.
    std::memcpy(p, "0123456789abcde", 16);
    p = static_cast<char *>(tnc_realloc(p, 4096));
    ASSERT_NE(nullptr, p);
    EXPECT_STREQ("0123456789abcde", p);
    tnc_free(p);

    unsigned char *z = static_cast<unsigned char *>(tnc_calloc(100, 3));
    ASSERT_NE(nullptr, z);
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(0, z[i]);
    }
    tnc_free(z);
    tnc_free(nullptr);

    void *fresh = tnc_realloc(nullptr, 8); // realloc of NULL allocates
    ASSERT_NE(nullptr, fresh);
    tnc_free(fresh);
}

TEST(MemoryFailureInjection, CountsEveryKindOfAllocation)
{
    InjectionGuard guard;
    // The budget is the number of allocations still granted: malloc, calloc and realloc use up one
    // each, so the fourth request is the first one refused.
    tnc_memory_fail_after(3);
    void *a = tnc_malloc(8);
    void *b = tnc_calloc(2, 8);
    void *c = tnc_realloc(nullptr, 8);
    EXPECT_NE(nullptr, a);
    EXPECT_NE(nullptr, b);
    EXPECT_NE(nullptr, c);
    EXPECT_EQ(0, tnc_memory_injected_failures());
    EXPECT_EQ(nullptr, tnc_malloc(8));
    EXPECT_EQ(nullptr, tnc_calloc(1, 1));
    // A refused realloc leaves the old block valid.
    static_cast<char *>(a)[0] = 'x';
    EXPECT_EQ(nullptr, tnc_realloc(a, 1024));
    EXPECT_EQ('x', static_cast<char *>(a)[0]);
    EXPECT_EQ(3, tnc_memory_injected_failures());
    // Freeing is never refused.
    tnc_free(a);
    tnc_free(b);
    tnc_free(c);

    // Passing -1 turns injection off and also clears the failure count, here from 3 to 0.
    tnc_memory_fail_after(-1);
    EXPECT_EQ(0, tnc_memory_injected_failures());
    void *d = tnc_malloc(8);
    EXPECT_NE(nullptr, d);
    tnc_free(d);

    // A budget of 0 refuses the very next allocation, and the count starts again from zero, so it
    // reads 1.
    tnc_memory_fail_after(0);
    EXPECT_EQ(nullptr, tnc_malloc(1));
    EXPECT_EQ(1, tnc_memory_injected_failures());
}

TEST(MemoryFailureInjection, SweepPatternEndsWhenNothingIsRefused)
{
    InjectionGuard guard;
    // An operation taking three blocks fails for budgets 0 to 2 and succeeds from 3 on.
    long budget = 0;
    for (;; ++budget) {
        tnc_memory_fail_after(budget);
        void *blocks[3] = {tnc_malloc(4), tnc_malloc(4), tnc_malloc(4)};
        // The count must be read before injection is switched off, because that call resets it;
        // read afterwards, it would be 0 and end the loop at budget 0.
        const long refused = tnc_memory_injected_failures();
        tnc_memory_fail_after(-1);
        for (void *p : blocks) {
            // Refused blocks are null, and tnc_free accepts them. With budget 1, the first pointer
            // is a block and the other two are null.
            tnc_free(p);
        }
        if (refused == 0) {
            break;
        }
    }
    EXPECT_EQ(3, budget);
}

#if defined(TNC_USE_IPGRT)
TEST(Memory, RealTimeBuildsAllocateThroughTheRunTimeLibrary)
{
    // Without an attached service table the run-time library gives no memory.
    ASSERT_EQ(0, IPGRT_Attach(nullptr));
    EXPECT_EQ(nullptr, tnc_malloc(8));
    EXPECT_EQ(nullptr, tnc_calloc(1, 8));
    EXPECT_EQ(nullptr, tnc_realloc(nullptr, 8));
    // Attaching the test's services again makes allocation work; without it, later allocations in
    // this process would still return null.
    ASSERT_EQ(0, tnc_test_attach_ipgrt());
    void *p = tnc_malloc(8);
    EXPECT_NE(nullptr, p);
    tnc_free(p);
}
#endif
