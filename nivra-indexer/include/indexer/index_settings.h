#pragma once

// What the indexer takes from a section (scope) and how finely it cuts words (depth). Both
// come from the metadata keys "index" and "index-to" of a document or a section.

#include <cstdint>
#include <optional>
#include <string_view>

namespace nivra {

// Ordered from widest to narrowest; a section may only narrow its document's scope.
enum class IndexScope : std::uint8_t {
    All = 0,     // every text of the section's content
    Tags = 1,    // the section's tags and its title
    Titles = 2,  // the section's title
    None = 3,    // no words of its own
};

enum class IndexTo : std::uint8_t {
    Word = 0,
    SubWord = 1,
};

namespace index_scope {
// "all"; "tag", "tags"; "title", "titles", "heading", "headings"; "none" (any letter case).
std::optional<IndexScope> parse(std::string_view text);
}  // namespace index_scope

namespace index_to {
// "word"; "subword", "sub-word" (any letter case).
std::optional<IndexTo> parse(std::string_view text);
}  // namespace index_to

}  // namespace nivra
