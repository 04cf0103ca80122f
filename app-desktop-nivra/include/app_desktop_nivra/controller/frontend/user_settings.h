#pragma once

// The settings window ("Nivra Settings"): its page learns the current documents directory
// and editor from the init script.

#include <string>

#include "app_desktop_nivra/app/settings.h"
#include "app_desktop_nivra/controller/frontend/records.h"
#include "window_shell/app_handle.h"

namespace nivra::controller::frontend::user_settings {

inline constexpr std::string_view log_target =
    "app_desktop_nivra_lib::controller::frontend::user_settings";
inline constexpr std::string_view settings_title = "Nivra Settings";

// "const DOCUMENTS_DIRECTORY = <quoted>;\nconst EDITOR = <quoted or null>;\n"
std::string settings_script(const app::UserSettings& settings);

// Opens the settings window with the settings of this moment, or focuses the open one, while
// holding the registered orchestrator. Blocks until the window call has returned; on the main
// thread the shell's loop keeps turning meanwhile.
void show_user_settings(const shell::AppHandle& app);

// The command "save_user_settings": stores the form while holding the registered orchestrator,
// so it never runs while the settings window is being opened. A settings file that cannot be
// written keeps the new settings in memory and tells the user in an error dialog, which is not
// waited for; the page gets no error either way.
void save_user_settings(const shell::AppHandle& app, const records::SubmitUserSettings& form);

}  // namespace nivra::controller::frontend::user_settings
