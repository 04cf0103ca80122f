// `run` in-process over a fake shell and the test program's one file monitor: the shell's
// facilities, the flags the environment switches on, where the log goes, the fatal errors
// before the shell exists, and the end of the loop while a worker waits for a window build.

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app_desktop_nivra/run.h"
#include "context/build_on_thread.h"
#include "manager_layers.h"
#include "setup_fixture.h"
#include "shared/components/logging/logging.h"
#include "testing/eventually.h"
#include "testing/fake_shell.h"
#include "testing/scoped_env.h"
#include "testing/temp_dir.h"

namespace nivra::lib {
namespace {

using testing::FakeShell;
using testing::ScopedEnv;

// Makes a fake shell and, once the program's set-up has run on it, the test's script; the
// script ends the loop.
class ScriptedShellBuilder final : public shell::ShellBuilder {
  public:
    using Script = std::function<void(FakeShell&)>;
    // Keeps references to the shell slot and the setup record, which must outlive the builder; the
    // script is stored by value.
    ScriptedShellBuilder(Script script, std::shared_ptr<FakeShell>& built, shell::ShellSetup& setup)
        : script_(std::move(script)), built_(built), setup_(setup) {}

    shell::Result<std::shared_ptr<shell::Shell>> build(shell::ShellContext context) override {
        auto setup = take_setup();
        // These two are copied out for the test before the setup is moved into the fake shell
        // further down.
        setup_.facilities = setup.facilities;
        setup_.link_hand_off = setup.link_hand_off;
        // Installed here and not kept, so that clearing the sinks closes the log file.
        if (setup.install_logging) {
            setup.install_logging();
            setup.install_logging = nullptr;
        }
        // The program's own set-up is moved into the new function before on_setup is replaced, so
        // the wrapper does not call itself. It captures this, so the builder has to be alive when
        // the set-up runs.
        setup.on_setup = [program = std::move(setup.on_setup), script = script_,
                          this](const shell::AppHandle& app) {
            program(app);
            // Runs after the program's set-up, so the script finds the state that set-up has
            // registered. It reads the shell through built_, which is filled below.
            script(*built_);
        };
        built_ = std::make_shared<FakeShell>(std::move(setup), std::move(context.is_allowed));
        // The resource folder of the installed program.
        if (const char* source = std::getenv("NIVRA_SOURCE_DIR")) {
            // Without the variable the shell keeps its own default resource folder.
            built_->set_resource_dir(std::string(source) + "/app-desktop-nivra");
        }
        return built_;
    }

  private:
    Script script_;
    std::shared_ptr<FakeShell>& built_;
    shell::ShellSetup& setup_;
};

// The default script: it asks the loop to end with exit code 0 as soon as the set-up is done.
void exit_at_once(FakeShell& shell) {
    shell.inject_exit_request(0);
}

// Fresh user folders and no switches from the environment.
class RunFixture {
  public:
    // The folder members initialise first because the variables point into the folder. The level
    // is noted here because a run may change the process-wide maximum.
    RunFixture()
        : home_("HOME", folder_.file("home")),
          config_("XDG_CONFIG_HOME", folder_.file("config")),
          state_("XDG_STATE_HOME", folder_.file("state")),
          documents_("XDG_DOCUMENTS_DIR", std::nullopt),
          debug_("NIVRA_DEBUG", std::nullopt),
          trace_("NIVRA_TRACE", std::nullopt),
          telemetry_("NIVRA_TELEMETRY", "false"),
          level_(logging::max_level()) {}
    RunFixture(const RunFixture&) = delete;
    RunFixture& operator=(const RunFixture&) = delete;

    RunParts parts(ScriptedShellBuilder::Script script = exit_at_once) {
        auto parts = default_parts();
        // The factory captures this and hands out references to shell and setup, so the fixture
        // must outlive the parts; deleting its copy operations keeps these references tied to one
        // object.
        parts.shell_builder = [this, script] {
            return std::make_unique<ScriptedShellBuilder>(script, shell, setup);
        };
        // The monitor is shared by the whole test program, so repeated runs do not each start one.
        parts.start_monitor = testing::shared_monitor();
        return parts;
    }

    // Removes the log sinks the run installed, which closes its log file.
    int run(const Options& options, const RunParts& parts) {
        // Standard output is dropped; error output goes to the member err, where tests can read it
        // afterwards.
        std::ostringstream out;
        const int code = lib::run(options, parts, out, err);
        // Done before returning so that a test can read the finished log, and so that the next run
        // does not write to this run's sinks.
        logging::clear_sinks();
        logging::set_max_level(level_);
        return code;
    }
    int run(const Options& options) { return run(options, parts()); }

    // The manager's layers, from the script.
    static std::vector<std::string> layers(FakeShell& shell) {
        // The manager is read on a runtime worker while block_on waits for it, which keeps the
        // captured references valid until the names are collected.
        const auto manager = shell.app().state<document_window::WrappedDocumentWindowManager>();
        auto& runtime = shell.runtime();
        return runtime.block_on(
            runtime.spawn([&] { return testing::layer_names(*manager->read(shell.app())); }));
    }

    const testing::TempDir& folder() const { return folder_; }
    std::string log_file() const { return folder_.file("run.log"); }

    // Stays null when the run fails before its builder is called, which the fatal error tests rely
    // on.
    std::shared_ptr<FakeShell> shell;
    shell::ShellSetup setup;
    std::ostringstream err;

  private:
    // Declared before the variables, so it exists when they are set and is removed only after they
    // are restored.
    testing::TempDir folder_;
    ScopedEnv home_;
    ScopedEnv config_;
    ScopedEnv state_;
    ScopedEnv documents_;
    ScopedEnv debug_;
    ScopedEnv trace_;
    ScopedEnv telemetry_;
    logging::Level level_;
};

TEST(RunTest, BuildsTheShellWithItsFacilitiesInOrder) {
    RunFixture fixture;
    EXPECT_EQ(fixture.run(Options{}), 0);
    using shell::Facility;
    // The order is part of the expectation, since the vectors are compared element by element.
    EXPECT_EQ(
        fixture.setup.facilities,
        (std::vector<Facility>{Facility::logging, Facility::clipboard, Facility::dialogs,
                               Facility::opener, Facility::os_information, Facility::updater}));
    EXPECT_TRUE(fixture.setup.link_hand_off);
    // With no documents given and a fresh home, the single window is the one titled "Getting
    // Started".
    EXPECT_EQ(testing::titles(*fixture.shell), std::vector<std::string>{"Getting Started"});
}

TEST(RunTest, EnvironmentSwitchesFlagsOnOnly) {
    struct Case {
        const char* name;
        const char* variable;
        const char* value;
        bool trace_option;
        std::vector<std::string> layers;
        bool debug_lines;
        bool trace_lines;
    };
    // "yes" switches debug on and adds its layers, while "maybe" counts as off. A NIVRA_TRACE of 0
    // does not cancel the trace option: the trace layer and both kinds of log line are still
    // there.
    const std::vector<Case> cases = {
        {"debug yes",
         "NIVRA_DEBUG",
         "yes",
         false,
         {"debug", "debug-documents", "core"},
         true,
         false},
        {"debug maybe", "NIVRA_DEBUG", "maybe", false, {"core"}, false, false},
        {"trace 0 under --trace", "NIVRA_TRACE", "0", true, {"trace", "core"}, true, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        RunFixture fixture;
        // Made after the fixture, which clears both switches, so this value takes effect; it is
        // also undone first.
        const ScopedEnv variable(test.variable, test.value);
        Options options;
        options.trace = test.trace_option;
        options.log_file = fixture.log_file();
        std::vector<std::string> layers;
        const auto parts = fixture.parts([&](FakeShell& shell) {
            layers = RunFixture::layers(shell);
            // Makes the page report ready, which produces the debug line looked for below. The
            // layers are read before the loop is asked to end.
            shell.inject_page_event("main-1", "main-ready", nullptr);
            shell.inject_exit_request(0);
        });
        EXPECT_EQ(fixture.run(options, parts), 0);
        EXPECT_EQ(layers, test.layers);
        const auto log = fixture.folder().read("run.log");
        // Presence is compared with the expectation, so a line that should be missing is checked
        // too.
        EXPECT_EQ(
            log.find(" DEBUG shell_factory::on_main_ready(): main-ready\n") != std::string::npos,
            test.debug_lines)
            << log;
        EXPECT_EQ(log.find(" TRACE App startup complete.\n") != std::string::npos, test.trace_lines)
            << log;
    }
}

TEST(RunTest, LogGoesToTheLogFolderUnlessAFileIsGiven) {
    {
        // The first fixture lives in its own block, so its folders and variables are gone before
        // the second one is made.
        RunFixture fixture;
        EXPECT_EQ(fixture.run(Options{}), 0);
        EXPECT_TRUE(std::filesystem::exists(fixture.folder().file("state/Nivra/logs/Nivra.log")));
    }
    RunFixture fixture;
    Options options;
    options.log_file = fixture.log_file();
    EXPECT_EQ(fixture.run(options), 0);
    EXPECT_TRUE(std::filesystem::exists(fixture.log_file()));
    // A given file replaces the log folder rather than adding to it: the folder is not even
    // created.
    EXPECT_FALSE(std::filesystem::exists(fixture.folder().file("state/Nivra/logs")));
}

TEST(RunTest, FatalErrorsBeforeTheShellGoToStandardError) {
    {
        RunFixture fixture;
        auto parts = fixture.parts();
        parts.configuration = [](std::ostream& err) {
            // Static so that the table outlives this call, as the built context may go on using
            // it.
            static const shell::assets::AssetTable assets(context::frontend_assets());
            auto values = context::built_in_values();
            // Two numbers instead of three are not a semantic version, so building the context
            // fails.
            values.version = "1.0";
            return context::build_on_thread(assets, values, err);
        };
        EXPECT_EQ(fixture.run(Options{}, parts), exit_fatal);
        EXPECT_EQ(fixture.err.str(),
                  "generated shell context failed during its creation: the version '1.0' is not "
                  "a semantic version\n");
        // The builder was not reached, so the failure came before a shell existed.
        EXPECT_EQ(fixture.shell, nullptr);
    }
    RunFixture fixture;
    auto parts = fixture.parts();
    // Here the context is fine and the engine fails instead, for lack of a file monitor. The error
    // is made by hand, so no system limit has to be exhausted.
    parts.start_monitor =
        []() -> std::expected<file_monitor::FileMonitor, file_monitor::FileMonitorStartError> {
        return std::unexpected(
            file_monitor::WatchCreateFailed{"Too many open files (os error 24)"});
    };
    EXPECT_EQ(fixture.run(Options{}, parts), exit_fatal);
    EXPECT_EQ(fixture.err.str(),
              "Error creating the engine: WatchCreateFailed { message: \"Too many open files (os "
              "error 24)\" }\n");
    EXPECT_EQ(fixture.shell, nullptr);
}

// The loop ends although a worker holds the manager's lock while it waits for its window;
// the worker gets the closed shell's error and the pools are joined.
TEST(RunTest, ExitRequestWhileAWorkerWaitsForAWindowBuild) {
    RunFixture fixture;
    // Declared outside the script because the worker is still waiting when the script returns.
    std::future<void> open;
    const auto parts = fixture.parts([&](FakeShell& shell) {
        std::atomic<bool> waiting{false};
        // Signals that a worker has begun to wait, so the exit request cannot come too early.
        shell.set_wait_check([&] { waiting = true; });
        // Held requests are not served, so the window build stays pending and the worker keeps
        // waiting.
        shell.hold_requests();
        const auto manager = shell.app().state<document_window::WrappedDocumentWindowManager>();
        open = shell.runtime().spawn(
            [manager, app = shell.app()] { manager->open_empty_document(app); });
        ASSERT_TRUE(testing::eventually([&] { return waiting.load(); }));
        // The check refers to the local flag, so it is removed before the script returns and the
        // flag goes away.
        shell.set_wait_check({});
        shell.inject_exit_request(0);
    });
    EXPECT_EQ(fixture.run(Options{}, parts), 0);
    ASSERT_TRUE(open.valid());
    // A zero timeout is enough: the run has joined its workers before returning, so the task must
    // already be finished.
    EXPECT_EQ(open.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    // The session file is still written although the exit interrupted the opening of a window.
    EXPECT_TRUE(std::filesystem::exists(fixture.folder().file("config/Nivra/session.yaml")));
}

}  // namespace
}  // namespace nivra::lib
