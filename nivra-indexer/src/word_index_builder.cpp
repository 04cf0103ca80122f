#include "word_index_builder.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <stdexcept>

#include "layout/entry_codec.h"
#include "shared/utils/huge_pages.h"

namespace nivra {
namespace {

// An arena entry: 4 bytes that hold the last section number while the key has one section,
// else `has_list` and the index of its list (whose last section number is kept beside the
// list); the key's length (2 bytes); the key, or the arena place of the same bytes in an
// entry before it (5 bytes) when the length is marked `is_reference`. Ten million keys (a
// log's times) make every byte of this header count.
constexpr std::size_t header_size = 6;
constexpr std::uint32_t has_list = std::uint32_t{1} << 31;
constexpr std::uint16_t is_reference = std::uint16_t{1} << 15;
constexpr std::size_t reference_size = 5;

// A place in five bytes: its low 32 bits as one word, then its top byte. Nothing past the
// five is read, as an entry may end its chunk.
std::uint64_t load40(const char* at) noexcept {
    std::uint32_t low;
    std::memcpy(&low, at, sizeof low);
    return static_cast<std::uint64_t>(low) |
           (static_cast<std::uint64_t>(static_cast<unsigned char>(at[4])) << 32);
}

void store40(char* at, std::uint64_t value) noexcept {
    const auto low = static_cast<std::uint32_t>(value);
    std::memcpy(at, &low, sizeof low);
    at[4] = static_cast<char>(value >> 32);
}

std::uint32_t load32(const char* at) noexcept {
    std::uint32_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

void store32(char* at, std::uint32_t value) noexcept {
    std::memcpy(at, &value, sizeof value);
}

std::uint16_t load16(const char* at) noexcept {
    std::uint16_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// The group of a key in the ordering: by its first byte, then by its second, a key that
// ends before coming first.
std::size_t group_of(std::string_view key) noexcept {
    if (key.empty()) {
        return 0;
    }
    const auto first = static_cast<unsigned char>(key[0]);
    const std::size_t second = key.size() > 1 ? static_cast<unsigned char>(key[1]) + 1u : 0u;
    return 1 + first * 257u + second;
}
constexpr std::size_t group_count = 1 + 256 * 257;

// Eight bytes of a key from `depth` on as one number in the same order; bytes past the key's
// end count as zero, and the length left settles a tie between a key that ends there and one
// that goes on with zeros.
std::uint64_t bytes_from(std::string_view key, std::size_t depth) noexcept {
    if (key.size() >= depth + 8) {
        std::uint64_t word;
        std::memcpy(&word, key.data() + depth, sizeof word);
        return std::endian::native == std::endian::little ? __builtin_bswap64(word) : word;
    }
    std::uint64_t value = 0;
    for (std::size_t i = depth; i < depth + 8; ++i) {
        value = (value << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
    }
    return value;
}

std::uint32_t left_from(std::string_view key, std::size_t depth) noexcept {
    return key.size() > depth
               ? static_cast<std::uint32_t>(std::min<std::size_t>(key.size() - depth, 9))
               : 0;
}

}  // namespace

void WordIndexBuilder::begin_section(std::uint64_t id) {
    if (sections_.size() >= has_list) {
        throw std::length_error("a document holds more sections than its index can number");
    }
    if (!sections_.empty() && id <= sections_.back()) {
        ascending_ids_ = false;
    }
    current_ = static_cast<std::uint32_t>(sections_.size());
    sections_.push_back(id);
}

const char* WordIndexBuilder::address(KeyRef place) const noexcept {
    return chunks_[place >> chunk_bits] + (place & (chunk_size - 1));
}

std::string_view WordIndexBuilder::key_at(KeyRef place) const {
    const char* at = address(place);
    const std::uint16_t length = load16(at + 4);
    if ((length & is_reference) != 0) {
        return {address(load40(at + header_size)),
                static_cast<std::size_t>(length & ~is_reference)};
    }
    return {at + header_size, length};
}

WordIndexBuilder::KeyRef WordIndexBuilder::store(std::string_view key) {
    // A sub-word's key is most often the end of its word's key, stored just before it (the
    // sub-words of a log's times are most of its keys); the bytes are then not stored again.
    const bool reference = key.size() > reference_size && key.size() <= last_stored_.size() &&
                           last_stored_.ends_with(key);
    const std::size_t need = header_size + (reference ? reference_size : key.size());
    if (chunks_.empty() || chunk_capacity(chunks_.size() - 1) - chunk_ends_.back() < need) {
        add_chunk();
    }
    const KeyRef place = ((chunks_.size() - 1) << chunk_bits) | chunk_ends_.back();
    if (place + 1 >= (std::uint64_t{1} << place_bits)) {
        throw std::length_error("a document holds more words than its index can place");
    }
    char* at = chunks_.back() + chunk_ends_.back();
    store32(at, current_);
    const auto length =
        static_cast<std::uint16_t>(key.size() | (reference ? is_reference : std::uint16_t{0}));
    std::memcpy(at + 4, &length, sizeof length);
    if (reference) {
        store40(at + header_size,
                last_stored_place_ + header_size + (last_stored_.size() - key.size()));
    } else {
        std::memcpy(at + header_size, key.data(), key.size());
        last_stored_ = std::string_view(at + header_size, key.size());
        last_stored_place_ = place;
    }
    chunk_ends_.back() += static_cast<std::uint32_t>(need);
    return place;
}

void WordIndexBuilder::add_chunk() {
    if (chunks_.empty()) {
        first_chunk_ = std::make_unique_for_overwrite<char[]>(first_chunk_size);
        chunks_.push_back(first_chunk_.get());
    } else {
        chunks_.push_back(later_chunks_.emplace_back().data());
    }
    chunk_ends_.push_back(0);
}

bool WordIndexBuilder::add_section(KeyRef place) {
    char* at = chunks_[place >> chunk_bits] + (place & (chunk_size - 1));
    const std::uint32_t held = load32(at);
    if ((held & has_list) != 0) {
        const std::uint32_t list = held & ~has_list;
        if (list_lasts_[list] == current_) {
            return false;
        }
        entry_codec::put_number(lists_[list], current_ - list_lasts_[list]);
        list_lasts_[list] = current_;
        return true;
    }
    if (held == current_) {
        return false;
    }
    if (lists_.size() >= has_list) {
        throw std::length_error("a document holds more words than its index can place");
    }
    store32(at, has_list | static_cast<std::uint32_t>(lists_.size()));
    lists_.emplace_back();
    entry_codec::put_number(lists_.back(), held);
    entry_codec::put_number(lists_.back(), current_ - held);
    list_lasts_.push_back(current_);
    return true;
}

void WordIndexBuilder::add_all(const std::vector<std::string_view>& keys,
                               std::vector<KeyRef>& added) {
    while ((keys_ + keys.size()) * 4 > slots_.size() * 3) {
        grow();
    }
    tags_.clear();
    for (const std::string_view key : keys) {
        const std::uint64_t tag = std::hash<std::string_view>{}(key) >> place_bits;
        __builtin_prefetch(&slots_[tag >> (tag_bits - slot_bits_)]);
        tags_.push_back(tag);
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (const auto place = add(keys[i], tags_[i])) {
            added.push_back(*place);
        }
    }
}

std::optional<WordIndexBuilder::KeyRef> WordIndexBuilder::add(std::string_view key,
                                                              std::uint64_t tag) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = tag >> (tag_bits - slot_bits_);; slot = (slot + 1) & mask) {
        const std::uint64_t held = slots_[slot];
        if (held == 0) {
            const KeyRef place = store(key);
            slots_[slot] = (tag << place_bits) | (place + 1);
            ++keys_;
            return place;
        }
        if ((held >> place_bits) == tag) {
            const KeyRef place = (held & ((std::uint64_t{1} << place_bits) - 1)) - 1;
            if (key_at(place) == key) {
                return add_section(place) ? std::optional<KeyRef>(place) : std::nullopt;
            }
        }
    }
}

void WordIndexBuilder::add(KeyRef key) {
    add_section(key);
}

// The slot of a key is its hash's top bits, which the slot keeps, so growing reads no key.
// Past as many slots as the kept bits can tell apart, the table does not grow further and
// only fills up more (some 200 million keys).
void WordIndexBuilder::grow() {
    const unsigned bits = slots_.empty() ? 10 : slot_bits_ + 1;
    if (bits > tag_bits) {
        if (keys_ + 1 < slots_.size()) {
            return;
        }
        throw std::length_error("a document holds more words than its index can find");
    }
    // Reserved, advised, then zeroed: a large document's table is tens of megabytes.
    std::vector<std::uint64_t> grown;
    huge_pages::reserve(grown, std::size_t{1} << bits);
    grown.resize(std::size_t{1} << bits);
    const std::size_t mask = grown.size() - 1;
    for (const std::uint64_t held : slots_) {
        if (held == 0) {
            continue;
        }
        std::size_t slot = (held >> place_bits) >> (tag_bits - bits);
        while (grown[slot] != 0) {
            slot = (slot + 1) & mask;
        }
        grown[slot] = held;
    }
    slots_ = std::move(grown);
    slot_bits_ = bits;
}

// Sorts by eight bytes at a time, reading each key once per round: the keys of a group often
// share long beginnings (the times of a log), which a comparison of whole keys would read
// again for every pair.
void WordIndexBuilder::sort_keys(std::vector<Sortable>::iterator begin,
                                 std::vector<Sortable>::iterator end, std::size_t depth) const {
    for (auto it = begin; it != end; ++it) {
        if (end - it > 16) {
            const KeyRef ahead = (it + 16)->place();
            __builtin_prefetch(chunks_[ahead >> chunk_bits] + (ahead & (chunk_size - 1)));
        }
        const std::string_view key = key_at(it->place());
        it->bytes = bytes_from(key, depth);
        it->place_and_left = (it->place_and_left & ~std::uint64_t{0xF}) | left_from(key, depth);
    }
    const auto same = [](const Sortable& a, const Sortable& b) {
        return a.bytes == b.bytes && a.left() == b.left();
    };
    // Keys that all agree on these eight bytes (the dates of a log's times) need no sort
    // here, only the next round.
    if (begin != end &&
        std::all_of(begin + 1, end, [&](const Sortable& s) { return same(s, *begin); })) {
        if (end - begin > 1 && begin->left() > 8) {
            sort_keys(begin, end, depth + 8);
        }
        return;
    }
    const auto order = [](const Sortable& a, const Sortable& b) {
        return a.bytes != b.bytes ? a.bytes < b.bytes : a.left() < b.left();
    };
    // The keys of a group often arrive in order already (a log's times, line after line).
    if (!std::is_sorted(begin, end, order)) {
        std::sort(begin, end, order);
    }
    for (auto run = begin; run != end;) {
        auto run_end = run + 1;
        while (run_end != end && run_end->bytes == run->bytes && run_end->left() == run->left()) {
            ++run_end;
        }
        // Equal so far and both going on past these eight bytes.
        if (run_end - run > 1 && run->left() > 8) {
            sort_keys(run, run_end, depth + 8);
        }
        run = run_end;
    }
}

WordIndex WordIndexBuilder::finish() && {
    std::vector<std::uint64_t>().swap(slots_);

    // Every arena place in key order, first grouped by the first two bytes.
    std::vector<std::size_t> group_starts(group_count + 1);
    // Each entry's header is read once, for its key and for where the next entry starts.
    const auto for_each_place = [this](auto&& visit) {
        for (std::size_t chunk = 0; chunk < chunks_.size(); ++chunk) {
            const char* const base = chunks_[chunk];
            for (std::size_t offset = 0; offset < chunk_ends_[chunk];) {
                const char* at = base + offset;
                const std::uint16_t length = load16(at + 4);
                const bool reference = (length & is_reference) != 0;
                const std::size_t size = length & ~is_reference;
                const char* bytes =
                    reference ? address(load40(at + header_size)) : at + header_size;
                visit((chunk << chunk_bits) | offset, std::string_view(bytes, size));
                offset += header_size + (reference ? reference_size : size);
            }
        }
    };
    for_each_place([&](KeyRef, std::string_view key) { ++group_starts[group_of(key) + 1]; });
    for (std::size_t group = 1; group <= group_count; ++group) {
        group_starts[group] += group_starts[group - 1];
    }
    WordIndex index;
    index.sections_ = std::move(sections_);
    index.ascending_ids_ = ascending_ids_;
    entry_codec::EntryWriter writer(index.entries_, index.blocks_);
    std::size_t largest = 0;
    for (std::size_t g = 0; g < group_count; ++g) {
        largest = std::max(largest, group_starts[g + 1] - group_starts[g]);
    }
    // The places are put in order a run of groups at a time, each run holding about a
    // quarter of the keys (or the largest group): a few more passes over the arena, which
    // read it in order, and the list of places is a quarter of the keys instead of all.
    const std::size_t run_size = std::max(largest, keys_ / order_runs + 1);
    std::vector<KeyRef> order;
    order.reserve(run_size);
    std::vector<Sortable> group;
    group.reserve(largest);
    std::vector<std::size_t> next;
    std::string single;
    for (std::size_t first = 0; first < group_count;) {
        std::size_t last = first + 1;
        while (last < group_count && group_starts[last + 1] - group_starts[first] <= run_size) {
            ++last;
        }
        const std::size_t base = group_starts[first];
        order.resize(group_starts[last] - base);
        next.assign(group_starts.begin() + static_cast<std::ptrdiff_t>(first),
                    group_starts.begin() + static_cast<std::ptrdiff_t>(last));
        if (!order.empty()) {
            for_each_place([&](KeyRef place, std::string_view key) {
                const std::size_t g = group_of(key);
                if (g >= first && g < last) {
                    order[next[g - first]++ - base] = place;
                }
            });
        }
        for (std::size_t g = first; g < last; ++g) {
            group.clear();
            for (std::size_t i = group_starts[g]; i < group_starts[g + 1]; ++i) {
                group.push_back({0, order[i - base] << 4});
            }
            sort_keys(group.begin(), group.end(), 2);
            for (std::size_t i = 0; i < group.size(); ++i) {
                const Sortable& entry = group[i];
                if (i + 16 < group.size()) {
                    const KeyRef ahead = group[i + 16].place();
                    __builtin_prefetch(chunks_[ahead >> chunk_bits] + (ahead & (chunk_size - 1)));
                }
                const char* at =
                    chunks_[entry.place() >> chunk_bits] + (entry.place() & (chunk_size - 1));
                const std::uint32_t held = load32(at);
                if ((held & has_list) == 0) {
                    single.clear();
                    entry_codec::put_number(single, held);
                    writer.add(key_at(entry.place()), single);
                } else {
                    const std::uint32_t list = held & ~has_list;
                    writer.add(key_at(entry.place()), lists_[list]);
                    std::string().swap(lists_[list]);
                }
            }
        }
        first = last;
    }
    index.size_ = writer.finish();
    return index;
}

}  // namespace nivra
