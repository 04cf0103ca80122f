/*
 * Checks the locking of WrappedDocumentWindowManager by running its calls on worker threads of a
 * fake shell. The lock tests wrap a GatedManager, park one reader inside it, start other calls and
 * read from the recorded events which of them got in. The gate has to be opened before the parked
 * call's future is collected, or the test never ends. A death test covers taking the lock on the
 * main thread. The last test uses the real manager and holds back the window build, to show that
 * the main thread stays free meanwhile.
 */
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app_desktop_nivra/modules/document_window/listener/document_listener.h"
#include "app_desktop_nivra/modules/document_window/manager/wrapped_document_window_manager.h"
#include "document_window_fixture.h"
#include "testing/eventually.h"

namespace nivra {
namespace {

using document_window::DocumentListener;
using document_window::DocumentWindowManager;
using document_window::OpenedDocuments;
using document_window::OpenResult;
using document_window::WrappedDocumentWindowManager;
using testing::DocumentWindowFixture;
using testing::eventually;

// Long enough for a lock that does not hold a thread back to let it through.
constexpr auto let_through = std::chrono::milliseconds(100);

// Records which operations ran, in order; a refresh of a gated id stays inside until the
// test opens the gate.
class GatedManager final : public DocumentWindowManager {
  public:
    // The stubs only satisfy the interface. In the lock tests on_document_refresh stands for a
    // reader and open_empty_document for a writer.
    app::SessionSettings session_settings() const override { return {}; }
    void close_window(const shell::WebviewWindow&) override {}
    std::vector<DocumentListEntry> document_summaries() const override { return {}; }
    const document_window::DocumentRegistry& document_registry() const override {
        return registry_;
    }
    void log_documents_internal_state() const override {}
    OpenResult new_document(const shell::AppHandle&, const std::optional<std::string>&,
                            const DocumentActual&) override {
        return {};
    }
    // "in" is recorded before the gate and "out" after it, so a parked reader shows as "in"
    // without "out". record() locks the same non-recursive mutex, so it must stay outside the
    // block that holds it.
    void on_document_refresh(const shell::AppHandle&, std::uint64_t id) const override {
        record("refresh " + std::to_string(id) + " in");
        if (id == gated) {
            std::unique_lock lock(mutex_);
            // Waiting releases the mutex, so other threads can still record and read events. The
            // predicate lets a call that arrives after the gate was opened pass straight through.
            opened_.wait(lock, [this] { return open_; });
        }
        record("refresh " + std::to_string(id) + " out");
    }
    OpenResult open_document(const shell::AppHandle&, const std::optional<std::string>&,
                             const DocumentActual&) override {
        return {};
    }
    OpenResult open_document_in_new_window(const shell::AppHandle&,
                                           const DocumentActual&) override {
        return {};
    }
    OpenedDocuments open_documents(const shell::AppHandle&, const std::optional<std::string>&,
                                   const std::vector<DocumentActual>&) override {
        return {};
    }
    void open_empty_document(const shell::AppHandle&) override { record("write"); }
    void set_default_window(const Window&) override {}

    // Refreshes of other ids, such as 2 and 3 below, run through without stopping.
    static constexpr std::uint64_t gated = 1;

    void open_gate() {
        {
            // The flag changes under the mutex, so a reader between testing it and going to sleep
            // cannot miss the notification. The gate is never closed again.
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }
    // Returns a copy made under the lock, because workers may append while the test looks at the
    // list.
    std::vector<std::string> events() const {
        std::lock_guard lock(mutex_);
        return events_;
    }
    bool saw(const std::string& event) const {
        const auto all = events();
        return std::find(all.begin(), all.end(), event) != all.end();
    }

  private:
    void record(std::string event) const {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
    }

    document_window::DocumentRegistry registry_;
    // Mutable, like the condition and the event list, because the const on_document_refresh
    // records events and waits.
    mutable std::mutex mutex_;
    mutable std::condition_variable opened_;
    bool open_ = false;
    mutable std::vector<std::string> events_;
};

// True when the condition comes to hold within `let_through`.
bool within_let_through(const std::function<bool()>& condition) {
    const auto until = std::chrono::steady_clock::now() + let_through;
    while (std::chrono::steady_clock::now() < until) {
        if (condition()) {
            return true;
        }
        std::this_thread::yield();
    }
    // One last look after the deadline, in case this thread was not scheduled for a while and the
    // condition came to hold in between.
    return condition();
}

class WrappedManagerLockTest : public ::testing::Test {
  protected:
    WrappedManagerLockTest() {
        auto inner = std::make_unique<GatedManager>();
        // The raw pointer is taken before ownership moves into the wrapper. The object itself
        // stays where it is, so the pointer is good for as long as manager_ lives.
        gated_ = inner.get();
        manager_.emplace(std::move(inner));
    }
    // The runtime stops before the members are destroyed, because its tasks use manager_, which is
    // destroyed before shell_.
    ~WrappedManagerLockTest() override { shell_->runtime().shutdown(); }

    std::future<void> refresh(std::uint64_t id) {
        return shell_->runtime().spawn(
            [this, id] { manager_->on_document_refresh(shell_->app(), id); });
    }
    std::future<void> write() {
        return shell_->runtime().spawn([this] { manager_->open_empty_document(shell_->app()); });
    }

    std::shared_ptr<testing::FakeShell> shell_ =
        testing::FakeShellBuilder().build_fake(testing::allow_all_context());
    GatedManager* gated_ = nullptr;
    std::optional<WrappedDocumentWindowManager> manager_;
};

TEST_F(WrappedManagerLockTest, ReadersOverlap) {
    auto held = refresh(GatedManager::gated);
    ASSERT_TRUE(eventually([&] { return gated_->saw("refresh 1 in"); }));
    auto other = refresh(2);
    // Refresh 2 gets all the way out while refresh 1 is still parked inside. Under an exclusive
    // lock it could not even record "in" before the gate opens.
    EXPECT_TRUE(eventually([&] { return gated_->saw("refresh 2 out"); }));
    gated_->open_gate();
    held.get();
    other.get();
}

TEST_F(WrappedManagerLockTest, WriterWaitsForReadersAndLaterReadersWaitForIt) {
    auto held = refresh(GatedManager::gated);
    ASSERT_TRUE(eventually([&] { return gated_->saw("refresh 1 in"); }));
    auto writer = write();
    // Nothing can signal that a thread is blocked, so the test gives the writer 100 ms in which it
    // could wrongly get through.
    EXPECT_FALSE(within_let_through([&] { return gated_->saw("write"); }));
    auto late_reader = refresh(3);
    // Only a reader holds the lock at this point, so it is the waiting writer that keeps this
    // reader out. That order stops a stream of refreshes from starving a write.
    EXPECT_FALSE(within_let_through([&] { return gated_->saw("refresh 3 in"); }));

    gated_->open_gate();
    held.get();
    writer.get();
    late_reader.get();
    // The full list also proves that the write ran alone: it lies after the first reader's "out"
    // and before the late reader's "in".
    EXPECT_EQ(gated_->events(), (std::vector<std::string>{"refresh 1 in", "refresh 1 out", "write",
                                                          "refresh 3 in", "refresh 3 out"}));
}

TEST(WrappedManagerDeathTest, LockOnTheMainThreadAborts) {
    // The runtime has threads, and a plain fork copies only the calling one. This style runs the
    // test binary anew for the child process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            auto shell = testing::FakeShellBuilder().build_fake(testing::allow_all_context());
            const WrappedDocumentWindowManager manager(std::make_unique<GatedManager>());
            (void)manager.write(shell->app());
        },
        "taken on worker threads only");
}

// While an open operation holds the write lock and waits for the main thread to build its
// window, the main thread still gets the session record at once, and a refresh that comes
// in meanwhile reaches the new window after the operation.
TEST(WrappedManagerDeadlock, MainThreadIsNeverHeldBackByAnOpenOperation) {
    DocumentWindowFixture fixture;
    std::atomic<bool> waiting{false};
    auto& shell = fixture.shell();
    shell.set_wait_check([&] {
        EXPECT_EQ(held_locks::held_across_main_wait(), "");
        waiting = true;
    });
    const auto b = fixture.file("b.nivra", "# B\n");
    // Held before the spawn, so that the worker is sure to stop at its window build with the write
    // lock taken.
    shell.hold_requests();
    auto open = shell.runtime().spawn(
        [&] { return fixture.manager().open_documents(fixture.app(), std::nullopt, {b}); });
    ASSERT_TRUE(eventually([&] { return waiting.load(); }));

    const Window moved{std::nullopt, 5, 6, 700, 500, false};
    // Both calls return while the worker holds the write lock, so the session record cannot depend
    // on that lock. If it did, the test would hang here.
    fixture.manager().set_default_window(moved);
    EXPECT_EQ(fixture.manager().session_settings().window, moved);
    // The document is in the store before its window exists, which is what makes a refresh
    // possible at this moment.
    const auto summaries = fixture.engine().documents().document_summaries();
    ASSERT_EQ(summaries.size(), 1U);
    // Called on the main thread, so it must come back without waiting for the manager's lock. The
    // refresh itself is expected only after the release below.
    DocumentListener(fixture.app(), fixture.manager()).on_change(summaries[0].id);

    shell.release_requests();
    const auto opened = shell.runtime().block_on(std::move(open));
    ASSERT_EQ(opened.opened.size(), 1U);
    EXPECT_EQ(opened.opened[0].label, "main-1");
    const std::string refresh = "emit_to main-1 documentRefresh " + std::to_string(summaries[0].id);
    ASSERT_TRUE(eventually([&] {
        shell.pump();
        return !fixture.requests(refresh).empty();
    }));
    const auto requests = shell.requests();
    // The refresh has to be the last request, after those that built the window, or it would have
    // been sent to a window that was not there yet.
    EXPECT_EQ(requests.back(), refresh);
}

}  // namespace
}  // namespace nivra
