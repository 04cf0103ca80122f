/*
 * Checks that FairMutex serves waiters in the order they asked. lock_async() takes a place in the
 * queue and returns a future, and releasing the current guard makes the next future ready with a
 * guard of its own. Destroying that guard passes the value on again.
 */
#include "shared/components/sync/fair_mutex.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace nivra {
namespace {

// A zero timeout polls without blocking, so a future that is still queued reports false instead of
// hanging the test.
bool is_ready(const std::future<FairMutex<int>::Guard>& future) {
    return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

TEST(FairMutex, HandsTheValueOutInTheOrderItWasAskedFor) {
    FairMutex<int> mutex(0);
    auto holder = mutex.lock();
    auto first = mutex.lock_async();
    auto second = mutex.lock_async();
    auto third = mutex.lock_async();
    EXPECT_EQ(mutex.waiting(), 3U);
    EXPECT_FALSE(is_ready(first));

    *holder = 1;
    { [[maybe_unused]] auto released = std::move(holder); }
    ASSERT_TRUE(is_ready(first));
    EXPECT_FALSE(is_ready(second));
    {
        auto guard = first.get();
        EXPECT_EQ(*guard, 1);
        *guard = 2;
    }
    ASSERT_TRUE(is_ready(second));
    EXPECT_FALSE(is_ready(third));
    { [[maybe_unused]] auto guard = second.get(); }
    ASSERT_TRUE(is_ready(third));
    // The guard is a temporary that dies at the end of this statement, which frees the mutex
    // again.
    EXPECT_EQ(*third.get(), 2);
    EXPECT_EQ(mutex.waiting(), 0U);
}

TEST(FairMutex, DroppedPlaceIsPassedOn) {
    FairMutex<int> mutex(0);
    // The return value is built before holder is destroyed. The release therefore finds an
    // abandoned place ahead of a live one and has to skip it.
    auto later = [&] {
        auto holder = mutex.lock();
        { [[maybe_unused]] auto dropped = mutex.lock_async(); }
        return mutex.lock_async();
    }();
    ASSERT_TRUE(is_ready(later));
    EXPECT_EQ(mutex.waiting(), 0U);
}

TEST(FairMutex, GuardReleasedOnAnotherThreadWakesTheWaiter) {
    FairMutex<std::vector<int>> mutex;
    auto holder = mutex.lock();
    std::thread waiter([&] { mutex.lock()->push_back(2); });
    // Waits until the other thread is queued; otherwise it might lock a free mutex and the wake-up
    // would go untested.
    while (mutex.waiting() == 0) {
        std::this_thread::yield();
    }
    holder->push_back(1);
    // The closure owns the guard, so it is released with the thread's copy of the closure.
    std::thread releaser([guard = std::move(holder)] {});
    releaser.join();
    waiter.join();
    EXPECT_EQ(*mutex.lock(), (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace nivra
