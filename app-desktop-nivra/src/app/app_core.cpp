/*
 * Keeps the user settings in memory and passes file access for both kinds of settings to
 * app_utils. The user settings are read once, during construction, and served from memory
 * afterwards, while the session settings are read from disk at each request. The documents
 * directory is a copy of its own, so it can change without touching the settings or their file.
 */
#include "app_desktop_nivra/app/app_core.h"

#include "app_desktop_nivra/app/app_utils.h"

namespace nivra::app {

namespace {

// An absent, unreadable or unparsable file gives the defaults, with no editor and schema 1.
// Finding the default directory throws when there is neither a documents nor a home folder.
UserSettings initial_settings(const FileLocation& settings_file) {
    if (auto stored = app_utils::read_user_settings(settings_file)) {
        return std::move(*stored);
    }
    return UserSettings{app_utils::default_documents_directory(), std::nullopt, 1};
}

}  // namespace

AppCore::AppCore(FileLocation settings_file, FileLocation session_file, bool telemetry_enabled)
    : session_file_(std::move(session_file)),
      user_settings_(initial_settings(settings_file)),
      settings_file_(std::move(settings_file)),
      telemetry_enabled_(telemetry_enabled) {
    documents_directory_ = user_settings_.documents_directory;
}

SessionSettings AppCore::session_settings() const {
    return app_utils::read_session_settings(session_file_).value_or(SessionSettings::defaults());
}

void AppCore::save_session_settings(const SessionSettings& settings) {
    app_utils::write_session_settings(session_file_, settings);
}

const UserSettings& AppCore::user_settings() const {
    return user_settings_;
}

void AppCore::set_user_settings(const UserSettings& settings) {
    user_settings_ = settings;
    documents_directory_ = settings.documents_directory;
}

std::expected<void, std::string> AppCore::save_user_settings(const UserSettings& settings) {
    // Memory is updated before the write, so the new settings stay in effect even when saving
    // fails and the error is returned.
    set_user_settings(settings);
    return app_utils::write_user_settings(settings_file_, user_settings_);
}

std::string_view AppCore::documents_directory() const {
    return documents_directory_;
}

void AppCore::set_documents_directory(std::string directory) {
    // Lasts until the next set_user_settings, which copies the directory from the settings again.
    documents_directory_ = std::move(directory);
}

bool AppCore::telemetry_enabled() const {
    return telemetry_enabled_;
}

}  // namespace nivra::app
