#pragma once

// Memory for the boxes, texts and child lists of the trees that a parser builds.
//
// A parse makes hundreds of thousands of small boxes and lists per megabyte of input. Taken
// one by one from the heap, each costs an allocator call and a header, and a large document
// touches several times more fresh pages than its nodes need. While a `NodeMemoryScope` is
// open on a thread, the boxes and lists made on that thread are cut one after another from
// large chunks instead.
//
// A chunk counts what it holds and is returned when the last of it goes, whichever thread
// drops it, so a box or list may outlive the scope that made it, move between trees and
// documents, and be freed anywhere; nothing has to know which memory a tree came from. A
// chunk's memory is given back only as a whole: what a parse drops early leaves holes that
// last as long as their neighbours.

#include <cstddef>
#include <cstdint>

namespace nivra {

// Makes the boxes and lists of this thread come from chunks until it closes. Scopes nest: an
// inner one takes over and the outer one resumes when it closes.
class NodeMemoryScope {
  public:
    NodeMemoryScope() noexcept;
    ~NodeMemoryScope();
    NodeMemoryScope(const NodeMemoryScope&) = delete;
    NodeMemoryScope& operator=(const NodeMemoryScope&) = delete;

  private:
    friend struct NodeMemoryAccess;
    NodeMemoryScope* outer_;
    // The chunk being filled; the scope holds a count on it so that it stays while boxes
    // come and go, and counts the pieces it cuts from it itself.
    std::byte* chunk_ = nullptr;
    std::byte* next_ = nullptr;
    std::byte* end_ = nullptr;
    std::size_t pieces_cut_ = 0;
    std::uint32_t chunks_taken_ = 0;
};

namespace node_memory {

// A box's address carries in bit 0 whether it lies in a chunk; every boxed type is aligned to
// at least 8 bytes, and a heap address to 16, so the bit is free.
inline constexpr std::uintptr_t kChunkBit = 1;
inline constexpr std::size_t kAlignment = 8;

// Room for a box of `size` bytes, tagged: from the open scope's chunk, or from the heap when no
// scope is open on this thread or the box is too large for a chunk. A heap address is aligned
// to 16, so its tag bit is clear. Throws std::bad_alloc when the heap has no room.
std::uintptr_t allocate(std::size_t size);
// Ends a box of `size` bytes that `allocate` gave, wherever it lies; the last thing in a chunk
// returns the chunk.
void release(std::uintptr_t tagged, std::size_t size) noexcept;

inline void* untagged(std::uintptr_t tagged) noexcept {
    return reinterpret_cast<void*>(tagged & ~kChunkBit);
}

// A child list's buffer of `size` bytes: from the open scope's chunk when it fits, else from
// the heap. A list has no spare bits to tag, so its address tells instead: a chunk gives
// lists addresses that are 8 more than a multiple of 16, the heap gives multiples of 16.
void* allocate_list(std::size_t size);
void release_list(void* list, std::size_t size) noexcept;

}  // namespace node_memory

// The allocator of the tree's child lists.
template <typename T>
struct NodeListAllocator {
    using value_type = T;

    NodeListAllocator() noexcept = default;
    template <typename U>
    NodeListAllocator(const NodeListAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        static_assert(alignof(T) <= node_memory::kAlignment);
        return static_cast<T*>(node_memory::allocate_list(count * sizeof(T)));
    }
    void deallocate(T* list, std::size_t count) noexcept {
        node_memory::release_list(list, count * sizeof(T));
    }

    template <typename U>
    friend bool operator==(const NodeListAllocator&, const NodeListAllocator<U>&) noexcept {
        return true;
    }
};

}  // namespace nivra
