#include "app_desktop_nivra/configure/app_factory.h"

#include "app_desktop_nivra/app/app_core.h"
#include "app_desktop_nivra/app/app_utils.h"
#include "app_desktop_nivra/configure/shell_factory.h"
#include "app_desktop_nivra/modules/document_window/manager/document_window_manager_factory.h"
#include "app_settings/configure/settings_factory.h"
#include "shared/utils/files.h"

namespace nivra::configure::app_factory {

AppComponents create_app_components(const lib::Options& options,
                                    std::shared_ptr<EngineFactory> engine) {
    auto data_folder = app::app_utils::data_folder();
    // The runtime store writes the installation record there; without the folder every
    // start would be a first run.
    app::app_utils::create_folder(data_folder);
    app::WrappedAppArc app(std::make_unique<app::AppCore>(
        app::app_utils::settings_file(data_folder), app::app_utils::session_file(data_folder),
        lib::telemetry_switch()));
    auto runtime_store = settings_factory::create(
        SettingsOptions{files::join_path(data_folder, runtime_file_name), std::nullopt});
    document_window::WrappedDocumentWindowManager manager(
        document_window::document_window_manager_factory::create(*engine, app));
    auto documents = engine->documents();
    return AppComponents{options,
                         std::move(data_folder),
                         std::move(engine),
                         std::move(app),
                         std::move(documents),
                         std::move(manager),
                         std::move(runtime_store)};
}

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
