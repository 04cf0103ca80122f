#pragma once

// The registry as a text tree for the manager's debug dump.

#include <string_view>
#include <vector>

#include "app_desktop_nivra/modules/document_window/registry/document_registry.h"
#include "content/data/types/document_records.h"
#include "shared/utils/text_tree.h"

namespace nivra::document_window::document_registry_utils {

inline constexpr std::string_view log_target =
    "app_desktop_nivra_lib::modules::document_window::registry::document_registry_utils";

// "Registry", one child per shown document ("<id> - <name>") holding its window labels. A
// document that the store no longer lists is logged as out of sync and shown as
// "<id> - [ document not found ]".
TextTree registry_table(const DocumentRegistry& registry,
                        const std::vector<DocumentListEntry>& summaries);

}  // namespace nivra::document_window::document_registry_utils
