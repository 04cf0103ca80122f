/*
 * Writes the small pieces from which element templates are made, each resolved against the
 * attributes of the element being rendered. Static text goes out as it stands, while values taken
 * from attributes or content are attribute-escaped on the way. ElementFragment can also take the
 * enclosed content in place of an attribute; HtmlFragment instead has a piece that prepares its
 * value for a URL. Both have a debug form, which the template classes use to print themselves.
 */
#include "render_core/renders/element_fragment.h"

#include "attribute_text.h"
#include "content/utils/text.h"
#include "render_core/html/html_text.h"
#include "shared/utils/overloaded.h"

namespace nivra {
namespace {

// The test has to come before the first append, because append_first_escaped can report a missing
// value only after the opening text is already out, which would leave a quote open. An attribute
// that is present but empty still counts, so both surrounding texts are written around nothing.
void write_optional(const fragment::OptionalAttributeWith& piece,
                    const ElementAttributes& attributes, std::string& out) {
    if (!attribute_text::has_first(attributes)) {
        return;
    }
    out += piece.before;
    attribute_text::append_first_escaped(attributes, out);
    out += piece.after;
}

// Overloads, one per kind of piece, chosen at compile time by the generic visitors at the end; a
// new kind without an overload fails to compile there.
void write_debug_piece(std::string& out, const fragment::StaticAttribute& piece) {
    out += "StaticAttribute(";
    text::debug_quote(out, piece.text);
    out += ')';
}
void write_debug_piece(std::string& out, const fragment::Attribute&) {
    out += "Attribute";
}
void write_debug_piece(std::string& out, const fragment::AttributeOrContent&) {
    out += "AttributeOrContent";
}
void write_debug_piece(std::string& out, const fragment::AttributeOrContentUrl&) {
    out += "AttributeOrContentUrl";
}
void write_debug_piece(std::string& out, const fragment::EndDiv&) {
    out += "EndDiv";
}
void write_debug_piece(std::string& out, const fragment::EndSpan&) {
    out += "EndSpan";
}
void write_debug_piece(std::string& out, const fragment::OptionalAttributeWith& piece) {
    out += "OptionalAttributeWith { before: ";
    text::debug_quote(out, piece.before);
    out += ", after: ";
    text::debug_quote(out, piece.after);
    out += " }";
}

}  // namespace

// Returns the text unescaped, so a caller that puts it into HTML must escape it first.
std::optional<std::string> first_attribute_text(const ElementAttributes& attributes) {
    if (!attribute_text::has_first(attributes)) {
        return std::nullopt;
    }
    return attributes->front().to_text();
}

// Without content at hand, AttributeOrContent behaves just like Attribute, and both write nothing
// when there is no first attribute.
void ElementFragment::write(const ElementAttributes& attributes, std::string& out) const {
    std::visit(Overloaded{
                   [&](const fragment::StaticAttribute& piece) { out += piece.text; },
                   [&](const fragment::Attribute&) {
                       attribute_text::append_first_escaped(attributes, out);
                   },
                   [&](const fragment::AttributeOrContent&) {
                       attribute_text::append_first_escaped(attributes, out);
                   },
                   [&](const fragment::EndDiv&) { out += "</div>"; },
                   [&](const fragment::EndSpan&) { out += "</span>"; },
                   [&](const fragment::OptionalAttributeWith& piece) {
                       write_optional(piece, attributes, out);
                   },
               },
               static_cast<const variant&>(*this));
}

void ElementFragment::write_with_content(const ElementAttributes& attributes,
                                         std::string_view content, std::string& out) const {
    // The content wins even if the element has an attribute, so the choice between this method and
    // write belongs to the caller. The content is escaped for a quoted value, and every other kind
    // of piece ignores it.
    if (std::holds_alternative<fragment::AttributeOrContent>(*this)) {
        html_text::append_escaped_attribute(content, out);
        return;
    }
    write(attributes, out);
}

void HtmlFragment::write(const ElementAttributes& attributes, std::string& out) const {
    std::visit(Overloaded{
                   [&](const fragment::StaticAttribute& piece) { out += piece.text; },
                   [&](const fragment::Attribute&) {
                       attribute_text::append_first_escaped(attributes, out);
                   },
                   [&](const fragment::AttributeOrContent&) {
                       attribute_text::append_first_escaped(attributes, out);
                   },
                   [&](const fragment::AttributeOrContentUrl&) {
                       if (attribute_text::has_first(attributes)) {
                           // Spaces become plus signs before escaping, so New York is written as
                           // New+York.
                           html_text::append_escaped_attribute(
                               text::spaces_to_plus(attributes->front().to_text()), out);
                       }
                   },
                   [&](const fragment::EndDiv&) { out += "</div>"; },
                   [&](const fragment::EndSpan&) { out += "</span>"; },
                   [&](const fragment::OptionalAttributeWith& piece) {
                       write_optional(piece, attributes, out);
                   },
               },
               static_cast<const variant&>(*this));
}

// Since the overloads take exact piece types, the cast exposes the underlying variant to visit.
void write_debug(std::string& out, const ElementFragment& piece) {
    std::visit([&](const auto& alternative) { write_debug_piece(out, alternative); },
               static_cast<const ElementFragment::variant&>(piece));
}

void write_debug(std::string& out, const HtmlFragment& piece) {
    std::visit([&](const auto& alternative) { write_debug_piece(out, alternative); },
               static_cast<const HtmlFragment::variant&>(piece));
}

}  // namespace nivra
