/*
 * Drives the parse as a state machine: `step` takes the current state and one token, updates the
 * collector and returns the next state. Attribute words go to the pending element until its
 * opening is complete; `place_element` then places the outcome by the state stored with the
 * current container, not by the running state. `terminate` handles `<>` and `finish_input` the end
 * of the tokens. The number of containers closed must match the blocks that a state implies, or
 * the wrong parent would be closed.
 */
#include "parser/markup/parse_loop.h"

#include <utility>

#include "content/data/types/element_ids.h"
#include "parser/markup/builders/element_builder.h"
#include "parser/markup/builders/structure_builders.h"

namespace nivra::parse_loop {

namespace ps = parse_state;

namespace {

Collector& collector(ParseContext& context) {
    return *context.collector;
}

void complete(ParseContext& context, int times) {
    for (int i = 0; i < times; ++i) {
        context.collector->complete_current_container();
    }
}

// The token is dropped and the state kept, so one unexpected token does not disturb what follows.
ParseState report(ParseContext& context, const Token& token, ParseState state) {
    context.report_unexpected_token(token, state);
    return state;
}

// `at_start` is true in the `Start` state alone, so a line break or text before the first heading
// already makes it open a second section.
ParseState heading(ParseContext& context, std::uint8_t level, bool at_start) {
    // A heading before anything else joins the first section instead of ending it.
    if (at_start) {
        collector(context).update_section_start(context.line_start);
    } else {
        collector(context).complete_section();
        collector(context).add_section(context.line_start);
    }
    collector(context).add_heading(level);
    return ps::Default{};
}

ParseState newline(ParseState state, ParseContext& context, const Token& token) {
    const TableIds* ids = ps::table_ids_of(state);
    switch (ps::tag(state)) {
        case StateTag::Default:
        case StateTag::Start:
            collector(context).add_line_break(token.carriage_return);
            return ps::Default{};
        case StateTag::PostMetadata:
            // A line end after a leading metadata block keeps the document at its start, so
            // that a first heading still joins the first section.
            if (collector(context).is_very_first()) {
                return ps::Start{};
            }
            return ps::Default{};
        case StateTag::List:
            // A blank line in a list is an empty entry: `a`, two line ends and `b` give three
            // entries, the middle one empty.
            context.add_block_with_id(block_id::bullet_entry, ps::ImplicitListEntry{});
            complete(context, 1);
            return ps::List{};
        case StateTag::ImplicitListEntry:
            complete(context, 1);
            return ps::List{};
        case StateTag::Table:
        case StateTag::TableHeadingStandalone:
            return builders::table_newline(context, ids);
        case StateTag::ImplicitTableEntry:
            // The line end closes the entry and its row; the table stays open.
            complete(context, 2);
            return ps::Table{ids};
        case StateTag::TablePostHeading:
            // The line end behind the heading is absorbed here; treated as in `Table`, it would
            // add an empty row.
            collector(context).replace_current_state(ps::Table{ids});
            return ps::Table{ids};
        case StateTag::TableRow:
        case StateTag::TableRowAutoEntry:
            complete(context, 1);
            return ps::Table{ids};
        default:
            return report(context, token, std::move(state));
    }
}

ParseState tagline(ParseState state, ParseContext& context, const Token& token) {
    const TableIds* ids = ps::table_ids_of(state);
    switch (ps::tag(state)) {
        case StateTag::Default:
        case StateTag::Start:
            collector(context).add_tagline();
            return ps::Default{};
        case StateTag::List:
            return builders::list_tagline(context);
        case StateTag::ImplicitListEntry:
            collector(context).add_tagline();
            return ps::ImplicitListEntry{};
        case StateTag::Table:
        case StateTag::TableHeadingStandalone:
            return builders::table_tagline(context, ids);
        case StateTag::ImplicitTableEntry:
            // Unlike a list entry, an implicit table entry gets the sign as plain text.
            return builders::entry_tagline(context, ids);
        case StateTag::TablePostHeading:
            return builders::post_heading_tagline(context, ids);
        case StateTag::TableRow:
        case StateTag::TableRowAutoEntry:
            return builders::row_tagline(context, ids);
        default:
            return report(context, token, std::move(state));
    }
}

// Where a list, table or row is the current container, the builders first open the entry that the
// text needs; an entry that is open already takes it directly.
ParseState text(ParseState state, ParseContext& context, Token& token) {
    const TableIds* ids = ps::table_ids_of(state);
    switch (ps::tag(state)) {
        case StateTag::Default:
        case StateTag::Start:
            collector(context).add_text(token.text);
            return ps::Default{};
        case StateTag::Html:
            return builders::html_text(context, token.text);
        case StateTag::Metadata:
            return builders::metadata_text(context, token.text);
        case StateTag::PostMetadata:
            return builders::post_metadata_text(context, token.text);
        case StateTag::List:
            return builders::list_text(context, token.text);
        case StateTag::ImplicitListEntry:
            collector(context).add_text(token.text);
            return ps::ImplicitListEntry{};
        case StateTag::Table:
        case StateTag::TableHeadingStandalone:
            return builders::table_text(context, ids, token.text);
        case StateTag::ImplicitTableEntry:
            collector(context).add_text(token.text);
            return ps::ImplicitTableEntry{ids};
        case StateTag::TablePostHeading:
            return builders::post_heading_text(context, ids, token.text);
        case StateTag::TableRow:
        case StateTag::TableRowAutoEntry:
            return builders::row_text(context, ids, token.text);
        default:
            return report(context, token, std::move(state));
    }
}

// "<>" closes the innermost open property; with none open, the innermost open block.
ParseState terminate_general(ParseContext& context) {
    Collector& c = collector(context);
    // With two properties open in a block, the first `<>` closes one, the second the other, and
    // the third closes the block.
    if (c.current_has_properties()) {
        c.add_property_terminator();
        if (c.current_has_properties()) {
            // `Default` while a property is open, so that a line end inside it is a line break and
            // does not end a list entry or table row.
            return ps::Default{};
        }
        return c.current_state();
    }
    // One item on the stack is the section itself, which `<>` must not close.
    if (c.stack_size() < 2) {
        c.report_unopened_terminator(context.line);
        return c.current_state();
    }
    c.complete_current_container();
    // The closed block may have stood inside a property of its parent that is still open.
    if (c.current_has_properties()) {
        return ps::Default{};
    }
    return c.current_state();
}

}  // namespace

ParseState step(ParseState state, ParseContext& context, Token& token) {
    switch (token.kind) {
        case TokenKind::Element:
            // The running state is replaced by `Element` and not saved, since the container's own
            // state is kept by the collector.
            return builders::open_element(context, token.text);
        case TokenKind::ElementAttribute:
            if (ps::tag(state) == StateTag::Element) {
                // The word is moved out of the token, which is why `step` takes the token as
                // non-const.
                builders::add_attribute(context, context.pending_element, std::move(token.text));
                return state;
            }
            return report(context, token, std::move(state));
        case TokenKind::ElementComplete:
            if (ps::tag(state) == StateTag::Element) {
                ElementOutcome outcome = builders::complete_element(context);
                // The running state is `Element` here, so the container's stored state is used to
                // decide the placement.
                return place_element(context, collector(context).current_state(),
                                     std::move(outcome));
            }
            return report(context, token, std::move(state));
        case TokenKind::UnterminatedElement:
            if (ps::tag(state) == StateTag::Element) {
                return builders::abandon_element(context);
            }
            return report(context, token, std::move(state));
        case TokenKind::ElementTerminator:
            return terminate(std::move(state), context);
        case TokenKind::Heading:
            return heading(context, token.level, ps::tag(state) == StateTag::Start);
        case TokenKind::OrphanedElementOpen:
            // At the very start the lone `<` is kept as text; in other states it is reported as an
            // unexpected token and dropped.
            if (ps::tag(state) == StateTag::Start) {
                collector(context).report_unexpected_end_of_input(context.line);
                collector(context).add_text("<");
                return ps::Default{};
            }
            return report(context, token, std::move(state));
        case TokenKind::Newline:
            return newline(std::move(state), context, token);
        case TokenKind::Tagline:
            return tagline(std::move(state), context, token);
        case TokenKind::Text:
            return text(std::move(state), context, token);
    }
    return state;
}

ParseState place_element(ParseContext& context, ParseState container_state,
                         ElementOutcome outcome) {
    const TableIds* ids = ps::table_ids_of(container_state);
    switch (ps::tag(container_state)) {
        case StateTag::List:
            // The element needs an entry to stand in, and that entry stays open after it.
            context.add_block_with_id(block_id::bullet_entry, ps::ImplicitListEntry{});
            return place_in_container(context, std::move(outcome), ps::ImplicitListEntry{});
        case StateTag::Table:
            return builders::place_in_table(context, ids, std::move(outcome));
        case StateTag::ImplicitTableEntry:
            return builders::place_in_implicit_entry(context, ids, std::move(outcome));
        case StateTag::TablePostHeading:
            // Whatever follows the heading ends its special state; a second heading sets it again
            // in `place_in_table`.
            collector(context).replace_current_state(ps::Table{ids});
            return builders::place_in_table(context, ids, std::move(outcome));
        case StateTag::TableRow:
            return builders::place_in_row(context, ids, std::move(outcome));
        case StateTag::TableRowAutoEntry:
            return builders::place_in_auto_entry_row(context, ids, std::move(outcome));
        case StateTag::Html:
        case StateTag::Metadata:
            return builders::reject_element(context, outcome, std::move(container_state));
        default:
            // `Default` and `ImplicitListEntry`; no container holds another state.
            return place_in_container(context, std::move(outcome), std::move(container_state));
    }
}

// `state` is the one to return when the outcome opens nothing; blocks, properties, raw blocks and
// metadata return their own.
ParseState place_in_container(ParseContext& context, ElementOutcome outcome, ParseState state) {
    Collector& c = collector(context);
    return std::visit(
        [&](auto& placed) -> ParseState {
            using O = std::decay_t<decltype(placed)>;
            if constexpr (std::is_same_v<O, outcome::Block>) {
                return open_block(context, std::move(placed.block), *placed.definition);
            } else if constexpr (std::is_same_v<O, outcome::Content>) {
                c.add_content(std::move(placed.content));
                return std::move(state);
            } else if constexpr (std::is_same_v<O, outcome::Html>) {
                // Nothing is added and no container is opened: raw text is passed on as it
                // arrives, and `<>` returns to the container's state.
                return ps::Html{};
            } else if constexpr (std::is_same_v<O, outcome::Metadata>) {
                return ps::Metadata{};
            } else if constexpr (std::is_same_v<O, outcome::Property>) {
                c.add_property(Property{std::move(placed.element)});
                return ps::Default{};
            } else if constexpr (std::is_same_v<O, outcome::InvalidElement>) {
                // Completing the element already reported it.
                c.add_invalid_element(std::move(placed.element));
                return std::move(state);
            } else if constexpr (std::is_same_v<O, outcome::InvalidElementAndTerminator>) {
                c.add_invalid_element(std::move(placed.element));
                c.add_property_terminator();
                return std::move(state);
            } else if constexpr (std::is_same_v<O, outcome::TableEntry>) {
                // An entry outside a table.
                c.report_invalid_element(context.line, placed.name);
                c.add_invalid_element(InvalidElement{std::move(placed.name), std::nullopt});
                return std::move(state);
            } else {
                static_assert(std::is_same_v<O, outcome::TableEntrySeparator>);
                // A separator outside a table, which, unlike a stray entry, is followed by a
                // property terminator.
                c.report_invalid_element(context.line, placed.name);
                c.add_invalid_element(InvalidElement{std::move(placed.name), std::nullopt});
                c.add_property_terminator();
                return std::move(state);
            }
        },
        outcome);
}

// The returned state equals the one stored with the new container, so the next token and a later
// return to the container are treated alike.
ParseState open_block(ParseContext& context, Block block, const ElementDefinition& definition) {
    switch (definition.container_kind) {
        case ContainerKind::Table:
        case ContainerKind::TableHeading: {
            if (block.id != block_id::table_heading) {
                context.add_block(std::move(block), ps::Table{&table_ids::table});
                return ps::Table{&table_ids::table};
            }
            // A heading holds heading rows inside a table; anywhere else it stands alone,
            // without the attributes written on it.
            const ParseState current = collector(context).current_state();
            const StateTag tag = ps::tag(current);
            const TableIds* ids = ps::table_ids_of(current);
            // `place_in_table` has already set `TablePostHeading` by the time a heading of the
            // main table gets here, so both tags mean that the current container is a table.
            // Inside an entry the tag is `ImplicitTableEntry` or `Default`, and the heading stands
            // alone.
            if ((tag == StateTag::Table || tag == StateTag::TablePostHeading) &&
                *ids == table_ids::table) {
                context.add_block(std::move(block), ps::Table{&table_ids::heading});
                return ps::Table{&table_ids::heading};
            }
            context.add_block_with_id(block_id::standalone_heading,
                                      ps::Table{&table_ids::standalone_heading});
            return ps::Table{&table_ids::standalone_heading};
        }
        case ContainerKind::List:
            context.add_block(std::move(block), ps::List{});
            return ps::List{};
        case ContainerKind::Plain:
        default:
            context.add_block(std::move(block), ps::Default{});
            return ps::Default{};
    }
}

// A list or table is closed as a whole, even from inside an implicit entry or a row: blocks still
// implied are added first and then closed with it.
ParseState terminate(ParseState state, ParseContext& context) {
    Collector& c = collector(context);
    const TableIds* ids = ps::table_ids_of(state);
    switch (ps::tag(state)) {
        case StateTag::Default:
            return terminate_general(context);
        case StateTag::Start:
            // Nothing is open at the start, so `<>` has nothing to close; the state stays `Start`,
            // which lets a first heading still join the first section.
            return report(context, Token::terminator(), std::move(state));
        case StateTag::PostMetadata:
            if (c.is_very_first()) {
                // Leading metadata leaves the document at its start, so the stray `<>` is treated
                // as it is in `Start`.
                return report(context, Token::terminator(), ps::Start{});
            }
            return terminate_general(context);
        case StateTag::Html:
            return c.current_state();
        case StateTag::Metadata:
            // A state of its own, so that `newline` can absorb the line end behind the block.
            return ps::PostMetadata{};
        case StateTag::List:
            // Closing a list with no open entry adds an empty one: `a`, a line end and `<>` give
            // two entries, the second empty.
            context.add_block_with_id(block_id::bullet_entry, ps::ImplicitListEntry{});
            complete(context, 2);
            return c.current_state();
        case StateTag::ImplicitListEntry:
            complete(context, 2);
            return c.current_state();
        case StateTag::Table:
            // A table closed while no row is open gets one more, empty row: two blocks are added
            // and three closed, the entry, the row and the table.
            context.add_block_with_id(ids->row, ps::TableRowAutoEntry{ids});
            context.add_block_with_id(ids->entry, ps::ImplicitTableEntry{ids});
            complete(context, 3);
            return c.current_state();
        case StateTag::ImplicitTableEntry:
            // A property opened in the entry is closed first; the table needs a further `<>`.
            if (c.current_has_properties()) {
                c.add_property_terminator();
                return state;
            }
            complete(context, 3);
            return c.current_state();
        case StateTag::TablePostHeading:
            // No row was opened after the heading, so the table is the one container to close.
            complete(context, 1);
            return c.current_state();
        case StateTag::TableRow:
            complete(context, 2);
            return c.current_state();
        case StateTag::TableRowAutoEntry:
            // The row was waiting for an entry, so an empty one is added before entry, row and
            // table are closed.
            context.add_block_with_id(ids->entry, ps::ImplicitTableEntry{ids});
            complete(context, 3);
            return c.current_state();
        default:
            return report(context, Token::terminator(), std::move(state));
    }
}

// Works like `terminate`, but some counts differ: containers not closed here are still open when
// the caller runs `complete_section` next.
void finish_input(ParseState state, ParseContext& context) {
    const TableIds* ids = ps::table_ids_of(state);
    switch (ps::tag(state)) {
        case StateTag::Element:
            builders::abandon_element(context);
            return;
        case StateTag::List:
            context.add_block_with_id(block_id::bullet_entry, ps::ImplicitListEntry{});
            complete(context, 2);
            return;
        case StateTag::Table:
            context.add_block_with_id(ids->row, ps::TableRowAutoEntry{ids});
            context.add_block_with_id(ids->entry, ps::ImplicitTableEntry{ids});
            complete(context, 3);
            return;
        case StateTag::TableRowAutoEntry:
            context.add_block_with_id(ids->entry, ps::ImplicitTableEntry{ids});
            // Entry and row are closed; unlike in `terminate`, the table stays open.
            complete(context, 2);
            return;
        case StateTag::ImplicitTableEntry:
        case StateTag::TablePostHeading:
            // Closes the entry, or after a heading the table itself.
            complete(context, 1);
            return;
        default:
            // The remaining states add no blocks; a list entry or row still open is left as it is.
            return;
    }
}

}  // namespace nivra::parse_loop
