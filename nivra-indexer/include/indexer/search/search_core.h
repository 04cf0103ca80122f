#pragma once

// The search itself: one range scan of the ordered index per query word, the first word
// without hits ending the search. Holds no state; one searcher serves any number of threads.

#include <string_view>
#include <vector>

#include "indexer/search/search.h"

namespace nivra {

class SearchCore final : public Search {
  public:
    std::optional<std::vector<std::uint64_t>> search(std::string_view query,
                                                     const std::vector<std::uint64_t>& ids,
                                                     const WordIndex& index) const override;
};

namespace search_core {
// The query's words: the pieces between characters with the Unicode White_Space property;
// runs of white space and white space at either end give no empty words.
std::vector<std::string_view> query_words(std::string_view query);
}  // namespace search_core

}  // namespace nivra
