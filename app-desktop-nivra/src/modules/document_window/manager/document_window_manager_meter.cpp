/*
 * Wraps another document window manager and opens a meter scope around the calls that open, close,
 * refresh or select something. Each method hands its arguments to inner_ unchanged and returns
 * what inner_ returns, so the layer can be added or left out without changing results. The plain
 * getters and the state log are forwarded without a scope.
 */
#include "app_desktop_nivra/modules/document_window/manager/document_window_manager_meter.h"

#include "shared/components/layers/layer_scope.h"

namespace nivra::document_window {

// Forwarded without a scope, so reading the settings leaves no entry in the metrics.
app::SessionSettings DocumentWindowManagerMeter::session_settings() const {
    return inner_->session_settings();
}

void DocumentWindowManagerMeter::close_window(const shell::WebviewWindow& window) {
    // The scope must be a named local: it then lives until the method returns and encloses the
    // inner call. An unnamed temporary would end before inner_ is reached.
    layer_scope::Meter scope(metrics_, "document_manager.close_window");
    inner_->close_window(window);
}

std::vector<DocumentListEntry> DocumentWindowManagerMeter::document_summaries() const {
    return inner_->document_summaries();
}

// Hands on the inner manager's own registry by reference, so callers see its later changes and
// must not keep the reference beyond that manager's life.
const DocumentRegistry& DocumentWindowManagerMeter::document_registry() const {
    return inner_->document_registry();
}

void DocumentWindowManagerMeter::log_documents_internal_state() const {
    inner_->log_documents_internal_state();
}

OpenResult DocumentWindowManagerMeter::new_document(const shell::AppHandle& app,
                                                    const std::optional<std::string>& label,
                                                    const DocumentActual& document) {
    layer_scope::Meter scope(metrics_, "document_manager.new_document");
    // The result is built before the scope is destroyed, so the whole inner call falls within it,
    // also when it leaves by an exception.
    return inner_->new_document(app, label, document);
}

void DocumentWindowManagerMeter::on_document_refresh(const shell::AppHandle& app,
                                                     std::uint64_t id) const {
    layer_scope::Meter scope(metrics_, "document_manager.on_document_refresh");
    inner_->on_document_refresh(app, id);
}

OpenResult DocumentWindowManagerMeter::open_document(const shell::AppHandle& app,
                                                     const std::optional<std::string>& label,
                                                     const DocumentActual& document) {
    layer_scope::Meter scope(metrics_, "document_manager.open_document");
    return inner_->open_document(app, label, document);
}

OpenResult DocumentWindowManagerMeter::open_document_in_new_window(const shell::AppHandle& app,
                                                                   const DocumentActual& document) {
    layer_scope::Meter scope(metrics_, "document_manager.open_document_in_new_window");
    return inner_->open_document_in_new_window(app, document);
}

OpenedDocuments DocumentWindowManagerMeter::open_documents(
    const shell::AppHandle& app, const std::optional<std::string>& label,
    const std::vector<DocumentActual>& documents) {
    // One scope covers the whole batch: a call with three documents enters
    // "document_manager.open_documents" once here, not three times.
    layer_scope::Meter scope(metrics_, "document_manager.open_documents");
    return inner_->open_documents(app, label, documents);
}

void DocumentWindowManagerMeter::open_empty_document(const shell::AppHandle& app) {
    layer_scope::Meter scope(metrics_, "document_manager.open_empty_document");
    inner_->open_empty_document(app);
}

void DocumentWindowManagerMeter::set_default_window(const Window& window) {
    layer_scope::Meter scope(metrics_, "document_manager.set_default_window");
    inner_->set_default_window(window);
}

}  // namespace nivra::document_window
