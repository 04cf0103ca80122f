// The program's commands: names, where they run, their arguments in reading order, and the
// bodies that exist so far.

#include "app_desktop_nivra/controller/frontend/document/document.h"
#include "app_desktop_nivra/controller/frontend/document/documents.h"
#include "app_desktop_nivra/controller/frontend/system.h"
#include "app_desktop_nivra/controller/frontend/user_settings.h"
#include "app_desktop_nivra/invoke_handler.h"

namespace nivra::lib {

namespace {

namespace records = controller::frontend::records;
namespace system = controller::frontend::system;
namespace document = controller::frontend::document;

constexpr std::string_view null_answer = "null";

std::string text_answer(const std::string& text) {
    return records::compact(nlohmann::ordered_json(text));
}

CommandResult log(const CommandCall& call) {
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
    system::log_trace(call.engine(), call.text("message"));
    return std::string(null_answer);
}

CommandResult log_metric(const CommandCall& call) {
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
    return records::compact(
        document::document_contents(call.documents(), call.engine(), call.u64("documentId")));
}

CommandResult document_search(const CommandCall& call) {
    return records::compact(document::document_search(call.documents(), call.engine(),
                                                      call.u64("id"), call.text("search")));
}

CommandResult document_source(const CommandCall& call) {
    const auto path = document::document_source(call.app(), call.u64("documentId"));
    return path ? text_answer(*path) : std::string(null_answer);
}

CommandResult load_and_display_documents(const CommandCall& call) {
    const auto settings = controller::frontend::documents::load_and_display_documents(
        call.app(), call.document_windows(), call.texts("paths"), call.label());
    return settings ? records::compact(records::to_json(*settings)) : std::string(null_answer);
}

CommandResult save_user_settings(const CommandCall& call) {
    controller::frontend::user_settings::save_user_settings(
        call.app(), call.record<records::SubmitUserSettings>("settings"));
    return std::string(null_answer);
}

constexpr Argument message{"message", ArgKind::text};
constexpr Argument name{"name", ArgKind::text};
constexpr Argument document_id{"documentId", ArgKind::u64};
constexpr Argument engine{"engine", ArgKind::engine};
constexpr Argument documents_state{"documentsState", ArgKind::documents};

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
        {"open_document", Run::worker, {document_id, {"link", ArgKind::document_link}}},
        {"open_document_in_new_window",
         Run::worker,
         {document_id, {"link", ArgKind::document_link}}},
        {"open_current_document_in_new_window",
         Run::worker,
         {{"document", ArgKind::current_document}}},
        {"open_link", Run::worker, {document_id, {"link", ArgKind::text}}},
        {"open_new_window", Run::worker, {}},
        {"open_document_folder", Run::worker, {document_id}},
        {"open_document_in_editor", Run::worker, {document_id}},
        {"open_url", Run::worker, {{"url", ArgKind::text}}},
        {"document_close_window", Run::worker, {}},
        {"log_documents_internal_state", Run::worker, {}},
        {"new_file_interactive", Run::blocking, {}},
        {"open_files_interactive", Run::blocking, {}},
        {"import_markdown", Run::blocking, {{"content", ArgKind::text}}},
        {"convert_clipboard_markdown_to_nivra", Run::worker, {}},
        {"save_user_settings",
         Run::worker,
         {{"settings", ArgKind::submit_user_settings}},
         save_user_settings},
        {"show_app_help", Run::worker, {}},
        {"show_syntax_reference", Run::worker, {}},
        {"show_feedback", Run::worker, {}},
        {"show_import_markdown", Run::worker, {}},
        {"show_main_menu", Run::worker, {}},
        {"send_feedback", Run::blocking, {{"submitFeedback", ArgKind::submit_feedback}}},
    };
}

}  // namespace

const std::vector<Command>& command_table() {
    static const std::vector<Command> table = build_table();
    return table;
}

}  // namespace nivra::lib
