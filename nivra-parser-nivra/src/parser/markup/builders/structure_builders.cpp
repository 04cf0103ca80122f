/*
 * Adds the blocks that the markup implies and returns the state for the next token. Two states are
 * in play: the one returned, which governs the next token, and the one stored with an open
 * container, which the collector gives back when an element completes or a child closes. Handlers
 * that change what an open table or row expects update the stored state with
 * `replace_current_state`. Tables are filled from the outside in, row and then entry, and closed
 * in the reverse order.
 */
#include "parser/markup/builders/structure_builders.h"

#include <string>
#include <utility>
#include <vector>

#include "content/data/types/element_ids.h"
#include "parser/markup/parse_loop.h"
#include "shared/components/configuration/configuration.h"
#include "shared/utils/strings.h"

namespace nivra::builders {

namespace ps = parse_state;

namespace {

void open_row(ParseContext& context, const TableIds* ids, ParseState state) {
    context.add_block_with_id(ids->row, std::move(state));
}

void open_entry(ParseContext& context, const TableIds* ids, ParseState state) {
    context.add_block_with_id(ids->entry, std::move(state));
}

// A row that fills itself with entries, and its first entry.
void open_row_and_entry(ParseContext& context, const TableIds* ids) {
    open_row(context, ids, ps::TableRowAutoEntry{ids});
    open_entry(context, ids, ps::ImplicitTableEntry{ids});
}

}  // namespace

ParseState html_text(ParseContext& context, std::string_view text) {
    if (!text.empty()) {
        context.collector->add_html(text);
    }
    return ps::Html{};
}

ParseState metadata_text(ParseContext& context, std::string_view text) {
    const std::string_view trimmed = strings::trim(text);
    if (trimmed.empty()) {
        return ps::Metadata{};
    }
    nivra::Metadata metadata;
    std::vector<std::pair<std::string, std::string>> pairs = configuration::lines(trimmed);
    if (pairs.size() == 1) {
        // The usual single line needs no map to settle repeated keys.
        metadata.insert(pairs.front().first, pairs.front().second);
    } else {
        // The lines already read make the map, rather than a second reading of the text.
        for (const auto& [key, value] : configuration::to_map(std::move(pairs), true)) {
            metadata.insert(key, value);
        }
    }
    // Metadata before anything else belongs to the document; later, to its section.
    if (context.collector->is_very_first()) {
        context.collector->append_root_metadata(std::move(metadata));
    } else {
        context.collector->append_container_metadata(std::move(metadata));
    }
    return ps::Metadata{};
}

// Text on the same line as the metadata's end makes the rest ordinary content, so the line end
// after it becomes a line break.
ParseState post_metadata_text(ParseContext& context, std::string_view text) {
    context.collector->add_text(text);
    return ps::Default{};
}

ParseState list_text(ParseContext& context, std::string_view text) {
    context.add_block_with_id(block_id::bullet_entry, ps::ImplicitListEntry{});
    context.collector->add_text(text);
    return ps::ImplicitListEntry{};
}

// No entry is open yet, so the sign is written as the text of a new one; inside an open entry the
// parse loop calls `add_tagline` instead.
ParseState list_tagline(ParseContext& context) {
    return list_text(context, "@");
}

// A blank line in a table becomes a row with one empty entry. The two calls close the entry, then
// the row, leaving the table open.
ParseState table_newline(ParseContext& context, const TableIds* ids) {
    open_row_and_entry(context, ids);
    context.collector->complete_current_container();
    context.collector->complete_current_container();
    return ps::Table{ids};
}

ParseState table_tagline(ParseContext& context, const TableIds* ids) {
    return table_text(context, ids, "@");
}

ParseState table_text(ParseContext& context, const TableIds* ids, std::string_view text) {
    open_row_and_entry(context, ids);
    context.collector->add_text(text);
    return ps::ImplicitTableEntry{ids};
}

ParseState post_heading_tagline(ParseContext& context, const TableIds* ids) {
    // The table's stored state still says that a heading just ended; it is reset before the row
    // opens, while the table is still the current container.
    context.collector->replace_current_state(ps::Table{ids});
    return table_tagline(context, ids);
}

ParseState post_heading_text(ParseContext& context, const TableIds* ids, std::string_view text) {
    context.collector->replace_current_state(ps::Table{ids});
    return table_text(context, ids, text);
}

ParseState row_tagline(ParseContext& context, const TableIds* ids) {
    return row_text(context, ids, "@");
}

ParseState row_text(ParseContext& context, const TableIds* ids, std::string_view text) {
    open_entry(context, ids, ps::ImplicitTableEntry{ids});
    context.collector->add_text(text);
    return ps::ImplicitTableEntry{ids};
}

ParseState entry_tagline(ParseContext& context, const TableIds* ids) {
    context.collector->add_text("@");
    return ps::ImplicitTableEntry{ids};
}

ParseState reject_element(ParseContext& context, const ElementOutcome& outcome, ParseState state) {
    context.collector->report_error(
        {MarkupErrorKind::UnexpectedElement, context.line, std::string(display_name(outcome)), {}});
    return state;
}

ParseState place_in_table(ParseContext& context, const TableIds* ids, ElementOutcome outcome) {
    if (std::holds_alternative<outcome::TableEntry>(outcome)) {
        // A written entry gets the `Default` state, so line ends inside it are line breaks and do
        // not end the row. The row is a `TableRow`, which gets no empty entry when it is closed.
        open_row(context, ids, ps::TableRow{ids});
        open_entry(context, ids, ps::Default{});
        return ps::Default{};
    }
    if (std::holds_alternative<outcome::TableEntrySeparator>(outcome)) {
        // A separator at the start of a row means that the first entry is empty: it is opened and
        // closed at once, and the row waits for the next.
        open_row_and_entry(context, ids);
        context.collector->complete_current_container();
        return ps::TableRowAutoEntry{ids};
    }
    if (auto* block = std::get_if<outcome::Block>(&outcome)) {
        if (block->block.id == block_id::table_heading && *ids == table_ids::table) {
            // A heading sits directly in the table, without a row. The state is stored on the
            // table now, because after `open_block` the heading is the current container; once it
            // closes, the line end behind it adds no empty row. A heading met inside another
            // heading's rows takes the branch below instead and becomes a standalone one.
            context.collector->replace_current_state(ps::TablePostHeading{ids});
        } else {
            open_row_and_entry(context, ids);
        }
        return parse_loop::open_block(context, std::move(block->block), *block->definition);
    }
    open_row_and_entry(context, ids);
    return parse_loop::place_in_container(context, std::move(outcome), ps::ImplicitTableEntry{ids});
}

ParseState place_in_row(ParseContext& context, const TableIds* ids, ElementOutcome outcome) {
    if (std::holds_alternative<outcome::TableEntry>(outcome)) {
        open_entry(context, ids, ps::Default{});
        return ps::Default{};
    }
    if (std::holds_alternative<outcome::TableEntrySeparator>(outcome)) {
        // The separator follows an entry that is already closed, so it adds none; a second
        // separator will, as the row now fills itself.
        context.collector->replace_current_state(ps::TableRowAutoEntry{ids});
        return ps::TableRowAutoEntry{ids};
    }
    open_entry(context, ids, ps::ImplicitTableEntry{ids});
    return parse_loop::place_in_container(context, std::move(outcome), ps::ImplicitTableEntry{ids});
}

ParseState place_in_implicit_entry(ParseContext& context, const TableIds* ids,
                                   ElementOutcome outcome) {
    if (std::holds_alternative<outcome::TableEntry>(outcome)) {
        context.collector->complete_current_container();
        context.collector->replace_current_state(ps::TableRow{ids});
        open_entry(context, ids, ps::Default{});
        return ps::Default{};
    }
    if (std::holds_alternative<outcome::TableEntrySeparator>(outcome)) {
        context.collector->complete_current_container();
        // `TableRow` is returned so that a `<>` right after the separator closes row and table
        // without an empty last entry; the state stored with the row stays as it was.
        return ps::TableRow{ids};
    }
    return parse_loop::place_in_container(context, std::move(outcome), ps::ImplicitTableEntry{ids});
}

ParseState place_in_auto_entry_row(ParseContext& context, const TableIds* ids,
                                   ElementOutcome outcome) {
    if (std::holds_alternative<outcome::TableEntry>(outcome)) {
        context.collector->replace_current_state(ps::TableRow{ids});
        open_entry(context, ids, ps::Default{});
        return ps::Default{};
    }
    if (std::holds_alternative<outcome::TableEntrySeparator>(outcome)) {
        // Two separators in succession enclose an empty entry: `a`, separator, separator, `b`
        // gives three entries, the middle one empty.
        open_entry(context, ids, ps::ImplicitTableEntry{ids});
        context.collector->complete_current_container();
        return ps::TableRowAutoEntry{ids};
    }
    open_entry(context, ids, ps::ImplicitTableEntry{ids});
    return parse_loop::place_in_container(context, std::move(outcome), ps::ImplicitTableEntry{ids});
}

}  // namespace nivra::builders
