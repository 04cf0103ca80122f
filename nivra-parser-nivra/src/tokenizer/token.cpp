/*
 * Turns a token or its kind into readable text. One function names a kind, the other words a
 * message for a token that turned up where it cannot belong. Both switch on the kind and differ in
 * what they give for a value that matches no enumerator.
 */
#include "parser_nivra/tokenizer/token.h"

#include <fmt/format.h>

namespace nivra::token {

// The view points at a string literal, so it stays valid for the life of the program.
std::string_view kind_name(TokenKind kind) noexcept {
    switch (kind) {
        case TokenKind::Element:
            return "Element";
        case TokenKind::ElementAttribute:
            return "ElementAttribute";
        case TokenKind::ElementComplete:
            return "ElementComplete";
        case TokenKind::ElementTerminator:
            return "ElementTerminator";
        case TokenKind::Heading:
            return "Heading";
        case TokenKind::Newline:
            return "Newline";
        case TokenKind::Tagline:
            return "Tagline";
        case TokenKind::Text:
            return "Text";
        case TokenKind::OrphanedElementOpen:
            return "OrphanedElementOpen";
        case TokenKind::UnterminatedElement:
            return "UnterminatedElement";
    }
    // A value outside the enumerators is named like plain text, so the result is never empty.
    return "Text";
}

std::string impossible_text(const Token& token) {
    switch (token.kind) {
        case TokenKind::Element:
            return fmt::format("Impossible element found '{}'.", token.text);
        case TokenKind::ElementAttribute:
            return fmt::format("Impossible attribute found '{}'.", token.text);
        case TokenKind::ElementComplete:
            return "Impossible '>' found.";
        case TokenKind::ElementTerminator:
            return "Impossible terminator '<>' found.";
        case TokenKind::Heading:
            // The marker is rebuilt from the level, not taken from the token's text: level 3 gives
            // '###'.
            return fmt::format("Impossible heading '{}' found", std::string(token.level, '#'));
        case TokenKind::Newline:
            return "Impossible newline found.";
        case TokenKind::Tagline:
            return "Impossible tagline found.";
        case TokenKind::Text:
            return fmt::format("Impossible text found '{}'.", token.text);
        case TokenKind::OrphanedElementOpen:
            return "Impossible '<' found.";
        case TokenKind::UnterminatedElement:
            return "Impossible unterminated element found.";
    }
    // Here an unmatched kind gives an empty string, unlike `kind_name`.
    return {};
}

}  // namespace nivra::token
