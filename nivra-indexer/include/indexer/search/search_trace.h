#pragma once

// Writes the service-layer entry and exit lines of every search (category "search").

#include <memory>

#include "indexer/search/search.h"

namespace nivra {

class SearchTrace final : public Search {
  public:
    explicit SearchTrace(std::unique_ptr<Search> inner) : inner_(std::move(inner)) {}

    std::optional<std::vector<std::uint64_t>> search(std::string_view query,
                                                     const std::vector<std::uint64_t>& ids,
                                                     const WordIndex& index) const override;

    const Search& inner() const noexcept { return *inner_; }

  private:
    std::unique_ptr<Search> inner_;
};

}  // namespace nivra
