#include "render_core/html/css_values.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace nivra::css_values {
namespace {

bool is_ascii_letter(char c) noexcept {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool is_digit(char c) noexcept {
    return c >= '0' && c <= '9';
}

bool is_blank(char c) noexcept {
    return c == ' ' || c == '\t';
}

bool is_beyond_ascii(char c) noexcept {
    return static_cast<unsigned char>(c) >= 0x80;
}

bool equals_ignoring_case(std::string_view a, std::string_view b) noexcept {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) {
                   return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
               };
               return lower(x) == lower(y);
           });
}

bool is_one_of(std::string_view text, const auto& words) noexcept {
    return std::any_of(words.begin(), words.end(),
                       [text](std::string_view word) { return equals_ignoring_case(text, word); });
}

std::string_view trim_blanks(std::string_view text) noexcept {
    while (!text.empty() && is_blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && is_blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The absolute and relative sizes of the `font-size` property.
constexpr std::array<std::string_view, 11> size_keywords = {
    "xx-small", "x-small",   "small",  "medium",  "large", "x-large",
    "xx-large", "xxx-large", "larger", "smaller", "math",
};

// The length units of CSS Values and Units level 4.
constexpr std::array<std::string_view, 49> length_units = {
    "px",    "cm",    "mm",    "q",    "in",   "pt",    "pc",    "em",    "rem",   "ex",
    "rex",   "cap",   "rcap",  "ch",   "rch",  "ic",    "ric",   "lh",    "rlh",   "vw",
    "vh",    "vi",    "vb",    "vmin", "vmax", "svw",   "svh",   "svi",   "svb",   "svmin",
    "svmax", "lvw",   "lvh",   "lvi",  "lvb",  "lvmin", "lvmax", "dvw",   "dvh",   "dvi",
    "dvb",   "dvmin", "dvmax", "cqw",  "cqh",  "cqi",   "cqb",   "cqmin", "cqmax",
};

// Reads a CSS number at the start of the text: an optional sign, digits with an optional
// fraction (or a fraction alone), an optional exponent. Returns its length, 0 when there is
// none, and tells whether all its digits are zeros.
std::size_t number_length(std::string_view text, bool& zero) noexcept {
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        ++pos;
    }
    std::size_t digits = 0;
    zero = true;
    const auto read_digits = [&] {
        while (pos < text.size() && is_digit(text[pos])) {
            zero = zero && text[pos] == '0';
            ++pos;
            ++digits;
        }
    };
    read_digits();
    if (pos + 1 < text.size() && text[pos] == '.' && is_digit(text[pos + 1])) {
        ++pos;
        read_digits();
    }
    if (digits == 0) {
        return 0;
    }
    // An "e" starts an exponent only when digits follow it; otherwise it begins a unit
    // ("em", "ex").
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t exponent = pos + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) {
            ++exponent;
        }
        if (exponent < text.size() && is_digit(text[exponent])) {
            pos = exponent;
            while (pos < text.size() && is_digit(text[pos])) {
                ++pos;
            }
        }
    }
    return pos;
}

}  // namespace

bool is_font_family(std::string_view text) noexcept {
    bool named = false;
    for (const char c : text) {
        if (is_ascii_letter(c) || is_digit(c) || is_beyond_ascii(c)) {
            named = true;
        } else if (!is_blank(c) && c != '-' && c != ',' && c != '"' && c != '\'') {
            return false;
        }
    }
    return named;
}

bool is_font_size(std::string_view text) noexcept {
    text = trim_blanks(text);
    if (is_one_of(text, size_keywords)) {
        return true;
    }
    bool zero = false;
    const std::size_t number = number_length(text, zero);
    if (number == 0) {
        return false;
    }
    const std::string_view unit = text.substr(number);
    return unit == "%" || is_one_of(unit, length_units) || (unit.empty() && zero);
}

}  // namespace nivra::css_values
