#pragma once

// A shell without a display with the App over a temporary data folder, and its orchestrator
// registered as the set-up registers it. HOME is /home/ann, so the default documents directory
// is /home/ann/Nivra.

#include <functional>
#include <memory>
#include <string>

#include "app_desktop_nivra/app/app_core.h"
#include "app_desktop_nivra/app/app_utils.h"
#include "app_desktop_nivra/modules/app/app_orchestrator.h"
#include "testing/fake_shell.h"
#include "testing/scoped_env.h"
#include "testing/temp_dir.h"

namespace nivra::testing {

class SettingsFixture {
  public:
    // `wrap` may put a layer around the App before it is shared.
    explicit SettingsFixture(
        const std::function<std::unique_ptr<app::App>(std::unique_ptr<app::App>)>& wrap = {})
        : home_("HOME", "/home/ann"),
          config_("XDG_CONFIG_HOME", dir_.path().string()),
          folder_((dir_.path() / "Nivra").string()),
          shell_(make_shell()),
          app_(make_app(wrap)),
          orchestrator_(app::AppOrchestrator::create(app_)) {
        shell_->manage(orchestrator_);
        shell_->clear_requests();
    }
    ~SettingsFixture() { shell_->runtime().shutdown(); }
    SettingsFixture(const SettingsFixture&) = delete;
    SettingsFixture& operator=(const SettingsFixture&) = delete;

    FakeShell& shell() { return *shell_; }
    shell::AppHandle handle() { return shell_->app(); }
    const app::WrappedAppArc& app() const { return app_; }
    app::SharedAppOrchestrator& orchestrator() { return *orchestrator_; }
    const TempDir& dir() const { return dir_; }
    // The data folder: where "settings.yaml" lives.
    const std::string& folder() const { return folder_; }

  private:
    static std::shared_ptr<FakeShell> make_shell() {
        FakeShellBuilder builder;
        builder.dialogs();
        return builder.build_fake(allow_all_context());
    }
    app::WrappedAppArc make_app(
        const std::function<std::unique_ptr<app::App>(std::unique_ptr<app::App>)>& wrap) const {
        std::unique_ptr<app::App> core = std::make_unique<app::AppCore>(
            app::app_utils::settings_file(folder_), app::app_utils::session_file(folder_), true);
        return app::WrappedAppArc(wrap ? wrap(std::move(core)) : std::move(core));
    }

    TempDir dir_;
    ScopedEnv home_;
    ScopedEnv config_;
    std::string folder_;
    std::shared_ptr<FakeShell> shell_;
    app::WrappedAppArc app_;
    std::shared_ptr<app::SharedAppOrchestrator> orchestrator_;
};

}  // namespace nivra::testing
