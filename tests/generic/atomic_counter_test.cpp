// The tyre counter.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "generic/tnc_atomic_counter.h"
#include "generic/tnc_memory.h"

// Checks an integer counter whose increase and decrease calls return the value after the change,
// first on one thread and then, unless TNC_PLAIN_COUNTER is defined, on several at once. Tests
// release their counter with tnc_atomic_counter_terminate and read its value directly through the
// pointer, but only while no worker thread is running.
TEST(TyreCounter, CountsUpAndDown)
{
    int *counter = tnc_atomic_create(0);
    ASSERT_NE(nullptr, counter);
    EXPECT_EQ(1, tnc_atomic_counter_increase(counter));
    EXPECT_EQ(2, tnc_atomic_counter_increase(counter));
    EXPECT_EQ(3, tnc_atomic_counter_increase(counter));
    EXPECT_EQ(2, tnc_atomic_counter_decrease(counter));
    EXPECT_EQ(2, *counter);
    tnc_atomic_counter_terminate(counter);

    counter = tnc_atomic_create(-2);
    ASSERT_NE(nullptr, counter);
    EXPECT_EQ(-3, tnc_atomic_counter_decrease(counter));
    EXPECT_EQ(-2, tnc_atomic_counter_increase(counter));
    tnc_atomic_counter_terminate(counter);
    // Terminating a null counter must be accepted.
    tnc_atomic_counter_terminate(nullptr);
}

TEST(TyreCounter, OutOfMemory)
{
    // From here no allocation succeeds, so create has to return null; injection is switched off
    // before the check so that later allocations work again.
    tnc_memory_fail_after(0);
    int *counter = tnc_atomic_create(0);
    tnc_memory_fail_after(-1);
    EXPECT_EQ(nullptr, counter);
}

#if !defined(TNC_PLAIN_COUNTER)
namespace {

constexpr int k_threads = 4;
constexpr int k_per_thread = 20000;

// counter, work per thread => runs the work on k_threads threads at once
template <typename Work> void run_concurrently(Work work)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < k_threads; ++t) {
        threads.emplace_back(work, t);
    }
    // Joining before returning keeps the objects that the work captured by reference alive, and
    // lets the caller read the results without locking.
    for (std::thread &t : threads) {
        t.join();
    }
}

} // namespace

// Threads creating tyres against one context at once receive distinct numbers 1..N.
TEST(TyreCounter, ConcurrentIncreasesGiveDistinctNumbers)
{
    int *counter = tnc_atomic_create(0);
    ASSERT_NE(nullptr, counter);
    std::vector<std::vector<int>> seen(k_threads);
    run_concurrently([counter, &seen](int t) {
        for (int i = 0; i < k_per_thread; ++i) {
            // Each thread appends only to its own vector, and the outer vector already has its
            // full size, so only the counter is contended.
            seen[t].push_back(tnc_atomic_counter_increase(counter));
        }
    });
    std::vector<int> all;
    for (const std::vector<int> &s : seen) {
        all.insert(all.end(), s.begin(), s.end());
    }
    std::sort(all.begin(), all.end());
    ASSERT_EQ(static_cast<size_t>(k_threads * k_per_thread), all.size());
    // The sorted values must be exactly 1 to 80000; a lost update would show up as a duplicate.
    for (size_t i = 0; i < all.size(); ++i) {
        ASSERT_EQ(static_cast<int>(i + 1), all[i]);
    }
    tnc_atomic_counter_terminate(counter);
}

TEST(TyreCounter, ConcurrentIncreasesAndDecreasesLoseNoUpdate)
{
    int *counter = tnc_atomic_create(100);
    ASSERT_NE(nullptr, counter);
    run_concurrently([counter](int t) {
        for (int i = 0; i < k_per_thread; ++i) {
            // Two even threads add and two odd ones subtract 20000 each, so 100 + 40000 - 40000
            // ends at 100 again.
            if (t % 2 == 0) {
                tnc_atomic_counter_increase(counter);
            } else {
                tnc_atomic_counter_decrease(counter);
            }
        }
    });
    EXPECT_EQ(100, *counter);
    tnc_atomic_counter_terminate(counter);
}
#endif
