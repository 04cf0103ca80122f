#pragma once

// A hash map keyed by text that is looked up with a string_view, without building a string.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace nivra {

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
        return std::hash<std::string_view>{}(text);
    }
};

template <typename V>
using TextMap = std::unordered_map<std::string, V, TextHash, std::equal_to<>>;

}  // namespace nivra
