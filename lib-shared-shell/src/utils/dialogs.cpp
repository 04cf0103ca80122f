/*
 * Shows info and error message boxes through the shell, differing only in the kind passed. The
 * request's result is dropped, so callers can't tell whether a dialog appeared.
 */
#include "shared_shell/utils/dialogs.h"

namespace nivra::shared_shell::dialogs {

void show_info_dialog(const shell::AppHandle& app, const std::string& title,
                      const std::string& message) {
    (void)app.shell().message_dialog(
        shell::MessageDialog{shell::MessageKind::info, title, message});
}

void show_error_dialog(const shell::AppHandle& app, const std::string& title,
                       const std::string& message) {
    (void)app.shell().message_dialog(
        shell::MessageDialog{shell::MessageKind::error, title, message});
}

}  // namespace nivra::shared_shell::dialogs
