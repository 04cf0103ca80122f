/*
 * Chooses and builds the renderer for each block of the plain-text form and keeps the state that
 * spans blocks: open lists with their counters, indentation depths and whether output stands at
 * the start of a line. A list or an indent pushes its entry when its renderer is requested, and
 * end_block pops it once the block is written, so the two calls must come in pairs and in nesting
 * order. Bullet entries in between read the innermost list and indentation. Blocks that need no
 * text of their own share one renderer per type.
 */
#include <algorithm>
#include <variant>

#include <fmt/format.h>

#include "content/data/types.h"
#include "content/render_objects/render_noop_block.h"
#include "content/render_objects/wrapped_element_block.h"
#include "content/utils/block.h"
#include "shared/utils/utf8.h"
#include "text_render_state.h"
#include "text_renderers.h"

namespace nivra::nivra_render_text::text_render {
namespace {

// Goes through unsigned arithmetic because signed overflow is undefined. The largest value wraps
// to the smallest one, so a list that starts at the limit still has a next number.
std::int64_t wrapping_increment(std::int64_t value) noexcept {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(value) + 1);
}

// Two blanks per unit, so 3 units give six. Callers pass capped values, which bounds the size of
// the string.
std::string indent_text(std::uint64_t units) {
    return std::string(static_cast<std::size_t>(units) * 2, ' ');
}

// The one renderer of its type: it holds nothing of any block.
template <typename Renderer>
BlockRendererRef shared() {
    // The reference handed out does not own the renderer, which lives until the program ends.
    static const Renderer renderer;
    return BlockRendererRef(renderer);
}

BlockRendererRef bullet_entry(TextRenderState& state) {
    std::string bullet;
    // Only at a line start does the entry write the indentation itself; after a line break the
    // walker has already done so.
    if (state.line_start && !state.indent_texts.empty()) {
        bullet = state.indent_texts.back();
    }
    // An entry outside a list has no counter or style to ask, so it gets a plain bullet.
    if (state.list_states.empty()) {
        bullet += "\u2022";
    } else {
        // Takes the marker of the innermost list and moves its counter on, so each entry must ask
        // just once.
        bullet += state.list_states.back().marker();
    }
    state.line_start = false;
    return BlockRendererRef(std::make_unique<RenderActualBulletEntry>(std::move(bullet)));
}

BlockRendererRef indent(TextRenderState& state, const Block& block) {
    // Stays 1 when the block has no attributes or when the first one is not an integer.
    std::int64_t level = 1;
    if (block.attributes && !block.attributes->empty()) {
        if (const auto* number = std::get_if<std::int64_t>(&block.attributes->front())) {
            level = *number;
        }
    }
    // Clamping comes before the conversion to unsigned: a level of -5 becomes 0, where a direct
    // conversion would give a huge number.
    const std::uint64_t own = static_cast<std::uint64_t>(
        std::clamp<std::int64_t>(level, 0, static_cast<std::int64_t>(max_indent_units)));
    const std::uint64_t outer = state.indent_counts.empty() ? 0 : state.indent_counts.back();
    // Entries on the stack are totals, so the last one is the whole outer depth. An outer 2 and an
    // own 3 give 5 units, and the cap applies to the sum as well.
    const std::uint64_t total = std::min(own + outer, max_indent_units);
    // At a line start nothing has been written yet, so the full depth is needed; elsewhere the
    // outer part is already there. With outer 1 and own 2 that means six blanks at the start of a
    // line and four otherwise.
    std::string text = indent_text(state.line_start ? total : own);
    state.line_start = false;
    // Both stacks grow together and end_block shrinks them together. The text is kept ready
    // because each line break inside the block writes it again.
    state.indent_counts.push_back(total);
    state.indent_texts.push_back(indent_text(total));
    return BlockRendererRef(std::make_unique<RenderActualIndent>(std::move(text)));
}

void start_list(TextRenderState& state, const Block& block) {
    ListState list;
    // Numbering begins at 1 unless the block gives a start. The style is taken only from the first
    // attribute; otherwise the default of ListState stays.
    list.counter = block::list_start(block).value_or(1);
    if (block.attributes && !block.attributes->empty()) {
        if (const auto* style = std::get_if<BulletStyle>(&block.attributes->front())) {
            list.style = *style;
        }
    }
    // Each list has its own entry, so a nested list counts separately and the outer one continues
    // where it stopped.
    state.list_states.push_back(list);
}

}  // namespace

// Writes the counter as letters, the way spreadsheet columns are named. For 28 and base 26 the
// first round gives digit 1, "b", and leaves 1; the second gives digit 0, "a", and leaves 0, so
// the result is "ab". Zero and negative counters append nothing.
void append_letters(std::int64_t counter, char32_t first, std::uint32_t base, std::string& out) {
    if (counter <= 0) {
        return;
    }
    // Bijective numbering has no zero digit: each place holds 1 to base.
    char32_t digits[64];
    std::size_t count = 0;
    auto rest = static_cast<std::uint64_t>(counter);
    while (rest > 0) {
        const std::uint64_t digit = (rest - 1) % base;
        digits[count++] = first + static_cast<char32_t>(digit);
        rest = (rest - 1) / base;
    }
    // The digits were found from the last place to the first, so they are written backwards.
    while (count > 0) {
        utf8::append(out, digits[--count]);
    }
}

// Returns the text for the current entry and prepares the next one. Styles with a fixed sign
// return from inside the switch and leave the counter alone; numbered and lettered ones leave it
// by break and reach the increment.
std::string ListState::marker() {
    std::string text;
    switch (style) {
        case BulletStyle::Asterisk:
            return "*";
        case BulletStyle::Dash:
            return "-";
        case BulletStyle::Circle:
            return "\u25EF";
        case BulletStyle::Plus:
            return "+";
        case BulletStyle::Square:
            return "\u25A9";
        case BulletStyle::Decimal:
            text = fmt::format("{}.", counter);
            break;
        case BulletStyle::DecimalLeadingZero:
            // The width is a minimum: 7 gives "07." and 123 gives "123.".
            text = fmt::format("{:02}.", counter);
            break;
        case BulletStyle::LowerAlpha:
            append_letters(counter, U'a', 26, text);
            text += '.';
            break;
        case BulletStyle::UpperAlpha:
            // When the counter is not positive no letter is added, so the marker is just the full
            // stop.
            append_letters(counter, U'A', 26, text);
            text += '.';
            break;
        case BulletStyle::LowerGreek:
            append_letters(counter, U'\u03B1', 24, text);
            text += '.';
            break;
        case BulletStyle::Disc:
        case BulletStyle::LowerRoman:
        case BulletStyle::UpperRoman:
        case BulletStyle::None:
        default:
            return "\u2022";
    }
    counter = wrapping_increment(counter);
    return text;
}

// Sets the line-start flag for whatever follows the block: true makes a next bullet entry or
// indent write the outer indentation, false means it must not. Identifiers without a case, such as
// table cells, leave the flag as their content left it.
void TextRenderState::end_block(const Block& block) {
    switch (block.id) {
        case block_id::block:
        case block_id::table_row:
        case block_id::table_heading_row:
            line_start = false;
            break;
        case block_id::bullet:
            // The checks for empty stacks keep a call without a matching start from popping a list
            // or indent that is not there.
            if (!list_states.empty()) {
                list_states.pop_back();
            }
            line_start = true;
            break;
        case block_id::block_quote:
        case block_id::bullet_entry:
        case block_id::card:
        case block_id::codebox:
            line_start = true;
            break;
        case block_id::indent:
            if (!indent_counts.empty()) {
                indent_counts.pop_back();
            }
            if (!indent_texts.empty()) {
                indent_texts.pop_back();
            }
            line_start = false;
            break;
        default:
            break;
    }
}

// Puts one line feed before the content and one after it, whether or not the block has neighbours,
// since both separators are empty.
const BlockTemplate<HtmlFragment>& boxed_block_render() {
    static const BlockTemplate<HtmlFragment> render{
        .start = {fragment::StaticAttribute{"\n"}},
        .end = {fragment::StaticAttribute{"\n"}},
        .separator_start = {},
        .separator_end = {},
    };
    return render;
}

// Not a plain lookup: for a list, a list entry and an indent it also changes the state, so the
// order of calls must follow the order of the blocks in the document.
BlockRendererRef block_renderer(TextRenderState& state, const Block& block) {
    switch (block.id) {
        case block_id::block_quote:
        case block_id::card:
        case block_id::codebox:
            return BlockRendererRef(WrappedElementBlock::create(block, boxed_block_render()));
        case block_id::bullet:
            // The list writes nothing itself; its counter and style show up only through the
            // markers of its entries.
            start_list(state, block);
            return shared<RenderNoopBlock>();
        case block_id::bullet_entry:
            return bullet_entry(state);
        case block_id::indent:
            return indent(state, block);
        case block_id::table_row:
        case block_id::table_heading_row:
            return shared<RenderActualTableRow>();
        case block_id::table_entry:
        case block_id::table_heading_entry:
            return shared<RenderActualTableEntry>();
        case block_id::table_heading:
            return shared<RenderActualTableHeading>();
        default:
            // "block", "table", "standalone-heading" and identifiers outside the catalogue.
            return shared<RenderNoopBlock>();
    }
}

// The text is put between the quotes unescaped, so the blanks of the indentation can be counted as
// they are.
void RenderActualIndent::fmt(std::string& out) const {
    out += "RenderActualIndent { indent: \"";
    out += indent_;
    out += "\" }";
}

void RenderActualBulletEntry::fmt(std::string& out) const {
    out += "RenderActualBulletEntry { bullet: \"";
    out += bullet_;
    out += "\" }";
}

}  // namespace nivra::nivra_render_text::text_render
