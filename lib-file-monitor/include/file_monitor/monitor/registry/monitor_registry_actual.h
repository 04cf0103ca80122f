#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "file_monitor/monitor/directory_watcher.h"
#include "file_monitor/monitor/registry/monitor_registry.h"

namespace nivra::file_monitor {

// Watched files, the watched directory of each with the number of its watched files, and
// the listeners. A directory is watched once, however many of its files are.
class MonitorRegistryActual final : public MonitorRegistry {
  public:
    static constexpr std::string_view log_target =
        "file_monitor::monitor::registry::monitor_registry_actual";

    explicit MonitorRegistryActual(std::unique_ptr<DirectoryWatcher> watcher)
        : watcher_(std::move(watcher)) {}

    std::expected<void, FileMonitorError> monitor(const std::filesystem::path& path) override;
    void on_event(const FileEvent& event) override;
    void register_listener(std::unique_ptr<FileEventListener> listener) override;
    TextTree tree() const override;
    std::expected<void, FileMonitorError> unmonitor(const std::filesystem::path& path) override;
    void on_watch_dropped(const std::filesystem::path& directory) override;

    const std::map<std::filesystem::path, std::uint64_t>& directories() const noexcept {
        return directories_;
    }
    const std::set<std::filesystem::path>& files() const noexcept { return files_; }

  private:
    // Lets tests put the registry into states its operations never reach.
    friend struct MonitorRegistryActualProbe;

    std::expected<void, FileMonitorError> remove_directory(const std::filesystem::path& directory);

    std::vector<std::unique_ptr<FileEventListener>> listeners_;
    std::map<std::filesystem::path, std::uint64_t> directories_;
    std::set<std::filesystem::path> files_;
    std::unique_ptr<DirectoryWatcher> watcher_;
};

}  // namespace nivra::file_monitor
