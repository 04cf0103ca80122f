/*
 * Keeps a trace scope alive around the inner send; the scope is never given the form.
 */
#include "feedback/feedback_manager_trace.h"

#include "shared/components/layers/layer_scope.h"

namespace nivra::feedback {

std::expected<void, FeedbackError> FeedbackManagerTrace::send(const SubmitFeedback& form) const {
    layer_scope::Trace scope("feedback_manager", "send");
    return inner_->send(form);
}

}  // namespace nivra::feedback
