/*
 * Turns the registry into a text tree for display, with one group per document line and the labels
 * of its windows beneath it.
 */
#include "app_desktop_nivra/modules/document_window/registry/document_registry_utils.h"

#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include <fmt/format.h>

#include "shared/components/logging/logging.h"

namespace nivra::document_window::document_registry_utils {

TextTree registry_table(const DocumentRegistry& registry,
                        const std::vector<DocumentListEntry>& summaries) {
    // The names are views into the summaries, so the map must not outlive that argument. If an id
    // occurs twice, emplace keeps the first name.
    std::unordered_map<std::uint64_t, std::string_view> names;
    for (const auto& entry : summaries) {
        names.emplace(entry.id, entry.name);
    }
    // Ordered containers give the same output for the same state. Groups sort as text, not by
    // number, so "10 - a" comes before "2 - b".
    std::map<std::string, std::set<std::string>> groups;
    for (const auto& [id, labels] : registry.documents()) {
        std::string line;
        if (const auto found = names.find(id); found != names.end()) {
            line = fmt::format("{} - {}", id, found->second);
        } else {
            // A document missing from the summaries is logged but still listed with a placeholder,
            // so its windows stay visible in the table.
            logging::error(log_target,
                           "Registry and documents out of sync. Registry id {} not found in "
                           "documents!",
                           id);
            line = fmt::format("{} - [ document not found ]", id);
        }
        groups[std::move(line)].insert(labels.begin(), labels.end());
    }
    return TextTree("Registry", groups);
}

}  // namespace nivra::document_window::document_registry_utils
