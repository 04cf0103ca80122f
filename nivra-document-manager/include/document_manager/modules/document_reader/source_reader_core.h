#pragma once

// Reads files through the operating system and web addresses through libcurl, one fresh
// handle per call. Nothing is kept between calls, so one reader serves any number of threads.

#include <chrono>
#include <cstdint>
#include <expected>
#include <string>

#include "document_manager/modules/document_reader/source_reader.h"

namespace nivra {

struct WebLimits {
    // The whole request, redirects included; passing it is a `NetworkError`.
    std::chrono::milliseconds timeout{std::chrono::seconds(30)};
    // Bodies larger than this are refused as `OutOfMemory` rather than read into memory.
    std::uint64_t max_body_bytes = std::uint64_t{64} * 1024 * 1024;
    // Redirects followed before the request fails.
    long max_redirects = 10;
};

class SourceReaderCore final : public SourceReader {
  public:
    explicit SourceReaderCore(WebLimits limits = {}) : limits_(limits) {}

    std::expected<std::string, SourceError> read(const Source& source) const override;

  private:
    WebLimits limits_;
};

}  // namespace nivra
