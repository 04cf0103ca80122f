// Which of the window shell's own operations each window may call, by the window's label.
// Windows fall into groups by label patterns ("*" matches any run of characters, none
// included); a label may call the union of its groups' operations. The program's own
// commands are not listed: every window may call them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nivra::context {

enum class OperationKind {
    app,
    dialog,
    event,
    image,
    log,
    menu,
    opener,
    path,
    resources,
    tray,
    webview,
    window,
    clipboard,
    updater,
};

struct ShellOperation {
    std::string_view id;  // as the bridge names it, for example "event.listen"
    OperationKind kind;
};

// Every operation of the shell that can be granted (106).
std::span<const ShellOperation> shell_operations();

class LabelPattern {
  public:
    // None for an empty pattern or one using glob syntax beyond "*".
    static std::optional<LabelPattern> parse(std::string_view pattern);
    bool matches(std::string_view label) const;
    const std::string& text() const { return pattern_; }

  private:
    std::string pattern_;
};

struct WindowGroup {
    std::string name;
    std::vector<LabelPattern> labels;
    // Sorted, so that a check is a binary search.
    std::vector<std::string_view> operations;
};

class AllowList {
  public:
    explicit AllowList(std::vector<WindowGroup> groups);

    bool is_allowed(std::string_view label, std::string_view operation) const;
    // The union of the operations of every group the label falls into, sorted.
    std::vector<std::string_view> operations_for(std::string_view label) const;
    const std::vector<WindowGroup>& groups() const { return groups_; }

  private:
    std::vector<WindowGroup> groups_;
};

// The application's groups: document windows ("main*"), small pages ("about", "entry*") and
// the first document window ("main"). Throws std::logic_error when a built-in pattern does
// not parse, which only a faulty build can cause.
AllowList nivra_allow_list();

// The addresses the opener's URL operation is limited to.
std::span<const std::string_view> open_url_scopes();

}  // namespace nivra::context
