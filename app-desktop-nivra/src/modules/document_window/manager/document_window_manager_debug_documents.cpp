/*
 * Wraps another manager and, after the calls that open, create or close, dumps the loaded
 * documents, the window registry and the monitored files to the debug log. The dump follows the
 * inner call, so it shows the state that the call left behind, also when the call returned an
 * error. Other reads, refreshes and the default window are passed on without a dump.
 */
#include "app_desktop_nivra/modules/document_window/manager/document_window_manager_debug_documents.h"

#include "app_desktop_nivra/modules/document_window/registry/document_registry_utils.h"
#include "document_manager/modules/document/documents/documents_tree.h"
#include "shared/components/logging/logging.h"

namespace nivra::document_window {

// The same summaries feed the document tree and the registry table, so both describe one moment of
// the document list. The level is tested only around the printing, so a failed monitor read is
// logged as an error even with debug logging off.
void DocumentWindowManagerDebugDocuments::dump() const {
    const auto summaries = inner_->document_summaries();
    const TextTree documents = documents_tree(summaries);
    const TextTree registry =
        document_registry_utils::registry_table(inner_->document_registry(), summaries);
    auto monitored = monitor_.tree();
    if (!monitored) {
        logging::error(log_target, "Failed to read File Monitor Registry: {}",
                       monitored.error().to_string());
        // The placeholder lets the other two parts still be printed, and gives monitored a value
        // before it is dereferenced below.
        monitored = TextTree::ordered("Monitored Files (N/A)");
    }
    if (logging::enabled(logging::Level::debug)) {
        logging::debug(log_target, "\n\n{}\n\n{}\n\n{}\n\n", documents.print(), registry.print(),
                       monitored->print());
    }
}

app::SessionSettings DocumentWindowManagerDebugDocuments::session_settings() const {
    return inner_->session_settings();
}

void DocumentWindowManagerDebugDocuments::close_window(const shell::WebviewWindow& window) {
    inner_->close_window(window);
    dump();
}

std::vector<DocumentListEntry> DocumentWindowManagerDebugDocuments::document_summaries() const {
    return inner_->document_summaries();
}

const DocumentRegistry& DocumentWindowManagerDebugDocuments::document_registry() const {
    return inner_->document_registry();
}

void DocumentWindowManagerDebugDocuments::log_documents_internal_state() const {
    // The inner manager logs its own state first, and the dump follows it.
    inner_->log_documents_internal_state();
    dump();
}

OpenResult DocumentWindowManagerDebugDocuments::new_document(
    const shell::AppHandle& app, const std::optional<std::string>& label,
    const DocumentActual& document) {
    // The result is kept in a variable so that the dump can run between the call and the return;
    // here and below it is handed back unchanged.
    auto result = inner_->new_document(app, label, document);
    dump();
    return result;
}

void DocumentWindowManagerDebugDocuments::on_document_refresh(const shell::AppHandle& app,
                                                              std::uint64_t id) const {
    // A refresh prints no tables, so repeated changes to a file do not fill the log with them.
    inner_->on_document_refresh(app, id);
}

OpenResult DocumentWindowManagerDebugDocuments::open_document(
    const shell::AppHandle& app, const std::optional<std::string>& label,
    const DocumentActual& document) {
    auto result = inner_->open_document(app, label, document);
    dump();
    return result;
}

OpenResult DocumentWindowManagerDebugDocuments::open_document_in_new_window(
    const shell::AppHandle& app, const DocumentActual& document) {
    auto result = inner_->open_document_in_new_window(app, document);
    dump();
    return result;
}

OpenedDocuments DocumentWindowManagerDebugDocuments::open_documents(
    const shell::AppHandle& app, const std::optional<std::string>& label,
    const std::vector<DocumentActual>& documents) {
    // One dump covers the whole batch, so the states between two documents are not shown.
    auto result = inner_->open_documents(app, label, documents);
    dump();
    return result;
}

void DocumentWindowManagerDebugDocuments::open_empty_document(const shell::AppHandle& app) {
    inner_->open_empty_document(app);
    dump();
}

void DocumentWindowManagerDebugDocuments::set_default_window(const Window& window) {
    inner_->set_default_window(window);
}

}  // namespace nivra::document_window
