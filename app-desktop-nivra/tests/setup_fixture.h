#pragma once

// Program starts over a fake shell and a real engine: a fresh home, config folder and resource
// folder per fixture; each start() is one set-up over a new fake shell and engine, with
// recording telemetry and updater doubles, in the fixture's folder as the working directory.

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app_desktop_nivra/configure/app_factory.h"
#include "app_desktop_nivra/configure/shell_factory.h"
#include "testing/fake_shell.h"
#include "testing/scoped_env.h"
#include "testing/temp_dir.h"

namespace nivra::testing {

// One file monitor for every engine of the test program: a dropped engine keeps its monitor's
// thread and inotify instance, and the instances a user may hold are few.
inline EngineFactory::MonitorStart shared_monitor() {
    return []() -> std::expected<file_monitor::FileMonitor, file_monitor::FileMonitorStartError> {
        static const auto monitor = file_monitor::FileMonitor::start();
        return monitor;
    };
}

// Records the telemetry events in the order they were sent.
class RecordingTelemetry final : public telemetry::TelemetryOrchestrator {
  public:
    explicit RecordingTelemetry(std::vector<std::string>& sent) : sent_(sent) {}
    void send_app_daily_ping() override { sent_.push_back("daily-ping"); }
    void send_app_installed() override { sent_.push_back("installed"); }
    void send_app_upgraded() override { sent_.push_back("upgraded"); }

  private:
    std::vector<std::string>& sent_;
};

// Counts the checks and resets of every updater the set-up makes.
struct UpdaterCalls {
    std::atomic<int> checks{0};
    std::atomic<int> resets{0};
};

class RecordingUpdater final : public updater::Updater {
  public:
    explicit RecordingUpdater(UpdaterCalls& calls) : calls_(calls) {}
    std::string check_for_updates(const shell::AppHandle&) override {
        ++calls_.checks;
        return {};
    }
    void reset_after_update() override { ++calls_.resets; }

  private:
    UpdaterCalls& calls_;
};

class SetupFixture {
  public:
    SetupFixture()
        : home_("HOME", folder_.file("home")),
          config_("XDG_CONFIG_HOME", folder_.file("config")),
          documents_("XDG_DOCUMENTS_DIR", std::nullopt),
          telemetry_("NIVRA_TELEMETRY", std::nullopt) {
        folder_.write("share/resources/Help/Getting Started.nivra", help_text);
        std::filesystem::create_directories(folder_.file("home"));
    }

    static constexpr const char* help_text = "# Getting Started\nhello\n";

    std::shared_ptr<FakeShell> start(std::vector<std::string> documents) {
        FakeShellBuilder builder;
        builder.clipboard().dialogs().opener(true).os_information().updater();
        auto shell = builder.build_fake(allow_all_context());
        shell->set_resource_dir(folder_.file("share"));
        if (prepare) {
            prepare(*shell);
        }
        auto engine = EngineFactory::create_with(false, false, false, 3, "asset://localhost/",
                                                 shared_monitor());
        lib::Options options;
        options.documents = std::move(documents);
        components_ = std::make_unique<configure::AppComponents>(
            configure::app_factory::create_app_components(
                options, std::make_shared<EngineFactory>(std::move(*engine))));
        configure::shell_factory::SetupClients clients{
            [this](const configure::AppComponents& components)
                -> std::unique_ptr<telemetry::TelemetryOrchestrator> {
                if (default_telemetry) {
                    auto made = configure::shell_factory::default_clients().telemetry(components);
                    orchestrator_built = made != nullptr;
                    return made;
                }
                return std::make_unique<RecordingTelemetry>(telemetry_sent);
            },
            [this](const configure::AppComponents&) {
                return std::make_unique<RecordingUpdater>(updater_calls);
            }};
        const auto cwd = std::filesystem::current_path();
        std::filesystem::current_path(folder_.path());
        configure::shell_factory::setup_shell(*components_, shell->app(), clients);
        std::filesystem::current_path(cwd);
        return shell;
    }

    // Runs what the set-up left for the main thread and the workers.
    static void stop(FakeShell& shell) {
        shell.pump();
        shell.runtime().shutdown();
        shell.pump();
    }

    // The installation record of an earlier start of that version ("1.0.0-89.89" is this one).
    void installed(const std::string& version) const {
        folder_.write("config/Nivra/runtime.yaml",
                      "installed:\n  version: " + version +
                          "\n  first: 2024-05-01T10:00:00Z\n  latest: 2024-06-01T10:00:00Z\n");
    }

    std::string help_copy() const { return folder_.file("home/Nivra/Help/Getting Started.nivra"); }
    std::string data_folder() const { return folder_.file("config/Nivra"); }
    const configure::AppComponents& components() const { return *components_; }
    const TempDir& folder() const { return folder_; }

    // Runs on each new shell before the set-up.
    std::function<void(FakeShell&)> prepare;
    // The program's own telemetry client instead of the recording one.
    bool default_telemetry = false;
    bool orchestrator_built = false;
    std::vector<std::string> telemetry_sent;
    UpdaterCalls updater_calls;

  private:
    TempDir folder_;
    ScopedEnv home_;
    ScopedEnv config_;
    ScopedEnv documents_;
    ScopedEnv telemetry_;
    std::unique_ptr<configure::AppComponents> components_;
};

// The titles of the windows the shell built, in order.
inline std::vector<std::string> titles(const FakeShell& shell) {
    std::vector<std::string> result;
    for (const auto& window : shell.built_windows()) {
        result.push_back(window.title);
    }
    return result;
}

}  // namespace nivra::testing
