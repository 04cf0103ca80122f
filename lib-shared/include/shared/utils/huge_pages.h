#pragma once

// Advice for large blocks of fresh memory that are filled once: backed by huge pages, such a
// block takes one page fault per 2 MiB instead of one per 4 KiB, and on a virtual machine a
// page fault costs microseconds.

#include <cstddef>

namespace nivra::huge_pages {

inline constexpr std::size_t kSize = 2 * 1024 * 1024;

// Advises the whole huge pages that lie inside the `size` bytes from `start`; a range that
// holds none is left alone. Only advice: where huge pages are off, nothing changes. Call it
// before the memory is first written, since pages already touched stay as they are.
void advise(void* start, std::size_t size) noexcept;

}  // namespace nivra::huge_pages
