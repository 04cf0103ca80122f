#pragma once

// The Linux watcher: one inotify watch per directory, a reader thread that turns kernel
// notifications into watch events, and a debouncer in front of the batch handler.

#include <atomic>
#include <chrono>
#include <expected>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

struct inotify_event;

#include "file_monitor/monitor/directory_watcher.h"
#include "shared/utils/unique_fd.h"
#include "watcher/debouncer.h"
#include "watcher/watch_event.h"

namespace nivra::file_monitor {

class InotifyWatcher final : public DirectoryWatcher {
  public:
    struct Handlers {
        // Debounced events, or watcher errors (at once).
        std::function<void(WatcherBatch)> on_batch;
        // Directories whose watch the kernel ended, at once. A watch this watcher removed
        // itself is not reported.
        std::function<void(std::vector<std::filesystem::path>)> on_dropped;
    };

    static std::expected<std::unique_ptr<InotifyWatcher>, FileMonitorStartError> create(
        Debouncer::Clock::duration quiet, Handlers handlers);
    ~InotifyWatcher() override;

    std::expected<void, FileMonitorError> watch(const std::filesystem::path& directory) override;
    std::expected<void, FileMonitorError> unwatch(const std::filesystem::path& directory) override;

  private:
    struct PendingMove {
        std::uint32_t cookie;
        std::filesystem::path path;
    };
    struct ReadResult {
        std::vector<WatchEvent> events;
        std::vector<std::filesystem::path> dropped;
        std::vector<WatcherError> errors;
    };

    InotifyWatcher(UniqueFd inotify_fd, UniqueFd wake_fd, Debouncer::Clock::duration quiet,
                   Handlers handlers);
    void read_loop();
    void handle(const ::inotify_event& event, std::optional<PendingMove>& pending, ReadResult& out);
    // The directory of a watch, forgotten when `forget` is set.
    std::optional<std::filesystem::path> directory_of(int wd, bool forget);

    const UniqueFd inotify_fd_;
    const UniqueFd wake_fd_;
    Handlers handlers_;
    std::mutex mutex_;
    std::map<int, std::filesystem::path> directories_;
    std::map<std::filesystem::path, int> watches_;
    std::unique_ptr<Debouncer> debouncer_;
    std::thread reader_;
};

}  // namespace nivra::file_monitor
