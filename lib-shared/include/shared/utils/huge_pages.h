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

// Reserves room for `count` elements in a vector or string that is about to fill it with fresh
// memory, and advises that room.
template <typename Container>
void reserve(Container& container, std::size_t count) {
    container.reserve(count);
    advise(container.data(), container.capacity() * sizeof(*container.data()));
}

// One huge page's worth of memory, aligned to it, mapped on its own and advised: a chunk of an
// arena that is filled once and dropped whole. Where huge pages are on, filling it takes one
// page fault, and reading it scattered misses the address cache less. Dropping it returns it
// all to the system at once, where the heap would keep large blocks as fragments.
class Block {
  public:
    // Throws std::bad_alloc when the system gives no memory.
    Block();
    ~Block();
    Block(Block&& other) noexcept;
    Block& operator=(Block&& other) noexcept;
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

    // `kSize` bytes, uninitialised.
    char* data() const noexcept { return data_; }

  private:
    char* data_;
};

}  // namespace nivra::huge_pages
