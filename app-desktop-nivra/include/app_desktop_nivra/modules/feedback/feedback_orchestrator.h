#pragma once

// The application's feedback step: sends the form through the feedback client and tells the
// user how it went in a message dialog it does not wait for. The form's e-mail and message
// never reach the log.

#include <expected>
#include <string_view>

#include "feedback/feedback_manager.h"
#include "window_shell/app_handle.h"

namespace nivra::feedback::feedback_orchestrator {

inline constexpr std::string_view log_target =
    "app_desktop_nivra_lib::modules::feedback::feedback_orchestrator";
inline constexpr std::string_view dialog_title = "Feeback - Send";

// Blocks for the POST.
std::expected<void, FeedbackError> send(const shell::AppHandle& app, const FeedbackManager& manager,
                                        const SubmitFeedback& form);

}  // namespace nivra::feedback::feedback_orchestrator
