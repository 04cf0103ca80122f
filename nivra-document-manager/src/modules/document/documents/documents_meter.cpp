/*
 * Forwards each store operation to the inner store inside a timing scope named after the
 * operation. Arguments and results pass through unchanged, and the scope object lives until the
 * function returns.
 */
#include "document_manager/modules/document/documents/documents_meter.h"

#include "shared/components/layers/layer_scope.h"

namespace nivra {

std::uint64_t DocumentsMeter::add(StoredDocument document) {
    // The scope must be a named local: an unnamed temporary would end before the inner call
    // starts.
    layer_scope::Meter scope(metrics_, "documents.add");
    return inner_->add(std::move(document));
}

std::optional<Source> DocumentsMeter::document_source(std::uint64_t id) const {
    layer_scope::Meter scope(metrics_, "documents.document_source");
    return inner_->document_source(id);
}

std::vector<WrappedDocumentArc> DocumentsMeter::documents() const {
    layer_scope::Meter scope(metrics_, "documents.documents");
    return inner_->documents();
}

std::vector<DocumentListEntry> DocumentsMeter::document_summaries() const {
    layer_scope::Meter scope(metrics_, "documents.document_summaries");
    return inner_->document_summaries();
}

std::optional<std::uint64_t> DocumentsMeter::find_id_by_source(const Source& source) const {
    // The measured time includes any wait for the documents' mutexes, which the core takes one
    // after another during its scan.
    layer_scope::Meter scope(metrics_, "documents.find_id_by_source");
    return inner_->find_id_by_source(source);
}

std::optional<WrappedDocumentArc> DocumentsMeter::get(std::uint64_t id) const {
    layer_scope::Meter scope(metrics_, "documents.get");
    return inner_->get(id);
}

std::optional<WrappedDocumentArc> DocumentsMeter::get_wrapped(std::uint64_t id) const {
    // Recorded under this name alone: the core's get_wrapped calls its own get, which does not
    // pass through this layer again. The same holds for is_empty and len.
    layer_scope::Meter scope(metrics_, "documents.get_wrapped");
    return inner_->get_wrapped(id);
}

std::vector<std::uint64_t> DocumentsMeter::ids() const {
    layer_scope::Meter scope(metrics_, "documents.ids");
    return inner_->ids();
}

bool DocumentsMeter::is_empty() const {
    layer_scope::Meter scope(metrics_, "documents.is_empty");
    return inner_->is_empty();
}

std::uint64_t DocumentsMeter::len() const {
    layer_scope::Meter scope(metrics_, "documents.len");
    return inner_->len();
}

void DocumentsMeter::remove(std::uint64_t id) {
    // When a file monitor is layered inside, ending the watch is part of this time, as it is for
    // retire.
    layer_scope::Meter scope(metrics_, "documents.remove");
    inner_->remove(id);
}

void DocumentsMeter::retire(std::uint64_t id) {
    layer_scope::Meter scope(metrics_, "documents.retire");
    inner_->retire(id);
}

void DocumentsMeter::register_change_listener(std::unique_ptr<DocumentsChangeListener> listener) {
    layer_scope::Meter scope(metrics_, "documents.register_change_listener");
    inner_->register_change_listener(std::move(listener));
}

void DocumentsMeter::update(std::uint64_t id, StoredDocument document) {
    // Listeners run synchronously within the inner call, so a slow listener shows up here as a
    // slow update.
    layer_scope::Meter scope(metrics_, "documents.update");
    inner_->update(id, std::move(document));
}

}  // namespace nivra
