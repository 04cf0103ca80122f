/*
 * Replaces the program's global new and delete operators and its mmap and munmap, so that a
 * benchmark can read how much memory is in use, the peak and the number of allocations. Plain and
 * aligned blocks and anonymous mappings go through add_in_use when they are obtained, and their
 * release subtracts the same measure again. The three counters are shared by the threads of the
 * process. To measure one stretch of work, call reset_peak before it and peak_bytes after it.
 */
#include "counting_allocator.h"

#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>
#include <new>

#include <malloc.h>

namespace nivra::bench {
namespace {

std::atomic<std::int64_t> in_use{0};
std::atomic<std::int64_t> peak{0};
// Only grows, and reset_peak leaves it alone, so the allocations of one stretch are the difference
// of two readings. A counted mapping adds one too.
std::atomic<std::int64_t> count{0};

void add_in_use(std::int64_t bytes) noexcept {
    const std::int64_t now = in_use.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    std::int64_t seen = peak.load(std::memory_order_relaxed);
    // A failed exchange reloads `seen`, so the loop ends once this thread has stored its value or
    // another has stored one at least as high.
    while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
    }
    count.fetch_add(1, std::memory_order_relaxed);
}

void* allocate(std::size_t size) {
    // malloc(0) may return null, which would look like a failure here; asking for one byte keeps
    // null meaning out of memory.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    // The usable size, not the requested one, since release can read the same number back from the
    // block alone.
    add_in_use(static_cast<std::int64_t>(malloc_usable_size(block)));
    return block;
}

void release(void* block) noexcept {
    if (block == nullptr) {
        return;
    }
    in_use.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(block)),
                     std::memory_order_relaxed);
    std::free(block);
}

// Rounds up to a multiple of the alignment: 100 bytes at 64 give 163 / 64 * 64 = 128.
// release_aligned repeats the sum, so it must get the size and alignment of the allocation.
std::size_t aligned_size(std::size_t size, std::align_val_t alignment) noexcept {
    const auto align = static_cast<std::size_t>(alignment);
    return (size + align - 1) / align * align;
}

// The node memory's chunks, aligned to their size. Counted at the size asked for: an aligned
// block that malloc maps on its own reports the unused rest of the mapping as usable, which
// is never touched.
void* allocate_aligned(std::size_t size, std::align_val_t alignment) {
    const std::size_t bytes = aligned_size(size, alignment);
    void* block = std::aligned_alloc(static_cast<std::size_t>(alignment), bytes);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    add_in_use(static_cast<std::int64_t>(bytes));
    return block;
}

void release_aligned(void* block, std::size_t size, std::align_val_t alignment) noexcept {
    if (block == nullptr) {
        return;
    }
    in_use.fetch_sub(static_cast<std::int64_t>(aligned_size(size, alignment)),
                     std::memory_order_relaxed);
    std::free(block);
}

// Anonymous memory that the program maps itself (the huge pages of an arena), counted at its
// size from map to unmap: start → end of each counted range. A range may be unmapped in part.
std::mutex mapped_mutex;
std::map<std::uintptr_t, std::uintptr_t>& mapped() {
    // Never destroyed, so an munmap during static destruction still finds the map. Its nodes come
    // from the counted operator new, which does not take mapped_mutex.
    static auto* ranges = new std::map<std::uintptr_t, std::uintptr_t>;
    return *ranges;
}

void count_mapped(std::uintptr_t start, std::size_t size) {
    const std::scoped_lock lock(mapped_mutex);
    mapped()[start] = start + size;
    add_in_use(static_cast<std::int64_t>(size));
}

// Takes the overlap of [start, start + size) with each recorded range out of the count and keeps
// what sticks out. With 0x1000–0x5000 recorded, unmapping 0x2000–0x3000 subtracts 0x1000 and
// leaves 0x1000–0x2000 and 0x3000–0x5000. Memory that was never recorded changes nothing.
void count_unmapped(std::uintptr_t start, std::size_t size) {
    const std::uintptr_t end = start + size;
    const std::scoped_lock lock(mapped_mutex);
    auto& ranges = mapped();
    // The first range starting after `start`; the one before it may still reach into the unmapped
    // part, hence the step back.
    auto it = ranges.upper_bound(start);
    if (it != ranges.begin()) {
        --it;
    }
    while (it != ranges.end() && it->first < end) {
        const std::uintptr_t first = it->first;
        const std::uintptr_t last = it->second;
        if (last <= start) {
            ++it;
            continue;
        }
        it = ranges.erase(it);
        const std::uintptr_t cut_from = std::max(first, start);
        const std::uintptr_t cut_to = std::min(last, end);
        in_use.fetch_sub(static_cast<std::int64_t>(cut_to - cut_from), std::memory_order_relaxed);
        if (first < cut_from) {
            ranges[first] = cut_from;
        }
        if (cut_to < last) {
            it = ranges.emplace(cut_to, last).first;
            ++it;
        }
    }
}

}  // namespace

std::int64_t bytes_in_use() noexcept {
    return in_use.load(std::memory_order_relaxed);
}
std::int64_t peak_bytes() noexcept {
    return peak.load(std::memory_order_relaxed);
}
std::int64_t allocation_count() noexcept {
    return count.load(std::memory_order_relaxed);
}
void reset_peak() noexcept {
    peak.store(in_use.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

}  // namespace nivra::bench

void* operator new(std::size_t size) {
    return nivra::bench::allocate(size);
}
void* operator new[](std::size_t size) {
    return nivra::bench::allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // The function is noexcept, so an escaping bad_alloc would end the program; callers of this
    // form expect null instead.
    try {
        return nivra::bench::allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return nivra::bench::allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void operator delete(void* block) noexcept {
    nivra::bench::release(block);
}
void operator delete[](void* block) noexcept {
    nivra::bench::release(block);
}
void operator delete(void* block, std::size_t) noexcept {
    nivra::bench::release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    nivra::bench::release(block);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return nivra::bench::allocate_aligned(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return nivra::bench::allocate_aligned(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
// Only the sized form is counted: the node memory always passes the size.
void operator delete(void* block, std::align_val_t) noexcept {
    nivra::bench::release(block);
}
void operator delete(void* block, std::size_t size, std::align_val_t alignment) noexcept {
    nivra::bench::release_aligned(block, size, alignment);
}

// The program's own calls reach these; the C library's allocator maps through its internal
// entry points, which stay uncounted here as the heap they serve is counted above.
extern "C" void* mmap(void* address, std::size_t size, int protection, int flags, int fd,
                      off_t offset) {
    // The raw system call, because calling mmap by name would come back into this function.
    const long result = ::syscall(SYS_mmap, address, size, protection, flags, fd, offset);
    if (result == -1) {
        return MAP_FAILED;
    }
    if ((flags & MAP_ANONYMOUS) != 0) {
        nivra::bench::count_mapped(static_cast<std::uintptr_t>(result), size);
    }
    return reinterpret_cast<void*>(result);
}

extern "C" int munmap(void* address, std::size_t size) {
    const long result = ::syscall(SYS_munmap, address, size);
    // A failed call leaves the mapping in place, so its bytes stay counted.
    if (result == 0) {
        nivra::bench::count_unmapped(reinterpret_cast<std::uintptr_t>(address), size);
    }
    return static_cast<int>(result);
}
