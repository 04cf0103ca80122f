/*
 * Shows the settings window and stores what its form sends back. Both directions look up the
 * shared orchestrator in the application's state, and log an error and do nothing more if it is
 * not registered. The current values reach the page as script constants prepared before the window
 * is requested, so the page need not ask for them.
 */
#include "app_desktop_nivra/controller/frontend/user_settings.h"

#include <fmt/format.h>

#include "app_desktop_nivra/modules/app/app_orchestrator.h"
#include "app_desktop_nivra/utils/js_string.h"
#include "shared/components/logging/logging.h"
#include "shared/components/trace/timer.h"
#include "shared/components/trace/trace_log.h"
#include "shared_shell/utils/dialogs.h"
#include "shared_shell/utils/window_utils.h"

namespace nivra::controller::frontend::user_settings {

namespace {

shared_shell::WindowSpec settings_window(std::string init_script) {
    return shared_shell::WindowSpec{
        .label = "entry_user_settings",
        .title = std::string(settings_title),
        .url = "page/entry_user_settings.html",
        .width = 550.0,
        .height = 165.0,
        .init_script = std::move(init_script),
        .center = true,
        .always_on_top = true,
        .resizable = true,
        .skip_taskbar = true,
    };
}

}  // namespace

// Both values are turned into JavaScript literals and not pasted in raw: in a path such as
// C:\notes, the script would read \n as a line break. The editor may be unset and is then written
// as null, while the directory is always a string.
std::string settings_script(const app::UserSettings& settings) {
    return fmt::format("const DOCUMENTS_DIRECTORY = {};\nconst EDITOR = {};\n",
                       utils::js_string::quoted(settings.documents_directory),
                       utils::js_string::quoted_or_null(settings.editor));
}

void show_user_settings(const shell::AppHandle& app) {
    auto timer = Timer::start();
    trace_log::enter("user_settings", "show_user_settings");
    if (const auto orchestrator = app.state<app::SharedAppOrchestrator>()) {
        // The settings are read under this lock. The guard lives to the end of the block, so the
        // orchestrator stays locked while the window is shown or built.
        const auto guard = app::app_orchestrator::lock(app.runtime(), *orchestrator);
        const auto settings = guard->app().user_settings();
        shared_shell::window_utils::show_or_build_window(
            app, settings_window(settings_script(settings)));
    } else {
        logging::error(log_target, "state `AppOrchestrator` is not registered");
    }
    timer.stop();
    trace_log::exit("user_settings", "show_user_settings", timer);
}

void save_user_settings(const shell::AppHandle& app, const records::SubmitUserSettings& form) {
    auto timer = Timer::start();
    trace_log::enter("user_settings", "save_user_settings");
    if (const auto orchestrator = app.state<app::SharedAppOrchestrator>()) {
        // No guard is taken here, unlike when showing the window: the orchestrator handle is
        // passed on together with the runtime.
        auto saved = app::app_orchestrator::save_user_settings(app.runtime(), *orchestrator, form);
        // Only a failure is reported to the user. A successful save ends without a message from
        // here.
        if (!saved) {
            shared_shell::dialogs::show_error_dialog(
                app, std::string(settings_title), "Couldn't save your settings: " + saved.error());
        }
    } else {
        logging::error(log_target, "state `AppOrchestrator` is not registered");
    }
    timer.stop();
    trace_log::exit("user_settings", "save_user_settings", timer);
}

}  // namespace nivra::controller::frontend::user_settings
