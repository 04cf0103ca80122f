#pragma once

// The standard base64 alphabet with padding (RFC 4648, section 4).

#include <string>
#include <string_view>

namespace nivra::encoding {

std::string base64(std::string_view bytes);

}  // namespace nivra::encoding
