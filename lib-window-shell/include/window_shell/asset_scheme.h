// The asset scheme: local images for rendered documents. A file's address is
// "asset://localhost/" followed by its absolute path with each segment percent-encoded
// ("asset://localhost/docs/a%20b.png"). Only regular files of an image type are served.
#pragma once

#include <string>
#include <string_view>

#include "window_shell/scheme.h"

namespace nivra::shell {

inline constexpr std::string_view asset_scheme = "asset";
inline constexpr std::string_view asset_base = "asset://localhost/";

// The asset address of an absolute path.
std::string asset_url(std::string_view absolute_path);

// Serves the request path (as the URL has it, still percent-encoded): the decoded,
// canonical path's bytes when it names a regular png, jpeg, gif, webp, svg, bmp or ico
// file; 404 otherwise.
SchemeResponse serve_asset(std::string_view request_path);

}  // namespace nivra::shell
