#pragma once

// The store of open documents. Ids are slot indexes: a freed id is handed out again (the
// most recently freed first), a retired one never. Callers reach the store only through
// `WrappedDocumentsArc`, whose lock guards every call: the const operations under the shared
// lock, the others under the exclusive lock.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "content/data/types/document_records.h"
#include "content/data/types/source.h"
#include "document_manager/modules/document/document/wrapped_document_arc.h"
#include "document_manager/modules/document_reader/stored_document.h"
#include "document_manager/modules/documents_change_listener/documents_change_listener.h"

namespace nivra {

class Documents {
  public:
    virtual ~Documents() = default;

    // Stores the document under a new id, which it also writes into the document.
    virtual std::uint64_t add(StoredDocument document) = 0;
    virtual std::optional<Source> document_source(std::uint64_t id) const = 0;
    virtual std::vector<WrappedDocumentArc> documents() const = 0;
    // One entry per document, in id order; a document whose lock is poisoned is left out.
    virtual std::vector<DocumentListEntry> document_summaries() const = 0;
    // The id of the first document, in id order, whose source equals this one.
    virtual std::optional<std::uint64_t> find_id_by_source(const Source& source) const = 0;
    virtual std::optional<WrappedDocumentArc> get(std::uint64_t id) const = 0;
    virtual std::optional<WrappedDocumentArc> get_wrapped(std::uint64_t id) const = 0;
    virtual std::vector<std::uint64_t> ids() const = 0;
    virtual bool is_empty() const = 0;
    // The number of documents, not of slots.
    virtual std::uint64_t len() const = 0;
    // Frees the id for reuse.
    virtual void remove(std::uint64_t id) = 0;
    // Drops the document; its id is never handed out again.
    virtual void retire(std::uint64_t id) = 0;
    virtual void register_change_listener(std::unique_ptr<DocumentsChangeListener> listener) = 0;
    // Replaces the document under an occupied id; otherwise the document is dropped.
    virtual void update(std::uint64_t id, StoredDocument document) = 0;
};

}  // namespace nivra
