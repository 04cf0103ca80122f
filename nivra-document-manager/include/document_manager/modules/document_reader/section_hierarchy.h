#pragma once

// The parent of each top-level section: the nearest section before it with a lower level.
// A section of level 0 has no parent and closes every open section.

#include <vector>

#include "content/data/types/document.h"
#include "indexer/section_depths.h"

namespace nivra::section_hierarchy {

// One entry per top-level section, in document order; sections inside blocks or other
// sections are not listed.
std::vector<SectionEntry> build(const Document& document);

}  // namespace nivra::section_hierarchy
