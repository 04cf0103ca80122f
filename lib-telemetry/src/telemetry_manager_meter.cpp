/*
 * Times the wrapped manager's send; the scope lives until the return, so it covers the inner call.
 */
#include "telemetry/telemetry_manager_meter.h"

#include "shared/components/layers/layer_scope.h"

namespace nivra::telemetry {

std::expected<void, TelemetryError> TelemetryManagerMeter::send(const TelemetryEvent& event) const {
    layer_scope::Meter scope(metrics_, "telemetry_manager.send");
    return inner_->send(event);
}

}  // namespace nivra::telemetry
