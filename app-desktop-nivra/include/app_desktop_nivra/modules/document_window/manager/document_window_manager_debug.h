/*
 * Wraps another window manager behind the same interface, so callers need not know whether this
 * logging layer is present. A call arrives from the layer outside, is logged if it opens or closes
 * windows, and continues to the manager in `inner_`, whose result travels back the same way. The
 * only member is that wrapped manager; the window registry is reached through it.
 */
#pragma once

// Logs the arguments of the operations that open or close windows, one debug line each, before
// it forwards them.

#include <memory>
#include <string_view>

#include "app_desktop_nivra/modules/document_window/manager/document_window_manager.h"

namespace nivra::document_window {

class DocumentManagerDebug final : public DocumentWindowManager {
  public:
    static constexpr std::string_view log_target =
        "app_desktop_nivra_lib::modules::document_window::manager::document_window_manager_debug";

    // Takes sole ownership. `inner` must not be null, because `inner()` dereferences the pointer
    // unchecked.
    explicit DocumentManagerDebug(std::unique_ptr<DocumentWindowManager> inner)
        : inner_(std::move(inner)) {}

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
    // `WrappedDocumentWindowManager` calls this without its lock, so it can run while another
    // thread is inside `open_documents`; an unguarded member written here would be a data race.
    void set_default_window(const Window& window) override;

    const DocumentWindowManager& inner() const noexcept { return *inner_; }

  private:
    std::unique_ptr<DocumentWindowManager> inner_;
};

}  // namespace nivra::document_window
