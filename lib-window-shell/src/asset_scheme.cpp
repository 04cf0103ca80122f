/*
 * Turns absolute file paths into asset URLs and answers requests for such paths with the file's
 * bytes. A request is decoded, resolved to a real file, matched against the image types and then
 * read whole into memory; a failed check on the way gives the same empty 404, so the page cannot
 * tell the reasons apart.
 */
#include "window_shell/asset_scheme.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "shared/utils/urls.h"

namespace nivra::shell {

namespace {

struct ImageType {
    std::string_view extension;
    std::string_view content_type;
};

constexpr ImageType image_types[] = {
    {".png", "image/png"}, {".jpg", "image/jpeg"},   {".jpeg", "image/jpeg"},
    {".gif", "image/gif"}, {".webp", "image/webp"},  {".svg", "image/svg+xml"},
    {".bmp", "image/bmp"}, {".ico", "image/x-icon"},
};

// Lowers the extension before comparing, so "PHOTO.PNG" matches ".png"; an unlisted extension
// gives no type, which serve_asset answers with 404.
std::optional<std::string_view> image_type(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& type : image_types) {
        if (type.extension == extension) {
            return type.content_type;
        }
    }
    return std::nullopt;
}

SchemeResponse not_found() {
    SchemeResponse response;
    response.status = 404;
    response.content_type = "text/plain";
    return response;
}

}  // namespace

// Encodes each segment separately so that the slashes between them stay literal: "/pics/a.png"
// adds "pics", "/" and "a.png" to the base.
std::string asset_url(std::string_view absolute_path) {
    std::string url(asset_base);
    std::size_t start = absolute_path.starts_with('/') ? 1 : 0;
    while (start <= absolute_path.size()) {
        // After the last slash find() returns npos; min() turns that into the text's length, which
        // ends the loop.
        const auto end = std::min(absolute_path.find('/', start), absolute_path.size());
        urls::encode_component(absolute_path.substr(start, end - start), url);
        if (end == absolute_path.size()) {
            break;
        }
        url.push_back('/');
        start = end + 1;
    }
    return url;
}

SchemeResponse serve_asset(std::string_view request_path) {
    const std::filesystem::path requested = urls::decode(request_path);
    if (!requested.is_absolute()) {
        return not_found();
    }
    std::error_code error;
    // Resolves symbolic links and ".." first, so the type check sees the real target: a link
    // "a.png" to "notes.txt" is refused. A missing file sets the error instead of throwing.
    const auto path = std::filesystem::canonical(requested, error);
    if (error || !std::filesystem::is_regular_file(path, error)) {
        return not_found();
    }
    const auto type = image_type(path);
    if (!type) {
        return not_found();
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return not_found();
    }
    SchemeResponse response;
    response.content_type = std::string(*type);
    response.body.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return response;
}

}  // namespace nivra::shell
