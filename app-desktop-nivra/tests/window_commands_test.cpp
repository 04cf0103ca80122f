// The commands that open the auxiliary windows and pop the main menu up, run through the
// dispatcher as a page invokes them, and the menu's picks that reach the openers.
#include <chrono>
#include <future>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "app_desktop_nivra/controller/frontend/main_window.h"
#include "app_desktop_nivra/invoke_handler.h"
#include "settings_fixture.h"
#include "testing/layers.h"
#include "testing/log_capture.h"

namespace nivra::controller::frontend {
namespace {

using testing::LogCapture;

// The menu as the fake shell records it: the window's label, then each item as its text with its
// id and shortcut in brackets, and "-" for a separator. Items without a shortcut keep the empty
// place after the comma. The ids are the ones the picks below inject.
constexpr const char* menu_request =
    "popup_menu main: New... (new, Ctrl+N); Open... (open, Ctrl+O); From AI... "
    "(import_markdown, Ctrl+\u21E7+I); -; Edit (edit, Ctrl+E); -; Settings... (user settings, "
    "); Feedback... (feedback, ); -; About (about, ); Help (help, ); -; Quit (quit, Ctrl+Q);";

// A document window "main" whose menu picks reach the main menu's handler, as the document
// windows' do, and a page in it that invokes through the program's dispatcher.
class WindowCommandsTest : public ::testing::Test {
  protected:
    WindowCommandsTest() {
        shell::WindowOptions options;
        options.label = "main";
        options.url = "index.html";
        // The window handle is made anew for each event from the event's label, so a pick acts on
        // the window it came from. Capturing a plain reference means the handler itself doesn't
        // keep the shell alive.
        options.on_menu_event = [&shell = shell()](const shell::MenuEvent& event) {
            main_window::on_main_menu(shell::WebviewWindow(shell.shared_from_this(), event.label),
                                      event);
        };
        // Not fatal, because GoogleTest's ASSERT macros can't be used in a constructor.
        EXPECT_TRUE(shell().build_window(std::move(options)));
        // Drops the request for building "main", so tests see what their own commands ask for.
        shell().clear_requests();
    }

    testing::FakeShell& shell() { return fixture_.shell(); }

    // The answer's envelope as the page gets it.
    nlohmann::json invoke(const std::string& command, const std::string& label = "main") {
        // Carries the reply back to the test. A promise takes one value, so a second reply to the
        // same command would throw.
        std::promise<std::string> envelope;
        // Taken before the command runs, so it is there however early the reply comes.
        auto answer = envelope.get_future();
        shell::Invocation invocation(
            command, "{}", label,
            shell::InvokeReply(command, label,
                               [&envelope](std::string text) { envelope.set_value(text); }),
            shell().shared_from_this());
        EXPECT_TRUE(lib::invoke_handler(invocation)) << command;
        // The steady clock isn't moved by changes to the system time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Waits in steps of 1 ms and pumps the shell in between, since an answer may depend on
        // work queued there. Blocking on the future alone would stop that work from running.
        while (answer.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
            shell().pump();
            if (std::chrono::steady_clock::now() > deadline) {
                // Records the failure without a fatal return, which a function with a result can't
                // use. The null JSON returned then also differs from null_answer.
                ADD_FAILURE() << "no answer within 10 s";
                return {};
            }
        }
        return nlohmann::json::parse(answer.get());
    }

    testing::SettingsFixture fixture_;
};

// The whole envelope of a command that succeeds without a result.
const nlohmann::json null_answer = {{"ok", true}, {"value", nullptr}};

TEST_F(WindowCommandsTest, CommandsOpenTheirWindowOnceThenFocusIt) {
    struct Case {
        const char* command;
        const char* label;
        // title, page, size and switches (on top, resizable, out of the taskbar); neither
        // window is centred or has an init script.
        const char* title;
        const char* url;
        shell::LogicalSize size;
        bool resizable;
        // The lines of the first call in order, with the durations cut off. Feedback has two
        // nested pairs because its command goes through a second traced operation; the import
        // command has one.
        std::vector<std::string> trace;
    };
    const std::vector<Case> cases = {
        {"show_feedback",
         "entry_feedback",
         "Nivra Feedback",
         "page/entry_feedback.html",
         {560, 288},
         false,
         {"b   >>>> feedback.show_feedback", "b   >>>> feedback.show_feedback_with_ref",
          "b   <<<< feedback.show_feedback_with_ref duration=",
          "b   <<<< feedback.show_feedback duration="}},
        {"show_import_markdown",
         "entry_import_content",
         "Import from AI",
         "page/entry_import_markdown.html",
         {560, 288},
         true,
         {"b   >>>> import_markdown.show_import_markdown",
          "b   <<<< import_markdown.show_import_markdown duration="}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.command);
        // The shell is shared by the cases, so the first window's requests have to go before the
        // second is tested.
        shell().clear_requests();
        LogCapture capture;
        EXPECT_EQ(invoke(test.command), null_answer);
        // Compared before the second call, which would add its own lines to the capture.
        EXPECT_EQ(layer_test::trace_lines(capture), test.trace);
        // The window exists by now, so this call shows and focuses it. The request list below must
        // hold one build for both calls.
        EXPECT_EQ(invoke(test.command), null_answer);
        const std::string label = test.label;
        EXPECT_EQ(shell().requests(),
                  (std::vector<std::string>{"build_window " + label, "show_window " + label,
                                            "focus_window " + label}));
        // The window built last is this case's, as the second call built none.
        const auto built = shell().built_windows().back();
        EXPECT_EQ(built.label, label);
        EXPECT_EQ(built.title, test.title);
        EXPECT_EQ(built.url, test.url);
        EXPECT_EQ(built.inner_size, test.size);
        EXPECT_FALSE(built.center);
        EXPECT_EQ(built.always_on_top, true);
        EXPECT_EQ(built.resizable, test.resizable);
        EXPECT_EQ(built.skip_taskbar, true);
        EXPECT_EQ(built.init_script, std::nullopt);
    }
}

TEST_F(WindowCommandsTest, MenuPopsUpOverTheCallingWindowAndItsPicksOpenTheWindows) {
    LogCapture capture;
    // The answer comes as soon as the menu is up; it doesn't wait for a pick.
    EXPECT_EQ(invoke("show_main_menu"), null_answer);
    EXPECT_EQ(shell().requests(), std::vector<std::string>{menu_request});
    EXPECT_EQ(layer_test::trace_lines(capture),
              (std::vector<std::string>{"b   >>>> main_windows.show_main_menu",
                                        "b   <<<< main_windows.show_main_menu duration="}));

    // The pick arrives later, as its own event; each window item builds its window from its
    // spec (the specs themselves are the openers' tests).
    struct Case {
        // The menu id and the window's label often differ: "import_markdown" opens
        // "entry_import_content".
        const char* id;
        const char* label;
    };
    const Case picks[] = {
        {"about", "about"},
        {"user settings", "entry_user_settings"},
        {"feedback", "entry_feedback"},
        {"import_markdown", "entry_import_content"},
    };
    for (const auto& pick : picks) {
        // Names "main" as the window the pick came from, which leads to the handler set in the
        // fixture's constructor. The window must exist directly afterwards, without pumping.
        shell().inject_menu_pick("main", pick.id);
        EXPECT_TRUE(shell().has_window(pick.label)) << pick.id;
    }
    // Starts with "main" because clearing the requests doesn't clear the list of built windows.
    // The rest follow in the order of the picks, once each.
    std::vector<std::string> built;
    for (const auto& window : shell().built_windows()) {
        built.push_back(window.label);
    }
    EXPECT_EQ(built, (std::vector<std::string>{"main", "about", "entry_user_settings",
                                               "entry_feedback", "entry_import_content"}));

    // The menu's "Feedback..." runs the opener alone, without the command's outer pair.
    capture.clear();
    // The feedback window is open already, but the opener still runs and is traced.
    shell().inject_menu_pick("main", "feedback");
    const auto lines = layer_test::trace_lines(capture);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "b   >>>> feedback.show_feedback_with_ref"),
              1);
    // Whole lines are compared, so the longer "show_feedback_with_ref" isn't counted as
    // "show_feedback".
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "b   >>>> feedback.show_feedback"), 0);
}

TEST_F(WindowCommandsTest, MenuFailuresAreLoggedWithoutExitLineAndStillAnswerNull) {
    struct Case {
        const char* name;
        const char* label;
        // Null lets the pop-up succeed; otherwise it is the error the shell is told to give.
        const char* popup_failure;
        std::vector<std::string> requests;
        const char* error;
    };
    // The two failures happen at different points. An unknown label stops the command before the
    // shell is asked, so no request is recorded. In the second case the request is recorded and
    // then fails.
    const std::vector<Case> cases = {
        {"the calling window has gone",
         "main-9",
         nullptr,
         {},
         "Failed to build popup menu no window labelled 'main-9'"},
        {"the pop-up fails",
         "main",
         "no pointer to pop up at",
         {menu_request},
         "Failed to show popup menu: no pointer to pop up at"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        shell().clear_requests();
        if (test.popup_failure != nullptr) {
            shell().fail("popup_menu", test.popup_failure);
        }
        LogCapture capture;
        // The page gets the ordinary null answer; the error goes to the log alone.
        EXPECT_EQ(invoke("show_main_menu", test.label), null_answer);
        EXPECT_EQ(shell().requests(), test.requests);
        EXPECT_EQ(capture.messages(main_window::log_target), std::vector<std::string>{test.error});
        // The entry line stands alone: a failing call leaves without writing its exit line.
        EXPECT_EQ(layer_test::trace_lines(capture),
                  std::vector<std::string>{"b   >>>> main_windows.show_main_menu"});
        // The shell outlives the loop's turn, so a failure left set would reach later cases.
        shell().clear_failure("popup_menu");
    }
}

}  // namespace
}  // namespace nivra::controller::frontend
