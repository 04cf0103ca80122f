#pragma once

// The handlers of the parse states of raw blocks, metadata, lists and tables: they open the
// list entries, table rows and table entries that the markup leaves unwritten, and decide
// where a completed element goes inside a table.

#include <string>
#include <string_view>

#include "parser/markup/element_outcome.h"
#include "parser_nivra/parser/parse_context.h"
#include "parser_nivra/parser/parse_state.h"

namespace nivra::builders {

ParseState html_text(ParseContext& context, std::string_view text);
ParseState metadata_text(ParseContext& context, std::string_view text);
ParseState post_metadata_text(ParseContext& context, std::string_view text);
ParseState list_text(ParseContext& context, std::string_view text);
ParseState list_tagline(ParseContext& context);

// A tagline inside a table stands for the "@" that began its line and is written back as
// text.
ParseState table_newline(ParseContext& context, const TableIds* ids);
ParseState table_tagline(ParseContext& context, const TableIds* ids);
ParseState table_text(ParseContext& context, const TableIds* ids, std::string_view text);
ParseState post_heading_tagline(ParseContext& context, const TableIds* ids);
ParseState post_heading_text(ParseContext& context, const TableIds* ids, std::string_view text);
ParseState row_tagline(ParseContext& context, const TableIds* ids);
ParseState row_text(ParseContext& context, const TableIds* ids, std::string_view text);
ParseState entry_tagline(ParseContext& context, const TableIds* ids);

// An element inside a raw block is reported and dropped.
ParseState reject_element(ParseContext& context, const ElementOutcome& outcome, ParseState state);

ParseState place_in_table(ParseContext& context, const TableIds* ids, ElementOutcome outcome);
ParseState place_in_row(ParseContext& context, const TableIds* ids, ElementOutcome outcome);
ParseState place_in_implicit_entry(ParseContext& context, const TableIds* ids,
                                   ElementOutcome outcome);
ParseState place_in_auto_entry_row(ParseContext& context, const TableIds* ids,
                                   ElementOutcome outcome);

}  // namespace nivra::builders
