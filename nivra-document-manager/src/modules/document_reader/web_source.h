#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "document_manager/modules/document_reader/source_error.h"
#include "document_manager/modules/document_reader/source_reader_core.h"

namespace nivra::web_source {

// GETs the address and decodes the body by the response's charset. The status code is not
// looked at: an error page is a document like any other.
std::expected<std::string, SourceError> read(std::string_view url, const WebLimits& limits);

}  // namespace nivra::web_source
