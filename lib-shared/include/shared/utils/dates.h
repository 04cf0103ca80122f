#pragma once

// Local date and time: an instant plus the local UTC offset at that instant.

#include <chrono>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace nivra {

struct LocalDateTime {
    std::int64_t unix_nanos = 0;          // nanoseconds since 1970-01-01T00:00:00Z
    std::int32_t utc_offset_seconds = 0;  // local offset from UTC at that instant

    static LocalDateTime now();
    // The instant with the local offset that applies at it.
    static LocalDateTime from_unix_nanos(std::int64_t unix_nanos);
    bool operator==(const LocalDateTime&) const = default;
};

namespace dates {

// True when the date's calendar day (in its own offset) is today's local calendar day.
bool is_today(const LocalDateTime& date);
bool is_today(const LocalDateTime& date, const LocalDateTime& now);

// RFC 3339 text in the date's own offset: "Z" for a zero offset, a fraction (3, 6 or 9
// digits) only when it is not zero.
std::string to_rfc3339(const LocalDateTime& date);
// Any RFC 3339 date-time with an offset; the instant keeps its value and takes the local
// offset that applies at it. The error is a short description of what is wrong.
std::expected<LocalDateTime, std::string> parse_rfc3339(std::string_view text);

}  // namespace dates
}  // namespace nivra
