#pragma once

// The bytes of a content text, held in one word.
//
// A document is mostly texts: a log has one per line, a markdown document dozens per
// paragraph. A `std::string` costs 32 bytes in place plus a heap block of its own for anything
// longer than 15 bytes. A `NodeText` is a single pointer to its length and bytes, cut from the
// parse's chunks while a `NodeMemoryScope` is open (see node_memory.h), from the heap
// otherwise; an empty text holds nothing at all. Texts are written whole and then only read,
// so there is no interface to change one in place: assign a new text instead.

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace nivra {

class NodeText {
  public:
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

    std::string_view view() const noexcept {
        return bits_ == 0 ? std::string_view() : std::string_view(bytes(), length());
    }
    operator std::string_view() const noexcept { return view(); }
    std::string str() const { return std::string(view()); }

    const char* data() const noexcept { return bits_ == 0 ? "" : bytes(); }
    std::size_t size() const noexcept { return bits_ == 0 ? 0 : length(); }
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
    // The length stands before the bytes. A whole word: one line of a file may be longer than
    // four gigabytes, and a chunk's pieces are cut in multiples of 8 bytes anyway.
    using Length = std::uint64_t;

    static std::size_t block_size(std::size_t length) noexcept { return sizeof(Length) + length; }
    std::size_t length() const noexcept;
    const char* bytes() const noexcept;

    // The block's address, tagged as a box is (see box.h); 0 for an empty text.
    std::uintptr_t bits_ = 0;
};

inline std::string& operator+=(std::string& out, const NodeText& text) {
    return out.append(text.view());
}

}  // namespace nivra
