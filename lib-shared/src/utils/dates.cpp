#include "shared/utils/dates.h"

#include <time.h>

namespace nivra {

namespace {

constexpr std::int64_t kNanosPerSecond = 1'000'000'000;
constexpr std::int64_t kSecondsPerDay = 86'400;

constexpr std::int64_t floor_div(std::int64_t a, std::int64_t b) noexcept {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days since 1970-01-01 of the calendar day the instant falls on in its own offset.
std::int64_t local_day(const LocalDateTime& date) noexcept {
    const std::int64_t seconds = floor_div(date.unix_nanos, kNanosPerSecond);
    return floor_div(seconds + date.utc_offset_seconds, kSecondsPerDay);
}

}  // namespace

LocalDateTime LocalDateTime::now() {
    const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    return from_unix_nanos(
        std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch).count());
}

LocalDateTime LocalDateTime::from_unix_nanos(std::int64_t unix_nanos) {
    const time_t seconds = static_cast<time_t>(floor_div(unix_nanos, kNanosPerSecond));
    tm local{};
    std::int32_t offset = 0;
    if (localtime_r(&seconds, &local) != nullptr) {
        offset = static_cast<std::int32_t>(local.tm_gmtoff);
    }
    return LocalDateTime{.unix_nanos = unix_nanos, .utc_offset_seconds = offset};
}

namespace dates {

bool is_today(const LocalDateTime& date) {
    return is_today(date, LocalDateTime::now());
}

bool is_today(const LocalDateTime& date, const LocalDateTime& now) {
    return local_day(date) == local_day(now);
}

}  // namespace dates
}  // namespace nivra
