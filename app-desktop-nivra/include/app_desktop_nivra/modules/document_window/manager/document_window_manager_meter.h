/*
 * Owns the next manager together with a metrics handle and offers the same interface as the
 * manager it wraps. The factory puts it directly around the core, inside the debug and trace
 * layers, so the time those spend on log lines and tree dumps stays outside the measured span. The
 * window work and the results still come from the wrapped manager.
 */
#pragma once

// Times the operations that open, change or refresh windows as "document_manager." and the
// operation's name; the reads are not timed.

#include <memory>

#include "app_desktop_nivra/modules/document_window/manager/document_window_manager.h"
#include "shared/components/metrics/metrics.h"

namespace nivra::document_window {

class DocumentWindowManagerMeter final : public DocumentWindowManager {
  public:
    DocumentWindowManagerMeter(std::unique_ptr<DocumentWindowManager> inner, SharedMetrics metrics)
        : inner_(std::move(inner)), metrics_(std::move(metrics)) {}

    app::SessionSettings session_settings() const override;
    void close_window(const shell::WebviewWindow& window) override;
    std::vector<DocumentListEntry> document_summaries() const override;
    const DocumentRegistry& document_registry() const override;
    void log_documents_internal_state() const override;
    OpenResult new_document(const shell::AppHandle& app, const std::optional<std::string>& label,
                            const DocumentActual& document) override;
    // Refreshes share the read lock, so several threads can be timing here at once.
    void on_document_refresh(const shell::AppHandle& app, std::uint64_t id) const override;
    // `WrappedDocumentWindowManager` takes its write lock before calling in, so the measured time
    // leaves out the wait for that lock but includes waits for the window shell's main thread.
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
    std::unique_ptr<DocumentWindowManager> inner_;
    SharedMetrics metrics_;
};

}  // namespace nivra::document_window
