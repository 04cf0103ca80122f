#pragma once

// Reads the full text of a document's source. The only place that touches the file system or
// the network for document content.

#include <expected>
#include <string>

#include "content/data/types/source.h"
#include "document_manager/modules/document_reader/source_error.h"

namespace nivra {

class SourceReader {
  public:
    virtual ~SourceReader() = default;

    // `None` reads as the empty text. Blocks for the whole read.
    virtual std::expected<std::string, SourceError> read(const Source& source) const = 0;

  protected:
    SourceReader() = default;
    SourceReader(const SourceReader&) = default;
    SourceReader& operator=(const SourceReader&) = default;
};

}  // namespace nivra
