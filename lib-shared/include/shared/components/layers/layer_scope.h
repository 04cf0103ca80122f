#pragma once

// The timing and trace bracket around one call that a meter or trace layer forwards: opened
// before the inner call, closed by the destructor after the result is in hand, so a call that
// throws still stops its timing and still writes its exit line.

#include <optional>
#include <string_view>

#include "shared/components/metrics/metrics.h"
#include "shared/components/trace/timer.h"
#include "shared/components/trace/trace_log.h"

namespace nivra::layer_scope {

// One timing in the registry under `name` ("indexer.index"). Both views must outlive the scope
// (a layer's own registry member and a literal, as a rule).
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

// A service layer's entry and exit lines, "b    >>  object.operation" and
// "b    <<  object.operation duration=…". The level is tested once, when the scope opens:
// below trace level the scope reads no clock and writes nothing.
class Trace {
  public:
    Trace(std::string_view object, std::string_view operation)
        : object_(object), operation_(operation) {
        if (trace_log::enabled()) {
            timer_.emplace(Timer::start());
            trace_log::enter_inner(object_, operation_);
        }
    }
    ~Trace() {
        if (timer_) {
            timer_->stop();
            trace_log::exit_inner(object_, operation_, *timer_);
        }
    }
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

  private:
    std::string_view object_;
    std::string_view operation_;
    std::optional<Timer> timer_;
};

}  // namespace nivra::layer_scope
