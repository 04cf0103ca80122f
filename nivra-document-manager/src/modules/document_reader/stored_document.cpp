#include "document_manager/modules/document_reader/stored_document.h"

#include <algorithm>

namespace nivra::stored_document {

// The parsers number a document's sections from 0 in the order they add them, so the id of
// a top-level section is its position in `sections`.
std::vector<SectionDepth> search(const StoredDocument& stored, std::string_view query,
                                 const Search& searcher) {
    std::vector<std::uint64_t> ids;
    ids.reserve(stored.sections.size());
    for (const SectionEntry& entry : stored.sections) {
        ids.push_back(entry.id);
    }
    std::optional<std::vector<std::uint64_t>> positions =
        searcher.search(query, ids, stored.word_index);
    if (!positions) {
        return {};
    }
    std::sort(positions->begin(), positions->end());
    return section_depths::annotate(stored.sections, *positions);
}

}  // namespace nivra::stored_document
