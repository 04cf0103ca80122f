/*
 * Tests the dispatch loop alone and then behind the FileMonitor client. The MonitorDispatch tests
 * fill or close the channels first and call run on the test thread, so it returns by itself and
 * needs no waiting. The FileMonitorClient tests use the real dispatch thread with a mock watcher,
 * and wait for log lines or recorded events before checking. A shared script records the watcher
 * calls, and a shared log records what the listener received.
 */
#include "file_monitor/monitor/file_monitor_dispatch.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "file_monitor/file_monitor.h"
#include "file_monitor/monitor/registry/monitor_registry_actual.h"
#include "monitor_test_support.h"
#include "testing/log_capture.h"

namespace nivra::file_monitor {
namespace {

// Log lines are filtered by this target, so other components' messages do not disturb the
// comparisons.
constexpr std::string_view target = "file_monitor::monitor::file_monitor_dispatch";

std::vector<std::string> dispatch_lines(const testing::LogCapture& capture) {
    return capture.messages(target);
}

TEST(MonitorDispatch, ServesCommandsAndBatchesUntilTheCommandSideCloses) {
    testing::LogCapture capture;
    auto script = std::make_shared<test::WatcherScript>();
    auto log = std::make_shared<test::EventLog>();
    auto ends = MonitorChannelEnds::create();
    // Optional, so that the sender can be destroyed, and the command side closed, in the middle of
    // the test.
    std::optional<CommandSender> commands(std::move(ends.commands));

    commands->send(
        monitor_command::RegisterListener{std::make_unique<test::RecordingListener>(log)});
    auto [monitor_reply, monitor_answer] = oneshot::channel<MonitorResult>();
    commands->send(monitor_command::Monitor{"/d/a", std::move(monitor_reply)});
    // Replies nobody waits for any more.
    {
        // The receiving end dies at the closing brace, before the loop runs. The reply then fails,
        // which the loop must log and survive.
        auto [reply, dropped] = oneshot::channel<MonitorResult>();
        commands->send(monitor_command::Unmonitor{"/d/x", std::move(reply)});
    }
    {
        auto [reply, dropped] = oneshot::channel<TextTree>();
        commands->send(monitor_command::Tree{std::move(reply)});
    }
    // Only /d/a is monitored, so the listener must hear of it and not of /d/b, although both
    // arrive in one batch.
    ends.events.send(
        std::vector<FileEvent>{file_event::Modified{"/d/a"}, file_event::Modified{"/d/b"}});
    // Errors are expected as one log line each and do not reach the listener.
    ends.events.send(std::vector<FileMonitorError>{monitor_error::WatchLimitReached{},
                                                   monitor_error::Other{"inotify: lost"}});
    // The watch on /d is already gone, so its file must be forgotten without an "unwatch /d" call
    // on the watcher.
    ends.events.send(WatchesDropped{{"/d"}});
    auto [tree_reply, tree_answer] = oneshot::channel<TextTree>();
    // Queued after the drop on purpose: the bare "Monitored" expected below shows that the drop
    // was handled first.
    commands->send(monitor_command::Tree{std::move(tree_reply)});
    // Ends the loop once the queue is served. The event sender is still open, so without this run
    // would keep waiting.
    commands.reset();

    MonitorDispatch(std::move(ends.receiver), std::make_unique<MonitorRegistryActual>(
                                                  std::make_unique<test::MockWatcher>(script)))
        .run();

    // The loop has returned by now; the answers were left in their channels, so recv does not
    // wait.
    const auto monitored = monitor_answer.recv();
    ASSERT_TRUE(monitored.has_value());
    EXPECT_TRUE(monitored->has_value());
    const auto tree = tree_answer.recv();
    ASSERT_TRUE(tree.has_value());
    EXPECT_EQ(tree->print(), "Monitored");
    EXPECT_EQ(log->snapshot(), std::vector<std::string>{"modified /d/a"});
    EXPECT_EQ(script->snapshot(), std::vector<std::string>{"watch /d"});
    EXPECT_EQ(dispatch_lines(capture),
              (std::vector<std::string>{
                  "Monitor runner started.",
                  "MonitorDispatch.process_command() couldn't reply: sending on a disconnected "
                  "channel",
                  "MonitorDispatch.process_command() couldn't reply tree: sending on a "
                  "disconnected channel",
                  "Watch error: OS watch limit reached",
                  "Watch error: Other: inotify: lost",
                  "Monitor runner stopped.",
              }));
}

TEST(MonitorDispatch, ClosedEventSideEndsTheLoop) {
    testing::LogCapture capture;
    // Moving the sender into a local that dies at the brace closes the event side, while the
    // command side stays open.
    auto ends = MonitorChannelEnds::create();
    { auto gone = std::move(ends.events); }
    MonitorDispatch(std::move(ends.receiver),
                    std::make_unique<MonitorRegistryActual>(std::make_unique<test::MockWatcher>(
                        std::make_shared<test::WatcherScript>())))
        .run();
    // The receiver is closed: the client is refused without waiting.
    EXPECT_FALSE(ends.commands.send(monitor_command::RegisterListener{}));
    EXPECT_EQ(dispatch_lines(capture),
              (std::vector<std::string>{"Monitor runner started.", "Monitor runner stopped."}));
}

// A monitor over a mock watcher; the test decides when the event side closes.
struct MockMonitor {
    // Shared with the mock watcher, so its calls can be read after the monitor has destroyed the
    // watcher.
    std::shared_ptr<test::WatcherScript> script = std::make_shared<test::WatcherScript>();
    // Empty until start() has run. Resetting it closes the event side.
    std::optional<EventSender> events;

    FileMonitor start() {
        // The factory receives the event sender that a real watcher would keep. It is stored here
        // instead, which lets the test send events in the watcher's place.
        auto started = FileMonitor::start_with(
            [&](EventSender sender)
                -> std::expected<std::unique_ptr<DirectoryWatcher>, FileMonitorStartError> {
                events.emplace(std::move(sender));
                return std::make_unique<test::MockWatcher>(script);
            });
        // value() throws if the start failed, which fails the test at once.
        return std::move(started.value());
    }
};

TEST(FileMonitorClient, AnswersThroughTheDispatchThreadAndStopsWithTheLastHandle) {
    testing::LogCapture capture;
    MockMonitor mock;
    auto log = std::make_shared<test::EventLog>();
    {
        std::optional<FileMonitor> monitor(mock.start());
        // A copy is a second handle to the same dispatch thread, not a second monitor.
        const FileMonitor copy = *monitor;
        EXPECT_TRUE(monitor->register_listener(std::make_unique<test::RecordingListener>(log)));
        EXPECT_TRUE(monitor->monitor("/d/a"));
        // The root has no parent directory to watch, so the request is answered with an error and
        // the monitor goes on serving.
        const auto failed = copy.monitor("/");
        ASSERT_FALSE(failed);
        EXPECT_EQ(failed.error().to_string(), "parent path not found: /");
        mock.events->send(std::vector<FileEvent>{file_event::Created{"/d/a"}});
        // The event crosses to the dispatch thread, so the test has to wait for it.
        EXPECT_EQ(log->wait_for("created /d/a"), std::vector<std::string>{"created /d/a"});
        EXPECT_EQ(copy.tree()->print(), "Monitored\n│\n└── /d\n    └── a");
        // /d/a was the only file under /d, so this also ends the directory's watch, seen as
        // "unwatch /d" at the end.
        EXPECT_TRUE(copy.unmonitor("/d/a"));
        monitor.reset();
        // One copy left: still served.
        EXPECT_EQ(copy.tree()->print(), "Monitored");
        EXPECT_FALSE(capture.contains(target, "Monitor runner stopped."));
    }
    // The last handle went at the brace above. The thread stops on its own time, hence the
    // polling. `mock.events` is still open, so it is the closed command side that ends the loop.
    EXPECT_TRUE(
        testing::eventually([&] { return capture.contains(target, "Monitor runner stopped."); }));
    EXPECT_TRUE(capture.contains(target, "Monitor runner started."));
    EXPECT_EQ(mock.script->snapshot(), (std::vector<std::string>{"watch /d", "unwatch /d"}));
}

TEST(FileMonitorClient, RefusedOnceTheThreadHasEnded) {
    testing::LogCapture capture;
    MockMonitor mock;
    const FileMonitor monitor = mock.start();
    // Closes the event side while the client handle lives on, which ends the thread under it.
    mock.events.reset();
    // Waits for the thread to finish; a call made earlier could still be served and make the
    // checks below unreliable.
    ASSERT_TRUE(
        testing::eventually([&] { return capture.contains(target, "Monitor runner stopped."); }));

    const std::string unavailable = "Monitor unavailable (monitor channel closed)";
    EXPECT_EQ(monitor.monitor("/d/a").error().to_string(), unavailable);
    EXPECT_EQ(monitor.unmonitor("/d/a").error().to_string(), unavailable);
    EXPECT_EQ(monitor.tree().error().to_string(), unavailable);
    const auto registered = monitor.register_listener(
        std::make_unique<test::RecordingListener>(std::make_shared<test::EventLog>()));
    ASSERT_FALSE(registered);
    // Registering reports a different error from the other three calls, with a text of its own.
    EXPECT_EQ(registered.error().to_string(), "Monitor not available");
}

// A factory that fails must make start_with return that same error instead of a monitor.
TEST(FileMonitorClient, WatcherFailureStopsTheStart) {
    const auto started = FileMonitor::start_with(
        [](EventSender) -> std::expected<std::unique_ptr<DirectoryWatcher>, FileMonitorStartError> {
            return std::unexpected(WatchCreateFailed{"Too many open files (os error 24)"});
        });
    ASSERT_FALSE(started);
    EXPECT_EQ(started.error().to_string(),
              "WatchCreateFailed { message: \"Too many open files (os error 24)\" }");
}

}  // namespace
}  // namespace nivra::file_monitor
