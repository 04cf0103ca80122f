#pragma once

// The client of the file monitor. Commands go to the monitor's dispatch thread, which owns
// the registry of watched files; `monitor`, `unmonitor` and `tree` wait for its answer.
// Copies reach the same thread; when the last copy goes, the thread ends.

#include <expected>
#include <filesystem>
#include <functional>
#include <memory>

#include "file_monitor/channel/monitor_channel.h"
#include "file_monitor/file_event_listener.h"
#include "file_monitor/file_monitor_error.h"
#include "file_monitor/monitor/directory_watcher.h"
#include "shared/utils/text_tree.h"

namespace nivra::file_monitor {

class FileMonitor {
  public:
    // Builds the directory watcher over the channel's event side. The watcher keeps the
    // sender while it lives; when the last event sender goes, the dispatch thread ends.
    using WatcherFactory =
        std::function<std::expected<std::unique_ptr<DirectoryWatcher>, FileMonitorStartError>(
            EventSender)>;

    // Starts the inotify watcher (events after 500 ms of quiet) and the dispatch thread.
    static std::expected<FileMonitor, FileMonitorStartError> start();
    // The same over a watcher the caller builds.
    static std::expected<FileMonitor, FileMonitorStartError> start_with(
        const WatcherFactory& make_watcher);

    std::expected<void, FileMonitorError> monitor(const std::filesystem::path& path) const;
    std::expected<void, FileMonitorError> unmonitor(const std::filesystem::path& path) const;
    // Does not wait: the listener is registered when the thread gets to it.
    std::expected<void, MonitorNotAvailable> register_listener(
        std::unique_ptr<FileEventListener> listener) const;
    std::expected<TextTree, FileMonitorError> tree() const;

  private:
    explicit FileMonitor(CommandSender sender) : sender_(std::move(sender)) {}

    CommandSender sender_;
};

}  // namespace nivra::file_monitor
