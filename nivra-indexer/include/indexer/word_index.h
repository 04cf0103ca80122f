#pragma once

// The word index of one document: lower-cased word → ids of the sections whose indexed words
// include it. UTF-8 byte order is code-point order, so all keys that begin with a prefix form
// one contiguous range of the map.

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace nivra {

struct WordIndex {
    std::map<std::string, std::set<std::uint64_t>, std::less<>> words;

    // Applied to every word before it becomes a key, and to every query word: the full
    // Unicode lower-case mapping ("İ" becomes "i̇").
    static std::string normalise(std::string_view word);

    bool operator==(const WordIndex&) const = default;
};

}  // namespace nivra
