#pragma once

// The state of the file monitor, used by its dispatch thread alone.

#include <expected>
#include <filesystem>
#include <memory>
#include <optional>

#include "file_monitor/file_event.h"
#include "file_monitor/file_event_listener.h"
#include "file_monitor/file_monitor_error.h"
#include "shared/utils/text_tree.h"

namespace nivra::file_monitor {

class MonitorRegistry {
  public:
    virtual ~MonitorRegistry() = default;

    virtual std::expected<void, FileMonitorError> monitor(const std::filesystem::path& path) = 0;
    virtual void on_event(const FileEvent& event) = 0;
    virtual void register_listener(std::unique_ptr<FileEventListener> listener) = 0;
    virtual TextTree tree() const = 0;
    virtual std::expected<void, FileMonitorError> unmonitor(const std::filesystem::path& path) = 0;
    // The kernel ended the watch of a directory: its files are no longer watched, so that a
    // later `monitor` of a recreated path watches it again.
    virtual void on_watch_dropped(const std::filesystem::path& directory) = 0;
};

// The folder holding a file; none for a path without a file name ("/"), whose
// `parent_path()` would be itself.
std::optional<std::filesystem::path> parent_directory(const std::filesystem::path& path);

}  // namespace nivra::file_monitor
