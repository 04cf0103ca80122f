// The window and run events over a fake shell and a real engine: what each event kind does to
// the manager's default placement and to "session.yaml", and that none of them waits for a
// window operation that holds the manager's lock while it waits for the main thread.

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app_desktop_nivra/controller/shell_events.h"
#include "app_desktop_nivra/controller/window_event.h"
#include "document_window_fixture.h"
#include "shared/components/sync/held_locks.h"
#include "testing/eventually.h"
#include "testing/log_capture.h"

namespace nivra::controller {
namespace {

using testing::DocumentWindowFixture;
using testing::eventually;

// Every number here differs from the one place() reports, so an assertion on a whole Window shows
// whether the stored placement was kept or replaced.
const Window stored{std::nullopt, 40, 50, 500, 400, false};

// The manager over a stored session, with the App that writes "session.yaml" beside it.
class WindowEvents {
  public:
    WindowEvents()
        : fixture_({}, app::SessionSettings{stored, 1.0F}),
          data_((fixture_.files().path() / "data").string()),
          app_(std::make_unique<app::AppCore>(app::app_utils::settings_file(data_),
                                              app::app_utils::session_file(data_), false)) {}

    DocumentWindowFixture& fixture() { return fixture_; }
    const document_window::WrappedDocumentWindowManager& manager() const {
        return fixture_.manager();
    }
    Window default_window() const { return manager().session_settings().window; }
    // What "session.yaml" holds now.
    Window saved_window() const { return app_.session_settings().window; }

    // Calls the handler directly on the test's thread, so whatever it does before returning is
    // done when this returns. The label goes into both the window handle and the event, which
    // keeps the two naming the same window.
    void deliver(const std::string& label, shell::WindowEvent::Kind kind) {
        const shell::WebviewWindow window(fixture_.shell().shared_from_this(), label);
        window_events::on_window_event(app_, manager(), window, {label, std::move(kind)});
    }
    void deliver(const shell::RunEvent& event) { shell_events::on_run(app_, manager(), event); }

  private:
    // The order of these members matters: data_ is built from the folder of fixture_, and app_
    // from data_, and members are initialised in the order of their declaration.
    DocumentWindowFixture fixture_;
    std::string data_;
    app::WrappedAppArc app_;
};

// The window's placement as the shell reports it: position (30, 20), size 640 × 480.
void place(testing::FakeWindowState& state, bool maximized, bool fullscreen) {
    state.position = {30, 20};
    state.size = {640, 480};
    state.maximized = maximized;
    state.fullscreen = fullscreen;
}

TEST(WindowEventsTest, PlacementEventsFollowTheWindowsState) {
    struct Case {
        const char* name;
        bool maximized;
        bool fullscreen;
        shell::WindowEvent::Kind event;
        Window expected;
    };
    // A normal window hands over position and size: 40, 50, 500, 400 becomes 30, 20, 640, 480. A
    // maximised one keeps the stored numbers and sets only the flag, so its screen-filling size
    // never becomes the default. A full-screen one changes nothing.
    const std::vector<Case> cases = {
        {"normal", false, false, shell::window_event::Moved{{30, 20}},
         Window{std::nullopt, 30, 20, 640, 480, false}},
        {"maximised", true, false, shell::window_event::Resized{{640, 480}},
         Window{std::nullopt, 40, 50, 500, 400, true}},
        {"full screen", false, true, shell::window_event::CloseRequested{}, stored},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case starts from a new manager, since an event changes the default placement and
        // would carry over into the next case.
        WindowEvents events;
        events.fixture().open_empty();
        place(events.fixture().shell().window_state("main-1"), test.maximized, test.fullscreen);
        events.deliver("main-1", test.event);
        EXPECT_EQ(events.default_window(), test.expected);
        EXPECT_EQ(events.saved_window(), stored) << "nothing is written";
        // Opening a second window shows that the default is really used. After the maximised case
        // it is still 500 × 400, not the 640 × 480 the first window reported.
        events.fixture().open_empty();
        EXPECT_EQ(events.fixture().shell().built_windows().back().inner_size,
                  (shell::LogicalSize{test.expected.width, test.expected.height}))
            << "the next window";
    }
}

TEST(WindowEventsTest, FocusThemeAndDropEventsOnlyLog) {
    WindowEvents events;
    events.fixture().open_empty();
    place(events.fixture().shell().window_state("main-1"), false, false);
    // Drops what opening the window requested, so the empty list expected at the end means that
    // the handlers themselves asked the shell for nothing.
    events.fixture().shell().clear_requests();
    const shell::DragDrop drop{shell::DragDropType::drop, {"/n/a.nivra"}, std::nullopt};
    const std::vector<shell::WindowEvent::Kind> kinds = {
        shell::window_event::Focused{true}, shell::window_event::ThemeChanged{true}, drop};
    // The capture starts after the window is open, because the messages are compared as a complete
    // list, in order of delivery.
    testing::LogCapture log(logging::Level::debug);
    for (const auto& kind : kinds) {
        events.deliver("main-1", kind);
    }
    EXPECT_EQ(log.messages(),
              (std::vector<std::string>{"  window_events::on_window_event(): Focused(true)",
                                        "  window_events::on_window_event(): ThemeChanged(Dark)",
                                        "  window_events::on_window_event(): " +
                                            shell::WindowEvent{"main-1", drop}.debug_text()}));
    EXPECT_EQ(events.default_window(), stored);
    EXPECT_EQ(events.saved_window(), stored);
    EXPECT_EQ(events.fixture().shell().requests(), std::vector<std::string>{});
}

TEST(WindowEventsTest, DestroyingADocumentWindowSavesTheSessionAndForgetsItsDocument) {
    WindowEvents events;
    auto& fixture = events.fixture();
    const auto opened = fixture.open_document(std::nullopt, fixture.file("a.nivra"));
    ASSERT_TRUE(opened);
    const auto id = opened->details.id;
    place(fixture.shell().window_state("main-1"), false, false);
    // Resized changes only the default in memory. The file still has the stored placement here,
    // and the change shows there only once Destroyed has been delivered.
    events.deliver("main-1", shell::window_event::Resized{{640, 480}});
    EXPECT_EQ(events.saved_window(), stored);

    events.deliver("main-1", shell::window_event::Destroyed{});
    EXPECT_EQ(events.saved_window(), (Window{std::nullopt, 30, 20, 640, 480, false}));
    // The document leaves the store on a worker, after the handler may have returned, so this
    // polls instead of checking once.
    EXPECT_TRUE(eventually([&] { return !fixture.stored(id); }));
}

TEST(WindowEventsTest, ExitSavesThePlacementOfTheLastWindowThatChanged) {
    WindowEvents events;
    auto& fixture = events.fixture();
    fixture.open_empty();
    fixture.open_empty();
    // Only the size of main-1 is set, and its event comes first. The saved 640 × 480 can then come
    // only from main-2, whose event was delivered last.
    fixture.shell().window_state("main-1").size = {900, 700};
    place(fixture.shell().window_state("main-2"), false, false);
    events.deliver("main-1", shell::window_event::Resized{{900, 700}});
    events.deliver("main-2", shell::window_event::CloseRequested{});

    events.deliver(shell::RunEvent{shell::run_event::Exit{}});
    EXPECT_EQ(events.saved_window(), (Window{std::nullopt, 30, 20, 640, 480, false}));
}

// While a worker holds the manager's write lock and waits for the main thread to build its
// window, every event of another window and the exit request finish on the main thread.
TEST(WindowEventsDeadlock, EventsOfAnotherWindowFinishWhileAWindowBuildIsHeld) {
    WindowEvents events;
    auto& fixture = events.fixture();
    auto& shell = fixture.shell();
    const auto a = fixture.open_document(std::nullopt, fixture.file("a.nivra"));
    ASSERT_TRUE(a);
    place(shell.window_state("main-1"), false, false);

    // Atomic because the wait check can set it on the worker while the test's thread polls it.
    std::atomic<bool> waiting{false};
    // Runs when a thread is about to wait for the main thread. It expects no lock to be reported
    // as wrongly held across that wait, and then signals that the worker has got this far.
    shell.set_wait_check([&] {
        EXPECT_EQ(held_locks::held_across_main_wait(), "");
        waiting = true;
    });
    // Must come before the spawn. Otherwise the window could be built, and the lock released,
    // before the events below are delivered.
    shell.hold_requests();
    const auto b = fixture.file("b.nivra", "# B\n");
    auto open = shell.runtime().spawn(
        [&] { return fixture.manager().open_document_in_new_window(fixture.app(), b); });
    // Without this wait the events could run before the worker holds the lock, and the test would
    // pass without having tried the conflict.
    ASSERT_TRUE(eventually([&] { return waiting.load(); }));

    // These calls run on the thread the worker is waiting for. If one of them waited for the
    // manager's lock, neither side could go on and the test would hang here.
    events.deliver("main-1", shell::window_event::Resized{{640, 480}});
    events.deliver("main-1", shell::window_event::Moved{{30, 20}});
    events.deliver("main-1", shell::window_event::CloseRequested{});
    events.deliver("main-1", shell::window_event::Destroyed{});
    events.deliver(shell::RunEvent{shell::run_event::ExitRequested{0}});
    const Window main_1{std::nullopt, 30, 20, 640, 480, false};
    EXPECT_EQ(events.saved_window(), main_1);
    EXPECT_TRUE(fixture.stored(a->details.id)) << "the close waits for the lock on a worker";

    shell.release_requests();
    // The future is collected only after the release, since the open operation cannot end while
    // its window build is held.
    const auto opened = shell.runtime().block_on(std::move(open));
    ASSERT_TRUE(opened);
    // The new window does not take over the label main-1, although that window was reported
    // destroyed before this one was built.
    EXPECT_EQ(opened->label, "main-2");
    EXPECT_TRUE(eventually([&] { return !fixture.stored(a->details.id); }));
    EXPECT_EQ(events.default_window(), main_1);
}

}  // namespace
}  // namespace nivra::controller
