#pragma once

// UTF-8 for the whole tree: one decoder, the validity check and the lossy repair built on it,
// and the encoder. Text from outside (files, web bodies, paths, decrypted bytes) is checked
// or repaired here; every other UTF-8 loop reads through `decode`.
//
// Well-formed means the sequences of the Unicode Standard's table 3-7: no overlong forms, no
// surrogates, nothing above U+10FFFF, nothing cut off. A repair replaces each ill-formed
// "maximal subpart" by one U+FFFD, as the standard recommends and as browsers do.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nivra::utf8 {

inline constexpr char32_t replacement = 0xFFFD;

// Decodes the sequence at `pos` and moves `pos` past it. An ill-formed sequence gives
// U+FFFD and moves past its maximal subpart; nothing is read at or past the end of the
// text. At or past the end it gives U+FFFD and moves `pos` to the end.
char32_t decode(std::string_view text, std::size_t& pos) noexcept;

// The offset of the first ill-formed sequence; none when the whole text is well-formed.
std::optional<std::size_t> first_invalid(std::string_view text) noexcept;

inline bool is_valid(std::string_view text) noexcept {
    return !first_invalid(text).has_value();
}

// The text with each ill-formed sequence replaced by U+FFFD; none when it is already valid,
// the common case, which then costs one scan and no copy.
std::optional<std::string> repaired(std::string_view text);

// The same as a text of its own: the repair, or a copy of text that is already valid.
std::string to_valid(std::string_view text);

namespace detail {
void append_multibyte(std::string& out, char32_t code_point);
}

// Appends the encoding of a Unicode scalar value; anything else (a surrogate, a value above
// U+10FFFF) becomes U+FFFD. ASCII is handled inline: per-character loops append it most.
inline void append(std::string& out, char32_t code_point) {
    if (code_point < 0x80) {
        out.push_back(static_cast<char>(code_point));
    } else {
        detail::append_multibyte(out, code_point);
    }
}

// The length of a code point's encoding: 1 below U+0080, 2 below U+0800, 3 below U+10000,
// otherwise 4.
constexpr std::uint64_t encoded_length(char32_t code_point) noexcept {
    if (code_point < 0x80) {
        return 1;
    }
    if (code_point < 0x800) {
        return 2;
    }
    if (code_point < 0x10000) {
        return 3;
    }
    return 4;
}

}  // namespace nivra::utf8
