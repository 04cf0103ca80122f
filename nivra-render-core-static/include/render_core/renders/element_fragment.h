#pragma once

// Templates for element renderers: an element's start or end written as a list of pieces,
// some fixed, some taken from the element's first attribute or from the text it encloses.
//
// The first attribute text of an element is `Value::to_text` of its first attribute value,
// present when the attribute list is present, not empty and does not begin with an
// `Invalid` value. Every text taken from the element is written attribute-escaped (the
// templates put it inside attribute values); fixed texts are written as they are.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "content/data/types/element_attributes.h"

namespace nivra {

namespace fragment {
// A fixed text of the renderer's own.
struct StaticAttribute {
    std::string text;
    bool operator==(const StaticAttribute&) const = default;
};
// The first attribute text, if any.
struct Attribute {
    bool operator==(const Attribute&) const = default;
};
// The first attribute text, or the enclosed content when the element needs its content.
struct AttributeOrContent {
    bool operator==(const AttributeOrContent&) const = default;
};
// The first attribute text with blanks and line feeds turned into "+".
struct AttributeOrContentUrl {
    bool operator==(const AttributeOrContentUrl&) const = default;
};
struct EndDiv {
    bool operator==(const EndDiv&) const = default;
};
struct EndSpan {
    bool operator==(const EndSpan&) const = default;
};
// `before`, the first attribute text and `after`; nothing at all without a first attribute
// text.
struct OptionalAttributeWith {
    std::string before;
    std::string after;
    bool operator==(const OptionalAttributeWith&) const = default;
};
}  // namespace fragment

// The first attribute text of an element, or none.
std::optional<std::string> first_attribute_text(const ElementAttributes& attributes);

// A piece of a template renderer. Variants in this order: StaticAttribute, Attribute,
// AttributeOrContent, EndDiv, EndSpan, OptionalAttributeWith.
class ElementFragment : public std::variant<fragment::StaticAttribute, fragment::Attribute,
                                            fragment::AttributeOrContent, fragment::EndDiv,
                                            fragment::EndSpan, fragment::OptionalAttributeWith> {
  public:
    using variant::variant;

    void write(const ElementAttributes& attributes, std::string& out) const;
    // As `write`, except that `AttributeOrContent` writes the content, always.
    void write_with_content(const ElementAttributes& attributes, std::string_view content,
                            std::string& out) const;
};

// The same pieces with `AttributeOrContentUrl` for templates that put an attribute into an
// address. Variants in this order: StaticAttribute, Attribute, AttributeOrContent,
// AttributeOrContentUrl, EndDiv, EndSpan, OptionalAttributeWith.
class HtmlFragment
    : public std::variant<fragment::StaticAttribute, fragment::Attribute,
                          fragment::AttributeOrContent, fragment::AttributeOrContentUrl,
                          fragment::EndDiv, fragment::EndSpan, fragment::OptionalAttributeWith> {
  public:
    using variant::variant;

    void write(const ElementAttributes& attributes, std::string& out) const;
};

// Writes every fragment of the list in order with the element's attributes.
template <typename Fragment>
void write_fragments(const std::vector<Fragment>& fragments, const ElementAttributes& attributes,
                     std::string& out) {
    for (const Fragment& piece : fragments) {
        piece.write(attributes, out);
    }
}

void write_debug(std::string& out, const ElementFragment& piece);
void write_debug(std::string& out, const HtmlFragment& piece);

}  // namespace nivra
