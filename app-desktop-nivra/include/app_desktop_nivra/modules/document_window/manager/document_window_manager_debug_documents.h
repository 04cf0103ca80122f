#pragma once

// After every operation that opens or closes windows, and when asked to log the internal
// state, dumps three trees: the store's documents, the window registry and the files the
// monitor watches. The trees are built whatever the log level; only the line is skipped.

#include <memory>
#include <string_view>

#include "app_desktop_nivra/modules/document_window/manager/document_window_manager.h"
#include "file_monitor/file_monitor.h"

namespace nivra::document_window {

class DocumentWindowManagerDebugDocuments final : public DocumentWindowManager {
  public:
    static constexpr std::string_view log_target =
        "app_desktop_nivra_lib::modules::document_window::manager::"
        "document_window_manager_debug_documents";

    DocumentWindowManagerDebugDocuments(file_monitor::FileMonitor monitor,
                                        std::unique_ptr<DocumentWindowManager> inner)
        : monitor_(std::move(monitor)), inner_(std::move(inner)) {}

    app::SessionSettings session_settings() const override;
    void close_window(const shell::WebviewWindow& window) override;
    std::vector<DocumentListEntry> document_summaries() const override;
    const DocumentRegistry& document_registry() const override;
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

    void dump() const;

  private:
    file_monitor::FileMonitor monitor_;
    std::unique_ptr<DocumentWindowManager> inner_;
};

}  // namespace nivra::document_window
