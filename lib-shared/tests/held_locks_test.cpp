/*
 * Verifies the per-thread count of held locks, sorted by kind, that the guards of the poison
 * mutexes keep up to date. Taking a guard raises the count for its kind and destroying it lowers
 * the count. A short test of FairSharedMutex follows.
 */
#include "shared/components/sync/held_locks.h"

#include <gtest/gtest.h>

#include <thread>

#include "shared/components/sync/fair_shared_mutex.h"
#include "shared/components/sync/poison_mutex.h"
#include "shared/components/sync/poison_shared_mutex.h"

namespace nivra {
namespace {

using held_locks::Kind;

TEST(HeldLocks, GuardsCountTheirKindOnTheirThreadOnly) {
    PoisonSharedMutex<int> store(0, Kind::documents);
    PoisonMutex<int> document(0, Kind::document);
    // Built without a kind, so its guard below leaves no trace in the counts.
    PoisonMutex<int> untracked(0);
    EXPECT_EQ(held_locks::held_across_main_wait(), "");
    {
        auto read = store.read();
        auto second = store.read();
        auto locked = document.lock();
        auto other = untracked.lock();
        EXPECT_EQ(held_locks::count(Kind::documents), 2U);
        // Two read guards are held, but a kind is named once.
        EXPECT_EQ(held_locks::held_across_main_wait(), "documents, document");
        // The new thread sees nothing, although this one still holds its guards.
        std::thread([] { EXPECT_EQ(held_locks::held_across_main_wait(), ""); }).join();

        // Moving a guard hands over its share of the count; counting it again would leave the kind
        // marked as held after release.
        auto moved = std::move(*locked);
        EXPECT_EQ(held_locks::count(Kind::document), 1U);
    }
    {
        auto write = store.write();
        // Hold counts a kind without a mutex. This kind is counted but left out of the main-wait
        // text.
        const held_locks::Hold manager(Kind::window_manager);
        EXPECT_EQ(held_locks::held_across_main_wait(), "documents");
        EXPECT_EQ(held_locks::count(Kind::window_manager), 1U);
    }
    EXPECT_EQ(held_locks::count(Kind::documents), 0U);
    EXPECT_EQ(held_locks::count(Kind::document), 0U);
    EXPECT_EQ(held_locks::held_across_main_wait(), "");
}

TEST(FairSharedMutex, ReadersShareAndWritersExclude) {
    FairSharedMutex mutex;
    mutex.lock_shared();
    EXPECT_TRUE(mutex.try_lock_shared());
    EXPECT_FALSE(mutex.try_lock());
    // Both shared holds must be given back before a writer gets in.
    mutex.unlock_shared();
    mutex.unlock_shared();
    EXPECT_TRUE(mutex.try_lock());
    EXPECT_FALSE(mutex.try_lock_shared());
    mutex.unlock();
}

}  // namespace
}  // namespace nivra
