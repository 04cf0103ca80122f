#pragma once

#include <cstdint>

namespace nivra {

// Blocks the calling thread for that many milliseconds.
void sleep_ms(std::uint64_t milliseconds);

}  // namespace nivra
