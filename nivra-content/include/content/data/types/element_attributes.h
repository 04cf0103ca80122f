#pragma once

// An element's attribute values in the order written; absent when none were given.
//
// Most elements have none, so an absent list costs the element one null pointer. A present
// one is a single block that holds its count and its values: most hold one or two (a bullet's
// style and start, an indent's depth, a link's address), and a list of its own behind a box
// would cost two allocations and a vector's three words for them. The values are set when the
// list is made and read afterwards; a changed list is a new one. While a `NodeMemoryScope` is
// open, the block comes from its chunks, as boxes do.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "content/data/types/value.h"

namespace nivra {

class ElementAttributes {
  public:
    using Values = std::span<const Value>;

    ElementAttributes() noexcept = default;
    ElementAttributes(std::nullopt_t) noexcept {}
    // Present, with these values; an empty list is present too.
    ElementAttributes(std::vector<Value> values);
    ElementAttributes(std::initializer_list<Value> values);
    ElementAttributes(const ElementAttributes& other);
    // Inline, as elements are moved and dropped in large numbers and most hold no list.
    ElementAttributes(ElementAttributes&& other) noexcept : bits_(std::exchange(other.bits_, 0)) {}
    ElementAttributes& operator=(ElementAttributes other) noexcept {
        std::swap(bits_, other.bits_);
        return *this;
    }
    ~ElementAttributes() {
        if (bits_ != 0) {
            drop();
        }
    }

    // Present with the values moved out of `values`, or absent when it holds none; `values`
    // is left empty and keeps its buffer for the next element.
    static ElementAttributes take_nonempty(std::vector<Value>& values);

    bool has_value() const noexcept { return bits_ != 0; }
    explicit operator bool() const noexcept { return has_value(); }

    // The values; only for a present list.
    Values operator*() const noexcept;
    // `attributes->front()` and the like, as on the optional list this stands for.
    struct Arrow {
        Values values;
        const Values* operator->() const noexcept { return &values; }
    };
    Arrow operator->() const noexcept { return Arrow{**this}; }

    friend bool operator==(const ElementAttributes& a, const ElementAttributes& b);
    friend bool operator==(const ElementAttributes& a, std::nullopt_t) noexcept {
        return !a.has_value();
    }

  private:
    // The count, then the values from `values_offset` on.
    struct Header {
        std::size_t count;
    };
    static constexpr std::size_t values_offset = sizeof(Header);
    static_assert(values_offset % alignof(Value) == 0);

    static std::size_t block_size(std::size_t count) noexcept {
        return values_offset + count * sizeof(Value);
    }
    // A block holding the `count` values from `first` on.
    template <typename Iterator>
    static std::uintptr_t make(std::size_t count, Iterator first);
    void drop() noexcept;

    static Value* values_at(std::uintptr_t bits) noexcept;
    Header& header() const noexcept;
    Value* values() const noexcept;

    // The block's address, tagged as a box's is; 0 when absent.
    std::uintptr_t bits_ = 0;
};

void write_debug(std::string& out, const ElementAttributes& attributes);

}  // namespace nivra
