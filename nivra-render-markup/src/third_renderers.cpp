/*
 * Writes the element forms of the third markup, which has a single set of names and therefore
 * needs no NameSet. Most elements are "<", a name, their values and ">", with append_value_list
 * and append_value producing the values. Document links take a separate path: their target is
 * percent-encoded inside double quotes, taken either from the element's first value or from its
 * content. Text for HTML, check boxes and dividers is spelled out with ordinary markup and
 * characters. The renderers keep only a name or prefix and leave their output in the caller's
 * string.
 */
#include "third_renderers.h"

#include <variant>

#include "content/data/types.h"
#include "markup_renderers.h"
#include "markup_text.h"
#include "shared/utils/urls.h"

namespace nivra::nivra_render_markup::third {
namespace {

// The field label is a parameter because one renderer holds a prefix instead of a name, as in
// RenderActualDocLinkPartial { prefix: "#" }.
void write_third_named(std::string_view type, std::string_view field, std::string_view value,
                       std::string& out) {
    out += type;
    out += " { ";
    out += field;
    out += ": \"";
    out += value;
    out += "\" }";
}

// Picks the form by the kind of value. A document link is put in quotes as one string, so document
// "a" with select "b" gives "a#b". Strings and invalid values get quotes only when
// append_plain_string finds a need, and other kinds supply their own text.
void append_value(const Value& value, std::string& out) {
    if (const auto* boxed = std::get_if<Box<DocumentLink>>(&value)) {
        const DocumentLink& link = **boxed;
        out += '"';
        if (link.document) {
            out += *link.document;
        }
        if (link.filter) {
            out += "?q=";
            out += *link.filter;
        }
        if (link.select) {
            out += '#';
            out += *link.select;
        }
        out += '"';
    } else if (const auto* string = std::get_if<Box<value::String>>(&value)) {
        append_plain_string((*string)->text, out);
    } else if (const auto* invalid = std::get_if<Box<value::Invalid>>(&value)) {
        append_plain_string((*invalid)->text, out);
    } else {
        value.append_text("#", out);
    }
}

// One blank and the link's parts, each percent-encoded, in double quotes.
void append_link_form(const DocumentLink& link, std::string& out) {
    // Percent-encoding the parts separately keeps a "?", "#" or double quote inside a part from
    // being taken for a separator or the closing quote. The separators are added unencoded, filter
    // before select, and only for parts that are present.
    out += " \"";
    if (link.document) {
        urls::encode_component(*link.document, out);
    }
    if (link.filter) {
        out += "?q=";
        urls::encode_component(*link.filter, out);
    }
    if (link.select) {
        out += '#';
        urls::encode_component(*link.select, out);
    }
    out += '"';
}

// Treats a missing list and an empty one alike. The pointer refers into the element's own list, so
// it is valid only as long as that list is unchanged.
const Value* first_value(const PropertyElement& element) noexcept {
    if (!element.attributes || element.attributes->empty()) {
        return nullptr;
    }
    return &element.attributes->front();
}

}  // namespace

void append_plain_string(std::string_view text, std::string& out) {
    if (text.empty()) {
        return;
    }
    // White space would split a bare value in two, so it calls for quotes: red stays red, while
    // light red becomes "light red".
    const bool quoted =
        text.find('<') != std::string_view::npos || markup_text::has_white_space(text);
    if (quoted) {
        out += '"';
    }
    out += text;
    if (quoted) {
        out += '"';
    }
}

// Each value brings its own leading blank, so callers write the name without one and an element
// without values closes directly. For the name "hl" with the values red and blue the result is
// "<hl red blue>".
void append_value_list(const ElementAttributes& attributes, std::string& out) {
    if (!attributes) {
        return;
    }
    for (const Value& value : *attributes) {
        out += ' ';
        append_value(value, out);
    }
}

void RenderActualBlock::fmt(std::string& out) const {
    write_third_named("RenderActualBlock", "name", name_, out);
}
void RenderActualBlock::start(const Block& block, std::string& out) const {
    out += '<';
    out += name_;
    append_value_list(block.attributes, out);
    out += '>';
}

void RenderActualIndent::fmt(std::string& out) const {
    out += "RenderActualIndent";
}
// The width is part of the element name here, so it cannot go through append_value_list. Only the
// first value counts, and 1 stands in when there is none: a value of 4 gives "<in-4>", no values
// give "<in-1>".
void RenderActualIndent::start(const Block& block, std::string& out) const {
    out += "<in-";
    if (block.attributes && !block.attributes->empty()) {
        out += block.attributes->front().to_text();
    } else {
        out += '1';
    }
    out += '>';
}

void RenderActualBulletEntry::fmt(std::string& out) const {
    out += "RenderActualBulletEntry";
}

void RenderActualTableRow::fmt(std::string& out) const {
    out += "RenderActualTableRow";
}
void RenderActualTableHeadingRow::fmt(std::string& out) const {
    out += "RenderActualTableHeadingRow";
}
void RenderActualTableHeading::fmt(std::string& out) const {
    out += "RenderActualTableHeading";
}

void RenderActualTableEntry::fmt(std::string& out) const {
    out += "RenderActualTableEntry";
}
void RenderActualTableEntry::start(const Block& block, std::string& out) const {
    // The added blank gives a cell without children some content of its own.
    out += block.children.empty() ? "<col> " : "<col>";
}

void RenderActualTableHeadingEntry::fmt(std::string& out) const {
    out += "RenderActualTableHeadingEntry";
}
// Opens a bold element inside the cell, since this form marks heading cells by their look. For an
// empty cell the blank goes inside the bold element.
void RenderActualTableHeadingEntry::start(const Block& block, std::string& out) const {
    out += block.children.empty() ? "<col><b> " : "<col><b>";
}

void RenderActualProperty::fmt(std::string& out) const {
    write_third_named("RenderActualProperty", "name", name_, out);
}
void RenderActualProperty::start(const PropertyElement& element, std::string& out) const {
    out += '<';
    out += name_;
    append_value_list(element.attributes, out);
    out += '>';
}

void RenderActualPropertyNoAttributes::fmt(std::string& out) const {
    write_third_named("RenderActualPropertyNoAttributes", "name", name_, out);
}
// Ignores the element's values on purpose of its type: even with values present, the output is the
// bare name, such as "<address>".
void RenderActualPropertyNoAttributes::start(const PropertyElement&, std::string& out) const {
    out += '<';
    out += name_;
    out += '>';
}

void RenderActualDocLink::fmt(std::string& out) const {
    out += "RenderActualDocLink";
}
void RenderActualDocLink::start(const PropertyElement& element, std::string& out) const {
    out += "<link";
    // Only the first value is considered, and only if it is a document link. With no value, or one
    // of another kind, the element is written as "<link>" without a target.
    if (const Value* value = first_value(element)) {
        if (const auto* link = std::get_if<Box<DocumentLink>>(value)) {
            append_link_form(**link, out);
        }
    }
    out += '>';
}
// Used when the target is the element's content and not a value: the content is parsed into its
// link parts first, so that each is encoded separately and the separators between them survive.
void RenderActualDocLink::start_with_content(const PropertyElement&, std::string_view content,
                                             std::string& out) const {
    out += "<link";
    append_link_form(DocumentLink::parse(content), out);
    out += '>';
}

void RenderActualDocLinkPartial::fmt(std::string& out) const {
    write_third_named("RenderActualDocLinkPartial", "prefix", prefix_, out);
}
// The value is just one part of a link, so it has to be a string; otherwise plain "<link>" is
// written. The prefix is left unencoded because its "?", "=" and "#" must still work as
// separators. With prefix "#" and value intro the result is "<link "#intro">".
void RenderActualDocLinkPartial::start(const PropertyElement& element, std::string& out) const {
    out += "<link";
    if (const Value* value = first_value(element)) {
        if (const auto* text = std::get_if<Box<value::String>>(value)) {
            out += " \"";
            out += prefix_;
            urls::encode_component((*text)->text, out);
            out += '"';
        }
    }
    out += '>';
}
void RenderActualDocLinkPartial::start_with_content(const PropertyElement&,
                                                    std::string_view content,
                                                    std::string& out) const {
    out += "<link \"";
    out += prefix_;
    // The whole content is encoded as one part, without DocumentLink::parse, so a "#" in it stays
    // part of the filter or select text.
    urls::encode_component(content, out);
    out += "\">";
}

void RenderCheckCode::render(bool checked, std::string& out) const {
    // Opens and closes its element in one go, so nothing is left for a later call to end. The
    // blank keeps the unchecked box as wide as the checked one.
    out += checked ? "<c>[x]<>" : "<c>[ ]<>";
}

void RenderDividerText::render(std::string& out) const {
    // The divider is ordinary text, with no element and no line feeds of its own.
    out.append(40, '-');
}

// Replaces the characters of the HTML one at a time, with no enclosing element: "<b>" becomes
// "<h>b</h>". The loop reads html and not the output, so the tags it writes are not replaced
// again. Backslashes are doubled because a single one starts an escape; line ends pass through
// unchanged.
void RenderHtmlSpelled::render(std::string_view html, std::string& out) const {
    for (const char c : html) {
        switch (c) {
            case '"':
                out += "<hq>";
                break;
            case '<':
                out += "<h>";
                break;
            case '>':
                out += "</h>";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                out += c;
        }
    }
}

void RenderSectionPlain::separator_start(const Section&, std::string& out) const {
    // Uses the same rule as the other writers, so a section heading is not stuck to the end of the
    // previous section's last line.
    start_on_own_line(out);
}

}  // namespace nivra::nivra_render_markup::third
