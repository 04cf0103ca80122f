/*
 * Runs the loop that serves the monitor's channel, one message at a time, on the thread that calls
 * run. Commands go to the registry and their results back through the reply sender inside the
 * command; event batches go to the registry or, if they hold errors, to the log. Because both
 * kinds pass through this one loop, the registry needs no lock of its own. The loop ends when the
 * receiver reports a closed side, whichever side it is.
 */
#include "file_monitor/monitor/file_monitor_dispatch.h"

#include "shared/components/logging/logging.h"
#include "shared/utils/overloaded.h"

namespace nivra::file_monitor {

void MonitorDispatch::run() {
    logging::info(log_target, "Monitor runner started.");
    while (true) {
        auto received = receiver_.receive();
        auto* message = std::get_if<MonitorMessage>(&received);
        // The variant holds a ChannelClosed instead of a message. The receiver reports that only
        // with an empty queue, so commands sent before the last client went are still carried out.
        if (message == nullptr) {
            break;
        }
        if (auto* command = std::get_if<MonitorCommand>(message)) {
            process_command(std::move(*command));
        } else {
            process_events(std::move(std::get<EventBatch>(*message)));
        }
    }
    // Closed before the last line, so that a client that saw it is refused at once.
    receiver_.close();
    logging::info(log_target, "Monitor runner stopped.");
    // Comes after the receiver has closed, so a batch that the watcher sends while it is being
    // destroyed is refused instead of queued. Listeners still registered are destroyed here too,
    // on this thread.
    registry_.reset();
}

void MonitorDispatch::process_command(MonitorCommand command) {
    std::visit(
        Overloaded{
            [&](monitor_command::Monitor& monitor) {
                // The registry does the work before the reply is sent. If the reply cannot be
                // delivered, the failure is logged and the file stays monitored.
                if (auto sent = monitor.reply.send(registry_->monitor(monitor.path)); !sent) {
                    logging::error(log_target,
                                   "MonitorDispatch.process_command() couldn't reply: {}",
                                   sent.error().to_string());
                }
            },
            [&](monitor_command::Unmonitor& unmonitor) {
                if (auto sent = unmonitor.reply.send(registry_->unmonitor(unmonitor.path)); !sent) {
                    logging::error(log_target,
                                   "MonitorDispatch.process_command() couldn't reply: {}",
                                   sent.error().to_string());
                }
            },
            [&](monitor_command::RegisterListener& registration) {
                // There is no reply to send; the client learned only that the command was queued.
                registry_->register_listener(std::move(registration.listener));
            },
            [&](monitor_command::Tree& tree) {
                if (auto sent = tree.reply.send(registry_->tree()); !sent) {
                    logging::error(log_target,
                                   "MonitorDispatch.process_command() couldn't reply tree: {}",
                                   sent.error().to_string());
                }
            },
        },
        command);
}

void MonitorDispatch::process_events(EventBatch batch) {
    std::visit(Overloaded{
                   [&](const std::vector<FileEvent>& events) {
                       // Events reach the registry in batch order, and each one is passed to the
                       // listeners before the next is looked at.
                       for (const auto& event : events) {
                           registry_->on_event(event);
                       }
                   },
                   [&](const std::vector<FileMonitorError>& errors) {
                       for (const auto& error : errors) {
                           logging::warn(log_target, "Watch error: {}", error.to_string());
                       }
                   },
                   [&](const WatchesDropped& dropped) {
                       for (const auto& directory : dropped.directories) {
                           registry_->on_watch_dropped(directory);
                       }
                   },
               },
               batch);
}

}  // namespace nivra::file_monitor
