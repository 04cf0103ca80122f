#pragma once

// A hash map keyed by text that is looked up with a string_view, without building a string.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace nivra {

// FNV-1a: the keys are short words, for which an inline loop beats the library's
// out-of-line hash of std::string_view. The call operator is deliberately not noexcept:
// libstdc++ then stores each key's hash in its node, so that a lookup does not hash the keys
// of a bucket's chain again (it is most of the cost of a lookup otherwise).
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        std::uint64_t hash = 0xcbf29ce484222325ULL;
        for (const char c : text) {
            hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
        }
        return static_cast<std::size_t>(hash);
    }
};

template <typename V>
using TextMap = std::unordered_map<std::string, V, TextHash, std::equal_to<>>;

}  // namespace nivra
