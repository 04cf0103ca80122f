#pragma once

// The state machine of the markup parser: what each token does in each state, where a
// completed element goes, and what "<>" and the end of the input close.

#include "parser/markup/element_outcome.h"
#include "parser_nivra/parser/parse_context.h"
#include "parser_nivra/parser/parse_state.h"
#include "parser_nivra/tokenizer/token.h"

namespace nivra::parse_loop {

// One token.
ParseState step(ParseState state, ParseContext& context, Token& token);

// After ">": places the completed element by the state of the current container.
ParseState place_element(ParseContext& context, ParseState container_state, ElementOutcome outcome);

// Places an element in an ordinary container whose state is `state`.
ParseState place_in_container(ParseContext& context, ElementOutcome outcome, ParseState state);

// Opens a block by its definition's container kind.
ParseState open_block(ParseContext& context, Block block, const ElementDefinition& definition);

// The token "<>".
ParseState terminate(ParseState state, ParseContext& context);

// After the last token.
void finish_input(ParseState state, ParseContext& context);

}  // namespace nivra::parse_loop
