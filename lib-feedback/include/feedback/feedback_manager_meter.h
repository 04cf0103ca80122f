/*
 * Wraps another manager and adds timing to its send, passing the form and the result through
 * unchanged.
 */
#pragma once

// Times every send, the POST included, as "feedback_manager.send".

#include <memory>

#include "feedback/feedback_manager.h"
#include "shared/components/metrics/metrics.h"

namespace nivra::feedback {

class FeedbackManagerMeter final : public FeedbackManager {
  public:
    FeedbackManagerMeter(std::unique_ptr<FeedbackManager> inner, SharedMetrics metrics)
        : inner_(std::move(inner)), metrics_(std::move(metrics)) {}

    std::expected<void, FeedbackError> send(const SubmitFeedback& form) const override;

    // Lets a caller look through to the wrapped layer; the reference is valid only while this
    // object lives.
    const FeedbackManager& inner() const noexcept { return *inner_; }

  private:
    std::unique_ptr<FeedbackManager> inner_;
    SharedMetrics metrics_;
};

}  // namespace nivra::feedback
