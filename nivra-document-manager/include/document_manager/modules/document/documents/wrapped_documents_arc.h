#pragma once

// The shared handle of the store behind its read/write lock. Copies share the store. The
// lock poisons when an exclusive holder fails; after that every `read` and `write` logs the
// poison and throws `InternalError`, because the store may be half-changed.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "document_manager/modules/document/documents/documents.h"
#include "shared/components/sync/poison_shared_mutex.h"

namespace nivra {

class WrappedDocumentsArc {
  public:
    static constexpr std::string_view log_target =
        "nivra_document_manager::modules::document::documents::wrapped_documents_arc";

    using Lock = PoisonSharedMutex<std::unique_ptr<Documents>>;

    // Shared access: only the read-only operations.
    class ReadGuard {
      public:
        const Documents& operator*() const noexcept { return **guard_; }
        const Documents* operator->() const noexcept { return guard_->get(); }

      private:
        friend class WrappedDocumentsArc;
        explicit ReadGuard(Lock::ReadGuard guard) : guard_(std::move(guard)) {}
        Lock::ReadGuard guard_;
    };

    class WriteGuard {
      public:
        Documents& operator*() const noexcept { return **guard_; }
        Documents* operator->() const noexcept { return guard_->get(); }

      private:
        friend class WrappedDocumentsArc;
        explicit WriteGuard(Lock::WriteGuard guard) : guard_(std::move(guard)) {}
        Lock::WriteGuard guard_;
    };

    explicit WrappedDocumentsArc(std::unique_ptr<Documents> documents)
        : lock_(std::make_shared<Lock>(std::move(documents), held_locks::Kind::documents)) {}

    ReadGuard read() const;
    WriteGuard write() const;

    // One store operation each, under the lock for just that call.
    std::optional<WrappedDocumentArc> get(std::uint64_t id) const;
    std::optional<Source> document_source(std::uint64_t id) const;
    std::vector<DocumentListEntry> document_summaries() const;
    void register_change_listener(std::unique_ptr<DocumentsChangeListener> listener) const;
    void remove(std::uint64_t id) const;
    void update(std::uint64_t id, StoredDocument document) const;

  private:
    std::shared_ptr<Lock> lock_;
};

}  // namespace nivra
