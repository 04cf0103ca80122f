#pragma once

// Reading back what the timing and trace layers recorded.

#include <string>
#include <vector>

#include "shared/components/metrics/metrics.h"
#include "testing/log_capture.h"

namespace nivra::layer_test {

// The names of the stopped timings, in order.
inline std::vector<std::string> stopped_timings(const SharedMetrics& metrics) {
    std::vector<std::string> names;
    auto guard = metrics->lock_ignoring_poison();
    for (const Metric& metric : guard->entries()) {
        if (metric.timer.ended_at()) {
            names.push_back(metric.name);
        }
    }
    return names;
}

// The trace lines with their durations cut off: "b    <<  indexer.index duration=".
inline std::vector<std::string> trace_lines(const testing::LogCapture& capture) {
    std::vector<std::string> lines;
    for (std::string line : capture.messages("trace")) {
        const std::size_t duration = line.find(" duration=");
        if (duration != std::string::npos) {
            line.resize(duration + 10);
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace nivra::layer_test
