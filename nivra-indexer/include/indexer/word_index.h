#pragma once

// The word index of one document: lower-cased word → ids of the sections whose indexed words
// include it. UTF-8 byte order is code-point order, so all keys that begin with a prefix form
// one contiguous range of the map.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace nivra {

struct WordIndex {
    std::map<std::string, std::set<std::uint64_t>, std::less<>> words;

    // Keys are cut to this many code points: a token of any length gives keys of bounded
    // size, and a long word is still found by its first characters.
    static constexpr std::size_t max_key_code_points = 64;

    // Applied to every word before it becomes a key, and to every query word: the full
    // Unicode lower-case mapping ("İ" becomes "i̇").
    static std::string normalise(std::string_view word);
    // The key of an indexed word or sub-word, and the text a query word is looked up by: the
    // normalised word cut to its first `max_key_code_points` code points.
    static std::string key(std::string_view word);

    bool operator==(const WordIndex&) const = default;
};

}  // namespace nivra
