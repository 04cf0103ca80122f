/*
 * Holds the rules for the application's own URLs, for links that leave it, for drop positions and
 * for saved file names. The functions share no state and can be called in any order.
 */
#include "window_shell/app_scheme.h"

#include <filesystem>

namespace nivra::shell {

namespace {

// The page helpers take this much off y for a title bar that the web view does not have.
constexpr double title_bar_height = 32.0;

bool starts_with_lower(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t index = 0; index < prefix.size(); ++index) {
        char c = text[index];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != prefix[index]) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string app_url(std::string_view page) {
    std::string url(app_origin);
    url.push_back('/');
    url += page;
    return url;
}

bool is_app_origin(std::string_view uri) {
    if (!uri.starts_with(app_origin)) {
        return false;
    }
    // The origin must end here; without this check a longer host name that merely begins with the
    // origin would pass.
    const auto rest = uri.substr(app_origin.size());
    return rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#';
}

bool is_hand_off_link(std::string_view uri) {
    return starts_with_lower(uri, "http://") || starts_with_lower(uri, "https://") ||
           starts_with_lower(uri, "mailto:") || starts_with_lower(uri, "tel:");
}

// At zoom 2, the point (100, 100) becomes (50, 82). A zoom of zero or less counts as 1, which
// avoids dividing by zero.
LogicalPosition drop_position(double x, double y, double zoom) {
    if (zoom <= 0.0) {
        zoom = 1.0;
    }
    return LogicalPosition{x / zoom, y / zoom + title_bar_height};
}

std::string with_default_extension(std::string path, const std::optional<std::string>& extension) {
    if (!extension || extension->empty()) {
        return path;
    }
    // "notes" with "md" becomes "notes.md", while "notes.txt" stays. A name such as ".profile"
    // counts as having no extension.
    if (std::filesystem::path(path).extension().empty()) {
        path += '.';
        path += *extension;
    }
    return path;
}

}  // namespace nivra::shell
