#pragma once

// The about window: its page learns the application's identity from the init script.

#include <expected>
#include <string>

#include "window_shell/app_handle.h"

namespace nivra::controller::frontend::all {

// The five constants APP_NAME, APP_VERSION, APP_PROFILE, APP_BUILD_NUMBER and APP_BUILD_DATE,
// each on a line of its own indented by eight blanks, the values between single quotes as
// they are: the identity is built in and holds no quote.
std::string about_script();

// Opens the about window, or focuses the open one.
void show_about(const shell::AppHandle& app);

// all/clipboard.cpp: replaces the clipboard's text with its conversion to the markup language. A
// failed read or write is logged and shown in a dialog titled "Convert Clipboard"; the failure's
// text is the error. After a failed read the clipboard keeps what it held.
std::expected<void, std::string> convert_clipboard_markdown_to_nivra(const shell::AppHandle& app);

}  // namespace nivra::controller::frontend::all
