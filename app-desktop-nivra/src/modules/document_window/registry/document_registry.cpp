/*
 * Keeps two maps in step: which document each window shows, and which windows show each document.
 * A window has at most one document, while a document may have several windows. A document without
 * windows has no entry at all, and remove_window relies on that to tell whether the document is
 * still shown.
 */
#include "app_desktop_nivra/modules/document_window/registry/document_registry.h"

#include <utility>

namespace nivra::document_window {

// Also moves a window between documents. If window "a" shows 1 and is assigned 2, it is taken from
// 1's set, 1's entry goes if "a" was its last window, and "a" joins 2's set. Assigning the same id
// again changes nothing.
void DocumentRegistry::assign(std::uint64_t id, const std::string& label) {
    const auto [entry, added] = windows_.try_emplace(label, id);
    if (!added) {
        const std::uint64_t previous = std::exchange(entry->second, id);
        if (previous != id) {
            forget_label(previous, label);
        }
    }
    documents_[id].insert(label);
}

WindowRemoval DocumentRegistry::remove_window(const std::string& label) {
    const auto found = windows_.find(label);
    if (found == windows_.end()) {
        return window_removal::NotRegistered{};
    }
    const std::uint64_t id = found->second;
    windows_.erase(found);
    forget_label(id, label);
    // forget_label has just dropped the entry if this was the last window, so an entry found here
    // means another window shows the document.
    if (documents_.contains(id)) {
        return window_removal::StillShown{id};
    }
    return window_removal::NoLongerShown{id};
}

std::vector<std::string> DocumentRegistry::window_labels(std::uint64_t id) const {
    const auto found = documents_.find(id);
    if (found == documents_.end()) {
        return {};
    }
    return {found->second.begin(), found->second.end()};
}

void DocumentRegistry::forget_label(std::uint64_t id, const std::string& label) {
    const auto found = documents_.find(id);
    if (found == documents_.end()) {
        return;
    }
    found->second.erase(label);
    if (found->second.empty()) {
        documents_.erase(found);
    }
}

}  // namespace nivra::document_window
