/*
 * Builds a document from a parse result by moving its metadata and children; errors and offsets
 * are not carried over.
 */
#include "content/data/types/document.h"

#include "content/data/types/parsed_content.h"

namespace nivra {

Document Document::new_import(ParsedContent content) {
    Document document;
    document.id = 0;
    document.name = "Import";
    document.source = source::None{};
    document.metadata = std::move(content.metadata);
    document.children = std::move(content.children);
    return document;
}

}  // namespace nivra
