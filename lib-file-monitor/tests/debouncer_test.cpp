/*
 * Runs a real Debouncer with its own thread and checks what reaches the handler. The first test
 * collects batches under a mutex and waits on a condition variable until enough events have come.
 * The second uses a quiet time too long to elapse and checks that destruction delivers nothing.
 */
#include "watcher/debouncer.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <vector>

#include "monitor_test_support.h"

namespace nivra::file_monitor {
namespace {

// Filled on the debouncer's thread and read by the test, so `mutex` guards `batches`.
struct Batches {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::vector<WatchEvent>> batches;

    // The caller must hold `mutex`; the wait predicate does, as wait_for evaluates it under the
    // lock.
    std::size_t event_count() {
        std::size_t count = 0;
        for (const auto& batch : batches) {
            count += batch.size();
        }
        return count;
    }
};

TEST(Debouncer, MergesEachPathAndDeliversQuietPathsInArrivalOrder) {
    Batches seen;
    {
        Debouncer debouncer(std::chrono::seconds(1), [&](std::vector<WatchEvent> batch) {
            std::lock_guard lock(seen.mutex);
            seen.batches.push_back(std::move(batch));
            seen.changed.notify_all();
        });
        using K = WatchEventKind;
        debouncer.add({K::create, {"/d/b"}});
        // Fifty equal events in a row for one path leave a single queued one.
        for (int i = 0; i < 50; ++i) {
            debouncer.add({K::modify_data, {"/d/a"}});
        }
        debouncer.add({K::modify_data, {"/d/b"}});
        debouncer.add({K::modify_name_both, {"/d/a.tmp", "/d/a"}});
        debouncer.add({K::modify_data, {}});

        // Declared after the debouncer, so it is released first and a handler call waiting for the
        // mutex can finish.
        std::unique_lock lock(seen.mutex);
        // Counts events, not batches: the two paths have separate deadlines and may come in one
        // batch or two.
        ASSERT_TRUE(seen.changed.wait_for(lock, testing::deadline,
                                          [&] { return seen.event_count() >= 4; }));
        std::vector<WatchEvent> all;
        for (const auto& batch : seen.batches) {
            all.insert(all.end(), batch.begin(), batch.end());
        }
        // Per path in order; paths by first arrival ("/d/b" before "/d/a"); a rename under
        // its new name; an event without a path is dropped.
        const std::vector<WatchEvent> expected = {
            {K::create, {"/d/b"}},
            {K::modify_data, {"/d/b"}},
            {K::modify_data, {"/d/a"}},
            {K::modify_name_both, {"/d/a.tmp", "/d/a"}},
        };
        EXPECT_EQ(all, expected);
    }
}

TEST(Debouncer, DropsUndeliveredEventsWhenDestroyed) {
    int calls = 0;
    {
        Debouncer debouncer(std::chrono::hours(1), [&](std::vector<WatchEvent>) { ++calls; });
        debouncer.add({WatchEventKind::modify_data, {"/d/a"}});
    }
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace nivra::file_monitor
