#pragma once

// The client's core: validates the form, then posts it with a client of its own. It keeps
// nothing between sends, so several may run at once.

#include <chrono>
#include <optional>
#include <string>

#include "feedback/feedback_manager.h"
#include "shared/types/app_info.h"
#include "shared/utils/system_info.h"

namespace nivra::feedback {

class FeedbackManagerCore final : public FeedbackManager {
  public:
    // `ca_file` replaces the system's roots (tests).
    FeedbackManagerCore(AppInfo app, SystemInfo system, std::string endpoint,
                        std::chrono::milliseconds timeout,
                        std::optional<std::string> ca_file = std::nullopt)
        : app_(std::move(app)),
          system_(std::move(system)),
          endpoint_(std::move(endpoint)),
          timeout_(timeout),
          ca_file_(std::move(ca_file)) {}

    // The e-mail must be an address and the message not blank; the subject is free.
    std::expected<void, FeedbackError> send(const SubmitFeedback& form) const override;

  private:
    AppInfo app_;
    SystemInfo system_;
    std::string endpoint_;
    std::chrono::milliseconds timeout_;
    std::optional<std::string> ca_file_;
};

}  // namespace nivra::feedback
