/*
 * Works out the number a list starts at from the block's second attribute. An integer is returned
 * as it is; a string goes through text_start, which tries a decimal number, then ASCII letters,
 * then Greek letters, and falls back to 1. There is no result when the second attribute is absent
 * or of another kind.
 */
#include "content/utils/block.h"

#include <charconv>

#include "shared/utils/strings.h"
#include "shared/utils/utf8.h"

namespace nivra::block {
namespace {

// Unsigned arithmetic, so that long texts wrap instead of overflowing.
std::int64_t ascii_letters_value(std::string_view letters) {
    std::uint64_t value = 0;
    for (const char c : letters) {
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        // There is no zero digit, as a counts 1 and z counts 26: "z" gives 26 and "aa" gives 1 *
        // 26 + 1 = 27. The caller must pass ASCII letters only.
        value = value * 26 + static_cast<std::uint64_t>(lower - 'a' + 1);
    }
    return static_cast<std::int64_t>(value);
}

std::int64_t greek_letters_value(std::string_view letters) {
    constexpr char32_t small_before_alpha = U'\u03B0';
    constexpr char32_t capital_offset = U'\u03B1' - U'\u0391';
    std::uint64_t value = 0;
    std::size_t pos = 0;
    while (pos < letters.size()) {
        char32_t c = utf8::decode(letters, pos);
        // Capitals lie 0x20 below their small letters, so the shift makes case irrelevant: U+0391
        // becomes U+03B1, which counts 1.
        if (c <= U'\u03A9') {
            c += capital_offset;
        }
        value = value * 23 + static_cast<std::uint64_t>(c - small_before_alpha);
    }
    return static_cast<std::int64_t>(value);
}

std::int64_t text_start(std::string_view text) {
    const std::string_view trimmed = strings::trim(text);
    if (trimmed.empty()) {
        return 1;
    }
    if (strings::is_integer(trimmed)) {
        // from_chars refuses a leading "+"; is_integer allows exactly one.
        const std::string_view digits = trimmed.starts_with('+') ? trimmed.substr(1) : trimmed;
        std::int64_t value = 1;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // A number too large for 64 bits makes from_chars report an error, and the list then
        // starts at 1.
        return error == std::errc() && end == digits.data() + digits.size() ? value : 1;
    }
    if (strings::is_ascii_alpha(trimmed)) {
        return ascii_letters_value(trimmed);
    }
    if (strings::is_greek(trimmed)) {
        return greek_letters_value(trimmed);
    }
    return 1;
}

}  // namespace

std::optional<std::int64_t> list_start(const Block& block) {
    if (!block.attributes || block.attributes->size() < 2) {
        return std::nullopt;
    }
    const Value& second = (*block.attributes)[1];
    if (const auto* integer = std::get_if<std::int64_t>(&second)) {
        return *integer;
    }
    if (const auto* text = std::get_if<Box<value::String>>(&second)) {
        return text_start((*text)->text);
    }
    return std::nullopt;
}

}  // namespace nivra::block
