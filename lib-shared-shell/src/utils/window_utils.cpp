/*
 * Opens windows from a spec, focuses them by label and turns a live window's placement into a
 * state to store. The label decides whether a window is already open and names the one to show
 * after building. Failures are logged or dropped, not returned.
 */
#include "shared_shell/utils/window_utils.h"

#include "shared/components/logging/logging.h"

namespace nivra::shared_shell::window_utils {

namespace {

constexpr std::string_view target = "shared_shell::utils::window_utils";

shell::WindowOptions options_of(const WindowSpec& spec) {
    shell::WindowOptions options;
    options.label = spec.label;
    options.url = spec.url;
    options.title = spec.title;
    options.center = spec.center;
    // A size needs both dimensions; with only one given, inner_size stays unset.
    if (spec.width && spec.height) {
        options.inner_size = shell::LogicalSize{*spec.width, *spec.height};
    }
    options.init_script = spec.init_script;
    options.always_on_top = spec.always_on_top;
    options.resizable = spec.resizable;
    options.skip_taskbar = spec.skip_taskbar;
    return options;
}

}  // namespace

void show_or_build_window(const shell::AppHandle& app, const WindowSpec& spec) {
    // An open window is only focused; the rest of the spec is not applied to it.
    if (const auto open = app.get_window(spec.label)) {
        (void)open->set_focus();
        return;
    }
    if (auto built = app.shell().build_window(options_of(spec)); !built) {
        logging::error(target, "Failed to build '{}' window: {}", spec.label, built.error());
        return;
    }
    if (auto shown = app.shell().show_window(spec.label); !shown) {
        logging::error(target, "Failed to show '{}' window: {}", spec.label, shown.error());
    }
}

void focus_window(const shell::AppHandle& app, const std::string& label) {
    const auto window = app.get_window(label);
    if (!window) {
        return;
    }
    if (auto focused = window->set_focus(); !focused) {
        logging::error(target, "Failed to set focus for window '{}': {}", label, focused.error());
    }
}

// Starts from the stored state and overwrites only what could be read, so a failed position or
// size query keeps the old values.
Window update_window_state(const shell::WebviewWindow& window, const Window& stored) {
    Window state = stored;
    if (window.is_fullscreen().value_or(false)) {
        return state;
    }
    // Leaves the stored geometry alone, so the size to restore to isn't replaced by the maximized
    // one.
    if (window.is_maximized().value_or(false)) {
        state.maximized = true;
        return state;
    }
    state.maximized = false;
    const double scale = window.scale_factor().value_or(1.0);
    if (const auto position = window.outer_position()) {
        state.x = position->x / scale;
        state.y = position->y / scale;
        if (const auto monitor = window.current_monitor(); monitor && *monitor) {
            // Makes the position relative to its monitor: at scale 1, x 2020 on a monitor starting
            // at 1920 becomes 100.
            state.x -= (*monitor)->position.x / (*monitor)->scale_factor;
            state.y -= (*monitor)->position.y / (*monitor)->scale_factor;
        }
    }
    if (const auto size = window.outer_size()) {
        state.width = size->width / scale;
        state.height = size->height / scale;
    }
    return state;
}

}  // namespace nivra::shared_shell::window_utils
