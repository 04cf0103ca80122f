#pragma once

// Frames every send with the trace lines of "feedback_manager.send". The lines carry no
// details: the form's e-mail and message never reach the log.

#include <memory>

#include "feedback/feedback_manager.h"

namespace nivra::feedback {

class FeedbackManagerTrace final : public FeedbackManager {
  public:
    explicit FeedbackManagerTrace(std::unique_ptr<FeedbackManager> inner)
        : inner_(std::move(inner)) {}

    std::expected<void, FeedbackError> send(const SubmitFeedback& form) const override;

    const FeedbackManager& inner() const noexcept { return *inner_; }

  private:
    std::unique_ptr<FeedbackManager> inner_;
};

}  // namespace nivra::feedback
