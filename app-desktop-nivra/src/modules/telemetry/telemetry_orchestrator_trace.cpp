/*
 * Wraps another telemetry orchestrator and forwards each call to inner_ unchanged. The trace scope
 * is a local declared before the call, so it stays alive while the inner method runs and ends
 * after it returns.
 */
#include "app_desktop_nivra/modules/telemetry/telemetry_orchestrator_trace.h"

#include "shared/components/layers/layer_scope.h"

namespace nivra::telemetry {

void TelemetryOrchestratorTrace::send_app_daily_ping() {
    layer_scope::Trace scope("telemetry_orchestrator", "send_app_daily_ping");
    inner_->send_app_daily_ping();
}

void TelemetryOrchestratorTrace::send_app_installed() {
    layer_scope::Trace scope("telemetry_orchestrator", "send_app_installed");
    inner_->send_app_installed();
}

void TelemetryOrchestratorTrace::send_app_upgraded() {
    layer_scope::Trace scope("telemetry_orchestrator", "send_app_upgraded");
    inner_->send_app_upgraded();
}

}  // namespace nivra::telemetry
