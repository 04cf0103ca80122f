/*
 * Turns elements of a parsed document back into markup by appending to one output string. An
 * element is bracketed by a start and an end call around its children, while separators are
 * written between siblings. The renderers are const and hold at most a name, a name set or an
 * element name, so what they know about position comes from the block they are given or from the
 * last character of the output. For that reason the pieces have to be appended in document order
 * to the same string. Escaping is left to markup_text, and attribute values to value_forms.
 */
#include "markup_renderers.h"

#include <variant>

#include "content/data/types.h"
#include "markup_text.h"

namespace nivra::nivra_render_markup {
namespace {

// Builds the debug form that fmt returns for renderers with a name, for example RenderActualBlock
// { name: "card" }. The name is copied without escaping.
void write_named(std::string_view type, std::string_view name, std::string& out) {
    out += type;
    out += " { name: \"";
    out += name;
    out += "\" }";
}

// Nothing is written between the name and the list, so the blanks in front of values have to come
// from append_value_list.
void open_element(std::string_view name, const ElementAttributes& attributes, NameSet set,
                  std::string& out) {
    out += '<';
    out += name;
    value_forms::append_value_list(attributes, set, out);
    out += '>';
}

// A cell with a line break among its children is wrapped in "<col>" and "<>", and so are two
// more kinds that would not read back bare: an empty cell (behind a "<|>" it is no cell at
// all) and a cell that begins with a standalone heading (at the start of a row it would open
// the table's heading).
bool is_wrapped_cell(const Block& block) noexcept {
    // Has to come first: front() below is undefined on an empty list.
    if (block.children.empty()) {
        return true;
    }
    // Only the first child is tested for a heading, and only if it is a boxed block. A first child
    // of another kind falls through to the line break scan.
    if (const auto* first = get_if<Container>(&block.children.front())) {
        const auto* inner = get_if<Box<Block>>(first);
        if (inner != nullptr && (*inner)->id == block_id::standalone_heading) {
            return true;
        }
    }
    // Looks at direct children only; a line break nested inside a property element does not cause
    // wrapping.
    for (const Node& child : block.children) {
        if (holds_alternative<LineBreak>(child)) {
            return true;
        }
    }
    return false;
}

}  // namespace

void RenderActualBlock::fmt(std::string& out) const {
    write_named("RenderActualBlock", name_, out);
}
void RenderActualBlock::start(const Block& block, std::string& out) const {
    open_element(name_, block.attributes, set_, out);
}
void RenderActualBlock::end(const Block&, std::string& out) const {
    out += "<>";
}

void RenderActualBulletEntry::fmt(std::string& out) const {
    out += "RenderActualBulletEntry";
}

void RenderActualTableRow::fmt(std::string& out) const {
    out += "RenderActualTableRow";
}

void RenderActualTableEntry::fmt(std::string& out) const {
    out += "RenderActualTableEntry";
}
// start, end and separator_start each ask is_wrapped_cell again instead of remembering the answer,
// so they must see the same block with the same children. Otherwise a "<col>" could lack its "<>".
// A cell holding "a", a line break and "b" opens with "<col>", while a cell holding just "a"
// writes nothing here.
void RenderActualTableEntry::start(const Block& block, std::string& out) const {
    if (is_wrapped_cell(block)) {
        out += "<col>";
    }
}
void RenderActualTableEntry::end(const Block& block, std::string& out) const {
    if (is_wrapped_cell(block)) {
        out += "<>";
    }
}
// A wrapped cell is already marked by its own "<col>", so only a bare cell needs the "<|>" in
// front of its text.
void RenderActualTableEntry::separator_start(const Block& block, std::string& out) const {
    if (!is_wrapped_cell(block)) {
        out += "<|>";
    }
}

void RenderActualTableHeadingEntry::fmt(std::string& out) const {
    out += "RenderActualTableHeadingEntry";
}

void RenderActualTableHeading::fmt(std::string& out) const {
    write_named("RenderActualTableHeading", name_, out);
}
void RenderActualTableHeading::start(const Block& block, std::string& out) const {
    open_element(name_, block.attributes, set_, out);
}

void RenderActualTableHeadingRow::fmt(std::string& out) const {
    out += "RenderActualTableHeadingRow";
}

void RenderActualProperty::fmt(std::string& out) const {
    write_named("RenderActualProperty", name_, out);
}
void RenderActualProperty::start(const PropertyElement& element, std::string& out) const {
    open_element(name_, element.attributes, set_, out);
}

void RenderActualColor::fmt(std::string& out) const {
    out += "RenderActualColor";
}
// The first value stands directly behind "<", where other elements have their name, so
// value_forms::append_value_list is not used here. The short name set is fixed because this
// element form belongs to that set.
void RenderActualColor::start(const PropertyElement& element, std::string& out) const {
    out += '<';
    if (element.attributes) {
        bool first = true;
        for (const Value& value : *element.attributes) {
            // Blanks go between values only: one value gives "<red>", with no blank on either
            // side.
            if (!first) {
                out += ' ';
            }
            first = false;
            value_forms::append_value(value, NameSet::Short, out);
        }
    }
    out += '>';
}

// The unchecked state is expressed by leaving the value out: with the name "check" the results are
// "<check true>" and "<check>".
void RenderCheckElement::render(bool checked, std::string& out) const {
    out += '<';
    out += name_;
    if (checked) {
        out += " true";
    }
    out += '>';
}

void RenderDividerElement::render(std::string& out) const {
    out += '<';
    out += name_;
    out += '>';
}

void RenderHtmlBlock::render(std::string_view html, std::string& out) const {
    out += "<html-block>";
    // Escaping "<" keeps a "<>" inside the HTML from closing the block early; "<b>" is written as
    // "\<b>".
    markup_text::append_raw_text(html, out);
    out += "<>";
}

void RenderSectionMetadata::end(const Section& section, std::string& out) const {
    // append_metadata_block writes nothing for empty metadata either, but without this test the
    // line feed below would still be added to the section.
    if (section.metadata && !section.metadata->data.empty()) {
        out += '\n';
        markup_text::append_metadata_block(*section.metadata, element_, out);
    }
}
void RenderSectionMetadata::separator_start(const Section&, std::string& out) const {
    start_on_own_line(out);
}

void RenderHeadingLine::start(std::uint8_t level, std::string& out) const {
    // Levels count from zero: level 0 gives one "#", level 2 gives three.
    out.append(static_cast<std::size_t>(level) + 1, '#');
    out += ' ';
}

void RenderTaglineLine::start(std::string& out) const {
    // The empty block is needed only in the middle of a line. With the element name "meta" and
    // output ending in "<>", this adds "<meta><>", a line feed and then "@ ". At the start of the
    // output or behind a line feed, "@ " is enough.
    if (!metadata_element_.empty() && !out.empty() && out.back() != '\n') {
        out += '<';
        out += metadata_element_;
        out += "><>\n";
    }
    out += "@ ";
}

void RenderImageElement::render(const Source& source, const ImageLocations&,
                                std::string& out) const {
    out += "<image";
    // Brings its own leading blank, so a source without a location gives plain "<image>".
    markup_text::append_image_location(source, out);
    out += '>';
}

void RenderLineBreak::render(bool carriage_return, std::string& out) const {
    out += carriage_return ? "\r\n" : "\n";
}

void RenderEscapedText::render(std::string_view text, std::string& out) const {
    markup_text::append_text(text, out);
}

// Adds nothing to empty output or behind an existing line feed, so repeated calls leave no blank
// lines.
void start_on_own_line(std::string& out) {
    if (!out.empty() && out.back() != '\n') {
        out += '\n';
    }
}

}  // namespace nivra::nivra_render_markup
