/*
 * Keeps a list of attribute values in one block from node_memory, a header with the count followed
 * by the values, and refers to it by a single tagged word. A word of 0 stands for no list, which
 * is not the same as a list with no values. Copies get a block of their own, and the count in the
 * header gives the size that must be passed when the block is released.
 */
#include "content/data/types/element_attributes.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <new>
#include <utility>

#include "content/data/types/node_memory.h"
#include "debug_writer.h"

namespace nivra {

template <typename Iterator>
std::uintptr_t ElementAttributes::make(std::size_t count, Iterator first) {
    // The returned bits carry a tag, so the block is only reached through `untagged`.
    const std::uintptr_t bits = node_memory::allocate(block_size(count));
    try {
        std::uninitialized_copy_n(first, count, values_at(bits));
    } catch (...) {
        // `uninitialized_copy_n` has already destroyed the values it built, so only the block is
        // left to give back.
        node_memory::release(bits, block_size(count));
        throw;
    }
    ::new (node_memory::untagged(bits)) Header{count};
    return bits;
}

ElementAttributes::ElementAttributes(std::vector<Value> values)
    : bits_(make(values.size(), std::make_move_iterator(values.begin()))) {}

ElementAttributes::ElementAttributes(std::initializer_list<Value> values)
    : bits_(make(values.size(), values.begin())) {}

// A present list with no values is copied to a block with count 0 and stays present.
ElementAttributes::ElementAttributes(const ElementAttributes& other)
    : bits_(other.has_value() ? make(other.header().count, other.values()) : 0) {}

void ElementAttributes::drop() noexcept {
    // Read first, because the header goes away with the block.
    const std::size_t count = header().count;
    std::destroy_n(values(), count);
    node_memory::release(bits_, block_size(count));
}

// Unlike the vector constructor, an empty vector gives no list here. The vector comes back empty
// but keeps its capacity, so a caller can fill it again without allocating.
ElementAttributes ElementAttributes::take_nonempty(std::vector<Value>& values) {
    ElementAttributes attributes;
    if (!values.empty()) {
        attributes.bits_ = make(values.size(), std::make_move_iterator(values.begin()));
    }
    values.clear();
    return attributes;
}

ElementAttributes::Header& ElementAttributes::header() const noexcept {
    return *static_cast<Header*>(node_memory::untagged(bits_));
}

Value* ElementAttributes::values_at(std::uintptr_t bits) noexcept {
    return reinterpret_cast<Value*>(static_cast<std::byte*>(node_memory::untagged(bits)) +
                                    values_offset);
}

Value* ElementAttributes::values() const noexcept {
    return values_at(bits_);
}

ElementAttributes::Values ElementAttributes::operator*() const noexcept {
    return Values(values(), header().count);
}

bool operator==(const ElementAttributes& a, const ElementAttributes& b) {
    // With either side absent, the two are equal only if both are: an absent list differs from an
    // empty one.
    if (!a.has_value() || !b.has_value()) {
        return a.has_value() == b.has_value();
    }
    return std::ranges::equal(*a, *b);
}

void write_debug(std::string& out, const ElementAttributes& attributes) {
    debug::write_optional(out, attributes);
}

}  // namespace nivra
