/*
 * Measures the span from start_ to end_, or up to now while no end is set, and writes it in the
 * largest fitting unit.
 */
#include "shared/components/trace/timer.h"

#include <fmt/format.h>

namespace nivra {

std::chrono::nanoseconds Timer::elapsed() const noexcept {
    const auto end = end_.value_or(Clock::now());
    if (end <= start_) {
        return std::chrono::nanoseconds::zero();
    }
    return std::chrono::duration_cast<std::chrono::nanoseconds>(end - start_);
}

std::string Timer::format_elapsed() const {
    return format_duration(elapsed());
}

// Whole-number division cuts off the smaller parts: 1'234'567'890 ns becomes "1 s  234 ms",
// 2'050'000 ns becomes 2 ms and 050 microseconds, and less than 1'000 ns shows as 0.
std::string Timer::format_duration(std::chrono::nanoseconds duration) {
    const auto nanos = duration.count() < 0 ? 0 : duration.count();
    const auto micros = nanos / 1'000;
    const auto millis = micros / 1'000;
    const auto seconds = millis / 1'000;
    if (seconds > 0) {
        return fmt::format("{} s  {:03} ms", seconds, millis % 1'000);
    }
    if (millis > 0) {
        // The two micro signs differ on purpose: readers of the log rely on both forms.
        return fmt::format("{} ms  {:03} \u03bcs", millis, micros % 1'000);
    }
    return fmt::format("{} \u00b5s", micros);
}

}  // namespace nivra
