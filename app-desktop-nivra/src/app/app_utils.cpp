/*
 * Loads and saves the user and session settings files and decodes link texts. One template reads
 * and one writes; the public functions give them the location, the log texts and the matching
 * codec function. A failed read becomes an empty optional, leaving the fallback to the caller,
 * while a failed write returns the same text that was logged.
 */
#include "app_desktop_nivra/app/app_utils.h"

#include <sys/stat.h>

#include <expected>

#include <yaml-cpp/exceptions.h>

#include "atomic_write.h"
#include "settings_codec.h"
#include "shared/components/logging/logging.h"
#include "shared/errors/shared_error.h"
#include "shared/utils/files.h"
#include "shared/utils/urls.h"

namespace nivra::app {

std::string FileLocation::path() const {
    return files::join_path(folder, file_name);
}

namespace app_utils {

namespace {

// The log texts of one file kind.
struct FileTexts {
    std::string_view read_failed;
    std::string_view parse_failed;
    std::string_view serialize_failed;
    // Logged with the quoted path after it, unlike the other three.
    std::string_view write_failed;
};

constexpr FileTexts settings_texts{"Failed to read settings file", "Failed to parse settings file",
                                   "Failed to serialize settings", "Failed to write settings file"};
constexpr FileTexts session_texts{
    "Failed to read session settings file", "Failed to parse session settings file",
    "Failed to serialize session settings", "Failed to write session settings file"};

// Logs the failure and gives the logged text.
std::unexpected<std::string> log_failure(std::string_view step, const SharedError& error) {
    auto text = fmt::format("Error: {} - {}", step, error.to_string());
    // The text goes in as an argument, not as the format, because a path or error containing
    // braces would otherwise be taken for placeholders.
    logging::error(log_target, "{}", text);
    return std::unexpected(std::move(text));
}

// None can mean no file, a failed read or a failed parse; the caller cannot tell them apart, only
// the log can. The parser is a plain function pointer, so one body serves both record types.
template <typename Record>
std::optional<Record> read_file(const FileLocation& location, const FileTexts& texts,
                                std::expected<Record, YAML::Exception> (*parse)(std::string_view)) {
    const auto path = location.path();
    struct stat metadata {};
    // A file that is not there yet is normal on a first start, so this case returns without a log
    // line. Any other stat failure takes the same silent way out.
    if (::stat(path.c_str(), &metadata) != 0) {
        return std::nullopt;
    }
    const auto text = files::read_text(path);
    if (!text) {
        log_failure(texts.read_failed, SharedError::from_io(text.error()));
        return std::nullopt;
    }
    auto record = parse(*text);
    if (!record) {
        log_failure(texts.parse_failed, SharedError::from_yaml(record.error()));
        return std::nullopt;
    }
    return std::move(*record);
}

template <typename Record>
std::expected<void, std::string> write_file(
    const FileLocation& location, const FileTexts& texts, const Record& record,
    std::expected<std::string, YAML::Exception> (*format)(const Record&)) {
    // A failure here is only logged by create_folder; if the folder is still missing, the write
    // below fails and gives the caller its error.
    create_folder(location.folder);
    const auto path = location.path();
    // The whole text is made before the file is touched, so a serialization error leaves the
    // stored settings as they were.
    const auto text = format(record);
    if (!text) {
        return log_failure(texts.serialize_failed, SharedError::from_yaml(text.error()));
    }
    if (auto written = write_file_atomically(path, *text); !written) {
        return log_failure(fmt::format("{} '{}'", texts.write_failed, path),
                           SharedError::from_io(written.error()));
    }
    return {};
}

}  // namespace

FileLocation settings_file(std::string_view folder) {
    return FileLocation{std::string(folder), std::string(settings_file_name)};
}

FileLocation session_file(std::string_view folder) {
    return FileLocation{std::string(folder), std::string(session_file_name)};
}

std::optional<UserSettings> read_user_settings(const FileLocation& location) {
    return read_file<UserSettings>(location, settings_texts, settings_codec::parse_user_settings);
}

std::expected<void, std::string> write_user_settings(const FileLocation& location,
                                                     const UserSettings& settings) {
    return write_file(location, settings_texts, settings, settings_codec::format_user_settings);
}

std::optional<SessionSettings> read_session_settings(const FileLocation& location) {
    return read_file<SessionSettings>(location, session_texts,
                                      settings_codec::parse_session_settings);
}

void write_session_settings(const FileLocation& location, const SessionSettings& settings) {
    // The session is written again at the next placement change; the log line is all.
    (void)write_file(location, session_texts, settings, settings_codec::format_session_settings);
}

std::string decode_link(std::string_view text) {
    auto decoded = urls::decode(text);
    // A NUL would cut the text short wherever it reaches a C interface, so that a check
    // and an open could see two different paths.
    if (decoded.find('\0') != std::string::npos) {
        // Falls back to the text as it came, still encoded, instead of dropping the NUL or cutting
        // the text there.
        return std::string(text);
    }
    return decoded;
}

}  // namespace app_utils
}  // namespace nivra::app
