/*
 * Writes the opening and closing HTML of lists, indents, tables and standalone headings around
 * whatever is appended for their children between `start` and `end`. The renderers keep nothing
 * from one call to the next, so `end` has to reach the same choice of tag from the block alone.
 * Lists take their tag from the first attribute, while the three table-like openings share one
 * function that gathers a colour and classes from all attributes.
 */
#include <optional>
#include <string>
#include <variant>

#include <fmt/format.h>

#include "content/data/types.h"
#include "content/utils/block.h"
#include "render_core/html/html_element_renderers.h"
#include "render_core/html/html_text.h"

namespace nivra {
namespace {

// Relies on the ordered styles standing together in the enumeration: an enumerator inserted
// between `Decimal` and `UpperRoman` becomes an ordered list, one outside them an unordered list.
bool is_ordered(BulletStyle style) noexcept {
    return style >= BulletStyle::Decimal && style <= BulletStyle::UpperRoman;
}

// Asterisk, dash and plus are written as a class, `None` as nothing, and the remaining styles as
// the value of `list-style-type`, so their text has to be one that CSS knows. The text is not
// escaped here and must not contain quotes.
void write_style_attribute(BulletStyle style, std::string& out) {
    switch (style) {
        case BulletStyle::Asterisk:
        case BulletStyle::Dash:
        case BulletStyle::Plus:
            out += " class=\"";
            out += bullet_style::text(style);
            out += '"';
            return;
        case BulletStyle::None:
            return;
        default:
            out += " style=\"list-style-type: ";
            out += bullet_style::text(style);
            out += ";\"";
    }
}

// Points into the block's own attributes, so the result lasts only as long as they do. Null when
// there are none or the first is of another kind; a style further back is not looked for.
const BulletStyle* list_style(const Block& block) {
    if (!block.attributes || block.attributes->empty()) {
        return nullptr;
    }
    return std::get_if<BulletStyle>(&block.attributes->front());
}

enum class TableElement { table, heading, standalone_heading };

// The colour and classes of a table, a table heading or a standalone heading.
void write_table_start(const Block& block, TableElement element, std::string& out) {
    // A standalone heading opens a table of its own, but the colour and classes below land on the
    // head inside it, because that is the tag still left open.
    out += element == TableElement::heading              ? "<thead"
           : element == TableElement::standalone_heading ? "<table><thead"
                                                         : "<table";
    if (block.attributes) {
        const Value* color = nullptr;
        // Absent without string attributes; an empty string still makes an (empty) class.
        std::optional<std::string> classes;
        // The last colour wins, while strings add up in order with a blank between them: "a" and
        // "b" give the class "a b".
        for (const Value& value : *block.attributes) {
            if (std::holds_alternative<ColorValue>(value)) {
                color = &value;
            } else if (const auto* text = std::get_if<Box<value::String>>(&value)) {
                if (classes) {
                    *classes += ' ';
                    *classes += (*text)->text;
                } else {
                    classes = (*text)->text;
                }
            }
        }
        if (color != nullptr) {
            out += " style=\"background-color: ";
            html_text::append_escaped_attribute(color->to_text(), out);
            out += ";\"";
            // A coloured table or standalone heading without string attributes falls back to
            // `pad-t1`. An empty string attribute prevents this, since `classes` then holds a
            // value, and a heading inside a table never gets it.
            if (!classes && element != TableElement::heading) {
                classes = "pad-t1";
            }
        }
        if (classes) {
            out += " class=\"";
            html_text::append_escaped_attribute(*classes, out);
            out += '"';
        }
    }
    out += '>';
}

}  // namespace

void RenderActualBullet::fmt(std::string& out) const {
    out += "RenderActualBullet";
}

void RenderActualBullet::start(const Block& block, std::string& out) const {
    const BulletStyle* style = list_style(block);
    if (style == nullptr) {
        out += "<ul class=\"default\">";
        return;
    }
    if (!is_ordered(*style)) {
        out += "<ul";
        write_style_attribute(*style, out);
        out += '>';
        return;
    }
    out += "<ol";
    write_style_attribute(*style, out);
    // A non-null style proves that the attributes exist and hold at least that style, so a size
    // above one means that something follows it. The start number is then written, as 1 if
    // `list_start` finds none; with the style alone the attribute is left out.
    if (block.attributes->size() > 1) {
        out += " start=\"";
        out += fmt::format_int(block::list_start(block).value_or(1)).c_str();
        out += '"';
    }
    out += '>';
}

// Repeats the decision of `start`, including unordered for a missing style. Both must change
// together, or the closing tag no longer matches the opening one.
void RenderActualBullet::end(const Block& block, std::string& out) const {
    const BulletStyle* style = list_style(block);
    out += style != nullptr && is_ordered(*style) ? "</ol>" : "</ul>";
}

void RenderActualIndent::fmt(std::string& out) const {
    out += "RenderActualIndent";
}

// The level is the first attribute if that is an integer, otherwise 1, and is written without a
// range check: 3 gives a left margin of "3em".
void RenderActualIndent::start(const Block& block, std::string& out) const {
    std::int64_t level = 1;
    if (block.attributes && !block.attributes->empty()) {
        if (const auto* integer = std::get_if<std::int64_t>(&block.attributes->front())) {
            level = *integer;
        }
    }
    out += "<div class=\"indent\" style=\"margin-left: ";
    out += fmt::format_int(level).c_str();
    out += "em;\">";
}

void RenderActualIndent::end(const Block&, std::string& out) const {
    out += "</div>";
}

void RenderActualTable::fmt(std::string& out) const {
    out += "RenderActualTable";
}

void RenderActualTable::start(const Block& block, std::string& out) const {
    write_table_start(block, TableElement::table, out);
}

void RenderActualTable::end(const Block&, std::string& out) const {
    out += "</table>";
}

void RenderActualTableRow::fmt(std::string& out) const {
    out += "RenderActualTableRow";
}

void RenderActualTableRow::start(const Block& block, std::string& out) const {
    // A row without children receives a complete cell holding a line feed, because `end` closes
    // only the row.
    out += block.children.empty() ? "<tr><td>\n</td>" : "<tr>";
}

void RenderActualTableRow::end(const Block&, std::string& out) const {
    out += "</tr>";
}

void RenderActualTableEntry::fmt(std::string& out) const {
    out += "RenderActualTableEntry";
}

void RenderActualTableEntry::start(const Block& block, std::string& out) const {
    // The entry is itself the cell, so an empty one needs just the line feed and leaves the
    // closing tag to `end`.
    out += block.children.empty() ? "<td>\n" : "<td>";
}

void RenderActualTableEntry::end(const Block&, std::string& out) const {
    out += "</td>";
}

void RenderActualTableHeading::fmt(std::string& out) const {
    out += "RenderActualTableHeading";
}

void RenderActualTableHeading::start(const Block& block, std::string& out) const {
    write_table_start(block, TableElement::heading, out);
}

void RenderActualTableHeading::end(const Block&, std::string& out) const {
    out += "</thead>";
}

void RenderActualTableHeadingRow::fmt(std::string& out) const {
    out += "RenderActualTableHeadingRow";
}

void RenderActualTableHeadingRow::start(const Block& block, std::string& out) const {
    // Same filler as in an ordinary row, but with a header cell to suit the table head.
    out += block.children.empty() ? "<tr><th>\n</th>" : "<tr>";
}

void RenderActualTableHeadingRow::end(const Block&, std::string& out) const {
    out += "</tr>";
}

void RenderActualTableHeadingEntry::fmt(std::string& out) const {
    out += "RenderActualTableHeadingEntry";
}

void RenderActualTableHeadingEntry::start(const Block& block, std::string& out) const {
    out += block.children.empty() ? "<th>\n" : "<th>";
}

void RenderActualTableHeadingEntry::end(const Block&, std::string& out) const {
    out += "</th>";
}

void RenderActualStandaloneHeading::fmt(std::string& out) const {
    out += "RenderActualStandaloneHeading";
}

void RenderActualStandaloneHeading::start(const Block& block, std::string& out) const {
    write_table_start(block, TableElement::standalone_heading, out);
}

// Closes both elements that `write_table_start` opened for a standalone heading, innermost first.
void RenderActualStandaloneHeading::end(const Block&, std::string& out) const {
    out += "</thead></table>";
}

}  // namespace nivra
