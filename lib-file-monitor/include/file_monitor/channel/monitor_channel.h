#pragma once

// The dispatch thread's one inbox: an unbounded queue that clients feed with commands and
// the watcher with event batches. Waiting on it is waiting on both at once. Each side closes
// when its last sender goes; the receiver going closes the queue for every sender.

#include <memory>
#include <variant>

#include "file_monitor/monitor/monitor_command.h"

namespace nivra::file_monitor {

using MonitorMessage = std::variant<MonitorCommand, EventBatch>;

enum class ChannelClosed { commands, events };

namespace detail {
struct MonitorQueue;
struct SenderSide;
}  // namespace detail

// Copies share one side; the side closes when the last copy goes.
class CommandSender {
  public:
    // False when the receiver is gone; the command is dropped.
    bool send(MonitorCommand command) const;

  private:
    friend struct MonitorChannelEnds;
    explicit CommandSender(std::shared_ptr<detail::SenderSide> side) : side_(std::move(side)) {}
    std::shared_ptr<detail::SenderSide> side_;
};

class EventSender {
  public:
    bool send(EventBatch batch) const;

  private:
    friend struct MonitorChannelEnds;
    explicit EventSender(std::shared_ptr<detail::SenderSide> side) : side_(std::move(side)) {}
    std::shared_ptr<detail::SenderSide> side_;
};

class MonitorReceiver {
  public:
    MonitorReceiver(MonitorReceiver&&) noexcept = default;
    MonitorReceiver& operator=(MonitorReceiver&&) noexcept = default;
    ~MonitorReceiver();

    // Waits for the next message. Queued messages come first; then a closed side ends it.
    std::variant<MonitorMessage, ChannelClosed> receive();
    // Refuses further messages and drops the queued ones, so that waiting clients learn
    // that no reply will come.
    void close();

  private:
    friend struct MonitorChannelEnds;
    explicit MonitorReceiver(std::shared_ptr<detail::MonitorQueue> queue)
        : queue_(std::move(queue)) {}
    std::shared_ptr<detail::MonitorQueue> queue_;
};

struct MonitorChannelEnds {
    CommandSender commands;
    EventSender events;
    MonitorReceiver receiver;

    static MonitorChannelEnds create();
};

}  // namespace nivra::file_monitor
