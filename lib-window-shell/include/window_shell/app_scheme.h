// The app scheme under which the embedded pages are served, and the checks that keep the
// bridge to pages of that origin.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "window_shell/types.h"

namespace nivra::shell {

inline constexpr std::string_view app_scheme = "nivra-app";
inline constexpr std::string_view app_origin = "nivra-app://localhost";

// The address of a page path ("main", "page/about.html").
std::string app_url(std::string_view page);

// Whether the address lies on the app origin: "nivra-app://localhost" followed by nothing,
// "/", "?" or "#".
bool is_app_origin(std::string_view uri);

// Whether a link address may be handed to the system's handler: http, https, mailto, tel.
bool is_hand_off_link(std::string_view uri);

// A drop position as the page sees it: widget pixels to CSS pixels, and y moved down by the
// title bar that the page's drop helpers take off.
LogicalPosition drop_position(double x, double y, double zoom);

// The chosen save path with the default extension added when it has none.
std::string with_default_extension(std::string path, const std::optional<std::string>& extension);

}  // namespace nivra::shell
