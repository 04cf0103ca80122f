#pragma once

// The dispatch thread's work: it owns the registry and serves one command or event batch at
// a time until either side of its channel closes.

#include <memory>
#include <string_view>

#include "file_monitor/channel/monitor_channel.h"
#include "file_monitor/monitor/registry/monitor_registry.h"

namespace nivra::file_monitor {

class MonitorDispatch {
  public:
    static constexpr std::string_view log_target = "file_monitor::monitor::file_monitor_dispatch";

    MonitorDispatch(MonitorReceiver receiver, std::unique_ptr<MonitorRegistry> registry)
        : receiver_(std::move(receiver)), registry_(std::move(registry)) {}

    // Serves messages until a side closes, then drops the registry (and with it the
    // watcher).
    void run();

  private:
    void process_command(MonitorCommand command);
    void process_events(EventBatch batch);

    MonitorReceiver receiver_;
    std::unique_ptr<MonitorRegistry> registry_;
};

}  // namespace nivra::file_monitor
