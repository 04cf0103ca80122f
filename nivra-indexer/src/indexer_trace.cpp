/*
 * Forwards each call to the inner indexer inside a trace scope, which ends on return or when the
 * call throws.
 */
#include "indexer/indexer_trace.h"

#include "shared/components/layers/layer_scope.h"

namespace nivra {

WordIndex IndexerTrace::index() const {
    layer_scope::Trace scope("indexer", "index");
    return inner_->index();
}

WordIndex IndexerTrace::index_document(const Document& document) const {
    layer_scope::Trace scope("indexer", "index_document");
    return inner_->index_document(document);
}

}  // namespace nivra
