/*
 * Runs the app core through its shared handle over a temporary folder and checks what stays in
 * memory, what reaches disk and what a new start reads back. The fixture gives HOME and
 * XDG_CONFIG_HOME known values, and `make_app` builds an app over the settings and session files
 * in `folder_`. A second call on the same folder acts as a restart, since the files are all that
 * the two apps have in common.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "app_desktop_nivra/app/app_core.h"
#include "app_desktop_nivra/app/app_utils.h"
#include "app_desktop_nivra/app/wrapped_app_arc.h"
#include "testing/scoped_env.h"
#include "testing/temp_dir.h"

namespace nivra::app {
namespace {

using testing::ScopedEnv;
using testing::TempDir;

class AppTest : public ::testing::Test {
  protected:
    AppTest()
        : home_("HOME", "/home/ann"),
          config_("XDG_CONFIG_HOME", dir_.path().string()),
          folder_((dir_.path() / "Nivra").string()) {}

    WrappedAppArc make_app(bool telemetry = true) const {
        return WrappedAppArc(std::make_unique<AppCore>(
            app_utils::settings_file(folder_), app_utils::session_file(folder_), telemetry));
    }
    bool exists(std::string_view name) const {
        return std::filesystem::exists(std::filesystem::path(folder_) / name);
    }

    // Declared before `config_` and `folder_`, whose values are built from its path; members are
    // initialised in declaration order.
    TempDir dir_;
    ScopedEnv home_;
    ScopedEnv config_;
    std::string folder_;
};

TEST_F(AppTest, FirstStartUsesDefaultsAndWritesNothing) {
    const auto app = make_app(false);
    EXPECT_EQ(app.user_settings(), (UserSettings{"/home/ann/Nivra", std::nullopt, 1}));
    EXPECT_EQ(app.documents_directory(), "/home/ann/Nivra");
    EXPECT_EQ(app.session_settings(), SessionSettings::defaults());
    EXPECT_FALSE(app.telemetry_enabled());
    // The folder itself must be missing too: starting up may look for files but not create
    // anything.
    EXPECT_FALSE(std::filesystem::exists(folder_));
}

TEST_F(AppTest, SetDocumentsDirectoryChangesOnlyTheCurrentDirectory) {
    const auto app = make_app();
    app.set_documents_directory("/data/notes");
    EXPECT_EQ(app.documents_directory(), "/data/notes");
    EXPECT_EQ(app.user_settings().documents_directory, "/home/ann/Nivra");
    EXPECT_FALSE(exists("settings.yaml"));
    EXPECT_EQ(make_app().documents_directory(), "/home/ann/Nivra") << "after a restart";
}

TEST_F(AppTest, SaveUserSettingsUpdatesMemoryAndFile) {
    const auto app = make_app();
    const UserSettings saved{"/data/notes", "vim", 1};
    EXPECT_TRUE(app.save_user_settings(saved));
    EXPECT_EQ(app.documents_directory(), "/data/notes");
    EXPECT_EQ(app.user_settings(), saved);
    EXPECT_EQ(dir_.read("Nivra/settings.yaml"),
              "documents_directory: /data/notes\neditor: vim\nschema: 1\n");
    EXPECT_EQ(make_app().user_settings(), saved) << "after a restart";
}

TEST_F(AppTest, StoredSettingsAreReadAtStart) {
    dir_.write("Nivra/settings.yaml", "documents_directory: /stored\nschema: 7\n");
    const auto app = make_app();
    // Schema 7 is kept as stored rather than reset to the default 1, and the absent editor stays
    // empty.
    EXPECT_EQ(app.user_settings(), (UserSettings{"/stored", std::nullopt, 7}));
    EXPECT_EQ(app.documents_directory(), "/stored");
}

TEST_F(AppTest, SessionIsReadAgainOnEveryCall) {
    const auto app = make_app();
    EXPECT_EQ(app.session_settings(), SessionSettings::defaults());
    EXPECT_FALSE(exists("session.yaml"));

    SessionSettings moved{Window{"DP-1", 10.0, 20.0, 1024.0, 768.0, true}, 1.5f};
    app.save_session_settings(moved);
    EXPECT_EQ(app.session_settings(), moved);

    // Overwrites the file without going through the app. A session cached in memory would still
    // give zoom 1.5 here; the expected 0.5 shows that the file is read anew.
    dir_.write("Nivra/session.yaml",
               "window:\n  x: 1\n  y: 2\n  width: 3\n  height: 4\n  maximized: false\nzoom: 0.5\n");
    EXPECT_EQ(app.session_settings(),
              (SessionSettings{Window{std::nullopt, 1.0, 2.0, 3.0, 4.0, false}, 0.5f}));
}

TEST_F(AppTest, CopiesOfTheHandleShareOneApp) {
    const auto app = make_app();
    const auto copy = app;
    copy.set_documents_directory("/shared");
    EXPECT_EQ(app.documents_directory(), "/shared");
}

}  // namespace
}  // namespace nivra::app
