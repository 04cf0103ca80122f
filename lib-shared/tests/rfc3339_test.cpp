/*
 * Checks the writing and reading of RFC 3339 date-times, held as nanoseconds since the Unix epoch
 * plus an offset in seconds. Writing uses the offset stored in the date, while reading converts to
 * the zone of the process, so the reading tests set that zone first. Refused texts must give one
 * of four fixed messages. Both ends of the 64-bit nanosecond range are tested to the last digit.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <string>

#include "shared/utils/dates.h"
#include "testing/time_zone.h"

namespace nivra {
namespace {

// 2025-01-31T08:15:02Z
constexpr std::int64_t base_seconds = 1738311302;
// Nanoseconds in a signed 64-bit number reach from 1677 to 2262, which is where the limits in the
// tables below come from.
constexpr std::int64_t nanos_in_second = 1'000'000'000;

using testing::TimeZone;

// The fraction is written with 0, 3, 6 or 9 digits, whichever is the shortest that loses nothing:
// 120'000'000 gives ".120" and 1'000 gives ".000001". Times before 1970 must round down to the
// second: -500'000'000 is second -1 plus half a second, hence 23:59:59.500. An offset of 3690
// seconds is 61.5 minutes and is cut to +01:01.
TEST(Rfc3339, WritesTheClockOfTheDatesOwnOffset) {
    struct Case {
        std::int64_t unix_nanos;
        std::int32_t offset;
        std::string_view text;
    };
    const std::int64_t base = base_seconds * nanos_in_second;
    const Case cases[] = {
        {base + 120'000'000, 3600, "2025-01-31T09:15:02.120+01:00"},
        {base + 120'000'000, 0, "2025-01-31T08:15:02.120Z"},
        {base, 3600, "2025-01-31T09:15:02+01:00"},
        {base + 500'000'000, 0, "2025-01-31T08:15:02.500Z"},
        {base + 1'000, 0, "2025-01-31T08:15:02.000001Z"},
        {base + 1, 0, "2025-01-31T08:15:02.000000001Z"},
        {base + 123'456'789, 0, "2025-01-31T08:15:02.123456789Z"},
        {base, -(5 * 3600 + 30 * 60), "2025-01-31T02:45:02-05:30"},
        {base, 14 * 3600, "2025-01-31T22:15:02+14:00"},
        // Offsets with seconds (historical local mean time) are written in whole minutes and
        // the clock follows, so the text still names the same instant.
        {base, 3600 + 90, "2025-01-31T09:16:02+01:01"},
        {-500'000'000, 0, "1969-12-31T23:59:59.500Z"},
        {0, -3600, "1969-12-31T23:00:00-01:00"},
        {951'825'600LL * nanos_in_second, 0, "2000-02-29T12:00:00Z"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dates::to_rfc3339(LocalDateTime{c.unix_nanos, c.offset}), c.text);
    }
}

// The offset in the text only fixes the instant; the result carries the offset of the local zone.
// 10:15:02+02:00 and 08:15:02Z therefore give equal dates, both with 3600. Digits after the ninth
// are dropped, and a lower-case "t" or "z" is accepted. Second 60 runs into the next minute:
// 08:14:60 is 08:15:00, two seconds before the base.
TEST(Rfc3339, ReadsAnyOffsetIntoTheLocalZone) {
    // POSIX zone texts count hours west of Greenwich as positive, so "-1" means one hour east, an
    // offset of +3600.
    const TimeZone zone("<+01>-1");
    struct Case {
        std::string_view text;
        std::int64_t unix_nanos;
    };
    const std::int64_t base = base_seconds * nanos_in_second;
    const Case cases[] = {
        {"2025-01-31T10:15:02.120+02:00", base + 120'000'000},
        {"2025-01-31T08:15:02.120Z", base + 120'000'000},
        {"2025-01-31t08:15:02z", base},
        {"2025-01-31T03:15:02-05:00", base},
        {"2025-01-31T08:15:02.5Z", base + 500'000'000},
        {"2025-01-31T08:15:02.1234567891234Z", base + 123'456'789},
        {"2025-01-31T08:14:60Z", base - 2 * nanos_in_second},
        {"1969-12-31T23:59:59.5Z", -500'000'000},
    };
    for (const auto& c : cases) {
        const auto date = dates::parse_rfc3339(c.text);
        ASSERT_TRUE(date.has_value()) << c.text << ": " << date.error();
        EXPECT_EQ(*date, (LocalDateTime{c.unix_nanos, 3600})) << c.text;
    }
    // Writing the date back shows the local +01:00, so the +02:00 of the input is gone while the
    // instant is the same.
    EXPECT_EQ(dates::to_rfc3339(*dates::parse_rfc3339("2025-01-31T10:15:02.120+02:00")),
              "2025-01-31T09:15:02.120+01:00");
}

// The last two texts are the largest and smallest instants that fit. At the low end the whole
// second is -9223372037, which times a billion lies below the 64-bit minimum; only the added
// fraction brings the sum back into range. A conversion that multiplies first in 64 bits would
// overflow there.
TEST(Rfc3339, RoundTripsInAZoneWithoutOffset) {
    const TimeZone zone("UTC0");
    for (const std::string_view text :
         {"2025-01-31T08:15:02.120Z", "2025-01-31T08:15:02Z", "2262-04-11T23:47:16.854775807Z",
          "1677-09-21T00:12:43.145224192Z"}) {
        const auto date = dates::parse_rfc3339(text);
        ASSERT_TRUE(date.has_value()) << text << ": " << date.error();
        EXPECT_EQ(date->utc_offset_seconds, 0);
        EXPECT_EQ(dates::to_rfc3339(*date), text);
    }
}

// The message tells where reading gave up. Text that stops too early is a premature end, a wrong
// character in its place is invalid, and anything after a complete date-time is trailing input.
// Well-formed text is out of range when a field can't exist, such as 29 February 2025 or second
// 61, or when the instant misses the 64-bit limits, here by a single nanosecond.
TEST(Rfc3339, RefusesTextThatIsNoDateTimeWithOffset) {
    struct Case {
        std::string_view text;
        std::string_view error;
    };
    const Case cases[] = {
        {"", "premature end of input"},
        {"yesterday", "input contains invalid characters"},
        {"2025-01-31", "premature end of input"},
        {"2025-01-31T08:15", "premature end of input"},
        {"2025-01-31T08:15:02", "premature end of input"},
        {"2025-01-31T08:15:02.", "premature end of input"},
        {"2025-01-31T08:15:02+01", "premature end of input"},
        {"2025-01-31 08:15:02Z", "input contains invalid characters"},
        {"2025-1-31T08:15:02Z", "input contains invalid characters"},
        {"2025-01-31T08:15:02.Z", "input contains invalid characters"},
        {"2025-01-31T08:15:02+0100", "input contains invalid characters"},
        {"2025-01-31T08:15:02UTC", "input contains invalid characters"},
        {"2025-01-31T08:15:02Zx", "trailing input"},
        {"2025-01-31T08:15:02+01:00 ", "trailing input"},
        {"2025-02-29T08:15:02Z", "input is out of range"},
        {"2025-13-01T08:15:02Z", "input is out of range"},
        {"2025-01-00T08:15:02Z", "input is out of range"},
        {"2025-01-31T24:00:00Z", "input is out of range"},
        {"2025-01-31T08:60:00Z", "input is out of range"},
        {"2025-01-31T08:15:61Z", "input is out of range"},
        {"2025-01-31T08:15:02+24:00", "input is out of range"},
        {"2025-01-31T08:15:02+01:60", "input is out of range"},
        {"2262-04-11T23:47:16.854775808Z", "input is out of range"},
        {"1677-09-21T00:12:43.145224191Z", "input is out of range"},
        {"9999-12-31T23:59:59Z", "input is out of range"},
        {"0001-01-01T00:00:00Z", "input is out of range"},
    };
    for (const auto& c : cases) {
        const auto date = dates::parse_rfc3339(c.text);
        ASSERT_FALSE(date.has_value()) << c.text;
        EXPECT_EQ(date.error(), c.error) << c.text;
    }
}

}  // namespace
}  // namespace nivra
