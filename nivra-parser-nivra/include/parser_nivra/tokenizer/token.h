#pragma once

// The tokens of the markup language. The kind names are also the words that error messages
// print for a token.

#include <cstdint>
#include <string>
#include <string_view>

namespace nivra {

enum class TokenKind : std::uint8_t {
    // "<" and a name; `text` holds the name as written.
    Element = 0,
    // A bare or quoted word in an attribute list; `text` holds the word.
    ElementAttribute = 1,
    // ">" ending an attribute list.
    ElementComplete = 2,
    // "<>".
    ElementTerminator = 3,
    // A run of "#" at a line start; `level` is the number of "#" minus one, modulo 256.
    Heading = 4,
    // LF, CR or CR LF; `carriage_return` tells a CR apart.
    Newline = 5,
    // "@" at a line start.
    Tagline = 6,
    // Anything else; `text` holds it with its escapes resolved.
    Text = 7,
    // "<" as the last character of the input.
    OrphanedElementOpen = 8,
    // The input ended inside an attribute list.
    UnterminatedElement = 9,
};

struct Token {
    TokenKind kind = TokenKind::Text;
    std::string text;
    std::uint8_t level = 0;
    bool carriage_return = false;

    static Token element(std::string name) { return {TokenKind::Element, std::move(name)}; }
    static Token attribute(std::string word) {
        return {TokenKind::ElementAttribute, std::move(word)};
    }
    static Token complete() { return {TokenKind::ElementComplete, {}}; }
    static Token terminator() { return {TokenKind::ElementTerminator, {}}; }
    static Token heading(std::uint8_t level) { return {TokenKind::Heading, {}, level}; }
    static Token newline(bool carriage_return) {
        return {TokenKind::Newline, {}, 0, carriage_return};
    }
    static Token tagline() { return {TokenKind::Tagline, {}}; }
    static Token text_of(std::string text) { return {TokenKind::Text, std::move(text)}; }
    static Token orphaned_open() { return {TokenKind::OrphanedElementOpen, {}}; }
    static Token unterminated() { return {TokenKind::UnterminatedElement, {}}; }

    bool operator==(const Token&) const = default;
};

namespace token {

// The kind's name: "Element", "ElementAttribute", ..., "UnterminatedElement".
std::string_view kind_name(TokenKind kind) noexcept;

// The sentence that an error message uses for a token that no rule accepts, such as
// "Impossible terminator '<>' found.".
std::string impossible_text(const Token& token);

}  // namespace token

}  // namespace nivra
