#include "indexer/search/search_meter.h"

namespace nivra {

std::optional<std::vector<std::uint64_t>> SearchMeter::search(std::string_view query,
                                                              const std::vector<std::uint64_t>& ids,
                                                              const WordIndex& index) const {
    metrics::start(metrics_, "search.search");
    auto result = inner_->search(query, ids, index);
    metrics::stop(metrics_, "search.search");
    return result;
}

}  // namespace nivra
