#pragma once

// Gathers the keys of a document's sections, one section after the other, and writes the
// word index once at the end.
//
// While gathering, every key is stored once in an arena of chunks (growing it never moves what
// it holds; a key that ends the key stored before it, as a sub-word ends its word, points into
// those bytes instead), with the number of the last section that got it and, from the second
// section on, a list of its section numbers. An open-addressing table of arena places, each
// tagged with the top bits of its key's hash, finds a key again; since the places in the table
// are taken from those same bits, the table grows without reading a key. At the end the table
// goes and the keys are put in order: grouped by their first two bytes in passes over the arena
// (one to count the groups, then one for each run of groups that holds about a quarter of the
// keys), each group then sorted eight bytes at a time.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "indexer/word_index.h"
#include "shared/utils/huge_pages.h"

namespace nivra {

class WordIndexBuilder {
  public:
    // A key's place in the arena.
    using KeyRef = std::uint64_t;

    // Starts the next section; the keys added from now on go to it.
    void begin_section(std::uint64_t id);

    // Adds the current section under each key, appending to `added` the places of the keys
    // the section did not have yet. The table slots of all the keys are loaded together, not
    // one miss at a time.
    void add_all(const std::vector<std::string_view>& keys, std::vector<KeyRef>& added);
    // Adds the current section under a key added before, by its place.
    void add(KeyRef key);

    WordIndex finish() &&;

    // One index of the parts of a document indexed apart, given in section order: the keys
    // of all parts in order, each with the sections of every part that has it. The parts'
    // entries are let go piece by piece as they are read, so the join holds little more than
    // the index it writes. Ranges of keys are joined on as many threads as there are parts.
    // Gives the same entries as one builder given all the sections.
    static WordIndex join(std::vector<WordIndex> parts);

  private:
    // The chunks after the first are huge pages of their own: the keys are read back
    // scattered while they are found and sorted, and ten million of them fill hundreds of
    // megabytes. The first is a small one from the heap, which holds the keys of most
    // documents.
    static constexpr unsigned chunk_bits = 21;
    static constexpr std::size_t chunk_size = std::size_t{1} << chunk_bits;
    static_assert(chunk_size == huge_pages::kSize);
    static constexpr std::size_t first_chunk_size = std::size_t{64} << 10;
    // A table slot: the top bits of the key's hash above its arena place plus one (0 marks an
    // empty slot).
    static constexpr unsigned place_bits = 36;
    static constexpr unsigned tag_bits = 64 - place_bits;
    // The keys are put in order in about this many runs of groups.
    static constexpr std::size_t order_runs = 4;

    // The key's place when the current section did not have the key yet.
    std::optional<KeyRef> add(std::string_view key, std::uint64_t tag);
    KeyRef store(std::string_view key);
    std::string_view key_at(KeyRef place) const;
    const char* address(KeyRef place) const noexcept;
    // Adds the current section to a stored key; false when it had the key already.
    bool add_section(KeyRef place);
    void grow();

    // A key being sorted: eight of its bytes as a number, and its place together with how
    // many bytes it has left from them (at most 9, in the low four bits), in 16 bytes.
    struct Sortable {
        std::uint64_t bytes;
        std::uint64_t place_and_left;

        KeyRef place() const noexcept { return place_and_left >> 4; }
        std::uint32_t left() const noexcept {
            return static_cast<std::uint32_t>(place_and_left & 0xF);
        }
    };
    void sort_keys(std::vector<Sortable>::iterator begin, std::vector<Sortable>::iterator end,
                   std::size_t depth) const;

    void add_chunk();
    std::size_t chunk_capacity(std::size_t chunk) const noexcept {
        return chunk == 0 ? first_chunk_size : chunk_size;
    }

    // The chunks' addresses, then what holds them.
    std::vector<char*> chunks_;
    std::unique_ptr<char[]> first_chunk_;
    std::vector<huge_pages::Block> later_chunks_;
    std::vector<std::uint32_t> chunk_ends_;
    std::vector<std::uint64_t> slots_;
    std::vector<std::uint64_t> tags_;
    unsigned slot_bits_ = 0;
    std::size_t keys_ = 0;
    std::vector<std::string> lists_;
    // The last section number in each list.
    std::vector<std::uint32_t> list_lasts_;
    std::vector<std::uint64_t> sections_;
    std::uint32_t current_ = 0;
    // The last key stored with its own bytes, which the keys after it may point into.
    std::string_view last_stored_;
    KeyRef last_stored_place_ = 0;
    bool ascending_ids_ = true;
};

}  // namespace nivra
