#pragma once

// Builds the start-up's clients.

#include <memory>

#include "app_desktop_nivra/app/wrapped_app_arc.h"
#include "app_desktop_nivra/modules/feedback/feedback_manager.h"
#include "app_desktop_nivra/modules/telemetry/telemetry_orchestrator.h"
#include "app_settings/settings/settings_store.h"

namespace nivra::configure::app_factory {

// None when telemetry is switched off.
std::unique_ptr<telemetry::TelemetryOrchestrator> create_telemetry_orchestrator(
    const app::WrappedAppArc& app, std::shared_ptr<SettingsStore> runtime_store);

std::shared_ptr<feedback::FeedbackManager> create_feedback_manager();

}  // namespace nivra::configure::app_factory
