/*
 * Converts a link between its three optional parts and one text, in which ":?" opens the filter
 * and ":#" the select. Writing puts the document first, unescaped, and escapes the other two;
 * parsing collects characters in a buffer and stores it whenever a marker opens another part. The
 * parts after the document may come in either order.
 */
#include "content/data/types/document_link.h"

#include "debug_writer.h"

namespace nivra {

std::string DocumentLink::to_link_text() const {
    std::string out;
    if (document) {
        out += *document;
    }
    if (filter) {
        out += ":?";
        out += escape_part(*filter);
    }
    if (select) {
        out += ":#";
        out += escape_part(*select);
    }
    return out;
}

// Escapes a colon only where it would read as a marker: `a:?b` becomes `a\:?b`, while `a:b` stays.
std::string DocumentLink::escape_part(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Without the doubling, a filter ending in a backslash would join the ":#" after it into
        // `\:`, and the select would be lost in the filter.
        if (c == '\\') {
            out += "\\\\";
        } else if (c == ':' && i + 1 < text.size() && (text[i + 1] == '?' || text[i + 1] == '#')) {
            out += "\\:";
        } else {
            out += c;
        }
    }
    return out;
}

DocumentLink DocumentLink::parse(std::string_view text) {
    enum class Field { document, filter, select };
    DocumentLink link;
    Field current = Field::document;
    std::string buffer;

    const auto result_of = [&link](Field part) -> std::optional<std::string>& {
        switch (part) {
            case Field::filter:
                return link.filter;
            case Field::select:
                return link.select;
            case Field::document:
                break;
        }
        return link.document;
    };
    // An empty part stays absent, so "a:?" gives no filter. The `clear` is needed because a
    // moved-from string has no guaranteed content.
    const auto store = [&] {
        if (!buffer.empty()) {
            result_of(current) = std::move(buffer);
            buffer.clear();
        }
    };
    // Opens a part at its marker, unless the marker names the current part or the part
    // already has a result: then the marker is text.
    const auto marker = [&](Field part, std::string_view marker_text) {
        // "a:#b:?c" gives select "b" and filter "c", but in "a:#b:#c" the second marker is text
        // and the select is "b:#c".
        if (current != part && !result_of(part)) {
            store();
            current = part;
        } else {
            buffer += marker_text;
        }
    };

    // Every character that matters here is ASCII, and no byte of a multi-byte UTF-8
    // sequence is ASCII, so walking bytes gives the same result as walking characters.
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        const bool has_next = i + 1 < text.size();
        if (c == ':' && has_next && next == '#') {
            marker(Field::select, ":#");
            i += 2;
        } else if (c == ':' && has_next && next == '?') {
            marker(Field::filter, ":?");
            i += 2;
        } else if (c == '\\' && has_next && next == ':') {
            // Consumes the colon together with its backslash, so a following "?" or "#" is read as
            // plain text.
            buffer += ':';
            i += 2;
        } else if (c == '\\' && has_next && next == '\\' && current != Field::document) {
            // Within the document part a double backslash falls through to the last branch and
            // keeps both characters, matching the unescaped writing.
            buffer += '\\';
            i += 2;
        } else {
            buffer += c;
            i += 1;
        }
    }
    store();
    return link;
}

void write_debug(std::string& out, const DocumentLink& link) {
    debug::Struct(out, "DocumentLink")
        .field("document", link.document)
        .field("filter", link.filter)
        .field("select", link.select)
        .end();
}

}  // namespace nivra
