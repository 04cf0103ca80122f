#pragma once

// Paths inside the application's resource folder.

#include <expected>
#include <string>
#include <string_view>

#include "window_shell/app_handle.h"

namespace nivra::shared_shell {

// The absolute path of the relative path inside the resource folder, or
// "Resource not found: <why> - for '<path>'".
std::expected<std::string, std::string> resource_path(const shell::AppHandle& app,
                                                      std::string_view relative);

}  // namespace nivra::shared_shell
