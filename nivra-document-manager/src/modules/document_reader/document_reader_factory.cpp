#include "document_manager/modules/document_reader/document_reader_factory.h"

#include "document_manager/modules/document_reader/document_reader_core.h"
#include "document_manager/modules/document_reader/document_reader_meter.h"
#include "document_manager/modules/document_reader/document_reader_trace.h"
#include "document_manager/modules/document_reader/source_reader_factory.h"

namespace nivra::document_reader_factory {

std::unique_ptr<DocumentReader> create(const EngineOptions& options) {
    std::unique_ptr<DocumentReader> reader =
        std::make_unique<DocumentReaderCore>(source_reader_factory::create(options), options);
    if (options.metrics) {
        reader = std::make_unique<DocumentReaderMeter>(std::move(reader), options.metrics);
    }
    if (options.trace) {
        reader = std::make_unique<DocumentReaderTrace>(std::move(reader));
    }
    return reader;
}

SharedDocumentReader create_shared(const EngineOptions& options) {
    return create(options);
}

}  // namespace nivra::document_reader_factory
