// The live-handle set: every registered handle is found with its kind and only with it, removal
// keeps the others reachable, and threads registering, checking and removing their own handles at
// the same time never see a wrong answer.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "interface/tnc/tnc_api_handles.h"

namespace {

// Addresses that are never dereferenced: slots of a private array.
std::vector<char> &address_pool()
{
    static std::vector<char> pool(1 << 16);
    return pool;
}

const void *address(size_t k)
{
    return &address_pool()[k];
}

TEST(ApiHandles, ManyHandlesAreFoundWithTheirKindUntilRemoved)
{
    constexpr size_t n = 3000;
    for (size_t k = 0; k < n; ++k) {
        ASSERT_EQ(0, tnc_api_handle_register(address(k), 1 + static_cast<int>(k % 3)));
    }
    for (size_t k = 0; k < n; ++k) {
        const int kind = 1 + static_cast<int>(k % 3);
        EXPECT_EQ(1, tnc_api_handle_is_live(address(k), kind)) << k;
        EXPECT_EQ(0, tnc_api_handle_is_live(address(k), 1 + kind % 3)) << k;
    }
    // Remove every other one: the rest stay reachable.
    for (size_t k = 0; k < n; k += 2) {
        tnc_api_handle_unregister(address(k));
    }
    tnc_api_handle_unregister(address(n + 5)); // never registered: ignored
    for (size_t k = 0; k < n; ++k) {
        EXPECT_EQ(k % 2 == 1 ? 1 : 0, tnc_api_handle_is_live(address(k), 1 + static_cast<int>(k % 3))) << k;
    }
    for (size_t k = 1; k < n; k += 2) {
        tnc_api_handle_unregister(address(k));
    }
    for (size_t k = 0; k < n; ++k) {
        EXPECT_EQ(0, tnc_api_handle_is_live(address(k), 1 + static_cast<int>(k % 3))) << k;
    }
    EXPECT_EQ(0, tnc_api_handle_is_live(nullptr, 1));
    EXPECT_EQ(-1, tnc_api_handle_register(nullptr, 1));
}

TEST(ApiHandles, ThreadsWorkingOnTheirOwnHandlesSeeOnlyTrueAnswers)
{
    constexpr int threads = 4;
    constexpr size_t per_thread = 2000;
    constexpr int rounds = 5;
    std::atomic<int> wrong{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([t, &wrong] {
            const size_t first = static_cast<size_t>(t) * per_thread;
            for (int round = 0; round < rounds; ++round) {
                for (size_t k = first; k < first + per_thread; ++k) {
                    if (tnc_api_handle_register(address(k), 2) != 0) {
                        ++wrong;
                    }
                }
                for (size_t k = first; k < first + per_thread; ++k) {
                    if (tnc_api_handle_is_live(address(k), 2) != 1) {
                        ++wrong;
                    }
                }
                for (size_t k = first; k < first + per_thread; ++k) {
                    tnc_api_handle_unregister(address(k));
                    if (tnc_api_handle_is_live(address(k), 2) != 0) {
                        ++wrong;
                    }
                }
            }
        });
    }
    for (std::thread &w : workers) {
        w.join();
    }
    EXPECT_EQ(0, wrong.load());
}

} // namespace
