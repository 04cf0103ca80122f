#pragma once

// The shared handle of the outermost manager layer behind a fair read/write lock: a waiting
// writer holds back later readers. Copies share one manager. Refreshes take the read lock,
// every other window operation the write lock, each for the whole operation, including the
// waits for the window shell's main thread.
//
// The lock is taken on worker threads only: the main thread builds the windows that a holder
// waits for, so taking it there could deadlock the program. An attempt on the main thread is
// a programming error and aborts. The session record has its own mutex in the core, so
// `session_settings` and `set_default_window` answer at once from any thread, also while an
// operation holds the write lock.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <vector>

#include "app_desktop_nivra/modules/document_window/manager/document_window_manager.h"
#include "shared/components/sync/fair_shared_mutex.h"
#include "shared/components/sync/held_locks.h"

namespace nivra::document_window {

class WrappedDocumentWindowManager {
  public:
    class ReadGuard {
      public:
        const DocumentWindowManager& operator*() const noexcept { return manager_; }
        const DocumentWindowManager* operator->() const noexcept { return &manager_; }

      private:
        friend class WrappedDocumentWindowManager;
        ReadGuard(FairSharedMutex& lock, const DocumentWindowManager& manager)
            : lock_(lock), hold_(held_locks::Kind::window_manager), manager_(manager) {}

        std::shared_lock<FairSharedMutex> lock_;
        held_locks::Hold hold_;
        const DocumentWindowManager& manager_;
    };

    class WriteGuard {
      public:
        DocumentWindowManager& operator*() const noexcept { return manager_; }
        DocumentWindowManager* operator->() const noexcept { return &manager_; }

      private:
        friend class WrappedDocumentWindowManager;
        WriteGuard(FairSharedMutex& lock, DocumentWindowManager& manager)
            : lock_(lock), hold_(held_locks::Kind::window_manager), manager_(manager) {}

        std::unique_lock<FairSharedMutex> lock_;
        held_locks::Hold hold_;
        DocumentWindowManager& manager_;
    };

    explicit WrappedDocumentWindowManager(std::unique_ptr<DocumentWindowManager> manager);

    // Wait for the shared or the exclusive lock; `app` tells which thread is the main one.
    ReadGuard read(const shell::AppHandle& app) const;
    WriteGuard write(const shell::AppHandle& app) const;

    // Without the lock.
    app::SessionSettings session_settings() const;
    void set_default_window(const Window& window) const;

    // Under the write lock.
    void close_window(const shell::WebviewWindow& window) const;
    OpenResult new_document(const shell::AppHandle& app, const std::optional<std::string>& label,
                            const DocumentActual& document) const;
    OpenResult open_document(const shell::AppHandle& app, const std::optional<std::string>& label,
                             const DocumentActual& document) const;
    OpenResult open_document_in_new_window(const shell::AppHandle& app,
                                           const DocumentActual& document) const;
    OpenedDocuments open_documents(const shell::AppHandle& app,
                                   const std::optional<std::string>& label,
                                   const std::vector<DocumentActual>& documents) const;
    void open_empty_document(const shell::AppHandle& app) const;

    // Under the read lock.
    void on_document_refresh(const shell::AppHandle& app, std::uint64_t id) const;

  private:
    struct Shared {
        FairSharedMutex lock;
        // Set once; only the session operations reach it without the lock.
        std::unique_ptr<DocumentWindowManager> manager;
    };
    std::shared_ptr<Shared> shared_;
};

}  // namespace nivra::document_window
