#pragma once

// Reading an element's opening: its name, its attribute words and its ">" (or the end of the
// input inside the attribute list).

#include <string>

#include "parser/markup/element_outcome.h"
#include "parser_nivra/parser/parse_context.h"
#include "parser_nivra/parser/parse_state.h"

namespace nivra::builders {

// Looks the name up and starts the context's pending element: the state becomes `Element`.
ParseState open_element(ParseContext& context, std::string_view name);

// Converts and stores one attribute word, reporting what does not fit.
void add_attribute(ParseContext& context, PendingElement& element, std::string text);

// Turns the pending element into what the parse loop places. An element that cannot be built
// (an unknown name, a failed requirement, an image without a path) is reported here, once.
// The pending element's name and attributes are moved out.
ElementOutcome complete_element(ParseContext& context);

// An opening cut off by the end of the input: reported and added as an invalid element. The
// parse continues in the current container's state.
ParseState abandon_element(ParseContext& context);

}  // namespace nivra::builders
