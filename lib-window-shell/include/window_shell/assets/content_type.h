// The content type of an embedded file: by the key's extension, PNG by its signature.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace nivra::shell::assets {

// "application/octet-stream" for anything the front end does not ship.
std::string_view content_type(std::string_view key, std::span<const std::uint8_t> bytes);

}  // namespace nivra::shell::assets
