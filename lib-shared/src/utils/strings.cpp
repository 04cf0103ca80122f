/*
 * Trims, lower-cases and tests UTF-8 text, with white space and case taken from Unicode and not
 * from the C locale. Trimming returns views into the caller's text, while the functions that
 * return strings make copies. The blank tests rest on trim_start, and successor rests on to_lower.
 * ICU supplies the white space property above ASCII and the case mapping for text that is not pure
 * ASCII.
 */
#include "shared/utils/strings.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "shared/utils/utf8.h"

namespace nivra::strings {

namespace {

// The bytes after the first in a UTF-8 character have the top bits 10: 0x82 masks to 0x80, while
// the lead byte 0xE2 masks to 0xC0.
constexpr bool is_continuation(unsigned char byte) noexcept {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

bool is_white_space(char32_t code_point) noexcept {
    if (code_point < 0x80) {
        return code_point == ' ' || (code_point >= 0x09 && code_point <= 0x0D);
    }
    // The bound comes first because ICU takes a signed value, and nothing above 0x10FFFF is a
    // character.
    return code_point <= 0x10FFFF && u_isUWhiteSpace(static_cast<UChar32>(code_point));
}

std::string_view trim_start(std::string_view text) noexcept {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t next = pos;
        if (!is_white_space(utf8::decode(text, next))) {
            break;
        }
        // Moves on only after white space is confirmed, so the first other character stays in the
        // result.
        pos = next;
    }
    return text.substr(pos);
}

// Walks backwards: the last character starts at most three continuation bytes before the
// end. Decoding forwards from there must land exactly on the end, otherwise the tail is
// not a whole valid character and so certainly not white space.
std::string_view trim_end(std::string_view text) noexcept {
    std::size_t end = text.size();
    while (end > 0) {
        // For "a" followed by U+3000 (E3 80 80) the end is 4 and start steps from 3 back to 1.
        // Decoding from there reaches 4, so the text is cut to 1.
        std::size_t start = end - 1;
        while (start > 0 && end - start < 4 &&
               is_continuation(static_cast<unsigned char>(text[start]))) {
            --start;
        }
        const std::string_view head = text.substr(0, end);
        std::size_t next = start;
        const char32_t code_point = utf8::decode(head, next);
        if (next != end || !is_white_space(code_point)) {
            break;
        }
        end = start;
    }
    return text.substr(0, end);
}

std::string_view trim(std::string_view text) noexcept {
    return trim_end(trim_start(text));
}

// Pure ASCII is lowered in place without ICU. The first byte from 0x80 up abandons that attempt,
// and the whole text is converted again from the original.
std::string to_lower(std::string_view text) {
    std::string out(text);
    bool ascii = true;
    for (char& c : out) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    if (ascii) {
        return out;
    }
    out.clear();
    // ICU strings hold at most 2^31 UTF-16 units; longer texts go in pieces cut before a
    // lead byte, so no character is split.
    constexpr std::size_t kPiece = std::size_t{1} << 28;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = std::min(text.size(), begin + kPiece);
        // Stopping at begin + 1 keeps each piece non-empty, so the loop advances even through a
        // run of stray continuation bytes.
        while (end < text.size() && end > begin + 1 &&
               is_continuation(static_cast<unsigned char>(text[end]))) {
            --end;
        }
        icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(
            icu::StringPiece(text.data() + begin, static_cast<std::int32_t>(end - begin)));
        // The root locale keeps the result the same on every machine; under a Turkish default, "I"
        // would become a dotless i.
        unicode.toLower(icu::Locale::getRoot());
        // This appends to out, which is how the pieces are joined.
        unicode.toUTF8String(out);
        begin = end;
    }
    return out;
}

// True for decimal text that fits a signed 64-bit integer, with one optional sign. Spaces and a
// sign alone are refused.
bool is_integer(std::string_view text) noexcept {
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty()) {
        return false;
    }
    // Accumulates negatively, since the negative range is one larger than the positive one.
    std::int64_t value = 0;
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return false;
        }
        const int digit = c - '0';
        // Tests before multiplying, since signed overflow is undefined. At -922337203685477580 a
        // further 8 gives exactly the minimum and passes, while a 9 is refused.
        if (value < (kMin + digit) / 10) {
            return false;
        }
        value = value * 10 - digit;
    }
    // Without a minus sign the minimum stands for 9223372036854775808, one more than the positive
    // range holds.
    return negative || value != kMin;
}

// Covers only the plain letters from alpha to omega in both cases, so an accented letter such as
// U+03AC fails. Empty text passes.
bool is_greek(std::string_view text) noexcept {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char32_t c = utf8::decode(text, pos);
        if (!((c >= 0x391 && c <= 0x3A9) || (c >= 0x3B1 && c <= 0x3C9))) {
            return false;
        }
    }
    return true;
}

// Empty text passes here too, since no character fails the test.
bool is_ascii_alpha(std::string_view text) noexcept {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

std::string strip_prefix_owned(std::string_view text, std::string_view prefix) {
    if (text.starts_with(prefix)) {
        text.remove_prefix(prefix.size());
    }
    return std::string(text);
}

std::string strip_suffix_owned(std::string_view text, std::string_view suffix) {
    if (text.ends_with(suffix)) {
        text.remove_suffix(suffix.size());
    }
    return std::string(text);
}

bool is_blank(std::string_view text) noexcept {
    return trim_start(text).empty();
}

bool is_not_blank(std::string_view text) noexcept {
    return !is_blank(text);
}

std::vector<std::string> non_blank(const std::vector<std::string>& texts) {
    std::vector<std::string> out;
    for (const auto& text : texts) {
        if (is_not_blank(text)) {
            out.push_back(text);
        }
    }
    return out;
}

std::string before_first_dot(std::string_view text) {
    // With no dot, find gives npos and the whole text is kept; a leading dot gives an empty
    // string.
    return std::string(text.substr(0, text.find('.')));
}

// For a non-empty prefix the result sorts, byte by byte, after every text that begins with the
// lower-cased prefix: "Ab" gives "ac".
std::optional<std::string> successor(std::string_view prefix) {
    if (prefix.empty()) {
        return " ";
    }
    std::string lower = to_lower(prefix);
    // Lower-cased text comes back as valid UTF-8, so the last character starts at the last
    // byte that is not a continuation byte.
    std::size_t start = lower.size() - 1;
    while (start > 0 && is_continuation(static_cast<unsigned char>(lower[start]))) {
        --start;
    }
    std::size_t pos = start;
    const char32_t last = utf8::decode(lower, pos);
    // The highest code point has no next one, and no shorter prefix is tried.
    if (last >= 0x10FFFF) {
        return std::nullopt;
    }
    lower.resize(start);
    // The code points from 0xD800 to 0xDFFF are surrogates, which UTF-8 cannot encode, so the step
    // after 0xD7FF jumps over them.
    utf8::append(lower, last == 0xD7FF ? 0xE000 : last + 1);
    return lower;
}

std::size_t count_line_feeds(std::string_view text) noexcept {
    std::size_t count = 0;
    const char* at = text.data();
    const char* const end = at + text.size();
    while (const void* found = std::memchr(at, '\n', static_cast<std::size_t>(end - at))) {
        // After a final line feed this equals end, and the next search covers zero bytes and finds
        // nothing.
        at = static_cast<const char*>(found) + 1;
        ++count;
    }
    return count;
}

}  // namespace nivra::strings
