#pragma once

// Builds the document reader with the layers that the run options ask for: the source reader
// by the same rule, the reader core over it, a timing layer when a metrics handle is present
// and a trace layer (outermost) when tracing is on.

#include <memory>

#include "document_manager/modules/document_reader/document_reader.h"
#include "render_core/engine_options.h"

namespace nivra {

// The store-side reader: shared, without a lock (reading changes nothing in it).
using SharedDocumentReader = std::shared_ptr<const DocumentReader>;

namespace document_reader_factory {

std::unique_ptr<DocumentReader> create(const EngineOptions& options);
SharedDocumentReader create_shared(const EngineOptions& options);

}  // namespace document_reader_factory
}  // namespace nivra
