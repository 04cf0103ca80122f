#pragma once

// The shared handle of the App behind a blocking read/write lock. Copies share one object;
// every accessor takes the lock for one App operation and copies its result out, so no
// caller ever holds the lock itself.

#include <expected>
#include <memory>
#include <shared_mutex>
#include <string>

#include "app_desktop_nivra/app/app.h"

namespace nivra::app {

class WrappedAppArc {
  public:
    explicit WrappedAppArc(std::unique_ptr<App> app);

    std::string documents_directory() const;
    void save_session_settings(const SessionSettings& settings) const;
    SessionSettings session_settings() const;
    void set_documents_directory(std::string directory) const;
    [[nodiscard]] std::expected<void, std::string> save_user_settings(
        const UserSettings& settings) const;
    bool telemetry_enabled() const;
    UserSettings user_settings() const;

  private:
    struct Shared {
        std::shared_mutex mutex;
        std::unique_ptr<App> app;
    };
    std::shared_ptr<Shared> shared_;
};

}  // namespace nivra::app
