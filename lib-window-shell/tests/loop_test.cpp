/*
 * Checks the shell around its event loop: the order of set-up, Ready and Exit, the exit code, and
 * what becomes of threads that wait for the main thread. The test's own thread plays the main
 * thread, and run() calls the handler until an exit is asked for. The threading tests use
 * hold_requests() to keep requests pending and set_wait_check() to learn that a worker has begun
 * to wait, so they need no sleeps. The remaining tests cover facilities, shared state and menus,
 * mostly through the requests the fake records.
 */
#include <atomic>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "test_shell.h"

namespace nivra::shell {
namespace {

TEST(ShellLoopTest, SetUpRunsOnceThenReadyThenExit) {
    std::vector<std::string> seen;
    auto shell = make_test_shell({}, [&](const AppHandle& app) {
        seen.push_back("setup");
        EXPECT_TRUE(app.shell().is_main_thread());
    });
    const int code = shell->run([&](const AppHandle& app, const RunEvent& event) {
        seen.push_back(event.debug_text());
        if (std::holds_alternative<run_event::Ready>(event.kind)) {
            // Exit is asked for from inside the handler; its argument becomes the result of run().
            app.shell().exit(3);
        }
    });
    EXPECT_EQ(code, 3);
    EXPECT_EQ(seen, (std::vector<std::string>{"setup", "Ready", "Exit"}));
}

TEST(ShellLoopTest, ThrowingSetUpMakesRunGiveOne) {
    auto shell = make_test_shell({}, [](const AppHandle&) { throw std::runtime_error("no"); });
    ::testing::internal::CaptureStderr();
    const int code = shell->run({});
    // Capture starts after the shell is built and still gets the message, so set-up runs within
    // run(), not in make_test_shell. The exception does not leave run(), which gives 1.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "no\n");
    EXPECT_EQ(code, 1);
}

TEST(ShellLoopTest, ExitRequestIsReportedBeforeTheExit) {
    std::vector<std::string> seen;
    auto shell = make_test_shell();
    const int code = shell->run([&](const AppHandle&, const RunEvent& event) {
        seen.push_back(event.debug_text());
        if (std::holds_alternative<run_event::Ready>(event.kind)) {
            shell->inject_exit_request(0);
        }
    });
    EXPECT_EQ(code, 0);
    // An injected request is announced as ExitRequested first, whereas exit(3) in the first test
    // leads straight to Exit.
    EXPECT_EQ(seen, (std::vector<std::string>{"Ready", "ExitRequested { code: Some(0) }", "Exit"}));
}

TEST(ShellLoopTest, WorkerWaitingForTheMainThreadFailsOnceTheLoopHasEnded) {
    auto shell = make_test_shell();
    std::future<Result<void>> build;
    const int code = shell->run([&](const AppHandle& app, const RunEvent& event) {
        if (std::holds_alternative<run_event::Ready>(event.kind)) {
            // Held requests keep the window from being built, so the worker is still waiting when
            // the loop ends.
            shell->hold_requests();
            std::promise<void> waiting;
            // The check runs when a thread starts to wait for the main thread, and here it signals
            // the handler.
            shell->set_wait_check([&waiting] { waiting.set_value(); });
            build =
                app.runtime().spawn([shell] { return shell->build_window(window_named("main")); });
            // Without this wait the exit could come before the worker has asked, and the test
            // would no longer cover a request caught in the middle.
            waiting.get_future().wait();
            // The check refers to a promise local to this block, so it must be removed before the
            // block ends.
            shell->set_wait_check({});
            app.shell().exit(0);
        }
    });
    EXPECT_EQ(code, 0);
    // get() returns at all only because the ended loop fails the pending request instead of
    // leaving the worker waiting.
    EXPECT_EQ(build.get(), std::unexpected(std::string("The window shell has closed.")));
    EXPECT_EQ(shell->build_window(window_named("late")).error(), "The window shell has closed.");
}

TEST(ShellThreadsTest, MainThreadCallRunsInline) {
    auto shell = make_test_shell();
    // With requests held, a call that went through the queue would never finish; the main thread's
    // own call must bypass it.
    shell->hold_requests();
    EXPECT_TRUE(shell->build_window(window_named("main")));
    EXPECT_TRUE(shell->has_window("main"));
}

TEST(ShellThreadsTest, WorkerWaitingForAWindowFinishesWhileTheMainThreadBlocks) {
    auto shell = make_test_shell();
    auto task = shell->runtime().spawn([shell] {
        auto built = shell->build_window(window_named("main-1"));
        return built && shell->has_window("main-1");
    });
    // block_on has to serve the worker's window request while it waits, or the two threads would
    // wait for each other.
    EXPECT_TRUE(shell->runtime().block_on(std::move(task)));
}

TEST(ShellThreadsTest, HeldBlockingDialogsDoNotStarveTasks) {
    auto shell = make_test_shell();
    shell->hold_requests();
    // Atomic because the check is called from several worker threads.
    std::atomic<int> waiting{0};
    shell->set_wait_check([&] { ++waiting; });
    std::vector<std::future<Result<bool>>> dialogs;
    for (int index = 0; index < 8; ++index) {
        dialogs.push_back(
            shell->runtime().spawn_blocking([shell] { return shell->ask_yes_no("Q", "?"); }));
    }
    auto task = shell->runtime().spawn([] { return 42; });
    // Eight dialogs are pending at this point. If they took up the threads that spawn relies on,
    // this could wait forever, since the requests are released only afterwards.
    EXPECT_EQ(shell->runtime().block_on(std::move(task)), 42);
    shell->release_requests();
    for (auto& dialog : dialogs) {
        EXPECT_EQ(shell->runtime().block_on(std::move(dialog)), false);
    }
    // Read after every dialog has finished, so the count is final: one wait for each of the eight.
    EXPECT_EQ(waiting.load(), 8);
}

TEST(ShellFacilitiesTest, KeepsTheOrderAddedAndRefusesMissingOnes) {
    testing::FakeShellBuilder builder;
    bool logging_installed = false;
    struct Plugin {
        // A pointer lets the const install() report back to the test, even from a copy of the
        // plugin.
        bool* installed;
        void install() const { *installed = true; }
    };
    builder.logging(Plugin{&logging_installed}).clipboard().opener(true);
    auto shell = builder.build_fake(testing::allow_all_context());
    EXPECT_TRUE(logging_installed);
    EXPECT_EQ(shell->facilities(),
              (std::vector<Facility>{Facility::logging, Facility::clipboard, Facility::opener}));
    // Dialogs were not added to this builder, so both calls give an error at once, while the
    // clipboard that was added works.
    EXPECT_EQ(shell->message_dialog({}).error(), "dialogs not set up");
    EXPECT_EQ(shell->ask_yes_no("t", "m").error(), "dialogs not set up");
    EXPECT_TRUE(shell->write_clipboard_text("x"));
}

TEST(ShellFacilitiesTest, ClipboardRoundTripsAndReportsNoText) {
    auto shell = make_test_shell();
    // An empty clipboard is an error, not an empty string.
    EXPECT_EQ(shell->read_clipboard_text().error(), "The clipboard holds no text.");
    ASSERT_TRUE(shell->write_clipboard_text("ä text"));
    EXPECT_EQ(shell->read_clipboard_text().value(), "ä text");
}

struct OpenCase {
    const char* address;
    bool as_url;
    const char* expected;  // the request, or the error text
};

TEST(ShellFacilitiesTest, OpenerPassesOnlyItsSchemes) {
    // The two calls have different rules. open_url admits four schemes, whatever their case, and
    // hands the address on unchanged; open_app_address admits an application's own scheme but
    // refuses file addresses and text without a scheme.
    const std::vector<OpenCase> cases = {
        {"https://example.org/a%26b", true, "open_uri https://example.org/a%26b"},
        {"mailto:a@b.org", true, "open_uri mailto:a@b.org"},
        {"tel:+4930", true, "open_uri tel:+4930"},
        {"HTTP://example.org", true, "open_uri HTTP://example.org"},
        {"file:///etc/passwd", true,
         "Only http, https, mailto and tel addresses are opened: 'file:///etc/passwd'"},
        {"javascript:x", true,
         "Only http, https, mailto and tel addresses are opened: 'javascript:x'"},
        {"zotero://select/x", false, "open_uri zotero://select/x"},
        {"file:///x", false, "File addresses are not opened as application addresses: 'file:///x'"},
        {"no address", false, "Not an address: 'no address'"},
    };
    for (const auto& test : cases) {
        // A new shell for each case ensures that the last request belongs to this address.
        auto shell = make_test_shell();
        const auto opened =
            test.as_url ? shell->open_url(test.address) : shell->open_app_address(test.address);
        const auto requests = shell->requests();
        // A success that recorded no request gives an empty outcome, which fails the comparison
        // instead of calling back() on an empty list.
        const std::string outcome =
            opened ? (requests.empty() ? "" : requests.back()) : opened.error();
        EXPECT_EQ(outcome, test.expected) << test.address;
    }
}

TEST(ShellStateTest, GivesNoneWhenAbsentAndRecordsRegistrations) {
    auto shell = make_test_shell();
    // State is looked up by type, and a type never registered gives null.
    EXPECT_EQ(shell->app().state<std::string>(), nullptr);
    shell->app().manage(std::make_shared<std::string>("store"));
    shell->app().manage(std::make_shared<int>(7));
    EXPECT_EQ(*shell->app().state<std::string>(), "store");
    EXPECT_EQ(shell->registered_states(),
              (std::vector<std::type_index>{typeid(std::string), typeid(int)}));
}

TEST(ShellMenuTest, PickReachesTheWindowHandlerAndTheRunHandler) {
    auto shell = make_test_shell();
    std::vector<std::string> picks;
    auto options = window_named("main");
    options.on_menu_event = [&](const MenuEvent& event) { picks.push_back("window " + event.id); };
    ASSERT_TRUE(shell->build_window(options));
    ASSERT_TRUE(shell->popup_menu("main", {MenuItem{"Reload", "reload", "F5"}, MenuSeparator{},
                                           MenuItem{"Quit", "quit", ""}}));
    // A separator is written as "-", and an item without a shortcut leaves the place after the
    // comma empty.
    EXPECT_EQ(shell->requests().back(), "popup_menu main: Reload (reload, F5); -; Quit (quit, );");
    shell->run([&](const AppHandle& app, const RunEvent& event) {
        if (std::holds_alternative<run_event::Ready>(event.kind)) {
            // The pick is injected before exit(0) in the same handler call and must still be
            // delivered before the loop ends.
            shell->inject_menu_pick("main", "reload");
            app.shell().exit(0);
        } else if (const auto* menu = std::get_if<MenuEvent>(&event.kind)) {
            picks.push_back("run " + menu->label + " " + menu->id);
        }
    });
    // The window's own handler hears the pick before the run handler does.
    EXPECT_EQ(picks, (std::vector<std::string>{"window reload", "run main reload"}));
}

}  // namespace
}  // namespace nivra::shell
