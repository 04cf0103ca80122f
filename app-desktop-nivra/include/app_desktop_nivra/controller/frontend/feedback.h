#pragma once

// The feedback window ("Nivra Feedback").

#include "window_shell/app_handle.h"

namespace nivra::controller::frontend::feedback {

// Opens the feedback window, or focuses the open one.
void show_feedback_with_ref(const shell::AppHandle& app);

// The pages' way to the same window: its own trace lines around the opener's.
void show_feedback(const shell::AppHandle& app);

}  // namespace nivra::controller::frontend::feedback
