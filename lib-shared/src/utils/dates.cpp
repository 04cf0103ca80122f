/*
 * Pairs an instant with the local offset in force at that instant, and compares calendar days by
 * reducing each date to a day number.
 */
#include "shared/utils/dates.h"

#include <time.h>

#include "utils/day_arithmetic.h"

namespace nivra {

namespace {

using dates::arithmetic::floor_div;
using dates::arithmetic::nanos_per_second;
using dates::arithmetic::seconds_per_day;

// Days since 1970-01-01 of the calendar day the instant falls on in its own offset.
std::int64_t local_day(const LocalDateTime& date) noexcept {
    // Rounding down matters before 1970: -1 ns is second -1 and, with offset 0, day -1, where
    // truncation would give day 0. With an offset of 3'600 it is second 3'599, day 0.
    const std::int64_t seconds = floor_div(date.unix_nanos, nanos_per_second);
    return floor_div(seconds + date.utc_offset_seconds, seconds_per_day);
}

}  // namespace

LocalDateTime LocalDateTime::now() {
    const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    return from_unix_nanos(
        std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch).count());
}

LocalDateTime LocalDateTime::from_unix_nanos(std::int64_t unix_nanos) {
    const time_t seconds = static_cast<time_t>(floor_div(unix_nanos, nanos_per_second));
    tm local{};
    std::int32_t offset = 0;
    // If the conversion fails, the offset stays 0, which is UTC.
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
    // Each date counts in its own offset, so 23:30 UTC and the same instant at +01:00 fall on
    // different days.
    return local_day(date) == local_day(now);
}

}  // namespace dates
}  // namespace nivra
