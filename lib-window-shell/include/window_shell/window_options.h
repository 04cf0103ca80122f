// What a new window is built from. Unset options leave the shell's defaults (800 × 600 inner
// size, resizable, on the taskbar, not kept on top).
#pragma once

#include <optional>
#include <string>

#include "window_shell/types.h"

namespace nivra::shell {

struct WindowOptions {
    std::string label;
    // The page's path inside the application's own content ("main", "page/about.html").
    std::string url;
    std::string title;
    std::optional<LogicalSize> inner_size;
    std::optional<LogicalSize> min_inner_size;
    std::optional<LogicalPosition> position;
    bool maximized = false;
    bool center = false;
    // Keeping a window on top also stops keeping it below others.
    std::optional<bool> always_on_top;
    std::optional<bool> resizable;
    std::optional<bool> skip_taskbar;
    // Runs in the top frame before the page's own scripts, on every load.
    std::optional<std::string> init_script;
    MenuEventHandler on_menu_event;
};

}  // namespace nivra::shell
