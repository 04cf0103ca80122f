/*
 * Checks the main menu from its fixed table of entries to the effect of picking each one. A pick
 * is passed to the handler directly, with a window and an event that holds an id. Depending on the
 * id, the handler sends a message to that window's page, opens a window or ends the loop, and the
 * fake shell's requests and the trace lines show which of these happened. Two document windows are
 * open in the fixture, so a message to the wrong one would be noticed.
 */
#include "app_desktop_nivra/controller/frontend/main_window.h"

#include <gtest/gtest.h>

#include "settings_fixture.h"
#include "testing/layers.h"
#include "testing/log_capture.h"

namespace nivra::controller::frontend {
namespace {

using testing::SettingsFixture;

// Two document windows, as the page of the second one would pop the menu up.
class MainMenuTest : public ::testing::Test {
  protected:
    MainMenuTest() {
        for (const auto* label : {"main-1", "main-2"}) {
            shell::WindowOptions options;
            options.label = label;
            options.url = "main";
            EXPECT_TRUE(fixture_.shell().build_window(options));
        }
        // Drops the two build requests, so the tests see only what a pick causes.
        fixture_.shell().clear_requests();
    }

    shell::WebviewWindow window(const std::string& label) {
        // Throws when no window has this label, so a misspelt label ends the test at once.
        return fixture_.handle().get_window(label).value();
    }
    // The window and the event must name the same label. Using the second window shows that the
    // handler does not simply take the first.
    void pick(const std::string& id) {
        main_window::on_main_menu(window("main-2"), {"main-2", id});
    }

    SettingsFixture fixture_;
};

// The trace line that lists the handler's parameters. It holds the id as it was picked, including
// one that the menu does not know.
std::string entry_params(const std::string& id) {
    return "b        main_windows.on_main_menu  Params: event: MenuEvent { label: \"main-2\", id: "
           "\"" +
           id + "\" }";
}

TEST_F(MainMenuTest, MenuIsTheFixedTable) {
    using shell::MenuItem;
    using shell::MenuSeparator;
    const std::vector<shell::MenuEntry> expected = {
        MenuItem{"New...", "new", "Ctrl+N"},
        MenuItem{"Open...", "open", "Ctrl+O"},
        MenuItem{"From AI...", "import_markdown", "Ctrl+\u21E7+I"},
        MenuSeparator{},
        MenuItem{"Edit", "edit", "Ctrl+E"},
        MenuSeparator{},
        MenuItem{"Settings...", "user settings", ""},
        MenuItem{"Feedback...", "feedback", ""},
        MenuSeparator{},
        MenuItem{"About", "about", ""},
        MenuItem{"Help", "help", ""},
        MenuSeparator{},
        MenuItem{"Quit", "quit", "Ctrl+Q"},
    };
    // Compares order, separators, ids and shortcuts in one go, so a change to the menu has to be
    // made in the table above as well.
    EXPECT_EQ(main_window::build_main_menu(window("main-1")), expected);
    // Entry 2 is "From AI...", whose shortcut holds U+21E7. Spelling out its UTF-8 bytes catches a
    // build that encodes string literals in another way, which the comparison above would miss if
    // both sides were encoded alike.
    EXPECT_EQ(std::get<MenuItem>(expected[2]).accelerator, "Ctrl+\xE2\x87\xA7+I");
}

TEST_F(MainMenuTest, PageActionsGoToThePickingWindowOnly) {
    struct Case {
        const char* id;
        const char* payload;
    };
    const Case cases[] = {
        {"new", "newFile"},
        {"open", "openFiles"},
        {"edit", "openInEditor"},
        {"help", "showAppHelp"},
    };
    for (const auto& test : cases) {
        // Requests add up over the loop, so they are cleared to leave exactly one for each pick.
        fixture_.shell().clear_requests();
        testing::LogCapture capture;
        pick(test.id);
        // The whole list is compared, so a second message, to main-1 for example, would fail the
        // test. The payload is recorded as JSON, hence its quotes.
        EXPECT_EQ(fixture_.shell().requests(), std::vector<std::string>{fmt::format(
                                                   "emit_to main-2 mainMenu \"{}\"", test.payload)})
            << test.id;
        EXPECT_EQ(
            layer_test::trace_lines(capture),
            (std::vector<std::string>{"b   >>>> main_windows.on_main_menu", entry_params(test.id),
                                      "b   <<<< main_windows.on_main_menu duration="}))
            << test.id;
    }
}

TEST_F(MainMenuTest, WindowItemsOpenTheirWindowBeforeReturning) {
    struct Case {
        const char* id;
        const char* label;
        const char* trace;
    };
    const Case cases[] = {
        {"import_markdown", "entry_import_content", "import_markdown.show_import_markdown"},
        {"user settings", "entry_user_settings", "user_settings.show_user_settings"},
        {"feedback", "entry_feedback", "feedback.show_feedback_with_ref"},
        {"about", "about", "all.show_about"},
    };
    for (const auto& test : cases) {
        testing::LogCapture capture;
        pick(test.id);
        // The second pick finds the window already there, so it must bring that one forward and
        // not build another.
        pick(test.id);
        const std::string label = test.label;
        EXPECT_TRUE(fixture_.shell().has_window(label)) << test.id;
        const auto requests = fixture_.shell().requests();
        // Only the last three requests are compared, because those of earlier items are still in
        // the list. The build comes from the first pick, show and focus from the second; had the
        // first pick also shown and focused its window, the build would not be third from the end.
        EXPECT_EQ(std::vector<std::string>(requests.end() - 3, requests.end()),
                  (std::vector<std::string>{"build_window " + label, "show_window " + label,
                                            "focus_window " + label}))
            << test.id;
        const auto lines = layer_test::trace_lines(capture);
        // Five lines for each of the two picks.
        ASSERT_EQ(lines.size(), 10U) << test.id;
        EXPECT_EQ(
            std::vector<std::string>(lines.begin(), lines.begin() + 5),
            (std::vector<std::string>{"b   >>>> main_windows.on_main_menu", entry_params(test.id),
                                      fmt::format("b   >>>> {}", test.trace),
                                      fmt::format("b   <<<< {} duration=", test.trace),
                                      "b   <<<< main_windows.on_main_menu duration="}))
            << test.id;
    }
    // The fixture's two windows and one for each of the four items, although each item was picked
    // twice.
    EXPECT_EQ(fixture_.shell().built_windows().size(), 2U + 4U);
}

TEST_F(MainMenuTest, UnknownIdWritesOnlyTheTraceLines) {
    testing::LogCapture capture;
    // This is the entry's title, not its id, which is "new". Ids alone decide, so the pick has no
    // effect.
    pick("New...");
    EXPECT_EQ(fixture_.shell().requests(), std::vector<std::string>{});
    EXPECT_EQ(
        layer_test::trace_lines(capture),
        (std::vector<std::string>{"b   >>>> main_windows.on_main_menu", entry_params("New..."),
                                  "b   <<<< main_windows.on_main_menu duration="}));
    // trace_lines shows trace lines alone; counting all records also rules out a warning about the
    // unknown id.
    EXPECT_EQ(capture.records().size(), 3U) << "nothing but the trace lines";
}

TEST_F(MainMenuTest, FailedEmitIsLogged) {
    testing::LogCapture capture(logging::Level::error);
    // The handle is made directly, since looking up a window that was never built would fail
    // before the handler runs. The emit then has no target, and the error must end in the log and
    // not reach the caller.
    const shell::WebviewWindow gone(fixture_.shell().shared_from_this(), "main-9");
    main_window::on_main_menu(gone, {"main-9", "edit"});
    EXPECT_EQ(capture.messages(main_window::log_target),
              std::vector<std::string>{
                  "Failed to emit menu event openInEditor: no window labelled 'main-9'"});
}

// Needs a shell whose loop really runs, so it builds its own instead of using the fixture. The
// pick happens during setup, before the loop starts, and the exit it asks for must still count.
TEST(MainMenuQuitTest, QuitEndsTheLoopWithCodeZero) {
    testing::FakeShellBuilder builder;
    builder.setup([](const shell::AppHandle& app) {
        shell::WindowOptions options;
        options.label = "main-1";
        options.url = "main";
        ASSERT_TRUE(app.shell().build_window(options));
        main_window::on_main_menu(*app.get_window("main-1"), {"main-1", "quit"});
        // Only the first exit counts: had the pick not asked for one, this code would end the
        // loop.
        app.shell().exit(7);
    });
    auto shell = builder.build_fake(testing::allow_all_context());
    // run returns the code of the exit that ended the loop: 0 from the quit entry, or 7 if the
    // pick had done nothing.
    EXPECT_EQ(shell->run({}), 0);
}

}  // namespace
}  // namespace nivra::controller::frontend
