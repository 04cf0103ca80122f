#pragma once

// Builds the source reader core with the layers that the run options ask for: a timing layer
// when a metrics handle is present, a trace layer (outermost) when tracing is on.

#include <memory>

#include "document_manager/modules/document_reader/source_reader.h"
#include "render_core/engine_options.h"

namespace nivra::source_reader_factory {

std::unique_ptr<SourceReader> create(const EngineOptions& options);

}  // namespace nivra::source_reader_factory
