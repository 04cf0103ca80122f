#pragma once

// Message boxes with one OK button and no parent window. Each is handed to the main thread
// and the call returns at once, without waiting for the user.

#include <string>

#include "window_shell/app_handle.h"

namespace nivra::shared_shell::dialogs {

void show_info_dialog(const shell::AppHandle& app, const std::string& title,
                      const std::string& message);
void show_error_dialog(const shell::AppHandle& app, const std::string& title,
                       const std::string& message);

}  // namespace nivra::shared_shell::dialogs
