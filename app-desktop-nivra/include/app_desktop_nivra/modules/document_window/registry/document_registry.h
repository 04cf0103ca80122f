#pragma once

// Which document window shows which stored document: a label shows at most one document, and
// a document is listed only while some label shows it. The manager asks it where to send a
// refresh, which window already shows a document, and when a document that no window shows
// any more can leave the store. It has no lock: it lives in the manager under the manager's.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

namespace nivra::document_window {

namespace window_removal {
struct NotRegistered {
    bool operator==(const NotRegistered&) const = default;
};
// Other windows still show the document.
struct StillShown {
    std::uint64_t id = 0;
    bool operator==(const StillShown&) const = default;
};
// The removed label was the document's last window.
struct NoLongerShown {
    std::uint64_t id = 0;
    bool operator==(const NoLongerShown&) const = default;
};
}  // namespace window_removal

using WindowRemoval = std::variant<window_removal::NotRegistered, window_removal::StillShown,
                                   window_removal::NoLongerShown>;

class DocumentRegistry {
  public:
    using Documents = std::unordered_map<std::uint64_t, std::unordered_set<std::string>>;
    using Windows = std::unordered_map<std::string, std::uint64_t>;

    // The window `label` now shows document `id`; its previous document loses the label.
    void assign(std::uint64_t id, const std::string& label);
    WindowRemoval remove_window(const std::string& label);
    // In no defined order; empty when no window shows the document.
    std::vector<std::string> window_labels(std::uint64_t id) const;

    const Documents& documents() const noexcept { return documents_; }
    const Windows& windows() const noexcept { return windows_; }

  private:
    // Drops the label from the document's set, and the set once it is empty.
    void forget_label(std::uint64_t id, const std::string& label);

    Documents documents_;
    Windows windows_;
};

}  // namespace nivra::document_window
