#pragma once

// A read/write lock that serves its waiters in the order they came: a writer that waits holds
// back every reader that comes after it, so a stream of readers cannot starve a writer, and
// readers that queue behind a writer enter together once it leaves. At most `max_readers`
// hold it at once. Meets the standard SharedMutex requirements, so std::shared_lock and
// std::unique_lock work with it.

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace nivra {

class FairSharedMutex {
  public:
    static constexpr std::uint32_t max_readers = (1U << 29U) - 1U;

    FairSharedMutex() = default;
    FairSharedMutex(const FairSharedMutex&) = delete;
    FairSharedMutex& operator=(const FairSharedMutex&) = delete;

    void lock();
    bool try_lock();
    void unlock();
    void lock_shared();
    bool try_lock_shared();
    void unlock_shared();

  private:
    // Waiters take tickets in arrival order; only the one whose ticket is served may enter.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::uint64_t next_ticket_ = 0;
    std::uint64_t serving_ = 0;
    std::uint32_t readers_ = 0;
    bool writer_ = false;
};

}  // namespace nivra
