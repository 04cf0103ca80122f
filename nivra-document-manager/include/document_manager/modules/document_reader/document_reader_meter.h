/*
 * A decorator over another reader: it owns that reader, shares the metrics handle and has the
 * reader interface itself, so it can stand wherever the plain reader can.
 */
#pragma once

// Times every operation of the inner document reader as "document_reader." and the
// operation's name.

#include <memory>

#include "document_manager/modules/document_reader/document_reader.h"
#include "shared/components/metrics/metrics.h"

namespace nivra {

class DocumentReaderMeter final : public DocumentReader {
  public:
    // The inner reader must not be null, since inner() dereferences the pointer without a check.
    DocumentReaderMeter(std::unique_ptr<DocumentReader> inner, SharedMetrics metrics)
        : inner_(std::move(inner)), metrics_(std::move(metrics)) {}

    StoredDocument new_document() const override;
    std::expected<StoredDocument, SourceError> retrieve(const Source& source) const override;
    StoredDocument retrieve_from_text(const Source& source, std::string_view text) const override;

    const DocumentReader& inner() const noexcept { return *inner_; }

  private:
    std::unique_ptr<DocumentReader> inner_;
    SharedMetrics metrics_;
};

}  // namespace nivra
