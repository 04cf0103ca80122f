// The program's commands: names, where they run, their arguments in reading order, and their
// bodies.

#include <fmt/format.h>

#include "app_desktop_nivra/controller/frontend/all.h"
#include "app_desktop_nivra/controller/frontend/document/document.h"
#include "app_desktop_nivra/controller/frontend/document/documents.h"
#include "app_desktop_nivra/controller/frontend/feedback.h"
#include "app_desktop_nivra/controller/frontend/import_markdown.h"
#include "app_desktop_nivra/controller/frontend/main_window.h"
#include "app_desktop_nivra/controller/frontend/send_feedback.h"
#include "app_desktop_nivra/controller/frontend/system.h"
#include "app_desktop_nivra/controller/frontend/user_settings.h"
#include "app_desktop_nivra/invoke_handler.h"

namespace nivra::lib {

namespace {

namespace records = controller::frontend::records;
namespace system = controller::frontend::system;
namespace document = controller::frontend::document;

// The JSON text for a command that succeeded with nothing to return. It is a string_view, which
// does not convert to std::string implicitly, so bodies build the string explicitly.
constexpr std::string_view null_answer = "null";

// Wraps plain text as a JSON string value, so that a text reading null stays distinct from
// null_answer: one is quoted, the other is not.
std::string text_answer(const std::string& text) {
    return records::compact(nlohmann::ordered_json(text));
}

CommandResult log(const CommandCall& call) {
    // The qualified name matters: plain log here would name this command body, not the
    // controller's function.
    system::log(call.text("message"));
    return std::string(null_answer);
}

CommandResult log_error(const CommandCall& call) {
    system::log_error(call.text("message"));
    return std::string(null_answer);
}

CommandResult log_warning(const CommandCall& call) {
    system::log_warning(call.text("message"));
    return std::string(null_answer);
}

CommandResult log_trace(const CommandCall& call) {
    // Unlike the three bodies above, this one also needs the engine, so its table row lists the
    // engine argument after message.
    system::log_trace(call.engine(), call.text("message"));
    return std::string(null_answer);
}

CommandResult log_metric(const CommandCall& call) {
    // These keys are the argument names in the log_metric row; renaming one means changing both
    // places.
    system::log_metric(call.engine(), call.text("name"), call.u64("durationMs"));
    return std::string(null_answer);
}

CommandResult stop_metric(const CommandCall& call) {
    system::stop_metric(call.engine(), call.text("name"));
    return std::string(null_answer);
}

CommandResult log_and_clear_metrics(const CommandCall& call) {
    system::log_and_clear_metrics(call.engine());
    return std::string(null_answer);
}

CommandResult get_app_settings(const CommandCall& call) {
    return records::compact(records::to_json(system::get_app_settings(call.engine())));
}

CommandResult version(const CommandCall&) {
    return text_answer(system::version());
}

CommandResult display_version(const CommandCall&) {
    return text_answer(system::display_version());
}

CommandResult document_contents(const CommandCall& call) {
    // documents() and engine() have matching arguments in the row, unlike app() in the bodies
    // further down, which no row declares.
    return records::compact(
        document::document_contents(call.documents(), call.engine(), call.u64("documentId")));
}

CommandResult document_search(const CommandCall& call) {
    // The document's key is id here, not documentId as in the neighbouring commands, so the row
    // spells out its own argument instead of using the shared document_id.
    return records::compact(document::document_search(call.documents(), call.engine(),
                                                      call.u64("id"), call.text("search")));
}

CommandResult document_source(const CommandCall& call) {
    const auto path = document::document_source(call.app(), call.u64("documentId"));
    // An empty result answers null and counts as success, not as an error.
    return path ? text_answer(*path) : std::string(null_answer);
}

CommandResult load_and_display_documents(const CommandCall& call) {
    // The label comes with the call itself and has no row entry; paths and documentWindows do.
    const auto settings = controller::frontend::documents::load_and_display_documents(
        call.app(), call.document_windows(), call.texts("paths"), call.label());
    return settings ? records::compact(records::to_json(*settings)) : std::string(null_answer);
}

// Help documents, auxiliary windows and the main menu.

CommandResult help_answer(const std::expected<void, std::string>& shown) {
    // Shared by the two help commands: a failure's text becomes a JSON string in the error branch,
    // and success answers null.
    if (!shown) {
        return std::unexpected(nlohmann::json(shown.error()));
    }
    return std::string(null_answer);
}

CommandResult show_app_help(const CommandCall& call) {
    return help_answer(controller::frontend::all::show_app_help(call.app()));
}

CommandResult show_syntax_reference(const CommandCall& call) {
    return help_answer(controller::frontend::all::show_syntax_reference(call.app()));
}

CommandResult show_feedback(const CommandCall& call) {
    controller::frontend::feedback::show_feedback(call.app());
    return std::string(null_answer);
}

CommandResult show_import_markdown(const CommandCall& call) {
    controller::frontend::import_markdown::show_import_markdown(call.app());
    return std::string(null_answer);
}

CommandResult show_main_menu(const CommandCall& call) {
    controller::frontend::main_window::show_main_menu(call.app(), call.label());
    return std::string(null_answer);
}

// Opening documents, links, folders, the editor and web addresses; closing windows.

namespace all = controller::frontend::all;
using document_window::WrappedDocumentWindowManager;

// The document-window manager is shared state that no argument carries; a call made without
// it is rejected as a missing state is.
template <typename Work>
CommandResult with_window_manager(const CommandCall& call, Work work) {
    // Looked up before work runs, so a body's own argument reads do not happen when the manager is
    // absent. For open_new_window the rejection reads: state `WrappedDocumentWindowManager` of
    // command `open_new_window` is not registered.
    const auto manager = call.app().state<WrappedDocumentWindowManager>();
    if (!manager) {
        return std::unexpected(nlohmann::json(
            fmt::format("state `WrappedDocumentWindowManager` of command `{}` is not registered",
                        call.name())));
    }
    // The bodies capture the call by reference; that holds because work runs and finishes before
    // this function returns.
    return work(*manager);
}

// Same mapping as in load_and_display_documents: settings become their JSON record, no settings
// become null.
CommandResult settings_answer(const std::optional<records::DocumentSettings>& settings) {
    return settings ? records::compact(records::to_json(*settings)) : std::string(null_answer);
}

CommandResult open_document(const CommandCall& call) {
    return with_window_manager(call, [&](const auto& windows) -> CommandResult {
        // The call's label is passed on here; open_document_in_new_window leaves it out, and that
        // is the only difference in what the two hand over.
        return settings_answer(document::open_document(call.app(), windows, call.u64("documentId"),
                                                       call.record<DocumentLink>("link"),
                                                       call.label()));
    });
}

CommandResult open_document_in_new_window(const CommandCall& call) {
    return with_window_manager(call, [&](const auto& windows) -> CommandResult {
        return settings_answer(document::open_document_in_new_window(
            call.app(), windows, call.u64("documentId"), call.record<DocumentLink>("link")));
    });
}

CommandResult open_current_document_in_new_window(const CommandCall& call) {
    return with_window_manager(call, [&](const auto& windows) -> CommandResult {
        // The whole current document arrives as one record, in place of the id and link pair that
        // the two commands above take.
        document::open_current_document_in_new_window(
            call.app(), windows, call.record<records::CurrentDocument>("document"));
        return std::string(null_answer);
    });
}

CommandResult open_link(const CommandCall& call) {
    // link is plain text here, while open_document reads an argument of the same name as a
    // DocumentLink. The rows declare text and document_link accordingly, so a copied row needs its
    // kind checked.
    document::open_link(call.app(), call.u64("documentId"), call.text("link"));
    return std::string(null_answer);
}

CommandResult open_new_window(const CommandCall& call) {
    return with_window_manager(call, [&](const auto& windows) -> CommandResult {
        document::open_new_window(call.app(), windows);
        return std::string(null_answer);
    });
}

CommandResult open_document_folder(const CommandCall& call) {
    document::open_document_folder(call.app(), call.u64("documentId"));
    return std::string(null_answer);
}

CommandResult open_document_in_editor(const CommandCall& call) {
    document::open_document_in_editor(call.app(), call.u64("documentId"));
    return std::string(null_answer);
}

CommandResult open_url(const CommandCall& call) {
    all::open_url(call.app(), call.text("url"));
    return std::string(null_answer);
}

CommandResult document_close_window(const CommandCall& call) {
    return with_window_manager(call, [&](const auto& windows) -> CommandResult {
        // The window to close is identified by the call's label, so the row declares no arguments.
        document::document_close_window(call.app(), windows, call.label());
        return std::string(null_answer);
    });
}

CommandResult log_documents_internal_state(const CommandCall& call) {
    return with_window_manager(call, [&](const auto& windows) -> CommandResult {
        document::log_documents_internal_state(call.app(), windows);
        return std::string(null_answer);
    });
}

// The file dialogs, the markdown import and the clipboard conversion.

CommandResult new_file_interactive(const CommandCall& call) {
    controller::frontend::main_window::new_file_interactive(call.app());
    return std::string(null_answer);
}

CommandResult open_files_interactive(const CommandCall& call) {
    controller::frontend::main_window::open_files_interactive(call.app(), call.document_windows());
    return std::string(null_answer);
}

CommandResult import_markdown(const CommandCall& call) {
    // Spelled in full because import_markdown alone names this body, which shares its name with
    // both the namespace and the function.
    const auto imported =
        controller::frontend::import_markdown::import_markdown(call.app(), call.text("content"));
    if (!imported) {
        // The error is turned into JSON text and parsed back, so the rejection carries a
        // structured value. Passing the text directly would give the caller one string with JSON
        // inside it.
        return std::unexpected(
            nlohmann::json::parse(open::show_response::to_json_text(imported.error())));
    }
    return std::string(null_answer);
}

CommandResult convert_clipboard_markdown_to_nivra(const CommandCall& call) {
    // The result is declared in the if itself, so its error can be moved out below and nothing can
    // use it afterwards.
    if (auto converted = controller::frontend::all::convert_clipboard_markdown_to_nivra(call.app());
        !converted) {
        return std::unexpected(nlohmann::json(std::move(converted.error())));
    }
    return std::string(null_answer);
}

// The feedback client is looked up here rather than read as an argument: it is the one
// command that needs it.
CommandResult send_feedback(const CommandCall& call) {
    // The state is looked up by the FeedbackManager type, which is the type setup_shell registers
    // through app.manage; the message names it orchestrator.
    const auto orchestrator = call.app().state<feedback::FeedbackManager>();
    if (!orchestrator) {
        return std::unexpected(
            nlohmann::json("state `orchestrator` of command `send_feedback` is not registered"));
    }
    // controller::frontend::feedback is written out because it is a different namespace from the
    // feedback that holds FeedbackManager.
    auto sent = controller::frontend::feedback::send_feedback(
        call.app(), *orchestrator, call.record<records::SubmitFeedback>("submitFeedback"));
    if (!sent) {
        return std::unexpected(nlohmann::json(sent.error()));
    }
    return std::string(null_answer);
}

CommandResult save_user_settings(const CommandCall& call) {
    controller::frontend::user_settings::save_user_settings(
        call.app(), call.record<records::SubmitUserSettings>("settings"));
    return std::string(null_answer);
}

// Arguments that several rows share. The quoted text is the key a body passes to the call, so
// document_id and u64("documentId") have to change together.
constexpr Argument message{"message", ArgKind::text};
constexpr Argument name{"name", ArgKind::text};
constexpr Argument document_id{"documentId", ArgKind::u64};
constexpr Argument engine{"engine", ArgKind::engine};
constexpr Argument documents_state{"documentsState", ArgKind::documents};

// A row holds the command name, the way it runs, its arguments and its body. The argument list has
// its own order, which need not be the order in which the body passes the values on:
// document_search lists id and search first, then documentsState and engine, while its body hands
// over the documents and engine first. Logging, version and document reading rows are sync; window
// work runs on worker; the file dialogs, the markdown import and send_feedback are blocking. A new
// body has no effect until it has a row here.
std::vector<Command> build_table() {
    return {
        {"log", Run::sync, {message}, log},
        {"log_error", Run::sync, {message}, log_error},
        {"log_warning", Run::sync, {message}, log_warning},
        {"log_trace", Run::sync, {message, engine}, log_trace},
        {"log_metric", Run::sync, {name, {"durationMs", ArgKind::u64}, engine}, log_metric},
        {"stop_metric", Run::sync, {name, engine}, stop_metric},
        {"log_and_clear_metrics", Run::sync, {engine}, log_and_clear_metrics},
        {"get_app_settings", Run::sync, {engine}, get_app_settings},
        {"version", Run::sync, {}, version},
        {"display_version", Run::sync, {}, display_version},
        {"document_contents", Run::sync, {document_id, documents_state, engine}, document_contents},
        {"document_search",
         Run::sync,
         {{"id", ArgKind::u64}, {"search", ArgKind::text}, documents_state, engine},
         document_search},
        {"document_source", Run::sync, {document_id}, document_source},
        {"load_and_display_documents",
         Run::worker,
         {{"paths", ArgKind::texts}, {"documentWindows", ArgKind::document_windows}},
         load_and_display_documents},
        {"open_document",
         Run::worker,
         {document_id, {"link", ArgKind::document_link}},
         open_document},
        {"open_document_in_new_window",
         Run::worker,
         {document_id, {"link", ArgKind::document_link}},
         open_document_in_new_window},
        {"open_current_document_in_new_window",
         Run::worker,
         {{"document", ArgKind::current_document}},
         open_current_document_in_new_window},
        {"open_link", Run::worker, {document_id, {"link", ArgKind::text}}, open_link},
        {"open_new_window", Run::worker, {}, open_new_window},
        {"open_document_folder", Run::worker, {document_id}, open_document_folder},
        {"open_document_in_editor", Run::worker, {document_id}, open_document_in_editor},
        {"open_url", Run::worker, {{"url", ArgKind::text}}, open_url},
        {"document_close_window", Run::worker, {}, document_close_window},
        {"log_documents_internal_state", Run::worker, {}, log_documents_internal_state},
        {"new_file_interactive", Run::blocking, {}, new_file_interactive},
        {"open_files_interactive",
         Run::blocking,
         {{"documentWindows", ArgKind::document_windows}},
         open_files_interactive},
        {"import_markdown", Run::blocking, {{"content", ArgKind::text}}, import_markdown},
        {"convert_clipboard_markdown_to_nivra",
         Run::worker,
         {},
         convert_clipboard_markdown_to_nivra},
        {"save_user_settings",
         Run::worker,
         {{"settings", ArgKind::submit_user_settings}},
         save_user_settings},
        {"show_app_help", Run::worker, {}, show_app_help},
        {"show_syntax_reference", Run::worker, {}, show_syntax_reference},
        {"show_feedback", Run::worker, {}, show_feedback},
        {"show_import_markdown", Run::worker, {}, show_import_markdown},
        {"show_main_menu", Run::worker, {}, show_main_menu},
        {"send_feedback",
         Run::blocking,
         {{"submitFeedback", ArgKind::submit_feedback}},
         send_feedback},
    };
}

}  // namespace

// The table is built on the first call and kept for later ones, so callers get a reference to the
// same vector. Initialisation of a local static is thread-safe, so simultaneous first calls still
// build it once.
const std::vector<Command>& command_table() {
    static const std::vector<Command> table = build_table();
    return table;
}

}  // namespace nivra::lib
