#pragma once

// Builds the application's long-lived objects before the window shell exists, and the
// start-up's clients.

#include <memory>
#include <string>

#include "app_desktop_nivra/app/wrapped_app_arc.h"
#include "app_desktop_nivra/modules/document_window/manager/wrapped_document_window_manager.h"
#include "app_desktop_nivra/modules/feedback/feedback_manager.h"
#include "app_desktop_nivra/modules/telemetry/telemetry_orchestrator.h"
#include "app_desktop_nivra/options.h"
#include "app_settings/settings/settings_store.h"
#include "document_manager/modules/document/documents/wrapped_documents_arc.h"
#include "engine_app/configure/engine_factory.h"

namespace nivra::configure {

// What the state builder hands the set-up: shared handles, cloned freely.
struct AppComponents {
    lib::Options options;
    std::string data_folder;
    std::shared_ptr<EngineFactory> engine;
    app::WrappedAppArc app;
    WrappedDocumentsArc documents;
    document_window::WrappedDocumentWindowManager manager;
    std::shared_ptr<SettingsStore> runtime_store;
};

}  // namespace nivra::configure

namespace nivra::configure::app_factory {

inline constexpr const char* runtime_file_name = "runtime.yaml";

// Reads nothing from disk itself: the settings files are read when first needed. The
// manager stack follows the engine's run flags.
AppComponents create_app_components(const lib::Options& options,
                                    std::shared_ptr<EngineFactory> engine);

// None when telemetry is switched off.
std::unique_ptr<telemetry::TelemetryOrchestrator> create_telemetry_orchestrator(
    const app::WrappedAppArc& app, std::shared_ptr<SettingsStore> runtime_store);

std::shared_ptr<feedback::FeedbackManager> create_feedback_manager();

}  // namespace nivra::configure::app_factory
