#pragma once

// The three ways text reaches HTML output: element text, attribute values and addresses.

#include <string>
#include <string_view>

namespace nivra::html_text {

// Appends the text with exactly "&", "<" and ">" replaced by their entities; quotes and
// everything else stay as they are.
void append_escaped_text(std::string_view text, std::string& out);

// Appends the text for use inside a quoted attribute value: "&", "<", ">", '"' and "'"
// become "&amp;", "&lt;", "&gt;", "&quot;" and "&#39;".
void append_escaped_attribute(std::string_view text, std::string& out);

// True when a browser would read the address with the scheme "javascript", "vbscript" or
// "data": leading C0 controls and blanks are skipped, tab, line feed and carriage return are
// ignored anywhere, and letters compare without regard to case.
bool has_dangerous_scheme(std::string_view url) noexcept;

// Appends the address attribute-escaped, or nothing when its scheme is dangerous.
void append_safe_url(std::string_view url, std::string& out);

}  // namespace nivra::html_text
