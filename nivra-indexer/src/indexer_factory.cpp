/*
 * Builds an indexer by handing a core to the layer stack with the metrics and trace options; the
 * short form fixes the settings at All and SubWord.
 */
#include "indexer/indexer_factory.h"

#include "indexer/indexer_core.h"
#include "indexer/indexer_meter.h"
#include "indexer/indexer_trace.h"
#include "shared/components/layers/layer_stack.h"

namespace nivra::indexer_factory {

std::unique_ptr<Indexer> create(const EngineOptions& options) {
    return create_with(options, IndexScope::All, IndexTo::SubWord);
}

std::unique_ptr<Indexer> create_with(const EngineOptions& options, IndexScope scope,
                                     IndexTo depth) {
    // The core takes depth before scope, the reverse of this function's parameters.
    return layer_stack::wrap<Indexer, IndexerMeter, IndexerTrace>(
        std::make_unique<IndexerCore>(depth, scope), options.metrics, options.trace);
}

}  // namespace nivra::indexer_factory
