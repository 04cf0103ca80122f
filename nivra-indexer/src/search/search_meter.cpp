/*
 * Forwards a search to the inner one under a meter scope. The scope is a named local, so it lasts
 * until the inner call ends.
 */
#include "indexer/search/search_meter.h"

#include "shared/components/layers/layer_scope.h"

namespace nivra {

std::optional<std::vector<std::uint64_t>> SearchMeter::search(std::string_view query,
                                                              const std::vector<std::uint64_t>& ids,
                                                              const WordIndex& index) const {
    layer_scope::Meter scope(metrics_, "search.search");
    return inner_->search(query, ids, index);
}

}  // namespace nivra
