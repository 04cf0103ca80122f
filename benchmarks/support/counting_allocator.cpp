#include "counting_allocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include <malloc.h>

namespace nivra::bench {
namespace {

std::atomic<std::int64_t> in_use{0};
std::atomic<std::int64_t> peak{0};
std::atomic<std::int64_t> count{0};

void* allocate(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    const auto usable = static_cast<std::int64_t>(malloc_usable_size(block));
    const std::int64_t now = in_use.fetch_add(usable, std::memory_order_relaxed) + usable;
    std::int64_t seen = peak.load(std::memory_order_relaxed);
    while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
    }
    count.fetch_add(1, std::memory_order_relaxed);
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
