/*
 * Forwards each call to the inner indexer with a meter scope open around it, and returns the inner
 * result unchanged.
 */
#include "indexer/indexer_meter.h"

#include "shared/components/layers/layer_scope.h"

namespace nivra {

WordIndex IndexerMeter::index() const {
    layer_scope::Meter scope(metrics_, "indexer.index");
    return inner_->index();
}

WordIndex IndexerMeter::index_document(const Document& document) const {
    layer_scope::Meter scope(metrics_, "indexer.index_document");
    return inner_->index_document(document);
}

}  // namespace nivra
