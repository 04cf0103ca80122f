/*
 * Checks UTF-8 with ICU and repairs it. to_valid copies valid text as it is and otherwise decodes
 * and re-encodes it piece by piece.
 */
#include "utils/utf8_text.h"

#include <cstdint>

#include <unicode/utf8.h>

#include "shared/utils/strings.h"

namespace nivra::utf8_text {

bool is_valid(std::string_view text) noexcept {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int64_t>(text.size());
    std::int64_t pos = 0;
    while (pos < length) {
        if (bytes[pos] < 0x80) {
            ++pos;
            continue;
        }
        UChar32 code_point = 0;
        // Moves pos past the sequence it reads and gives a negative value if that is ill-formed.
        U8_NEXT(bytes, pos, length, code_point);
        if (code_point < 0) {
            return false;
        }
    }
    return true;
}

std::string to_valid(std::string_view text) {
    if (is_valid(text)) {
        return std::string(text);
    }
    std::string out;
    // Leaves some room to grow, since U+FFFD takes three bytes and may replace a single one.
    out.reserve(text.size() + 16);
    std::size_t pos = 0;
    while (pos < text.size()) {
        strings::append_utf8(out, strings::decode_utf8(text, pos));
    }
    return out;
}

}  // namespace nivra::utf8_text
