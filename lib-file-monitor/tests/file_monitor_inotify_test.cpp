// The monitor over real inotify watches in temporary folders.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "file_monitor/file_monitor.h"
#include "monitor_test_support.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace nivra::file_monitor {
namespace {

namespace fs = std::filesystem;

// Truncating rewrites an existing file in place instead of replacing it, and the stream closes on
// return, so the write is complete before the caller's next step.
void write_file(const fs::path& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

// Each test gets its own folder, a running monitor and a watched sentinel file. The log is shared
// because the listener moves into the monitor while the test goes on reading what it recorded.
class InotifyMonitor : public ::testing::Test {
  protected:
    void SetUp() override {
        // Expected events are compared as text, so symbolic links in the temporary path are
        // resolved first; otherwise the expected and the reported spelling could differ.
        root_ = fs::canonical(temp_.path());
        // Written before the folder is watched, so its creation is no event.
        file_ = root_ / "a.nivra";
        write_file(file_, "one");
        auto started = FileMonitor::start();
        ASSERT_TRUE(started) << started.error().to_string();
        monitor_.emplace(std::move(*started));
        ASSERT_TRUE(monitor_->register_listener(std::make_unique<test::RecordingListener>(log_)));
        sentinel_ = root_ / "sentinel.nivra";
        write_file(sentinel_, "s");
        ASSERT_TRUE(monitor_->monitor(sentinel_));
    }

    // Every event that a change made before this call causes has arrived when the
    // sentinel's own event arrives: its quiet time ends later.
    std::vector<std::string> events_until_sentinel() {
        write_file(sentinel_, "changed");
        return log_->wait_for(
            [&](const std::string& event) { return event == "modified " + sentinel_.string(); });
    }

    std::vector<std::string> events_of(const fs::path& path) {
        std::vector<std::string> of;
        for (const auto& event : log_->snapshot()) {
            // Matches the path anywhere in the text, so a rename counts for both of its ends.
            // Being a substring search, it also finds longer names: a search for a.nivra picks up
            // a.nivra.tmp~ as well.
            if (event.find(path.string()) != std::string::npos) {
                of.push_back(event);
            }
        }
        return of;
    }

    testing::TempDir temp_;
    fs::path root_;
    fs::path sentinel_;
    fs::path file_;
    std::shared_ptr<test::EventLog> log_ = std::make_shared<test::EventLog>();
    std::optional<FileMonitor> monitor_;
};

TEST_F(InotifyMonitor, RootHasNoParent) {
    const auto result = monitor_->monitor("/");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().to_string(), "parent path not found: /");
}

TEST_F(InotifyMonitor, MissingDirectoryIsReported) {
    const auto result = monitor_->monitor(root_ / "no-such-folder" / "a.nivra");
    ASSERT_FALSE(result);
    // The message names the folder that cannot be watched, not the file that was asked for.
    EXPECT_EQ(result.error().to_string(),
              "path not found or inaccessible: " + (root_ / "no-such-folder").string());
}

TEST_F(InotifyMonitor, FileCreatedAfterMonitorArrivesAsCreated) {
    const fs::path file = root_ / "later.nivra";
    ASSERT_TRUE(monitor_->monitor(file));
    write_file(file, "new");
    const auto events = log_->wait_for("created " + file.string());
    // Creating the file and filling it are separate changes to the kernel; the creation has to be
    // the first one reported.
    EXPECT_EQ(events.front(), "created " + file.string());
}

TEST_F(InotifyMonitor, InPlaceWriteArrivesAsModified) {
    const fs::path file = file_;
    ASSERT_TRUE(monitor_->monitor(file));
    write_file(file, "two");
    log_->wait_for("modified " + file.string());
    // Truncating and writing can each raise a kernel event, yet a single modification is expected
    // for the whole save.
    EXPECT_EQ(events_of(file), std::vector<std::string>{"modified " + file.string()});
}

TEST_F(InotifyMonitor, SafeSaveArrivesAsRenameOntoTheWatchedFile) {
    const fs::path file = file_;
    const fs::path temporary = root_ / "a.nivra.tmp~";
    ASSERT_TRUE(monitor_->monitor(file));
    write_file(temporary, "two");
    fs::rename(temporary, file);
    const std::string renamed = "renamed " + temporary.string() + " -> " + file.string();
    log_->wait_for(renamed);
    // The temporary name begins with the watched one, so this comparison also requires that no
    // separate event for the unwatched temporary file came through.
    EXPECT_EQ(events_of(file), std::vector<std::string>{renamed});
}

TEST_F(InotifyMonitor, NoEventsForAttributesUnwatchedFilesOrRenamesAway) {
    const fs::path file = file_;
    const fs::path other = root_ / "other.nivra";
    const fs::path moved = root_ / "b.nivra";
    ASSERT_TRUE(monitor_->monitor(file));
    // A permission change touches only the file's attributes, not its data.
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    // Both times at once: the kernel reports a change of the modification time alone as a
    // data change.
    const timespec times[2] = {{1'000'000, 0}, {1'000'000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    write_file(other, "not watched");
    // Silence cannot be waited for directly, so the sentinel's event marks the point by which the
    // earlier changes would have shown up.
    events_until_sentinel();
    EXPECT_EQ(events_of(file), std::vector<std::string>{});
    EXPECT_EQ(events_of(other), std::vector<std::string>{});

    fs::rename(file, moved);
    events_until_sentinel();
    EXPECT_EQ(events_of(moved), std::vector<std::string>{});
}

TEST_F(InotifyMonitor, DroppedWatchIsWatchedAgainAfterRecreation) {
    const fs::path folder = root_ / "d";
    const fs::path file = folder / "a.nivra";
    fs::create_directory(folder);
    write_file(file, "one");
    ASSERT_TRUE(monitor_->monitor(file));
    fs::remove_all(folder);
    // The kernel's drop reaches the registry on its own time.
    ASSERT_TRUE(testing::eventually([&] {
        // A failed tree() call counts as "not yet", and the poll tries again.
        const auto tree = monitor_->tree();
        return tree && tree->print().find(folder.string()) == std::string::npos;
    }));
    fs::create_directory(folder);
    write_file(file, "two");
    // The drop may already have removed the file from the registry. Unmonitoring an unknown file
    // succeeds, and the monitor call after it then puts a new watch on the recreated folder.
    ASSERT_TRUE(monitor_->unmonitor(file));
    ASSERT_TRUE(monitor_->monitor(file));
    write_file(file, "three");
    const auto events = log_->wait_for("modified " + file.string());
    // Searched for instead of taken from the front, because removing and recreating the folder may
    // have left earlier events in the log.
    EXPECT_NE(std::find(events.begin(), events.end(), "modified " + file.string()), events.end());
}

TEST(InotifyMonitorLifecycle, LogsStartAndStop) {
    testing::LogCapture capture;
    constexpr std::string_view target = "file_monitor::monitor::file_monitor_dispatch";
    {
        // The inner block bounds the monitor's life: leaving it destroys the monitor, which stops
        // the runner. The capture is declared outside so that it outlives the monitor and can see
        // the stop message.
        auto monitor = FileMonitor::start();
        ASSERT_TRUE(monitor);
        ASSERT_TRUE(testing::eventually(
            [&] { return capture.contains(target, "Monitor runner started."); }));
    }
    EXPECT_TRUE(
        testing::eventually([&] { return capture.contains(target, "Monitor runner stopped."); }));
}

}  // namespace
}  // namespace nivra::file_monitor
