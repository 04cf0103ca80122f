#include "parser_nivra/catalogue/text_index.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <utility>

#include "parser_nivra/catalogue/text_map.h"

namespace nivra {
namespace {

// The slot comes from the hash's high bits, where every byte of the text has been mixed in;
// the tag is the low half.
std::uint32_t tag_of(std::uint64_t hash) noexcept {
    return static_cast<std::uint32_t>(hash);
}

}  // namespace

TextIndex::TextIndex(std::vector<std::string> texts) : texts_(std::move(texts)) {
    // Four slots per text keep the probe sequences short, hits and misses alike; two at the
    // least, so that the first slot takes at least one bit of the hash.
    slots_.resize(std::bit_ceil(std::max<std::size_t>(texts_.size() * 4, 2)));
    mask_ = slots_.size() - 1;
    shift_ = 64 - static_cast<unsigned>(std::countr_zero(slots_.size()));
    for (std::size_t place = 0; place < texts_.size(); ++place) {
        const std::uint64_t hash = TextHash{}(texts_[place]);
        std::size_t at = first_slot(hash);
        while (slots_[at].position != 0) {
            if (texts_[slots_[at].position - 1] == texts_[place]) {
                throw std::logic_error("TextIndex: a text is listed twice");
            }
            at = (at + 1) & mask_;
        }
        slots_[at] = Slot{tag_of(hash), static_cast<std::uint32_t>(place + 1)};
    }
}

std::optional<std::size_t> TextIndex::find(std::string_view text) const noexcept {
    if (slots_.empty()) {
        return std::nullopt;
    }
    const std::uint64_t hash = TextHash{}(text);
    const std::uint32_t tag = tag_of(hash);
    for (std::size_t at = first_slot(hash);; at = (at + 1) & mask_) {
        const Slot slot = slots_[at];
        if (slot.position == 0) {
            return std::nullopt;
        }
        if (slot.tag == tag && texts_[slot.position - 1] == text) {
            return slot.position - 1;
        }
    }
}

}  // namespace nivra
