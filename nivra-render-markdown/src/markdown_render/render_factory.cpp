/*
 * Turns each element into its markdown or inline HTML text, using the render state at the moment
 * the element is reached. Building a renderer has side effects: block_renderer enters quotes,
 * lists, code boxes, indents and tables in the MarkdownState, and end_block takes them out again.
 * Whichever text comes first on a new line takes the line prefix, so later texts on that line go
 * without it. Calls must therefore follow document order, with one end_block for each
 * block_renderer.
 */
#include "render_factory.h"

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "content/utils/block.h"
#include "markdown_text.h"
#include "render_core/html/css_values.h"
#include "render_core/html/html_text.h"
#include "shared/utils/overloaded.h"

namespace nivra::markdown_render {
namespace {

// The separator after a block stays empty; blocks that need a separator use the one before them,
// which the walk skips for the first node of a list.
RenderBlockWrap wrap(std::string start, std::string end, std::string between_start = {}) {
    RenderBlockWrap renderer;
    renderer.start_text = std::move(start);
    renderer.end_text = std::move(end);
    renderer.between_start = std::move(between_start);
    return renderer;
}

// Whether a table holds another table at any depth. Searched without recursion, so that a
// hand-built tree of any depth cannot exhaust the stack here.
bool holds_table(const NodeList& children) {
    // Lists still to be searched, as pointers into the tree. The order does not matter, because
    // only the existence of a table counts.
    std::vector<const NodeList*> pending{&children};
    while (!pending.empty()) {
        const NodeList& nodes = *pending.back();
        pending.pop_back();
        for (const Node& node : nodes) {
            if (const auto* container = get_if<Container>(&node)) {
                if (const auto* block = get_if<Box<Block>>(container);
                    block != nullptr && (*block)->id == block_id::table) {
                    return true;
                }
                // Containers other than tables are searched later, so a table inside a card in a
                // cell is found too. The table whose children are passed in is not itself tested.
                pending.push_back(&container->children());
            }
        }
    }
    return false;
}

// Gives the marker of the next entry in the innermost open list, and advances that list's counter
// if it is numbered. Entries outside a list get a dash.
std::string list_marker(MarkdownState& state) {
    if (state.lists.empty()) {
        return "-";
    }
    // A reference, so that the new count is kept for the next entry: a counter of 3 gives "3." and
    // leaves 4.
    ListEntry& list = state.lists.back();
    if (list.style != BulletStyle::Decimal && list.style != BulletStyle::DecimalLeadingZero) {
        return "-";
    }
    std::string marker = fmt::format_int(list.counter).str();
    marker += '.';
    ++list.counter;  // unsigned: wraps at the maximum
    return marker;
}

// Null both when the element has no attribute list and when the list is empty. The pointer refers
// into the element.
const Value* first_attribute(const ElementAttributes& attributes) {
    return attributes && !attributes->empty() ? &attributes->front() : nullptr;
}

std::string first_text(const PropertyElement& element) {
    const Value* first = first_attribute(element.attributes);
    return first != nullptr ? first->to_text() : std::string();
}

// Without an attribute the value is "inherit", so the declaration stays complete and the
// surrounding colour applies.
std::string color_value(const PropertyElement& element) {
    const Value* first = first_attribute(element.attributes);
    return first != nullptr ? first->to_text() : std::string("inherit");
}

std::string style_span(std::string_view style) {
    return fmt::format("<span style=\"{}\">", style);
}

// A style span whose value is the element's document text: written only when the value is
// of the declaration's kind, and then attribute-escaped, since a font list may hold quotes;
// otherwise a span without a style, so that the content keeps its place.
std::string checked_style_span(std::string_view property, const PropertyElement& element,
                               bool (*check)(std::string_view) noexcept) {
    const std::string value = first_text(element);
    // Both outcomes open exactly one span, so the closing text chosen by the caller fits either of
    // them.
    if (!check(value)) {
        return "<span>";
    }
    std::string style(property);
    style += ": ";
    html_text::append_escaped_attribute(value, style);
    return style_span(style);
}

std::string color_span(std::string_view color) {
    return style_span(fmt::format("color: {}", color));
}

// A markdown link around the element's content: "[" and "](" address ")".
std::pair<std::string, std::string> link_texts(std::string_view address) {
    // The address belongs to the end text, because markdown puts it after the link's content.
    std::string end = "](";
    markdown_text::append_address(address, end);
    end += ')';
    return {"[", std::move(end)};
}

// Gives the texts before and after an element's content. It runs once for the start and again for
// the end of the same element, so the result must depend on the element alone for the two halves
// to match.
std::pair<std::string, std::string> property_texts(const PropertyElement& element) {
    const Value* first = first_attribute(element.attributes);
    switch (element.id) {
        case property_id::bold:
            return {"**", "**"};
        case property_id::caution:
            return {color_span("#B39700"), "</span>"};
        case property_id::code:
            return {"`", "`"};
        case property_id::dim:
            return {color_span("#a0a0a0"), "</span>"};
        case property_id::font_name:
            return {checked_style_span("font-family", element, css_values::is_font_family),
                    "</span>"};
        case property_id::font_size:
            return {checked_style_span("font-size", element, css_values::is_font_size), "</span>"};
        case property_id::highlight:
            return {"<mark style=\"background: yellow\">", "</mark>"};
        case property_id::important:
            return {color_span("#E67E00"), "</span>"};
        case property_id::italic:
            return {"_", "_"};
        case property_id::monospace:
            return {style_span("font-family: monospace"), "</span>"};
        case property_id::note:
            return {color_span("#57902b"), "</span>"};
        case property_id::small:
            return {"<small>", "</small>"};
        case property_id::strikethrough:
            return {"~~", "~~"};
        case property_id::subscript:
            return {"<sub>", "</sub>"};
        case property_id::superscript:
            return {"<sup>", "</sup>"};
        case property_id::underline:
            return {"<u>", "</u>"};
        case property_id::variable:
            return {color_span("#C437FB"), "</span>"};
        case property_id::warning:
            return {color_span("crimson"), "</span>"};
        case property_id::tag:
            return {style_span("background: #e8e8e8"), "</span>"};
        case property_id::background:
        case property_id::badge:
            return {style_span("background: " + color_value(element)), "</span>"};
        case property_id::color:
            return {color_span(color_value(element)), "</span>"};
        case property_id::address:
        case property_id::coordinates:
            return {"<span>", "</span>"};
        case property_id::document: {
            // With no target there is nothing to link to: both texts stay empty and the content is
            // written plain. A DocumentLink without a document is treated the same way.
            if (first == nullptr) {
                return {};
            }
            if (const auto* link = std::get_if<Box<DocumentLink>>(first)) {
                if (!(*link)->document) {
                    return {};
                }
                return link_texts(*(*link)->document);
            }
            // A value of another kind is used as the address in its text form.
            return link_texts(first->to_text());
        }
        case property_id::document_filter:
        case property_id::document_select:
            return {};
        case property_id::email:
            // Without an attribute the content itself is taken as the address, and the angle
            // brackets make it an autolink. The link case below does the same.
            return first != nullptr ? link_texts("mailto:" + first->to_text())
                                    : std::pair<std::string, std::string>{"<", ">"};
        case property_id::link:
            return first != nullptr ? link_texts(first->to_text())
                                    : std::pair<std::string, std::string>{"<", ">"};
        case property_id::telephone:
            // Without an attribute the number is left as plain text, not put in angle brackets as
            // an email or link would be.
            return first != nullptr ? link_texts("tel:" + first->to_text())
                                    : std::pair<std::string, std::string>{};
        // Ids not handled above still get a matching pair, so their content stays grouped.
        default:
            return {"<span>", "</span>"};
    }
}

}  // namespace

// Returns the block's texts and enters the block in the state. The returned texts are fixed at
// this point, so later changes of state by the children do not alter the end text.
RenderBlockWrap block_renderer(const Block& block, MarkdownState& state) {
    // Read before the switch, since the table case pushes an entry of its own. For a table this
    // describes the table around it, for rows and cells the table they are in.
    const bool html_table = state.in_html_table();
    switch (block.id) {
        case block_id::block_quote:
            // The quote writes nothing here; its depth appears as "> " at the start of each line
            // that takes a prefix.
            ++state.quote_depth;
            return {};
        case block_id::bullet: {
            ListEntry list;
            // A negative start converts as unsigned arithmetic does; counting on wraps.
            list.counter = static_cast<std::uint64_t>(block::list_start(block).value_or(1));
            // Only a first attribute that is a BulletStyle sets the style; otherwise the list
            // keeps the default dash.
            if (const Value* first = first_attribute(block.attributes)) {
                if (const auto* style = std::get_if<BulletStyle>(first)) {
                    list.style = *style;
                }
            }
            // Each list has its own counter, so an outer list resumes its numbering once end_block
            // has removed the inner one.
            state.lists.push_back(list);
            return {};
        }
        case block_id::bullet_entry: {
            std::string start;
            // An entry begins on its own line: if the line start is already taken, a newline is
            // added first. The prefix is written in both cases, so the second numbered entry in a
            // quote begins with a newline, "> " and "2. ".
            if (!state.take_line_start()) {
                start += '\n';
            }
            state.append_line_prefix(start);
            start += list_marker(state);
            start += ' ';
            return wrap(std::move(start), {});
        }
        case block_id::card:
            return wrap(state.take_prefix() +
                            "<div style=\"background: #f0f0f0; border: 1px solid #b0b0b0; "
                            "border-radius: 0.3em; padding: 1em\">",
                        "</div>");
        case block_id::codebox:
            // While this is above zero, content_renderer writes text without escapes.
            ++state.code_depth;
            return wrap(state.take_prefix() + "```\n", "\n```");
        case block_id::indent: {
            // Each entry holds the whole indentation, outer levels included: two nested indents
            // give two tabs. That is why append_line_prefix needs only the last one.
            std::string indent = state.indents.empty() ? std::string() : state.indents.back();
            indent += '\t';
            state.indents.push_back(std::move(indent));
            return {};
        }
        case block_id::table:
            // HTML passes down: a table that holds another is written as HTML, and the inner one
            // follows because its surrounding table already is. The search is skipped in that
            // case.
            state.tables.push_back(html_table || holds_table(block.children));
            // Cleared so that the first cell does not write a line prefix in the middle of the
            // row. The row and cell cases do the same.
            state.line_start = false;
            // Uses the entry just pushed, because the decision made for this table can differ from
            // that of the table around it.
            return state.tables.back() ? wrap("<table>\n", "</table>") : RenderBlockWrap{};
        case block_id::table_row:
            state.line_start = false;
            // In markdown the row supplies the outer bars and the cells the bars between them,
            // giving "| a | b |". The newline goes before each row but the first node of its list,
            // so no empty line follows the table's last row.
            return html_table ? wrap("<tr>", "</tr>\n") : wrap("| ", " |", "\n");
        case block_id::table_entry:
            state.line_start = false;
            return html_table ? wrap("<td>", "</td>") : wrap({}, {}, " | ");
        case block_id::table_heading:
            state.line_start = false;
            return html_table ? wrap("<thead>\n", "</thead>\n") : RenderBlockWrap{};
        case block_id::table_heading_row: {
            state.line_start = false;
            if (html_table) {
                return wrap("<tr>", "</tr>\n");
            }
            // Ends the heading row and adds the delimiter line that markdown requires below it:
            // two cells give " |", a newline and "| --- | --- |".
            std::string end = " |\n|";
            // A heading row without cells still gets one column, so the delimiter line is never
            // left without dashes.
            const std::size_t cells = std::max<std::size_t>(1, block.children.size());
            for (std::size_t i = 0; i < cells; ++i) {
                end += " --- |";
            }
            return wrap("| ", std::move(end));
        }
        case block_id::table_heading_entry:
            state.line_start = false;
            return html_table ? wrap("<th>", "</th>") : wrap({}, {}, " | ");
        // Other blocks add no text and leave the state alone; the walk still writes their
        // children.
        default:
            return {};
    }
}

// Undoes what block_renderer entered for the same id, so a block that gains state there needs a
// case here. The checks for zero and empty keep an unmatched call from underflowing a depth or
// popping an empty vector. The line start is not restored.
void end_block(const Block& block, MarkdownState& state) {
    switch (block.id) {
        case block_id::block_quote:
            if (state.quote_depth > 0) {
                --state.quote_depth;
            }
            break;
        case block_id::bullet:
            if (!state.lists.empty()) {
                state.lists.pop_back();
            }
            break;
        case block_id::codebox:
            if (state.code_depth > 0) {
                --state.code_depth;
            }
            break;
        case block_id::indent:
            if (!state.indents.empty()) {
                state.indents.pop_back();
            }
            break;
        case block_id::table:
            if (!state.tables.empty()) {
                state.tables.pop_back();
            }
            break;
        default:
            break;
    }
}

RenderPropertyWrap property_renderer(const PropertyElement& element, PropertyUse use,
                                     MarkdownState& state) {
    auto [start, end] = property_texts(element);
    RenderPropertyWrap renderer;
    if (use == PropertyUse::start) {
        // The prefix goes before the opening marker, so bold text at the start of a quoted line
        // begins with "> **". Taking it here also stops the enclosed text from writing it again.
        renderer.start_text = state.take_prefix() + start;
    } else {
        // The end takes the line start without writing the prefix, so the text that follows
        // on that line goes without one.
        state.take_line_start();
        renderer.start_text = std::move(start);
    }
    renderer.end_text = std::move(end);
    return renderer;
}

RenderFixedText content_renderer(const Content& content, MarkdownState& state) {
    // The prefix is taken before the kind of content is known, so even an empty text at the start
    // of a line writes it and uses up the line start.
    RenderFixedText renderer{state.take_prefix()};
    std::string& out = renderer.text;
    visit(Overloaded{
              [&](const Check& check) { out += check.checked ? "[x]" : "[ ]"; },
              [&](const DividerLine&) { out += "---"; },
              [&](const Html& html) { out += html.text; },
              [&](const Box<Image>& image) {
                  const std::optional<std::string> location = image->source.location();
                  if (!location) {
                      // An image without a location still leaves an empty image in its place.
                      out += "![]()";
                      return;
                  }
                  out += "![](";
                  markdown_text::append_address(*location, out);
                  out += ')';
              },
              [&](const Text& text) {
                  // Inside a code box markdown shows backslashes as they are, so escaping would
                  // change the visible text.
                  if (state.code_depth > 0) {
                      out += text.text;
                  } else {
                      markdown_text::append_escaped(text.text, out);
                  }
              },
          },
          content);
    return renderer;
}

RenderHeadingText heading_renderer(std::uint8_t level, MarkdownState& state) {
    RenderHeadingText renderer;
    renderer.start_text = state.take_prefix();
    // Levels count from zero: level 0 gives one "#", level 2 gives three. No upper bound is
    // applied here.
    renderer.start_text.append(std::size_t{level} + 1, '#');
    renderer.start_text += ' ';
    return renderer;
}

}  // namespace nivra::markdown_render
