/*
 * Writes an image source as one image tag. A web address is used as it stands; another location
 * gets the prefix of the relative or absolute rule in `ImageLocations` and is percent-encoded if
 * that rule marks it as an asset. The finished address passes through `append_safe_url` in both
 * cases.
 */
#include <string>
#include <string_view>

#include "content/data/types/source.h"
#include "render_core/html/html_element_renderers.h"
#include "render_core/html/html_text.h"
#include "render_core/renders/image_locations.h"
#include "shared/utils/urls.h"

namespace nivra {
namespace {

bool is_web_address(std::string_view location) noexcept {
    return location.starts_with("http://") || location.starts_with("https://");
}

// Appends the path with every segment percent-encoded and without a leading "/".
void append_asset_path(std::string_view path, std::string& out) {
    while (path.starts_with('/')) {
        path.remove_prefix(1);
    }
    // Encoding piece by piece keeps the slashes as separators: "/img/a b.png" becomes
    // "img/a%20b.png".
    while (true) {
        const std::size_t slash = path.find('/');
        urls::encode_component(path.substr(0, slash), out);
        if (slash == std::string_view::npos) {
            return;
        }
        out += '/';
        path.remove_prefix(slash + 1);
    }
}

}  // namespace

void RenderActualImage::render(const Source& source, const ImageLocations& locations,
                               std::string& out) const {
    const std::optional<std::string> location = source.location();
    // A source without a location leaves no trace in the output, not even an empty tag.
    if (!location) {
        return;
    }
    std::string address;
    if (is_web_address(*location)) {
        address = *location;
    } else {
        const bool absolute = location->starts_with('/');
        // An absolute path falls back to the relative rule when no absolute one is set.
        const ImageLocations::Rule& rule =
            absolute && locations.absolute ? *locations.absolute : locations.relative;
        address = rule.prefix;
        if (rule.asset) {
            append_asset_path(*location, address);
        } else {
            address += *location;
        }
    }
    out += "<img src=\"";
    html_text::append_safe_url(address, out);
    out += "\" />";
}

}  // namespace nivra
