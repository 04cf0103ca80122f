#pragma once

// Calendar arithmetic that the date helpers share: instants before 1970 must round towards
// the earlier second and day, which plain integer division does not do.

#include <cstdint>

namespace nivra::dates::arithmetic {

inline constexpr std::int64_t nanos_per_second = 1'000'000'000;
inline constexpr std::int64_t seconds_per_day = 86'400;

// The quotient rounded towards negative infinity.
constexpr std::int64_t floor_div(std::int64_t value, std::int64_t divisor) noexcept {
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

}  // namespace nivra::dates::arithmetic
