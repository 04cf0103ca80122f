/*
 * Opens the auxiliary windows on a fake shell and compares what it was asked to build: title,
 * page, size, flags and start script. `opener_cases` lists the openers with their expected
 * options, and the first test calls each one twice to show that a second call reuses the window.
 * Other tests check the scripts that hand settings and build details to the pages, and what
 * happens when the app state is missing.
 */
#include <gtest/gtest.h>

#include "app_desktop_nivra/controller/frontend/all.h"
#include "app_desktop_nivra/controller/frontend/feedback.h"
#include "app_desktop_nivra/controller/frontend/import_markdown.h"
#include "app_desktop_nivra/controller/frontend/user_settings.h"
#include "settings_fixture.h"
#include "testing/layers.h"
#include "testing/log_capture.h"

namespace nivra::controller::frontend {
namespace {

using testing::SettingsFixture;

// Compared character by character, so the leading line breaks and the eight spaces of indent are
// part of the expected script.
constexpr const char* about_text =
    "\n        const APP_NAME = 'Nivra (Beta)';"
    "\n        const APP_VERSION = '1.0.0-89 Beta';"
    "\n        const APP_PROFILE = 'beta';"
    "\n        const APP_BUILD_NUMBER = '89';"
    "\n        const APP_BUILD_DATE = '2026-08-09';";

struct OpenerCase {
    const char* category;
    const char* name;
    void (*open)(const shell::AppHandle& app);
    // What the window is built from; the menu handler is not compared.
    shell::WindowOptions expected;
};

// An empty flag means that the opener does not set it, which the comparison tells apart from
// false. Minimum size, position and `maximized` are left alone here, and `expect_built_from`
// requires them to be unset.
shell::WindowOptions window(const char* label, const char* title, const char* url, double width,
                            double height, bool center, std::optional<bool> on_top,
                            std::optional<bool> resizable, std::optional<bool> skip_taskbar,
                            std::optional<std::string> script) {
    shell::WindowOptions options;
    options.label = label;
    options.title = title;
    options.url = url;
    options.inner_size = shell::LogicalSize{width, height};
    options.center = center;
    options.always_on_top = on_top;
    options.resizable = resizable;
    options.skip_taskbar = skip_taskbar;
    options.init_script = std::move(script);
    return options;
}

void expect_built_from(const shell::WindowOptions& built, const shell::WindowOptions& expected) {
    EXPECT_EQ(built.label, expected.label);
    EXPECT_EQ(built.title, expected.title);
    EXPECT_EQ(built.url, expected.url);
    EXPECT_EQ(built.inner_size, expected.inner_size);
    EXPECT_EQ(built.min_inner_size, std::nullopt);
    EXPECT_EQ(built.position, std::nullopt);
    EXPECT_FALSE(built.maximized);
    EXPECT_EQ(built.center, expected.center);
    EXPECT_EQ(built.always_on_top, expected.always_on_top);
    EXPECT_EQ(built.resizable, expected.resizable);
    EXPECT_EQ(built.skip_taskbar, expected.skip_taskbar);
    EXPECT_EQ(built.init_script, expected.init_script);
}

const std::vector<OpenerCase>& opener_cases() {
    // The flags follow the size in the order center, on top, resizable, skip taskbar. For
    // feedback, `false, true, false, true` means not centred, on top, fixed size and kept off the
    // taskbar. Swapped flags would still compile.
    static const std::vector<OpenerCase> cases = {
        {"user_settings", "show_user_settings", user_settings::show_user_settings,
         window("entry_user_settings", "Nivra Settings", "page/entry_user_settings.html", 550, 165,
                true, true, true, true,
                "const DOCUMENTS_DIRECTORY = \"/home/ann/Nivra\";\nconst EDITOR = null;\n")},
        {"feedback", "show_feedback_with_ref", feedback::show_feedback_with_ref,
         window("entry_feedback", "Nivra Feedback", "page/entry_feedback.html", 560, 288, false,
                true, false, true, std::nullopt)},
        {"import_markdown", "show_import_markdown", import_markdown::show_import_markdown,
         window("entry_import_content", "Import from AI", "page/entry_import_markdown.html", 560,
                288, false, true, true, true, std::nullopt)},
        {"all", "show_about", all::show_about,
         window("about", "Nivra", "page/about.html", 400, 296, false, std::nullopt, false,
                std::nullopt, about_text)},
    };
    return cases;
}

TEST(AuxWindowsTest, EachOpenerBuildsItsWindowOnceThenFocusesIt) {
    for (const auto& test : opener_cases()) {
        SCOPED_TRACE(test.name);
        SettingsFixture fixture;
        testing::LogCapture capture;
        // Two calls leave three requests, one build followed by one show and one focus, so a
        // second window with the same label is not made.
        test.open(fixture.handle());
        test.open(fixture.handle());

        const auto& label = test.expected.label;
        EXPECT_EQ(fixture.shell().requests(),
                  (std::vector<std::string>{"build_window " + label, "show_window " + label,
                                            "focus_window " + label}));
        const auto built = fixture.shell().built_windows();
        ASSERT_EQ(built.size(), 1U);
        expect_built_from(built[0], test.expected);

        const auto entry = fmt::format("b   >>>> {}.{}", test.category, test.name);
        // Ends at `duration=` because the time differs from run to run. The second call logs the
        // same pair of lines although it builds nothing.
        const auto exit = fmt::format("b   <<<< {}.{} duration=", test.category, test.name);
        EXPECT_EQ(layer_test::trace_lines(capture),
                  (std::vector<std::string>{entry, exit, entry, exit}));
    }
}

TEST(AuxWindowsTest, SettingsScriptQuotesTheDirectoryAndTheEditor) {
    struct Case {
        const char* name;
        app::UserSettings settings;
        std::string expected;
    };
    // The values become JavaScript string literals, so a double quote, a backslash or a line break
    // inside them has to be escaped or it would break the literal. A missing editor is written as
    // null and an empty one as an empty string, which the page can tell apart.
    const std::vector<Case> cases = {
        {"quotes and backslashes, no editor",
         {R"(/home/ann/"a"\b)", std::nullopt, 1},
         "const DOCUMENTS_DIRECTORY = \"/home/ann/\\\"a\\\"\\\\b\";\nconst EDITOR = null;\n"},
        {"an editor",
         {"/home/ann/Nivra", "notepad", 1},
         "const DOCUMENTS_DIRECTORY = \"/home/ann/Nivra\";\nconst EDITOR = \"notepad\";\n"},
        {"empty texts stay texts",
         {"", "", 1},
         "const DOCUMENTS_DIRECTORY = \"\";\nconst EDITOR = \"\";\n"},
        {"a line break cannot end the line",
         {"a\nb", "x';alert(1)//", 1},
         "const DOCUMENTS_DIRECTORY = \"a\\nb\";\nconst EDITOR = \"x\\';alert(1)//\";\n"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(user_settings::settings_script(test.settings), test.expected) << test.name;
    }
}

TEST(AuxWindowsTest, AboutScriptIsTheBuiltInIdentity) {
    EXPECT_EQ(all::about_script(), about_text);
}

TEST(AuxWindowsTest, SettingsWindowShowsTheSettingsOfTheMomentItOpened) {
    SettingsFixture fixture;
    ASSERT_TRUE(fixture.app().save_user_settings({R"(/home/ann/"a"\b)", "notepad", 1}));
    user_settings::show_user_settings(fixture.handle());
    // Saved while the window exists. The second opener call does not rebuild it, so its script
    // keeps the first directory and "notepad".
    ASSERT_TRUE(fixture.app().save_user_settings({"/later", std::nullopt, 1}));
    user_settings::show_user_settings(fixture.handle());
    const auto built = fixture.shell().built_windows();
    ASSERT_EQ(built.size(), 1U);
    EXPECT_EQ(built[0].init_script,
              "const DOCUMENTS_DIRECTORY = \"/home/ann/\\\"a\\\"\\\\b\";\n"
              "const EDITOR = \"notepad\";\n");
}

TEST(AuxWindowsTest, SettingsWithoutAnOrchestratorBuildNothing) {
    testing::FakeShellBuilder builder;
    // A bare shell takes the place of the fixture, so no app state is registered. The script needs
    // the settings, so the opener logs the missing state and stops before it asks for a window.
    auto shell = builder.build_fake(testing::allow_all_context());
    testing::LogCapture capture;
    user_settings::show_user_settings(shell->app());
    EXPECT_EQ(shell->requests(), std::vector<std::string>{});
    EXPECT_EQ(capture.messages(user_settings::log_target),
              std::vector<std::string>{"state `AppOrchestrator` is not registered"});
}

}  // namespace
}  // namespace nivra::controller::frontend
