#pragma once

// What the store keeps of one open document: the parsed document with everything that the
// store, the search and the document page need of it. The document reader builds it.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/data/types/document.h"
#include "indexer/search/search.h"
#include "indexer/section_depths.h"
#include "indexer/word_index.h"

namespace nivra {

struct StoredDocument {
    // Id 0 as read; the store assigns the id.
    Document document;
    // Empty, or one entry "Parse error: [...]".
    std::vector<std::string> errors;
    // The hierarchy of the document's top-level sections, in document order.
    std::vector<SectionEntry> sections;
    WordIndex word_index;
    // The file's last-modification time; none for other sources or when the file system
    // does not report it.
    std::optional<std::filesystem::file_time_type> modified;
    // The source is a markup or markdown document (or a new one), so the page shows the
    // headings pane.
    bool headings = false;
};

namespace stored_document {

// The sections matching the query, in document order, with their depths; empty when the
// searcher answers nothing.
std::vector<SectionDepth> search(const StoredDocument& stored, std::string_view query,
                                 const Search& searcher);

}  // namespace stored_document
}  // namespace nivra
