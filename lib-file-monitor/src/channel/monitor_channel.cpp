/*
 * Carries commands and event batches to a single receiver through one mutex-guarded queue, so
 * messages from both sides come out in the order they were pushed. Each sender reaches the queue
 * through a shared SenderSide, whose destructor marks that side closed and wakes the receiver. The
 * receiver takes what is still queued before it reports a closed side. Once the receiver itself
 * closes, a push returns false and the message is dropped.
 */
#include "file_monitor/channel/monitor_channel.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

namespace nivra::file_monitor {

namespace detail {

struct MonitorQueue {
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<MonitorMessage> messages;
    bool commands_open = true;
    bool events_open = true;
    bool receiver_open = true;

    bool push(MonitorMessage message) {
        std::unique_lock lock(mutex);
        if (!receiver_open) {
            lock.unlock();
            // The message (and any reply sender in it) goes outside the lock.
            return false;
        }
        messages.push_back(std::move(message));
        ready.notify_one();
        return true;
    }

    // The flag changes under the lock, so the wakeup cannot fall between the receiver's check of
    // its condition and its sleep.
    void close_side(ChannelClosed side) {
        std::lock_guard lock(mutex);
        (side == ChannelClosed::commands ? commands_open : events_open) = false;
        ready.notify_one();
    }
};

struct SenderSide {
    std::shared_ptr<MonitorQueue> queue;
    ChannelClosed side;

    SenderSide(std::shared_ptr<MonitorQueue> shared_queue, ChannelClosed closed_side)
        : queue(std::move(shared_queue)), side(closed_side) {}
    SenderSide(const SenderSide&) = delete;
    SenderSide& operator=(const SenderSide&) = delete;
    ~SenderSide() { queue->close_side(side); }
};

}  // namespace detail

bool CommandSender::send(MonitorCommand command) const {
    return side_->queue->push(MonitorMessage(std::in_place_index<0>, std::move(command)));
}

bool EventSender::send(EventBatch batch) const {
    return side_->queue->push(MonitorMessage(std::in_place_index<1>, std::move(batch)));
}

MonitorReceiver::~MonitorReceiver() {
    // Without a queue there is nothing to close, and close() would dereference a null pointer.
    if (queue_) {
        close();
    }
}

std::variant<MonitorMessage, ChannelClosed> MonitorReceiver::receive() {
    std::unique_lock lock(queue_->mutex);
    queue_->ready.wait(lock, [&] {
        return !queue_->messages.empty() || !queue_->commands_open || !queue_->events_open;
    });
    if (!queue_->messages.empty()) {
        MonitorMessage message = std::move(queue_->messages.front());
        queue_->messages.pop_front();
        return message;
    }
    // The queue is empty here and at least one side is closed; if both are, commands is the one
    // reported.
    return queue_->commands_open ? ChannelClosed::events : ChannelClosed::commands;
}

void MonitorReceiver::close() {
    // Declared outside the inner block so that the queued messages, with their reply senders and
    // listeners, are destroyed after the mutex is released.
    std::deque<MonitorMessage> dropped;
    {
        std::lock_guard lock(queue_->mutex);
        queue_->receiver_open = false;
        dropped.swap(queue_->messages);
    }
}

MonitorChannelEnds MonitorChannelEnds::create() {
    auto queue = std::make_shared<detail::MonitorQueue>();
    return MonitorChannelEnds{
        CommandSender(std::make_shared<detail::SenderSide>(queue, ChannelClosed::commands)),
        EventSender(std::make_shared<detail::SenderSide>(queue, ChannelClosed::events)),
        MonitorReceiver(queue)};
}

}  // namespace nivra::file_monitor
