#pragma once

// Checks and repairs of UTF-8 text that arrives from outside (files, web bodies, paths).

#include <string>
#include <string_view>

namespace nivra::utf8_text {

// True when every byte belongs to a well-formed UTF-8 sequence (no overlongs, surrogates or
// values above U+10FFFF).
bool is_valid(std::string_view text) noexcept;

// The text with every ill-formed sequence replaced by U+FFFD, one per maximal subpart.
std::string to_valid(std::string_view text);

}  // namespace nivra::utf8_text
