#pragma once

// Heap bytes in use and their peak, counted by this program's replacement of the global
// operator new and delete, together with the anonymous memory that the program maps itself
// (an index arena's huge pages). Allocations that C libraries make with malloc directly (ICU,
// PCRE2, libcurl) are not seen.

#include <cstdint>

namespace nivra::bench {

std::int64_t bytes_in_use() noexcept;
std::int64_t peak_bytes() noexcept;
std::int64_t allocation_count() noexcept;
// Starts a new peak from the bytes in use now.
void reset_peak() noexcept;

}  // namespace nivra::bench
