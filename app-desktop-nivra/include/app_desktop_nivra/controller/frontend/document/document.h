#pragma once

// What a document page fetches of the document it shows: every section rendered to HTML,
// the sections that match a search, and the file the document was read from. An unknown id
// is no error: an empty list, or no path.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app_desktop_nivra/controller/frontend/records.h"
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

}  // namespace nivra::controller::frontend::document
