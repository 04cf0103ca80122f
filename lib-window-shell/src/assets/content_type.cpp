/*
 * Picks a file's content type from the ending of its key, then from its leading bytes, and falls
 * back to a generic binary type. The ending wins, so a key in ".svg" is never checked for the PNG
 * signature.
 */
#include "window_shell/assets/content_type.h"

#include <algorithm>
#include <array>

namespace nivra::shell::assets {

namespace {

struct ByExtension {
    std::string_view extension;
    std::string_view type;
};

constexpr std::array<ByExtension, 5> by_extension{{
    {".html", "text/html"},
    {".js", "text/javascript"},
    {".css", "text/css"},
    {".svg", "image/svg+xml"},
    // Source maps are JSON; browsers' developer tools read them as such.
    {".map", "application/json"},
}};

constexpr std::array<std::uint8_t, 8> png_signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

}  // namespace

std::string_view content_type(std::string_view key, std::span<const std::uint8_t> bytes) {
    for (const auto& [extension, type] : by_extension) {
        if (key.ends_with(extension)) {
            return type;
        }
    }
    // The size test must come first, because std::equal reads eight bytes from the start.
    if (bytes.size() >= png_signature.size() &&
        std::equal(png_signature.begin(), png_signature.end(), bytes.begin())) {
        return "image/png";
    }
    return "application/octet-stream";
}

}  // namespace nivra::shell::assets
