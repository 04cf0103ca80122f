#pragma once

// The store's change listener that closes the live-reload road: a document re-read from its
// changed file makes every window that shows it fetch it again ("documentRefresh").

#include <cstdint>

#include "app_desktop_nivra/modules/document_window/manager/wrapped_document_window_manager.h"
#include "document_manager/modules/documents_change_listener/documents_change_listener.h"
#include "window_shell/app_handle.h"

namespace nivra::document_window {

class DocumentListener final : public DocumentsChangeListener {
  public:
    DocumentListener(shell::AppHandle app, WrappedDocumentWindowManager manager)
        : app_(std::move(app)), manager_(std::move(manager)) {}

    // Runs on the thread that updated the store, under the store's exclusive lock: it only
    // hands the refresh to a worker and returns.
    void on_change(std::uint64_t id) override;

    // Under the manager's read lock, so after any open operation that is running.
    static void refresh_task(const shell::AppHandle& app,
                             const WrappedDocumentWindowManager& manager, std::uint64_t id);

  private:
    shell::AppHandle app_;
    WrappedDocumentWindowManager manager_;
};

}  // namespace nivra::document_window
