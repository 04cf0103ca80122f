#pragma once

// The window shell's set-up: the shared state the commands look up, the change listener,
// the installation record with the first run's help documents, the start-up documents, the
// update check that waits for the document page, and the start-up telemetry.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app_desktop_nivra/configure/app_factory.h"
#include "app_desktop_nivra/modules/telemetry/telemetry_orchestrator.h"
#include "app_desktop_nivra/modules/updater/updater.h"
#include "app_settings/settings/install_tracker.h"
#include "window_shell/app_handle.h"

namespace nivra::lib {

// The variable's value read as a flag ("1", "yes", "on", "true", … in any case); the default
// when it is unset, not UTF-8 or anything else.
bool env_flag(std::string_view name, bool default_value);
// NIVRA_TELEMETRY, on by default.
bool telemetry_switch();

}  // namespace nivra::lib

namespace nivra::configure::shell_factory {

inline constexpr std::string_view log_target = "app_desktop_nivra_lib::configure::shell_factory";
inline constexpr std::string_view main_ready_event = "main-ready";
// Under the default documents directory.
inline constexpr std::string_view getting_started = "Help/Getting Started.nivra";

struct InstallOutcome {
    std::optional<std::string> document;
    InstallState install_state = InstallState::unchanged();
};

// The update check that the first "main-ready" starts: it holds one permit, so a page that
// reports before anyone looks still starts the check, and later pages start none. No thread
// waits for a page that may never come, so the runtime's pools always finish.
class UpdateCheckStarter {
  public:
    explicit UpdateCheckStarter(std::unique_ptr<updater::Updater> updater)
        : updater_(std::move(updater)) {}
    // The updater the first time, none afterwards.
    std::unique_ptr<updater::Updater> take();

  private:
    std::mutex mutex_;
    std::unique_ptr<updater::Updater> updater_;
};

// How the set-up makes its clients; tests put recording doubles here.
struct SetupClients {
    std::function<std::unique_ptr<telemetry::TelemetryOrchestrator>(const AppComponents&)>
        telemetry;
    std::function<std::unique_ptr<updater::Updater>(const AppComponents&)> updater;
};
SetupClients default_clients();

// Runs on the main thread when the loop starts. Opens the start-up documents from a worker
// while the main thread keeps the loop turning, so the manager's lock is never taken here.
void setup_shell(const AppComponents& components, const shell::AppHandle& app,
                 const SetupClients& clients = default_clients());

InstallOutcome prepare_installation(const shell::AppHandle& app,
                                    std::shared_ptr<SettingsStore> store);

// On a worker: fits the remembered placement to a monitor, opens the documents (one empty
// window when none opens) and reports the failures in one dialog it does not wait for.
void setup_and_open_all(const shell::AppHandle& app, const AppComponents& components,
                        std::vector<std::string> documents);

// Writes the main-ready line (debug level) and starts the update check the first time.
void on_main_ready(const shell::AppHandle& app, UpdateCheckStarter& starter);

// On the blocking pool: the check may wait for the user and the network.
void update_check_task(const shell::AppHandle& app, std::unique_ptr<updater::Updater> updater);

void send_startup_telemetry(telemetry::TelemetryOrchestrator* orchestrator,
                            const InstallState& state);

}  // namespace nivra::configure::shell_factory
