#pragma once

// The bytes of a content text, held in one word.
//
// A document is mostly texts: a log has one per line, a markdown document dozens per
// paragraph. A `std::string` costs 32 bytes in place plus a heap block of its own for anything
// longer than 15 bytes. A `NodeText` is one word: a text of up to seven bytes (a word of a
// table cell, the ", " between two styled runs) lies in the word itself; a longer one is a
// pointer to its length and bytes, cut from the parse's chunks while a `NodeMemoryScope` is
// open (see node_memory.h), from the heap otherwise; an empty text holds nothing at all. Texts
// are written whole and then only read, so there is no interface to change one in place:
// assign a new text instead.
//
// A view of a short text points into the `NodeText` itself, so it lasts only while the text
// stays where it is: read a node's text in place, and copy it before moving the node.

#include <bit>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace nivra {

class NodeText {
  public:
    // A move hands over the word, short text and all, and leaves zero behind: a text moves as
    // its bytes.
    static constexpr bool kMovesAsBytes = true;

    NodeText() noexcept = default;
    // Implicit, so that a text is made from whatever string a parser has at hand.
    NodeText(std::string_view text);
    NodeText(const std::string& text) : NodeText(std::string_view(text)) {}
    NodeText(const char* text) : NodeText(std::string_view(text)) {}

    NodeText(const NodeText& other) : NodeText(other.view()) {}
    NodeText(NodeText&& other) noexcept : bits_(std::exchange(other.bits_, 0)) {}
    // Copies or takes `other` first, then drops the old text with it.
    NodeText& operator=(NodeText other) noexcept {
        std::swap(bits_, other.bits_);
        return *this;
    }
    ~NodeText();

    std::string_view view() const noexcept { return std::string_view(data(), size()); }
    operator std::string_view() const noexcept { return view(); }
    std::string str() const { return std::string(view()); }

    const char* data() const noexcept {
        if (is_inline()) {
            return reinterpret_cast<const char*>(&bits_) + 1;
        }
        return bits_ == 0 ? "" : bytes();
    }
    std::size_t size() const noexcept {
        if (is_inline()) {
            return (bits_ >> kInlineLengthShift) & kInlineLengthMask;
        }
        return bits_ == 0 ? 0 : length();
    }
    bool empty() const noexcept { return bits_ == 0; }
    auto begin() const noexcept { return view().begin(); }
    auto end() const noexcept { return view().end(); }

    friend bool operator==(const NodeText& a, const NodeText& b) noexcept {
        return a.view() == b.view();
    }
    friend bool operator==(const NodeText& a, std::string_view b) noexcept { return a.view() == b; }
    friend bool operator==(const NodeText& a, const char* b) noexcept { return a.view() == b; }
    friend bool operator==(const NodeText& a, const std::string& b) noexcept {
        return a.view() == b;
    }
    friend std::strong_ordering operator<=>(const NodeText& a, const NodeText& b) noexcept {
        return a.view() <=> b.view();
    }

  private:
    // A short text's word: bit 1 set (no block's address has it: the heap aligns to 16 and a
    // chunk to 8), its length in bits 2 to 4 of the lowest byte and its bytes in the seven
    // bytes above that byte, which on a little-endian machine follow it in memory.
    static_assert(std::endian::native == std::endian::little);
    static constexpr std::uintptr_t kInlineBit = 2;
    static constexpr int kInlineLengthShift = 2;
    static constexpr std::uintptr_t kInlineLengthMask = 7;
    static constexpr std::size_t kInlineCapacity = sizeof(std::uintptr_t) - 1;

    bool is_inline() const noexcept { return (bits_ & kInlineBit) != 0; }

    // The length stands before the bytes. A whole word: one line of a file may be longer than
    // four gigabytes, and a chunk's pieces are cut in multiples of 8 bytes anyway.
    using Length = std::uint64_t;

    static std::size_t block_size(std::size_t length) noexcept { return sizeof(Length) + length; }
    std::size_t length() const noexcept;
    const char* bytes() const noexcept;

    // A short text's bytes, or its block's address tagged as a box is (see box.h); 0 for an
    // empty text.
    std::uintptr_t bits_ = 0;
};

inline std::string& operator+=(std::string& out, const NodeText& text) {
    return out.append(text.view());
}

}  // namespace nivra
