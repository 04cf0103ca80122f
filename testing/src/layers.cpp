#include "testing/layers.h"

namespace nivra::layer_test {

std::vector<std::string> stopped_timings(const SharedMetrics& metrics) {
    std::vector<std::string> names;
    if (!metrics) {
        return names;
    }
    auto guard = metrics->lock_ignoring_poison();
    for (const Metric& metric : guard->entries()) {
        if (metric.timer.ended_at()) {
            names.push_back(metric.name);
        }
    }
    return names;
}

std::vector<std::string> trace_lines(const testing::LogCapture& capture) {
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
