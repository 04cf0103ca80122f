#include "shared/utils/utf8.h"

#include <cstdint>
#include <utility>

#include "shared/utils/byte_scan.h"

namespace nivra::utf8 {

namespace {

// Not a code point: what `next` gives for an ill-formed sequence, so that a genuine U+FFFD
// in the text is never taken for a repair.
constexpr char32_t kIllFormed = 0xFFFFFFFF;

constexpr bool is_continuation(unsigned char byte) noexcept {
    return (byte & 0xC0) == 0x80;
}

// Follows the well-formed sequences of table 3-7: the second byte's range depends on the
// lead byte, which rules out overlong forms, surrogates and values above U+10FFFF. A sequence
// that breaks off is ill-formed over the bytes read so far (its maximal subpart), and the
// byte that broke it off starts the next sequence.
char32_t next(std::string_view text, std::size_t& pos) noexcept {
    const std::size_t size = text.size();
    if (pos >= size) {
        pos = size;
        return kIllFormed;
    }
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }

    std::size_t length = 0;
    unsigned char low = 0x80;  // allowed range of the second byte
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) {
            low = 0xA0;
        } else if (lead == 0xED) {
            high = 0x9F;
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) {
            low = 0x90;
        } else if (lead == 0xF4) {
            high = 0x8F;
        }
    } else {
        ++pos;
        return kIllFormed;
    }

    char32_t code_point = lead & (0x7F >> length);
    std::size_t at = pos + 1;
    for (std::size_t i = 1; i < length; ++i, ++at) {
        if (at >= size) {
            pos = at;
            return kIllFormed;
        }
        const auto byte = static_cast<unsigned char>(text[at]);
        const bool fits = i == 1 ? (byte >= low && byte <= high) : is_continuation(byte);
        if (!fits) {
            pos = at;
            return kIllFormed;
        }
        code_point = (code_point << 6) | (byte & 0x3F);
    }
    pos = at;
    return code_point;
}

// The length of the run of ASCII bytes that starts at `pos`.
std::size_t ascii_run(std::string_view text, std::size_t pos) noexcept {
    return byte_scan::find_first_non_ascii(text.data(), pos, text.size()) - pos;
}

// Whether a well-formed two-byte sequence starts at `pos`. Those carry the accented letters of
// Latin scripts, Greek and Cyrillic, the most common characters beyond ASCII, so the check
// takes them without decoding.
bool is_two_byte_sequence(std::string_view text, std::size_t pos) noexcept {
    const auto lead = static_cast<unsigned char>(text[pos]);
    return lead >= 0xC2 && lead <= 0xDF && pos + 1 < text.size() &&
           is_continuation(static_cast<unsigned char>(text[pos + 1]));
}

}  // namespace

char32_t decode(std::string_view text, std::size_t& pos) noexcept {
    const char32_t code_point = next(text, pos);
    return code_point == kIllFormed ? replacement : code_point;
}

std::optional<std::size_t> first_invalid(std::string_view text) noexcept {
    std::size_t pos = ascii_run(text, 0);
    while (pos < text.size()) {
        const std::size_t start = pos;
        if (is_two_byte_sequence(text, pos)) {
            pos += 2;
        } else if (next(text, pos) == kIllFormed) {
            return start;
        }
        pos += ascii_run(text, pos);
    }
    return std::nullopt;
}

std::optional<std::string> repaired(std::string_view text) {
    const std::optional<std::size_t> invalid = first_invalid(text);
    if (!invalid) {
        return std::nullopt;
    }
    std::string out;
    out.reserve(text.size() + 2);
    out.append(text.substr(0, *invalid));
    std::size_t pos = *invalid;
    while (pos < text.size()) {
        append(out, decode(text, pos));
        const std::size_t run = ascii_run(text, pos);
        out.append(text.substr(pos, run));
        pos += run;
    }
    return out;
}

std::string to_valid(std::string_view text) {
    std::optional<std::string> repair = repaired(text);
    return repair ? std::move(*repair) : std::string(text);
}

void detail::append_multibyte(std::string& out, char32_t code_point) {
    if (code_point > 0x10FFFF || (code_point >= 0xD800 && code_point <= 0xDFFF)) {
        code_point = replacement;
    }
    if (code_point < 0x80) {
        out.push_back(static_cast<char>(code_point));
    } else if (code_point < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code_point >> 6)));
        out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    } else if (code_point < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code_point >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code_point >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code_point >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    }
}

}  // namespace nivra::utf8
