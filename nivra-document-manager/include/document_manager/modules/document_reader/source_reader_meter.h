/*
 * A decorator that owns one source reader and shares a metrics handle, so timing can be put around
 * a read without changing the reader or its callers.
 */
#pragma once

// Times every read of the inner source reader as "source_reader.read".

#include <memory>

#include "document_manager/modules/document_reader/source_reader.h"
#include "shared/components/metrics/metrics.h"

namespace nivra {

class SourceReaderMeter final : public SourceReader {
  public:
    // A null inner reader breaks inner(), which dereferences unchecked.
    SourceReaderMeter(std::unique_ptr<SourceReader> inner, SharedMetrics metrics)
        : inner_(std::move(inner)), metrics_(std::move(metrics)) {}

    std::expected<std::string, SourceError> read(const Source& source) const override;

    const SourceReader& inner() const noexcept { return *inner_; }

  private:
    std::unique_ptr<SourceReader> inner_;
    SharedMetrics metrics_;
};

}  // namespace nivra
