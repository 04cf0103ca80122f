#include "engine_app/configure/engine_factory.h"

#include "indexer/search/search_core.h"
#include "indexer/search/search_meter.h"
#include "indexer/search/search_trace.h"

namespace nivra::engine_factory {

std::unique_ptr<Search> build_search(const SharedMetrics& metrics, bool trace) {
    std::unique_ptr<Search> search = std::make_unique<SearchCore>();
    if (metrics) {
        search = std::make_unique<SearchMeter>(std::move(search), metrics);
    }
    if (trace) {
        search = std::make_unique<SearchTrace>(std::move(search));
    }
    return search;
}

}  // namespace nivra::engine_factory
