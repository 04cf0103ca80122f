/*
 * Describes the combinations of layers around a core, what each should leave behind for one
 * operation, and what was really recorded. A Stack derives the expected timing names and trace
 * lines from its two flags; stopped_timings and the free trace_lines bring real metrics and
 * captured logs into the same form, so both sides can be compared as plain lists.
 */
#include "testing/layers.h"

namespace nivra::layer_test {

std::vector<std::string> Stack::timings(std::string_view operation) const {
    if (!metrics) {
        return {};
    }
    return {std::string(operation)};
}

std::vector<std::string> Stack::trace_lines(std::string_view operation) const {
    if (!trace) {
        return {};
    }
    return {"b    >>  " + std::string(operation),
            "b    <<  " + std::string(operation) + " duration="};
}

const std::vector<Stack>& stacks() {
    static const std::vector<Stack> all = {
        {"bare core", false, false, {"core"}},
        {"meter", true, false, {"meter", "core"}},
        {"trace", false, true, {"trace", "core"}},
        {"trace around meter", true, true, {"trace", "meter", "core"}},
    };
    return all;
}

std::vector<std::string> stopped_timings(const SharedMetrics& metrics) {
    std::vector<std::string> names;
    if (!metrics) {
        return names;
    }
    auto guard = metrics->lock_ignoring_poison();
    for (const Metric& metric : guard->entries()) {
        // A timer without an end is skipped, so an operation still running is not listed.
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
            // The text " duration=" is 10 characters long, so "b    <<  load duration=3ms" becomes
            // "b    <<  load duration=", the form Stack::trace_lines predicts.
            line.resize(duration + 10);
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace nivra::layer_test
