/*
 * Saves the session, as the window manager currently describes it, when the application is about
 * to exit.
 */
#include "app_desktop_nivra/controller/shell_events.h"

#include <variant>

#include "shared/components/logging/logging.h"

namespace nivra::controller::shell_events {

void save_session(const app::WrappedAppArc& app,
                  const document_window::WrappedDocumentWindowManager& manager) {
    app.save_session_settings(manager.session_settings());
}

void on_run(const app::WrappedAppArc& app,
            const document_window::WrappedDocumentWindowManager& manager,
            const shell::RunEvent& event) {
    logging::trace(log_target, "shell_events::on_run(): {}", event.debug_text());
    // Either exit event triggers a save. If both arrive, the session is read and saved again the
    // second time; other events are only traced.
    if (std::holds_alternative<shell::run_event::Exit>(event.kind) ||
        std::holds_alternative<shell::run_event::ExitRequested>(event.kind)) {
        save_session(app, manager);
    }
}

}  // namespace nivra::controller::shell_events
