/*
 * Attaches section offsets to parsed content and writes the content, its offsets and its errors as
 * debug text. The error message is built from the same debug form of the error list.
 */
#include "content/data/types/parsed_content.h"

#include "debug_writer.h"

namespace nivra {

// Callable only on an rvalue: the content is moved through to the result, so its node tree is not
// copied. The object it was called on is left moved from.
ParsedContent ParsedContent::with_offsets(SectionOffsets new_offsets) && {
    offsets = std::move(new_offsets);
    return std::move(*this);
}

std::string ParseError::fmt() const {
    std::string out = "Parse error: ";
    debug::write(out, errors);
    return out;
}

namespace {

void write_span(std::string& out, const std::pair<std::uint64_t, std::uint64_t>& span) {
    out += '(';
    debug::write(out, span.first);
    out += ", ";
    debug::write(out, span.second);
    out += ')';
}

}  // namespace

// The spans are written by hand as pairs: (3, 7) and (9, 12) give `hidden_spans: [(3, 7), (9,
// 12)]`.
void write_debug(std::string& out, const SectionOffsets& offsets) {
    out += "SectionOffsets { section_starts: ";
    debug::write(out, offsets.section_starts);
    out += ", hidden_spans: [";
    for (std::size_t i = 0; i < offsets.hidden_spans.size(); ++i) {
        out += i == 0 ? "" : ", ";
        write_span(out, offsets.hidden_spans[i]);
    }
    out += "] }";
}

void write_debug(std::string& out, const ParsedContent& content) {
    debug::Struct(out, "ParsedContent")
        .field("children", content.children)
        .field("errors", content.errors)
        .field("offsets", content.offsets)
        .field("metadata", content.metadata)
        .end();
}

void write_debug(std::string& out, const ParseError& error) {
    debug::Struct(out, "ParseError").field("errors", error.errors).end();
}

}  // namespace nivra
