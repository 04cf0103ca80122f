/*
 * Forms the outermost layer when trace is on, since the factory adds it last. Calls from
 * `WrappedDocumentWindowManager` therefore reach it first: with debug also on, the entry line
 * comes before the debug layer's argument line, and the exit line follows the document dump.
 */
#pragma once

// Writes the service entry and exit lines of category "document_manager" around the
// operations that open, change or refresh windows; the reads pass through.

#include <memory>

#include "app_desktop_nivra/modules/document_window/manager/document_window_manager.h"

namespace nivra::document_window {

class DocumentWindowManagerTrace final : public DocumentWindowManager {
  public:
    explicit DocumentWindowManagerTrace(std::unique_ptr<DocumentWindowManager> inner)
        : inner_(std::move(inner)) {}

    app::SessionSettings session_settings() const override;
    void close_window(const shell::WebviewWindow& window) override;
    std::vector<DocumentListEntry> document_summaries() const override;
    // Returns a reference, not a copy: the registry has no lock of its own, so keep the manager's
    // guard for as long as the reference is read.
    const DocumentRegistry& document_registry() const override;
    // Must be forwarded, because the dump is made by a layer further in.
    void log_documents_internal_state() const override;
    OpenResult new_document(const shell::AppHandle& app, const std::optional<std::string>& label,
                            const DocumentActual& document) override;
    void on_document_refresh(const shell::AppHandle& app, std::uint64_t id) const override;
    OpenResult open_document(const shell::AppHandle& app, const std::optional<std::string>& label,
                             const DocumentActual& document) override;
    OpenResult open_document_in_new_window(const shell::AppHandle& app,
                                           const DocumentActual& document) override;
    OpenedDocuments open_documents(const shell::AppHandle& app,
                                   const std::optional<std::string>& label,
                                   const std::vector<DocumentActual>& documents) override;
    void open_empty_document(const shell::AppHandle& app) override;
    void set_default_window(const Window& window) override;

    const DocumentWindowManager& inner() const noexcept { return *inner_; }

  private:
    // Sole owner of the next layer, so destroying the outermost layer destroys the whole chain
    // down to the core.
    std::unique_ptr<DocumentWindowManager> inner_;
};

}  // namespace nivra::document_window
