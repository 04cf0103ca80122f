#pragma once

// The actions that take the user from a document to something else: its folder, an external
// editor, a web page, or any file or address the desktop knows how to open. Every start goes
// through the shell's opener and never through a command interpreter. The actions answer
// nothing: each failure ends in a dialog under the action's title.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "window_shell/app_handle.h"

namespace nivra::open {

inline constexpr std::string_view log_target = "app_desktop_nivra_lib::modules::open::open";

// What happens to a local path, by its extension.
enum class ExtensionClass : std::uint8_t {
    // Program files: nothing is started.
    refused,
    // Scripts and sources: handed to the editor, which shows the text instead of running it.
    editor,
    // Everything else, a path without extension included: the desktop's default handler.
    system_handler,
};

// The extension is the text after the last dot of the last path component (".bashrc" has
// none), lower-cased; one that is not valid UTF-8 counts as none.
ExtensionClass extension_class(std::string_view path);

// `extension_class`, except that a path of the system-handler class is refused when it names
// a regular file with an execute bit (links followed) or a ".desktop" launcher, which the
// desktop's default handler would run.
ExtensionClass classify(const std::string& path);

namespace open_by_kind_result {
struct Started {
    bool operator==(const Started&) const = default;
};
struct Refused {
    bool operator==(const Refused&) const = default;
};
struct Failed {
    std::string error;
    bool operator==(const Failed&) const = default;
};
}  // namespace open_by_kind_result

using OpenByKindResult = std::variant<open_by_kind_result::Started, open_by_kind_result::Refused,
                                      open_by_kind_result::Failed>;

// Starts the editor or the default handler for the path by its class; waits only until the
// program has been started.
OpenByKindResult open_by_kind(const shell::AppHandle& app, const std::optional<std::string>& editor,
                              const std::string& path);

// The editor program (looked up in PATH) with the path as its one argument; without an
// editor setting, the desktop's default application for plain text.
shell::Result<void> launch_editor(const shell::AppHandle& app,
                                  const std::optional<std::string>& editor,
                                  const std::string& path);

// The folder of the document with that id, through the classes of `open_path`.
void open_document_folder(const shell::AppHandle& app, std::uint64_t document_id);

// The document's file in the editor of the user settings.
void open_document_in_editor(const shell::AppHandle& app, std::uint64_t document_id);

// A web address typed or clicked by the user, under the title "Open Link".
void open_url(const shell::AppHandle& app, const std::string& address);

// The launchers: each starts a task on the blocking pool and returns at once.
void open_path(const shell::AppHandle& app, std::string title, std::string path);
// A local file: address continues as `open_path`; other schemes go to their handler as
// given.
void open_app_link(const shell::AppHandle& app, std::string title, std::string link);
// http, https, mailto and tel only.
void open_web_link(const shell::AppHandle& app, std::string title, std::string address);

}  // namespace nivra::open
