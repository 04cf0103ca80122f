/*
 * Escapes text and wraps addresses for markdown, appending the result to the caller's string.
 */
#include "markdown_text.h"

#include <unicode/uchar.h>

#include "shared/utils/utf8.h"

namespace nivra::markdown_text {

// Copies the run before each special character, then a backslash and the character itself, so
// "a*b" gains one backslash before the star. The specials are ASCII, so a search by bytes cannot
// split a UTF-8 sequence.
void append_escaped(std::string_view text, std::string& out) {
    constexpr std::string_view specials = "*[\\]_`";
    std::size_t start = 0;
    while (true) {
        const std::size_t pos = text.find_first_of(specials, start);
        if (pos == std::string_view::npos) {
            out.append(text.substr(start));
            return;
        }
        out.append(text.substr(start, pos - start));
        out += '\\';
        out += text[pos];
        start = pos + 1;
    }
}

bool has_white_space(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Ill-formed sequences decode to U+FFFD, which is not white space.
        const char32_t code_point = utf8::decode(text, pos);
        if (u_isUWhiteSpace(static_cast<UChar32>(code_point))) {
            return true;
        }
    }
    return false;
}

void append_address(std::string_view address, std::string& out) {
    // White space would otherwise end the address inside a markdown link.
    if (has_white_space(address)) {
        out += '<';
        out += address;
        out += '>';
    } else {
        out += address;
    }
}

}  // namespace nivra::markdown_text
