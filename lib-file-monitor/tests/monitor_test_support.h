/*
 * Lets a test hand a listener or watcher over to the monitor and still see what it received. The
 * listener and the mock are owned by whoever takes them, while the log or script behind them is
 * shared with the test. Both sides lock the mutex inside that shared object, so events may arrive
 * on another thread while the test reads or waits.
 */
#pragma once

// Listeners and watchers that record what reaches them, for the monitor's tests.

#include <condition_variable>
#include <expected>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "file_monitor/file_event_listener.h"
#include "file_monitor/monitor/directory_watcher.h"
#include "testing/eventually.h"

namespace nivra::file_monitor::test {

// What a recording listener saw; the test keeps it after handing the listener over.
struct EventLog {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> events;

    // Returns a copy, so the caller can go through it without the lock while new events arrive.
    std::vector<std::string> snapshot() {
        std::lock_guard lock(mutex);
        return events;
    }
    // Waits until some event satisfies the predicate; the events seen so far.
    std::vector<std::string> wait_for(const std::function<bool(const std::string&)>& predicate) {
        std::unique_lock lock(mutex);
        // The whole list is searched on each wake-up, so an event that came before the call also
        // counts. When the deadline passes, the call returns normally with what has arrived; the
        // caller has to check the result.
        changed.wait_for(lock, testing::deadline, [&] {
            for (const auto& event : events) {
                if (predicate(event)) {
                    return true;
                }
            }
            return false;
        });
        return events;
    }
    // Compares the whole text, including a listener's "name: " prefix if it has one.
    std::vector<std::string> wait_for(const std::string& event) {
        return wait_for([&](const std::string& seen) { return seen == event; });
    }
};

class RecordingListener final : public FileEventListener {
  public:
    explicit RecordingListener(std::shared_ptr<EventLog> log, std::string name = {})
        : log_(std::move(log)), name_(std::move(name)) {}

    void on_event(const FileEvent& event) override {
        std::lock_guard lock(log_->mutex);
        // A name tells several listeners on one log apart: "A: created /d/a" instead of "created
        // /d/a".
        log_->events.push_back(name_.empty() ? event.to_string()
                                             : name_ + ": " + event.to_string());
        log_->changed.notify_all();
    }

  private:
    std::shared_ptr<EventLog> log_;
    std::string name_;
};

// The calls a mock watcher received ("watch /d", "unwatch /d") and the failures it answers.
struct WatcherScript {
    // Guards the calls. The failures are filled in before the watcher is put to use.
    std::mutex mutex;
    std::vector<std::string> calls;
    std::map<std::string, FileMonitorError> failures;

    std::vector<std::string> snapshot() {
        std::lock_guard lock(mutex);
        return calls;
    }
};

class MockWatcher final : public DirectoryWatcher {
  public:
    explicit MockWatcher(std::shared_ptr<WatcherScript> script) : script_(std::move(script)) {}

    std::expected<void, FileMonitorError> watch(const std::filesystem::path& directory) override {
        return call("watch " + directory.string());
    }
    std::expected<void, FileMonitorError> unwatch(const std::filesystem::path& directory) override {
        return call("unwatch " + directory.string());
    }

  private:
    std::expected<void, FileMonitorError> call(const std::string& call) {
        std::lock_guard lock(script_->mutex);
        // Recorded before the failure lookup, so a refused call still shows up in the list.
        script_->calls.push_back(call);
        if (const auto failure = script_->failures.find(call); failure != script_->failures.end()) {
            return std::unexpected(failure->second);
        }
        return {};
    }

    std::shared_ptr<WatcherScript> script_;
};

}  // namespace nivra::file_monitor::test
