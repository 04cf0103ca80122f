#pragma once

// The timing and trace bracket around one forwarded call: started when the scope opens,
// ended when it closes, after the inner result is in hand.

#include <string_view>

#include "shared/components/metrics/metrics.h"
#include "shared/components/trace/timer.h"
#include "shared/components/trace/trace_log.h"

namespace nivra::layer_scope {

class Meter {
  public:
    Meter(const SharedMetrics& metrics, std::string_view name) : metrics_(metrics), name_(name) {
        metrics::start(metrics_, name_);
    }
    ~Meter() { metrics::stop(metrics_, name_); }
    Meter(const Meter&) = delete;
    Meter& operator=(const Meter&) = delete;

  private:
    const SharedMetrics& metrics_;
    std::string_view name_;
};

class Trace {
  public:
    Trace(std::string_view category, std::string_view operation)
        : category_(category), operation_(operation), timer_(Timer::start()) {
        trace_log::enter_inner(category_, operation_);
    }
    ~Trace() {
        timer_.stop();
        trace_log::exit_inner(category_, operation_, timer_);
    }
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

  private:
    std::string_view category_;
    std::string_view operation_;
    Timer timer_;
};

}  // namespace nivra::layer_scope
