/*
 * Passes a submitted feedback form on to the orchestrator and reduces the outcome to success or a
 * text starting with "Send Error: ", timing and tracing the call on the way.
 */
#include "app_desktop_nivra/controller/frontend/send_feedback.h"

#include "app_desktop_nivra/modules/feedback/feedback_orchestrator.h"
#include "shared/components/trace/timer.h"
#include "shared/components/trace/trace_log.h"

namespace nivra::controller::frontend::feedback {

std::expected<void, std::string> send_feedback(const shell::AppHandle& app,
                                               const nivra::feedback::FeedbackManager& orchestrator,
                                               const records::SubmitFeedback& form) {
    auto timer = Timer::start();
    trace_log::enter("feedback", "send_feedback");
    auto sent = nivra::feedback::feedback_orchestrator::send(
        app, orchestrator, nivra::feedback::SubmitFeedback{form.email, form.subject, form.message});
    // Starts out as success, since a default-constructed expected holds a value. Only a failed
    // send overwrites it, which lets both outcomes run through the timer and exit trace.
    std::expected<void, std::string> answer;
    if (!sent) {
        answer = std::unexpected("Send Error: " + sent.error().to_string());
    }
    timer.stop();
    trace_log::exit("feedback", "send_feedback", timer);
    return answer;
}

}  // namespace nivra::controller::frontend::feedback
