/*
 * Holds a text in one word. An empty text allocates nothing, a short one sits inside the word
 * itself, and a longer one goes to a node_memory block that starts with its length.
 */
#include "content/data/types/node_text.h"

#include <cstring>

#include "content/data/types/node_memory.h"

namespace nivra {

NodeText::NodeText(std::string_view text) {
    if (text.empty()) {
        return;
    }
    if (text.size() <= kInlineCapacity) {
        bits_ = kInlineBit | (text.size() << kInlineLengthShift);
        // The first byte of the word is left to the flag and the length, so the characters start
        // at the second.
        std::memcpy(reinterpret_cast<char*>(&bits_) + 1, text.data(), text.size());
        return;
    }
    const std::size_t size = block_size(text.size());
    const std::uintptr_t bits = node_memory::allocate(size);
    auto* block = static_cast<char*>(node_memory::untagged(bits));
    const Length length = text.size();
    std::memcpy(block, &length, sizeof length);
    std::memcpy(block + sizeof length, text.data(), text.size());
    bits_ = bits;
}

NodeText::~NodeText() {
    if (bits_ == 0 || is_inline()) {
        return;
    }
    // The release needs the size used for the allocation, so the length is read back from the
    // block first.
    node_memory::release(bits_, block_size(length()));
}

// Valid only for a text held in a block, as is `bytes`: an inline word is not an address.
std::size_t NodeText::length() const noexcept {
    Length length;
    std::memcpy(&length, node_memory::untagged(bits_), sizeof length);
    return static_cast<std::size_t>(length);
}

const char* NodeText::bytes() const noexcept {
    return static_cast<const char*>(node_memory::untagged(bits_)) + sizeof(Length);
}

}  // namespace nivra
