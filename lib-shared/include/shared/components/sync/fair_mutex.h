#pragma once

// A mutex that guards one value and hands it out in the order it was asked for, so a stream of
// quick holders never starves one that waits. A place in the queue can be taken without
// blocking (`lock_async`): a thread that must keep serving other work while it waits (the
// window shell's main thread, which the holder may be waiting for) then waits through its own
// loop. A guard may be released on any thread.

#include <cstddef>
#include <deque>
#include <future>
#include <mutex>
#include <utility>

namespace nivra {

template <typename T>
class FairMutex {
  public:
    class Guard {
      public:
        Guard(Guard&& other) noexcept : owner_(std::exchange(other.owner_, nullptr)) {}
        Guard& operator=(Guard&&) = delete;
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
        ~Guard() {
            if (owner_ != nullptr) {
                owner_->release();
            }
        }

        T& operator*() const noexcept { return owner_->value_; }
        T* operator->() const noexcept { return &owner_->value_; }

      private:
        friend class FairMutex;
        explicit Guard(FairMutex& owner) noexcept : owner_(&owner) {}

        FairMutex* owner_;
    };

    FairMutex() = default;
    explicit FairMutex(T value) : value_(std::move(value)) {}
    FairMutex(const FairMutex&) = delete;
    FairMutex& operator=(const FairMutex&) = delete;

    // Takes the caller's place in the queue now; the future becomes ready when the value is
    // the caller's. A future dropped unread passes the value on once its turn comes.
    [[nodiscard]] std::future<Guard> lock_async() {
        std::promise<Guard> promise;
        auto future = promise.get_future();
        std::unique_lock lock(mutex_);
        if (held_) {
            waiting_.push_back(std::move(promise));
            return future;
        }
        held_ = true;
        lock.unlock();
        promise.set_value(Guard(*this));
        return future;
    }

    // Waits on the calling thread.
    [[nodiscard]] Guard lock() { return lock_async().get(); }

    // How many callers wait behind the holder.
    std::size_t waiting() const {
        std::lock_guard lock(mutex_);
        return waiting_.size();
    }

  private:
    void release() {
        std::unique_lock lock(mutex_);
        if (waiting_.empty()) {
            held_ = false;
            return;
        }
        auto next = std::move(waiting_.front());
        waiting_.pop_front();
        lock.unlock();
        next.set_value(Guard(*this));
    }

    mutable std::mutex mutex_;
    bool held_ = false;
    std::deque<std::promise<Guard>> waiting_;
    T value_{};
};

}  // namespace nivra
