/*
 * Checks that a change to a document leads to a `documentRefresh` event for the windows that show
 * it. on_change hands the work to a task, which asks the window manager for the labels and emits
 * to them through the shell. The fake shell records requests, so the tests clear them after
 * opening windows and then look for `emit_to` entries. As the work goes on after on_change has
 * returned, its results are awaited with eventually.
 */
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app_desktop_nivra/modules/document_window/listener/document_listener.h"
#include "app_desktop_nivra/modules/document_window/manager/document_window_manager_core.h"
#include "document_window_fixture.h"
#include "testing/eventually.h"
#include "testing/log_capture.h"

namespace nivra {
namespace {

using document_window::DocumentListener;
using document_window::DocumentWindowManagerCore;
using testing::DocumentWindowFixture;
using testing::eventually;

// Takes a copy and sorts it, because the tests do not rely on the order in which the windows are
// told.
std::vector<std::string> sorted(std::vector<std::string> texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
}

TEST(DocumentListener, DocumentInNoWindowSendsNothing) {
    DocumentWindowFixture fixture;
    fixture.open_empty();
    fixture.shell().clear_requests();
    // The task's body is called directly and not through on_change, so an empty request list
    // cannot merely mean that a pending refresh has not run yet.
    fixture.run([&] { DocumentListener::refresh_task(fixture.app(), fixture.manager(), 0); });
    EXPECT_TRUE(fixture.shell().requests().empty());
}

TEST(DocumentListener, EveryWindowOfTheDocumentIsToldAndAFailedEmitIsLogged) {
    DocumentWindowFixture fixture;
    const auto a = fixture.file("a.nivra");
    ASSERT_EQ(fixture.open_in_new_window(a)->details.id, 0U);
    // Opening the same file again gives a second window on document 0, not a second document.
    ASSERT_TRUE(fixture.open_in_new_window(a));
    DocumentListener listener(fixture.app(), fixture.manager());

    fixture.shell().clear_requests();
    listener.on_change(0);
    const std::vector<std::string> both = {"emit_to main-1 documentRefresh 0",
                                           "emit_to main-2 documentRefresh 0"};
    EXPECT_TRUE(eventually([&] { return sorted(fixture.requests("emit_to")) == both; }));

    // The shell loses main-2 without the manager hearing of it.
    ASSERT_TRUE(fixture.shell().close_window("main-2"));
    fixture.shell().clear_requests();
    const testing::LogCapture log;
    listener.on_change(0);
    EXPECT_TRUE(
        eventually([&] { return !log.messages(DocumentWindowManagerCore::log_target).empty(); }));
    EXPECT_EQ(
        log.messages(DocumentWindowManagerCore::log_target),
        std::vector<std::string>{"Unable to emit refresh to main-2: no window labelled 'main-2'"});
    // The shell records the failed emit too, so both requests are there: the loss of main-2 does
    // not keep main-1 from being told.
    EXPECT_EQ(sorted(fixture.requests("emit_to")), both);
}

TEST(DocumentListener, ChangeReturnsWhileTheManagerIsBusy) {
    DocumentWindowFixture fixture;
    ASSERT_TRUE(fixture.open_in_new_window(fixture.file("a.nivra")));
    fixture.shell().clear_requests();
    std::promise<void> gate;
    std::promise<void> holding;
    auto writer = fixture.shell().runtime().spawn([&] {
        const auto guard = fixture.manager().write(fixture.app());
        holding.set_value();
        gate.get_future().wait();
    });
    // Waits until the task really holds the write guard; otherwise the change could slip in before
    // it.
    holding.get_future().wait();

    // The gate is opened further down by this same thread, so an on_change that waited for the
    // manager would hang here. The listener is a temporary that is gone after this statement, so
    // the pending refresh must not depend on it.
    DocumentListener(fixture.app(), fixture.manager()).on_change(0);
    EXPECT_TRUE(fixture.requests("emit_to").empty());
    gate.set_value();
    // Waits for the task to end, since it refers to the promises on this stack.
    writer.get();
    EXPECT_TRUE(eventually([&] {
        return fixture.requests("emit_to") ==
               std::vector<std::string>{"emit_to main-1 documentRefresh 0"};
    }));
}

TEST(DocumentListener, RewrittenFileRefreshesItsWindow) {
    DocumentWindowFixture fixture;
    const auto a = fixture.file("a.nivra");
    const auto opened = fixture.open_in_new_window(a);
    ASSERT_TRUE(opened);
    fixture.engine().documents().register_change_listener(
        std::make_unique<DocumentListener>(fixture.app(), fixture.manager()));

    // The stream is a temporary, so the file is flushed and closed at the end of the statement.
    std::ofstream(std::get<source::File>(a.source).path, std::ios::trunc) << "# A\nchanged\n";
    const auto refresh = "emit_to main-1 documentRefresh " + std::to_string(opened->details.id);
    // At least one refresh is enough, as a single rewrite may be noticed more than once.
    EXPECT_TRUE(eventually([&] { return !fixture.requests(refresh).empty(); }));
}

}  // namespace
}  // namespace nivra
