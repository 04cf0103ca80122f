// What a custom URL scheme of the window shell answers for one request. The app scheme's
// serving function and the asset scheme produce these; the GTK shell turns them into WebKit
// scheme responses, and browser tests serve the same bytes from their own server.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nivra::shell {

struct SchemeResponse {
    int status = 200;
    std::string content_type;
    // Extra response headers in the order they are sent (for example the content policy).
    std::vector<std::pair<std::string, std::string>> headers;
    std::vector<std::uint8_t> body;
};

// Answers a request for `path` (the URL's path, percent-decoded, beginning with "/").
using SchemeHandler = std::function<SchemeResponse(std::string_view path)>;

}  // namespace nivra::shell
