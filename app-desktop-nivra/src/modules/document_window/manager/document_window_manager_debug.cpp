/*
 * Wraps another manager and forwards each call to inner_, first writing the arguments of calls
 * that open, create or close to the debug log. The lines go out before the call, so they are there
 * even if it fails. Results come back unchanged and are not logged. Reads, refreshes, the default
 * window and the empty document are passed on without a line.
 */
#include "app_desktop_nivra/modules/document_window/manager/document_window_manager_debug.h"

#include <string>

#include <fmt/format.h>

#include "content/utils/text.h"
#include "shared/components/logging/logging.h"

namespace nivra::document_window {

namespace {

// debug_quote appends to a string, so this wraps it for use inside an expression.
std::string debug_quoted(std::string_view label) {
    std::string out;
    text::debug_quote(out, label);
    return out;
}

// The Some and None forms keep a missing label apart from an empty one.
std::string optional_label(const std::optional<std::string>& label) {
    return label ? "Some(" + debug_quoted(*label) + ")" : std::string("None");
}

// The common layout of the log lines: operation close_window, ending window label and value v give
// "DocumentManagerDebug::close_window - window label: v" after two spaces.
void log_line(std::string_view operation, std::string_view ending, std::string_view value) {
    logging::debug(DocumentManagerDebug::log_target, "  DocumentManagerDebug::{} - {}: {}",
                   operation, ending, value);
}

void log_label(std::string_view operation, const std::optional<std::string>& label) {
    log_line(operation, "window label", optional_label(label));
}

// The level is tested first, so that the document is not formatted when the line would be thrown
// away.
void log_document(std::string_view operation, const DocumentActual& document) {
    if (logging::enabled(logging::Level::debug)) {
        log_line(operation, "document", fmt::format("{}", document));
    }
}

}  // namespace

app::SessionSettings DocumentManagerDebug::session_settings() const {
    return inner_->session_settings();
}

void DocumentManagerDebug::close_window(const shell::WebviewWindow& window) {
    log_line("close_window", "window label", debug_quoted(window.label()));
    inner_->close_window(window);
}

std::vector<DocumentListEntry> DocumentManagerDebug::document_summaries() const {
    return inner_->document_summaries();
}

// Hands on the reference from the inner manager, not a copy, so it sees later changes there.
const DocumentRegistry& DocumentManagerDebug::document_registry() const {
    return inner_->document_registry();
}

void DocumentManagerDebug::log_documents_internal_state() const {
    inner_->log_documents_internal_state();
}

OpenResult DocumentManagerDebug::new_document(const shell::AppHandle& app,
                                              const std::optional<std::string>& label,
                                              const DocumentActual& document) {
    // The label says which window the caller offered, and None that it offered none; the window
    // finally used may be another.
    log_label("new_document", label);
    log_document("new_document", document);
    return inner_->new_document(app, label, document);
}

void DocumentManagerDebug::on_document_refresh(const shell::AppHandle& app,
                                               std::uint64_t id) const {
    inner_->on_document_refresh(app, id);
}

OpenResult DocumentManagerDebug::open_document(const shell::AppHandle& app,
                                               const std::optional<std::string>& label,
                                               const DocumentActual& document) {
    log_label("open_document", label);
    log_document("open_document", document);
    return inner_->open_document(app, label, document);
}

OpenResult DocumentManagerDebug::open_document_in_new_window(const shell::AppHandle& app,
                                                             const DocumentActual& document) {
    // This call takes no window label, so the document is all there is to log.
    log_document("open_document_in_new_window", document);
    return inner_->open_document_in_new_window(app, document);
}

OpenedDocuments DocumentManagerDebug::open_documents(const shell::AppHandle& app,
                                                     const std::optional<std::string>& label,
                                                     const std::vector<DocumentActual>& documents) {
    // One test covers the whole block, since joining the list formats each document in it. An
    // empty list is logged as [] with a count of 0.
    if (logging::enabled(logging::Level::debug)) {
        log_label("open_documents", label);
        log_line("open_documents", "documents", fmt::format("[{}]", fmt::join(documents, ", ")));
        log_line("open_documents", "document count", std::to_string(documents.size()));
    }
    return inner_->open_documents(app, label, documents);
}

void DocumentManagerDebug::open_empty_document(const shell::AppHandle& app) {
    inner_->open_empty_document(app);
}

void DocumentManagerDebug::set_default_window(const Window& window) {
    inner_->set_default_window(window);
}

}  // namespace nivra::document_window
