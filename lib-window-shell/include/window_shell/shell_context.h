// What the application hands the window shell when it builds it: the page scheme's server,
// the content policy and the command allow-list. The application builds it from its generated
// configuration; tests build small ones of their own.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "window_shell/scheme.h"

namespace nivra::shell {

// A decoded RGBA image (rows top to bottom, 4 bytes a pixel).
struct RgbaImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> pixels;
};

struct ShellContext {
    // The product name, used for the GLib program name and window classes.
    std::string app_name;
    // Serves the "nivra-app" scheme: the embedded front-end files with their content policy.
    SchemeHandler serve_app;
    // Whether a window with this label may call this shell operation (for example "event.listen").
    // Program commands are never checked against it.
    std::function<bool(std::string_view label, std::string_view operation)> is_allowed;
    // The default icon of every window, if any.
    std::optional<RgbaImage> default_icon;
};

}  // namespace nivra::shell
