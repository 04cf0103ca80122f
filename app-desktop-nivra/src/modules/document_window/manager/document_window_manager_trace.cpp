/*
 * Wraps another document window manager and opens a trace scope around the calls that open, close,
 * refresh or select something. Arguments and results pass through unchanged, so the layer only
 * adds the scopes. Group and operation are given as two separate strings, and the operation string
 * repeats the method's name, so the two have to be renamed together.
 */
#include "app_desktop_nivra/modules/document_window/manager/document_window_manager_trace.h"

#include "shared/components/layers/layer_scope.h"

namespace nivra::document_window {

// Forwarded without a trace scope, like the other plain getters here, so reading state adds
// nothing to the trace.
app::SessionSettings DocumentWindowManagerTrace::session_settings() const {
    return inner_->session_settings();
}

void DocumentWindowManagerTrace::close_window(const shell::WebviewWindow& window) {
    // Declared before the inner call and kept in a named local, so that it is still open while
    // inner_ works and closes on return or on an exception.
    layer_scope::Trace scope("document_manager", "close_window");
    inner_->close_window(window);
}

std::vector<DocumentListEntry> DocumentWindowManagerTrace::document_summaries() const {
    return inner_->document_summaries();
}

const DocumentRegistry& DocumentWindowManagerTrace::document_registry() const {
    return inner_->document_registry();
}

// Goes straight to the inner manager, so dumping the state does not open a trace scope of its own.
void DocumentWindowManagerTrace::log_documents_internal_state() const {
    inner_->log_documents_internal_state();
}

OpenResult DocumentWindowManagerTrace::new_document(const shell::AppHandle& app,
                                                    const std::optional<std::string>& label,
                                                    const DocumentActual& document) {
    layer_scope::Trace scope("document_manager", "new_document");
    return inner_->new_document(app, label, document);
}

void DocumentWindowManagerTrace::on_document_refresh(const shell::AppHandle& app,
                                                     std::uint64_t id) const {
    // Refreshing is const on the manager interface, yet it is traced like the changing calls,
    // since it does work rather than return stored state.
    layer_scope::Trace scope("document_manager", "on_document_refresh");
    inner_->on_document_refresh(app, id);
}

OpenResult DocumentWindowManagerTrace::open_document(const shell::AppHandle& app,
                                                     const std::optional<std::string>& label,
                                                     const DocumentActual& document) {
    layer_scope::Trace scope("document_manager", "open_document");
    return inner_->open_document(app, label, document);
}

OpenResult DocumentWindowManagerTrace::open_document_in_new_window(const shell::AppHandle& app,
                                                                   const DocumentActual& document) {
    layer_scope::Trace scope("document_manager", "open_document_in_new_window");
    return inner_->open_document_in_new_window(app, document);
}

OpenedDocuments DocumentWindowManagerTrace::open_documents(
    const shell::AppHandle& app, const std::optional<std::string>& label,
    const std::vector<DocumentActual>& documents) {
    // The batch is traced as one operation at this layer, however many documents the list holds;
    // an empty list still opens the scope.
    layer_scope::Trace scope("document_manager", "open_documents");
    return inner_->open_documents(app, label, documents);
}

void DocumentWindowManagerTrace::open_empty_document(const shell::AppHandle& app) {
    layer_scope::Trace scope("document_manager", "open_empty_document");
    inner_->open_empty_document(app);
}

void DocumentWindowManagerTrace::set_default_window(const Window& window) {
    layer_scope::Trace scope("document_manager", "set_default_window");
    inner_->set_default_window(window);
}

}  // namespace nivra::document_window
