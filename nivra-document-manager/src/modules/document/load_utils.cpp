/*
 * Finds a source in the store or reads and adds it, then reports the id, name and headings of the
 * document. load_from_source() settles the id, and load_document() fetches the document for it and
 * locks its mutex to read the details.
 */
#include "document_manager/modules/document/load_utils.h"

#include <fmt/format.h>

#include "document_manager/utils/internal_error.h"
#include "document_manager/utils/mutex.h"
#include "shared/components/logging/logging.h"

namespace nivra::load_utils {

std::expected<LoadedDocumentInfo, SourceError> load_from_source(
    const WrappedDocumentsArc& documents, const DocumentReader& reader, const Source& source) {
    const WrappedDocumentsArc store = documents;
    // The read guard ends with this statement, so retrieve() runs without the store lock and
    // write() below does not meet a read lock held by this same thread.
    std::optional<std::uint64_t> id = store.read()->find_id_by_source(source);
    if (!id) {
        auto stored = reader.retrieve(source);
        if (!stored) {
            logging::warn(log_target, "Error loading document :{} :{}", source,
                          stored.error().to_string());
            return std::unexpected(stored.error());
        }
        id = store.write()->add(std::move(*stored));
    }
    return load_document(store, *id);
}

std::expected<LoadedDocumentInfo, SourceError> load_document(const WrappedDocumentsArc& documents,
                                                             std::uint64_t id) {
    const std::optional<WrappedDocumentArc> document = documents.get(id);
    // The store is unlocked between add() and this lookup, so a removal by another thread would
    // end here.
    if (!document) {
        logging::error(log_target,
                       "Document ID not found after loading, storing document and been given the "
                       "id.");
        return std::unexpected(SourceError::other(internal_error_text));
    }
    const auto guard =
        mutex::lock_with_label(document->mutex(), "domain.documents.load_document()");
    if (!guard) {
        logging::error(log_target, "Could not get document lock after loading document.");
        return std::unexpected(SourceError::other(internal_error_text));
    }
    const StoredDocument& stored = **guard;
    return LoadedDocumentInfo(stored.document.id, stored.document.name, stored.headings);
}

}  // namespace nivra::load_utils
