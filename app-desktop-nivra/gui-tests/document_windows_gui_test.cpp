// Document windows of the manager in the GTK shell: built with their titles, minimum size
// and the session's size, built by a worker while the main thread changes the placement, and
// the window and run events that the main thread handles while a build waits for it.
// One shell and one web context for the suite; every wait is bounded by ten seconds.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app_desktop_nivra/app/app_core.h"
#include "app_desktop_nivra/app/app_utils.h"
#include "app_desktop_nivra/controller/shell_events.h"
#include "app_desktop_nivra/controller/window_event.h"
#include "app_desktop_nivra/modules/document_window/manager/document_window_manager_factory.h"
#include "app_desktop_nivra/modules/document_window/manager/wrapped_document_window_manager.h"
#include "engine_app/configure/engine_factory.h"
#include "gui_shell.h"
#include "testing/temp_dir.h"

namespace nivra::shell {
namespace {

using gui_tests::turn_until;

// Finds a window by its exact title, skipping untitled ones, whose title is null. With equal
// titles the last in the list is returned, so the caller needs a title that is unique among the
// open windows.
GtkWindow* toplevel_titled(const std::string& title) {
    GList* windows = gtk_window_list_toplevels();
    GtkWindow* found = nullptr;
    for (GList* item = windows; item != nullptr; item = item->next) {
        auto* window = GTK_WINDOW(item->data);
        const char* text = gtk_window_get_title(window);
        if (text != nullptr && title == text) {
            found = window;
        }
    }
    g_list_free(windows);
    return found;
}

// Engine, manager and files are shared by the suite, and so are the windows left open and the
// placement set by earlier tests. The tests build on each other: the first opens two windows, the
// second then expects "main-3", and the third adds two more.
class DocumentWindowsGuiTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        gui_tests::add_page("/index.html", "text/html",
                            "<!doctype html><html><head><meta charset=\"utf-8\"></head>"
                            "<body>Document</body></html>");
        files_ = new testing::TempDir();
        auto engine = EngineFactory::create(false, false, false, 3, "asset://localhost/");
        ASSERT_TRUE(engine);
        // The engine gets its final place on the heap before the manager is created from it.
        engine_ = new EngineFactory(std::move(*engine));
        const auto data = (files_->path() / "data").string();
        app::app_utils::create_folder(data);
        // The session is on disk before an AppCore is created for its path. Its 500 by 400 is the
        // size that the first test expects of new windows.
        app::app_utils::write_session_settings(
            app::app_utils::session_file(data),
            app::SessionSettings{Window{std::nullopt, 40, 50, 500, 400, false}, 1.0F});
        const app::WrappedAppArc app(std::make_unique<app::AppCore>(
            app::app_utils::settings_file(data), app::app_utils::session_file(data), false));
        manager_ = new document_window::WrappedDocumentWindowManager(
            document_window::document_window_manager_factory::create(*engine_, app));
    }

    static void TearDownTestSuite() {
        for (const auto& label : opened_) {
            // A label may be missing when a test failed before opening its window.
            if (shell().has_window(label)) {
                shell().close_window(label);
            }
        }
        // Deletion runs against the order of creation: the manager was made from the engine, and
        // the folder holds the files of both.
        delete manager_;
        delete engine_;
        delete files_;
    }

    static Shell& shell() { return gui_tests::shell(); }
    static AppHandle app() { return gui_tests::app(); }

    // Runs the function on a worker while the main loop turns.
    template <typename F>
    static auto on_worker(F function) {
        // The call returns after the worker has finished, so functions passed here may capture the
        // caller's locals by reference.
        return shell().runtime().block_on(shell().runtime().spawn(std::move(function)));
    }

    static bool has_size(GtkWindow* window, int width, int height) {
        int w = 0;
        int h = 0;
        gtk_window_get_size(window, &w, &h);
        return w == width && h == height;
    }

    static inline testing::TempDir* files_ = nullptr;
    static inline EngineFactory* engine_ = nullptr;
    static inline document_window::WrappedDocumentWindowManager* manager_ = nullptr;
    // The labels the tests are expected to use, two, one and two in turn. A further window needs
    // its label here to be closed at the end.
    static inline std::vector<std::string> opened_{"main-1", "main-2", "main-3", "main-4",
                                                   "main-5"};
};

TEST_F(DocumentWindowsGuiTest, WindowsHaveTheirTitlesSizesAndMinimum) {
    // The build needs the main thread, so the manager is called from a worker while this thread
    // turns the loop.
    on_worker([] { manager_->open_empty_document(app()); });
    const DocumentActual a{Source(source::File{files_->write("a.nivra", "# A\ntext\n")}),
                           std::nullopt, std::nullopt};
    const auto opened = on_worker([&] { return manager_->open_document_in_new_window(app(), a); });
    ASSERT_TRUE(opened);

    // The empty document goes by the program's title, the loaded one by its heading "A".
    for (const std::string title : {"Nivra (Beta)", "A"}) {
        GtkWindow* window = toplevel_titled(title);
        ASSERT_NE(window, nullptr) << title;
        EXPECT_TRUE(turn_until([&] { return has_size(window, 500, 400); })) << title;
        // 10 by 10 lies below the minimum, so the window must stop at 256 by 128.
        gtk_window_resize(window, 10, 10);
        EXPECT_TRUE(turn_until([&] { return has_size(window, 256, 128); })) << title;
    }
}

TEST_F(DocumentWindowsGuiTest, WorkerOpensAWindowWhileTheMainThreadPlacesWindows) {
    // Nothing turns the loop until block_on below, so a build that has already begun can stand
    // waiting for this thread. The two manager calls in between must return nevertheless, and the
    // new width must be readable at once.
    auto open = shell().runtime().spawn([] { manager_->open_empty_document(app()); });
    manager_->set_default_window(Window{std::nullopt, 60, 70, 520, 420, false});
    EXPECT_EQ(manager_->session_settings().window.width, 520);
    shell().runtime().block_on(std::move(open));
    EXPECT_TRUE(shell().has_window("main-3"));
}

// The main thread does not turn the loop while the worker holds the manager's write lock for a
// window build, so any wait of an event handler for that lock would never end.
TEST_F(DocumentWindowsGuiTest, EventsOfAnotherWindowFinishWhileAWindowBuildWaits) {
    const DocumentActual b{Source(source::File{files_->write("b.nivra", "# B\ntext\n")}),
                           std::nullopt, std::nullopt};
    const auto opened = on_worker([&] { return manager_->open_document_in_new_window(app(), b); });
    ASSERT_TRUE(opened);
    const auto data = (files_->path() / "data").string();
    // This app has an AppCore of its own, separate from the manager's, though both use the same
    // file paths. The comparison after the exit request is thus between two states held apart.
    const app::WrappedAppArc app_arc(std::make_unique<app::AppCore>(
        app::app_utils::settings_file(data), app::app_utils::session_file(data), false));

    // The promise tells this thread that the worker has the write lock. Without it the events
    // could be handled before the lock is taken, and the test would pass without meeting the case
    // it is for.
    std::promise<void> holding;
    auto build = shell().runtime().spawn([&] {
        auto guard = manager_->write(app());
        holding.set_value();
        // The guard lives to the end of the function, so the lock stays held for the whole build.
        guard->open_empty_document(app());
    });
    holding.get_future().wait();

    const WebviewWindow window(shell().shared_from_this(), opened->label);
    // The events are handed to the handler directly, in the order of a window that is resized,
    // moved and then closed. The real window stays open and is closed with the suite.
    for (const WindowEvent::Kind& kind : std::vector<WindowEvent::Kind>{
             window_event::Resized{{500, 400}}, window_event::Moved{{40, 50}},
             window_event::CloseRequested{}, window_event::Destroyed{}}) {
        controller::window_events::on_window_event(app_arc, *manager_, window,
                                                   {opened->label, kind});
    }
    controller::shell_events::on_run(app_arc, *manager_, RunEvent{run_event::ExitRequested{0}});
    EXPECT_EQ(app_arc.session_settings().window, manager_->session_settings().window);
    EXPECT_TRUE(engine_->documents().get(opened->details.id).has_value())
        << "the close waits for the lock on a worker";

    // Turning the loop lets the build finish and the guard go. Only then can the pending close
    // take the lock and remove the document, which is why its removal is awaited afterwards.
    shell().runtime().block_on(std::move(build));
    EXPECT_TRUE(
        turn_until([&] { return !engine_->documents().get(opened->details.id).has_value(); }));
}

}  // namespace
}  // namespace nivra::shell
