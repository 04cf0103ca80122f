/*
 * Checks a timer that is either running or has a fixed end, and the text made from its elapsed
 * time. Time points are set by hand, so no test has to sleep.
 */
#include "shared/components/trace/timer.h"

#include <gtest/gtest.h>

namespace nivra {
namespace {

using namespace std::chrono_literals;

// Values are cut, not rounded: 999'999ns is 999 microseconds. From 1 ms and from 1 s on, a second
// unit with three digits follows. Seconds are the largest unit, so 75 s stays 75 s.
TEST(Timer, FormatsEachRangeWithItsOwnUnits) {
    struct Case {
        std::chrono::nanoseconds duration;
        std::string expected;
    };
    const Case cases[] = {
        {0ns, "0 \u00b5s"},
        {999ns, "0 \u00b5s"},
        {999'999ns, "999 \u00b5s"},
        {1ms, "1 ms  000 \u03bcs"},
        {12'345'678ns, "12 ms  345 \u03bcs"},
        {999'999'999ns, "999 ms  999 \u03bcs"},
        {1s, "1 s  000 ms"},
        {2'007'100'000ns, "2 s  007 ms"},
        {75'500ms, "75 s  500 ms"},
        {-5ms, "0 \u00b5s"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Timer::format_duration(c.duration), c.expected) << c.duration.count() << " ns";
    }
}

TEST(Timer, StoppedTimerMeasuresFromStartToEnd) {
    const auto start = Timer::Clock::now();
    EXPECT_EQ(Timer(start, start + 12'345'678ns).format_elapsed(), "12 ms  345 \u03bcs");
    // An end before the start counts as no time at all.
    EXPECT_EQ(Timer(start, start - 1s).format_elapsed(), "0 \u00b5s");
}

TEST(Timer, StoppingAgainMovesTheEnd) {
    const auto start = Timer::Clock::now() - 100s;
    Timer timer(start, start + 1s);
    // The elapsed time was one second until now; moving the end to the present makes it at least
    // 100.
    timer.stop();
    ASSERT_TRUE(timer.ended_at().has_value());
    EXPECT_GE(timer.elapsed(), 100s);
}

TEST(Timer, RunningTimerMeasuresUpToNow) {
    const Timer timer(Timer::Clock::now() - 100s);
    EXPECT_FALSE(timer.ended_at().has_value());
    EXPECT_GE(timer.elapsed(), 100s);
}

}  // namespace
}  // namespace nivra
