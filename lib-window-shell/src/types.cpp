/*
 * Turns window and run events into readable one-line text. Each debug_text visits the variant in
 * kind and picks the lambda for the type it holds, so a new alternative without a lambda fails to
 * compile. Drag and drop names come from drag_drop_type_name, which also supplies the type sent to
 * pages.
 */
#include "window_shell/types.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "shared/utils/overloaded.h"

namespace nivra::shell {

namespace {

std::string position_text(const PhysicalPosition& position) {
    // Doubled braces print as single ones, so x 3 and y 4 give PhysicalPosition { x: 3, y: 4 }.
    return fmt::format("PhysicalPosition {{ x: {}, y: {} }}", position.x, position.y);
}

// Builds the text piece by piece because paths and position are optional. An enter with paths a
// and b and no position gives DragDrop { type: enter, paths: [a, b] }.
std::string drag_drop_text(const DragDrop& drop) {
    std::string text = fmt::format("DragDrop {{ type: {}", drag_drop_type_name(drop.type));
    if (!drop.paths.empty()) {
        text += fmt::format(", paths: [{}]", fmt::join(drop.paths, ", "));
    }
    if (drop.position) {
        text += fmt::format(", position: LogicalPosition {{ x: {}, y: {} }}", drop.position->x,
                            drop.position->y);
    }
    return text + " }";
}

}  // namespace

// These names are part of the message that pages receive for drag and drop, so changing one
// affects page code as well as debug output.
std::string_view drag_drop_type_name(DragDropType type) {
    switch (type) {
        case DragDropType::enter:
            return "enter";
        case DragDropType::over:
            return "over";
        case DragDropType::drop:
            return "drop";
        case DragDropType::leave:
            return "leave";
    }
    // Reached only by a value outside the enumerators, which is reported as a leave.
    return "leave";
}

std::string WindowEvent::debug_text() const {
    return std::visit(
        Overloaded{
            [](const window_event::Resized& resized) {
                return fmt::format("Resized(PhysicalSize {{ width: {}, height: {} }})",
                                   resized.size.width, resized.size.height);
            },
            [](const window_event::Moved& moved) {
                return fmt::format("Moved({})", position_text(moved.position));
            },
            [](const window_event::CloseRequested&) { return std::string("CloseRequested"); },
            [](const window_event::Destroyed&) { return std::string("Destroyed"); },
            [](const window_event::Focused& focused) {
                return fmt::format("Focused({})", focused.focused);
            },
            [](const window_event::ScaleFactorChanged& changed) {
                return fmt::format("ScaleFactorChanged {{ scale_factor: {} }}",
                                   changed.scale_factor);
            },
            [](const DragDrop& drop) { return drag_drop_text(drop); },
            [](const window_event::ThemeChanged& theme) {
                return fmt::format("ThemeChanged({})", theme.dark ? "Dark" : "Light");
            },
        },
        kind);
}

std::string RunEvent::debug_text() const {
    return std::visit(Overloaded{
                          [](const run_event::Exit&) { return std::string("Exit"); },
                          [](const run_event::ExitRequested& requested) {
                              // The code is printed inside Some even when it is 0, giving
                              // ExitRequested { code: Some(0) }.
                              return fmt::format("ExitRequested {{ code: Some({}) }}",
                                                 requested.code);
                          },
                          [](const run_event::Ready&) { return std::string("Ready"); },
                          [](const MenuEvent& menu) {
                              // Label and id are put between quotes without escaping, so a quote
                              // inside them appears as it is.
                              return fmt::format("MenuEvent {{ label: \"{}\", id: \"{}\" }}",
                                                 menu.label, menu.id);
                          },
                      },
                      kind);
}

}  // namespace nivra::shell
