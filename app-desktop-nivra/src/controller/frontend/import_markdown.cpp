/*
 * Turns markdown handed over as text into a document file at a place the user picks, then opens
 * that file in a new window. It also shows the window where such an import is entered. The steps
 * depend on each other: without a chosen target nothing is converted, and without a written file
 * nothing is opened.
 */
#include "app_desktop_nivra/controller/frontend/import_markdown.h"

#include "app_desktop_nivra/app/wrapped_app_arc.h"
#include "app_desktop_nivra/controller/frontend/main_window.h"
#include "app_desktop_nivra/modules/document_window/manager/wrapped_document_window_manager.h"
#include "app_desktop_nivra/modules/import/import_orchestrator.h"
#include "shared/components/logging/logging.h"
#include "shared/components/trace/timer.h"
#include "shared/components/trace/trace_log.h"
#include "shared_shell/utils/window_utils.h"
#include "utils/required_state.h"

namespace nivra::controller::frontend::import_markdown {

namespace {

shared_shell::WindowSpec import_window() {
    return shared_shell::WindowSpec{
        .label = "entry_import_content",
        .title = "Import from AI",
        .url = "page/entry_import_markdown.html",
        .width = 560.0,
        .height = 288.0,
        .init_script = std::nullopt,
        .center = false,
        .always_on_top = true,
        .resizable = true,
        .skip_taskbar = true,
    };
}

constexpr std::string_view object = "import_markdown";
constexpr std::string_view log_target =
    "app_desktop_nivra_lib::controller::frontend::import_markdown";

// Offers a single file type and no suggested name, starting in the folder passed in.
shell::SaveFileDialog target_dialog(std::string folder) {
    return shell::SaveFileDialog{
        .title = "Save To",
        .filters = {{"Nivra files", {"nivra"}}},
        .folder = std::move(folder),
        .file_name = std::nullopt,
        // A typed name without extension would be read back as plain text.
        .default_extension = "nivra",
    };
}

// Success means that the file was written. The early returns are why this is kept apart from
// import_markdown, which can then stop its timer and write the exit line in one place.
std::expected<void, open::show_response::ImportError> import_to_chosen_file(
    const shell::AppHandle& app, const std::string& content) {
    using open::show_response::ImportError;
    const auto wrapped_app = utils::required_state<app::WrappedAppArc>(app, "App");
    auto chosen = app.shell().save_file(target_dialog(wrapped_app->documents_directory()));
    if (!chosen) {
        // Nothing was chosen, as far as the page can tell.
        logging::error(log_target, "Failed to show the save dialog: {}", chosen.error());
        return std::unexpected(ImportError::cancelled());
    }
    // The answer has two layers: the outer one tells whether the dialog could be shown, the inner
    // one whether a file was chosen. Both failures reach the caller as cancelled, and only the
    // first is logged.
    if (!*chosen) {
        return std::unexpected(ImportError::cancelled());
    }
    const auto target = main_window::source_of_chosen_path(app.shell(), **chosen);
    // The conversion's own error is passed on as it is, and no window is opened for a file that
    // was not written.
    if (auto written = import::frontend::convert_markdown_to_file(app, content, target); !written) {
        return written;
    }
    // Opening comes last because it reads the file just written. Its result is dropped on purpose:
    // the import itself is done by then and still counts as a success.
    const auto manager =
        utils::required_state<document_window::WrappedDocumentWindowManager>(app, "window manager");
    (void)manager->open_document_in_new_window(app, DocumentActual{target, {}, {}});
    return {};
}

}  // namespace

std::expected<void, open::show_response::ImportError> import_markdown(const shell::AppHandle& app,
                                                                      const std::string& content) {
    auto timer = Timer::start();
    trace_log::enter(object, "import_markdown");
    auto result = import_to_chosen_file(app, content);
    timer.stop();
    trace_log::exit(object, "import_markdown", timer);
    return result;
}

void show_import_markdown(const shell::AppHandle& app) {
    auto timer = Timer::start();
    trace_log::enter("import_markdown", "show_import_markdown");
    shared_shell::window_utils::show_or_build_window(app, import_window());
    timer.stop();
    trace_log::exit("import_markdown", "show_import_markdown", timer);
}

}  // namespace nivra::controller::frontend::import_markdown
