/*
 * Builds the source reader the rest of the program uses: a SourceReaderCore does the work, and
 * layer_stack::wrap receives it with the metrics and trace options that go with the meter and
 * trace layers.
 */
#include "document_manager/modules/document_reader/source_reader_factory.h"

#include "document_manager/modules/document_reader/source_reader_core.h"
#include "document_manager/modules/document_reader/source_reader_meter.h"
#include "document_manager/modules/document_reader/source_reader_trace.h"
#include "shared/components/layers/layer_stack.h"

namespace nivra::source_reader_factory {

std::unique_ptr<SourceReader> create(const EngineOptions& options) {
    return layer_stack::wrap<SourceReader, SourceReaderMeter, SourceReaderTrace>(
        std::make_unique<SourceReaderCore>(), options.metrics, options.trace);
}

}  // namespace nivra::source_reader_factory
