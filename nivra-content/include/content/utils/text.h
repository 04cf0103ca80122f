#pragma once

// Small text conversions of the content library.

#include <string>
#include <string_view>

namespace nivra::text {

// A copy with every blank (U+0020) and every line feed replaced by "+"; other white space
// stays. Attribute values placed into URLs of the HTML templates go through it.
std::string spaces_to_plus(std::string_view text);

// Appends the text in double quotes with `\"`, `\\`, `\n`, `\r` and `\t` escaped and every
// other control character written as `\u{1b}`. An ill-formed UTF-8 sequence is written as
// U+FFFD. The debug texts and the parse-error text use it.
void debug_quote(std::string& out, std::string_view text);

}  // namespace nivra::text
