/*
 * Checks how a metrics registry turns start and stop calls by name into timed entries, and how
 * those entries become log lines. The first tests drive the registry directly and read its entries
 * back, with ready-made metrics standing in where an exact duration matters. The later ones go
 * through a shared handle, which puts the registry behind a lock that can become poisoned and may
 * also be null. In that half the free functions do the recording, and the test takes the lock
 * itself only to inspect the result.
 */
#include "shared/components/metrics/metrics.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "testing/log_capture.h"

namespace nivra {
namespace {

using namespace std::chrono_literals;
using logging::Level;
using testing::LogCapture;
using testing::LogRecord;

// Builds a metric whose timer has already ended. The start is counted back from a single clock
// reading, so the elapsed time is exactly the duration asked for and the expected texts don't
// depend on how fast the test runs.
Metric finished(std::string name, std::chrono::nanoseconds duration, std::uint64_t origin = 1) {
    const auto end = Timer::Clock::now();
    return Metric{std::move(name), Timer(end - duration, end), origin};
}

// The name leads to the newest entry with that name. Two starts give entries 0 and 1, and both
// stops land on entry 1, so entry 0 stays running even after the second stop.
TEST(Metrics, SecondStartOfANameTakesOverItsStops) {
    Metrics metrics;
    metrics.start("parser.parse_str");
    metrics.start("parser.parse_str");
    metrics.stop("parser.parse_str");
    // Kept as a copy, because the second stop moves the end of the same entry. The later check
    // allows equality, since two clock readings may fall on the same tick.
    const auto first_end = metrics.entries()[1].timer.ended_at();
    metrics.stop("parser.parse_str");

    ASSERT_EQ(metrics.entries().size(), 2u);
    EXPECT_FALSE(metrics.entries()[0].timer.ended_at().has_value());
    ASSERT_TRUE(metrics.entries()[1].timer.ended_at().has_value());
    EXPECT_GE(*metrics.entries()[1].timer.ended_at(), *first_end);
    // An entry made by a plain start carries origin 0, unlike the 1 that finished() gives by
    // default.
    EXPECT_EQ(metrics.entries()[0].origin, 0u);
}

// Clearing has to empty the name lookup together with the entries. "b" takes position 0, where "a"
// used to be, so a leftover link from "a" to position 0 would let the stop of "a" end the timer of
// "b".
TEST(Metrics, StopAfterClearDoesNothing) {
    Metrics metrics;
    metrics.start("a");
    metrics.clear();
    EXPECT_TRUE(metrics.entries().empty());
    EXPECT_EQ(metrics.find("a"), nullptr);
    metrics.start("b");
    metrics.stop("a");
    ASSERT_EQ(metrics.entries().size(), 1u);
    EXPECT_FALSE(metrics.entries()[0].timer.ended_at().has_value());
}

// The lookup key is the name passed to add, not the one inside the metric. The metric keeps its
// own name, so the two may differ.
TEST(Metrics, AddIndexesUnderTheGivenName) {
    Metrics metrics;
    metrics.add("front.load", finished("other", 5ms));
    ASSERT_NE(metrics.find("front.load"), nullptr);
    EXPECT_EQ(metrics.find("front.load")->name, "other");
    EXPECT_EQ(metrics.find("other"), nullptr);
}

TEST(Metrics, ZeroMillisecondReportShowsZeroMicroseconds) {
    Metrics metrics;
    const auto& entry = metrics.add("front.paint", finished("front.paint", 0ms));
    EXPECT_EQ(entry.format_elapsed(), "0 \u00b5s");
}

// The name is filled up to 34 characters on the right, and the elapsed text is aligned to the
// right in 25. For example, "parser.parse_str" has 16 characters and gets 18 spaces, then the 12
// characters of its time get 13 in front. A name of 40 characters is neither cut nor padded, which
// pushes the time column along.
TEST(Metrics, LogLinePadsNameAndElapsedText) {
    struct Case {
        Metric metric;
        std::string expected;
    };
    const Case cases[] = {
        {finished("parser.parse_str", 3'215'000ns),
         "parser.parse_str" + std::string(18, ' ') + std::string(13, ' ') + "3 ms  215 \u03bcs"},
        {finished("app.start", 75'500ms),
         "app.start" + std::string(25, ' ') + std::string(13, ' ') + "75 s  500 ms"},
        {finished(std::string(40, 'n'), 0ns),
         std::string(40, 'n') + std::string(21, ' ') + "0 \u00b5s"},
        // Padded by characters: wide characters count once, as "μs" does.
        {finished("\u65e5\u672c\u8a9e", 1'500ms),
         "\u65e5\u672c\u8a9e" + std::string(31, ' ') + std::string(14, ' ') + "1 s  500 ms"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(metrics::format_line(c.metric), c.expected);
    }
}

// The names are added against alphabetical order, so the expected records prove that lines follow
// the order of adding. The registry is empty afterwards, so a second call would not log the same
// entries again.
TEST(Metrics, LogAndClearWritesEveryEntryInOrder) {
    Metrics metrics;
    metrics.add("b.second", finished("b.second", 1s));
    metrics.add("a.first", finished("a.first", 2ms));
    LogCapture capture;
    metrics::log_and_clear(metrics);
    EXPECT_EQ(capture.records(),
              (std::vector<LogRecord>{
                  {"metrics", Level::info, "b.second" + std::string(26 + 14, ' ') + "1 s  000 ms"},
                  {"metrics", Level::info,
                   "a.first" + std::string(27 + 13, ' ') + "2 ms  000 \u03bcs"}}));
    EXPECT_TRUE(metrics.entries().empty());
}

TEST(SharedMetrics, StartAndStopThroughTheHandle) {
    const auto shared = metrics::create_shared();
    metrics::start(shared, "indexer.index");
    metrics::stop(shared, "indexer.index");
    // Stopping a name that was not started adds no entry, which is why one entry is expected
    // below.
    metrics::stop(shared, "never.started");
    const auto guard = shared->lock();
    ASSERT_TRUE(guard.has_value());
    ASSERT_EQ((*guard)->entries().size(), 1u);
    EXPECT_EQ((*guard)->entries()[0].name, "indexer.index");
    EXPECT_TRUE((*guard)->entries()[0].timer.ended_at().has_value());
}

// A registry whose holder failed drops later calls silently instead of throwing into the code
// being measured. The start adds no second entry, and the stop leaves the existing one running.
TEST(SharedMetrics, PoisonedRegistryRecordsNothing) {
    const auto shared = metrics::create_shared();
    try {
        // The guard lives inside the try block, so the exception destroys it while unwinding, and
        // that poisons the lock. The entry started before the throw stays in the registry.
        auto guard = shared->lock("test");
        (*guard)->start("before.failure");
        throw std::runtime_error("failed while holding the registry");
    } catch (const std::runtime_error&) {
    }
    ASSERT_TRUE(shared->is_poisoned());
    metrics::start(shared, "parser.parse_str");
    metrics::stop(shared, "before.failure");

    // An ordinary lock() would be refused here. This call hands back the guard directly rather
    // than a result to test, hence one dereference fewer than in the test above.
    const auto guard = shared->lock_ignoring_poison();
    ASSERT_EQ(guard->entries().size(), 1u);
    EXPECT_FALSE(guard->entries()[0].timer.ended_at().has_value());
}

// There is nothing to compare: the test passes if both calls return with a null handle.
TEST(SharedMetrics, AbsentRegistryIsIgnored) {
    metrics::start(nullptr, "a");
    metrics::stop(nullptr, "a");
}

// Four threads with 200 starts apiece must leave 800 entries, so a start lost to a race shows up
// in the count.
TEST(SharedMetrics, ConcurrentCallsAllRecord) {
    const auto shared = metrics::create_shared();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The loop variable is captured by value because it changes while the threads run. The
        // handle can be captured by reference, as the threads are joined before it goes out of
        // scope.
        threads.emplace_back([&shared, t] {
            const auto name = "layer.op" + std::to_string(t);
            for (int i = 0; i < 200; ++i) {
                metrics::start(shared, name);
                metrics::stop(shared, name);
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ((*shared->lock())->entries().size(), 800u);
}

}  // namespace
}  // namespace nivra
