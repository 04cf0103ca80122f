#include "app_desktop_nivra/configure/app_factory.h"

namespace nivra::configure::app_factory {

std::unique_ptr<telemetry::TelemetryOrchestrator> create_telemetry_orchestrator(
    const app::WrappedAppArc& app, std::shared_ptr<SettingsStore> runtime_store) {
    if (!app.telemetry_enabled()) {
        return nullptr;
    }
    return std::make_unique<telemetry::TelemetryOrchestratorCore>(std::move(runtime_store));
}

std::shared_ptr<feedback::FeedbackManager> create_feedback_manager() {
    return std::make_shared<feedback::FeedbackManager>();
}

}  // namespace nivra::configure::app_factory
