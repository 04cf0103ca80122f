#pragma once

// The byte layout of the word index's entries, written by the builder and read by the index.
//
// An entry is: the length of the prefix it shares with the key before it (0 at the start of
// a block), the length of the rest, the rest, the length of its section list in bytes, and
// the list: the first section number, then the distance from each number to the one before.
// All numbers are written in 7-bit groups, low group first, the high bit marking that another
// group follows.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nivra::entry_codec {

inline constexpr std::size_t block_size = 16;

// The most bytes a number takes.
inline constexpr std::size_t max_number_size = 10;

// Writes a number at `at`, which has room for `max_number_size` bytes; returns its end.
inline char* write_number(char* at, std::uint64_t value) noexcept {
    while (value >= 0x80) {
        *at++ = static_cast<char>((value & 0x7F) | 0x80);
        value >>= 7;
    }
    *at++ = static_cast<char>(value);
    return at;
}

inline void put_number(std::string& out, std::uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<char>((value & 0x7F) | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<char>(value));
}

// Reads a number written by `put_number`; the index reads only what it wrote itself.
inline std::uint64_t get_number(const char*& at) noexcept {
    std::uint64_t value = 0;
    for (unsigned shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*at++);
        value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        if (byte < 0x80) {
            return value;
        }
    }
}

// Where a block begins: the piece of the entries that holds it, and its offset there.
inline constexpr unsigned offset_bits = 40;

inline std::uint64_t block_at(std::size_t piece, std::size_t offset) noexcept {
    return (static_cast<std::uint64_t>(piece) << offset_bits) | offset;
}
inline std::size_t piece_of(std::uint64_t block) noexcept {
    return static_cast<std::size_t>(block >> offset_bits);
}
inline std::size_t offset_of(std::uint64_t block) noexcept {
    return static_cast<std::size_t>(block & ((std::uint64_t{1} << offset_bits) - 1));
}

// Appends entries in key order, starting a block every `block_size` entries. The entries are
// kept in pieces of about `piece_size` bytes, cut only where a block begins, so that a large
// index is never copied whole to grow and holds no more than a piece of spare room.
class EntryWriter {
  public:
    static constexpr std::size_t piece_size = std::size_t{1} << 20;
    // Room for a piece and the block that ends it past `piece_size`, unless that block is
    // unusually large.
    static constexpr std::size_t piece_capacity = piece_size + piece_size / 16;

    EntryWriter(std::vector<std::string>& pieces, std::vector<std::uint64_t>& blocks)
        : pieces_(pieces), blocks_(blocks) {}

    // `sections` is the encoded section list.
    void add(std::string_view key, std::string_view sections) {
        std::size_t shared = 0;
        if (count_ % block_size == 0) {
            if (pieces_.empty() || pieces_.back().size() >= piece_size) {
                if (!pieces_.empty()) {
                    pieces_.back().shrink_to_fit();
                }
                // Sized once, and copied once to its size when done: a piece grown by doubling
                // would copy itself some twenty times.
                pieces_.emplace_back().reserve(piece_capacity);
            }
            blocks_.push_back(block_at(pieces_.size() - 1, pieces_.back().size()));
        } else {
            const std::size_t most = std::min(key.size(), previous_.size());
            shared = static_cast<std::size_t>(
                std::mismatch(key.begin(), key.begin() + most, previous_.begin()).first -
                key.begin());
        }
        const std::string_view rest = key.substr(shared);
        std::string& out = pieces_.back();
        // Most entries are a few bytes of key and of sections: those are put together first
        // and go in with one append.
        char entry[small_entry_size];
        if (rest.size() + sections.size() <= small_entry_size - 3 * max_number_size) {
            char* at = write_number(write_number(entry, shared), rest.size());
            at = std::copy(rest.begin(), rest.end(), at);
            at = write_number(at, sections.size());
            at = std::copy(sections.begin(), sections.end(), at);
            out.append(entry, at);
        } else {
            out.append(entry, write_number(write_number(entry, shared), rest.size()));
            out.append(rest);
            out.append(entry, write_number(entry, sections.size()));
            out.append(sections);
        }
        // Only the bytes after the shared ones change.
        previous_.resize(shared);
        previous_.append(key.substr(shared));
        ++count_;
    }

    // Gives the last piece back its spare room; the count of entries written.
    std::size_t finish() {
        if (!pieces_.empty()) {
            pieces_.back().shrink_to_fit();
        }
        return count_;
    }

  private:
    static constexpr std::size_t small_entry_size = 128;

    std::vector<std::string>& pieces_;
    std::vector<std::uint64_t>& blocks_;
    std::string previous_;
    std::size_t count_ = 0;
};

// Reads the entries from where a block begins, one after the other, to the end of the index.
class EntryReader {
  public:
    EntryReader(const std::vector<std::string>& pieces, std::uint64_t block)
        : pieces_(pieces), piece_(piece_of(block)) {
        at_ = pieces_[piece_].data() + offset_of(block);
        end_ = pieces_[piece_].data() + pieces_[piece_].size();
    }

    bool at_end() const noexcept { return at_ == end_ && piece_ + 1 == pieces_.size(); }

    // Moves to the next entry; only while not at the end.
    void next() {
        if (at_ == end_) {
            ++piece_;
            at_ = pieces_[piece_].data();
            end_ = at_ + pieces_[piece_].size();
        }
        const std::size_t shared = get_number(at_);
        const std::size_t rest = get_number(at_);
        key_.resize(shared);
        key_.append(at_, rest);
        at_ += rest;
        const std::size_t bytes = get_number(at_);
        sections_ = std::string_view(at_, bytes);
        at_ += bytes;
    }

    std::string_view key() const noexcept { return key_; }
    // The piece that holds the current entry; the pieces before it are no longer read.
    std::size_t piece() const noexcept { return piece_; }
    // The encoded section list of the current entry.
    std::string_view sections() const noexcept { return sections_; }

  private:
    const std::vector<std::string>& pieces_;
    std::size_t piece_;
    const char* at_;
    const char* end_;
    std::string key_;
    std::string_view sections_;
};

// Calls `visit` with each section number of an encoded list, in ascending order.
template <typename Visit>
void for_each_section(std::string_view list, Visit&& visit) {
    const char* at = list.data();
    const char* const end = at + list.size();
    std::uint64_t number = 0;
    bool first = true;
    while (at < end) {
        const std::uint64_t value = get_number(at);
        number = first ? value : number + value;
        first = false;
        visit(number);
    }
}

}  // namespace nivra::entry_codec
