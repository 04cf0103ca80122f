/*
 * Turns document summaries into a text tree: a "Documents" root with one "id - name" child per
 * entry, in the given order, each holding its source as a leaf.
 */
#include "document_manager/modules/document/documents/documents_tree.h"

#include <fmt/format.h>

namespace nivra {

TextTree documents_tree(const std::vector<DocumentListEntry>& entries) {
    std::vector<TextTree> children;
    children.reserve(entries.size());
    for (const auto& entry : entries) {
        children.push_back(TextTree::ordered(fmt::format("{} - {}", entry.id, entry.name),
                                             {TextTree::ordered(entry.source.fmt())}));
    }
    return TextTree::ordered("Documents", std::move(children));
}

}  // namespace nivra
