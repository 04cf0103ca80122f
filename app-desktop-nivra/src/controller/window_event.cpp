/*
 * Keeps the stored session in step with what happens to document windows. Moving, resizing or
 * asking to close one updates the default placement held by the manager; its destruction saves the
 * session and then removes the window from the manager in the background. Events from other
 * windows are logged and go no further.
 */
#include "app_desktop_nivra/controller/window_event.h"

#include <variant>

#include "shared/components/logging/logging.h"
#include "shared_shell/utils/window_utils.h"
#include "window_shell/app_handle.h"

namespace nivra::controller::window_event {

// Starts from the placement in the current session and stores the updated one as the default. This
// changes the manager only; saving is left to the later events.
void remember_window_placement(const shell::WebviewWindow& window,
                               const document_window::WrappedDocumentWindowManager& manager) {
    const auto session = manager.session_settings();
    manager.set_default_window(
        shared_shell::window_utils::update_window_state(window, session.window));
}

}  // namespace nivra::controller::window_event

namespace nivra::controller::window_events {

namespace {
constexpr std::string_view document_window_prefix = "main";
}

void on_window_event(const app::WrappedAppArc& app,
                     const document_window::WrappedDocumentWindowManager& manager,
                     const shell::WebviewWindow& window, const shell::WindowEvent& event) {
    using window_event::log_target;
    const bool trace = logging::enabled(logging::Level::trace);
    const bool debug = logging::enabled(logging::Level::debug);
    // The text is built once for all the log lines below, and not at all when neither level is on,
    // since moving a window can raise many events.
    const auto text = trace || debug ? event.debug_text() : std::string();
    if (trace) {
        logging::trace(log_target, "window_events::on_window_event(): {}", text);
    }
    if (debug) {
        logging::debug(log_target, "  window_events::on_window_event(): {}", text);
    }
    // A prefix test, so "main" and "main_2" both pass while "entry_user_settings" does not.
    if (!window.label().starts_with(document_window_prefix)) {
        logging::debug(log_target, "  window_events::on_window_event(): not main window: {}",
                       window.label());
        return;
    }
    if (trace) {
        logging::trace(log_target, "window_events::on_window_event(): {}", text);
    }
    // The branch is picked at compile time for each event kind. Kinds not named in it compile to
    // an empty body and are ignored.
    std::visit(
        [&](const auto& kind) {
            using Kind = std::decay_t<decltype(kind)>;
            // A close request counts as well because the window still exists at that point and its
            // placement can be read.
            if constexpr (std::is_same_v<Kind, shell::window_event::Resized> ||
                          std::is_same_v<Kind, shell::window_event::Moved> ||
                          std::is_same_v<Kind, shell::window_event::CloseRequested>) {
                window_event::remember_window_placement(window, manager);
            } else if constexpr (std::is_same_v<Kind, shell::window_event::Destroyed>) {
                // The session is saved before the close is handed to the runtime, so it is taken
                // from the manager before this event removes the window.
                app.save_session_settings(manager.session_settings());
                // The close takes the manager's write lock, which may be held by an operation
                // waiting for this thread.
                window.app_handle().runtime().spawn(
                    [manager, window] { manager.close_window(window); });
            }
        },
        event.kind);
}

}  // namespace nivra::controller::window_events
