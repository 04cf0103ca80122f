#pragma once

// The manager that does the work. Windows are labelled "main-1", "main-2", … from a counter
// that only grows, load the page "main" with an init script carrying the run flags and the
// document, and take their placement from the session record. The record sits behind its own
// mutex, so that reading or replacing it never waits for an operation that builds windows;
// everything else changes only under the wrapped manager's write lock.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app_desktop_nivra/app/wrapped_app_arc.h"
#include "app_desktop_nivra/controller/frontend/records.h"
#include "app_desktop_nivra/modules/document_window/manager/document_window_manager.h"
#include "document_manager/modules/document/documents/wrapped_documents_arc.h"
#include "document_manager/modules/document_reader/document_reader.h"
#include "shared/components/sync/poison_mutex.h"

namespace nivra::document_window {

class DocumentWindowManagerCore final : public DocumentWindowManager {
  public:
    static constexpr std::string_view log_target =
        "app_desktop_nivra_lib::modules::document_window::manager::document_window_manager_core";
    // The page that document windows load.
    static constexpr std::string_view app_path = "main";
    static constexpr double min_width = 256.0;
    static constexpr double min_height = 128.0;
    // The whole content of a file that `new_document` writes.
    static constexpr std::string_view new_document_text = "# New Nivra\n";

    // Copies the session record from the application's stored session.
    DocumentWindowManagerCore(std::string main_label, app::WrappedAppArc app,
                              WrappedDocumentsArc documents, std::unique_ptr<DocumentReader> reader,
                              controller::frontend::records::AppSettings flags);

    app::SessionSettings session_settings() const override;
    void close_window(const shell::WebviewWindow& window) override;
    std::vector<DocumentListEntry> document_summaries() const override;
    const DocumentRegistry& document_registry() const override { return registry_; }
    void log_documents_internal_state() const override {}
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

    // "const APP_SETTINGS = " and the flags, ";\nconst DOCUMENT_SETTINGS = " and the
    // document's settings or "undefined", then ";\n".
    static std::string init_script(
        const controller::frontend::records::AppSettings& flags,
        const std::optional<controller::frontend::records::DocumentSettings>& document);

    // Sets the title of the open window `label`; logs "Window not found: " when there is none.
    static void set_window_title(const shell::AppHandle& app, const std::string& label,
                                 const std::string& title);

  private:
    using ReadError = document_open_error::ReadError;

    std::expected<LoadedDocumentInfo, ReadError> load(const DocumentActual& document) const;
    std::expected<OpenedDocument, ReadError> place_document(const shell::AppHandle& app,
                                                            const std::optional<std::string>& label,
                                                            const DocumentActual& document);
    // The window `label` is about to show document `id`: its previous document leaves the
    // store when no other window shows it.
    void release_window(const std::optional<std::string>& label, std::uint64_t id);
    void release_document(const WindowRemoval& removal) const;
    // Builds a new window for the document and registers it. When the shell refuses to build
    // it, nothing is registered and the document leaves the store unless a window shows it;
    // the label is given all the same.
    std::string create_document_window(
        const shell::AppHandle& app,
        const controller::frontend::records::DocumentSettings& settings);
    // Builds and shows one window; false when it could not be built.
    bool create_window(const shell::AppHandle& app, const std::string& script,
                       const std::string& title, const std::string& label) const;
    std::string next_label();

    std::string main_label_;
    std::uint64_t window_counter_ = 0;
    mutable PoisonMutex<app::SessionSettings> session_;
    app::WrappedAppArc app_;
    WrappedDocumentsArc documents_;
    std::unique_ptr<DocumentReader> reader_;
    DocumentRegistry registry_;
    controller::frontend::records::AppSettings flags_;
};

}  // namespace nivra::document_window
