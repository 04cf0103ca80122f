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

    // The core over the runtime settings store and the build's update endpoint and key,
    // inside the trace layer when `trace` is set.
    static std::unique_ptr<Updater> create(std::shared_ptr<SettingsStore> runtime_store,
                                           bool trace = false);

    // Runs on a task of its own and may wait for the user and the network; the text says what
    // came of it. The updater must live until it returns.
    virtual std::string check_for_updates(const shell::AppHandle& app) = 0;
    virtual void reset_after_update() = 0;
};

}  // namespace nivra::updater
