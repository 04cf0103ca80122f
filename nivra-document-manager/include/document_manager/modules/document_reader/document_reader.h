#pragma once

// Turns a source, or a text given for a source, into a parsed, indexed `StoredDocument`.
// The operations change nothing in the reader, so one reader serves any number of threads.

#include <expected>
#include <string_view>

#include "content/data/types/source.h"
#include "document_manager/modules/document_reader/source_error.h"
#include "document_manager/modules/document_reader/stored_document.h"

namespace nivra {

class DocumentReader {
  public:
    virtual ~DocumentReader() = default;

    // An empty document named "New Document", without source. Never fails.
    virtual StoredDocument new_document() const = 0;
    // Reads the source's text, then as `retrieve_from_text`; fails only when the read does.
    virtual std::expected<StoredDocument, SourceError> retrieve(const Source& source) const = 0;
    // Parses the text as if it had been read from the source. Parse problems end up in
    // `errors`, never as a failure.
    virtual StoredDocument retrieve_from_text(const Source& source,
                                              std::string_view text) const = 0;

  protected:
    DocumentReader() = default;
    DocumentReader(const DocumentReader&) = default;
    DocumentReader& operator=(const DocumentReader&) = default;
};

}  // namespace nivra
