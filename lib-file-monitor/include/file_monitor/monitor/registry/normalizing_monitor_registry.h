#pragma once

#include <filesystem>
#include <memory>

#include "file_monitor/monitor/registry/monitor_registry.h"

namespace nivra::file_monitor {

// Brings every spelling of a file (relative, through links) to one canonical path before
// `monitor` and `unmonitor`, so the watcher's event paths match the registry's.
class NormalizingMonitorRegistry final : public MonitorRegistry {
  public:
    explicit NormalizingMonitorRegistry(std::unique_ptr<MonitorRegistry> inner)
        : inner_(std::move(inner)) {}

    std::expected<void, FileMonitorError> monitor(const std::filesystem::path& path) override;
    void on_event(const FileEvent& event) override;
    void register_listener(std::unique_ptr<FileEventListener> listener) override;
    TextTree tree() const override;
    std::expected<void, FileMonitorError> unmonitor(const std::filesystem::path& path) override;
    void on_watch_dropped(const std::filesystem::path& directory) override;

    // The canonical path; else the canonical parent with the file name (a file not created
    // yet); else the path as given.
    static std::filesystem::path normalize(const std::filesystem::path& path);

  private:
    std::unique_ptr<MonitorRegistry> inner_;
};

}  // namespace nivra::file_monitor
