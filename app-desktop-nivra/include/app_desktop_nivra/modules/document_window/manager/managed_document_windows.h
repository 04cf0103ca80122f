#pragma once

// The commands' way to the document windows, over the shared manager: the targets open as
// `WrappedDocumentWindowManager::open_documents` opens them, under its write lock.

#include "app_desktop_nivra/modules/document_window/manager/document_windows_port.h"
#include "app_desktop_nivra/modules/document_window/manager/wrapped_document_window_manager.h"

namespace nivra::document_window {

class ManagedDocumentWindows final : public DocumentWindowsPort {
  public:
    explicit ManagedDocumentWindows(WrappedDocumentWindowManager manager)
        : manager_(std::move(manager)) {}

    OpenDocumentsResult open_documents(const shell::AppHandle& app,
                                       std::vector<DocumentActual> targets,
                                       std::optional<std::string> label) override;

  private:
    WrappedDocumentWindowManager manager_;
};

}  // namespace nivra::document_window
