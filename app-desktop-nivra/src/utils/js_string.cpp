/*
 * Turns text into JavaScript string literals. escape does the work byte by byte, quoted adds the
 * double quotes, and quoted_or_null gives the bare word null for a missing value. Bytes of UTF-8
 * characters other than the two separators are copied unchanged.
 */
#include "app_desktop_nivra/utils/js_string.h"

#include <fmt/format.h>

namespace nivra::utils::js_string {

namespace {

// U+2028 and U+2029 in UTF-8: E2 80 A8 and E2 80 A9.
constexpr std::string_view line_separator = "\xE2\x80\xA8";
constexpr std::string_view paragraph_separator = "\xE2\x80\xA9";

}  // namespace

std::string escape(std::string_view text) {
    std::string escaped;
    // A lower bound: no escape is shorter than the bytes it replaces, except that the string still
    // grows by itself when more are needed.
    escaped.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char c = text[index];
        // In these cases continue moves the for loop to the next byte, while break just leaves the
        // switch for the checks below.
        switch (c) {
            case '\b':
                escaped += "\\b";
                continue;
            case '\t':
                escaped += "\\t";
                continue;
            case '\n':
                escaped += "\\n";
                continue;
            case '\f':
                escaped += "\\f";
                continue;
            case '\r':
                escaped += "\\r";
                continue;
            case '"':
                escaped += "\\\"";
                continue;
            // Both kinds of quote are escaped, so the result fits between either.
            case '\'':
                escaped += "\\'";
                continue;
            case '\\':
                escaped += "\\\\";
                continue;
            default:
                break;
        }
        // Where char is signed, a byte such as 0xE2 is negative and would pass the test for less
        // than 0x20, so it is compared as unsigned.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            escaped += fmt::format("\\u{:04X}", static_cast<unsigned>(byte));
            continue;
        }
        const auto rest = text.substr(index);
        if (rest.starts_with(line_separator) || rest.starts_with(paragraph_separator)) {
            escaped += rest.starts_with(line_separator) ? "\\u2028" : "\\u2029";
            // The separator has three bytes. This skips two, and the loop's own increment skips
            // the third.
            index += line_separator.size() - 1;
            continue;
        }
        escaped += c;
    }
    return escaped;
}

std::string quoted(std::string_view text) {
    return "\"" + escape(text) + "\"";
}

std::string quoted_or_null(const std::optional<std::string>& value) {
    // Qualified: for a std::string argument, lookup by argument type would also find
    // std::quoted wherever <iomanip> is included, and prefer it.
    return value ? js_string::quoted(*value) : std::string("null");
}

}  // namespace nivra::utils::js_string
