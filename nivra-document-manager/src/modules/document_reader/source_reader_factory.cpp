#include "document_manager/modules/document_reader/source_reader_factory.h"

#include "document_manager/modules/document_reader/source_reader_core.h"
#include "document_manager/modules/document_reader/source_reader_meter.h"
#include "document_manager/modules/document_reader/source_reader_trace.h"

namespace nivra::source_reader_factory {

std::unique_ptr<SourceReader> create(const EngineOptions& options) {
    std::unique_ptr<SourceReader> reader = std::make_unique<SourceReaderCore>();
    if (options.metrics) {
        reader = std::make_unique<SourceReaderMeter>(std::move(reader), options.metrics);
    }
    if (options.trace) {
        reader = std::make_unique<SourceReaderTrace>(std::move(reader));
    }
    return reader;
}

}  // namespace nivra::source_reader_factory
