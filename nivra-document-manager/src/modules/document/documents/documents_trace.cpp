/*
 * Wraps a documents store in a tracing layer: each method opens a layer_scope::Trace with the
 * "documents" label and its own name, then hands the call to inner_. The scope is a local object,
 * so it lives until the inner call has returned, and it is destroyed as well when that call
 * throws. Arguments and results pass through unchanged, so no decision about ids or sources is
 * taken here.
 */
#include "document_manager/modules/document/documents/documents_trace.h"

#include "shared/components/layers/layer_scope.h"

namespace nivra {

std::uint64_t DocumentsTrace::add(StoredDocument document) {
    layer_scope::Trace scope("documents", "add");
    return inner_->add(std::move(document));
}

std::optional<Source> DocumentsTrace::document_source(std::uint64_t id) const {
    // The label is a hand-written copy of the method name, so renaming a method means changing its
    // string too.
    layer_scope::Trace scope("documents", "document_source");
    return inner_->document_source(id);
}

std::vector<WrappedDocumentArc> DocumentsTrace::documents() const {
    layer_scope::Trace scope("documents", "documents");
    return inner_->documents();
}

std::vector<DocumentListEntry> DocumentsTrace::document_summaries() const {
    layer_scope::Trace scope("documents", "document_summaries");
    return inner_->document_summaries();
}

std::optional<std::uint64_t> DocumentsTrace::find_id_by_source(const Source& source) const {
    layer_scope::Trace scope("documents", "find_id_by_source");
    return inner_->find_id_by_source(source);
}

std::optional<WrappedDocumentArc> DocumentsTrace::get(std::uint64_t id) const {
    layer_scope::Trace scope("documents", "get");
    return inner_->get(id);
}

std::optional<WrappedDocumentArc> DocumentsTrace::get_wrapped(std::uint64_t id) const {
    layer_scope::Trace scope("documents", "get_wrapped");
    return inner_->get_wrapped(id);
}

std::vector<std::uint64_t> DocumentsTrace::ids() const {
    layer_scope::Trace scope("documents", "ids");
    return inner_->ids();
}

bool DocumentsTrace::is_empty() const {
    layer_scope::Trace scope("documents", "is_empty");
    return inner_->is_empty();
}

std::uint64_t DocumentsTrace::len() const {
    layer_scope::Trace scope("documents", "len");
    return inner_->len();
}

void DocumentsTrace::remove(std::uint64_t id) {
    layer_scope::Trace scope("documents", "remove");
    inner_->remove(id);
}

// Kept apart from remove() so that the inner store sees which of the two was asked for.
void DocumentsTrace::retire(std::uint64_t id) {
    layer_scope::Trace scope("documents", "retire");
    inner_->retire(id);
}

void DocumentsTrace::register_change_listener(std::unique_ptr<DocumentsChangeListener> listener) {
    layer_scope::Trace scope("documents", "register_change_listener");
    // Ownership goes on to the inner store; this layer keeps no pointer to the listener.
    inner_->register_change_listener(std::move(listener));
}

void DocumentsTrace::update(std::uint64_t id, StoredDocument document) {
    layer_scope::Trace scope("documents", "update");
    inner_->update(id, std::move(document));
}

}  // namespace nivra
