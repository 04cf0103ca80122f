/*
 * Puts a trace scope around the wrapped manager's send, alive until the forwarded call has
 * returned.
 */
#include "telemetry/telemetry_manager_trace.h"

#include "shared/components/layers/layer_scope.h"

namespace nivra::telemetry {

std::expected<void, TelemetryError> TelemetryManagerTrace::send(const TelemetryEvent& event) const {
    layer_scope::Trace scope("telemetry_manager", "send");
    return inner_->send(event);
}

}  // namespace nivra::telemetry
