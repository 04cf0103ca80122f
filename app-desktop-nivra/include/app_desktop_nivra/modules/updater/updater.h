#pragma once

// The application's update service: the daily check with its question, download and
// installation, and the reset after an upgrade. Both read and write "updater" in the
// runtime settings store.

#include <memory>
#include <string>

#include "app_settings/settings/settings_store.h"
#include "window_shell/app_handle.h"

namespace nivra::updater {

class Updater {
  public:
    virtual ~Updater() = default;

    // The core over the runtime settings store.
    static std::unique_ptr<Updater> create(std::shared_ptr<SettingsStore> runtime_store);

    // Runs on a task of its own and may wait for the user; the text says what came of it.
    virtual std::string check_for_updates(const shell::AppHandle& app) = 0;
    virtual void reset_after_update() = 0;
};

// Checks nothing and changes nothing until the update client exists.
class UpdaterCore final : public Updater {
  public:
    explicit UpdaterCore(std::shared_ptr<SettingsStore> runtime_store)
        : runtime_store_(std::move(runtime_store)) {}

    std::string check_for_updates(const shell::AppHandle&) override { return {}; }
    void reset_after_update() override {}

  private:
    std::shared_ptr<SettingsStore> runtime_store_;
};

}  // namespace nivra::updater
