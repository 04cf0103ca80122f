#pragma once

// Texts written into a page's init script as JavaScript string literals.

#include <optional>
#include <string>
#include <string_view>

namespace nivra::utils::js_string {

// Every character that would end or bend a literal between single or double quotes, or a
// line of script, as its escape: \b \t \n \f \r \" \' \\, other controls and U+007F as \uXXXX
// (upper-case digits), U+2028 and U+2029 as \u2028 and \u2029. Everything else unchanged.
std::string escape(std::string_view text);

// A double quote, the escaped text and a double quote.
std::string quoted(std::string_view text);

// The quoted text, or null for no value.
std::string quoted_or_null(const std::optional<std::string>& value);

}  // namespace nivra::utils::js_string
