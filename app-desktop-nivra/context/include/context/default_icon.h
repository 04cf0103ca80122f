// The icon a window shows when no other is set: the 16 by 16 application icon, compiled in.
#pragma once

#include <optional>
#include <string_view>

#include "window_shell/shell_context.h"

namespace nivra::context {

// The PNG file's bytes as the build embedded them.
std::string_view default_icon_png();

// RGBA, rows from the top; none when the bytes are not a PNG that libpng reads.
std::optional<shell::RgbaImage> decode_png(std::string_view bytes);

}  // namespace nivra::context
