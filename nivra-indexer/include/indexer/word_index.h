#pragma once

// The word index of one document: lower-cased word → ids of the sections whose indexed words
// include it. UTF-8 byte order is code-point order, so all keys that begin with a prefix form
// one contiguous range.
//
// The index is written once and then only read, so it is laid out for reading: the keys in
// order, each stored as the bytes it does not share with the key before it, in blocks of 16
// whose first keys are whole and found by a binary search. Each key's sections follow it as
// ascending section numbers (their places among the indexed sections), each the distance to
// the one before in as few bytes as it needs; one table turns numbers into ids. A log of a
// million lines, whose times and ids make some ten million keys, thus keeps about as many
// bytes as its text.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace nivra {

class WordIndexBuilder;

class WordIndex {
  public:
    using Ids = std::vector<std::uint64_t>;

    // Keys are cut to this many code points: a token of any length gives keys of bounded
    // size, and a long word is still found by its first characters.
    static constexpr std::size_t max_key_code_points = 64;

    // Applied to every word before it becomes a key, and to every query word: the full
    // Unicode lower-case mapping ("İ" becomes "i̇").
    static std::string normalise(std::string_view word);
    // The key of an indexed word or sub-word, and the text a query word is looked up by: the
    // normalised word cut to its first `max_key_code_points` code points.
    static std::string key(std::string_view word);

    // The index of the given keys and their ids, taken as they are.
    static WordIndex from_entries(const std::map<std::string, std::set<std::uint64_t>>& entries);

    std::size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }

    // The ids under every key that begins with `prefix`, sorted and distinct; empty when no
    // key begins with it.
    Ids ids_with_prefix(std::string_view prefix) const;

    // Calls `visit` with every key in order and its ids, sorted and distinct.
    void for_each_entry(const std::function<void(std::string_view, const Ids&)>& visit) const;

    // The same keys with the same ids.
    bool operator==(const WordIndex& other) const;

  private:
    friend class WordIndexBuilder;

    // The entries, in pieces cut where blocks begin.
    std::vector<std::string> entries_;
    // Where each block of entries begins: its piece and its offset there.
    std::vector<std::uint64_t> blocks_;
    // Section number → section id.
    std::vector<std::uint64_t> sections_;
    std::size_t size_ = 0;
    // Whether the ids rise with the section numbers, as the parsers number sections; when
    // not, ids are sorted (and merged) after the numbers are read.
    bool ascending_ids_ = true;
};

}  // namespace nivra
