/*
 * Keeps the set of monitored files and, for each directory that holds some, how many there are.
 * The first file of a directory starts the watch and the last one to go ends it. Events come in
 * for whole directories, so they are filtered against the file set before the listeners see them.
 * There is no locking, so calls have to come from one thread at a time.
 */
#include "file_monitor/monitor/registry/monitor_registry_actual.h"

#include <limits>
#include <variant>

#include "file_monitor/utils/path_text.h"
#include "shared/components/logging/logging.h"

namespace nivra::file_monitor {

// Both "/" and "dir/" lack a file name and give none. A bare "a.txt" gives an empty path, which is
// a value and not the same as none.
std::optional<std::filesystem::path> parent_directory(const std::filesystem::path& path) {
    if (!path.has_filename()) {
        return std::nullopt;
    }
    return path.parent_path();
}

std::expected<void, FileMonitorError> MonitorRegistryActual::monitor(
    const std::filesystem::path& path) {
    // Monitoring a file twice does not count twice, so a single unmonitor is enough to release it.
    if (files_.contains(path)) {
        return {};
    }
    const auto directory = parent_directory(path);
    if (!directory) {
        return std::unexpected(monitor_error::ParentNotFound{path});
    }
    if (const auto entry = directories_.find(*directory); entry != directories_.end()) {
        if (entry->second < std::numeric_limits<std::uint64_t>::max()) {
            ++entry->second;
        }
    } else {
        // The watch comes before any bookkeeping, so a refused watch leaves the registry as it was
        // and the call can be repeated.
        if (auto watched = watcher_->watch(*directory); !watched) {
            return watched;
        }
        directories_.emplace(*directory, 1);
    }
    files_.insert(path);
    return {};
}

std::expected<void, FileMonitorError> MonitorRegistryActual::remove_directory(
    const std::filesystem::path& directory) {
    // The entry is erased only once the watch is gone. On any other error it stays, and so does
    // the file in unmonitor, which lets the caller try again.
    auto unwatched = watcher_->unwatch(directory);
    // A watch the kernel already dropped is as good as removed.
    if (!unwatched && !std::holds_alternative<monitor_error::WatchNotFound>(unwatched.error())) {
        return unwatched;
    }
    directories_.erase(directory);
    return {};
}

std::expected<void, FileMonitorError> MonitorRegistryActual::unmonitor(
    const std::filesystem::path& path) {
    if (!files_.contains(path)) {
        return {};
    }
    const auto directory = parent_directory(path);
    if (!directory) {
        return std::unexpected(monitor_error::ParentNotFound{path});
    }
    // With two files of /d monitored the count is 2: the first unmonitor lowers it to 1, and the
    // second finds it below 2 and ends the watch. If the entry is missing, the file is still
    // forgotten below.
    if (const auto entry = directories_.find(*directory); entry == directories_.end()) {
        logging::warn(log_target, "remove_directory: missing entry for {}; treating as no-op",
                      path_text(*directory));
    } else if (entry->second < 2) {
        if (auto removed = remove_directory(*directory); !removed) {
            return removed;
        }
    } else {
        --entry->second;
    }
    files_.erase(path);
    return {};
}

void MonitorRegistryActual::on_event(const FileEvent& event) {
    if (files_.empty() || !files_.contains(event.key_path())) {
        return;
    }
    // Listeners are called in the order they were registered, on the calling thread, so a slow one
    // delays the others and the commands that wait.
    for (const auto& listener : listeners_) {
        listener->on_event(event);
    }
}

void MonitorRegistryActual::register_listener(std::unique_ptr<FileEventListener> listener) {
    listeners_.push_back(std::move(listener));
}

TextTree MonitorRegistryActual::tree() const {
    std::vector<TextTree> directories;
    directories.reserve(directories_.size());
    for (const auto& [directory, count] : directories_) {
        std::vector<TextTree> files;
        for (const auto& file : files_) {
            // Compares an optional with a path; a file without a parent directory never equals
            // one.
            if (parent_directory(file) == directory) {
                files.push_back(TextTree::ordered(path_text(file.filename())));
            }
        }
        directories.push_back(TextTree::ordered(path_text(directory), std::move(files)));
    }
    return TextTree::ordered("Monitored", std::move(directories));
}

void MonitorRegistryActual::on_watch_dropped(const std::filesystem::path& directory) {
    // No unwatch call is needed, as the watch has already ended. An unknown directory changes
    // nothing.
    if (directories_.erase(directory) == 0) {
        return;
    }
    // Only files directly in the directory go: for /d, the file /d/a is removed while /d/sub/b
    // stays with its own entry.
    std::erase_if(files_, [&](const auto& file) { return parent_directory(file) == directory; });
}

}  // namespace nivra::file_monitor
