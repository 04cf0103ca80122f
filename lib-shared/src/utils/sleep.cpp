#include "shared/utils/sleep.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <thread>

namespace nivra {

void sleep_ms(std::uint64_t milliseconds) {
    // chrono's milliseconds are signed; a larger count would wrap to a negative wait.
    constexpr auto longest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    std::this_thread::sleep_for(
        std::chrono::milliseconds(static_cast<std::int64_t>(std::min(milliseconds, longest))));
}

}  // namespace nivra
