/*
 * Decodes a PNG with libpng's simplified interface in two steps, the header first and then the
 * pixels.
 */
#include "context/default_icon.h"

#include <png.h>

namespace nivra::context {

std::optional<shell::RgbaImage> decode_png(std::string_view bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        png_image_free(&image);
        return std::nullopt;
    }
    // The format must be set before the size is computed from it: 16 by 16 pixels at 4 bytes give
    // 1024.
    image.format = PNG_FORMAT_RGBA;
    shell::RgbaImage rgba{.width = image.width, .height = image.height, .pixels = {}};
    rgba.pixels.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgba.pixels.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return std::nullopt;
    }
    return rgba;
}

}  // namespace nivra::context
