#pragma once

// The pop-up main menu of a document window and what a pick does: the page's own actions go
// back to the page as "mainMenu" events, the auxiliary windows open directly, "quit" ends the
// application.

#include <string>
#include <string_view>
#include <vector>

#include "window_shell/app_handle.h"
#include "window_shell/types.h"
#include "window_shell/webview_window.h"

namespace nivra::controller::frontend::main_window {

inline constexpr std::string_view log_target =
    "app_desktop_nivra_lib::controller::frontend::main_window";

// One enabled item; the accelerator is only shown.
shell::MenuItem menu_item(std::string_view text, std::string_view id, std::string_view accelerator);

// Nine items in four groups; the same for every window.
std::vector<shell::MenuEntry> build_main_menu(const shell::WebviewWindow& window);

// The window's menu handler, on the main thread. An auxiliary window is opened before it
// returns.
void on_main_menu(const shell::WebviewWindow& window, const shell::MenuEvent& event);

// Sends "mainMenu" with the payload to this window only; a failure is logged.
void emit_main_menu_event(const shell::WebviewWindow& window, std::string_view payload);

// Pops the main menu up over the window `label` (the page's menu button). A window that is
// gone or a pop-up that fails is logged; the pick arrives later through `on_main_menu`.
void show_main_menu(const shell::AppHandle& app, const std::string& label);

}  // namespace nivra::controller::frontend::main_window
