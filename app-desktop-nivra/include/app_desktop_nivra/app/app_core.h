#pragma once

// The one implementation of App, over "settings.yaml" and "session.yaml".

#include "app_desktop_nivra/app/app.h"
#include "app_desktop_nivra/app/file_location.h"

namespace nivra::app {

class AppCore final : public App {
  public:
    // Reads the user settings; without usable ones takes the defaults (the default
    // documents directory, no editor, schema 1) and writes nothing.
    AppCore(FileLocation settings_file, FileLocation session_file, bool telemetry_enabled);

    SessionSettings session_settings() const override;
    void save_session_settings(const SessionSettings& settings) override;
    const UserSettings& user_settings() const override;
    void set_user_settings(const UserSettings& settings) override;
    std::expected<void, std::string> save_user_settings(const UserSettings& settings) override;
    std::string_view documents_directory() const override;
    void set_documents_directory(std::string directory) override;
    bool telemetry_enabled() const override;

  private:
    std::string documents_directory_;
    FileLocation session_file_;
    UserSettings user_settings_;
    FileLocation settings_file_;
    bool telemetry_enabled_;
};

}  // namespace nivra::app
