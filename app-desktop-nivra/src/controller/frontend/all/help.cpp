// The help and the syntax reference: documents in the markup language, installed with the
// program's resources and opened from there in a window of their own.

#include <stdexcept>

#include "app_desktop_nivra/controller/frontend/all.h"
#include "app_desktop_nivra/modules/document_window/manager/wrapped_document_window_manager.h"
#include "content/data/types/document_actual.h"
#include "shared/components/logging/logging.h"
#include "shared/components/trace/timer.h"
#include "shared/components/trace/trace_log.h"
#include "shared/utils/files.h"
#include "shared_shell/resource_path.h"
#include "shared_shell/utils/dialogs.h"

namespace nivra::controller::frontend::all {

namespace {

// Names this group of commands in the trace lines; the log lines use the longer log_target
// instead.
constexpr std::string_view object = "all";
constexpr std::string_view log_target = "app_desktop_nivra_lib::controller::frontend::all";

// The same words for both documents and both failures: the user can do nothing about which
// step failed, the log line tells the developer.
constexpr std::string_view failed_title = "Show Help";
constexpr std::string_view failed_message = "Failed to locate help document.";

// Handles the failure of the first step, finding the resources folder. The failure text comes back
// unchanged, so the caller can log, tell the user and build its error in a single expression.
std::string show_failed_on_locate_document_path(const shell::AppHandle& app,
                                                std::string_view description, std::string failure) {
    auto timer = Timer::start();
    trace_log::enter_inner(object, "show_failed_on_locate_document_path");
    // Logged before the next call, which moves the failure text away. The description completes
    // the sentence: "help" gives "Failed to open help document on locate path", followed by the
    // reason.
    logging::error(log_target, "Failed to open {} document on locate path: {}", description,
                   failure);
    auto shown = show_help_failed_message(app, std::move(failure));
    timer.stop();
    trace_log::exit_inner(object, "show_failed_on_locate_document_path", timer);
    return shown;
}

// The counterpart for the second step, reading and opening the document. It differs from the
// function above in its log line and trace name; the user sees the same dialog.
std::string show_failed_on_open_document(const shell::AppHandle& app, std::string_view description,
                                         std::string failure) {
    auto timer = Timer::start();
    trace_log::enter_inner(object, "show_failed_on_open_document");
    logging::error(log_target, "Failed to open {} document on open: {}", description, failure);
    auto shown = show_help_failed_message(app, std::move(failure));
    timer.stop();
    trace_log::exit_inner(object, "show_failed_on_open_document", timer);
    return shown;
}

// A missing manager is a mistake in the program's setup and not something the user can cause or
// mend, so it throws instead of joining the failures that end in the help dialog.
const document_window::WrappedDocumentWindowManager& document_windows(const shell::AppHandle& app) {
    const auto manager = app.state<document_window::WrappedDocumentWindowManager>();
    if (!manager) {
        throw std::logic_error("the document-window manager is not registered");
    }
    // Registered state lives until the process ends.
    return *manager;
}

// Shared body of the two public commands. The command name serves only the trace, the relative
// path picks the document and the description goes into the log lines. The outer enter and exit
// pair frames the inner ones written by show_resource_document.
std::expected<void, std::string> show_command(const shell::AppHandle& app, std::string_view command,
                                              std::string_view relative,
                                              std::string_view description) {
    auto timer = Timer::start();
    trace_log::enter(object, command);
    auto shown = show_resource_document(app, relative, description);
    timer.stop();
    trace_log::exit(object, command, timer);
    return shown;
}

}  // namespace

// The path is relative to the resources folder, which show_resource_document puts in front of it.
std::expected<void, std::string> show_app_help(const shell::AppHandle& app) {
    return show_command(app, "show_app_help", app_help_path, "help");
}

std::expected<void, std::string> show_syntax_reference(const shell::AppHandle& app) {
    return show_command(app, "show_syntax_reference", syntax_reference_path, "syntax reference");
}

// Works in two steps, finding the resources folder and then opening the document in a new window.
// By the time an error is returned it has been logged and shown to the user, so a caller need not
// show it again.
std::expected<void, std::string> show_resource_document(const shell::AppHandle& app,
                                                        std::string_view relative,
                                                        std::string_view description) {
    auto timer = Timer::start();
    trace_log::enter_inner(object, "show_resource_document");
    const auto folder = shared_shell::resource_path(app, "resources");
    // Covers the folder alone. A document that cannot be read shows up later, as the read error of
    // the opening.
    if (!folder) {
        return std::unexpected(
            show_failed_on_locate_document_path(app, description, folder.error()));
    }
    // The two empty values leave unset the filter and the selection that a document target can
    // carry, so the help opens whole.
    const DocumentActual document{Source(source::File{files::join_path(*folder, relative)}),
                                  std::nullopt, std::nullopt};
    const auto opened = document_windows(app).open_document_in_new_window(app, document);
    if (!opened) {
        // get_if gives null when the error holds another kind, which lets the check below tell the
        // two cases apart.
        const auto* read_error =
            std::get_if<document_window::document_open_error::ReadError>(&opened.error());
        // A file source only ever fails to be read; any other kind would be a broken manager.
        if (read_error == nullptr) {
            throw std::logic_error("opening a help document failed without a read error");
        }
        return std::unexpected(show_failed_on_open_document(
            app, description, document_window::to_string(*read_error)));
    }
    timer.stop();
    trace_log::exit_inner(object, "show_resource_document", timer);
    return {};
}

// Shows the fixed dialog and hands the failure back untouched. The text is not part of the dialog,
// so callers have to log it themselves beforehand.
std::string show_help_failed_message(const shell::AppHandle& app, std::string failure) {
    auto timer = Timer::start();
    trace_log::enter_inner(object, "show_help_failed_message");
    shared_shell::dialogs::show_info_dialog(app, std::string(failed_title),
                                            std::string(failed_message));
    timer.stop();
    trace_log::exit_inner(object, "show_help_failed_message", timer);
    return failure;
}

}  // namespace nivra::controller::frontend::all
