#pragma once

#include <vector>

#include "content/data/types/document_records.h"
#include "shared/utils/text_tree.h"

namespace nivra {

// "Documents", one child per entry in list order ("<id> - <name>"), each with its source's
// display text as the only child.
TextTree documents_tree(const std::vector<DocumentListEntry>& entries);

}  // namespace nivra
