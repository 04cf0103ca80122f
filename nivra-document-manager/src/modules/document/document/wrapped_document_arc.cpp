/*
 * Access to one stored document through a mutex that all copies of the handle share. The search
 * and the source lookup both go through lock(), so a poisoned mutex reaches their callers as an
 * InternalError.
 */
#include "document_manager/modules/document/document/wrapped_document_arc.h"

#include "document_manager/utils/internal_error.h"
#include "document_manager/utils/mutex.h"

namespace nivra {

WrappedDocumentArc WrappedDocumentArc::create(StoredDocument document) {
    return WrappedDocumentArc(
        std::make_shared<Mutex>(std::move(document), held_locks::Kind::document));
}

WrappedDocumentArc::Mutex::Guard WrappedDocumentArc::lock() const {
    auto guard = mutex::lock_with_label(*inner_, "WrappedDocumentArc.lock()");
    if (!guard) {
        throw InternalError(
            "Nivra is on 🔥! domain.documents.WrappedDocumentArc.lock(): Could not aquire lock!");
    }
    return std::move(*guard);
}

Source WrappedDocumentArc::document_source() const {
    // The temporary guard lives until the returned copy of the source is made, so the copy is
    // taken under the lock.
    return lock()->document.source;
}

std::vector<SectionDepth> WrappedDocumentArc::search(std::string_view query,
                                                     const Search& searcher) const {
    const auto guard = lock();
    return stored_document::search(*guard, query, searcher);
}

}  // namespace nivra
