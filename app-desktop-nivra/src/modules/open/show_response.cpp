/*
 * Turns failed open and import actions into something the user or the frontend can read. The show
 * functions each build a message and hand it, with the caller's title, to the same info dialog;
 * two of them also write the failure to the log under open_document(). The JSON functions serve
 * import errors instead: to_json picks a shape by error kind and to_json_text renders that result
 * as text. Nothing here keeps state, so the calls need no particular order.
 */
#include "app_desktop_nivra/modules/open/show_response.h"

#include <fmt/format.h>

#include "app_desktop_nivra/controller/frontend/records.h"
#include "shared/components/logging/logging.h"
#include "shared_shell/utils/dialogs.h"

namespace nivra::open::show_response {

// The text is built once, so the log line and the dialog carry the same wording.
void show_message(const shell::AppHandle& app, const std::string& title, const LinkError& error) {
    const auto text = error.to_string();
    logging::info(log_target, "open_document(): {}", text);
    shared_shell::dialogs::show_info_dialog(app, title, text);
}

// Only the path is taken from the failure. For /tmp/a.txt the log gets open_document(): Read
// error: /tmp/a.txt, while the dialog puts the path in quotes.
void show_read_error(const shell::AppHandle& app, const std::string& title,
                     const ReadError& failure) {
    logging::info(log_target, "open_document(): {}: {}", "Read error", failure.path);
    shared_shell::dialogs::show_info_dialog(app, title,
                                            fmt::format("{}: '{}'", "Read error", failure.path));
}

void show_executable_refused(const shell::AppHandle& app, const std::string& title,
                             const std::string& path) {
    shared_shell::dialogs::show_info_dialog(
        app, title, fmt::format("Opening an executable file is not allowed.:\n'{}'", path));
}

void show_file_open_failed(const shell::AppHandle& app, const std::string& title,
                           const std::string& path, const std::string& error) {
    shared_shell::dialogs::show_info_dialog(
        app, title, fmt::format("Could not open file: '{}': {}", path, error));
}

void show_app_link_failed(const shell::AppHandle& app, const std::string& title,
                          const std::string& link, const std::string& error) {
    shared_shell::dialogs::show_info_dialog(
        app, title, fmt::format("Could not open app link: '{}': {}", link, error));
}

void show_web_link_failed(const shell::AppHandle& app, const std::string& title,
                          const std::string& address, const std::string& error) {
    shared_shell::dialogs::show_info_dialog(
        app, title, fmt::format("Could not open web link: '{}': {}", address, error));
}

void show_folder_not_found(const shell::AppHandle& app, const std::string& title) {
    shared_shell::dialogs::show_info_dialog(app, title, "Can not open folder - not found.");
}

void show_web_document(const shell::AppHandle& app, const std::string& title) {
    shared_shell::dialogs::show_info_dialog(app, title,
                                            "Can not perform this action on a web document.");
}

// Kinds without detail become a bare string and kinds with text become an object with one key, so
// a reader must accept both: "Cancelled" against {"IoError": "disk full"}. A kind outside these
// cases yields JSON null.
nlohmann::ordered_json to_json(const ImportError& error) {
    switch (error.kind()) {
        case ImportError::Kind::Cancelled:
            return "Cancelled";
        case ImportError::Kind::InvalidPathType:
            return "InvalidPathType";
        case ImportError::Kind::IoError:
            return nlohmann::ordered_json{{"IoError", error.text()}};
        case ImportError::Kind::Unspecified:
            return nlohmann::ordered_json{{"Unspecified", error.text()}};
    }
    return nullptr;
}

std::string to_json_text(const ImportError& error) {
    return controller::frontend::records::compact(to_json(error));
}

}  // namespace nivra::open::show_response
