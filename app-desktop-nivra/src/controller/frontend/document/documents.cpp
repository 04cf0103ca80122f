/*
 * Opens a list of paths for one window and returns the settings of the first document that opened.
 * Paths that fail to resolve do not stop the others: both kinds of error are gathered and reported
 * together after the opening.
 */
#include "app_desktop_nivra/controller/frontend/document/documents.h"

#include <fmt/format.h>

#include "app_desktop_nivra/ui/report_errors.h"
#include "document_manager/utils/source_links.h"
#include "shared/components/logging/logging.h"
#include "shared/components/trace/timer.h"
#include "shared/components/trace/trace_log.h"

namespace nivra::controller::frontend::documents {

namespace {
constexpr std::string_view object = "back.documents";
constexpr std::string_view operation = "load_document";
}  // namespace

std::optional<records::DocumentSettings> load_and_display_documents(
    const shell::AppHandle& app, document_window::DocumentWindowsPort& windows,
    const std::vector<std::string>& paths, const std::string& label) {
    auto timer = Timer::start();
    trace_log::enter(object, operation);
    logging::debug(log_target, "  paths: {}", fmt::join(paths, ", "));

    auto resolved = source_links::resolve_from_current_dir(paths);
    // Moves out the documents alone; resolved.errors is still needed by the report below.
    auto result = windows.open_documents(app, std::move(resolved.actuals), label);
    ui::report_errors::show_open_errors_if_any(app, result.errors, resolved.errors);

    std::optional<records::DocumentSettings> answer;
    // Empty when nothing opened. Further opened documents are not part of the answer.
    if (!result.opened.empty()) {
        answer = records::DocumentSettings{result.opened.front().details, {}};
    }
    timer.stop();
    trace_log::exit(object, operation, timer);
    return answer;
}

}  // namespace nivra::controller::frontend::documents
