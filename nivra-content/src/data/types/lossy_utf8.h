#pragma once

#include <string>
#include <string_view>

namespace nivra {

// The bytes read as UTF-8, each ill-formed sequence replaced by U+FFFD.
std::string lossy_utf8(std::string_view bytes);

}  // namespace nivra
