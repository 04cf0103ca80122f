/*
 * Tests how saving the user settings and showing the settings window share the orchestrator. The
 * first tests check the saved values in memory and on disk, including a failed write. The others
 * run a show and a save, or two shows, against each other: one side is stopped while it holds the
 * orchestrator, the test waits until the other side is seen waiting, and then lets the first go
 * on. The window's init script tells which settings the show has read.
 */
#include "app_desktop_nivra/modules/app/app_orchestrator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "app_desktop_nivra/controller/frontend/user_settings.h"
#include "settings_fixture.h"
#include "testing/eventually.h"
#include "testing/log_capture.h"

namespace nivra::app {
namespace {

using controller::frontend::records::SubmitUserSettings;
using controller::frontend::user_settings::show_user_settings;
using testing::SettingsFixture;

constexpr std::string_view settings_label = "entry_user_settings";

// The directory goes in without escaping, so this suits paths with no quotes or backslashes. The
// editor is fixed at null, as in the forms these tests save.
std::string settings_script_of(const std::string& directory) {
    return "const DOCUMENTS_DIRECTORY = \"" + directory + "\";\nconst EDITOR = null;\n";
}

std::expected<void, std::string> save(SettingsFixture& fixture, const SubmitUserSettings& form) {
    return app_orchestrator::save_user_settings(fixture.shell().runtime(), fixture.orchestrator(),
                                                form);
}

// Each case starts from saved settings that differ in every field, so a value left over from
// before would be noticed. The schema shows this too: it goes from 7 to 1.
TEST(AppOrchestratorTest, SavesTheFormInMemoryAndFile) {
    struct Case {
        const char* name;
        SubmitUserSettings form;
        UserSettings expected;
        std::string file;
    };
    // A missing value and an empty one differ. A missing folder takes the default and a missing
    // editor is written as null, while empty texts are kept and written as "".
    const std::vector<Case> cases = {
        {"no folder takes the default, not the previous one",
         {std::nullopt, "code"},
         {"/home/ann/Nivra", "code", 1},
         "documents_directory: /home/ann/Nivra\neditor: code\nschema: 1\n"},
        {"an empty folder stays empty",
         {"", std::nullopt},
         {"", std::nullopt, 1},
         "documents_directory: \"\"\neditor: null\nschema: 1\n"},
        {"texts are taken as they are",
         {"/data/notes", ""},
         {"/data/notes", "", 1},
         "documents_directory: /data/notes\neditor: \"\"\nschema: 1\n"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // A new fixture for each case keeps one case's file and values out of the next.
        SettingsFixture fixture;
        ASSERT_TRUE(fixture.app().save_user_settings({"/previous", "vim", 7}));
        EXPECT_TRUE(save(fixture, test.form));
        EXPECT_EQ(fixture.app().user_settings(), test.expected);
        EXPECT_EQ(fixture.app().documents_directory(), test.expected.documents_directory);
        EXPECT_EQ(fixture.dir().read("Nivra/settings.yaml"), test.file);
        EXPECT_FALSE(std::filesystem::exists("/home/ann/Nivra")) << "the default is not created";
    }
}

TEST(AppOrchestratorTest, FailedWriteKeepsTheValuesAndReturnsTheLoggedText) {
    SettingsFixture fixture;
    const auto path = fixture.folder() + "/settings.yaml";
    // A directory in the place of the settings file makes the write fail with "Is a directory",
    // which is error 21 on Linux.
    std::filesystem::create_directories(path);
    testing::LogCapture capture;
    const auto saved = save(fixture, {"/data/notes", "code"});
    const auto logged = "Error: Failed to write settings file '" + path +
                        "' - Error: IO Error - Is a directory (os error 21)";
    EXPECT_EQ(saved, std::unexpected(logged));
    EXPECT_EQ(capture.messages(app_utils::log_target), std::vector<std::string>{logged});
    EXPECT_TRUE(std::filesystem::is_directory(path));
    // Nothing was written inside the directory in place of the file.
    EXPECT_TRUE(std::filesystem::is_empty(path));
    // The new values stay in memory although the write failed, so the running app uses them.
    EXPECT_EQ(fixture.app().user_settings(), (UserSettings{"/data/notes", "code", 1}));
    EXPECT_EQ(fixture.app().documents_directory(), "/data/notes");
}

// Notes when a request starts to wait for the shell's main thread.
class MainThreadWaits {
  public:
    // The callback points to this object, so the object must live for as long as a request may
    // start to wait.
    explicit MainThreadWaits(testing::FakeShell& shell) {
        shell.set_wait_check([this] { waiting_ = true; });
    }
    bool started() const { return waiting_; }

  private:
    // Atomic, because the requesting thread may set it while the test polls it.
    std::atomic<bool> waiting_{false};
};

TEST(AppOrchestratorTest, SaveWaitsWhileAShowHoldsTheOrchestrator) {
    SettingsFixture fixture;
    auto& shell = fixture.shell();
    MainThreadWaits waits(shell);
    // With requests held, the show stays stopped inside its request to the main thread and keeps
    // the orchestrator.
    shell.hold_requests();
    auto show = shell.runtime().spawn([app = fixture.handle()] { show_user_settings(app); });
    ASSERT_TRUE(testing::eventually([&] { return waits.started(); }));

    auto saved = shell.runtime().spawn([&] {
        return save(fixture, {"/data/notes", std::nullopt});
    });
    // Waiting for the count proves that the save is queued behind the show; checking sooner could
    // pass just because the save had not begun.
    ASSERT_TRUE(testing::eventually([&] { return fixture.orchestrator().waiting() == 1; }));
    EXPECT_EQ(fixture.app().documents_directory(), "/home/ann/Nivra");

    shell.release_requests();
    shell.runtime().block_on(std::move(show));
    EXPECT_TRUE(shell.runtime().block_on(std::move(saved)));
    // The show read the folder before the save got its turn, so its script has the old one, while
    // the app ends with the new one.
    EXPECT_EQ(shell.built_windows().at(0).init_script, settings_script_of("/home/ann/Nivra"));
    EXPECT_EQ(fixture.app().documents_directory(), "/data/notes");
}

// An App whose saves wait at a gate until the test opens it.
class GatedApp final : public App {
  public:
    explicit GatedApp(std::unique_ptr<App> inner) : inner_(std::move(inner)) {}

    void open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        // Notifying after the lock is released lets a woken thread take the mutex at once.
        opened_.notify_all();
    }
    bool saving() const { return saving_; }

    std::expected<void, std::string> save_user_settings(const UserSettings& settings) override {
        // Set before the wait, so a test that sees it knows that the save has reached the gate.
        saving_ = true;
        std::unique_lock lock(mutex_);
        // The condition covers a gate that was opened before the wait began, and wake-ups without
        // a notification.
        opened_.wait(lock, [this] { return open_; });
        return inner_->save_user_settings(settings);
    }
    SessionSettings session_settings() const override { return inner_->session_settings(); }
    void save_session_settings(const SessionSettings& settings) override {
        inner_->save_session_settings(settings);
    }
    const UserSettings& user_settings() const override { return inner_->user_settings(); }
    void set_user_settings(const UserSettings& settings) override {
        inner_->set_user_settings(settings);
    }
    std::string_view documents_directory() const override { return inner_->documents_directory(); }
    void set_documents_directory(std::string directory) override {
        inner_->set_documents_directory(std::move(directory));
    }
    bool telemetry_enabled() const override { return inner_->telemetry_enabled(); }

  private:
    std::unique_ptr<App> inner_;
    std::mutex mutex_;
    std::condition_variable opened_;
    // Guarded by mutex_, unlike saving_, which is read without the lock.
    bool open_ = false;
    std::atomic<bool> saving_{false};
};

TEST(AppOrchestratorTest, ShowWaitsWhileASaveHoldsTheOrchestrator) {
    // Points into the app that the fixture owns, so it is valid while the fixture lives.
    GatedApp* gate = nullptr;
    SettingsFixture fixture([&](std::unique_ptr<App> core) {
        auto gated = std::make_unique<GatedApp>(std::move(core));
        gate = gated.get();
        return gated;
    });
    auto& shell = fixture.shell();
    auto saved = shell.runtime().spawn([&] {
        return save(fixture, {"/data/notes", std::nullopt});
    });
    ASSERT_TRUE(testing::eventually([&] { return gate->saving(); }));

    auto show = shell.runtime().spawn([app = fixture.handle()] { show_user_settings(app); });
    ASSERT_TRUE(testing::eventually([&] { return fixture.orchestrator().waiting() == 1; }));
    // The show has sent nothing to the shell yet: it waits for the orchestrator before it asks for
    // a window.
    EXPECT_EQ(shell.requests(), std::vector<std::string>{});

    gate->open();
    EXPECT_TRUE(shell.runtime().block_on(std::move(saved)));
    shell.runtime().block_on(std::move(show));
    // The show ran after the save, so its script has the new folder.
    EXPECT_EQ(shell.built_windows().at(0).init_script, settings_script_of("/data/notes"));
}

TEST(AppOrchestratorTest, MainThreadWaitsThroughTheLoopForAHolderThatNeedsIt) {
    SettingsFixture fixture;
    auto& shell = fixture.shell();
    MainThreadWaits waits(shell);
    shell.hold_requests();
    auto worker = shell.runtime().spawn([app = fixture.handle()] { show_user_settings(app); });
    ASSERT_TRUE(testing::eventually([&] { return waits.started(); }));
    // Released before the main thread's own show, so that the worker's request can be served while
    // the main thread waits.
    shell.release_requests();

    // The menu's path: the worker holds the orchestrator until the main thread builds its
    // window, so the main thread must keep serving while it waits.
    show_user_settings(fixture.handle());
    shell.runtime().block_on(std::move(worker));
    const std::string label(settings_label);
    // Two shows lead to a single build_window, so the second one did not build another window for
    // the label.
    EXPECT_EQ(shell.requests(),
              (std::vector<std::string>{"build_window " + label, "show_window " + label,
                                        "focus_window " + label}));
}

}  // namespace
}  // namespace nivra::app
