#pragma once

// Bringing a document into the store before a window shows it. The store's lock is held only
// for single calls, never while a document is read.

#include <cstdint>
#include <expected>
#include <string_view>

#include "content/data/types/document_records.h"
#include "content/data/types/source.h"
#include "document_manager/modules/document/documents/wrapped_documents_arc.h"
#include "document_manager/modules/document_reader/document_reader.h"
#include "document_manager/modules/document_reader/source_error.h"

namespace nivra::load_utils {

inline constexpr std::string_view log_target =
    "nivra_document_manager::modules::document::load_utils";

// The open document with an equal source, else the source read and added (so its file is
// watched). Two loads of one new source at the same time both read it and store it twice.
std::expected<LoadedDocumentInfo, SourceError> load_from_source(
    const WrappedDocumentsArc& documents, const DocumentReader& reader, const Source& source);

// The name, id and headings flag of the document under the id.
std::expected<LoadedDocumentInfo, SourceError> load_document(const WrappedDocumentsArc& documents,
                                                             std::uint64_t id);

}  // namespace nivra::load_utils
