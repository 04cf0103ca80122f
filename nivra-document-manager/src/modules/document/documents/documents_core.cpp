/*
 * The innermost document store: a table of slots in which a document's id is its slot index. Each
 * filled slot holds a shared handle with its own mutex, so a handle given out earlier stays usable
 * after its slot is emptied or replaced.
 */
#include "document_manager/modules/document/documents/documents_core.h"

#include <cstdint>

namespace nivra {

namespace {

// With a 32-bit size_t, a plain cast would turn id 4294967296 into 0 and reach the wrong document.
std::size_t slot_of(std::uint64_t id) {
    // An id that does not fit a slot index names no slot.
    return id > SIZE_MAX ? SIZE_MAX : static_cast<std::size_t>(id);
}

}  // namespace

std::uint64_t DocumentsCore::add(StoredDocument document) {
    // The id is read before the insert and written into the document before it is wrapped, while
    // no lock is needed yet. Nothing may change the table between the two calls, or the stored id
    // and the slot would differ.
    const std::uint64_t id = table_.next_index();
    document.document.id = id;
    table_.insert(WrappedDocumentArc::create(std::move(document)));
    return id;
}

// Waits for the document's mutex and throws InternalError if it is poisoned; an empty slot gives
// no value.
std::optional<Source> DocumentsCore::document_source(std::uint64_t id) const {
    if (const WrappedDocumentArc* document = table_.get(slot_of(id))) {
        return document->document_source();
    }
    return std::nullopt;
}

std::vector<WrappedDocumentArc> DocumentsCore::documents() const {
    std::vector<WrappedDocumentArc> documents;
    for (const auto& slot : table_.slots()) {
        if (slot) {
            documents.push_back(*slot);
        }
    }
    return documents;
}

std::vector<DocumentListEntry> DocumentsCore::document_summaries() const {
    std::vector<DocumentListEntry> entries;
    for (const auto& slot : table_.slots()) {
        if (!slot) {
            continue;
        }
        // A poisoned document is left out of the list instead of failing the whole call, though
        // len() and ids() still count it.
        if (const auto guard = slot->mutex().lock()) {
            const Document& document = (*guard)->document;
            entries.emplace_back(document.id, document.name, document.source);
        }
    }
    return entries;
}

std::optional<std::uint64_t> DocumentsCore::find_id_by_source(const Source& source) const {
    for (const auto& slot : table_.slots()) {
        if (!slot) {
            continue;
        }
        // Locks one document at a time in slot order, so of two documents with equal sources the
        // lower id is returned. The caller must not hold a document's guard here, as the mutex is
        // not re-entrant.
        if (const auto guard = slot->mutex().lock(); guard && (*guard)->document.source == source) {
            return (*guard)->document.id;
        }
    }
    return std::nullopt;
}

std::optional<WrappedDocumentArc> DocumentsCore::get(std::uint64_t id) const {
    if (const WrappedDocumentArc* document = table_.get(slot_of(id))) {
        return *document;
    }
    return std::nullopt;
}

std::optional<WrappedDocumentArc> DocumentsCore::get_wrapped(std::uint64_t id) const {
    return get(id);
}

// Emptied slots leave gaps: with slots 0 and 2 filled and slot 1 empty, the result is 0 and 2, and
// len() is 2.
std::vector<std::uint64_t> DocumentsCore::ids() const {
    std::vector<std::uint64_t> ids;
    for (std::size_t index = 0; index < table_.slots().size(); ++index) {
        if (table_.slots()[index]) {
            ids.push_back(index);
        }
    }
    return ids;
}

bool DocumentsCore::is_empty() const {
    return len() == 0;
}

std::uint64_t DocumentsCore::len() const {
    std::uint64_t count = 0;
    for (const auto& slot : table_.slots()) {
        count += slot ? 1 : 0;
    }
    return count;
}

void DocumentsCore::remove(std::uint64_t id) {
    table_.remove(slot_of(id));
}

void DocumentsCore::retire(std::uint64_t id) {
    table_.take(slot_of(id));
}

void DocumentsCore::register_change_listener(std::unique_ptr<DocumentsChangeListener>) {
    // The change-notification layer keeps listeners; the bare store has nobody to tell.
}

void DocumentsCore::update(std::uint64_t id, StoredDocument document) {
    // An emptied slot stays empty: a removed id stays free, a retired one dead.
    if (WrappedDocumentArc* slot = table_.get(slot_of(id))) {
        // The replacement gets a new mutex as well, so handles fetched before the update go on
        // showing the old document.
        document.document.id = id;
        *slot = WrappedDocumentArc::create(std::move(document));
    }
}

}  // namespace nivra
