/*
 * Gives each parser state a fixed readable label by switching on the state's tag; a state's other
 * data plays no part.
 */
#include "parser_nivra/parser/parse_state.h"

namespace nivra::parse_state {

// The views point at string literals, so they stay valid for the whole run, and nothing here
// allocates or throws.
std::string_view name(const ParseState& state) noexcept {
    switch (tag(state)) {
        case StateTag::Default:
            return "Default";
        case StateTag::Element:
            return "Element";
        case StateTag::Html:
            return "Html";
        case StateTag::List:
            return "List";
        case StateTag::ImplicitListEntry:
            return "Implicit List Entry";
        case StateTag::Metadata:
            return "Metadata";
        case StateTag::PostMetadata:
            return "Post Metadata";
        case StateTag::Start:
            return "Start";
        case StateTag::Table:
            return "Table";
        case StateTag::ExplicitTableEntry:
            return "Explicit Table Entry";
        case StateTag::TableHeadingStandalone:
            return "Table Heading (standalone)";
        case StateTag::ImplicitTableEntry:
            return "Implicit Table Entry";
        case StateTag::TablePostHeading:
            return "Table Post Heading";
        case StateTag::TableRow:
            return "Table Row";
        case StateTag::TableRowAutoEntry:
            return "Table Row Auto Entry";
    }
    // The switch has no default case, so a tag value outside the listed enumerators lands here and
    // still gets a label.
    return "Default";
}

}  // namespace nivra::parse_state
