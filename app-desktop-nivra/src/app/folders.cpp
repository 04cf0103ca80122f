// The folders the application finds for itself: its data folder and the default documents
// directory, after the XDG base-directory and user-directory rules.

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "app_desktop_nivra/app/app_utils.h"
#include "shared/components/logging/logging.h"
#include "shared/utils/files.h"
#include "shared/utils/strings.h"

namespace nivra::app::app_utils {

namespace {

constexpr std::string_view product_folder = "Nivra";

// HOME comes first, and an empty HOME counts as unset. Otherwise the user database is asked for
// the real user id's home folder; none when that has no usable entry either.
std::optional<std::string> home_folder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return home;
    }
    // The strings in `entry` point into this buffer, so pw_dir must be copied into the result
    // before the function returns. A record that does not fit makes getpwuid_r fail, which ends as
    // none.
    std::array<char, 4096> buffer{};
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr && *found->pw_dir != '\0') {
        return found->pw_dir;
    }
    return std::nullopt;
}

// The XDG rules ignore a relative value.
std::optional<std::string> config_home() {
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config == '/') {
        return config;
    }
    if (const auto home = home_folder()) {
        return files::join_path(*home, ".config");
    }
    return std::nullopt;
}

// Undoes the shell quoting of a user-dirs.dirs value: "…" with backslash escapes.
std::string unquote(std::string_view value) {
    // The size check keeps a lone quote character from being taken as both the opening and the
    // closing quote.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') {
        return std::string(value);
    }
    value = value.substr(1, value.size() - 2);
    std::string result;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // The character after a backslash is taken literally: `a\"b` becomes `a"b` and `\\`
        // becomes one backslash. A backslash at the very end has nothing to escape and is kept.
        if (value[i] == '\\' && i + 1 < value.size()) {
            ++i;
        }
        result += value[i];
    }
    return result;
}

// XDG_DOCUMENTS_DIR from user-dirs.dirs: "$HOME/…" or an absolute path.
std::optional<std::string> documents_folder() {
    const auto config = config_home();
    if (!config) {
        return std::nullopt;
    }
    const auto text = files::read_text(files::join_path(*config, "user-dirs.dirs"));
    if (!text) {
        return std::nullopt;
    }
    // The loop does not stop at a match, so the last usable line wins. A later line that is
    // neither form leaves the earlier result in place.
    std::optional<std::string> folder;
    std::string_view rest = *text;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        const auto line = strings::trim(rest.substr(0, end));
        // Without the npos check, npos + 1 would wrap to 0 and a last line without a line feed
        // would be read forever.
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        constexpr std::string_view key = "XDG_DOCUMENTS_DIR=";
        if (!line.starts_with(key)) {
            continue;
        }
        const auto value = unquote(line.substr(key.size()));
        if (value == "$HOME" || value.starts_with("$HOME/")) {
            if (const auto home = home_folder()) {
                // "$HOME" is five characters long: with the home folder /home/a, "$HOME/Docs"
                // gives /home/a/Docs, and a bare "$HOME" adds an empty rest.
                folder = *home + value.substr(5);
            }
        } else if (value.starts_with('/')) {
            folder = value;
        }
    }
    return folder;
}

}  // namespace

std::string data_folder() {
    const auto config = config_home();
    // Without a home folder the data stays beside the program's working folder.
    return files::join_path(config.value_or(".config"), product_folder);
}

void create_folder(std::string_view path) {
    std::error_code error;
    // Missing parents are made too, and a folder that already exists is no error. Failure is
    // logged and not returned, so callers carry on.
    std::filesystem::create_directories(std::filesystem::path(path), error);
    if (error) {
        logging::error(log_target, "Failed to create directory '{}': {}", path,
                       IoError::from_errno(error.value()).to_string());
    }
}

// With the documents folder /home/a/Documents this gives /home/a/Documents/Nivra. The path is only
// composed here, not created.
std::string default_documents_directory() {
    auto folder = documents_folder();
    if (!folder) {
        folder = home_folder();
    }
    if (!folder) {
        throw std::runtime_error("Couldn't find document or home path using dir().");
    }
    return files::join_path(*folder, product_folder);
}

}  // namespace nivra::app::app_utils
