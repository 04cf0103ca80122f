/*
 * Rewrites text for output in two ways. spaces_to_plus returns a changed copy of the same length,
 * while debug_quote appends a quoted and escaped form to the caller's string, one code point at a
 * time.
 */
#include "content/utils/text.h"

#include <fmt/format.h>

#include "shared/utils/utf8.h"

namespace nivra::text {

std::string spaces_to_plus(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // Comparing bytes is enough, since an ASCII byte never occurs inside a multi-byte UTF-8
        // sequence.
        if (c == ' ' || c == '\n') {
            c = '+';
        }
    }
    return out;
}

void debug_quote(std::string& out, std::string_view text) {
    out += '"';
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char32_t c = utf8::decode(text, pos);
        switch (c) {
            case U'"':
                out += "\\\"";
                break;
            case U'\\':
                out += "\\\\";
                break;
            case U'\n':
                out += "\\n";
                break;
            case U'\r':
                out += "\\r";
                break;
            case U'\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
                    fmt::format_to(std::back_inserter(out), "\\u{{{:x}}}",
                                   static_cast<std::uint32_t>(c));
                } else {
                    utf8::append(out, c);
                }
        }
    }
    out += '"';
}

}  // namespace nivra::text
