/*
 * Starts the monitor and turns client calls into messages for its dispatch thread. The watcher's
 * handlers feed event batches into the same channel that carries the commands. The thread owns the
 * receiver and the registry, and the registry owns the watcher, so everything is released when the
 * thread's run ends. Calls to monitor, unmonitor and tree block until the thread has replied,
 * while registering a listener only queues it.
 */
#include "file_monitor/file_monitor.h"

#include <chrono>
#include <thread>

#include "file_monitor/monitor/file_monitor_dispatch.h"
#include "file_monitor/monitor/registry/monitor_registry_actual.h"
#include "file_monitor/monitor/registry/normalizing_monitor_registry.h"
#include "watcher/event_conversion.h"
#include "watcher/inotify_watcher.h"

namespace nivra::file_monitor {

namespace {

// Zero seconds plus 500,000,000 nanoseconds, so half a second.
constexpr auto debounce_time = std::chrono::seconds(0) + std::chrono::nanoseconds(500'000'000);

// Sends a command with the sending half of a fresh oneshot channel and blocks on the other half. A
// refused send gives MonitorUnavailable; a command that was queued but never answered gives
// ResponseUnavailable. Otherwise the caller gets the registry's own result, which may itself be an
// error.
template <typename Command>
std::expected<void, FileMonitorError> send_and_wait(const CommandSender& sender,
                                                    const std::filesystem::path& path) {
    auto [reply, answer] = oneshot::channel<MonitorResult>();
    if (!sender.send(Command{path, std::move(reply)})) {
        return std::unexpected(monitor_error::MonitorUnavailable{});
    }
    auto received = answer.recv();
    if (!received) {
        return std::unexpected(monitor_error::ResponseUnavailable{});
    }
    return std::move(*received);
}

}  // namespace

std::expected<FileMonitor, FileMonitorStartError> FileMonitor::start() {
    return start_with(
        [](EventSender events)
            -> std::expected<std::unique_ptr<DirectoryWatcher>, FileMonitorStartError> {
            // Both handlers capture a copy of the sender, because batches and dropped watches
            // arrive through separate callbacks. The result of send is ignored: after the receiver
            // has closed, nobody is left to use the events.
            InotifyWatcher::Handlers handlers{
                [events](WatcherBatch batch) { events.send(convert_batch(batch)); },
                [events](std::vector<std::filesystem::path> directories) {
                    events.send(WatchesDropped{std::move(directories)});
                }};
            auto watcher = InotifyWatcher::create(debounce_time, std::move(handlers));
            if (!watcher) {
                return std::unexpected(watcher.error());
            }
            return std::unique_ptr<DirectoryWatcher>(std::move(*watcher));
        });
}

std::expected<FileMonitor, FileMonitorStartError> FileMonitor::start_with(
    const WatcherFactory& make_watcher) {
    auto [commands, events, receiver] = MonitorChannelEnds::create();
    // The watcher is made before the thread, so a failure here returns to the caller with no
    // thread started.
    auto watcher = make_watcher(std::move(events));
    if (!watcher) {
        return std::unexpected(watcher.error());
    }
    // The normalizing layer goes outside, so the inner registry stores and compares the paths it
    // has already resolved.
    auto registry = std::make_unique<NormalizingMonitorRegistry>(
        std::make_unique<MonitorRegistryActual>(std::move(*watcher)));
    // Nobody joins the thread: it ends by itself when the last client goes.
    std::thread([dispatch =
                     std::make_shared<MonitorDispatch>(std::move(receiver), std::move(registry))] {
        dispatch->run();
    }).detach();
    return FileMonitor(std::move(commands));
}

std::expected<void, FileMonitorError> FileMonitor::monitor(
    const std::filesystem::path& path) const {
    return send_and_wait<monitor_command::Monitor>(sender_, path);
}

std::expected<void, FileMonitorError> FileMonitor::unmonitor(
    const std::filesystem::path& path) const {
    return send_and_wait<monitor_command::Unmonitor>(sender_, path);
}

std::expected<void, MonitorNotAvailable> FileMonitor::register_listener(
    std::unique_ptr<FileEventListener> listener) const {
    // Success means that the listener was queued, not that it is already registered. Commands
    // queued after it are served after it.
    if (!sender_.send(monitor_command::RegisterListener{std::move(listener)})) {
        return std::unexpected(MonitorNotAvailable{});
    }
    return {};
}

std::expected<TextTree, FileMonitorError> FileMonitor::tree() const {
    auto [reply, answer] = oneshot::channel<TextTree>();
    if (!sender_.send(monitor_command::Tree{std::move(reply)})) {
        return std::unexpected(monitor_error::MonitorUnavailable{});
    }
    auto received = answer.recv();
    if (!received) {
        return std::unexpected(monitor_error::ResponseUnavailable{});
    }
    return std::move(*received);
}

}  // namespace nivra::file_monitor
