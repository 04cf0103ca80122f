/*
 * Brings the program from built components to a running shell. setup_shell registers the shared
 * state, attaches the document listener, handles a first run or an update, opens the documents,
 * and then arranges the update check and sends startup telemetry. The install state found on the
 * way selects the extra document, the updater reset and the telemetry events. The update check
 * waits for the main-ready event.
 */
#include "app_desktop_nivra/configure/shell_factory.h"

#include <cstdlib>
#include <variant>

#include "app_desktop_nivra/app/app_utils.h"
#include "app_desktop_nivra/app_info.h"
#include "app_desktop_nivra/modules/app/app_documents.h"
#include "app_desktop_nivra/modules/app/app_orchestrator.h"
#include "app_desktop_nivra/modules/document_window/listener/document_listener.h"
#include "app_desktop_nivra/modules/document_window/manager/managed_document_windows.h"
#include "app_desktop_nivra/modules/document_window/manager/pending_documents.h"
#include "app_desktop_nivra/ui/report_errors.h"
#include "document_manager/modules/documents_change_listener/change_listener_factory.h"
#include "document_manager/utils/source_links.h"
#include "shared/components/logging/logging.h"
#include "shared/components/trace/trace_log.h"
#include "shared/utils/data.h"
#include "shared/utils/files.h"
#include "shared/utils/geometry.h"
#include "shared/utils/utf8.h"
#include "shared_shell/utils/app_utils.h"

namespace nivra::lib {

// Falls back to the default in three cases: the variable is unset, its value is not valid UTF-8,
// or parse_bool cannot read it. The view is copied to a std::string because getenv needs a
// terminated C string.
bool env_flag(std::string_view name, bool default_value) {
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr || !utf8::is_valid(value)) {
        return default_value;
    }
    return data::parse_bool(value).value_or(default_value);
}

bool telemetry_switch() {
    return env_flag("NIVRA_TELEMETRY", true);
}

}  // namespace nivra::lib

namespace nivra::configure::shell_factory {

namespace {

void register_document_listener(const shell::AppHandle& app, const AppComponents& components) {
    const auto& engine = *components.engine;
    auto listener = std::make_unique<document_window::DocumentListener>(app, components.manager);
    components.documents.register_change_listener(
        change_listener_factory::decorate(EngineOptions{engine.metrics_registry(), engine.debug(),
                                                        engine.trace(), engine.show_private()},
                                          std::move(listener)));
}

// The monitor under the remembered window's corner; the primary one when no monitor holds
// that point.
std::optional<shell::Monitor> placement_monitor(const shell::AppHandle& app, const Window& window) {
    if (auto monitor = shared_shell::app_utils::monitor_at(app, window)) {
        return monitor;
    }
    auto primary = app.shell().primary_monitor();
    if (!primary) {
        logging::error(log_target, "Failed to get the primary monitor: {}", primary.error());
        return std::nullopt;
    }
    return *primary;
}

void fit_default_window(const shell::AppHandle& app,
                        const document_window::WrappedDocumentWindowManager& manager) {
    const auto session = manager.session_settings();
    const auto monitor = placement_monitor(app, session.window);
    // Without a monitor there are no bounds to fit into, so the manager keeps the default window
    // it had.
    if (!monitor) {
        return;
    }
    // A scale of zero or less would break the division, so it counts as 1. A monitor at x 3840
    // with size 3840 by 2160 and scale 2 gives bounds at x 1920, 1920 by 1080.
    const double scale = monitor->scale_factor > 0.0 ? monitor->scale_factor : 1.0;
    const geometry::Bounds bounds{monitor->position.x / scale, monitor->position.y / scale,
                                  monitor->size.width / scale, monitor->size.height / scale};
    manager.set_default_window(geometry::place_rect(bounds, session.window, Window::fallback()));
}

}  // namespace

// Moving out leaves the member null, so a second call returns null. The lock keeps two
// simultaneous calls from both taking the updater.
std::unique_ptr<updater::Updater> UpdateCheckStarter::take() {
    std::lock_guard lock(mutex_);
    return std::move(updater_);
}

SetupClients default_clients() {
    // Each call builds a new client; setup_shell asks for the updater twice when the program was
    // updated.
    return SetupClients{[](const AppComponents& components) {
                            return app_factory::create_telemetry_orchestrator(components);
                        },
                        [](const AppComponents& components) {
                            return updater::Updater::create(components.runtime_store,
                                                            components.engine->trace());
                        }};
}

InstallOutcome prepare_installation(const shell::AppHandle& app,
                                    std::shared_ptr<SettingsStore> store) {
    InstallTracker tracker(lib::create_app_info(), std::move(store));
    auto state = tracker.check();
    // Both first_run and updated copy the app documents, but only first_run returns one to open.
    // Its path is under the default documents directory.
    switch (state.kind()) {
        case InstallState::Kind::first_run:
            app_documents::copy_app_documents(app);
            return InstallOutcome{
                files::join_path(app::app_utils::default_documents_directory(), getting_started),
                std::move(state)};
        case InstallState::Kind::updated:
            app_documents::copy_app_documents(app);
            return InstallOutcome{std::nullopt, std::move(state)};
        case InstallState::Kind::unchanged:
            break;
    }
    return InstallOutcome{std::nullopt, std::move(state)};
}

void setup_and_open_all(const shell::AppHandle& app, const AppComponents& components,
                        std::vector<std::string> documents) {
    trace_log::enter_outer("app", "setup_and_open_all");
    // Done before resolving, so that pending documents are resolved and opened with those passed
    // in.
    document_window::append_pending_documents(app, documents);
    const auto& manager = components.manager;
    fit_default_window(app, manager);

    auto resolved = source_links::resolve_from_current_dir(documents);
    document_window::OpenedDocuments outcome;
    if (!resolved.actuals.empty()) {
        outcome = manager.open_documents(app, std::nullopt, resolved.actuals);
    }
    // Covers an empty request as well as one where nothing could be opened, so startup falls back
    // to an empty document.
    if (outcome.opened.empty()) {
        manager.open_empty_document(app);
    }
    std::vector<ui::report_errors::ReadError> read_failures;
    // Placing a document fails only in reading it.
    for (auto& error : outcome.errors) {
        if (auto* read = std::get_if<document_window::document_open_error::ReadError>(&error)) {
            read_failures.push_back(std::move(*read));
        }
    }
    // Reported after the documents are opened; combines failures to read with sources that did not
    // resolve.
    ui::report_errors::show_open_errors_if_any_spawned(app, std::move(read_failures),
                                                       std::move(resolved.errors));
    trace_log::exit_outer("app", "setup_and_open_all");
}

void on_main_ready(const shell::AppHandle& app, UpdateCheckStarter& starter) {
    logging::debug(log_target, "shell_factory::on_main_ready(): main-ready");
    if (auto updater = starter.take()) {
        // mutable lets the task move the updater out of its capture. A repeated main-ready event
        // finds the starter empty and starts nothing.
        app.runtime().spawn_blocking([app, updater = std::move(updater)]() mutable {
            update_check_task(app, std::move(updater));
        });
    }
}

void update_check_task(const shell::AppHandle& app, std::unique_ptr<updater::Updater> updater) {
    if (updater) {
        (void)updater->check_for_updates(app);
    }
}

void send_startup_telemetry(telemetry::TelemetryOrchestrator* orchestrator,
                            const InstallState& state) {
    if (orchestrator == nullptr) {
        logging::debug(log_target, "  send_startup_telemetry() - Telemetry disabled.");
        return;
    }
    // A first run sends the install event and then the daily ping, an update the upgrade event and
    // the ping, an unchanged install the ping alone.
    if (state.kind() == InstallState::Kind::first_run) {
        orchestrator->send_app_installed();
    } else if (state.kind() == InstallState::Kind::updated) {
        orchestrator->send_app_upgraded();
    }
    orchestrator->send_app_daily_ping();
}

void setup_shell(const AppComponents& components, const shell::AppHandle& app,
                 const SetupClients& clients) {
    trace_log::enter_outer("app", "setup_shell");
    // State is looked up by type later, so it is registered before documents open; the command
    // bodies ask for the window manager and the feedback manager this way.
    app.manage(components.runtime_store);
    app.manage(std::make_shared<app::WrappedAppArc>(components.app));
    app.manage(app::AppOrchestrator::create(components.app));
    app.manage(std::make_shared<WrappedDocumentsArc>(components.documents));
    app.manage(components.engine);
    app.manage(app_factory::create_feedback_manager(components));
    app.manage(std::make_shared<document_window::WrappedDocumentWindowManager>(components.manager));
    // Converted to the interface type so that it is registered as DocumentWindowsPort, not as
    // ManagedDocumentWindows.
    app.manage(std::shared_ptr<document_window::DocumentWindowsPort>(
        std::make_shared<document_window::ManagedDocumentWindows>(components.manager)));

    register_document_listener(app, components);

    auto documents = components.options.documents;
    // Must precede the opening below: on a first run it copies the documents and yields the one
    // appended to the list.
    auto outcome = prepare_installation(app, components.runtime_store);
    if (outcome.document) {
        documents.push_back(*outcome.document);
    }
    if (outcome.install_state.kind() == InstallState::Kind::updated) {
        clients.updater(components)->reset_after_update();
    }

    auto& runtime = app.runtime();
    // components is captured by reference, which holds because block_on waits for the task to end.
    // The documents are moved on inside the task, hence mutable.
    runtime.block_on(runtime.spawn([app, &components, documents = std::move(documents)]() mutable {
        setup_and_open_all(app, components, std::move(documents));
    }));

    // Held by a shared_ptr so that the handler keeps it alive after setup_shell returns.
    auto starter = std::make_shared<UpdateCheckStarter>(clients.updater(components));
    app.shell().listen(std::string(main_ready_event),
                       [app, starter](const shell::PageEvent&) { on_main_ready(app, *starter); });

    auto orchestrator = clients.telemetry(components);
    send_startup_telemetry(orchestrator.get(), outcome.install_state);
    trace_log::exit_outer("app", "setup_shell");
}

}  // namespace nivra::configure::shell_factory
