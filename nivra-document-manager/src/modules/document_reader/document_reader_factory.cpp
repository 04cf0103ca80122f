/*
 * Builds a document reader core on a source reader made from the same options, with meter and
 * trace layers as options.metrics and options.trace ask. create_shared() hands out the same stack
 * as a SharedDocumentReader, so both ways of creating a reader stay alike.
 */
#include "document_manager/modules/document_reader/document_reader_factory.h"

#include "document_manager/modules/document_reader/document_reader_core.h"
#include "document_manager/modules/document_reader/document_reader_meter.h"
#include "document_manager/modules/document_reader/document_reader_trace.h"
#include "document_manager/modules/document_reader/source_reader_factory.h"
#include "shared/components/layers/layer_stack.h"

namespace nivra::document_reader_factory {

std::unique_ptr<DocumentReader> create(const EngineOptions& options) {
    return layer_stack::wrap<DocumentReader, DocumentReaderMeter, DocumentReaderTrace>(
        std::make_unique<DocumentReaderCore>(source_reader_factory::create(options), options),
        options.metrics, options.trace);
}

SharedDocumentReader create_shared(const EngineOptions& options) {
    return create(options);
}

}  // namespace nivra::document_reader_factory
