#pragma once

#include "file_monitor/monitor/monitor_command.h"
#include "watcher/watch_event.h"

namespace nivra::file_monitor {

// The watcher's text before a generic failure.
inline constexpr std::string_view watcher_error_prefix = "inotify: ";

FileMonitorError to_monitor_error(const WatcherError& error);
// One debounced batch as the dispatch thread gets it: the file events it yields, in order,
// or one monitor error per watcher error.
EventBatch convert_batch(const WatcherBatch& batch);

}  // namespace nivra::file_monitor
