#include "content/data/types/node_memory.h"

#include <atomic>
#include <new>

#include "shared/utils/huge_pages.h"

#if defined(__SANITIZE_ADDRESS__)
#define NIVRA_NODE_MEMORY_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NIVRA_NODE_MEMORY_ASAN 1
#endif
#endif

#ifdef NIVRA_NODE_MEMORY_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace nivra {

namespace {

// A huge page: a chunk is aligned to its size, so the chunk of an address is that address
// with its low bits cleared. Only the pages written to are resident, so the first chunk of a
// small document costs little more than what it holds.
constexpr std::size_t kChunkBytes = 2 * 1024 * 1024;
// Larger boxes and lists come from the heap: a chunk is for the many small ones.
constexpr std::size_t kLargestPiece = 1024;
constexpr std::size_t kHeapListAlignment = 16;

// The start of every chunk: how many pieces it holds, plus `kFillingBias` while a scope fills
// it. The filling scope counts the pieces it cuts on its own and adds them when it leaves the
// chunk, so a new piece costs no atomic operation; the bias is larger than any chunk's number
// of pieces, so pieces dropped meanwhile can never bring the count to zero.
struct alignas(16) ChunkHeader {
    std::atomic<std::size_t> live;
};
constexpr std::size_t kFillingBias = std::size_t{1} << 32;

thread_local NodeMemoryScope* open_scope = nullptr;

// Dropped pieces and the unused rest of a chunk are poisoned under the address sanitizer, so
// that a use after a box or list was dropped is still caught inside a chunk.
void poison(void* at, std::size_t size) noexcept {
#ifdef NIVRA_NODE_MEMORY_ASAN
    ASAN_POISON_MEMORY_REGION(at, size);
#else
    (void)at;
    (void)size;
#endif
}

void unpoison(void* at, std::size_t size) noexcept {
#ifdef NIVRA_NODE_MEMORY_ASAN
    ASAN_UNPOISON_MEMORY_REGION(at, size);
#else
    (void)at;
    (void)size;
#endif
}

// Frees what an aligned `operator new` gave, passing the size where the compiler has sized
// deallocation (clang leaves it off by default).
void free_aligned(void* block, std::size_t size, std::align_val_t alignment) noexcept {
#ifdef __cpp_sized_deallocation
    ::operator delete(block, size, alignment);
#else
    (void)size;
    ::operator delete(block, alignment);
#endif
}

std::size_t rounded(std::size_t size) noexcept {
    return (size + node_memory::kAlignment - 1) & ~(node_memory::kAlignment - 1);
}

ChunkHeader* header_of(const void* address) noexcept {
    const auto start = reinterpret_cast<std::uintptr_t>(address) & ~(kChunkBytes - 1);
    return std::launder(reinterpret_cast<ChunkHeader*>(start));
}

// `huge`: the document has already filled a chunk, so it is large enough that a huge page,
// one page fault where small pages take 512, is worth its memory.
std::byte* new_chunk(bool huge) noexcept {
    auto* chunk = static_cast<std::byte*>(
        ::operator new (kChunkBytes, std::align_val_t{kChunkBytes}, std::nothrow));
    if (chunk == nullptr) {
        return nullptr;
    }
    if (huge) {
        huge_pages::advise(chunk, kChunkBytes);
    }
    ::new (chunk) ChunkHeader{kFillingBias};
    poison(chunk + sizeof(ChunkHeader), kChunkBytes - sizeof(ChunkHeader));
    return chunk;
}

// Takes `count` off the chunk's count, returning the chunk when that was all of it.
void drop_count(ChunkHeader* header, std::size_t count = 1) noexcept {
    if (header->live.fetch_sub(count, std::memory_order_acq_rel) == count) {
        auto* chunk = reinterpret_cast<std::byte*>(header);
        header->~ChunkHeader();
        unpoison(chunk, kChunkBytes);
        free_aligned(chunk, kChunkBytes, std::align_val_t{kChunkBytes});
    }
}

// Bytes to skip at `at` so that a piece of the kind starts where it must.
std::size_t skew(const std::byte* at, bool list) noexcept {
    return list && (reinterpret_cast<std::uintptr_t>(at) & 15) != 8 ? 8 : 0;
}

void release_piece(void* at, std::size_t size) noexcept {
    poison(at, size);
    drop_count(header_of(at));
}

}  // namespace

struct NodeMemoryAccess {
    static bool take_chunk(NodeMemoryScope& scope) noexcept {
        std::byte* chunk = new_chunk(scope.chunks_taken_ > 0);
        if (chunk == nullptr) {
            return false;
        }
        leave_chunk(scope);
        scope.chunk_ = chunk;
        scope.next_ = chunk + sizeof(ChunkHeader);
        scope.end_ = chunk + kChunkBytes;
        ++scope.chunks_taken_;
        return true;
    }

    // Trades the filling bias for the pieces the scope cut from its chunk.
    static void leave_chunk(NodeMemoryScope& scope) noexcept {
        if (scope.chunk_ != nullptr) {
            drop_count(header_of(scope.chunk_), kFillingBias - scope.pieces_cut_);
            scope.pieces_cut_ = 0;
        }
    }

    // A list starts 8 bytes past a multiple of 16 (a box anywhere on 8), so that freeing it
    // can tell it from a heap list.
    static void* allocate(std::size_t size, bool list) noexcept {
        NodeMemoryScope* scope = open_scope;
        if (scope == nullptr || size > kLargestPiece) {
            return nullptr;
        }
        if (scope->chunk_ == nullptr && !take_chunk(*scope)) {
            return nullptr;
        }
        if (static_cast<std::size_t>(scope->end_ - scope->next_) <
            skew(scope->next_, list) + size) {
            if (!take_chunk(*scope)) {
                return nullptr;
            }
        }
        std::byte* at = scope->next_ + skew(scope->next_, list);
        scope->next_ = at + size;
        ++scope->pieces_cut_;
        unpoison(at, size);
        return at;
    }

    static void close(NodeMemoryScope& scope) noexcept { leave_chunk(scope); }
};

NodeMemoryScope::NodeMemoryScope() noexcept : outer_(open_scope) {
    open_scope = this;
}

NodeMemoryScope::~NodeMemoryScope() {
    NodeMemoryAccess::close(*this);
    open_scope = outer_;
}

namespace node_memory {

std::uintptr_t allocate(std::size_t size) {
    if (void* at = NodeMemoryAccess::allocate(rounded(size), false)) {
        return reinterpret_cast<std::uintptr_t>(at) | kChunkBit;
    }
    return reinterpret_cast<std::uintptr_t>(::operator new(size));
}

void release(std::uintptr_t tagged, std::size_t size) noexcept {
    if ((tagged & kChunkBit) != 0) {
        release_piece(untagged(tagged), rounded(size));
    } else {
        ::operator delete(untagged(tagged));
    }
}

void* allocate_list(std::size_t size) {
    if (void* at = NodeMemoryAccess::allocate(rounded(size), true)) {
        return at;
    }
    void* list = ::operator new (size, std::align_val_t{kHeapListAlignment});
    // The top-level list of a large document: a log's million sections fill 24 MB of it.
    huge_pages::advise(list, size);
    return list;
}

void release_list(void* list, std::size_t size) noexcept {
    if ((reinterpret_cast<std::uintptr_t>(list) & 15) == 8) {
        release_piece(list, rounded(size));
    } else {
        free_aligned(list, size, std::align_val_t{kHeapListAlignment});
    }
}

}  // namespace node_memory

}  // namespace nivra
