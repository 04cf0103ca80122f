#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nivra::charset_decoder {

// The charset parameter of a Content-Type header value, without quotes; none when absent.
std::optional<std::string> charset_of(std::string_view content_type);

// The bytes decoded from the named charset into UTF-8. Without a charset, or with one that
// is not known, the bytes are read as UTF-8. Undecodable bytes become U+FFFD.
std::string decode(std::string_view bytes, const std::optional<std::string>& charset);

}  // namespace nivra::charset_decoder
