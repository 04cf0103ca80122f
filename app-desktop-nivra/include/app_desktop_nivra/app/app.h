#pragma once

// The application object: user settings, session settings, the current documents
// directory and the telemetry switch. File failures are logged where they happen and the
// caller sees defaults; only saving the user settings also reports its failure.

#include <expected>
#include <string>
#include <string_view>

#include "app_desktop_nivra/app/settings.h"

namespace nivra::app {

class App {
  public:
    virtual ~App() = default;

    // Read from "session.yaml" on every call; the defaults when it yields nothing.
    virtual SessionSettings session_settings() const = 0;
    virtual void save_session_settings(const SessionSettings& settings) = 0;
    virtual const UserSettings& user_settings() const = 0;
    // Memory only; also makes the settings' documents directory the current one.
    virtual void set_user_settings(const UserSettings& settings) = 0;
    // Sets the settings, then writes "settings.yaml"; memory changes even when the write
    // fails, which gives the logged text.
    [[nodiscard]] virtual std::expected<void, std::string> save_user_settings(
        const UserSettings& settings) = 0;
    virtual std::string_view documents_directory() const = 0;
    // Memory only: the next start begins again from the stored directory.
    virtual void set_documents_directory(std::string directory) = 0;
    virtual bool telemetry_enabled() const = 0;
};

}  // namespace nivra::app
