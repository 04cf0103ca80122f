// RFC 3339 text of local date-times. Our own code, because GCC 12's libstdc++ has no chrono
// time zones: the offset comes with the LocalDateTime, and the calendar arithmetic is
// std::chrono's civil-day conversion.

#include <array>
#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>

#include "shared/utils/dates.h"
#include "utils/day_arithmetic.h"

namespace nivra::dates {

namespace {

using arithmetic::floor_div;
using arithmetic::nanos_per_second;
using arithmetic::seconds_per_day;

// Fills from the right and pads with zeros, so 7 in width 2 gives "07". The value must not be
// negative, and digits beyond the width are lost. The returned pointer is where the next character
// goes.
char* put_digits(char* out, std::int64_t value, int width) {
    for (int i = width - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return out + width;
}

// A cursor over the text; every reader reports failure as none.
class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool at_end() const { return pos_ == text_.size(); }
    std::optional<char> peek() const {
        return at_end() ? std::nullopt : std::optional<char>(text_[pos_]);
    }
    // Does not check for the end, so callers must have peeked at a character first.
    void skip() { ++pos_; }

    // Exactly `width` decimal digits.
    std::optional<int> digits(int width) {
        // At most four digits are asked for here, far from overflowing an int. After a failure the
        // cursor stays behind the digits already taken, so a failed read cannot be retried from
        // its start.
        int value = 0;
        for (int i = 0; i < width; ++i) {
            if (at_end()) {
                ended_early_ = true;
                return std::nullopt;
            }
            const char c = text_[pos_];
            if (c < '0' || c > '9') {
                return std::nullopt;
            }
            value = value * 10 + (c - '0');
            ++pos_;
        }
        return value;
    }

    bool expect(char wanted) { return expect_one_of(wanted, wanted); }
    bool expect_one_of(char first, char second) {
        if (at_end()) {
            ended_early_ = true;
            return false;
        }
        if (text_[pos_] != first && text_[pos_] != second) {
            return false;
        }
        ++pos_;
        return true;
    }

    bool ended_early() const { return ended_early_; }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
    // Set when a reader wanted a character and found none. It tells a text that was cut short from
    // one with a wrong character, since both readers fail in the same way otherwise.
    bool ended_early_ = false;
};

// Holds the numbers as written. Only the offset has been range-checked by read_fields; month, day
// and clock may still be impossible, such as month 13, until parse_rfc3339 checks them.
struct Fields {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::int64_t nanos = 0;
    int offset_seconds = 0;
};

enum class Failure { premature_end, invalid, out_of_range, trailing };

std::string_view describe(Failure failure) {
    switch (failure) {
        case Failure::premature_end:
            return "premature end of input";
        case Failure::invalid:
            return "input contains invalid characters";
        case Failure::out_of_range:
            return "input is out of range";
        case Failure::trailing:
            return "trailing input";
    }
    return "input contains invalid characters";
}

// Checks the shape of the text from left to right and stops at the first failure, so the error
// describes the earliest problem in it.
std::expected<Fields, Failure> read_fields(std::string_view text) {
    Reader in(text);
    Fields fields;
    const auto fail = [&in] {
        return in.ended_early() ? Failure::premature_end : Failure::invalid;
    };
    // Leaves the target untouched on failure and returns a bool, which lets the reads be chained
    // in one condition.
    const auto number = [&](int width, int& target) {
        const auto value = in.digits(width);
        if (value) {
            target = *value;
        }
        return value.has_value();
    };

    // The chain stops at the first reader that fails. The fail helper depends on this, because a
    // later read could set the early-end flag for a text whose real fault was a wrong character.
    if (!number(4, fields.year) || !in.expect('-') || !number(2, fields.month) || !in.expect('-') ||
        !number(2, fields.day) || !in.expect_one_of('T', 't') || !number(2, fields.hour) ||
        !in.expect(':') || !number(2, fields.minute) || !in.expect(':') ||
        !number(2, fields.second)) {
        return std::unexpected(fail());
    }
    if (in.peek() == '.') {
        in.skip();
        int count = 0;
        while (in.peek() && *in.peek() >= '0' && *in.peek() <= '9') {
            // Digits past the ninth are below a nanosecond and are dropped.
            if (count < 9) {
                fields.nanos = fields.nanos * 10 + (*in.peek() - '0');
            }
            ++count;
            in.skip();
        }
        // A dot needs at least one digit after it, so "12:00:00.Z" is invalid.
        if (count == 0) {
            return std::unexpected(in.at_end() ? Failure::premature_end : Failure::invalid);
        }
        // Scales a short fraction up to nanoseconds: ".25" has read 25 with a count of 2, and
        // seven more factors of ten make it 250,000,000.
        for (; count < 9; ++count) {
            fields.nanos *= 10;
        }
    }
    // Without this check a text that stops after the seconds would reach the sign below, where an
    // empty peek is dereferenced.
    if (in.at_end()) {
        return std::unexpected(Failure::premature_end);
    }
    if (in.expect_one_of('Z', 'z')) {
        fields.offset_seconds = 0;
    } else {
        const char sign = *in.peek();
        if (sign != '+' && sign != '-') {
            return std::unexpected(Failure::invalid);
        }
        in.skip();
        int hours = 0;
        int minutes = 0;
        if (!number(2, hours) || !in.expect(':') || !number(2, minutes)) {
            return std::unexpected(fail());
        }
        // Two digits can say up to 99, so the range needs its own check.
        if (hours > 23 || minutes > 59) {
            return std::unexpected(Failure::out_of_range);
        }
        // "-05:30" becomes -(18,000 + 1,800) = -19,800 seconds.
        fields.offset_seconds = (sign == '-' ? -1 : 1) * (hours * 3600 + minutes * 60);
    }
    if (!in.at_end()) {
        return std::unexpected(Failure::trailing);
    }
    return fields;
}

}  // namespace

std::string to_rfc3339(const LocalDateTime& date) {
    // The offset is written in whole minutes (all RFC 3339 can say), and the clock is shown
    // in that written offset, so the text always denotes the stored instant.
    const std::int64_t offset_minutes = date.utc_offset_seconds / 60;
    const std::int64_t seconds = floor_div(date.unix_nanos, nanos_per_second);
    // The remainder takes the sign of the instant, so one nanosecond before 1970 gives -1. Adding
    // a second makes it 999,999,999, counted forward from the whole second below.
    std::int64_t nanos = date.unix_nanos % nanos_per_second;
    if (nanos < 0) {
        nanos += nanos_per_second;
    }
    // An offset of 19,830 seconds gives 330 whole minutes, so the clock moves by 19,800 and the
    // text ends in "+05:30".
    const std::int64_t local = seconds + offset_minutes * 60;
    const std::int64_t days = floor_div(local, seconds_per_day);
    const std::int64_t second_of_day = local - days * seconds_per_day;
    const std::chrono::year_month_day ymd{
        std::chrono::sys_days{std::chrono::days{static_cast<int>(days)}}};

    // The longest text is 19 characters of date and time, 10 of fraction and 6 of offset, 35 in
    // all.
    std::array<char, 40> buffer{};
    char* out = buffer.data();
    // A signed 64-bit count of nanoseconds spans roughly the years 1677 to 2262, so four digits
    // are enough and the year is never negative.
    out = put_digits(out, static_cast<int>(ymd.year()), 4);
    *out++ = '-';
    out = put_digits(out, static_cast<unsigned>(ymd.month()), 2);
    *out++ = '-';
    out = put_digits(out, static_cast<unsigned>(ymd.day()), 2);
    *out++ = 'T';
    out = put_digits(out, second_of_day / 3600, 2);
    *out++ = ':';
    out = put_digits(out, second_of_day / 60 % 60, 2);
    *out++ = ':';
    out = put_digits(out, second_of_day % 60, 2);
    if (nanos != 0) {
        *out++ = '.';
        // Uses the shortest of three, six or nine digits that loses nothing: 250,000,000 gives
        // ".250" and 1,500,000 gives ".001500".
        if (nanos % 1'000'000 == 0) {
            out = put_digits(out, nanos / 1'000'000, 3);
        } else if (nanos % 1'000 == 0) {
            out = put_digits(out, nanos / 1'000, 6);
        } else {
            out = put_digits(out, nanos, 9);
        }
    }
    // An offset of less than a minute also has zero whole minutes and is written as "Z".
    if (offset_minutes == 0) {
        *out++ = 'Z';
    } else {
        // The sign is written separately because put_digits cannot take a negative value.
        const std::int64_t magnitude = offset_minutes < 0 ? -offset_minutes : offset_minutes;
        *out++ = offset_minutes < 0 ? '-' : '+';
        out = put_digits(out, magnitude / 60 % 100, 2);
        *out++ = ':';
        out = put_digits(out, magnitude % 60, 2);
    }
    return std::string(buffer.data(), out);
}

// The offset in the text only shifts the instant; it is not passed on to the LocalDateTime that is
// returned.
std::expected<LocalDateTime, std::string> parse_rfc3339(std::string_view text) {
    const auto fields = read_fields(text);
    if (!fields) {
        return std::unexpected(std::string(describe(fields.error())));
    }
    // Impossible dates can be built here without harm; ok() finds them, such as 30 February,
    // before the conversion to days.
    const std::chrono::year_month_day ymd{std::chrono::year{fields->year},
                                          std::chrono::month{static_cast<unsigned>(fields->month)},
                                          std::chrono::day{static_cast<unsigned>(fields->day)}};
    // A leap second (60) is accepted and counted into the next minute.
    if (!ymd.ok() || fields->hour > 23 || fields->minute > 59 || fields->second > 60) {
        return std::unexpected(std::string(describe(Failure::out_of_range)));
    }
    const std::int64_t days = std::chrono::sys_days{ymd}.time_since_epoch().count();
    // The offset is subtracted because a clock east of Greenwich runs ahead:
    // "2024-01-01T00:00:00+01:00" is 1,704,067,200 - 3,600 = 1,704,063,600.
    std::int64_t seconds = days * seconds_per_day + fields->hour * 3600 + fields->minute * 60 +
                           fields->second - fields->offset_seconds;
    std::int64_t nanos = fields->nanos;
    // Borrow a second for a negative instant, so that the earliest representable one does not
    // overflow on the way.
    if (seconds < 0 && nanos > 0) {
        // Half a second before 1970 arrives as -1 second and 500,000,000 nanoseconds and becomes 0
        // and -500,000,000, the same instant.
        seconds += 1;
        nanos -= nanos_per_second;
    }
    std::int64_t unix_nanos = 0;
    // Four-digit years go far beyond what 64 bits of nanoseconds can hold, so a well-formed date
    // in the year 9999 ends here as out of range.
    if (__builtin_mul_overflow(seconds, nanos_per_second, &unix_nanos) ||
        __builtin_add_overflow(unix_nanos, nanos, &unix_nanos)) {
        return std::unexpected(std::string(describe(Failure::out_of_range)));
    }
    return LocalDateTime::from_unix_nanos(unix_nanos);
}

}  // namespace nivra::dates
