/*
 * Collects watch events by path and hands them on in batches once a path has been quiet for a set
 * time. Callers of add fill the pending entries under the mutex, while the object's own thread
 * sleeps until the earliest deadline, takes out the entries that are due and calls the handler
 * with them.
 */
#include "watcher/debouncer.h"

#include <algorithm>
#include <utility>

namespace nivra::file_monitor {

Debouncer::Debouncer(Clock::duration quiet, Handler handler)
    : quiet_(quiet), handler_(std::move(handler)), thread_([this] { run(); }) {}

Debouncer::~Debouncer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Waits for a handler call in progress, so the object must not be destroyed from its own
    // handler. Events still pending are discarded, as the loop ends without delivering them.
    thread_.join();
}

void Debouncer::add(WatchEvent event) {
    if (event.paths.empty()) {
        return;
    }
    bool was_empty = false;
    {
        std::lock_guard lock(mutex_);
        was_empty = pending_.empty();
        // The last path of the event is its key.
        auto [entry, inserted] = pending_.try_emplace(event.paths.back());
        Pending& pending = entry->second;
        if (inserted) {
            pending.first_seen = sequence_++;
        }
        // Each event restarts the wait, even a repeat that is not stored. With a quiet time of 500
        // ms, events at 0 and 300 ms are delivered together at about 800 ms.
        pending.deadline = Clock::now() + quiet_;
        // Only a direct repeat is dropped: A, A, B, A is kept as A, B, A.
        if (pending.events.empty() || pending.events.back() != event) {
            pending.events.push_back(std::move(event));
        }
    }
    // A new event only moves deadlines later, so a sleeping thread needs waking only when
    // it sleeps without any deadline.
    if (was_empty) {
        wake_.notify_all();
    }
}

void Debouncer::run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (pending_.empty()) {
            wake_.wait(lock, [&] { return stopping_ || !pending_.empty(); });
            continue;
        }
        Clock::time_point earliest = Clock::time_point::max();
        for (const auto& [path, pending] : pending_) {
            earliest = std::min(earliest, pending.deadline);
        }
        const auto now = Clock::now();
        if (now < earliest) {
            // An early wakeup does no harm, because the loop works out the deadlines again.
            wake_.wait_until(lock, earliest);
            continue;
        }
        std::vector<Pending> ready;
        for (auto it = pending_.begin(); it != pending_.end();) {
            if (it->second.deadline <= now) {
                ready.push_back(std::move(it->second));
                it = pending_.erase(it);
            } else {
                ++it;
            }
        }
        // Paths are ordered by their first event, and the events of one path stay together in the
        // order they arrived.
        std::sort(ready.begin(), ready.end(),
                  [](const Pending& a, const Pending& b) { return a.first_seen < b.first_seen; });
        std::vector<WatchEvent> batch;
        for (auto& pending : ready) {
            std::move(pending.events.begin(), pending.events.end(), std::back_inserter(batch));
        }
        // The handler runs without the lock, so add can go on collecting events meanwhile.
        lock.unlock();
        handler_(std::move(batch));
        lock.lock();
    }
}

}  // namespace nivra::file_monitor
