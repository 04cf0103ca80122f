#pragma once

// The command "send_feedback": the feedback page's form, sent on the blocking pool.

#include <expected>
#include <string>

#include "app_desktop_nivra/controller/frontend/records.h"
#include "feedback/feedback_manager.h"
#include "window_shell/app_handle.h"

namespace nivra::controller::frontend::feedback {

// On failure the rejection text, "Send Error: " and the failure's text. Blocks for the POST.
std::expected<void, std::string> send_feedback(const shell::AppHandle& app,
                                               const nivra::feedback::FeedbackManager& orchestrator,
                                               const records::SubmitFeedback& form);

}  // namespace nivra::controller::frontend::feedback
