/*
 * Escapes text for the different places it can take in the markup: a text node, raw content, an
 * attribute value or a metadata entry. Each place has its own set of special characters, so the
 * append functions are not interchangeable. They work byte by byte, which suits UTF-8 because the
 * escaped characters are ASCII and cannot occur inside a multi-byte sequence. Results are added to
 * the caller's string, and what is already there stays untouched.
 */
#include "markup_text.h"

#include "shared/utils/strings.h"
#include "shared/utils/utf8.h"

namespace nivra::nivra_render_markup::markup_text {

bool has_white_space(std::string_view text) noexcept {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const unsigned char byte = static_cast<unsigned char>(text[pos]);
        // Only the ASCII blanks and control characters among the bytes below 0x80 are white
        // space; decoding is needed for the rest.
        if (byte < 0x80) {
            // The range from tab to carriage return also covers line feed, vertical tab and form
            // feed.
            if (byte == ' ' || (byte >= '\t' && byte <= '\r')) {
                return true;
            }
            ++pos;
            continue;
        }
        // The loop relies on decode to move pos past the character it reads.
        if (strings::is_white_space(utf8::decode(text, pos))) {
            return true;
        }
    }
    return false;
}

void append_text(std::string_view text, std::string& out) {
    // Testing the first character is enough: line ends inside the text are escaped below, so no
    // later "@" or "#" can come to stand at the start of a line. "#1 <b" becomes "\#1 \<b".
    if (!text.empty() && (text.front() == '@' || text.front() == '#')) {
        out += '\\';
    }
    for (const char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '<':
                out += "\\<";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
}

void append_raw_text(std::string_view text, std::string& out) {
    for (const char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '<') {
            out += "\\<";
        } else {
            out += c;
        }
    }
}

void append_string_value(std::string_view text, std::string& out) {
    if (text.empty()) {
        return;
    }
    // Decided before the loop because the opening quote comes first. The escapes below apply with
    // or without quotes: a>b is written bare as a\>b, while a b goes into double quotes.
    const bool quoted =
        text.front() == '\'' || text.find('<') != std::string_view::npos || has_white_space(text);
    if (quoted) {
        out += '"';
    }
    for (const char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            case '>':
                out += "\\>";
                break;
            case '<':
                out += "\\<";
                break;
            default:
                out += c;
        }
    }
    if (quoted) {
        out += '"';
    }
}

void append_image_location(const Source& source, std::string& out) {
    const std::optional<std::string> location = source.location();
    // Returning before the blank is written keeps a missing location from leaving "<image >".
    if (!location) {
        return;
    }
    out += ' ';
    append_string_value(*location, out);
}

void append_metadata_block(const Metadata& metadata, std::string_view element, std::string& out) {
    const auto entries = metadata.sorted_entries();
    if (entries.empty()) {
        return;
    }
    out += '<';
    out += element;
    out += '>';
    // One entry gives "<meta>a: 1<>"; two give "<meta>", then "a: 1" and "b: 2" on their own
    // lines, then "<>".
    const bool one_line = entries.size() == 1;
    if (!one_line) {
        out += '\n';
    }
    for (const auto& [key, value] : entries) {
        append_raw_text(key, out);
        out += ": ";
        append_raw_text(value, out);
        if (!one_line) {
            out += '\n';
        }
    }
    // The closing line feed leaves the output at the start of a line, so start_on_own_line and
    // RenderTaglineLine then add nothing of their own.
    out += "<>\n";
}

}  // namespace nivra::nivra_render_markup::markup_text
