#pragma once

// Builds an indexer core with the layers that the run options ask for: a timing layer when a
// metrics handle is present, a trace layer (outermost) when tracing is on.

#include <memory>

#include "indexer/index_settings.h"
#include "indexer/indexer.h"
#include "render_core/engine_options.h"

namespace nivra::indexer_factory {

// Sub-words of every text: what a new, empty document is indexed with.
std::unique_ptr<Indexer> create(const EngineOptions& options);

// The document's own defaults, taken from its metadata by the reader.
std::unique_ptr<Indexer> create_with(const EngineOptions& options, IndexScope scope, IndexTo depth);

}  // namespace nivra::indexer_factory
