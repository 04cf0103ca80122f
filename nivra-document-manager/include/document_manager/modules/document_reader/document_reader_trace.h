#pragma once

// Writes an entry and an exit trace line, category "document_reader", around every operation
// of the inner document reader.

#include <memory>

#include "document_manager/modules/document_reader/document_reader.h"

namespace nivra {

class DocumentReaderTrace final : public DocumentReader {
  public:
    explicit DocumentReaderTrace(std::unique_ptr<DocumentReader> inner)
        : inner_(std::move(inner)) {}

    StoredDocument new_document() const override;
    std::expected<StoredDocument, SourceError> retrieve(const Source& source) const override;
    StoredDocument retrieve_from_text(const Source& source, std::string_view text) const override;

    const DocumentReader& inner() const noexcept { return *inner_; }

  private:
    std::unique_ptr<DocumentReader> inner_;
};

}  // namespace nivra
