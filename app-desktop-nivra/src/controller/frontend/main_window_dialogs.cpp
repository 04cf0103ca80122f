// Creating a new document and opening existing ones through the native file dialogs.

#include "app_desktop_nivra/controller/frontend/main_window.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "app_desktop_nivra/app/wrapped_app_arc.h"
#include "app_desktop_nivra/modules/document_window/manager/wrapped_document_window_manager.h"
#include "app_desktop_nivra/modules/open/open.h"
#include "shared/components/logging/logging.h"
#include "shared/components/trace/timer.h"
#include "shared/components/trace/trace_log.h"
#include "shared/utils/urls.h"
#include "shared_shell/utils/dialogs.h"
#include "utils/required_state.h"

namespace nivra::controller::frontend::main_window {

namespace {

// The commands trace under the menu's category, their failure step under the module's.
constexpr std::string_view command_object = "main_windows";
constexpr std::string_view step_object = "main_window";
constexpr std::string_view error_step = "show_new_file_error";

constexpr std::string_view filter_name = "Nivra files";
// Without it, a typed "notes" would be created as a file the reader takes for plain text.
constexpr std::string_view default_extension = "nivra";

namespace open_error = document_window::document_open_error;

// Only two extensions are offered here, fewer than when opening, since this dialog names a file
// that is about to be written.
shell::SaveFileDialog new_file_dialog(std::string folder) {
    return shell::SaveFileDialog{
        .title = "Create Nivra Document",
        .filters = {{std::string(filter_name), {"nivra", "md"}}},
        .folder = std::move(folder),
        .file_name = "New.nivra",
        .default_extension = std::string(default_extension),
    };
}

// Several files may be picked at once, which is why the answer is a list and
// open_files_interactive works on a vector of targets.
shell::OpenFilesDialog open_files_dialog(std::string folder) {
    return shell::OpenFilesDialog{
        .title = "Open Nivra Document",
        .filters = {{std::string(filter_name),
                     {"nivra", "niv", "md", "markdown", "log", "logs", "txt", "text"}}},
        .folder = std::move(folder),
        .multiple = true,
    };
}

// A dialog that could not be shown is logged and counts as one the user cancelled: nothing
// was chosen.
template <typename T>
std::optional<T> chosen_or_none(shell::Result<std::optional<T>> answer, std::string_view dialog) {
    // Two layers are peeled apart here: the outer result says whether the dialog could be shown,
    // the inner optional whether the user chose something. The callers then have a single empty
    // case to test.
    if (!answer) {
        logging::error(log_target, "Failed to show the {} dialog: {}", dialog, answer.error());
        return std::nullopt;
    }
    return std::move(*answer);
}

// Gives the dialog text for each kind of failure through std::visit. Every alternative of
// DocumentOpenError needs an overload here, so adding one to the variant stops the build until its
// message is written.
struct NewFileMessage {
    std::string operator()(const open_error::InvalidKind& failure) const {
        return "Invalid path kind: " + failure.kind;
    }
    std::string operator()(const open_error::InvalidPath& failure) const {
        return "The path is invalid: " + failure.path;
    }
    std::string operator()(const open_error::ReadError& failure) const {
        return fmt::format("Failed to read the document at {}: {}", failure.path,
                           failure.source.to_string());
    }
    std::string operator()(const open_error::WriteError& failure) const {
        return fmt::format("Failed to write the document at {}: {}", failure.path, failure.reason);
    }
};

}  // namespace

// Sorts a dialog's answer by its URL scheme. No scheme means a plain path, kept as it is; http and
// https stay URLs; a file URL is turned back into a path by the shell, so that later code sees the
// same kind of source as for a plain path.
Source source_of_chosen_path(shell::Shell& shell, const std::string& chosen) {
    const auto scheme = urls::scheme_of(chosen);
    if (!scheme) {
        return source::File{chosen};
    }
    if (*scheme == "http" || *scheme == "https") {
        return source::Http{chosen};
    }
    if (*scheme == "file") {
        if (auto path = shell.file_url_to_path(chosen)) {
            return source::File{std::move(*path)};
        }
    }
    // Reached by any other scheme, and by a file URL the shell could not turn into a path.
    return source::None{};
}

// Asks for a path, creates the document there, remembers its folder for the next dialog and opens
// the document in the editor. Each step depends on the one before, and a cancelled dialog or a
// failed creation returns early without the exit trace.
void new_file_interactive(const shell::AppHandle& app) {
    auto timer = Timer::start();
    trace_log::enter(command_object, "new_file_interactive");
    const auto wrapped_app = utils::required_state<app::WrappedAppArc>(app, "App");
    const auto manager =
        utils::required_state<document_window::WrappedDocumentWindowManager>(app, "window manager");

    // The dialog starts in the remembered documents directory, which a successful run of either
    // command updates below.
    const auto chosen = chosen_or_none(
        app.shell().save_file(new_file_dialog(wrapped_app->documents_directory())), "new file");
    if (!chosen) {
        return;
    }
    // Kept as a const local because its source is read again after the document has been created,
    // to find the folder.
    const DocumentActual target{source_of_chosen_path(app.shell(), *chosen), {}, {}};
    const auto created = manager->new_document(app, std::nullopt, target);
    if (!created) {
        show_new_file_error(app, created.error());
        return;
    }
    // Both the remembered directory and the editor step depend on the source having a parent
    // folder, as does the exit trace.
    if (const auto folder = target.source.parent()) {
        wrapped_app->set_documents_directory(*folder);
        open::open_document_in_editor(app, created->details.id);
        timer.stop();
        trace_log::exit(command_object, "new_file_interactive", timer);
    }
}

// Opens all chosen files in one call to the given port. The documents directory is updated only
// when that call reports no errors, so one unreadable file among several leaves the remembered
// folder as it was.
void open_files_interactive(const shell::AppHandle& app,
                            document_window::DocumentWindowsPort& windows) {
    auto timer = Timer::start();
    trace_log::enter(command_object, "open_files_interactive");
    const auto wrapped_app = utils::required_state<app::WrappedAppArc>(app, "App");

    const auto chosen = chosen_or_none(
        app.shell().pick_files(open_files_dialog(wrapped_app->documents_directory())),
        "open files");
    // An empty list is treated like a cancelled dialog. The test also guarantees that targets has
    // at least one element when front() is called on it below.
    if (!chosen || chosen->empty()) {
        return;
    }
    std::vector<DocumentActual> targets;
    targets.reserve(chosen->size());
    // The targets keep the order of the dialog's answer, so the front one is the first file listed
    // there.
    for (const auto& path : *chosen) {
        targets.push_back(DocumentActual{source_of_chosen_path(app.shell(), path), {}, {}});
    }
    // This copy must be taken before the next statement moves the vector away; calling front()
    // afterwards could read from an empty vector.
    const auto first = targets.front().source;
    const auto result = windows.open_documents(app, std::move(targets), std::nullopt);
    if (!result.errors.empty()) {
        show_new_file_error(app, result.errors);
        return;
    }
    // When the choice spans several folders, the folder of the first file is the one remembered.
    if (const auto folder = first.parent()) {
        wrapped_app->set_documents_directory(*folder);
        timer.stop();
        trace_log::exit(command_object, "open_files_interactive", timer);
    }
}

// Used when creating a document fails. The log receives the failure value itself, while the dialog
// shows the sentence NewFileMessage makes for its kind.
void show_new_file_error(const shell::AppHandle& app,
                         const document_window::DocumentOpenError& failure) {
    auto timer = Timer::start();
    trace_log::enter_inner(step_object, error_step);
    logging::error(log_target, "Failed to create new document: {}", failure);
    shared_shell::dialogs::show_info_dialog(
        app, "Couldn't Create New Document",
        "Failed to create new document: " + std::visit(NewFileMessage{}, failure));
    timer.stop();
    trace_log::exit_inner(step_object, error_step, timer);
}

// Used when opening fails. All errors are gathered into one dialog, so the user is not met with a
// separate dialog for each file.
void show_new_file_error(const shell::AppHandle& app,
                         const std::vector<open_error::ReadError>& errors) {
    auto timer = Timer::start();
    trace_log::enter_inner(step_object, error_step);
    logging::error(log_target, "Failed to open documents: [{}]", fmt::join(errors, ", "));
    // Each failure adds a line with its path alone. Errors for a.md and b.md give the heading
    // followed by "- Failed to read the document at: a.md" and the same line for b.md.
    std::string text = "Failed to open documents:\n";
    for (const auto& failure : errors) {
        text += fmt::format("- Failed to read the document at: {}\n", failure.path);
    }
    shared_shell::dialogs::show_info_dialog(app, "Couldn't Open Documents", text);
    timer.stop();
    trace_log::exit_inner(step_object, error_step, timer);
}

}  // namespace nivra::controller::frontend::main_window
