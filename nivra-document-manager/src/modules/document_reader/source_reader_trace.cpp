#include "document_manager/modules/document_reader/source_reader_trace.h"

#include "shared/components/trace/timer.h"
#include "shared/components/trace/trace_log.h"

namespace nivra {

std::expected<std::string, SourceError> SourceReaderTrace::read(const Source& source) const {
    Timer timer = Timer::start();
    trace_log::enter_inner("source_reader", "read");
    auto result = inner_->read(source);
    timer.stop();
    trace_log::exit_inner("source_reader", "read", timer);
    return result;
}

}  // namespace nivra
