/*
 * Computes how deeply sections nest among the chosen positions only, not in the whole document.
 * The walker's stack carries the open ancestors from one call to the next, so positions must come
 * with parents before their children.
 */
#include "indexer/section_depths.h"

#include <algorithm>

namespace nivra::section_depths {

SectionDepth next(SectionDepthWalker& walker, const std::vector<SectionEntry>& sections,
                  std::uint64_t position) {
    const SectionEntry entry = position < sections.size() ? sections[position] : SectionEntry{};
    std::size_t depth = 0;
    auto& stack = walker.stack;
    if (!stack.empty()) {
        if (entry.level == 0 || !entry.parent) {
            stack.clear();
        } else {
            // Pops until the top is the entry's parent at a lower level. With A and its child B
            // stacked, another child of A pops B and gets depth 1; if the parent was not among the
            // positions, the stack empties and the depth is 0.
            while (!stack.empty() &&
                   !(stack.back().level < entry.level && stack.back().id == *entry.parent)) {
                stack.pop_back();
            }
            depth = stack.size();
        }
    }
    stack.push_back(entry);
    return SectionDepth{position,
                        static_cast<std::uint8_t>(std::min<std::size_t>(depth, max_depth))};
}

std::vector<SectionDepth> annotate(const std::vector<SectionEntry>& sections,
                                   const std::vector<std::uint64_t>& positions) {
    SectionDepthWalker walker;
    std::vector<SectionDepth> depths;
    depths.reserve(positions.size());
    for (const std::uint64_t position : positions) {
        depths.push_back(next(walker, sections, position));
    }
    return depths;
}

}  // namespace nivra::section_depths
