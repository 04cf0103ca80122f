#pragma once

// Holds back the events of each path until the path has been quiet for a while, then hands
// every quiet path's events over in one batch. It sleeps until the earliest deadline, never
// on a fixed tick.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "watcher/watch_event.h"

namespace nivra::file_monitor {

class Debouncer {
  public:
    using Clock = std::chrono::steady_clock;
    using Handler = std::function<void(std::vector<WatchEvent>)>;

    // The handler runs on the debouncer's own thread.
    Debouncer(Clock::duration quiet, Handler handler);
    // Drops what has not been delivered yet.
    ~Debouncer();
    Debouncer(const Debouncer&) = delete;
    Debouncer& operator=(const Debouncer&) = delete;

    // Queued under the event's last path (the new name of a rename). An event equal to the
    // path's latest queued one only restarts the path's quiet time.
    void add(WatchEvent event);

  private:
    struct Pending {
        Clock::time_point deadline;
        std::uint64_t first_seen;
        std::vector<WatchEvent> events;
    };

    void run();

    const Clock::duration quiet_;
    Handler handler_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::map<std::filesystem::path, Pending> pending_;
    std::uint64_t sequence_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace nivra::file_monitor
