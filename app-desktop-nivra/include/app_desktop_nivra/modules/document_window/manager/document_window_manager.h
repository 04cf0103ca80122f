#pragma once

// Decides which document window shows which document: the window that asked, a window that
// already shows it, or a new one. It writes new document files, opens empty windows, forgets
// destroyed windows and releases the documents that no window shows any more, sends
// "documentRefresh" to the windows of a reloaded document, and keeps the placement for the
// windows it builds. A core does the work and layers time, trace and log it; callers reach
// the outermost layer through `WrappedDocumentWindowManager`.
//
// The operations that open or change windows block until the window shell's main thread has
// carried out their requests, so they run on worker threads.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "app_desktop_nivra/app/settings.h"
#include "app_desktop_nivra/modules/document_window/manager/document_open.h"
#include "app_desktop_nivra/modules/document_window/registry/document_registry.h"
#include "content/data/types/document_actual.h"
#include "content/data/types/document_records.h"
#include "shared/types/window.h"
#include "window_shell/app_handle.h"
#include "window_shell/webview_window.h"

namespace nivra::document_window {

using OpenResult = std::expected<OpenedDocument, DocumentOpenError>;

struct OpenedDocuments {
    // In input order.
    std::vector<OpenedDocument> opened;
    std::vector<DocumentOpenError> errors;
    bool operator==(const OpenedDocuments&) const = default;
};

class DocumentWindowManager {
  public:
    virtual ~DocumentWindowManager() = default;

    // The placement for new windows and the zoom read at start.
    virtual app::SessionSettings session_settings() const = 0;
    // The window is gone: forgets its label and releases its document when no other window
    // shows it. Does not close anything.
    virtual void close_window(const shell::WebviewWindow& window) = 0;
    virtual std::vector<DocumentListEntry> document_summaries() const = 0;
    virtual const DocumentRegistry& document_registry() const = 0;
    // Only the debug layers give it an effect.
    virtual void log_documents_internal_state() const = 0;
    // Writes "# New Nivra\n" at the document's file path, then opens it as `open_document`.
    virtual OpenResult new_document(const shell::AppHandle& app,
                                    const std::optional<std::string>& label,
                                    const DocumentActual& document) = 0;
    // Sends "documentRefresh" with the id to every window that shows the document.
    virtual void on_document_refresh(const shell::AppHandle& app, std::uint64_t id) const = 0;
    // Shows the document in the window `label` (or a window that shows it, or a new one) and
    // focuses that window.
    virtual OpenResult open_document(const shell::AppHandle& app,
                                     const std::optional<std::string>& label,
                                     const DocumentActual& document) = 0;
    // Always a new window, focused.
    virtual OpenResult open_document_in_new_window(const shell::AppHandle& app,
                                                   const DocumentActual& document) = 0;
    // The first document that opens goes into `label`, every later one into a window that
    // shows it or a new one; the first opened document's window is focused.
    virtual OpenedDocuments open_documents(const shell::AppHandle& app,
                                           const std::optional<std::string>& label,
                                           const std::vector<DocumentActual>& documents) = 0;
    // A window without a document, titled with the product name.
    virtual void open_empty_document(const shell::AppHandle& app) = 0;
    // The placement of the windows built from now on (the zoom stays).
    virtual void set_default_window(const Window& window) = 0;
};

}  // namespace nivra::document_window
