// The command "save_user_settings" as the settings page invokes it: through the dispatcher,
// with the App over a temporary data folder and its orchestrator registered.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app_desktop_nivra/app/app_core.h"
#include "app_desktop_nivra/app/app_utils.h"
#include "app_desktop_nivra/controller/frontend/user_settings.h"
#include "app_desktop_nivra/modules/app/app_orchestrator.h"
#include "command_fixture.h"
#include "testing/log_capture.h"
#include "testing/scoped_env.h"

namespace nivra::controller::frontend::user_settings {
namespace {

using app::UserSettings;

// Members are initialised in the order they are declared, whatever the initialiser list says: the
// temporary config folder comes before the variable that points to it, and both variables are set
// before the fixture and the App are built.
class SaveUserSettingsCommand {
  public:
    SaveUserSettingsCommand()
        : home_("HOME", "/home/ann"),
          config_("XDG_CONFIG_HOME", config_dir_.path().string()),
          folder_(fixture_.files().file("data")),
          app_(std::make_unique<app::AppCore>(app::app_utils::settings_file(folder_),
                                              app::app_utils::session_file(folder_), true)) {
        // Registers the orchestrator that the command looks up; without it the command logs and
        // does nothing more, as the last test shows.
        fixture_.shell().manage(app::AppOrchestrator::create(app_));
        // Drops what the shell recorded while being set up.
        fixture_.shell().clear_requests();
    }

    testing::PageAnswer save(const nlohmann::json& arguments) {
        return fixture_.invoke("save_user_settings", arguments);
    }
    testing::FakeShell& shell() { return fixture_.shell(); }
    const app::WrappedAppArc& app() const { return app_; }
    std::string settings_path() const { return folder_ + "/settings.yaml"; }
    // Reads the file again from disk, so a test can compare it with what the App holds in memory.
    std::optional<UserSettings> settings_file() const {
        return app::app_utils::read_user_settings(app::app_utils::settings_file(folder_));
    }

  private:
    // Holds no "user-dirs.dirs", so the default documents directory is below HOME.
    testing::TempDir config_dir_;
    // A fixed HOME makes the default folder predictable: "/home/ann/Nivra".
    testing::ScopedEnv home_;
    testing::ScopedEnv config_;
    testing::CommandFixture fixture_;
    std::string folder_;
    app::WrappedAppArc app_;
};

TEST(SaveUserSettingsCommandTest, StoresTheFormAndAnswersNull) {
    struct Case {
        const char* name;
        nlohmann::json settings;
        UserSettings expected;
    };
    // An empty folder and a null one are different: "" is stored as given, while null is replaced
    // by the default below HOME. An editor that is left out stays empty. The form never sends the
    // third member, yet 1 is expected in each case.
    const std::vector<Case> cases = {
        {"an empty folder stays empty, no editor", {{"documents_directory", ""}}, {"", {}, 1}},
        {"null folder takes the default",
         {{"documents_directory", nullptr}, {"editor", "code"}},
         {"/home/ann/Nivra", "code", 1}},
        {"both given",
         {{"documents_directory", "/data/notes"}, {"editor", "vim"}},
         {"/data/notes", "vim", 1}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // A new instance for each case, so settings saved by one can't satisfy the next.
        SaveUserSettingsCommand command;
        const auto answer = command.save({{"settings", test.settings}});
        EXPECT_TRUE(answer.ok);
        EXPECT_EQ(answer.value, nullptr);
        // Memory and file are checked separately, since the failure test below shows that they can
        // part.
        EXPECT_EQ(command.app().user_settings(), test.expected);
        EXPECT_EQ(command.settings_file(), test.expected);
        EXPECT_TRUE(command.shell().message_dialogs().empty());
    }
}

TEST(SaveUserSettingsCommandTest, FailedWriteKeepsTheSettingsAndShowsTheError) {
    SaveUserSettingsCommand command;
    // A directory where the file should be makes the write fail with "Is a directory", error 21 on
    // Linux. Unlike withdrawn permissions, this also works when the tests run as root.
    std::filesystem::create_directories(command.settings_path());
    testing::LogCapture capture;

    const auto answer = command.save({{"settings", {{"documents_directory", "/data/notes"}}}});

    // The page isn't told of the failure: it gets the same answer as after a success, and the user
    // learns of it from the dialog.
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.value, nullptr);
    // Built once because the same text is expected twice: alone in the log, and after "Couldn't
    // save your settings: " in the dialog.
    const auto logged = "Error: Failed to write settings file '" + command.settings_path() +
                        "' - Error: IO Error - Is a directory (os error 21)";
    EXPECT_EQ(capture.messages(app::app_utils::log_target), std::vector<std::string>{logged});
    const std::vector<shell::MessageDialog> dialogs = {
        {shell::MessageKind::error, "Nivra Settings", "Couldn't save your settings: " + logged}};
    EXPECT_EQ(command.shell().message_dialogs(), dialogs);
    // The App keeps the new values although they never reached the file.
    EXPECT_EQ(command.app().documents_directory(), "/data/notes");
    EXPECT_EQ(command.app().user_settings(), (UserSettings{"/data/notes", {}, 1}));
}

TEST(SaveUserSettingsCommandTest, WritesItsTraceLines) {
    SaveUserSettingsCommand command;
    testing::LogCapture capture;
    // An empty form is accepted; neither field is required.
    EXPECT_TRUE(command.save({{"settings", nlohmann::json::object()}}).ok);
    auto lines = capture.messages("trace");
    // Fatal, because the lines are indexed below. The exit line is compared only up to its
    // duration, which varies.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "b   >>>> user_settings.save_user_settings");
    EXPECT_TRUE(lines[1].starts_with("b   <<<< user_settings.save_user_settings duration="))
        << lines[1];
}

TEST(SaveUserSettingsCommandTest, WithoutAnOrchestratorLogsAndAnswersNull) {
    // A plain fixture with no orchestrator registered, unlike the class above.
    testing::CommandFixture fixture;
    testing::LogCapture capture;
    const auto answer = fixture.invoke("save_user_settings", {{"settings", {{"editor", "vim"}}}});
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.value, nullptr);
    EXPECT_EQ(capture.messages(log_target),
              std::vector<std::string>{"state `AppOrchestrator` is not registered"});
}

}  // namespace
}  // namespace nivra::controller::frontend::user_settings
