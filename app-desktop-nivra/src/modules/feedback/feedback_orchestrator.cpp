/*
 * Sends a feedback form through the manager and tells the user the outcome in a dialog. A failure
 * is logged and shown first and then still returned, so the caller can react to it without having
 * to show it again.
 */
#include "app_desktop_nivra/modules/feedback/feedback_orchestrator.h"

#include <string>

#include "shared/components/logging/logging.h"
#include "shared/utils/overloaded.h"
#include "shared_shell/utils/dialogs.h"

namespace nivra::feedback::feedback_orchestrator {

namespace {

void report_failure(const shell::AppHandle& app, const FeedbackError& error) {
    const std::string title(dialog_title);
    logging::error(log_target, "Feedback.send(): Failed: {}", error.to_string());
    // The visitor needs a handler for each kind of cause, so a new alternative in the variant
    // fails to compile until it gets its own message here.
    std::visit(Overloaded{
                   [&](const ValidationErrors& errors) {
                       // The general error line above is already written; this one adds the
                       // validation details at info level, as the user can correct the form and
                       // send again.
                       logging::info(log_target, "Feedback:send() - Failed validation: {}",
                                     errors.to_string());
                       shared_shell::dialogs::show_info_dialog(
                           app, title, "Please fix the following:\n\n" + data::join_lines(errors));
                   },
                   [&](const FeedbackRequestError& request) {
                       logging::error(log_target, "Feedback:send() - Failed, network error: {}",
                                      request.to_string());
                       // The dialog keeps to a general text, while the details of the request
                       // error go to the log only.
                       shared_shell::dialogs::show_error_dialog(
                           app, title, "Failed to send feedback - network issue. Try again later.");
                   },
               },
               error.cause);
}

}  // namespace

std::expected<void, FeedbackError> send(const shell::AppHandle& app, const FeedbackManager& manager,
                                        const SubmitFeedback& form) {
    auto sent = manager.send(form);
    if (!sent) {
        report_failure(app, sent.error());
        // The error was only read for the report, so the caller receives it intact.
        return sent;
    }
    shared_shell::dialogs::show_info_dialog(app, std::string(dialog_title),
                                            "Feedback sent. Thanks!");
    return {};
}

}  // namespace nivra::feedback::feedback_orchestrator
