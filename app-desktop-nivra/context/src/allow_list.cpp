/*
 * Decides from a window's label alone which shell operations it may call. A constant table gives
 * each operation a kind, and the built-in groups are made by picking whole kinds from that table
 * and pairing their ids with label patterns. A check passes when a single group both lists the
 * operation and has a pattern that matches the label, so an unknown label or an unknown id is
 * refused. The built-in ids are views of string literals, so they stay valid for the whole run and
 * can be copied freely.
 */
#include "context/allow_list.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace nivra::context {

namespace {

using enum OperationKind;

// The shell's default permission sets of its core, its dialog, log and opener plugins and its
// updater, plus the clipboard's text operations.
constexpr std::array<ShellOperation, 106> operations{{
    {"app.bundle_type", app},
    {"app.identifier", app},
    {"app.name", app},
    {"app.shell_version", app},
    {"app.version", app},
    {"app.supports_multiple_windows", app},
    {"app.register_listener", app},
    {"app.remove_listener", app},
    {"dialog.message", dialog},
    {"dialog.open", dialog},
    {"dialog.save", dialog},
    {"event.emit", event},
    {"event.emit_to", event},
    {"event.listen", event},
    {"event.unlisten", event},
    {"image.new", image},
    {"image.from_bytes", image},
    {"image.from_path", image},
    {"image.rgba", image},
    {"image.size", image},
    {"log.log", log},
    {"menu.append", menu},
    {"menu.create_default", menu},
    {"menu.get", menu},
    {"menu.insert", menu},
    {"menu.is_checked", menu},
    {"menu.is_enabled", menu},
    {"menu.items", menu},
    {"menu.new", menu},
    {"menu.popup", menu},
    {"menu.prepend", menu},
    {"menu.remove", menu},
    {"menu.remove_at", menu},
    {"menu.set_accelerator", menu},
    {"menu.set_as_app_menu", menu},
    {"menu.set_as_help_menu_for_nsapp", menu},
    {"menu.set_as_window_menu", menu},
    {"menu.set_as_windows_menu_for_nsapp", menu},
    {"menu.set_checked", menu},
    {"menu.set_enabled", menu},
    {"menu.set_icon", menu},
    {"menu.set_text", menu},
    {"menu.text", menu},
    {"opener.open_url", opener},
    {"opener.reveal_item_in_dir", opener},
    {"path.basename", path},
    {"path.dirname", path},
    {"path.extname", path},
    {"path.is_absolute", path},
    {"path.join", path},
    {"path.normalize", path},
    {"path.resolve", path},
    {"path.resolve_directory", path},
    {"resources.close", resources},
    {"tray.get_by_id", tray},
    {"tray.new", tray},
    {"tray.remove_by_id", tray},
    {"tray.set_icon", tray},
    {"tray.set_icon_as_template", tray},
    {"tray.set_icon_with_as_template", tray},
    {"tray.set_menu", tray},
    {"tray.set_show_menu_on_left_click", tray},
    {"tray.set_temp_dir_path", tray},
    {"tray.set_title", tray},
    {"tray.set_tooltip", tray},
    {"tray.set_visible", tray},
    {"webview.get_all", webview},
    {"webview.internal_toggle_devtools", webview},
    {"webview.set_zoom", webview},
    {"webview.position", webview},
    {"webview.size", webview},
    {"window.close", window},
    {"window.toggle_maximize", window},
    {"window.activity_name", window},
    {"window.available_monitors", window},
    {"window.current_monitor", window},
    {"window.cursor_position", window},
    {"window.get_all_windows", window},
    {"window.inner_position", window},
    {"window.inner_size", window},
    {"window.is_always_on_top", window},
    {"window.is_closable", window},
    {"window.is_decorated", window},
    {"window.is_enabled", window},
    {"window.is_focused", window},
    {"window.is_fullscreen", window},
    {"window.is_maximizable", window},
    {"window.is_maximized", window},
    {"window.is_minimizable", window},
    {"window.is_minimized", window},
    {"window.is_resizable", window},
    {"window.is_visible", window},
    {"window.monitor_from_point", window},
    {"window.outer_position", window},
    {"window.outer_size", window},
    {"window.primary_monitor", window},
    {"window.scale_factor", window},
    {"window.scene_identifier", window},
    {"window.theme", window},
    {"window.title", window},
    {"clipboard.read_text", clipboard},
    {"clipboard.write_text", clipboard},
    {"updater.check", updater},
    {"updater.download", updater},
    {"updater.download_and_install", updater},
    {"updater.install", updater},
}};

constexpr std::array<std::string_view, 4> url_scopes{"mailto:*", "tel:*", "http://*", "https://*"};

// Turns a failed parse into an exception, so that a group is never built with a pattern missing: a
// silently dropped pattern would lock its windows out of their operations.
LabelPattern pattern(std::string_view text) {
    auto parsed = LabelPattern::parse(text);
    if (!parsed) {
        throw std::logic_error("invalid window label pattern: " + std::string(text));
    }
    // Moves the pattern out of the optional instead of copying its string.
    return *std::move(parsed);
}

// Selects by kind, so a new table entry of an existing kind is at once granted to each group that
// names that kind. The ids come back in table order, which is not sorted ("app.version" stands
// before "app.supports_multiple_windows"); the AllowList constructor sorts them before they are
// searched.
std::vector<std::string_view> operations_of(std::initializer_list<OperationKind> kinds) {
    std::vector<std::string_view> ids;
    for (const auto& operation : operations) {
        if (std::find(kinds.begin(), kinds.end(), operation.kind) != kinds.end()) {
            ids.push_back(operation.id);
        }
    }
    return ids;
}

}  // namespace

std::span<const ShellOperation> shell_operations() {
    return operations;
}

std::span<const std::string_view> open_url_scopes() {
    return url_scopes;
}

// Refuses the other glob characters instead of taking them literally: matches() gives meaning to
// "*" alone, so "main?" would otherwise quietly match only a label that ends in a question mark.
std::optional<LabelPattern> LabelPattern::parse(std::string_view pattern) {
    constexpr std::string_view unsupported = "?[]{}\\";
    if (pattern.empty() || pattern.find_first_of(unsupported) != std::string_view::npos) {
        return std::nullopt;
    }
    LabelPattern parsed;
    parsed.pattern_ = std::string(pattern);
    return parsed;
}

// Works from left to right, giving each "*" the shortest run that lets the rest go on. For "a*b*c"
// and "aXbYbZc", the first "*" takes "X", the second first tries an empty run and then grows over
// "Y", "b" and "Z" until "c" fits, which ends both texts together.
bool LabelPattern::matches(std::string_view label) const {
    // Greedy matching with one back-tracking point: the last "*" seen.
    std::size_t p = 0;
    std::size_t l = 0;
    std::size_t star = std::string::npos;
    std::size_t star_label = 0;
    while (l < label.size()) {
        // The test for "*" must come before the literal comparison. Otherwise a "*" in the label
        // would use up the wildcard as a plain character, and the pattern "*" would fail on the
        // label "*x".
        if (p < pattern_.size() && pattern_[p] == '*') {
            // Remembers where the wildcard stands and where its run begins; the run starts out
            // empty.
            star = p++;
            star_label = l;
        } else if (p < pattern_.size() && pattern_[p] == label[l]) {
            ++p;
            ++l;
        } else if (star != std::string::npos) {
            // After a mismatch the last wildcard takes one more character and matching resumes
            // just behind it. Earlier wildcards need no second try, because their shortest runs
            // already leave the most label for what follows.
            p = star + 1;
            l = ++star_label;
        } else {
            // Without a wildcard so far, there is nothing to lengthen and the mismatch is final.
            return false;
        }
    }
    // The label is used up, and a remaining "*" can still match nothing: "main*" on "main" stops
    // with p at 4, on the star.
    while (p < pattern_.size() && pattern_[p] == '*') {
        ++p;
    }
    // Pattern left over means no match: "a*b*c" on "aXbYbZ" ends with p on the "c".
    return p == pattern_.size();
}

// Sorting here sets up the order that the binary search in is_allowed() relies on, whatever order
// the caller supplied. The groups can only be read from outside afterwards, so the order holds.
AllowList::AllowList(std::vector<WindowGroup> groups) : groups_(std::move(groups)) {
    for (auto& group : groups_) {
        std::sort(group.operations.begin(), group.operations.end());
    }
}

bool AllowList::is_allowed(std::string_view label, std::string_view operation) const {
    return std::any_of(groups_.begin(), groups_.end(), [&](const WindowGroup& group) {
        // Both conditions must hold within the same group; an operation from one group and a label
        // from another do not add up to a permission. The search runs first, so patterns are tried
        // only for groups that hold the operation. Both comparisons are case-sensitive.
        return std::binary_search(group.operations.begin(), group.operations.end(), operation) &&
               std::any_of(group.labels.begin(), group.labels.end(),
                           [&](const LabelPattern& p) { return p.matches(label); });
    });
}

// Uses the same label test as is_allowed(), so the list and the single check agree. A label in no
// group gets an empty list.
std::vector<std::string_view> AllowList::operations_for(std::string_view label) const {
    std::vector<std::string_view> ids;
    for (const auto& group : groups_) {
        if (std::any_of(group.labels.begin(), group.labels.end(),
                        [&](const LabelPattern& p) { return p.matches(label); })) {
            ids.insert(ids.end(), group.operations.begin(), group.operations.end());
        }
    }
    // std::unique removes only neighbouring duplicates, so the merged ids must be sorted first.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

// The label "main" matches both "main*" and "main", so it gets 102 operations from the first group
// and the updater's 4 from the last, 106 in all. "main2" stops at 102. The small pages get 100,
// since they lack the two clipboard operations.
AllowList nivra_allow_list() {
    std::vector<WindowGroup> groups;
    groups.push_back({"document windows",
                      {pattern("main*")},
                      operations_of({app, dialog, event, image, log, menu, opener, path, resources,
                                     tray, webview, window, clipboard})});
    groups.push_back({"small pages",
                      {pattern("about"), pattern("entry*")},
                      operations_of({app, dialog, event, image, log, menu, opener, path, resources,
                                     tray, webview, window})});
    groups.push_back({"first document window", {pattern("main")}, operations_of({updater})});
    return AllowList(std::move(groups));
}

}  // namespace nivra::context
