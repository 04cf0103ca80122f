#include "parser_nivra/catalogue/text_index.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace nivra {
namespace {

constexpr std::uint64_t multiplier = 0x9e3779b97f4a7c15ULL;

std::uint64_t mix(std::uint64_t hash, std::uint64_t word) noexcept {
    hash = (hash ^ word) * multiplier;
    return hash ^ (hash >> 29);
}

template <typename Word>
Word load(const char* at) noexcept {
    Word word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// The names are a few bytes long: they are hashed a word at a time, the last part with two
// overlapping loads (or three bytes under four) that together cover every byte, and the length
// goes in first, so that texts that differ anywhere hash apart. A byte-at-a-time hash spends
// a multiplication per byte.
std::uint64_t hash_text(std::string_view text) noexcept {
    const char* at = text.data();
    std::size_t left = text.size();
    std::uint64_t hash = mix(0, left);
    for (; left >= 8; at += 8, left -= 8) {
        hash = mix(hash, load<std::uint64_t>(at));
    }
    if (left >= 4) {
        const std::uint64_t head = load<std::uint32_t>(at);
        const std::uint64_t tail = load<std::uint32_t>(at + left - 4);
        hash = mix(hash, head << 32 | tail);
    } else if (left > 0) {
        const auto byte = [at](std::size_t i) -> std::uint64_t {
            return static_cast<unsigned char>(at[i]);
        };
        hash = mix(hash, byte(0) << 16 | byte(left / 2) << 8 | byte(left - 1));
    }
    hash *= multiplier;
    return hash ^ (hash >> 32);
}

// The slot is chosen by the low bits, the tag is the high half.
std::uint32_t tag_of(std::uint64_t hash) noexcept {
    return static_cast<std::uint32_t>(hash >> 32);
}

}  // namespace

TextIndex::TextIndex(std::vector<std::string> texts) : texts_(std::move(texts)) {
    // Four slots per text keep the probe sequences short, hits and misses alike.
    slots_.resize(std::bit_ceil(std::max<std::size_t>(texts_.size() * 4, 1)));
    mask_ = slots_.size() - 1;
    for (std::size_t place = 0; place < texts_.size(); ++place) {
        const std::uint64_t hash = hash_text(texts_[place]);
        std::size_t at = static_cast<std::size_t>(hash) & mask_;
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
    const std::uint64_t hash = hash_text(text);
    const std::uint32_t tag = tag_of(hash);
    for (std::size_t at = static_cast<std::size_t>(hash) & mask_;; at = (at + 1) & mask_) {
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
