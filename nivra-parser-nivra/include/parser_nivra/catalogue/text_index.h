#pragma once

// The positions of a fixed list of distinct texts, for a table that is built once and then
// only read, on the path of every element. Open addressing in a power-of-two table kept at most
// a quarter full: a lookup hashes once, masks instead of dividing, reads one small slot and
// almost always compares a single key, where a node-based map divides by a prime and follows
// a pointer per candidate.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nivra {

class TextIndex {
  public:
    TextIndex() = default;
    // The texts must be distinct; a text's position is its place in `texts`.
    explicit TextIndex(std::vector<std::string> texts);

    std::optional<std::size_t> find(std::string_view text) const noexcept;
    std::size_t size() const noexcept { return texts_.size(); }

  private:
    // `position` is one more than the text's place, zero for a free slot; `tag` is the other
    // half of the text's hash, so that a slot of another text rarely costs a comparison.
    struct Slot {
        std::uint32_t tag = 0;
        std::uint32_t position = 0;
    };

    std::vector<std::string> texts_;
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    // The shift that leaves a hash's top bits, as many as the table's size takes.
    unsigned shift_ = 63;

    std::size_t first_slot(std::uint64_t hash) const noexcept {
        return static_cast<std::size_t>(hash >> shift_);
    }
};

}  // namespace nivra
