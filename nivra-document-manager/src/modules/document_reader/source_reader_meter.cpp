/*
 * Forwards a read to the inner reader under a timing that the scope's destructor stops, even if
 * the call throws.
 */
#include "document_manager/modules/document_reader/source_reader_meter.h"

#include "shared/components/layers/layer_scope.h"

namespace nivra {

std::expected<std::string, SourceError> SourceReaderMeter::read(const Source& source) const {
    layer_scope::Meter scope(metrics_, "source_reader.read");
    return inner_->read(source);
}

}  // namespace nivra
