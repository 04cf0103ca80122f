// The window shell's set-up over a fake shell and a real engine: the state it builds, the
// installation record with the help documents of a first run and of a version change, the
// telemetry sent, the update check that the document page starts, and the window and run
// events that keep "session.yaml".

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app_desktop_nivra/configure/app_factory.h"
#include "app_desktop_nivra/configure/shell_factory.h"
#include "app_desktop_nivra/controller/shell_events.h"
#include "app_desktop_nivra/controller/window_event.h"
#include "app_desktop_nivra/modules/app/app_documents.h"
#include "manager_layers.h"
#include "setup_fixture.h"
#include "testing/eventually.h"
#include "testing/log_capture.h"
#include "testing/scoped_env.h"

namespace nivra::configure {
namespace {

using testing::FakeShell;
using testing::SetupFixture;
using testing::titles;

// Starts the same installation twice and compares the two. The first start finds no record, so it
// counts as a first run. It copies the help, opens "Getting Started" and sends "installed" before
// the daily ping. The second start finds the record left by the first and does none of that.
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

    // Removing the copy is what makes the second start tell: a start that copied the help again
    // would bring the file back. The telemetry list is emptied for the same reason, so that it
    // holds the second start's events alone.
    std::filesystem::remove(fixture.help_copy());
    fixture.telemetry_sent.clear();
    auto shell = fixture.start({});
    EXPECT_FALSE(std::filesystem::exists(fixture.help_copy()));
    EXPECT_EQ(titles(*shell), std::vector<std::string>{"Nivra (Beta)"});
    // A ping is expected again although the first start has just sent one, so the once-a-day rule
    // is not what this test covers. The point is that "installed" does not come back.
    EXPECT_EQ(fixture.telemetry_sent, std::vector<std::string>{"daily-ping"});
    SetupFixture::stop(*shell);
}

// Follows a window size through its three stations: a resize event puts it in the manager's
// session settings, the exit request carries it into the app's session settings, and only then
// does "session.yaml" appear.
TEST(ShellSetupTest, DocumentWindowEventsKeepThePlacementAndWriteTheSession) {
    SetupFixture fixture;
    testing::LogCapture log(logging::Level::debug);
    auto shell = fixture.start({});
    const auto& components = fixture.components();
    const auto labels = shell->window_labels();
    ASSERT_EQ(labels.size(), 1U);
    const auto session_path = std::filesystem::path(components.data_folder) / "session.yaml";

    // The fake window gets the same size that the event reports, so the window's own state and the
    // event agree whichever of the two the handler reads.
    shell->window_state(labels[0]).size = {900, 700};
    const shell::WebviewWindow window(shell, labels[0]);
    controller::window_events::on_window_event(
        components.app, components.manager, window,
        {labels[0], shell::window_event::Resized{{900, 700}}});
    EXPECT_EQ(components.manager.session_settings().window.width, 900.0);
    // A resize changes only the settings in memory. The file must still be absent here, or the
    // check after the exit request would not show which event wrote it.
    EXPECT_FALSE(std::filesystem::exists(session_path));

    // The label "about" is not that of a document window, so its 10 × 10 size must be turned away.
    // The width of 900 below would otherwise be replaced and later saved as the remembered
    // placement.
    const shell::WebviewWindow about(shell, "about");
    controller::window_events::on_window_event(components.app, components.manager, about,
                                               {"about", shell::window_event::Resized{{10, 10}}});
    EXPECT_TRUE(log.contains(controller::window_event::log_target,
                             "  window_events::on_window_event(): not main window: about"));
    EXPECT_EQ(components.manager.session_settings().window.width, 900.0);

    // The exit request is the step that saves: afterwards the app's settings hold the 900 that so
    // far was checked only in the manager, and the file exists.
    controller::shell_events::on_run(components.app, components.manager,
                                     {shell::run_event::ExitRequested{0}});
    EXPECT_EQ(components.app.session_settings().window.width, 900.0);
    EXPECT_TRUE(std::filesystem::exists(session_path));
    SetupFixture::stop(*shell);
}

// On a first run the help document is added behind the documents of the command line. The title
// "A" comes from the heading in a.nivra, and because a window has opened, no empty "Nivra (Beta)"
// window is expected.
TEST(ShellSetupTest, FirstRunOpensGettingStartedAfterTheCommandLineDocuments) {
    SetupFixture fixture;
    fixture.folder().write("a.nivra", "# A\ntext\n");
    auto shell = fixture.start({"a.nivra"});
    SetupFixture::stop(*shell);
    EXPECT_EQ(titles(*shell), (std::vector<std::string>{"A", "Getting Started"}));
    EXPECT_EQ(fixture.folder().read("home/Nivra/Help/Getting Started.nivra"),
              SetupFixture::help_text);
    EXPECT_EQ(fixture.telemetry_sent, (std::vector<std::string>{"installed", "daily-ping"}));
    // A first run has no earlier version to move away from, so the updater is not reset.
    EXPECT_EQ(fixture.updater_calls.resets.load(), 0);
}

// A record of another version makes this start an upgrade. The help is copied over the user's
// edited file, the updater is reset once and "upgraded" takes the place of "installed". Getting
// Started is not opened, which leaves the one empty window.
TEST(ShellSetupTest, VersionChangeCopiesTheHelpAgainAndResetsTheUpdater) {
    SetupFixture fixture;
    fixture.installed("0.9.0-80.80");
    fixture.folder().write("home/Nivra/Help/Getting Started.nivra", "# Edited\n");
    auto shell = fixture.start({});
    SetupFixture::stop(*shell);
    EXPECT_EQ(fixture.folder().read("home/Nivra/Help/Getting Started.nivra"),
              SetupFixture::help_text);
    EXPECT_EQ(fixture.updater_calls.resets.load(), 1);
    EXPECT_EQ(fixture.telemetry_sent, (std::vector<std::string>{"upgraded", "daily-ping"}));
    EXPECT_EQ(titles(*shell), std::vector<std::string>{"Nivra (Beta)"});
}

// Switching telemetry off must stop the sending but not the bookkeeping: the "installed:" entry
// still has to reach runtime.yaml, since later starts are told apart from a first run by that
// record.
TEST(ShellSetupTest, TelemetrySwitchedOffBuildsNoOrchestratorButKeepsTheRecord) {
    SetupFixture fixture;
    const testing::ScopedEnv off("NIVRA_TELEMETRY", "false");
    fixture.default_telemetry = true;
    testing::LogCapture log(logging::Level::debug);
    auto shell = fixture.start({});
    SetupFixture::stop(*shell);
    EXPECT_FALSE(fixture.orchestrator_built);
    EXPECT_TRUE(log.contains(shell_factory::log_target,
                             "  send_startup_telemetry() - Telemetry disabled."));
    EXPECT_NE(fixture.folder().read("config/Nivra/runtime.yaml").find("installed:"),
              std::string::npos);
}

// Without a resource folder the help cannot be copied, yet the set-up goes on. The failed copy is
// only logged; the first run then still tries to open Getting Started, finds no file, and reports
// that in a dialog beside the empty window.
TEST(ShellSetupTest, MissingResourceFolderIsLoggedAndGettingStartedIsReported) {
    SetupFixture fixture;
    fixture.prepare = [](FakeShell& shell) {
        shell.set_resource_dir(std::unexpected(std::string("no resource folder")));
    };
    testing::LogCapture log(logging::Level::error);
    auto shell = fixture.start({});
    // The dialog can arrive after start() has returned, so the shell is pumped until it shows up,
    // and only then stopped.
    EXPECT_TRUE(testing::eventually([&] {
        shell->pump();
        return !shell->message_dialogs().empty();
    }));
    SetupFixture::stop(*shell);
    // The capture takes errors only, and the whole list is compared, so the failed copy must be
    // logged exactly once under this target.
    EXPECT_EQ(log.messages(app_documents::log_target),
              std::vector<std::string>{
                  "Failed to locate resource Resource not found: no resource folder - for "
                  "'resources'"});
    EXPECT_EQ(titles(*shell), std::vector<std::string>{"Nivra (Beta)"});
    const std::vector<shell::MessageDialog> dialogs{
        {shell::MessageKind::error, "Open Documents", "Not found: '" + fixture.help_copy() + "'"}};
    EXPECT_EQ(shell->message_dialogs(), dialogs);
}

// The page may report "main-ready" more than once. Both reports are logged, but the update check
// runs for the first one only.
TEST(ShellSetupTest, OnlyTheFirstMainReadyStartsTheUpdateCheck) {
    SetupFixture fixture;
    fixture.installed("1.0.0-89.89");
    auto shell = fixture.start({});
    // The capture begins after the start, so the list below holds just the lines caused by the two
    // injected events.
    testing::LogCapture log(logging::Level::debug);
    shell->inject_page_event("main-1", "main-ready", nullptr);
    shell->inject_page_event("main-1", "main-ready", nullptr);
    SetupFixture::stop(*shell);
    EXPECT_EQ(fixture.updater_calls.checks.load(), 1);
    EXPECT_EQ(log.messages(shell_factory::log_target),
              (std::vector<std::string>{"shell_factory::on_main_ready(): main-ready",
                                        "shell_factory::on_main_ready(): main-ready"}));
}

// Checks which layers wrap the core manager, listed from the outermost inwards. The debug flag
// brings two layers, "debug" and "debug-documents". With all flags set, "trace" lies outside them
// and "meter" directly around the core.
TEST(ShellSetupTest, ManagerStackFollowsTheRunFlags) {
    struct Case {
        bool debug;
        bool metrics;
        bool trace;
        std::vector<std::string> outside_in;
    };
    const std::vector<Case> cases = {
        {false, false, false, {"core"}},
        {true, true, true, {"trace", "debug", "debug-documents", "meter", "core"}},
        {true, false, false, {"debug", "debug-documents", "core"}},
    };
    const SetupFixture fixture;
    auto shell = testing::FakeShellBuilder().build_fake(testing::allow_all_context());
    for (const auto& test : cases) {
        SCOPED_TRACE(::testing::PrintToString(test.outside_in));
        auto engine = EngineFactory::create_with(test.debug, test.metrics, test.trace, 3, "",
                                                 testing::shared_monitor());
        ASSERT_TRUE(engine);
        // The engine and the options receive the same three flags, so each expected stack is that
        // of a start where both agree.
        lib::Options options;
        options.debug = test.debug;
        options.metrics = test.metrics;
        options.trace = test.trace;
        const auto components = app_factory::create_app_components(
            options, std::make_shared<EngineFactory>(std::move(*engine)));
        auto& runtime = shell->runtime();
        // The layers are read in a task on the shell's runtime. The lambda captures by reference,
        // which holds because block_on() waits for the task before the locals go out of scope.
        const auto names = runtime.block_on(runtime.spawn(
            [&] { return testing::layer_names(*components.manager.read(shell->app())); }));
        EXPECT_EQ(names, test.outside_in);
    }
    // This shell was built directly and not by the fixture's start(), so the test shuts its
    // runtime down itself.
    shell->runtime().shutdown();
}

}  // namespace
}  // namespace nivra::configure
