#pragma once

// The feedback client: checks the user's form and posts it to the maker, reporting whether it
// went out. A send blocks for the whole POST, so callers run it where blocking is allowed.

#include <expected>
#include <string>

#include "shared/components/http/request_error.h"

namespace nivra::feedback {

struct SubmitFeedback {
    std::string email;
    std::string subject;
    std::string message;

    bool operator==(const SubmitFeedback&) const = default;
};

using FeedbackRequestError = https::RequestError;
using FeedbackError = https::SendError;

class FeedbackManager {
  public:
    virtual ~FeedbackManager() = default;

    virtual std::expected<void, FeedbackError> send(const SubmitFeedback& form) const = 0;
};

}  // namespace nivra::feedback
