/*
 * Pins down how an instant in nanoseconds gains a UTC offset and how two such values are compared
 * by calendar day. LocalZone sets the process time zone for the length of a test, so
 * from_unix_nanos() and now() give offsets that can be written down. The is_today() tests then
 * build dates from those values or by hand. TZ is shared by the whole process, so a LocalZone has
 * to outlive the conversions that depend on it.
 */
#include "shared/utils/dates.h"

#include <gtest/gtest.h>
#include <time.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "testing/scoped_env.h"

namespace nivra {
namespace {

constexpr std::int64_t kSecond = 1'000'000'000;
constexpr std::int64_t kHour = 3600 * kSecond;
// 2024-03-10T00:00:00Z
constexpr std::int64_t kMarch10Utc = 1'710'028'800 * kSecond;

// Switches the local time zone for one test; glibc reads TZ again only on tzset().
class LocalZone {
  public:
    explicit LocalZone(const char* tz) : env_(std::in_place, "TZ", tz) { tzset(); }
    ~LocalZone() {
        // The override must end before tzset() runs. Members are destroyed after the destructor
        // body, so without the optional and this reset tzset() would read the test's zone once
        // more.
        env_.reset();
        tzset();
    }

  private:
    std::optional<testing::ScopedEnv> env_;
};

TEST(LocalDateTime, TakesTheLocalOffsetAtTheInstant) {
    struct Case {
        const char* tz;
        std::int64_t unix_nanos;
        std::int32_t offset;
    };
    // POSIX zone strings count west of Greenwich as positive, so "<+01>-1" gives +3600 and
    // "<-0530>5:30" gives -19800. The CET rule appears twice: 10 March is before the last Sunday
    // of March, while 120 days later is 8 July, in summer time.
    const Case cases[] = {
        {"UTC0", kMarch10Utc, 0},
        {"<+01>-1", kMarch10Utc, 3600},
        {"<-0530>5:30", kMarch10Utc, -19800},
        {"CET-1CEST,M3.5.0,M10.5.0/3", kMarch10Utc, 3600},
        {"CET-1CEST,M3.5.0,M10.5.0/3", kMarch10Utc + 120 * 24 * kHour, 7200},
        {"<+01>-1", -1, 3600},
    };
    for (const auto& c : cases) {
        const LocalZone zone(c.tz);
        EXPECT_EQ(LocalDateTime::from_unix_nanos(c.unix_nanos),
                  (LocalDateTime{c.unix_nanos, c.offset}))
            << c.tz << " " << c.unix_nanos;
    }
}

TEST(LocalDateTime, NowIsTheSystemClockInTheLocalZone) {
    const LocalZone zone("<+01>-1");
    const auto before = std::chrono::system_clock::now().time_since_epoch();
    const LocalDateTime now = LocalDateTime::now();
    const auto after = std::chrono::system_clock::now().time_since_epoch();
    // Readings taken on both sides bracket now(), so the check needs no tolerance for elapsed
    // time.
    EXPECT_GE(now.unix_nanos, std::chrono::duration_cast<std::chrono::nanoseconds>(before).count());
    EXPECT_LE(now.unix_nanos, std::chrono::duration_cast<std::chrono::nanoseconds>(after).count());
    EXPECT_EQ(now.utc_offset_seconds, 3600);
}

TEST(IsToday, ComparesLocalCalendarDays) {
    const LocalZone zone("<+01>-1");
    // One minute after local midnight of 2024-03-10.
    const LocalDateTime now = LocalDateTime::from_unix_nanos(kMarch10Utc - kHour + 60 * kSecond);
    struct Case {
        const char* name;
        std::int64_t offset_from_now;
        bool expected;
    };
    // With now at 00:01 local time, minus two minutes is 23:59 on 9 March, and plus 22 hours is
    // 22:01 on the same day.
    const Case cases[] = {
        {"two minutes earlier is yesterday", -2 * 60 * kSecond, false},
        {"midnight itself is today", -60 * kSecond, true},
        {"now", 0, true},
        {"late tonight", 22 * kHour, true},
        {"tomorrow", 24 * kHour, false},
        {"a day earlier", -24 * kHour, false},
    };
    for (const auto& c : cases) {
        const auto date = LocalDateTime::from_unix_nanos(now.unix_nanos + c.offset_from_now);
        EXPECT_EQ(dates::is_today(date, now), c.expected) << c.name;
    }
}

TEST(IsToday, UsesEachDatesOwnOffset) {
    // 23:30 UTC on 9 March is already 10 March at +01:00.
    const LocalDateTime now{kMarch10Utc + 12 * kHour, 3600};
    // 23:30 UTC plus 3600 seconds is 00:30 on 10 March; with offset 0 the same instant stays on 9
    // March.
    EXPECT_TRUE(dates::is_today({kMarch10Utc - kHour / 2, 3600}, now));
    EXPECT_FALSE(dates::is_today({kMarch10Utc - kHour / 2, 0}, now));
    // Instants before 1970 round down to the earlier day.
    EXPECT_FALSE(dates::is_today({-1, 0}, {0, 0}));
    // Both instants fall on 31 December 1969. Division that rounds toward zero would put them on
    // day 0 instead.
    EXPECT_TRUE(dates::is_today({-1, 0}, {-kSecond * 86399, 0}));
}

TEST(IsToday, AgainstTheClock) {
    const LocalDateTime now = LocalDateTime::now();
    // This overload reads the clock itself. A distance of 48 hours keeps the answer false even if
    // midnight passes between the two readings.
    EXPECT_FALSE(dates::is_today(LocalDateTime::from_unix_nanos(now.unix_nanos - 48 * kHour)));
    EXPECT_FALSE(dates::is_today(LocalDateTime::from_unix_nanos(now.unix_nanos + 48 * kHour)));
}

}  // namespace
}  // namespace nivra
