#include "indexer/indexer_factory.h"

#include "indexer/indexer_core.h"
#include "indexer/indexer_meter.h"
#include "indexer/indexer_trace.h"

namespace nivra::indexer_factory {

std::unique_ptr<Indexer> create(const EngineOptions& options) {
    return create_with(options, IndexScope::All, IndexTo::SubWord);
}

std::unique_ptr<Indexer> create_with(const EngineOptions& options, IndexScope scope,
                                     IndexTo depth) {
    std::unique_ptr<Indexer> indexer = std::make_unique<IndexerCore>(depth, scope);
    if (options.metrics) {
        indexer = std::make_unique<IndexerMeter>(std::move(indexer), options.metrics);
    }
    if (options.trace) {
        indexer = std::make_unique<IndexerTrace>(std::move(indexer));
    }
    return indexer;
}

}  // namespace nivra::indexer_factory
