/*
 * Builds a client from its core and wraps it in the metering and tracing layers according to
 * `metrics` and `trace`.
 */
#include "telemetry/telemetry_factory.h"

#include "shared/components/layers/layer_stack.h"
#include "telemetry/telemetry_manager_core.h"
#include "telemetry/telemetry_manager_meter.h"
#include "telemetry/telemetry_manager_trace.h"

namespace nivra::telemetry::telemetry_factory {

std::unique_ptr<TelemetryManager> create(const AppInfo& app, std::string_view endpoint,
                                         std::uint64_t timeout_seconds,
                                         std::uint32_t timeout_nanoseconds,
                                         const SharedMetrics& metrics, bool trace,
                                         std::optional<std::string> ca_file) {
    // The parts are added before the cast, which drops the remainder: 1 s and 999,999,900 ns give
    // 1999 ms, and less than one millisecond gives 0.
    const auto timeout = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::seconds(timeout_seconds) + std::chrono::nanoseconds(timeout_nanoseconds));
    // The system's identity is read here once per client and repeated in its events.
    return layer_stack::wrap<TelemetryManager, TelemetryManagerMeter, TelemetryManagerTrace>(
        std::make_unique<TelemetryManagerCore>(app, SystemInfo::current(), std::string(endpoint),
                                               timeout, std::move(ca_file)),
        metrics, trace);
}

}  // namespace nivra::telemetry::telemetry_factory
