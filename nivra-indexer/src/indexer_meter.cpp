#include "indexer/indexer_meter.h"

namespace nivra {

WordIndex IndexerMeter::index() const {
    metrics::start(metrics_, "indexer.index");
    WordIndex result = inner_->index();
    metrics::stop(metrics_, "indexer.index");
    return result;
}

WordIndex IndexerMeter::index_document(const Document& document) const {
    metrics::start(metrics_, "indexer.index_document");
    WordIndex result = inner_->index_document(document);
    metrics::stop(metrics_, "indexer.index_document");
    return result;
}

}  // namespace nivra
