#pragma once

// The operating system's side of the monitor: watching one directory, not recursively.

#include <expected>
#include <filesystem>

#include "file_monitor/file_monitor_error.h"

namespace nivra::file_monitor {

class DirectoryWatcher {
  public:
    virtual ~DirectoryWatcher() = default;
    virtual std::expected<void, FileMonitorError> watch(const std::filesystem::path& directory) = 0;
    virtual std::expected<void, FileMonitorError> unwatch(
        const std::filesystem::path& directory) = 0;
};

}  // namespace nivra::file_monitor
