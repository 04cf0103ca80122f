#pragma once

// Writes the service-layer entry and exit lines of every read (category "source_reader").

#include <memory>

#include "document_manager/modules/document_reader/source_reader.h"

namespace nivra {

class SourceReaderTrace final : public SourceReader {
  public:
    explicit SourceReaderTrace(std::unique_ptr<SourceReader> inner) : inner_(std::move(inner)) {}

    std::expected<std::string, SourceError> read(const Source& source) const override;

    const SourceReader& inner() const noexcept { return *inner_; }

  private:
    std::unique_ptr<SourceReader> inner_;
};

}  // namespace nivra
