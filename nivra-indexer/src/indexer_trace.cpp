#include "indexer/indexer_trace.h"

#include "shared/components/trace/timer.h"
#include "shared/components/trace/trace_log.h"

namespace nivra {

WordIndex IndexerTrace::index() const {
    Timer timer = Timer::start();
    trace_log::enter_inner("indexer", "index");
    WordIndex result = inner_->index();
    timer.stop();
    trace_log::exit_inner("indexer", "index", timer);
    return result;
}

WordIndex IndexerTrace::index_document(const Document& document) const {
    Timer timer = Timer::start();
    trace_log::enter_inner("indexer", "index_document");
    WordIndex result = inner_->index_document(document);
    timer.stop();
    trace_log::exit_inner("indexer", "index_document", timer);
    return result;
}

}  // namespace nivra
