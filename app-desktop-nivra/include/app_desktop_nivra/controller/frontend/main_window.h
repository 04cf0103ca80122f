#pragma once

// The pop-up main menu of a document window and what a pick does: the page's own actions go
// back to the page as "mainMenu" events, the auxiliary windows open directly, "quit" ends the
// application.

#include <string>
#include <string_view>
#include <vector>

#include "app_desktop_nivra/modules/document_window/manager/document_open.h"
#include "app_desktop_nivra/modules/document_window/manager/document_windows_port.h"
#include "content/data/types/source.h"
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
// The file dialogs (main_window_dialogs.cpp). Each runs on a worker thread and waits there
// for the user; everything the user sees afterwards (a new window, the editor, an error
// dialog) comes from here, so the page always gets null.

// What a path chosen in a file dialog names: a plain path is a file, a "file" address the
// local file it names, an http(s) address a web document, anything else nothing.
Source source_of_chosen_path(shell::Shell& shell, const std::string& chosen);

// Asks for a file, writes the new-document text into it (replacing what it held), opens it
// and starts the editor on it; its folder becomes the documents directory.
void new_file_interactive(const shell::AppHandle& app);

// Asks for files and opens each, in the dialog's order; when all open, the folder of the
// first becomes the documents directory.
void open_files_interactive(const shell::AppHandle& app,
                            document_window::DocumentWindowsPort& windows);

// One information dialog about the failure, and an error line in the log.
void show_new_file_error(const shell::AppHandle& app,
                         const document_window::DocumentOpenError& error);
void show_new_file_error(
    const shell::AppHandle& app,
    const std::vector<document_window::document_open_error::ReadError>& errors);

}  // namespace nivra::controller::frontend::main_window
