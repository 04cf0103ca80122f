#pragma once

// A stop watch for one measured call: a start instant and, once stopped, an end instant on
// the monotonic clock.

#include <chrono>
#include <optional>
#include <string>

namespace nivra {

class Timer {
  public:
    using Clock = std::chrono::steady_clock;

    explicit Timer(Clock::time_point started_at,
                   std::optional<Clock::time_point> ended_at = std::nullopt) noexcept
        : start_(started_at), end_(ended_at) {}

    // A running timer that starts now.
    static Timer start() noexcept { return Timer(Clock::now()); }
    // Sets the end to now; stopping again moves the end.
    void stop() noexcept { end_ = Clock::now(); }

    Clock::time_point started_at() const noexcept { return start_; }
    std::optional<Clock::time_point> ended_at() const noexcept { return end_; }

    // End minus start, or now minus start while running; never negative.
    std::chrono::nanoseconds elapsed() const noexcept;
    // The elapsed time as text, e.g. "3 ms  215 μs".
    std::string format_elapsed() const;

    // "75 s  500 ms" from a second on, "12 ms  345 μs" (U+03BC) from a millisecond on, else
    // "999 µs" (U+00B5); every part truncated, negative durations as zero.
    static std::string format_duration(std::chrono::nanoseconds duration);

  private:
    Clock::time_point start_;
    std::optional<Clock::time_point> end_;
};

}  // namespace nivra
