#include "document_manager/modules/document_reader/section_hierarchy.h"

#include "content/data/types/node.h"
#include "shared/utils/huge_pages.h"

namespace nivra::section_hierarchy {

std::vector<SectionEntry> build(const Document& document) {
    std::vector<SectionEntry> entries;
    // Nearly every child of a document is a section; a log has a million, whose entries fill
    // tens of megabytes of fresh memory.
    huge_pages::reserve(entries, document.children.size());
    std::vector<SectionEntry> open;
    for (const Node& node : document.children) {
        const auto* container = get_if<Container>(&node);
        const auto* boxed = container == nullptr ? nullptr : get_if<Box<Section>>(container);
        if (boxed == nullptr) {
            continue;
        }
        const Section& section = **boxed;
        if (section.level == 0) {
            open.clear();
        } else {
            while (!open.empty() && open.back().level >= section.level) {
                open.pop_back();
            }
        }
        SectionEntry entry;
        entry.id = section.id;
        entry.level = section.level;
        if (!open.empty()) {
            entry.parent = open.back().id;
        }
        open.push_back(entry);
        entries.push_back(entry);
    }
    return entries;
}

}  // namespace nivra::section_hierarchy
