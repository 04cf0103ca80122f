/*
 * Checks a mutex that owns its value and refuses further locks once a holder has failed by
 * exception. A lock gives either a guard, through which the value is reached, or an error that
 * names the refused caller. What decides about poisoning is how the guard comes to its end, so the
 * tests place guards in blocks, in try bodies and in a destructor.
 */
#include "shared/components/sync/poison_mutex.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace nivra {
namespace {

// Unwinding destroys the guard before the catch block runs, so the mutex is poisoned by the time
// this returns. The value stays at 1, written just before the throw.
void fail_while_holding(PoisonMutex<int>& mutex) {
    try {
        auto guard = mutex.lock("worker");
        ASSERT_TRUE(guard.has_value());
        **guard = 1;
        throw std::runtime_error("failed inside");
    } catch (const std::runtime_error&) {
    }
}

TEST(PoisonMutex, GuardGivesTheValueAndReleasesIt) {
    PoisonMutex<int> mutex(41);
    {
        auto guard = mutex.lock("first");
        ASSERT_TRUE(guard.has_value());
        EXPECT_EQ(guard->label(), "first");
        ++**guard;
    }
    // The block above has ended the first guard, so the same thread can lock again here.
    auto again = mutex.lock();
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(**again, 42);
    EXPECT_FALSE(mutex.is_poisoned());
}

TEST(PoisonMutex, FailureWhileHoldingPoisonsForGood) {
    PoisonMutex<int> mutex(0);
    fail_while_holding(mutex);
    EXPECT_TRUE(mutex.is_poisoned());
    // The second round shows that a refused lock doesn't clear the poison. The error carries the
    // label of the caller turned away, not the "worker" that failed.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto guard = mutex.lock("add_start_metric()");
        ASSERT_FALSE(guard.has_value());
        EXPECT_EQ(guard.error().label, "add_start_metric()");
        EXPECT_EQ(guard.error().to_string(), "poisoned lock: another task failed inside");
    }
    // The value stays reachable, as the failed holder left it.
    EXPECT_EQ(*mutex.lock_ignoring_poison(), 1);
}

// Its destructor takes and releases a guard while an exception is already on its way, as cleanup
// code may do.
struct LocksWhileDestroyed {
    PoisonMutex<int>& mutex;
    ~LocksWhileDestroyed() {
        auto guard = mutex.lock("cleanup");
        if (guard) {
            **guard = 7;
        }
    }
};

// The exception began before the guard was taken, so its holder did not fail. Poisoning whenever a
// guard ends with some exception in flight would wrongly catch this case.
TEST(PoisonMutex, GuardTakenDuringUnwindingDoesNotPoison) {
    PoisonMutex<int> mutex(0);
    try {
        LocksWhileDestroyed cleanup{mutex};
        throw std::runtime_error("unrelated");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(mutex.is_poisoned());
    EXPECT_EQ(**mutex.lock(), 7);
}

TEST(PoisonMutex, MovedGuardKeepsTheLockOnce) {
    PoisonMutex<int> mutex(0);
    {
        auto guard = mutex.lock();
        ASSERT_TRUE(guard.has_value());
        // Both guards end with the block, but only the one moved to may release the lock. The lock
        // taken afterwards shows that the release did happen.
        auto moved = std::move(*guard);
        *moved = 5;
    }
    EXPECT_EQ(**mutex.lock(), 5);
    EXPECT_FALSE(mutex.is_poisoned());
}

}  // namespace
}  // namespace nivra
