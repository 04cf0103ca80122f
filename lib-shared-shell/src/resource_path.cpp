/*
 * Turns a path relative to the application's resource folder into a full path. If the folder is
 * unavailable, the error text carries the shell's reason and the requested path.
 */
#include "shared_shell/resource_path.h"

#include <fmt/format.h>

#include "shared/utils/files.h"

namespace nivra::shared_shell {

std::expected<std::string, std::string> resource_path(const shell::AppHandle& app,
                                                      std::string_view relative) {
    const auto folder = app.shell().resource_dir();
    if (!folder) {
        return std::unexpected(
            fmt::format("Resource not found: {} - for '{}'", folder.error(), relative));
    }
    return files::join_path(*folder, relative);
}

}  // namespace nivra::shared_shell
