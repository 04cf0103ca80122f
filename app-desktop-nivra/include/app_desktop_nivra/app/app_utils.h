#pragma once

// The application's own files in its data folder: where they are, reading and writing
// them, and the default documents directory. Failures are logged (target
// "app_desktop_nivra_lib::app::app_utils", error level): a reader then yields nothing and a
// writer leaves the old file as it was. The settings writer also returns the logged text,
// for the settings window to show.

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "app_desktop_nivra/app/file_location.h"
#include "app_desktop_nivra/app/settings.h"

namespace nivra::app::app_utils {

inline constexpr std::string_view log_target = "app_desktop_nivra_lib::app::app_utils";
inline constexpr std::string_view settings_file_name = "settings.yaml";
inline constexpr std::string_view session_file_name = "session.yaml";

// ${XDG_CONFIG_HOME:-~/.config}/Nivra: the home of "settings.yaml", "session.yaml" and
// "runtime.yaml".
std::string data_folder();

FileLocation settings_file(std::string_view folder);
FileLocation session_file(std::string_view folder);

// Creates the folder and its missing parents; an existing folder is fine.
void create_folder(std::string_view path);

// The XDG Documents folder, else the home folder, with "Nivra" appended. Does not create
// it. Throws std::runtime_error when there is neither.
std::string default_documents_directory();

std::optional<UserSettings> read_user_settings(const FileLocation& location);
[[nodiscard]] std::expected<void, std::string> write_user_settings(const FileLocation& location,
                                                                   const UserSettings& settings);
std::optional<SessionSettings> read_session_settings(const FileLocation& location);
void write_session_settings(const FileLocation& location, const SessionSettings& settings);

// Percent-decodes a link text; the input unchanged when the result is not UTF-8 or holds a
// NUL.
std::string decode_link(std::string_view text);

}  // namespace nivra::app::app_utils
