#pragma once

// The shared object through which the settings window is shown and the settings form is
// saved. It is registered with the window shell as a `SharedAppOrchestrator`: one holder at a
// time, in the order they asked, so a save never runs while the settings window is being
// opened and the reverse. Lock order: the orchestrator first, then the App's own lock.

#include <expected>
#include <memory>
#include <string>

#include "app_desktop_nivra/app/wrapped_app_arc.h"
#include "app_desktop_nivra/controller/frontend/records.h"
#include "shared/components/sync/fair_mutex.h"
#include "window_shell/runtime.h"

namespace nivra::app {

class AppOrchestrator;
using SharedAppOrchestrator = FairMutex<AppOrchestrator>;

class AppOrchestrator {
  public:
    explicit AppOrchestrator(WrappedAppArc app) : app_(std::move(app)) {}

    // The shared handle around a new orchestrator.
    static std::shared_ptr<SharedAppOrchestrator> create(WrappedAppArc app);

    const WrappedAppArc& app() const { return app_; }

  private:
    WrappedAppArc app_;
};

namespace app_orchestrator {

// Waits for the orchestrator. On the window shell's main thread the wait goes through the
// runtime, which keeps the loop turning: the holder may be waiting for a window the main
// thread builds.
SharedAppOrchestrator::Guard lock(shell::Runtime& runtime, SharedAppOrchestrator& orchestrator);

// Holds the orchestrator while the form is saved; the outcome is that of the file write.
[[nodiscard]] std::expected<void, std::string> save_user_settings(
    shell::Runtime& runtime, SharedAppOrchestrator& orchestrator,
    const controller::frontend::records::SubmitUserSettings& form);

}  // namespace app_orchestrator

namespace app_utils {

// Stores the form as the user settings, in memory and in "settings.yaml": an absent documents
// directory becomes the default one (not created here), an empty one stays empty; the editor
// is taken as it is; the schema is 1. Nothing is validated. A failed write keeps the new
// settings in memory and gives the logged text. The caller holds the orchestrator.
[[nodiscard]] std::expected<void, std::string> save_submitted_user_settings(
    const AppOrchestrator& orchestrator,
    const controller::frontend::records::SubmitUserSettings& form);

}  // namespace app_utils
}  // namespace nivra::app
