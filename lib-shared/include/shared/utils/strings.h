#pragma once

// Small text predicates and transformations over UTF-8 text. "White space" is the Unicode
// White_Space property throughout; lower-casing is full Unicode lower-casing.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nivra::strings {

// --- Unicode primitives (decoding and encoding live in shared/utils/utf8.h) ----------

// The Unicode White_Space property.
bool is_white_space(char32_t code_point) noexcept;

// The text without white space at either end (a view into the same text).
std::string_view trim(std::string_view text) noexcept;
std::string_view trim_start(std::string_view text) noexcept;
std::string_view trim_end(std::string_view text) noexcept;

// Full Unicode lower-casing (root locale), with a fast path for ASCII text.
std::string to_lower(std::string_view text);

// --- Predicates and transformations --------------------------------------------------

bool is_integer(std::string_view text) noexcept;
bool is_greek(std::string_view text) noexcept;
bool is_ascii_alpha(std::string_view text) noexcept;
std::string strip_prefix_owned(std::string_view text, std::string_view prefix);
std::string strip_suffix_owned(std::string_view text, std::string_view suffix);
bool is_blank(std::string_view text) noexcept;
bool is_not_blank(std::string_view text) noexcept;
std::vector<std::string> non_blank(const std::vector<std::string>& texts);
std::string before_first_dot(std::string_view text);
// The number of line feeds in the text; parsers size their per-line tables from it, so it
// lets the library search for them rather than look at every byte.
std::size_t count_line_feeds(std::string_view text) noexcept;

// The smallest text that sorts after every lower-cased text beginning with the lower-cased
// prefix; " " for the empty prefix; none when the lower-cased prefix ends with U+10FFFF.
std::optional<std::string> successor(std::string_view prefix);

}  // namespace nivra::strings
