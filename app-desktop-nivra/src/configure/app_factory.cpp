/*
 * Assembles the long-lived parts of the program into one AppComponents and builds the telemetry
 * and feedback clients from it. create_app_components goes from the data folder to the App, then
 * to the window manager, which is given both engine and App. The clients come later, read the
 * finished components, and share the timeout and the engine's metrics and trace settings.
 */
#include "app_desktop_nivra/configure/app_factory.h"

#include "app_desktop_nivra/app/app_core.h"
#include "app_desktop_nivra/app/app_utils.h"
#include "app_desktop_nivra/app_info.h"
#include "app_desktop_nivra/configure/shell_factory.h"
#include "app_desktop_nivra/modules/document_window/manager/document_window_manager_factory.h"
#include "app_desktop_nivra/modules/telemetry/telemetry_orchestrator_core.h"
#include "app_desktop_nivra/modules/telemetry/telemetry_orchestrator_trace.h"
#include "app_settings/configure/settings_factory.h"
#include "context/build_settings.h"
#include "feedback/feedback_factory.h"
#include "shared/utils/files.h"
#include "telemetry/telemetry_factory.h"

namespace nivra::configure::app_factory {

namespace {
// Telemetry and feedback give up on a request after this long.
constexpr std::uint64_t service_timeout_seconds = 15;
}  // namespace

AppComponents create_app_components(const lib::Options& options,
                                    std::shared_ptr<EngineFactory> engine) {
    auto data_folder = app::app_utils::data_folder();
    // The runtime store writes the installation record there; without the folder every
    // start would be a first run.
    app::app_utils::create_folder(data_folder);
    // Settings and session files sit in the data folder; the telemetry switch from the environment
    // is handed over here, so this function reads it once.
    app::WrappedAppArc app(std::make_unique<app::AppCore>(
        app::app_utils::settings_file(data_folder), app::app_utils::session_file(data_folder),
        lib::telemetry_switch()));
    auto runtime_store = settings_factory::create(
        SettingsOptions{files::join_path(data_folder, runtime_file_name), std::nullopt});
    // The engine is dereferenced without a check and must not be null.
    document_window::WrappedDocumentWindowManager manager(
        document_window::document_window_manager_factory::create(*engine, app));
    // Fetched before the return, whose braced list is evaluated left to right: after
    // std::move(engine) there, engine would be null.
    auto documents = engine->documents();
    return AppComponents{options,
                         std::move(data_folder),
                         std::move(engine),
                         std::move(app),
                         std::move(documents),
                         std::move(manager),
                         std::move(runtime_store)};
}

// The path is appended to the configured base with no separator added, so the two must fit
// together as they are. No CA file is set.
ServiceEndpoint telemetry_endpoint() {
    return {context::build_settings().telemetry_endpoint + std::string(telemetry_path),
            std::nullopt};
}

ServiceEndpoint feedback_endpoint() {
    return {context::build_settings().feedback_endpoint + std::string(feedback_path), std::nullopt};
}

std::unique_ptr<telemetry::TelemetryOrchestrator> create_telemetry_orchestrator(
    const AppComponents& components, const ServiceEndpoint& endpoint) {
    // A null result means telemetry is off; send_startup_telemetry checks for it.
    if (!components.app.telemetry_enabled()) {
        return nullptr;
    }
    const auto& engine = *components.engine;
    auto manager = telemetry::telemetry_factory::create(
        lib::create_app_info(), endpoint.url, service_timeout_seconds, 0, engine.metrics_registry(),
        engine.trace(), endpoint.ca_file);
    std::unique_ptr<telemetry::TelemetryOrchestrator> orchestrator =
        std::make_unique<telemetry::TelemetryOrchestratorCore>(components.runtime_store,
                                                               std::move(manager));
    // The trace wrapper takes ownership of the core orchestrator and replaces it, so the caller
    // sees one interface either way.
    if (components.options.trace) {
        orchestrator =
            std::make_unique<telemetry::TelemetryOrchestratorTrace>(std::move(orchestrator));
    }
    return orchestrator;
}

// There is no switch here: unlike the telemetry client, a feedback manager is built even when
// telemetry is disabled.
std::shared_ptr<feedback::FeedbackManager> create_feedback_manager(
    const AppComponents& components, const ServiceEndpoint& endpoint) {
    const auto& engine = *components.engine;
    return feedback::feedback_factory::create(lib::create_app_info(), endpoint.url,
                                              service_timeout_seconds, 0, engine.metrics_registry(),
                                              engine.trace(), endpoint.ca_file);
}

}  // namespace nivra::configure::app_factory
