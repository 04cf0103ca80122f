#pragma once

// The messages the dispatch thread serves: commands from clients and batches from the
// watcher.

#include <expected>
#include <filesystem>
#include <memory>
#include <variant>
#include <vector>

#include "file_monitor/channel/oneshot.h"
#include "file_monitor/file_event.h"
#include "file_monitor/file_event_listener.h"
#include "file_monitor/file_monitor_error.h"
#include "shared/utils/text_tree.h"

namespace nivra::file_monitor {

using MonitorResult = std::expected<void, FileMonitorError>;

namespace monitor_command {
struct Monitor {
    std::filesystem::path path;
    oneshot::Sender<MonitorResult> reply;
};
struct Unmonitor {
    std::filesystem::path path;
    oneshot::Sender<MonitorResult> reply;
};
struct RegisterListener {
    std::unique_ptr<FileEventListener> listener;
};
struct Tree {
    oneshot::Sender<TextTree> reply;
};
}  // namespace monitor_command

using MonitorCommand = std::variant<monitor_command::Monitor, monitor_command::Unmonitor,
                                    monitor_command::RegisterListener, monitor_command::Tree>;

// Directories whose watch the kernel dropped (deleted or moved away).
struct WatchesDropped {
    std::vector<std::filesystem::path> directories;
    bool operator==(const WatchesDropped&) const = default;
};

using EventBatch =
    std::variant<std::vector<FileEvent>, std::vector<FileMonitorError>, WatchesDropped>;

}  // namespace nivra::file_monitor
