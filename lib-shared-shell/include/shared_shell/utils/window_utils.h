#pragma once

// Auxiliary windows (settings, import, feedback, about) opened or brought to the front, the
// focus of a window by label, and the placement snapshot of a document window for the
// session file. Failures are logged
// under "shared_shell::utils::window_utils", never returned.

#include <optional>
#include <string>

#include "shared/types/window.h"
#include "window_shell/app_handle.h"
#include "window_shell/webview_window.h"

namespace nivra::shared_shell {

struct WindowSpec {
    std::string label;
    std::string title;
    // The page's path inside the application's own content ("page/about.html").
    std::string url;
    // Logical pixels; applied only when both are present.
    std::optional<double> width;
    std::optional<double> height;
    std::optional<std::string> init_script;
    bool center = false;
    std::optional<bool> always_on_top;
    std::optional<bool> resizable;
    std::optional<bool> skip_taskbar;
};

namespace window_utils {

// Focuses the open window labelled as the `WindowSpec` says (a failure is ignored), or builds
// the window and shows it.
void show_or_build_window(const shell::AppHandle& app, const WindowSpec& spec);

// Gives the window with that label the input focus; nothing when there is none. A failure is
// logged.
void focus_window(const shell::AppHandle& app, const std::string& label);

// The live window's placement in logical pixels relative to its monitor, starting from the
// stored one: full screen keeps the stored placement, maximised keeps the stored position and
// size; values that cannot be read keep the stored ones; the monitor name always stays.
Window update_window_state(const shell::WebviewWindow& window, const Window& stored);

}  // namespace window_utils
}  // namespace nivra::shared_shell
