#include "indexer/search/search_core.h"

#include <algorithm>

#include "shared/utils/utf8.h"

namespace nivra {
namespace {

// The characters with the Unicode White_Space property.
constexpr bool is_query_white_space(char32_t c) noexcept {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

using Ids = std::vector<std::uint64_t>;

// Walks the smaller list and keeps the ids that the larger one holds.
Ids intersect(const Ids& a, const Ids& b) {
    const Ids& small = a.size() <= b.size() ? a : b;
    const Ids& large = a.size() <= b.size() ? b : a;
    Ids kept;
    for (const std::uint64_t id : small) {
        if (std::binary_search(large.begin(), large.end(), id)) {
            kept.push_back(id);
        }
    }
    return kept;
}

}  // namespace

std::vector<std::string_view> search_core::query_words(std::string_view query) {
    std::vector<std::string_view> words;
    std::size_t word_start = 0;
    std::size_t pos = 0;
    while (pos < query.size()) {
        const std::size_t start = pos;
        if (!is_query_white_space(utf8::decode(query, pos))) {
            continue;
        }
        if (start > word_start) {
            words.push_back(query.substr(word_start, start - word_start));
        }
        word_start = pos;
    }
    if (word_start < query.size()) {
        words.push_back(query.substr(word_start));
    }
    return words;
}

std::optional<std::vector<std::uint64_t>> SearchCore::search(std::string_view query,
                                                             const std::vector<std::uint64_t>&,
                                                             const WordIndex& index) const {
    Ids matches;
    bool first = true;
    for (const std::string_view word : search_core::query_words(query)) {
        // Cut as the keys are, so that a word longer than any key still finds the keys it
        // begins with.
        const Ids hits = index.ids_with_prefix(WordIndex::key(word));
        if (hits.empty()) {
            return std::nullopt;
        }
        matches = first ? hits : intersect(matches, hits);
        first = false;
    }
    return matches;
}

}  // namespace nivra
