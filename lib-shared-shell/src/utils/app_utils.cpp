/*
 * Finds the monitor at a window's stored position, asking for the primary one when that lookup
 * fails and logging each failed query.
 */
#include "shared_shell/utils/app_utils.h"

#include "shared/components/logging/logging.h"

namespace nivra::shared_shell::app_utils {

namespace {
constexpr std::string_view target = "shared_shell::utils::app_utils";
}

std::optional<shell::Monitor> monitor_at(const shell::AppHandle& app, const Window& window) {
    auto found = app.shell().monitor_from_point(window.x, window.y);
    if (found) {
        // May be empty: a lookup that succeeds without finding a monitor does not fall back to the
        // primary.
        return *found;
    }
    logging::error(target, "Error getting monitor for location: {}", found.error());
    auto primary = app.shell().primary_monitor();
    if (primary) {
        return *primary;
    }
    logging::error(target, "Error getting default monitor: {}", primary.error());
    return std::nullopt;
}

}  // namespace nivra::shared_shell::app_utils
