#pragma once

// The monitor under a stored window placement, with the primary monitor as the fallback
// when the lookup fails. Failures are logged under "shared_shell::utils::app_utils".

#include <optional>

#include "shared/types/window.h"
#include "window_shell/app_handle.h"

namespace nivra::shared_shell::app_utils {

// The monitor that contains the placement's (x, y); none when no monitor does. Only a failed
// lookup falls back to the primary monitor.
std::optional<shell::Monitor> monitor_at(const shell::AppHandle& app, const Window& window);

}  // namespace nivra::shared_shell::app_utils
