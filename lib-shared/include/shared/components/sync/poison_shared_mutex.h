#pragma once

// A read/write lock that guards one value and remembers when an exclusive holder failed.
// Only a write guard destroyed while an exception unwinds through its owner's scope marks
// the lock poisoned: a reader cannot have left the value half-changed. The mark never
// clears; later read and write calls report it. A lock given a kind counts its guards in
// `held_locks`.

#include <atomic>
#include <exception>
#include <expected>
#include <mutex>
#include <shared_mutex>
#include <string_view>
#include <utility>

#include "shared/components/sync/held_locks.h"
#include "shared/components/sync/poison_mutex.h"

namespace nivra {

template <typename T>
class PoisonSharedMutex {
  public:
    class ReadGuard {
      public:
        ReadGuard(ReadGuard&& other) noexcept
            : owner_(other.owner_), lock_(std::move(other.lock_)), hold_(std::move(other.hold_)) {}
        ReadGuard& operator=(ReadGuard&&) = delete;

        const T& operator*() const noexcept { return owner_->value_; }
        const T* operator->() const noexcept { return &owner_->value_; }

      private:
        friend class PoisonSharedMutex;
        ReadGuard(const PoisonSharedMutex& owner, std::shared_lock<std::shared_mutex> lock)
            : owner_(&owner), lock_(std::move(lock)), hold_(owner.kind_) {}

        const PoisonSharedMutex* owner_;
        std::shared_lock<std::shared_mutex> lock_;
        held_locks::Hold hold_;
    };

    class WriteGuard {
      public:
        WriteGuard(WriteGuard&& other) noexcept
            : owner_(std::exchange(other.owner_, nullptr)),
              lock_(std::move(other.lock_)),
              exceptions_(other.exceptions_),
              hold_(std::move(other.hold_)) {}
        WriteGuard& operator=(WriteGuard&&) = delete;
        WriteGuard(const WriteGuard&) = delete;
        WriteGuard& operator=(const WriteGuard&) = delete;

        ~WriteGuard() {
            // Compared with the count at locking time, as in `PoisonMutex::Guard`.
            if (owner_ != nullptr && std::uncaught_exceptions() > exceptions_) {
                owner_->poisoned_.store(true, std::memory_order_relaxed);
            }
        }

        T& operator*() const noexcept { return owner_->value_; }
        T* operator->() const noexcept { return &owner_->value_; }

      private:
        friend class PoisonSharedMutex;
        WriteGuard(PoisonSharedMutex& owner, std::unique_lock<std::shared_mutex> lock)
            : owner_(&owner),
              lock_(std::move(lock)),
              exceptions_(std::uncaught_exceptions()),
              hold_(owner.kind_) {}

        PoisonSharedMutex* owner_;
        std::unique_lock<std::shared_mutex> lock_;
        int exceptions_;
        held_locks::Hold hold_;
    };

    PoisonSharedMutex() = default;
    explicit PoisonSharedMutex(T value, held_locks::Kind kind = held_locks::Kind::untracked)
        : kind_(kind), value_(std::move(value)) {}
    PoisonSharedMutex(const PoisonSharedMutex&) = delete;
    PoisonSharedMutex& operator=(const PoisonSharedMutex&) = delete;

    // Waits for shared access; on a poisoned lock it releases it again and reports the
    // poison.
    [[nodiscard]] std::expected<ReadGuard, PoisonError> read(std::string_view label = {}) const {
        std::shared_lock lock(mutex_);
        if (poisoned_.load(std::memory_order_relaxed)) {
            return std::unexpected(PoisonError{std::string(label)});
        }
        return ReadGuard(*this, std::move(lock));
    }

    // Waits for exclusive access; on a poisoned lock it releases it again and reports the
    // poison.
    [[nodiscard]] std::expected<WriteGuard, PoisonError> write(std::string_view label = {}) {
        std::unique_lock lock(mutex_);
        if (poisoned_.load(std::memory_order_relaxed)) {
            return std::unexpected(PoisonError{std::string(label)});
        }
        return WriteGuard(*this, std::move(lock));
    }

    bool is_poisoned() const noexcept { return poisoned_.load(std::memory_order_relaxed); }

  private:
    mutable std::shared_mutex mutex_;
    std::atomic<bool> poisoned_{false};
    held_locks::Kind kind_ = held_locks::Kind::untracked;
    T value_{};
};

}  // namespace nivra
