#pragma once

// The shared handle of one stored document behind its own mutex. Copies share the document;
// the store hands out copies, so a holder keeps the document it took even after the store
// replaced or dropped it.

#include <memory>
#include <string_view>
#include <vector>

#include "content/data/types/source.h"
#include "document_manager/modules/document_reader/stored_document.h"
#include "indexer/search/search.h"
#include "indexer/section_depths.h"
#include "shared/components/sync/poison_mutex.h"

namespace nivra {

class WrappedDocumentArc {
  public:
    using Mutex = PoisonMutex<StoredDocument>;

    // A new handle, the only one, with an unlocked, unpoisoned mutex.
    static WrappedDocumentArc create(StoredDocument document);

    // Through `mutex::lock_with_label`; a poisoned mutex throws `InternalError`.
    Mutex::Guard lock() const;
    // A copy of the document's source, taken under the lock.
    Source document_source() const;
    // `stored_document::search` over the document, under the lock.
    std::vector<SectionDepth> search(std::string_view query, const Search& searcher) const;

    // For the store's own scans, which skip a poisoned document instead of failing.
    Mutex& mutex() const noexcept { return *inner_; }

    // Both handles share one document.
    bool operator==(const WrappedDocumentArc& other) const noexcept {
        return inner_ == other.inner_;
    }

  private:
    explicit WrappedDocumentArc(std::shared_ptr<Mutex> inner) : inner_(std::move(inner)) {}

    std::shared_ptr<Mutex> inner_;
};

}  // namespace nivra
