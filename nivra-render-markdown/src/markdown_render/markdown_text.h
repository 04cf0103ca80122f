#pragma once

#include <string>
#include <string_view>

namespace nivra::markdown_text {

// Appends the text with a backslash before "*", "[", "\", "]", "_" and "`".
void append_escaped(std::string_view text, std::string& out);

// True when the text holds a Unicode white-space character; ill-formed UTF-8 is not white
// space.
bool has_white_space(std::string_view text);

// Appends the address, between "<" and ">" when it holds white space.
void append_address(std::string_view address, std::string& out);

}  // namespace nivra::markdown_text
