/*
 * Holds a named timing scope across the inner send, so it ends only after the result exists.
 */
#include "feedback/feedback_manager_meter.h"

#include "shared/components/layers/layer_scope.h"

namespace nivra::feedback {

std::expected<void, FeedbackError> FeedbackManagerMeter::send(const SubmitFeedback& form) const {
    layer_scope::Meter scope(metrics_, "feedback_manager.send");
    return inner_->send(form);
}

}  // namespace nivra::feedback
