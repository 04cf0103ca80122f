/*
 * Forwards a read to the inner reader between trace entry and exit, the exit being written by the
 * scope's destructor.
 */
#include "document_manager/modules/document_reader/source_reader_trace.h"

#include "shared/components/layers/layer_scope.h"

namespace nivra {

std::expected<std::string, SourceError> SourceReaderTrace::read(const Source& source) const {
    layer_scope::Trace scope("source_reader", "read");
    return inner_->read(source);
}

}  // namespace nivra
