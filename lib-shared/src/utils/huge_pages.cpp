/*
 * Obtains memory in blocks aligned to kSize and asks the kernel to back it with huge pages. The
 * request is a hint whose result is ignored, whereas a failed mapping throws.
 */
#include "shared/utils/huge_pages.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>
#include <utility>

namespace nivra::huge_pages {

void advise(void* start, std::size_t size) noexcept {
#ifdef MADV_HUGEPAGE
    const auto address = reinterpret_cast<std::uintptr_t>(start);
    // Rounds the start up and the end down, so that only whole kSize units are advised; a range
    // without one is skipped. The masks need kSize to be a power of two.
    const std::uintptr_t first = (address + kSize - 1) & ~(kSize - 1);
    const std::uintptr_t end = (address + size) & ~(kSize - 1);
    if (first < end) {
        ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
    }
#else
    (void)start;
    (void)size;
#endif
}

// Maps twice the size and gives back what lies outside the aligned middle: mmap promises only
// the alignment of a page.
Block::Block() {
    void* mapped =
        ::mmap(nullptr, 2 * kSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        throw std::bad_alloc();
    }
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    // Rounding up moves by at most kSize - 1 bytes, so a full aligned block always fits in the
    // double mapping.
    const std::uintptr_t aligned = (start + kSize - 1) & ~(kSize - 1);
    if (aligned > start) {
        ::munmap(mapped, aligned - start);
    }
    const std::uintptr_t end = start + 2 * kSize;
    if (aligned + kSize < end) {
        ::munmap(reinterpret_cast<void*>(aligned + kSize), end - (aligned + kSize));
    }
    data_ = reinterpret_cast<char*>(aligned);
    advise(data_, kSize);
}

Block::~Block() {
    if (data_ != nullptr) {
        ::munmap(data_, kSize);
    }
}

Block::Block(Block&& other) noexcept : data_(std::exchange(other.data_, nullptr)) {}

// The block held before passes to other and is unmapped when other is destroyed.
Block& Block::operator=(Block&& other) noexcept {
    std::swap(data_, other.data_);
    return *this;
}

}  // namespace nivra::huge_pages
