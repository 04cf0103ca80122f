#pragma once

// What the program knows about itself.

#include <string>

#include "shared/types/app_info.h"

namespace nivra::lib {

// The built-in identity: Nivra 1.0.0-89, profile beta, build 89. Nothing comes from the
// environment.
AppInfo create_app_info();

// The name followed by " (Beta)".
std::string display_title(const AppInfo& info);

}  // namespace nivra::lib
