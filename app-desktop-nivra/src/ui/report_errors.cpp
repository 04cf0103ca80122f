/*
 * Shows the errors met while opening documents in one dialog. Both show functions return without a
 * dialog when the two lists are empty, and both take their text from open_errors_text. One calls
 * the dialog directly; the other hands it to a task on the app's runtime, for callers that should
 * not wait for it.
 */
#include "app_desktop_nivra/ui/report_errors.h"

#include "shared/components/trace/timer.h"
#include "shared/components/trace/trace_log.h"
#include "shared_shell/utils/dialogs.h"

namespace nivra::ui::report_errors {

namespace {
constexpr std::string_view object = "report_errors";
}

// Link errors come first, then read errors, whatever order they arose in. With one link error L
// and one read error S at path P, the text is "L", "Read error: S" and " at path: P" on three
// lines. There is no newline at the end, and two empty lists give an empty text.
std::string open_errors_text(std::span<const ReadError> read_failures,
                             std::span<const LinkError> link_errors) {
    std::string text;
    for (const auto& error : link_errors) {
        if (!text.empty()) {
            text += '\n';
        }
        text += error.to_string();
    }
    std::string reads;
    for (const auto& failure : read_failures) {
        if (!reads.empty()) {
            reads += '\n';
        }
        reads += "Read error: ";
        reads += failure.source.to_string();
        reads += "\n at path: ";
        reads += failure.path;
    }
    if (read_failures.empty()) {
        return text;
    }
    if (text.empty()) {
        return reads;
    }
    return text + '\n' + reads;
}

void show_open_errors_if_any(const shell::AppHandle& app, std::span<const ReadError> read_failures,
                             std::span<const LinkError> link_errors) {
    auto timer = Timer::start();
    trace_log::enter_inner(object, "show_open_errors_if_any");
    if (read_failures.empty() && link_errors.empty()) {
        return;
    }
    shared_shell::dialogs::show_error_dialog(app, std::string(dialog_title),
                                             open_errors_text(read_failures, link_errors));
    timer.stop();
    trace_log::exit_inner(object, "show_open_errors_if_any", timer);
}

void show_open_errors_if_any_spawned(const shell::AppHandle& app,
                                     std::vector<ReadError> read_failures,
                                     std::vector<LinkError> link_errors) {
    auto timer = Timer::start();
    trace_log::enter_inner(object, "show_open_errors_if_any_spawned");
    if (read_failures.empty() && link_errors.empty()) {
        return;
    }
    auto text = open_errors_text(read_failures, link_errors);
    // The task owns copies of the handle and the text, so it needs neither the caller's reference
    // nor the two lists once this function has returned.
    app.runtime().spawn([app, text = std::move(text)] {
        shared_shell::dialogs::show_error_dialog(app, std::string(dialog_title), text);
    });
    timer.stop();
    trace_log::exit_inner(object, "show_open_errors_if_any_spawned", timer);
}

}  // namespace nivra::ui::report_errors
