// The clipboard's markdown converted in place, for pasting into a document.

#include "app_desktop_nivra/controller/frontend/all.h"
#include "app_desktop_nivra/modules/import/import_orchestrator.h"
#include "engine_app/configure/engine_factory.h"
#include "shared/components/logging/logging.h"
#include "shared/components/trace/timer.h"
#include "shared/components/trace/trace_log.h"
#include "shared_shell/utils/dialogs.h"
#include "utils/required_state.h"

namespace nivra::controller::frontend::all {

namespace {

constexpr std::string_view clipboard_log_target =
    "app_desktop_nivra_lib::controller::frontend::all";
constexpr std::string_view clipboard_object = "all";
constexpr std::string_view clipboard_operation = "convert_clipboard_markdown_to_nivra";
constexpr std::string_view clipboard_title = "Convert Clipboard";

}  // namespace

// Reads, converts and writes back in that order, so a failed read leaves the clipboard as it was.
// On either failure the log and the caller get the detailed error, while the user sees a fixed
// sentence that names the step.
std::expected<void, std::string> convert_clipboard_markdown_to_nivra(const shell::AppHandle& app) {
    auto timer = Timer::start();
    trace_log::enter(clipboard_object, clipboard_operation);
    const auto engine = utils::required_state<EngineFactory>(app, "engine");
    auto& shell = app.shell();

    const auto markdown = shell.read_clipboard_text();
    // Tests whether the read failed, not whether the text is empty: empty text that was read
    // successfully goes on to the conversion.
    if (!markdown) {
        logging::error(clipboard_log_target, "Failed to read the clipboard: {}.", markdown.error());
        shared_shell::dialogs::show_info_dialog(app, std::string(clipboard_title),
                                                "Failed to read clipboard.");
        return std::unexpected(markdown.error());
    }
    // A default-constructed result means success, so it is replaced only when the write fails.
    std::expected<void, std::string> result;
    // The conversion runs as the argument of the write, so the clipboard is replaced by the
    // finished document in one call. A failed write does not return here: it goes on to the common
    // end, where the timer is stopped and the exit line written.
    if (auto written =
            shell.write_clipboard_text(import::frontend::convert_markdown(*engine, *markdown));
        !written) {
        logging::error(clipboard_log_target, "Failed to write to the clipboard: {}.",
                       written.error());
        shared_shell::dialogs::show_info_dialog(app, std::string(clipboard_title),
                                                "Failed to write to the clipboard.");
        result = std::unexpected(written.error());
    }
    timer.stop();
    trace_log::exit(clipboard_object, clipboard_operation, timer);
    return result;
}

}  // namespace nivra::controller::frontend::all
