/*
 * Grants a shared or exclusive lock in order of arrival. Each blocking caller draws a ticket and
 * sleeps until serving_ reaches it and the current holders admit it, so a reader behind a waiting
 * writer does not overtake. The counters and flags change only under mutex_.
 */
#include "shared/components/sync/fair_shared_mutex.h"

namespace nivra {

void FairSharedMutex::lock() {
    std::unique_lock guard(mutex_);
    const std::uint64_t ticket = next_ticket_++;
    changed_.wait(guard, [&] { return serving_ == ticket && !writer_ && readers_ == 0; });
    writer_ = true;
    // The turn passes on now, yet the next ticket still waits until unlock clears writer_.
    ++serving_;
}

bool FairSharedMutex::try_lock() {
    std::lock_guard guard(mutex_);
    // Unequal counters mean someone is queued, and a try must not jump ahead.
    if (serving_ != next_ticket_ || writer_ || readers_ != 0) {
        return false;
    }
    writer_ = true;
    ++next_ticket_;
    ++serving_;
    return true;
}

void FairSharedMutex::unlock() {
    {
        std::lock_guard guard(mutex_);
        writer_ = false;
    }
    // All waiters share changed_, so waking just one could pick a ticket whose turn has not come.
    changed_.notify_all();
}

void FairSharedMutex::lock_shared() {
    std::unique_lock guard(mutex_);
    const std::uint64_t ticket = next_ticket_++;
    changed_.wait(guard, [&] { return serving_ == ticket && !writer_ && readers_ < max_readers; });
    ++readers_;
    ++serving_;
    // The next in line may be a reader too.
    guard.unlock();
    changed_.notify_all();
}

bool FairSharedMutex::try_lock_shared() {
    std::lock_guard guard(mutex_);
    if (serving_ != next_ticket_ || writer_ || readers_ >= max_readers) {
        return false;
    }
    ++readers_;
    ++next_ticket_;
    ++serving_;
    return true;
}

void FairSharedMutex::unlock_shared() {
    {
        std::lock_guard guard(mutex_);
        --readers_;
    }
    changed_.notify_all();
}

}  // namespace nivra
