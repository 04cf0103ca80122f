#pragma once

// Builds the application's long-lived objects before the window shell exists, and the
// start-up's clients.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app_desktop_nivra/app/wrapped_app_arc.h"
#include "app_desktop_nivra/modules/document_window/manager/wrapped_document_window_manager.h"
#include "app_desktop_nivra/modules/telemetry/telemetry_orchestrator.h"
#include "app_desktop_nivra/options.h"
#include "app_settings/settings/settings_store.h"
#include "document_manager/modules/document/documents/wrapped_documents_arc.h"
#include "engine_app/configure/engine_factory.h"
#include "feedback/feedback_manager.h"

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

// Where a client posts: the build's endpoint with the service's fixed path, and a CA to trust
// instead of the system's roots (tests only).
struct ServiceEndpoint {
    std::string url;
    std::optional<std::string> ca_file;
};
inline constexpr std::string_view telemetry_path = "/api/nivra/telemetry";
inline constexpr std::string_view feedback_path = "/api/nivra/feedback";
ServiceEndpoint telemetry_endpoint();
ServiceEndpoint feedback_endpoint();

// None when telemetry is switched off. The client times its sends with the engine's timings
// and traces them with the engine's flag; the orchestrator's own trace layer follows the
// program's trace flag.
std::unique_ptr<telemetry::TelemetryOrchestrator> create_telemetry_orchestrator(
    const AppComponents& components, const ServiceEndpoint& endpoint = telemetry_endpoint());

// Built whatever the telemetry switch says.
std::shared_ptr<feedback::FeedbackManager> create_feedback_manager(
    const AppComponents& components, const ServiceEndpoint& endpoint = feedback_endpoint());

}  // namespace nivra::configure::app_factory
