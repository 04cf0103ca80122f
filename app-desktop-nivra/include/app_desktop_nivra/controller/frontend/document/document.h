#pragma once

// What a document page fetches of the document it shows: every section rendered to HTML,
// the sections that match a search, and the file the document was read from. An unknown id
// is no error: an empty list, or no path.
//
// And where a document page goes from there: a linked document in the same or a new window,
// any other link handed to the desktop, the document's folder or its editor, an empty
// window, and the window's farewell. These never fail towards the page: what the user must
// know about becomes a dialog titled after the action, and the answer is null unless a
// document was opened.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app_desktop_nivra/controller/frontend/records.h"
#include "app_desktop_nivra/modules/document_window/manager/wrapped_document_window_manager.h"
#include "content/data/types/document_link.h"
#include "content/data/types/source.h"
#include "document_manager/modules/document/documents/wrapped_documents_arc.h"
#include "engine_app/configure/engine_factory.h"
#include "window_shell/app_handle.h"

namespace nivra::controller::frontend::document {

// Each top-level section with its outline level (1 to 6), name and HTML.
std::vector<records::SectionContent> document_contents(const WrappedDocumentsArc& documents,
                                                       const EngineFactory& engine,
                                                       std::uint64_t document_id);

// The matching sections in document order, leveled among the hits only. With the metrics
// flag on, the timing summary follows from a thread of its own.
std::vector<records::SearchHit> document_search(const WrappedDocumentsArc& documents,
                                                const EngineFactory& engine,
                                                std::uint64_t document_id, std::string_view search);

// The document's file path; none for an unknown id or a source that is not a file.
std::optional<std::string> document_source(const shell::AppHandle& app, std::uint64_t document_id);

// Through the documents state of the application handle. The none source for an unknown id.
Source source_of_id(const shell::AppHandle& app, std::uint64_t document_id);
// The path of the document's file source, parts that are not valid UTF-8 as U+FFFD.
std::optional<std::string> file_path_of_id(const shell::AppHandle& app, std::uint64_t document_id);

// The link resolved against the document `document_id` and shown in the window `label`, or
// in a new window without one. Failures: "Open Document" dialogs.
std::optional<records::DocumentSettings> open_document(
    const shell::AppHandle& app, const document_window::WrappedDocumentWindowManager& windows,
    std::uint64_t document_id, const DocumentLink& link, const std::optional<std::string>& label);
std::optional<records::DocumentSettings> open_document_in_new_window(
    const shell::AppHandle& app, const document_window::WrappedDocumentWindowManager& windows,
    std::uint64_t document_id, const DocumentLink& link);

// The shown document again, with the page's filter and selection, in a new window.
void open_current_document_in_new_window(
    const shell::AppHandle& app, const document_window::WrappedDocumentWindowManager& windows,
    const records::CurrentDocument& current);

// A link that names no document of the system's own scheme: classified on its decoded text,
// then a web or application address goes to the desktop as it came and a path (relative ones
// beside the document, then in its companion folder) through the executable check.
void open_link(const shell::AppHandle& app, std::uint64_t document_id, const std::string& link);

void open_new_window(const shell::AppHandle& app,
                     const document_window::WrappedDocumentWindowManager& windows);
void open_document_folder(const shell::AppHandle& app, std::uint64_t document_id);
void open_document_in_editor(const shell::AppHandle& app, std::uint64_t document_id);

// The window `label` no longer shows its document; the native window stays.
void document_close_window(const shell::AppHandle& app,
                           const document_window::WrappedDocumentWindowManager& windows,
                           const std::string& label);
// The manager's dump of documents, windows and watched files; only its debug layers write it.
void log_documents_internal_state(const shell::AppHandle& app,
                                  const document_window::WrappedDocumentWindowManager& windows);

}  // namespace nivra::controller::frontend::document
