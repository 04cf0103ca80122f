#include "document_manager/modules/document_reader/source_reader_meter.h"

namespace nivra {

std::expected<std::string, SourceError> SourceReaderMeter::read(const Source& source) const {
    metrics::start(metrics_, "source_reader.read");
    auto result = inner_->read(source);
    metrics::stop(metrics_, "source_reader.read");
    return result;
}

}  // namespace nivra
