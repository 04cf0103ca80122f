// The window shell's set-up over a fake shell and a real engine: the installation record
// with the first run's help documents, the start-up documents, the telemetry sent, and the
// window and run events that keep "session.yaml".

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app_desktop_nivra/configure/app_factory.h"
#include "app_desktop_nivra/configure/shell_factory.h"
#include "app_desktop_nivra/controller/shell_events.h"
#include "app_desktop_nivra/controller/window_event.h"
#include "testing/eventually.h"
#include "testing/fake_shell.h"
#include "testing/log_capture.h"
#include "testing/scoped_env.h"
#include "testing/temp_dir.h"

namespace nivra::configure {
namespace {

using testing::FakeShell;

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

// One program start: a fresh home, config folder and resource folder per fixture; each
// start() is one set-up over a new fake shell and engine.
class SetupFixture {
  public:
    SetupFixture()
        : home_("HOME", folder_.file("home")),
          config_("XDG_CONFIG_HOME", folder_.file("config")),
          documents_("XDG_DOCUMENTS_DIR", std::nullopt),
          telemetry_("NIVRA_TELEMETRY", std::nullopt) {
        folder_.write("share/resources/Help/Getting Started.nivra", "# Getting Started\nhello\n");
        std::filesystem::create_directories(folder_.file("home"));
    }

    std::shared_ptr<FakeShell> start(std::vector<std::string> documents) {
        testing::FakeShellBuilder builder;
        builder.clipboard().dialogs().opener(true).os_information().updater();
        auto shell = builder.build_fake(testing::allow_all_context());
        shell->set_resource_dir(folder_.file("share"));
        auto engine = EngineFactory::create(false, false, false, 3, "asset://localhost/");
        lib::Options options;
        options.documents = std::move(documents);
        components_ = std::make_unique<AppComponents>(app_factory::create_app_components(
            options, std::make_shared<EngineFactory>(std::move(*engine))));
        shell_factory::SetupClients clients{
            [this](const AppComponents&) {
                return std::make_unique<RecordingTelemetry>(telemetry_sent);
            },
            [](const AppComponents& components) {
                return updater::Updater::create(components.runtime_store);
            }};
        shell_factory::setup_shell(*components_, shell->app(), clients);
        return shell;
    }

    static void stop(FakeShell& shell) {
        shell.pump();
        shell.runtime().shutdown();
        shell.pump();
    }

    std::string help_copy() const { return folder_.file("home/Nivra/Help/Getting Started.nivra"); }
    const AppComponents& components() const { return *components_; }
    const testing::TempDir& folder() const { return folder_; }

    std::vector<std::string> telemetry_sent;

  private:
    testing::TempDir folder_;
    testing::ScopedEnv home_;
    testing::ScopedEnv config_;
    testing::ScopedEnv documents_;
    testing::ScopedEnv telemetry_;
    std::unique_ptr<AppComponents> components_;
};

std::vector<std::string> titles(const FakeShell& shell) {
    std::vector<std::string> result;
    for (const auto& window : shell.built_windows()) {
        result.push_back(window.title);
    }
    return result;
}

TEST(ShellSetupTest, FirstRunCopiesTheHelpAndOpensGettingStartedOnlyOnce) {
    SetupFixture fixture;
    {
        auto shell = fixture.start({});
        EXPECT_TRUE(std::filesystem::exists(fixture.help_copy()));
        EXPECT_EQ(titles(*shell), std::vector<std::string>{"Getting Started"});
        EXPECT_TRUE(shell->message_dialogs().empty());
        SetupFixture::stop(*shell);
    }
    EXPECT_EQ(fixture.telemetry_sent, (std::vector<std::string>{"installed", "daily-ping"}));

    std::filesystem::remove(fixture.help_copy());
    fixture.telemetry_sent.clear();
    auto shell = fixture.start({});
    EXPECT_FALSE(std::filesystem::exists(fixture.help_copy()));
    EXPECT_EQ(titles(*shell), std::vector<std::string>{"Nivra (Beta)"});
    EXPECT_EQ(fixture.telemetry_sent, std::vector<std::string>{"daily-ping"});
    SetupFixture::stop(*shell);
}

TEST(ShellSetupTest, AMissingStartUpDocumentIsReportedBesideTheOpenedOne) {
    SetupFixture fixture;
    {
        auto first = fixture.start({});
        SetupFixture::stop(*first);
    }
    const auto present = fixture.folder().write("a.nivra", "# A\ntext\n");
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(fixture.folder().path());
    auto shell = fixture.start({"a.nivra", "missing.nivra"});
    std::filesystem::current_path(cwd);
    // The dialog is requested from a task of its own.
    EXPECT_TRUE(testing::eventually([&] {
        shell->pump();
        return !shell->message_dialogs().empty();
    }));
    SetupFixture::stop(*shell);

    EXPECT_EQ(titles(*shell), std::vector<std::string>{"A"});
    const std::vector<shell::MessageDialog> dialogs{
        {shell::MessageKind::error, "Open Documents", "Not found: 'missing.nivra'"}};
    EXPECT_EQ(shell->message_dialogs(), dialogs);
}

TEST(ShellSetupTest, DocumentWindowEventsKeepThePlacementAndWriteTheSession) {
    SetupFixture fixture;
    testing::LogCapture log(logging::Level::debug);
    auto shell = fixture.start({});
    const auto& components = fixture.components();
    const auto labels = shell->window_labels();
    ASSERT_EQ(labels.size(), 1U);
    const auto session_path = std::filesystem::path(components.data_folder) / "session.yaml";

    shell->window_state(labels[0]).size = {900, 700};
    const shell::WebviewWindow window(shell, labels[0]);
    controller::window_events::on_window_event(
        components.app, components.manager, window,
        {labels[0], shell::window_event::Resized{{900, 700}}});
    EXPECT_EQ(components.manager.session_settings().window.width, 900.0);
    EXPECT_FALSE(std::filesystem::exists(session_path));

    const shell::WebviewWindow about(shell, "about");
    controller::window_events::on_window_event(components.app, components.manager, about,
                                               {"about", shell::window_event::Resized{{10, 10}}});
    EXPECT_TRUE(log.contains(controller::window_event::log_target,
                             "  window_events::on_window_event(): not main window: about"));
    EXPECT_EQ(components.manager.session_settings().window.width, 900.0);

    controller::shell_events::on_run(components.app, components.manager,
                                     {shell::run_event::ExitRequested{0}});
    EXPECT_EQ(components.app.session_settings().window.width, 900.0);
    EXPECT_TRUE(std::filesystem::exists(session_path));
    SetupFixture::stop(*shell);
}

}  // namespace
}  // namespace nivra::configure
