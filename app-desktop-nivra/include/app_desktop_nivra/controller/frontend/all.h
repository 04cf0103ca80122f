#pragma once

// Commands and steps that belong to no one window: the about window (all.cpp), and the help
// documents, web addresses and the clipboard conversion, each in a file of its own under all/.

#include <expected>
#include <string>
#include <string_view>

#include "window_shell/app_handle.h"

namespace nivra::controller::frontend::all {

// The five constants APP_NAME, APP_VERSION, APP_PROFILE, APP_BUILD_NUMBER and APP_BUILD_DATE,
// each on a line of its own indented by eight blanks, the values between single quotes as
// they are: the identity is built in and holds no quote.
std::string about_script();

// Opens the about window, or focuses the open one.
void show_about(const shell::AppHandle& app);

// The help documents, installed in the resource folder and opened in a new document window
// on every call, also when one already shows them. A failure is logged and shown as "Show
// Help" / "Failed to locate help document."; its text comes back.
inline constexpr std::string_view app_help_path = "Help/Nivra Help.nivra";
inline constexpr std::string_view syntax_reference_path = "Help/Nivra Syntax Reference.nivra";

std::expected<void, std::string> show_app_help(const shell::AppHandle& app);
std::expected<void, std::string> show_syntax_reference(const shell::AppHandle& app);
// Opens the file at `relative` inside the folder "resources"; `description` names the
// document in log lines.
std::expected<void, std::string> show_resource_document(const shell::AppHandle& app,
                                                        std::string_view relative,
                                                        std::string_view description);
// Shows the dialog without waiting for it; gives the failure text back.
std::string show_help_failed_message(const shell::AppHandle& app, std::string failure);

// An http, https, mailto or tel address handed as it came to the desktop's browser, under the
// title "Open Link"; a blank text or any other scheme opens nothing and gets a dialog. Returns
// before the browser is started.
void open_url(const shell::AppHandle& app, const std::string& url);

// Replaces the clipboard's text with its conversion to the markup language. A
// failed read or write is logged and shown in a dialog titled "Convert Clipboard"; the failure's
// text is the error. After a failed read the clipboard keeps what it held.
std::expected<void, std::string> convert_clipboard_markdown_to_nivra(const shell::AppHandle& app);

}  // namespace nivra::controller::frontend::all
