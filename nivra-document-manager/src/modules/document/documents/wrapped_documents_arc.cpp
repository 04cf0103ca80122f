/*
 * Guards a documents store with a reader-writer lock and adds one-call shortcuts on top. read()
 * and write() turn a poisoned lock into a logged error and an InternalError, so a caller gets
 * either a usable guard or an exception. Each shortcut takes its guard as a temporary, which holds
 * the lock until the result has been built.
 */
#include "document_manager/modules/document/documents/wrapped_documents_arc.h"

#include "document_manager/utils/internal_error.h"
#include "shared/components/logging/logging.h"

namespace nivra {

WrappedDocumentsArc::ReadGuard WrappedDocumentsArc::read() const {
    auto guard = lock_->read();
    if (!guard) {
        logging::error(log_target, "WrappedDocumentsArc::read(): documents RwLock poisoned: {}",
                       guard.error().to_string());
        throw InternalError(internal_error_text);
    }
    return ReadGuard(std::move(*guard));
}

WrappedDocumentsArc::WriteGuard WrappedDocumentsArc::write() const {
    auto guard = lock_->write();
    if (!guard) {
        logging::error(log_target, "WrappedDocumentsArc::write(): documents RwLock poisoned: {}",
                       guard.error().to_string());
        throw InternalError(internal_error_text);
    }
    return WriteGuard(std::move(*guard));
}

std::optional<WrappedDocumentArc> WrappedDocumentsArc::get(std::uint64_t id) const {
    // Two shortcut calls in a row lock twice, and another thread may change the store in between;
    // steps that belong together need one guard held across them.
    return read()->get(id);
}

std::optional<Source> WrappedDocumentsArc::document_source(std::uint64_t id) const {
    return read()->document_source(id);
}

std::vector<DocumentListEntry> WrappedDocumentsArc::document_summaries() const {
    return read()->document_summaries();
}

void WrappedDocumentsArc::register_change_listener(
    std::unique_ptr<DocumentsChangeListener> listener) const {
    write()->register_change_listener(std::move(listener));
}

void WrappedDocumentsArc::remove(std::uint64_t id) const {
    write()->remove(id);
}

void WrappedDocumentsArc::update(std::uint64_t id, StoredDocument document) const {
    write()->update(id, std::move(document));
}

}  // namespace nivra
