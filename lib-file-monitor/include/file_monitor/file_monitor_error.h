#pragma once

// Failures of the file monitor: of watching and unwatching, of reaching the dispatch thread,
// and of starting the monitor.

#include <filesystem>
#include <string>
#include <variant>

#include "shared/errors/io_error.h"

namespace nivra::file_monitor {

namespace monitor_error {
struct Io {
    IoError error;
    bool operator==(const Io&) const = default;
};
struct WatchNotFound {
    std::filesystem::path path;
    bool operator==(const WatchNotFound&) const = default;
};
struct ParentNotFound {
    std::filesystem::path path;
    bool operator==(const ParentNotFound&) const = default;
};
struct PathNotFound {
    std::filesystem::path path;
    bool operator==(const PathNotFound&) const = default;
};
struct PermissionDenied {
    std::filesystem::path path;
    bool operator==(const PermissionDenied&) const = default;
};
struct WatchLimitReached {
    bool operator==(const WatchLimitReached&) const = default;
};
struct Other {
    std::string message;
    bool operator==(const Other&) const = default;
};
struct MonitorUnavailable {
    bool operator==(const MonitorUnavailable&) const = default;
};
struct ResponseUnavailable {
    bool operator==(const ResponseUnavailable&) const = default;
};
}  // namespace monitor_error

class FileMonitorError
    : public std::variant<monitor_error::Io, monitor_error::WatchNotFound,
                          monitor_error::ParentNotFound, monitor_error::PathNotFound,
                          monitor_error::PermissionDenied, monitor_error::WatchLimitReached,
                          monitor_error::Other, monitor_error::MonitorUnavailable,
                          monitor_error::ResponseUnavailable> {
  public:
    using variant::variant;

    // "I/O error", "path was not being watched: <path>", "OS watch limit reached", ...
    std::string to_string() const;
};

// The one way starting the monitor fails: the operating system refused the watcher.
struct WatchCreateFailed {
    std::string message;
    bool operator==(const WatchCreateFailed&) const = default;
};

class FileMonitorStartError : public std::variant<WatchCreateFailed> {
  public:
    using variant::variant;

    // WatchCreateFailed { message: "Too many open files (os error 24)" }
    std::string to_string() const;
};

// A listener could not be handed to the dispatch thread, which has ended.
struct MonitorNotAvailable {
    std::string to_string() const { return "Monitor not available"; }
    bool operator==(const MonitorNotAvailable&) const = default;
};

}  // namespace nivra::file_monitor
