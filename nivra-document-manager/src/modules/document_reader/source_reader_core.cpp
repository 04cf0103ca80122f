/*
 * Picks the reader by the alternative the source holds: files go to file_source and web addresses
 * to web_source, which also receives the configured limits.
 */
#include "document_manager/modules/document_reader/source_reader_core.h"

#include <new>

#include "modules/document_reader/file_source.h"
#include "modules/document_reader/web_source.h"

namespace nivra {

std::expected<std::string, SourceError> SourceReaderCore::read(const Source& source) const {
    try {
        if (const auto* file = std::get_if<source::File>(&source)) {
            return file_source::read(file->path);
        }
        if (const auto* http = std::get_if<source::Http>(&source)) {
            return web_source::read(http->url, limits_);
        }
        // A source that is neither a file nor a web address counts as an empty document, not as an
        // error.
        return std::string();
    } catch (const std::bad_alloc&) {
        // Running out of memory in either reader becomes an ordinary error value here, so callers
        // handle it like other read failures.
        return std::unexpected(SourceError::out_of_memory());
    }
}

}  // namespace nivra
