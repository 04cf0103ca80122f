/*
 * Turns a recorded markup error into the one sentence shown to a reader. The kind picks the
 * sentence, and the meaning of `first` and `second` depends on it, so code that records an error
 * must fill them to match the case here.
 */
#include "parser_nivra/parser/collector/markup_error.h"

#include <fmt/format.h>

namespace nivra {

std::string MarkupError::display_text() const {
    switch (kind) {
        case MarkupErrorKind::InvalidAttribute:
            return fmt::format("Line {}: Invalid attribute: '{}' => '{}'.", line, first, second);
        case MarkupErrorKind::InvalidElement:
            return fmt::format("Line {}: Invalid element: '{}'.", line, first);
        case MarkupErrorKind::MissingAttribute:
            return fmt::format("Line {}: Missing attribute: '{}'.", line, first);
        case MarkupErrorKind::ElementNameTooLong:
            // The one text without a line number; neither `line` nor the name is shown.
            return "Element name too long";
        case MarkupErrorKind::UnexpectedAttribute:
            return fmt::format("Line {}: Unexpected attribute: '{}' => '{}'.", line, first, second);
        case MarkupErrorKind::UnexpectedElement:
            return fmt::format("Line {}: Unexpected element: '{}'.", line, first);
        case MarkupErrorKind::UnexpectedEndOfInput:
            return fmt::format("Line {}: Unexpected end of input.", line);
        case MarkupErrorKind::UnexpectedToken:
            return fmt::format("Line {}: Unexpected token: '{}'.", line, first);
        case MarkupErrorKind::UnexpectedElementOpenChar:
            return fmt::format("Line {}: Unexpected element open char <.", line);
        case MarkupErrorKind::UnexpectedState:
            // Here `first` is the state's name and `second` the action tried in it.
            return fmt::format("Line {}: Unexpected state: '{}' for action {}.", line, first,
                               second);
        case MarkupErrorKind::UnexpectedTerminator:
            return fmt::format("Line {}: Unexpected terminator <>.", line);
        case MarkupErrorKind::UnexpectedWhitespace:
            return fmt::format("Line {}: Unexpected whitespace.", line);
        case MarkupErrorKind::NestingTooDeep:
            // The limit comes from the constant that `check_depth` compares with, so text and test
            // stay in step.
            return fmt::format(
                "Line {}: Nesting depth exceeded {} levels; deeper content was flattened.", line,
                kMaxOpenBlocks);
    }
    // A kind with no case above yields an empty string.
    return {};
}

}  // namespace nivra
