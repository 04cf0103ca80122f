// The values that cross the window shell's interface: geometry, monitors, menus, dialogs and
// the events it reports. Positions and sizes of windows and monitors are physical pixels
// (logical pixels times the scale factor).
#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace nivra::shell {

// Shell operations fail with a display text.
template <typename T>
using Result = std::expected<T, std::string>;

struct PhysicalPosition {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const PhysicalPosition&) const = default;
};

struct PhysicalSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool operator==(const PhysicalSize&) const = default;
};

struct LogicalPosition {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const LogicalPosition&) const = default;
};

struct LogicalSize {
    double width = 0.0;
    double height = 0.0;
    bool operator==(const LogicalSize&) const = default;
};

struct Monitor {
    std::string name;
    PhysicalPosition position;
    PhysicalSize size;
    double scale_factor = 1.0;
    bool operator==(const Monitor&) const = default;
};

// One entry of a pop-up menu. The accelerator text is shown as written ("Ctrl+⇧+I"); no key
// is bound to it, since the page owns the keys.
struct MenuItem {
    std::string text;
    std::string id;
    std::string accelerator;
    bool operator==(const MenuItem&) const = default;
};
struct MenuSeparator {
    bool operator==(const MenuSeparator&) const = default;
};
using MenuEntry = std::variant<MenuItem, MenuSeparator>;

// A pick from a window's pop-up menu.
struct MenuEvent {
    std::string label;
    std::string id;
    bool operator==(const MenuEvent&) const = default;
};
using MenuEventHandler = std::function<void(const MenuEvent&)>;

enum class MessageKind { info, error };

struct MessageDialog {
    MessageKind kind = MessageKind::info;
    std::string title;
    std::string message;
    bool operator==(const MessageDialog&) const = default;
};

struct FileFilter {
    std::string name;
    std::vector<std::string> extensions;  // without the point: "nivra", "md"
    bool operator==(const FileFilter&) const = default;
};

struct OpenFilesDialog {
    std::string title;
    std::vector<FileFilter> filters;
    std::optional<std::string> folder;
    bool multiple = true;
    bool operator==(const OpenFilesDialog&) const = default;
};

struct SaveFileDialog {
    std::string title;
    std::vector<FileFilter> filters;
    std::optional<std::string> folder;
    std::optional<std::string> file_name;
    // Added to a chosen name that has no extension, before the overwrite question.
    std::optional<std::string> default_extension;
    bool operator==(const SaveFileDialog&) const = default;
};

enum class DragDropType { enter, over, drop, leave };

// A drag over a window's web view. Positions are CSS pixels of the page.
struct DragDrop {
    DragDropType type = DragDropType::enter;
    std::vector<std::string> paths;
    std::optional<LogicalPosition> position;
    bool operator==(const DragDrop&) const = default;
};

namespace window_event {
struct Resized {
    PhysicalSize size;
    bool operator==(const Resized&) const = default;
};
struct Moved {
    PhysicalPosition position;
    bool operator==(const Moved&) const = default;
};
struct CloseRequested {
    bool operator==(const CloseRequested&) const = default;
};
struct Destroyed {
    bool operator==(const Destroyed&) const = default;
};
struct Focused {
    bool focused = false;
    bool operator==(const Focused&) const = default;
};
struct ScaleFactorChanged {
    double scale_factor = 1.0;
    bool operator==(const ScaleFactorChanged&) const = default;
};
struct ThemeChanged {
    bool dark = false;
    bool operator==(const ThemeChanged&) const = default;
};
}  // namespace window_event

struct WindowEvent {
    using Kind =
        std::variant<window_event::Resized, window_event::Moved, window_event::CloseRequested,
                     window_event::Destroyed, window_event::Focused,
                     window_event::ScaleFactorChanged, DragDrop, window_event::ThemeChanged>;
    std::string label;
    Kind kind;

    // "Resized(PhysicalSize { width: 800, height: 600 })" and the like, for log lines.
    std::string debug_text() const;
    bool operator==(const WindowEvent&) const = default;
};

namespace run_event {
struct Exit {
    bool operator==(const Exit&) const = default;
};
struct ExitRequested {
    int code = 0;
    bool operator==(const ExitRequested&) const = default;
};
struct Ready {
    bool operator==(const Ready&) const = default;
};
}  // namespace run_event

struct RunEvent {
    using Kind =
        std::variant<run_event::Exit, run_event::ExitRequested, run_event::Ready, MenuEvent>;
    Kind kind;

    std::string debug_text() const;
    bool operator==(const RunEvent&) const = default;
};

std::string_view drag_drop_type_name(DragDropType type);

}  // namespace nivra::shell
