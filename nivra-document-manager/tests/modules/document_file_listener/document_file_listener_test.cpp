/*
 * Checks that a change to a watched file ends up as a new version of its document in the store.
 * The fixture runs the whole path with a real file monitor: a save raises an event, the listener
 * finds the document by path, reads the file and updates the store under the same id, which tells
 * the change listeners. The ReloadDirect tests leave out the monitor and hand events to the
 * listener themselves, so they can control timing and show that reads never overlap and the latest
 * content wins. Reloads run in the background, so results are polled for.
 */
#include "document_manager/modules/document_file_listener/document_file_listener.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "document_manager/modules/document/documents/documents_factory.h"
#include "store_test_support.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace nivra {
namespace {

namespace fs = std::filesystem;
using file_monitor::FileEvent;
using store_test::ChangeLog;
using store_test::file_source;
using store_test::ReadStats;
using store_test::RecordingChangeListener;
using store_test::stored;
using store_test::TextReader;

constexpr std::string_view target = DocumentFileListener::log_target;

void write_file(const fs::path& path, const std::string& content) {
    // The stream closes when the function returns, so the full content is written before the
    // caller goes on. Truncating keeps the same file, which is what an in-place save does.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

std::string name_of(const WrappedDocumentsArc& store, std::uint64_t id) {
    return store.get(id).value().lock()->document.name;
}

// A store whose documents' files are watched for real, with the listener registered.
class Reload : public ::testing::Test {
  protected:
    // The order matters: the file exists before its document is added, and both listeners are in
    // place before that add starts the watch. A failed assertion here makes the test body be
    // skipped.
    void SetUp() override {
        // Resolves symbolic links in the temporary directory, so that stored paths and the paths
        // in file events have the same form.
        root_ = fs::canonical(temp_.path());
        file_ = root_ / "a.nivra";
        write_file(file_, "one");
        auto monitor = file_monitor::FileMonitor::start();
        ASSERT_TRUE(monitor);
        store_.emplace(documents_factory::create(EngineOptions{}, *monitor));
        store_->register_change_listener(std::make_unique<RecordingChangeListener>(changes_, "L"));
        ASSERT_TRUE(monitor->register_listener(
            DocumentFileListener::create(*store_, std::make_shared<TextReader>(stats_))));
        id_ = store_->write()->add(stored("one", file_source(file_)));
    }

    bool holds(const std::string& text) {
        return testing::eventually([&] { return name_of(*store_, id_) == text; });
    }

    // Members are destroyed in reverse order, so the store goes before the temporary directory,
    // and the log capture goes last.
    testing::LogCapture capture_;
    testing::TempDir temp_;
    fs::path root_;
    fs::path file_;
    std::shared_ptr<ReadStats> stats_ = std::make_shared<ReadStats>();
    std::shared_ptr<ChangeLog> changes_ = std::make_shared<ChangeLog>();
    std::optional<WrappedDocumentsArc> store_;
    std::uint64_t id_ = 0;
};

TEST_F(Reload, InPlaceSaveReplacesTheDocumentUnderItsId) {
    write_file(file_, "two");
    ASSERT_TRUE(holds("two"));
    EXPECT_EQ(store_->read()->ids(), std::vector<std::uint64_t>{id_});
    EXPECT_EQ(store_->get(id_)->lock()->document.id, id_);
    // Exactly one entry: the add is not announced, and the save leads to a single update of id 0.
    EXPECT_EQ(changes_->snapshot(), std::vector<std::string>{"L 0"});
}

TEST_F(Reload, SafeSaveReloads) {
    const fs::path temporary = root_ / ".a.nivra.swp";
    write_file(temporary, "saved safely");
    // The rename puts a different file in place of the old one. The reload must follow the path,
    // not the file that was there when watching began.
    fs::rename(temporary, file_);
    EXPECT_TRUE(holds("saved safely"));
}

TEST_F(Reload, DeletingIsIgnoredAndCreatingAgainReloads) {
    fs::remove(file_);
    // There is nothing to wait for when an event is ignored, so a second file is changed after the
    // deletion and its reload marks the point where the first event has been dealt with.
    write_file(root_ / "sentinel.nivra", "s");
    const std::uint64_t sentinel =
        store_->write()->add(stored("s", file_source(root_ / "sentinel.nivra")));
    write_file(root_ / "sentinel.nivra", "s2");
    // The deletion came first, so its quiet time is over when the sentinel's is.
    ASSERT_TRUE(testing::eventually([&] { return name_of(*store_, sentinel) == "s2"; }));
    EXPECT_EQ(name_of(*store_, id_), "one");
    EXPECT_EQ(capture_.messages(target), std::vector<std::string>{});

    write_file(file_, "created again");
    EXPECT_TRUE(holds("created again"));
}

TEST_F(Reload, InvalidTextIsLoggedAndTheOldVersionStays) {
    write_file(file_, "bad \xff text");
    const std::string line = "Error retrieving document: 0: modified " + file_.string() +
                             " - File Error: stream did not contain valid UTF-8";
    // Waiting for the log line first proves that the reload was tried; only then does the
    // unchanged name mean that the bad text was turned down.
    ASSERT_TRUE(testing::eventually([&] { return capture_.contains(target, line); }));
    EXPECT_EQ(name_of(*store_, id_), "one");
    EXPECT_EQ(changes_->snapshot(), std::vector<std::string>{});
}

TEST(ReloadDirect, UnknownPathAndVanishedFile) {
    testing::LogCapture capture;
    testing::TempDir dir;
    const WrappedDocumentsArc store = documents_factory::create(EngineOptions{}, std::nullopt);
    const TextReader reader;

    const fs::path unknown = dir.path() / "unknown.nivra";
    DocumentFileListener::reload(file_monitor::file_event::Modified{unknown}, store, reader);
    EXPECT_EQ(capture.messages(target),
              std::vector<std::string>{"Couldn't find document for file event: modified " +
                                       unknown.string()});

    capture.clear();
    const fs::path gone = dir.path() / "gone.nivra";
    const std::uint64_t id = store.write()->add(stored("kept", file_source(gone)));
    // The file was never written, so the read finds nothing. Such a vanished file is passed over
    // without a log line, unlike invalid text, and the stored version stays.
    DocumentFileListener::reload(file_monitor::file_event::Created{gone}, store, reader);
    EXPECT_EQ(capture.messages(target), std::vector<std::string>{});
    EXPECT_EQ(name_of(store, id), "kept");
}

// Lets the first read finish only when the test says so.
struct Gate {
    // Guards both flags. The one condition variable serves both directions: the reader reports
    // that its first read is done, and the test reports that the gate is open, so each side waits
    // with its own predicate.
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    bool first_read_done = false;
};

TEST(ReloadDirect, NewerReadWinsOverAnOlderSlowOne) {
    testing::TempDir dir;
    const fs::path file = dir.path() / "a.nivra";
    write_file(file, "v1");
    auto gate = std::make_shared<Gate>();
    auto stats = std::make_shared<ReadStats>();
    // Called with the number of the read, from 0, once the text is in hand. Only call 0 waits at
    // the gate; later reads pass straight through. The callback holds a share of the gate, so it
    // stays valid as long as the reader does.
    auto reader = std::make_shared<TextReader>(stats, [gate](int call) {
        if (call == 0) {
            std::unique_lock lock(gate->mutex);
            gate->first_read_done = true;
            gate->opened.notify_all();
            gate->opened.wait(lock, [&] { return gate->open; });
        }
    });
    const WrappedDocumentsArc store = documents_factory::create(EngineOptions{}, std::nullopt);
    const std::uint64_t id = store.write()->add(stored("v0", file_source(file)));
    const auto listener = DocumentFileListener::create(store, reader);

    // This returns although the read then blocks at the gate, so the reload must run on another
    // thread.
    listener->on_event(file_monitor::file_event::Modified{file});
    {
        std::unique_lock lock(gate->mutex);
        // The deadline turns a read that never starts into a failed test instead of a hang.
        ASSERT_TRUE(
            gate->opened.wait_for(lock, testing::deadline, [&] { return gate->first_read_done; }));
    }
    // The first read holds "v1"; the file moves on and says so.
    write_file(file, "v2");
    listener->on_event(file_monitor::file_event::Modified{file});
    {
        std::lock_guard lock(gate->mutex);
        // Set under the mutex so that the waiting reader can't miss the change between testing its
        // predicate and going to sleep.
        gate->open = true;
    }
    gate->opened.notify_all();
    ASSERT_TRUE(testing::eventually([&] {
        std::lock_guard lock(stats->mutex);
        return stats->calls == 2 && stats->running == 0;
    }));
    // The read count settles before the store update does, so the name needs its own wait.
    EXPECT_TRUE(testing::eventually([&] { return name_of(store, id) == "v2"; }));
    std::lock_guard lock(stats->mutex);
    // The second event arrived while the first read was still held up, so a peak of 1 shows that
    // it waited its turn and couldn't be overwritten by the older text.
    EXPECT_EQ(stats->most_running, 1);
}

TEST(ReloadDirect, BurstOfSavesGivesFewReloadsNeverTwoAtOnce) {
    testing::TempDir dir;
    const fs::path file = dir.path() / "a.nivra";
    write_file(file, "v0");
    auto stats = std::make_shared<ReadStats>();
    // Each read takes a while, so the burst piles up behind it.
    auto reader = std::make_shared<TextReader>(
        stats, [](int) { std::this_thread::sleep_for(std::chrono::milliseconds(50)); });
    const WrappedDocumentsArc store = documents_factory::create(EngineOptions{}, std::nullopt);
    const std::uint64_t id = store.write()->add(stored("v0", file_source(file)));
    const auto listener = DocumentFileListener::create(store, reader);

    for (int save = 1; save <= 100; ++save) {
        write_file(file, "v" + std::to_string(save));
        // Each event follows its completed write, so whatever is merged on the way, a read after
        // the last event sees "v100".
        listener->on_event(file_monitor::file_event::Modified{file});
    }
    EXPECT_TRUE(testing::eventually([&] { return name_of(store, id) == "v100"; }));
    ASSERT_TRUE(testing::eventually([&] {
        std::lock_guard lock(stats->mutex);
        return stats->running == 0;
    }));
    std::lock_guard lock(stats->mutex);
    EXPECT_EQ(stats->most_running, 1);
    // One read per save would make 100 calls. Events that arrive during a 50 ms read are merged
    // into a later one, so far fewer are needed; the bound is loose to allow for slow writes.
    EXPECT_LT(stats->calls, 50);
}

}  // namespace
}  // namespace nivra
