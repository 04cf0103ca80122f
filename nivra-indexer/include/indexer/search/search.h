#pragma once

// Which sections of one document match a query: every query word must begin some word of a
// section's index entry.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "indexer/word_index.h"

namespace nivra {

class Search {
  public:
    virtual ~Search() = default;

    // None when some query word begins no key at all; otherwise the distinct ids of the
    // matching sections in no particular order (empty for a query without words). `ids` is
    // the document's own list of section ids.
    virtual std::optional<std::vector<std::uint64_t>> search(std::string_view query,
                                                             const std::vector<std::uint64_t>& ids,
                                                             const WordIndex& index) const = 0;

  protected:
    Search() = default;
    Search(const Search&) = default;
    Search& operator=(const Search&) = default;
};

}  // namespace nivra
