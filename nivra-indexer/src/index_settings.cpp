/*
 * Maps setting words, lower-cased first, to a scope or a depth. A word outside the accepted
 * spellings gives nullopt, not an error, so the caller can keep its own fallback.
 */
#include "indexer/index_settings.h"

#include <string>

#include "shared/utils/strings.h"

namespace nivra {

std::optional<IndexScope> index_scope::parse(std::string_view text) {
    const std::string keyword = strings::to_lower(text);
    if (keyword == "all") {
        return IndexScope::All;
    }
    if (keyword == "tag" || keyword == "tags") {
        return IndexScope::Tags;
    }
    if (keyword == "title" || keyword == "titles" || keyword == "heading" ||
        keyword == "headings") {
        return IndexScope::Titles;
    }
    if (keyword == "none") {
        return IndexScope::None;
    }
    // Not the same as None, which is a value asked for by name; empty text ends here too.
    return std::nullopt;
}

std::optional<IndexTo> index_to::parse(std::string_view text) {
    const std::string keyword = strings::to_lower(text);
    if (keyword == "word") {
        return IndexTo::Word;
    }
    if (keyword == "subword" || keyword == "sub-word") {
        return IndexTo::SubWord;
    }
    return std::nullopt;
}

}  // namespace nivra
