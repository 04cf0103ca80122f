/*
 * Tests opening, focusing and recording windows against a fake shell that keeps a list of requests
 * and an editable state for each window. The tests set up a window, optionally make one operation
 * fail, call the function and compare requests, log messages or the returned state. Each table row
 * gets its own shell, so failures and requests don't carry over. Log capture starts after the
 * setup and so holds only what the tested call reports.
 */
#include "shared_shell/utils/window_utils.h"

#include <gtest/gtest.h>

#include "testing/fake_shell.h"
#include "testing/log_capture.h"

namespace nivra::shared_shell {
namespace {

constexpr std::string_view window_target = "shared_shell::utils::window_utils";

// Allows every request through its context, so a call fails only when a test asks for it.
std::shared_ptr<testing::FakeShell> make_shell() {
    testing::FakeShellBuilder builder;
    builder.dialogs();
    return builder.build_fake(testing::allow_all_context());
}

// Leaves center, always_on_top and skip_taskbar at their defaults, so a test can check that unset
// options reach the shell still unset.
WindowSpec about_spec() {
    WindowSpec spec;
    spec.label = "about";
    spec.title = "Nivra";
    spec.url = "page/about.html";
    spec.width = 400;
    spec.height = 296;
    spec.resizable = false;
    spec.init_script = "const APP_NAME = \"Nivra\";";
    return spec;
}

TEST(ShowOrBuildWindowTest, BuildsAndShowsThenOnlyFocuses) {
    auto shell = make_shell();
    window_utils::show_or_build_window(shell->app(), about_spec());
    // Gives the open window a size that differs from the spec, so a second call that rebuilt or
    // resized it would be noticed below.
    shell->window_state("about").size = {640, 480};
    window_utils::show_or_build_window(shell->app(), about_spec());
    // The full request list proves that the second call sent a focus request and nothing else.
    EXPECT_EQ(shell->requests(),
              (std::vector<std::string>{"build_window about", "show_window about",
                                        "focus_window about"}));
    EXPECT_EQ(shell->window_state("about").size, (shell::PhysicalSize{640, 480}));

    const auto built = shell->built_windows().at(0);
    EXPECT_EQ(built.url, "page/about.html");
    EXPECT_EQ(built.title, "Nivra");
    EXPECT_EQ(built.inner_size, (shell::LogicalSize{400, 296}));
    EXPECT_EQ(built.resizable, false);
    // Unset has to stay distinct from false, so that the shell can apply its own default.
    EXPECT_EQ(built.always_on_top, std::nullopt);
    EXPECT_EQ(built.skip_taskbar, std::nullopt);
    EXPECT_EQ(built.init_script, "const APP_NAME = \"Nivra\";");
    EXPECT_FALSE(built.center);
}

TEST(ShowOrBuildWindowTest, WidthWithoutHeightLeavesTheDefaultSize) {
    auto shell = make_shell();
    auto spec = about_spec();
    spec.height.reset();
    window_utils::show_or_build_window(shell->app(), spec);
    EXPECT_EQ(shell->built_windows().at(0).inner_size, std::nullopt);
    // 800 by 600 is the fake's own default size, which shows that the width of 400 was dropped and
    // not paired with a default height.
    EXPECT_EQ(shell->window_state("about").size, (shell::PhysicalSize{800, 600}));
}

TEST(ShowOrBuildWindowTest, LogsBuildAndShowFailures) {
    struct Case {
        const char* failing;
        std::vector<std::string> expected;
    };
    // A failed build is expected to log one message only, which shows that no attempt to show the
    // window follows. A failed focus logs nothing here, unlike in focus_window.
    const std::vector<Case> cases = {
        {"build_window", {"Failed to build 'about' window: no display"}},
        {"show_window", {"Failed to show 'about' window: no display"}},
        {"focus_window", {}},
    };
    for (const auto& test : cases) {
        auto shell = make_shell();
        // The focus branch is reached only when the window is already open, so it is opened before
        // the failure is set.
        if (std::string_view(test.failing) == "focus_window") {
            window_utils::show_or_build_window(shell->app(), about_spec());
        }
        shell->fail(test.failing, "no display");
        testing::LogCapture capture;
        window_utils::show_or_build_window(shell->app(), about_spec());
        EXPECT_EQ(capture.messages(window_target), test.expected) << test.failing;
    }
}

// A missing window is no error: there is no request and no log line. A refused focus request is
// still recorded by the fake, and it is logged.
TEST(FocusWindowTest, FocusesAnOpenWindowOnly) {
    struct Case {
        const char* name;
        const char* label;
        const char* failing;  // "" for none
        std::vector<std::string> requests;
        std::vector<std::string> logged;
    };
    const std::vector<Case> cases = {
        {"open window", "main-1", "", {"focus_window main-1"}, {}},
        {"missing window", "main-2", "", {}, {}},
        {"failed focus",
         "main-1",
         "focus_window",
         {"focus_window main-1"},
         {"Failed to set focus for window 'main-1': no display"}},
    };
    for (const auto& test : cases) {
        auto shell = make_shell();
        shell::WindowOptions options;
        options.label = "main-1";
        ASSERT_TRUE(shell->build_window(options));
        // Drops the build request, so the expected lists hold only what focus_window sends.
        shell->clear_requests();
        if (*test.failing != '\0') {
            shell->fail(test.failing, "no display");
        }
        testing::LogCapture capture;
        window_utils::focus_window(shell->app(), test.label);
        EXPECT_EQ(shell->requests(), test.requests) << test.name;
        EXPECT_EQ(capture.messages(window_target), test.logged) << test.name;
        // Focus is gained only if a request was sent and nothing was logged. The missing window
        // gives no request and the failed focus gives one request plus a message, so main-1 stays
        // unfocused in both.
        EXPECT_EQ(shell->window_state("main-1").focused,
                  test.requests.size() == 1 && test.logged.empty())
            << test.name;
    }
}

// A live window as the fake reports it, and the state expected from it. Position and size are in
// physical pixels, while the expected state is in logical ones.
struct StateCase {
    const char* name;
    bool fullscreen;
    bool maximized;
    shell::PhysicalPosition position;
    shell::PhysicalSize size;
    double scale;
    std::optional<shell::Monitor> monitor;
    const char* failing;  // a query that fails, or ""
    Window expected;
};

TEST(UpdateWindowStateTest, SnapshotsThePlacement) {
    // These values differ from the live geometry in the rows, so the expected state shows which
    // fields were kept and which were read. The monitor name is kept in each row, even when the
    // window is on another monitor.
    const Window stored{"Monitor 1", 10, 20, 800, 600, false};
    const shell::Monitor primary{"Primary", {0, 0}, {1920, 1080}, 1.0};
    const shell::Monitor right{"Right", {1920, 0}, {1920, 1080}, 1.0};
    // At scale 2 a live position of 400, 200 becomes 200, 100 and a size of 1600 by 1200 becomes
    // 800 by 600.
    const shell::Monitor hidpi{"HiDPI", {0, 0}, {3840, 2160}, 2.0};
    // The full-screen row also sets maximized but expects the stored false, which fixes the order
    // of the two checks. Without a known monitor, x stays at 2020 instead of becoming 100.
    const std::vector<StateCase> cases = {
        {"maximised keeps the stored geometry",
         false,
         true,
         {5, 5},
         {1920, 1080},
         1.0,
         primary,
         "",
         Window{"Monitor 1", 10, 20, 800, 600, true}},
        {"restored takes the live geometry",
         false,
         false,
         {300, 200},
         {1024, 768},
         1.0,
         primary,
         "",
         Window{"Monitor 1", 300, 200, 1024, 768, false}},
        {"full screen keeps the stored placement",
         true,
         true,
         {0, 0},
         {1920, 1080},
         1.0,
         primary,
         "",
         stored},
        {"relative to a monitor right of the primary",
         false,
         false,
         {2020, 50},
         {800, 600},
         1.0,
         right,
         "",
         Window{"Monitor 1", 100, 50, 800, 600, false}},
        {"scale 2 halves all four",
         false,
         false,
         {400, 200},
         {1600, 1200},
         2.0,
         hidpi,
         "",
         Window{"Monitor 1", 200, 100, 800, 600, false}},
        {"unreadable position keeps x and y",
         false,
         false,
         {300, 200},
         {1024, 768},
         1.0,
         primary,
         "outer_position",
         Window{"Monitor 1", 10, 20, 1024, 768, false}},
        {"unreadable size keeps width and height",
         false,
         false,
         {300, 200},
         {1024, 768},
         1.0,
         primary,
         "outer_size",
         Window{"Monitor 1", 300, 200, 800, 600, false}},
        {"failed full-screen query counts as not full screen",
         false,
         false,
         {300, 200},
         {1024, 768},
         1.0,
         primary,
         "is_fullscreen",
         Window{"Monitor 1", 300, 200, 1024, 768, false}},
        {"no monitor known",
         false,
         false,
         {2020, 50},
         {800, 600},
         1.0,
         std::nullopt,
         "",
         Window{"Monitor 1", 2020, 50, 800, 600, false}},
    };
    for (const auto& test : cases) {
        testing::FakeShellBuilder builder;
        auto shell = builder.build_fake(testing::allow_all_context());
        shell::WindowOptions options;
        options.label = "main-1";
        ASSERT_TRUE(shell->build_window(options));
        // Refers to the fake's own record, so these assignments change what the window reports
        // when it is queried below.
        auto& state = shell->window_state("main-1");
        state.fullscreen = test.fullscreen;
        state.maximized = test.maximized;
        state.position = test.position;
        state.size = test.size;
        state.scale_factor = test.scale;
        state.monitor = test.monitor;
        if (*test.failing != '\0') {
            shell->fail(test.failing, "unsupported");
        }
        const auto window = shell->app().get_window("main-1");
        ASSERT_TRUE(window);
        // Compares the complete state, so a field changed by mistake fails the row as well.
        EXPECT_EQ(window_utils::update_window_state(*window, stored), test.expected) << test.name;
    }
}

}  // namespace
}  // namespace nivra::shared_shell
