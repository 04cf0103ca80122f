#pragma once

// The feedback client, registered as shared state for the feedback command. It has no
// operations until the feedback client exists.

namespace nivra::feedback {

class FeedbackManager {
  public:
    virtual ~FeedbackManager() = default;
};

}  // namespace nivra::feedback
