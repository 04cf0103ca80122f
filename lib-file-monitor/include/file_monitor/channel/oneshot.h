#pragma once

// A channel for exactly one reply. Either end knows when the other has gone: a receiver
// whose sender went without sending stops waiting, and a sender learns that nobody will read
// its reply (which std::promise cannot tell).

#include <condition_variable>
#include <expected>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace nivra::file_monitor::oneshot {

struct SendError {
    std::string to_string() const { return "sending on a disconnected channel"; }
};

// The sender went without a reply.
struct RecvError {};

namespace detail {
template <typename T>
struct State {
    std::mutex mutex;
    std::condition_variable ready;
    std::optional<T> value;
    bool sender_alive = true;
    bool receiver_alive = true;
};
}  // namespace detail

template <typename T>
class Sender {
  public:
    explicit Sender(std::shared_ptr<detail::State<T>> state) : state_(std::move(state)) {}
    Sender(Sender&&) noexcept = default;
    Sender& operator=(Sender&& other) noexcept {
        if (this != &other) {
            release();
            state_ = std::move(other.state_);
        }
        return *this;
    }
    Sender(const Sender&) = delete;
    Sender& operator=(const Sender&) = delete;
    ~Sender() { release(); }

    // Hands the value over, once. Fails, dropping the value, when the receiver is gone.
    std::expected<void, SendError> send(T value) {
        if (!state_) {
            return std::unexpected(SendError{});
        }
        const auto state = std::move(state_);
        std::lock_guard lock(state->mutex);
        state->sender_alive = false;
        if (!state->receiver_alive) {
            return std::unexpected(SendError{});
        }
        state->value.emplace(std::move(value));
        state->ready.notify_all();
        return {};
    }

  private:
    void release() noexcept {
        if (const auto state = std::move(state_)) {
            std::lock_guard lock(state->mutex);
            state->sender_alive = false;
            state->ready.notify_all();
        }
    }

    std::shared_ptr<detail::State<T>> state_;
};

template <typename T>
class Receiver {
  public:
    explicit Receiver(std::shared_ptr<detail::State<T>> state) : state_(std::move(state)) {}
    Receiver(Receiver&&) noexcept = default;
    Receiver& operator=(Receiver&& other) noexcept {
        if (this != &other) {
            release();
            state_ = std::move(other.state_);
        }
        return *this;
    }
    Receiver(const Receiver&) = delete;
    Receiver& operator=(const Receiver&) = delete;
    ~Receiver() { release(); }

    // Waits for the value, or for the sender to go without one.
    std::expected<T, RecvError> recv() {
        if (!state_) {
            return std::unexpected(RecvError{});
        }
        std::unique_lock lock(state_->mutex);
        state_->ready.wait(lock,
                           [&] { return state_->value.has_value() || !state_->sender_alive; });
        if (!state_->value) {
            return std::unexpected(RecvError{});
        }
        T value = std::move(*state_->value);
        state_->value.reset();
        return value;
    }

  private:
    void release() noexcept {
        if (const auto state = std::move(state_)) {
            std::lock_guard lock(state->mutex);
            state->receiver_alive = false;
        }
    }

    std::shared_ptr<detail::State<T>> state_;
};

template <typename T>
std::pair<Sender<T>, Receiver<T>> channel() {
    auto state = std::make_shared<detail::State<T>>();
    return {Sender<T>(state), Receiver<T>(state)};
}

}  // namespace nivra::file_monitor::oneshot
