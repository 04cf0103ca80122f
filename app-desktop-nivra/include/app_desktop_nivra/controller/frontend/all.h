#pragma once

// The about window: its page learns the application's identity from the init script.

#include <string>

#include "window_shell/app_handle.h"

namespace nivra::controller::frontend::all {

// The five constants APP_NAME, APP_VERSION, APP_PROFILE, APP_BUILD_NUMBER and APP_BUILD_DATE,
// each on a line of its own indented by eight blanks, the values between single quotes as
// they are: the identity is built in and holds no quote.
std::string about_script();

// Opens the about window, or focuses the open one.
void show_about(const shell::AppHandle& app);

// --- Web addresses (open_url.cpp) ---
// An http, https, mailto or tel address handed as it came to the desktop's browser, under the
// title "Open Link"; a blank text or any other scheme opens nothing and gets a dialog. Returns
// before the browser is started.
void open_url(const shell::AppHandle& app, const std::string& url);

}  // namespace nivra::controller::frontend::all
