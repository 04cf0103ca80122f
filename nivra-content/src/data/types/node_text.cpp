#include "content/data/types/node_text.h"

#include <cstring>
#include <new>

#include "content/data/types/node_memory.h"

namespace nivra {

namespace {

std::size_t block_size(std::size_t length) noexcept {
    return sizeof(std::uint64_t) + length;
}

void* untagged_block(std::uintptr_t bits) noexcept {
    return node_memory::untagged(bits);
}

}  // namespace

NodeText::NodeText(std::string_view text) {
    if (text.empty()) {
        return;
    }
    const std::size_t size = block_size(text.size());
    std::uintptr_t bits = node_memory::allocate(size);
    if (bits == 0) {
        // The heap aligns to 16, so the chunk tag bit is clear.
        bits = reinterpret_cast<std::uintptr_t>(::operator new(size));
    }
    auto* block = static_cast<char*>(untagged_block(bits));
    const Length length = text.size();
    std::memcpy(block, &length, sizeof length);
    std::memcpy(block + sizeof length, text.data(), text.size());
    bits_ = bits;
}

NodeText::~NodeText() {
    if (bits_ == 0) {
        return;
    }
    if ((bits_ & node_memory::kChunkBit) != 0) {
        node_memory::release(bits_, block_size(length()));
    } else {
        ::operator delete(untagged_block(bits_));
    }
}

std::size_t NodeText::length() const noexcept {
    Length length;
    std::memcpy(&length, untagged_block(bits_), sizeof length);
    return static_cast<std::size_t>(length);
}

const char* NodeText::bytes() const noexcept {
    return static_cast<const char*>(untagged_block(bits_)) + sizeof(Length);
}

}  // namespace nivra
