#pragma once

// Reading back what a stack of service layers did: the timings the meter layer recorded,
// the lines the trace layer wrote and the order in which a factory stacked the layers.

#include <string>
#include <string_view>
#include <vector>

#include "shared/components/metrics/metrics.h"
#include "testing/log_capture.h"

namespace nivra::layer_test {

// One way the run flags stack a service: the meter when metrics are on, the trace when trace
// is on, the core innermost.
struct Stack {
    const char* name;
    bool metrics;
    bool trace;
    // From the outermost in, as `layer_names` gives them.
    std::vector<std::string> layers;

    // What the stack records for one call timed and traced under `operation`: the stopped
    // timings, and the trace lines as `trace_lines` gives them.
    std::vector<std::string> timings(std::string_view operation) const;
    std::vector<std::string> trace_lines(std::string_view operation) const;
};

// The four stacks: the bare core, the meter, the trace, the trace around the meter.
const std::vector<Stack>& stacks();

// The names of the stopped timings, in order; none without a registry.
std::vector<std::string> stopped_timings(const SharedMetrics& metrics);

// The trace lines with their durations cut off: "b    <<  indexer.index duration=".
std::vector<std::string> trace_lines(const testing::LogCapture& capture);

// The layers of a service from the outermost in: "trace" and "meter" for the two layers that
// wrap another instance, then "core" when the innermost one is a `Core`, "?" otherwise.
template <typename Trace, typename Meter, typename Core, typename Service>
std::vector<std::string> layer_names(const Service& service) {
    std::vector<std::string> names;
    const Service* current = &service;
    while (true) {
        if (const auto* trace = dynamic_cast<const Trace*>(current)) {
            names.emplace_back("trace");
            current = &trace->inner();
        } else if (const auto* meter = dynamic_cast<const Meter*>(current)) {
            names.emplace_back("meter");
            current = &meter->inner();
        } else {
            names.emplace_back(dynamic_cast<const Core*>(current) != nullptr ? "core" : "?");
            return names;
        }
    }
}

// The innermost service below the trace and meter layers.
template <typename Trace, typename Meter, typename Service>
const Service& innermost(const Service& service) {
    const Service* current = &service;
    while (true) {
        if (const auto* trace = dynamic_cast<const Trace*>(current)) {
            current = &trace->inner();
        } else if (const auto* meter = dynamic_cast<const Meter*>(current)) {
            current = &meter->inner();
        } else {
            return *current;
        }
    }
}

}  // namespace nivra::layer_test
