/*
 * A layer that is itself a Search, so callers use it like the search it wraps.
 */
#pragma once

// Times every search as "search.search".

#include <memory>

#include "indexer/search/search.h"
#include "shared/components/metrics/metrics.h"

namespace nivra {

class SearchMeter final : public Search {
  public:
    // Takes sole ownership of the inner search, which must not be null because inner()
    // dereferences it unchecked.
    SearchMeter(std::unique_ptr<Search> inner, SharedMetrics metrics)
        : inner_(std::move(inner)), metrics_(std::move(metrics)) {}

    std::optional<std::vector<std::uint64_t>> search(std::string_view query,
                                                     const std::vector<std::uint64_t>& ids,
                                                     const WordIndex& index) const override;

    // The reference is valid only as long as this layer lives.
    const Search& inner() const noexcept { return *inner_; }

  private:
    std::unique_ptr<Search> inner_;
    SharedMetrics metrics_;
};

}  // namespace nivra
