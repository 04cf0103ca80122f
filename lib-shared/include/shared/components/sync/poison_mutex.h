#pragma once

// A mutex that guards one value and remembers when a holder failed. A guard destroyed while
// an exception unwinds through its owner's scope marks the mutex poisoned, because the value
// may have been left half-changed. The mark never clears; later lock calls report it, so
// callers can log the guard's label and skip their step. A mutex given a kind counts its
// guards in `held_locks`.

#include <atomic>
#include <exception>
#include <expected>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "shared/components/sync/held_locks.h"

namespace nivra {

struct PoisonError {
    // The label the failed lock call was given.
    std::string label;

    std::string to_string() const { return "poisoned lock: another task failed inside"; }
};

template <typename T>
class PoisonMutex {
  public:
    class Guard {
      public:
        Guard(Guard&& other) noexcept
            : owner_(std::exchange(other.owner_, nullptr)),
              lock_(std::move(other.lock_)),
              label_(other.label_),
              exceptions_(other.exceptions_),
              hold_(std::move(other.hold_)) {}
        Guard& operator=(Guard&&) = delete;
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

        ~Guard() {
            // Compared with the count at locking time, so a guard taken inside a destructor
            // that runs during unwinding does not poison on its normal exit.
            if (owner_ != nullptr && std::uncaught_exceptions() > exceptions_) {
                owner_->poisoned_.store(true, std::memory_order_relaxed);
            }
        }

        T& operator*() const noexcept { return owner_->value_; }
        T* operator->() const noexcept { return &owner_->value_; }
        // The caller's name for this lock, for log lines.
        std::string_view label() const noexcept { return label_; }

      private:
        friend class PoisonMutex;
        Guard(PoisonMutex& owner, std::unique_lock<std::mutex> lock, std::string_view label)
            : owner_(&owner),
              lock_(std::move(lock)),
              label_(label),
              exceptions_(std::uncaught_exceptions()),
              hold_(owner.kind_) {}

        PoisonMutex* owner_;
        std::unique_lock<std::mutex> lock_;
        std::string_view label_;
        int exceptions_;
        held_locks::Hold hold_;
    };

    PoisonMutex() = default;
    explicit PoisonMutex(T value, held_locks::Kind kind = held_locks::Kind::untracked)
        : kind_(kind), value_(std::move(value)) {}
    PoisonMutex(const PoisonMutex&) = delete;
    PoisonMutex& operator=(const PoisonMutex&) = delete;

    // Waits for the mutex. On a poisoned mutex it releases it again and reports the poison.
    // The label must outlive the guard (a literal, as a rule).
    [[nodiscard]] std::expected<Guard, PoisonError> lock(std::string_view label = {}) {
        std::unique_lock lock(mutex_);
        if (poisoned_.load(std::memory_order_relaxed)) {
            return std::unexpected(PoisonError{std::string(label)});
        }
        return Guard(*this, std::move(lock), label);
    }

    // The value stays reachable after a failure, for callers that can repair or inspect it.
    [[nodiscard]] Guard lock_ignoring_poison(std::string_view label = {}) {
        return Guard(*this, std::unique_lock(mutex_), label);
    }

    // Readable while a guard is held; the mark is set under the mutex.
    bool is_poisoned() const noexcept { return poisoned_.load(std::memory_order_relaxed); }

  private:
    std::mutex mutex_;
    std::atomic<bool> poisoned_{false};
    held_locks::Kind kind_ = held_locks::Kind::untracked;
    T value_{};
};

}  // namespace nivra
