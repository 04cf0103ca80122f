/*
 * Forwards a search to the inner one while a trace scope is open, passing an empty optional
 * through as it passes a list of matches.
 */
#include "indexer/search/search_trace.h"

#include "shared/components/layers/layer_scope.h"

namespace nivra {

std::optional<std::vector<std::uint64_t>> SearchTrace::search(std::string_view query,
                                                              const std::vector<std::uint64_t>& ids,
                                                              const WordIndex& index) const {
    layer_scope::Trace scope("search", "search");
    return inner_->search(query, ids, index);
}

}  // namespace nivra
