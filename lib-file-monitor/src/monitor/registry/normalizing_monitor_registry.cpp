/*
 * Wraps another registry and resolves the path of each monitor and unmonitor call before passing
 * it on. Events, dropped watches, listeners and the tree go through unchanged, since the inner
 * registry already works with resolved paths.
 */
#include "file_monitor/monitor/registry/normalizing_monitor_registry.h"

#include <system_error>

namespace nivra::file_monitor {

std::filesystem::path NormalizingMonitorRegistry::normalize(const std::filesystem::path& path) {
    std::error_code error;
    // Canonical fails for a path that does not exist, hence the second attempt through the parent.
    // If link points to /data, a missing link/new.txt becomes /data/new.txt, the same key the file
    // has once it is created as a regular file.
    std::filesystem::path canonical = std::filesystem::canonical(path, error);
    if (!error) {
        return canonical;
    }
    if (path.has_filename() && path.has_parent_path()) {
        std::filesystem::path parent = std::filesystem::canonical(path.parent_path(), error);
        if (!error) {
            return parent / path.filename();
        }
    }
    return path;
}

std::expected<void, FileMonitorError> NormalizingMonitorRegistry::monitor(
    const std::filesystem::path& path) {
    return inner_->monitor(normalize(path));
}

void NormalizingMonitorRegistry::on_event(const FileEvent& event) {
    inner_->on_event(event);
}

void NormalizingMonitorRegistry::register_listener(std::unique_ptr<FileEventListener> listener) {
    inner_->register_listener(std::move(listener));
}

TextTree NormalizingMonitorRegistry::tree() const {
    return inner_->tree();
}

std::expected<void, FileMonitorError> NormalizingMonitorRegistry::unmonitor(
    const std::filesystem::path& path) {
    return inner_->unmonitor(normalize(path));
}

void NormalizingMonitorRegistry::on_watch_dropped(const std::filesystem::path& directory) {
    inner_->on_watch_dropped(directory);
}

}  // namespace nivra::file_monitor
